// The numeric edits of a side frame with what each one shows: its caption
// and unit labels, the quantity of its value, its limits in SI and the
// buttons of its row. The frame converts them all at once on a change of
// the unit system, relabels them and sets their limits in display units.
// Main thread only.
#pragma once

#include <cmath>
#include <limits>
#include <string>
#include <vector>

class QLabel;
class QWidget;
class TvbkNumInp;

// The quantity a numeric edit of a frame shows.
enum class TvbkEditQuantity {
    Temperature,
    TemperatureDiff,
    CoolingCapacity,
    HeatingCapacity,
    Power,
    Pressure,
    PressureDiff,
    VolumeFlow,
    PctPerTemperatureDiff,
    PressureDiffPerTemperatureDiff,
    // Converted like the linear term, labelled per squared difference.
    PressureDiffPerTemperatureDiffSqr,
    None
};

// The SI value in the current display unit, a shown value from the
// previous to the current display unit, and the current unit label (empty
// for None).
double EditQuantityFromSI(TvbkEditQuantity Quantity, double x);
double EditQuantityFromPrevUnit(TvbkEditQuantity Quantity, double x);
std::string EditQuantityUnitStr(TvbkEditQuantity Quantity);

// No limit of that side.
inline constexpr double NoEditLimit = std::numeric_limits<double>::quiet_NaN();

class TvbkFrameEdits {
public:
    struct TItem {
        TvbkNumInp* Edit = nullptr;
        QLabel* Caption = nullptr;
        QLabel* Unit = nullptr;
        TvbkEditQuantity Quantity = TvbkEditQuantity::None;
        double MinSI = NoEditLimit;
        double MaxSI = NoEditLimit;
        // The row's other widgets (buttons, radio buttons).
        std::vector<QWidget*> Extras;
        bool HasLimits() const { return !std::isnan(MinSI) || !std::isnan(MaxSI); }
    };

    TItem& Add(const TItem& Item);
    TItem* Find(const TvbkNumInp* Edit);
    const TItem* Find(const TvbkNumInp* Edit) const;
    std::vector<TItem>& Items() { return FItems; }
    const std::vector<TItem>& Items() const { return FItems; }

    // Every shown value from the previous to the current display unit.
    void ConvertFromPrevUnits();
    // Every unit label of a quantity gets its current label; the labels of
    // dimensionless edits keep their fixed text.
    void UpdateUnitLabels();
    // The limits in display units, maximum first.
    void ApplyLimits();
    // The edit with its caption and unit (and its row's other widgets when
    // WithExtras) enabled or shown.
    void EnableRow(const TvbkNumInp* Edit, bool Enabled, bool WithExtras = false);
    void ShowRow(const TvbkNumInp* Edit, bool Visible);

private:
    std::vector<TItem> FItems;
};
