/*
 * Gathers the numeric edits of a frame into one list of rows and handles unit changes, limits,
 * enabling and showing by walking that list. Three switches over the quantity pick the conversion
 * or unit text; None falls through to the value unchanged or an empty text. An edit's number is
 * kept in the display unit, while its limits stay in SI and are converted whenever they are
 * applied. After a change of the unit system the shown values, the unit labels and the limits are
 * each renewed by a separate call.
 */
#include "UvbkFrameEdits.h"

#include "CvbkNumInp.h"
#include "Zav.Units.BasicUnits.h"

#include <QLabel>

double EditQuantityFromSI(TvbkEditQuantity Quantity, double x)
{
    switch (Quantity) {
        case TvbkEditQuantity::Temperature:
            return TemperatureFromSI(x);
        // A temperature and a difference need separate cases: in Fahrenheit, for example, a
        // temperature takes a factor and an offset while a difference takes the factor alone, so
        // 10 °C is 50 °F but a difference of 10 K is 18 °F.
        case TvbkEditQuantity::TemperatureDiff:
            return TemperatureDiffFromSI(x);
        case TvbkEditQuantity::CoolingCapacity:
            return CoolingCapacityFromSI(x);
        case TvbkEditQuantity::HeatingCapacity:
            return HeatingCapacityFromSI(x);
        case TvbkEditQuantity::Power:
            return PowerFromSI(x);
        case TvbkEditQuantity::Pressure:
            return PressureFromSI(x);
        case TvbkEditQuantity::PressureDiff:
            return PressureDiffFromSI(x);
        case TvbkEditQuantity::VolumeFlow:
            return VolumeFlowFromSI(x);
        case TvbkEditQuantity::PctPerTemperatureDiff:
            return PctPerTemperatureDiffFromSI(x);
        case TvbkEditQuantity::PressureDiffPerTemperatureDiff:
        case TvbkEditQuantity::PressureDiffPerTemperatureDiffSqr:
            return PressureDiffPerTemperatureDiffFromSI(x);
        case TvbkEditQuantity::None:
            break;
    }
    return x;
}

// Goes straight from one display unit to the other, for numbers that already stand in an edit;
// values held in SI go through EditQuantityFromSI instead.
double EditQuantityFromPrevUnit(TvbkEditQuantity Quantity, double x)
{
    switch (Quantity) {
        case TvbkEditQuantity::Temperature:
            return TemperatureFromPrevUnit(x);
        case TvbkEditQuantity::TemperatureDiff:
            return TemperatureDiffFromPrevUnit(x);
        case TvbkEditQuantity::CoolingCapacity:
            return CoolingCapacityFromPrevUnit(x);
        case TvbkEditQuantity::HeatingCapacity:
            return HeatingCapacityFromPrevUnit(x);
        case TvbkEditQuantity::Power:
            return PowerFromPrevUnit(x);
        case TvbkEditQuantity::Pressure:
            return PressureFromPrevUnit(x);
        case TvbkEditQuantity::PressureDiff:
            return PressureDiffFromPrevUnit(x);
        case TvbkEditQuantity::VolumeFlow:
            return VolumeFlowFromPrevUnit(x);
        case TvbkEditQuantity::PctPerTemperatureDiff:
            return PctPerTemperatureDiffFromPrevUnit(x);
        case TvbkEditQuantity::PressureDiffPerTemperatureDiff:
        case TvbkEditQuantity::PressureDiffPerTemperatureDiffSqr:
            return PressureDiffPerTemperatureDiffFromPrevUnit(x);
        case TvbkEditQuantity::None:
            break;
    }
    return x;
}

std::string EditQuantityUnitStr(TvbkEditQuantity Quantity)
{
    switch (Quantity) {
        case TvbkEditQuantity::Temperature:
            return TemperatureUnitStr();
        case TvbkEditQuantity::TemperatureDiff:
            return TemperatureDiffUnitStr();
        case TvbkEditQuantity::CoolingCapacity:
            return CoolingCapacityUnitStr();
        case TvbkEditQuantity::HeatingCapacity:
            return HeatingCapacityUnitStr();
        case TvbkEditQuantity::Power:
            return PowerUnitStr();
        case TvbkEditQuantity::Pressure:
            return PressureUnitStr();
        case TvbkEditQuantity::PressureDiff:
            return PressureDiffUnitStr();
        case TvbkEditQuantity::VolumeFlow:
            return VolumeFlowUnitStr();
        case TvbkEditQuantity::PctPerTemperatureDiff:
            return PctPerTemperatureDiffUnitStr();
        case TvbkEditQuantity::PressureDiffPerTemperatureDiff:
            return PressureDiffPerTemperatureDiffUnitStr();
        case TvbkEditQuantity::PressureDiffPerTemperatureDiffSqr:
            return PressureDiffPerTemperatureDiffSqrUnitStr();
        case TvbkEditQuantity::None:
            break;
    }
    return std::string();
}

