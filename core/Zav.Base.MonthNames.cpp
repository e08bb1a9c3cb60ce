/*
 * Answers month and day names by a number counted from 1, from four independent sets: short and
 * long months, long and short days. Each set is one TNames object, created on first use, which
 * looks first at the names given by the program, then at those of the environment's locale, with
 * English names filling the gaps. The locale is read only when a name is first needed that the
 * program has not given, and the result is kept. Each object's mutex guards both its lazy loading
 * and its replacement by the setters.
 */
#include "Zav.Base.MonthNames.h"

#include <langinfo.h>
#include <locale.h>

#include <mutex>
#include <vector>

namespace {

const std::array<std::string, 12> kEnglishShort = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const std::array<std::string, 12> kEnglishLong = {"January", "February", "March",     "April",
                                                  "May",     "June",     "July",      "August",
                                                  "September", "October", "November", "December"};
// Sunday comes first to match DAY_1, which is Sunday in the locale tables; both arrays share one
// index.
const std::array<std::string, 7> kEnglishDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                 "Thursday", "Friday", "Saturday"};
const std::array<std::string, 7> kEnglishShortDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

bool IsAscii(const std::string& s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// The environment's names of the items, the defaults where it gives none,
// without touching the process's current locale.
template <std::size_t N>
std::array<std::string, N> EnvironmentNames(const std::array<std::string, N>& Defaults, const nl_item (&Items)[N])
{
    std::array<std::string, N> names = Defaults;
    // LC_CTYPE is needed besides LC_TIME: without it CODESET would not describe the encoding of
    // the environment's locale.
    locale_t loc = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (loc == static_cast<locale_t>(nullptr))
        return names;
    const std::string codeset = nl_langinfo_l(CODESET, loc);
    const bool utf8 = codeset == "UTF-8" || codeset == "utf8";
    // Each name is judged by itself. In a Latin-1 locale a March name with an umlaut fails the
    // ASCII test and stays "March", while a plain "April" is taken over.
    for (size_t i = 0; i < N; ++i) {
        const char* text = nl_langinfo_l(Items[i], loc);
        const std::string name = text ? text : "";
        // Only text that is UTF-8 already is taken over.
        if (!name.empty() && (utf8 || IsAscii(name)))
            names[i] = name;
    }
    freelocale(loc);
    return names;
}

const nl_item kShortItems[12] = {ABMON_1, ABMON_2, ABMON_3, ABMON_4,  ABMON_5,  ABMON_6,
                                 ABMON_7, ABMON_8, ABMON_9, ABMON_10, ABMON_11, ABMON_12};
const nl_item kLongItems[12] = {MON_1, MON_2, MON_3, MON_4,  MON_5,  MON_6,
                                MON_7, MON_8, MON_9, MON_10, MON_11, MON_12};
const nl_item kDayItems[7] = {DAY_1, DAY_2, DAY_3, DAY_4, DAY_5, DAY_6, DAY_7};
const nl_item kShortDayItems[7] = {ABDAY_1, ABDAY_2, ABDAY_3, ABDAY_4, ABDAY_5, ABDAY_6, ABDAY_7};

// One set of names: the environment's, each replaceable by the program's.
template <std::size_t N>
class TNames {
public:
    // Keeps references only, so both tables must outlive the object; the namespace-level constants
    // above do.
    TNames(const std::array<std::string, N>& Defaults, const nl_item (&Items)[N])
        : FDefaults(Defaults), FItems(Items)
    {
    }
    std::string Name(int Index)
    {
        if (Index < 1 || Index > static_cast<int>(N))
            return "";
        // Callers count from 1, the arrays from 0: month 3 reads element 2.
        const size_t i = static_cast<size_t>(Index - 1);
        // Held until the return value has been copied, so a concurrent Set cannot change the
        // string halfway.
        std::lock_guard<std::mutex> lock(FMutex);
        // An empty element means that the program gives no name here, so the lookup goes on to the
        // environment.
        if (!FProgram[i].empty())
            return FProgram[i];
        if (!FLoaded) {
            FEnvironment = EnvironmentNames(FDefaults, FItems);
            FLoaded = true;
        }
        return FEnvironment[i];
    }
    void Set(const std::array<std::string, N>& Names)
    {
        std::lock_guard<std::mutex> lock(FMutex);
        // Replaces the whole set, not just the filled elements: an array with one name drops the
        // names set earlier for the others.
        FProgram = Names;
    }

private:
    const std::array<std::string, N>& FDefaults;
    const nl_item (&FItems)[N];
    std::mutex FMutex;
    bool FLoaded = false;
    std::array<std::string, N> FEnvironment;
    std::array<std::string, N> FProgram;
};

TNames<12>& ShortNames()
{
    // A function-local static is built once, on the first call, even when several threads arrive
    // together.
    static TNames<12> names(kEnglishShort, kShortItems);
    return names;
}

TNames<12>& LongNames()
{
    static TNames<12> names(kEnglishLong, kLongItems);
    return names;
}

TNames<7>& DayNames()
{
    static TNames<7> names(kEnglishDays, kDayItems);
    return names;
}

TNames<7>& ShortDayNames()
{
    static TNames<7> names(kEnglishShortDays, kShortDayItems);
    return names;
}

}  // namespace

std::string ShortMonthName(int Month)
{
    return ShortNames().Name(Month);
}

void vbkSetShortMonthNames(const std::array<std::string, 12>& Names)
{
    ShortNames().Set(Names);
}

std::string LongMonthName(int Month)
{
    return LongNames().Name(Month);
}

void vbkSetLongMonthNames(const std::array<std::string, 12>& Names)
{
    LongNames().Set(Names);
}

std::string LongDayName(int Day)
{
    return DayNames().Name(Day);
}

void vbkSetLongDayNames(const std::array<std::string, 7>& Names)
{
    DayNames().Set(Names);
}

std::string ShortDayName(int Day)
{
    return ShortDayNames().Name(Day);
}

// Seven empty strings bring back the environment's names; the long day names are a separate set
// and stay as they are.
void vbkSetShortDayNames(const std::array<std::string, 7>& Names)
{
    ShortDayNames().Set(Names);
}
