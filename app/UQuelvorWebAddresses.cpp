/*
 * Holds one set of web addresses for the whole program, filled from build macros on first use. The
 * getter returns a reference to that set, so a later SetQuelvorWebAddresses shows through
 * references taken earlier.
 */
#include "UQuelvorWebAddresses.h"

#include "QuelvorWebAddresses.h"

#include <utility>

namespace {

TQuelvorWebAddresses& Addresses()
{
    static TQuelvorWebAddresses addresses{QUELVOR_VERSION_SERVICE_ADDRESS, QUELVOR_PRODUCT_PAGE_ADDRESS,
                                          QUELVOR_MAKER_SITE_HOST, QUELVOR_SUPPORT_EMAIL,
                                          QUELVOR_HELP_DESK_ADDRESS};
    return addresses;
}

}  // namespace

const TQuelvorWebAddresses& QuelvorWebAddresses()
{
    return Addresses();
}

TQuelvorWebAddresses SetQuelvorWebAddresses(const TQuelvorWebAddresses& Value)
{
    return std::exchange(Addresses(), Value);
}

std::string MakerSiteAddress()
{
    const std::string& host = Addresses().MakerSiteHost;
    return host.empty() ? std::string() : "https://www." + host + "/";
}
