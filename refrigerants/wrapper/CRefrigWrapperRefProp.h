// The refrigerant wrapper's side of the outside fluid-property library: the
// 65 rows of its fluid table and the creation of one of its fluids.
#pragma once

#include "CRefrigerant.h"

#include <memory>
#include <string>

struct TRefPropTableRow {
    std::string RNumber;
    std::string Formula;
    std::string ChemicalName;
    TCategorySet Category;
};

// False when this build holds no binding of the outside library; the
// wrapper then refuses to switch to its fluids.
bool RefPropAvailable();

// Row N (1 to 65) of the outside library's fluid table.
TRefPropTableRow RefPropTableRow(int N);

// A new fluid of the outside library, set up by its R-number (a row of the
// table) from the fluid files in FluidsDir and the mixture file MixFile.
// Raises when the library cannot be loaded.
std::unique_ptr<TRefrigerant> CreateRefPropFluid(const std::string& FluidsDir, const std::string& MixFile,
                                                 const std::string& RNumber);
