#include "Zav.Base.MonthNames.h"

#include <langinfo.h>
#include <locale.h>

#include <mutex>

namespace {

const std::array<std::string, 12> kEnglish = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool IsAscii(const std::string& s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// The environment's names, without touching the process's current locale.
std::array<std::string, 12> EnvironmentNames()
{
    std::array<std::string, 12> names = kEnglish;
    locale_t loc = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (loc == static_cast<locale_t>(nullptr))
        return names;
    const std::string codeset = nl_langinfo_l(CODESET, loc);
    const bool utf8 = codeset == "UTF-8" || codeset == "utf8";
    static const nl_item kItems[12] = {ABMON_1, ABMON_2, ABMON_3, ABMON_4,  ABMON_5,  ABMON_6,
                                       ABMON_7, ABMON_8, ABMON_9, ABMON_10, ABMON_11, ABMON_12};
    for (size_t i = 0; i < 12; ++i) {
        const char* text = nl_langinfo_l(kItems[i], loc);
        const std::string name = text ? text : "";
        // Only text that is UTF-8 already is taken over.
        if (!name.empty() && (utf8 || IsAscii(name)))
            names[i] = name;
    }
    freelocale(loc);
    return names;
}

std::mutex gMonthMutex;
bool gLoaded = false;
std::array<std::string, 12> gEnvironment;
std::array<std::string, 12> gProgram;

}  // namespace

std::string ShortMonthName(int Month)
{
    if (Month < 1 || Month > 12)
        return "";
    const size_t i = static_cast<size_t>(Month - 1);
    std::lock_guard<std::mutex> lock(gMonthMutex);
    if (!gProgram[i].empty())
        return gProgram[i];
    if (!gLoaded) {
        gEnvironment = EnvironmentNames();
        gLoaded = true;
    }
    return gEnvironment[i];
}

void vbkSetShortMonthNames(const std::array<std::string, 12>& Names)
{
    std::lock_guard<std::mutex> lock(gMonthMutex);
    gProgram = Names;
}
