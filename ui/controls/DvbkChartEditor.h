// The "Format chart" dialog of a chart: the chart's title and the titles of
// its axes, the range of each axis (automatic, or a minimum and a maximum),
// for each series whether it is shown, its colour and its line width, and
// whether the legend shows. OK takes the settings over into the chart,
// Cancel leaves the chart as it was. With ShowPrint a "Print..." button
// takes the settings over and hands the chart to OnPrint.
//
// Colours are picked by the chart colour chooser, the system's colour
// dialog unless a test installs its own (vbkSetChartColorChooser).
#pragma once

#include "Zav.Base.FontData.h"

#include <QDialog>

#include <functional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TvbkChart;
class TvbkChartAxis;

// Picks a colour starting from Color; false when the user cancels.
using TvbkChartColorChooser = std::function<bool(QWidget* Parent, TColor& Color)>;
// Installs a chooser (an empty one: the system's dialog again) and returns
// the one installed before.
TvbkChartColorChooser vbkSetChartColorChooser(TvbkChartColorChooser Chooser);
// Picks a colour with the installed chooser, else the system's dialog.
bool vbkChooseChartColor(QWidget* Parent, TColor& Color);

class TvbkChartEditor : public QDialog {
    Q_OBJECT
public:
    TvbkChartEditor(TvbkChart& AChart, bool AShowPrint, QWidget* AOwner = nullptr);

    TvbkChart& Chart() const { return FChart; }
    // Prints the chart ("Print..."); the caller's printing.
    std::function<void(TvbkChart&)> OnPrint;

    // One axis' controls.
    struct TAxisControls {
        TvbkChartAxis* Axis;
        // "bottom", "left" or "right", untranslated.
        const char* Side;
        QLineEdit* EditTitle;
        QCheckBox* CheckAutomatic;
        QLineEdit* EditMinimum;
        QLineEdit* EditMaximum;
    };
    // One series' controls and the colour picked for it.
    struct TSeriesControls {
        QCheckBox* CheckActive;
        QPushButton* BtnColor;
        QSpinBox* EditWidth;
        TColor Color;
    };

    QLineEdit* EditTitle;
    std::vector<TAxisControls> Axes;
    std::vector<TSeriesControls> SeriesRows;
    QCheckBox* CheckLegend;
    QPushButton* BtnPrint = nullptr;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // Takes the settings over into the chart; false (with a message naming
    // the wrong entry, the chart untouched) when a range is no number or
    // its minimum lies above its maximum.
    bool Apply();

private:
    void ColorClick(std::size_t Index);
    void ShowColor(std::size_t Index);
    void PrintClick();

    TvbkChart& FChart;
};
