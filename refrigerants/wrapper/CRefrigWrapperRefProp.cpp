#include "CRefrigWrapperRefProp.h"

#include "CRefProp.h"

// The wrapper's rows of the outside library are the rows of its fluid table;
// a fluid of row N is set up by that row's R-number.

bool RefPropAvailable()
{
    return true;
}

TRefPropTableRow RefPropTableRow(int N)
{
    TRefPropTableRow Row;
    Row.RNumber = std::string(rpRNumbers[N]);
    Row.Formula = std::string(rpFormulas[N]);
    Row.ChemicalName = std::string(rpChemicalNames[N]);
    Row.Category = rpCategories[N];
    return Row;
}

std::unique_ptr<TRefrigerant> CreateRefPropFluid(const std::string& FluidsDir, const std::string& MixFile,
                                                 const std::string& RNumber)
{
    return TRefProp::Initialize(FluidsDir, MixFile, {}, {}, RNumber);
}
