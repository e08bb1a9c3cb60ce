#include "CRefrigWrapperRefProp.h"

#include <stdexcept>

// This build holds no binding of the outside library.

bool RefPropAvailable()
{
    return false;
}

TRefPropTableRow RefPropTableRow(int N)
{
    throw std::out_of_range("no outside fluid-property library: table row " + std::to_string(N));
}

std::unique_ptr<TRefrigerant> CreateRefPropFluid(const std::string&, const std::string&, const std::string&)
{
    throw std::runtime_error("Error loading Refprop DLL!");
}
