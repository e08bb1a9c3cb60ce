// The start-up and shutdown shared by both programs: the user's locale, the
// text domain of the program's message catalogues and the translation call
// bound to it, the month and day names of the format settings in the
// user's language, and the unit system of the main thread. The language a
// program is started with goes through UseLanguage.
#pragma once

#include <string>

// Main thread, before any window: the user's message locale, ProductKey as
// the text domain of vbkTranslate, with TranslateMonths the month and day
// names through the translation call, then the unit system of the thread.
void InitApplication(const std::string& ProductKey, bool TranslateMonths);

// Main thread, after the main loop: the unit system goes, the translation
// call is the identity again.
void DoneApplication();

// Switches the messages to the catalogues of a language code of the
// language table ("de", "fr_BE"). A code the table does not know raises
// std::invalid_argument and changes nothing.
void UseLanguage(const std::string& Code);
