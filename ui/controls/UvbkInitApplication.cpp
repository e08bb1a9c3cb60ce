/*
 * Sets up and takes down the parts of the program that depend on the user's language.
 * InitApplication binds the translation call to the catalogues of one text domain before it
 * translates names through it, and ends with the unit system. DoneApplication takes down the unit
 * system first, then the translator. UseLanguage switches the message language through the
 * environment.
 */
#include "UvbkInitApplication.h"

#include "UvbkLanguageCodes.h"
#include "UvbkTranslate.h"
#include "Zav.Base.MonthNames.h"
#include "Zav.Platform.GnuGettext.h"
#include "Zav.Units.BasicUnits.h"

#include <array>
#include <clocale>
#include <cstdlib>
#include <stdexcept>

namespace {

template <std::size_t N>
std::array<std::string, N> Translated(const std::array<const char*, N>& Names)
{
    std::array<std::string, N> result;
    for (std::size_t i = 0; i < N; ++i)
        result[i] = vbkTranslate(Names[i]).toStdString();
    return result;
}

}  // namespace

void InitApplication(const std::string& ProductKey, bool TranslateMonths)
{
    // Only the messages follow the user's locale: numbers are converted by
    // the program's own format settings.
    std::setlocale(LC_MESSAGES, "");
    vbkSetTextDomain(ProductKey);
    // This must come before the names below, which Translated fetches through vbkTranslate at once
    // and stores as finished strings.
    vbkSetTranslator([](std::string_view Text) { return vbkGetText(std::string(Text)); });
    if (TranslateMonths) {
        vbkSetLongMonthNames(Translated<12>({"January", "February", "March", "April", "May", "June", "July",
                                             "August", "September", "October", "November", "December"}));
        vbkSetShortMonthNames(Translated<12>(
            {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}));
        vbkSetLongDayNames(
            Translated<7>({"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"}));
        vbkSetShortDayNames(Translated<7>({"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}));
    }
    InitUnitSystem();
}

void DoneApplication()
{
    DoneUnitSystem();
    vbkSetTranslator({});
}

void UseLanguage(const std::string& Code)
{
    if (Code.empty() || LanguageCodeToName(Code).empty())
        throw std::invalid_argument("Unknown language code: " + Code);
    ::setenv("LANGUAGE", Code.c_str(), 1);
    // The reload comes after LANGUAGE is set, the variable GNU gettext reads for its list of
    // languages.
    vbkReloadCatalogues();
}
