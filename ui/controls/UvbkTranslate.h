// The one translation call of the user interface: every text a user sees
// passes through vbkTranslate. Until the application shell binds its message
// catalogues with vbkSetTranslator, it gives the text unchanged.
#pragma once

#include <QString>

#include <functional>
#include <string>
#include <string_view>

// Maps an English UTF-8 text to the user's language (UTF-8).
using TvbkTranslator = std::function<std::string(std::string_view Text)>;

// Binds the translator of the whole program (main thread only); an empty
// function returns to the identity.
void vbkSetTranslator(TvbkTranslator Translator);

// The text in the user's language.
QString vbkTranslate(std::string_view Text);
