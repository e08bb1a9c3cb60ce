/*
 * Gives a header or footer line its range-checked access and builds the default page number text.
 */
#include "vbkReporting.CBaseReportClasses.h"

#include "UvbkTranslate.h"
#include "Zav.Base.PlatformExceptions.h"

#include <utility>

int TTextPositionLine::Add(const std::string& Text, TAlignment Alignment)
{
    FItems.push_back(std::make_unique<TTextPosition>(Text, Alignment));
    return Count() - 1;
}

const TTextPosition& TTextPositionLine::Items(int Index) const
{
    if (Index < 0 || Index >= Count()) {
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    }
    return *FItems[static_cast<std::size_t>(Index)];
}

TTextPosition& TTextPositionLine::Items(int Index)
{
    // The const overload does the range check; casting const away is allowed because this object
    // is not const.
    return const_cast<TTextPosition&>(std::as_const(*this).Items(Index));
}

TPageNumber::TPageNumber() : PageNumberString(vbkTranslate("Page").toStdString() + " [Page#]/[TotalPages#]")
{
}
