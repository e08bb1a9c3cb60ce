// The maker's web addresses that the version check, the update dialog and
// the about box use: build settings (QuelvorWebAddresses.h), empty unless
// the build sets them. The version check sends no request while the
// service address is empty. Main thread only.
#pragma once

#include <string>

struct TQuelvorWebAddresses {
    // The base address of the version web service, "https://..." ending in
    // "/".
    std::string VersionServiceAddress;
    // The product's page on the maker's web site.
    std::string ProductPageAddress;
    // The host name of the maker's web site; download links must point into
    // it.
    std::string MakerSiteHost;
    std::string SupportEMail;
    std::string HelpDeskAddress;
};

// The addresses in use: the build's unless others were set.
const TQuelvorWebAddresses& QuelvorWebAddresses();
// Replaces the addresses (tests point them at a server of their own) and
// returns the ones in use before.
TQuelvorWebAddresses SetQuelvorWebAddresses(const TQuelvorWebAddresses& Addresses);
// The address of the maker's web site: "https://www." + the host + "/";
// empty without a host.
std::string MakerSiteAddress();
