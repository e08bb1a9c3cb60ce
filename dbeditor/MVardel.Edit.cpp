// The editing commands of the "&Edit" menu and the tree buttons: what a
// command needs of the selection, and filing a new record in the database.
#include "MVardel.h"

#include "UVardelProcs.h"
#include "Zav.Compressor.Polynomial.h"

#include <QTreeWidget>

bool TMainVardel::NoCompressorSelected() const
{
    const QTreeWidgetItem* node = TVComps->currentItem();
    return node == nullptr || node->parent() == nullptr || VardelNodeCompressor(node) == nullptr;
}

TvbkCompressorPolynomial& TMainVardel::AddCompressorToDatabase(std::unique_ptr<TvbkCompressorPolynomial> Comp)
{
    TvbkCompressorPolynomial& added = *Comp;
    FManList->AddCompressor(std::move(Comp));
    return added;
}
