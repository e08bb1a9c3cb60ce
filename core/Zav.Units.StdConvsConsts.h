// The translatable descriptions of the standard unit families and units.
// The English texts are those of the standard table (Zav.Units.StdConvsTable.inc);
// the text of the current language is taken when the set is registered.
#pragma once

#include <string>

// Gives the text of the current language for an English description; the
// translation layer of the application installs it before the unit system is
// initialised. Without one the English texts are used.
using TStdConvsTranslator = std::string (*)(const std::string& AEnglish);

void SetStdConvsTranslator(TStdConvsTranslator ATranslator);
std::string StdConvsText(const std::string& AEnglish);
