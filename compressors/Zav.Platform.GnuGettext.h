// Stands in for the translation layer: the lookup of a text in the
// message catalogues and the binding of text domains to the folder of
// their catalogues (GNU gettext message catalogues, "*.mo", read
// through libintl from <folder>/<language>/LC_MESSAGES/<domain>.mo).
#pragma once

#include <string>

// The translation of the English text MsgId in the current text domain
// for the user's language, or MsgId itself where the catalogues hold none.
// An empty text stays empty.
std::string vbkGetText(const std::string& MsgId);

// The text domain that translation calls use now.
std::string vbkCurrentTextDomain();
// Makes Domain the text domain of the translation calls. False when refused.
bool vbkSetTextDomain(const std::string& Domain);
// Makes the next lookups read the catalogues again (after the language
// changed).
void vbkReloadCatalogues();
// Binds Domain to Folder, with the messages handed out as UTF-8. False when
// the binding is refused.
bool vbkBindTextDomain(const std::string& Domain, const std::string& Folder);
// The folder Domain is bound to (libintl's default when never bound).
std::string vbkTextDomainFolder(const std::string& Domain);
