/*
 * Holds the one registered water-cost dialog as a plain pointer in a function-local static and
 * hands it out; it is null until something registers.
 */
#include "UvbkWaterCostDialog.h"

namespace {

TvbkWaterCostDialogService*& Registered()
{
    static TvbkWaterCostDialogService* dialog = nullptr;
    return dialog;
}

}  // namespace

TvbkWaterCostDialogService* vbkWaterCostDialog()
{
    return Registered();
}

TvbkWaterCostDialogService* vbkSetWaterCostDialog(TvbkWaterCostDialogService* Dialog)
{
    TvbkWaterCostDialogService* before = Registered();
    Registered() = Dialog;
    return before;
}