// Stores a copy of the item. The returned reference points into the vector, so a later Add may
// move the items and leave it dangling; finish with it before adding the next row.
TvbkFrameEdits::TItem& TvbkFrameEdits::Add(const TItem& Item)
{
    FItems.push_back(Item);
    return FItems.back();
}

// Gives the first match, so with an edit added twice only its earlier row is found; nullptr when
// the edit was not added. The pointer is subject to the same limit as the reference from Add.
TvbkFrameEdits::TItem* TvbkFrameEdits::Find(const TvbkNumInp* Edit)
{
    for (TItem& item : FItems) {
        if (item.Edit == Edit) {
            return &item;
        }
    }
    return nullptr;
}

const TvbkFrameEdits::TItem* TvbkFrameEdits::Find(const TvbkNumInp* Edit) const
{
    for (const TItem& item : FItems) {
        if (item.Edit == Edit) {
            return &item;
        }
    }
    return nullptr;
}

// Each edit is both source and target, so this runs once per unit change: a second run would take
// the converted number for one in the previous unit. An item's Edit must not be null, while its
// labels may be.
void TvbkFrameEdits::ConvertFromPrevUnits()
{
    for (const TItem& item : FItems) {
        item.Edit->SetValue(EditQuantityFromPrevUnit(item.Quantity, item.Edit->Value()));
    }
}

void TvbkFrameEdits::UpdateUnitLabels()
{
    for (const TItem& item : FItems) {
        if (item.Quantity != TvbkEditQuantity::None && item.Unit != nullptr) {
            item.Unit->setText(QString::fromStdString(EditQuantityUnitStr(item.Quantity)));
        }
    }
}

void TvbkFrameEdits::ApplyLimits()
{
    for (const TItem& item : FItems) {
        // NaN means no limit on that side and has to be tested with isnan, since NaN compares
        // unequal even to itself. A skipped side keeps the bound the edit already has; it is not
        // cleared.
        if (!std::isnan(item.MaxSI)) {
            item.Edit->SetMax(EditQuantityFromSI(item.Quantity, item.MaxSI));
        }
        if (!std::isnan(item.MinSI)) {
            item.Edit->SetMin(EditQuantityFromSI(item.Quantity, item.MinSI));
        }
    }
}

void TvbkFrameEdits::EnableRow(const TvbkNumInp* Edit, bool Enabled, bool WithExtras)
{
    const TItem* item = Find(Edit);
    if (item == nullptr) {
        return;
    }
    item->Edit->setEnabled(Enabled);
    for (QWidget* label : {static_cast<QWidget*>(item->Caption), static_cast<QWidget*>(item->Unit)}) {
        if (label != nullptr) {
            label->setEnabled(Enabled);
        }
    }
    // Without WithExtras the buttons of the row keep their present state, so a radio button that
    // chooses the row can stay usable while its edit is greyed.
    if (WithExtras) {
        for (QWidget* extra : item->Extras) {
            extra->setEnabled(Enabled);
        }
    }
}

void TvbkFrameEdits::ShowRow(const TvbkNumInp* Edit, bool Visible)
{
    const TItem* item = Find(Edit);
    if (item == nullptr) {
        return;
    }
    item->Edit->setVisible(Visible);
    for (QWidget* label : {static_cast<QWidget*>(item->Caption), static_cast<QWidget*>(item->Unit)}) {
        if (label != nullptr) {
            label->setVisible(Visible);
        }
    }
    // Unlike in EnableRow, the extras follow in every case, so no button is left standing beside a
    // hidden edit.
    for (QWidget* extra : item->Extras) {
        extra->setVisible(Visible);
    }
}
