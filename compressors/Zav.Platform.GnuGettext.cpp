/*
 * Thin wrappers over libintl that turn its null results into an empty string or false, so that
 * callers deal only in std::string and bool.
 */
#include "Zav.Platform.GnuGettext.h"

#include <libintl.h>

std::string vbkGetText(const std::string& MsgId)
{
    // gettext hands out the catalogue's header entry for an empty text, so that must not reach it.
    if (MsgId.empty())
        return MsgId;
    return ::gettext(MsgId.c_str());
}

std::string vbkCurrentTextDomain()
{
    const char* domain = ::textdomain(nullptr);
    return domain ? domain : "";
}

bool vbkSetTextDomain(const std::string& Domain)
{
    return !Domain.empty() && ::textdomain(Domain.c_str()) != nullptr;
}

void vbkReloadCatalogues()
{
    // Setting the text domain again makes libintl drop its cached lookups.
    const std::string domain = vbkCurrentTextDomain();
    if (!domain.empty())
        ::textdomain(domain.c_str());
}

bool vbkBindTextDomain(const std::string& Domain, const std::string& Folder)
{
    if (Domain.empty() || !::bindtextdomain(Domain.c_str(), Folder.c_str()))
        return false;
    return ::bind_textdomain_codeset(Domain.c_str(), "UTF-8") != nullptr;
}

std::string vbkTextDomainFolder(const std::string& Domain)
{
    if (Domain.empty())
        return "";
    // A null folder makes bindtextdomain report the present binding instead of changing it.
    const char* folder = ::bindtextdomain(Domain.c_str(), nullptr);
    return folder ? folder : "";
}
