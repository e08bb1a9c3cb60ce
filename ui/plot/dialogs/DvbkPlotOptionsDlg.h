// "Plot format": the screen settings of a whole plot. The right and top
// plot margins in millimetres or pixels, the background, plot-area and
// selected-curve colours, the border and the text background. A half-scale
// sample shows the margins and colours while the user edits.
//
// Made for one use: SetPlotSettings fills it from a copy of the settings,
// after OK GetPlotSettings writes it back. A control is enabled and shown by
// its value's flags; a margin is written back only when it is enabled and
// visible; the background colour only when the settings allow editing it.
#pragma once

#include "UvbkPlatformColors.h"

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TvbkCanvas;
class TvbkColorComboBox;
class TvbkPaintBox;
class TvbkPlotSettings;

class TvbkPlotOptionsDlg : public QDialog {
public:
    explicit TvbkPlotOptionsDlg(QWidget* AParent = nullptr);
    ~TvbkPlotOptionsDlg() override;

    void SetHelp(const std::string& AHelpFile, std::int32_t id_PlotSet);
    void SetPlotSettings(const TvbkPlotSettings& APlotSettings);
    void GetPlotSettings(TvbkPlotSettings& APlotSettings) const;
    int ShowModal() { return exec(); }

    // Asks for the sample to be drawn again.
    void UpdateSample();
    // Draws the sample at half scale on a canvas of the sample's size.
    void DrawSample(TvbkCanvas& Canvas);
    void HelpBtnClick();

    QGroupBox* GroupMargins;
    QSpinBox* SpinXRight;
    QLabel* LabelXRight;
    QSpinBox* SpinYTop;
    QLabel* LabelYTop;
    QSpinBox* SpinXLeft;
    QLabel* LabelXLeft;
    QSpinBox* SpinYBottom;
    QLabel* LabelYBottom;
    QRadioButton* RadioMargins_mm;
    QRadioButton* RadioMargins_pix;
    QLabel* LabelBack;
    TvbkColorComboBox* CCBack;
    QPushButton* BitBtnBackGroundColor;
    QLabel* LabelPlot;
    TvbkColorComboBox* CCPlot;
    QPushButton* PlotColorBtn;
    QLabel* LabelSel;
    TvbkColorComboBox* CCSel;
    QPushButton* SelCurvColBtn;
    QCheckBox* CBDrawBorder;
    QCheckBox* CBTextInvisible;
    TvbkPaintBox* Sample;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

    // A copy of the edited settings; its conversion factors scale the
    // sample of millimetre margins.
    std::unique_ptr<TvbkPlotSettings> PlotSettings;
    TColor BackColor = clWhite;
    TColor PltColor = clWindow;
    TColor SelCurvCol = clRed;
    // The sample has not been drawn since filling.
    bool First = true;
    std::string HelpFile;
    std::int32_t id_PlotSettings = 0;

protected:
    void mouseMoveEvent(QMouseEvent* Event) override;

private:
    QSpinBox* MarginSpin(QLabel*& Label, const char* Name, const char* LabelName, const char* Caption, int Top);
    TvbkColorComboBox* ColorList(QLabel*& Label, QPushButton*& Button, const char* Name, const char* ButtonName,
                                 const char* Caption, int Top);
    // A margin spin edit changed.
    void MarginChange(QSpinBox* Spin);
    // "...": the colour dialog for one of the three colours.
    void ChooseColor(TvbkColorComboBox* List, TColor& Color);
};
