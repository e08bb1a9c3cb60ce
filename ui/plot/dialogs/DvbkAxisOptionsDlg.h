// "Axis Settings": the modal dialog in which the user formats one axis of a
// plot on three pages: range, kind and title with the axis line; ticks and
// labels; the grid. The opener fills it from the axis (SetAxisSettings),
// shows it and after OK writes it back into the same axis
// (GetAxisSettings). Each control is enabled by its value's Enabled and
// shown by its Visible; only values that are both are written back.
//
// A logarithmic axis takes no bound at or below 1e-11: choosing it then is
// refused with a box, "Linear" is checked again and the offending edit gets
// the focus (once the dialog is shown, when the axis was filled while it
// was hidden). On a time axis three small buttons open the time dialog for
// the minimum, the maximum and the major tick spacing.
#pragma once

#include "UvbkDialogFont.h"
#include "UvbkPlotDialogSupport.h"

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class TvbkColorComboBox;
class TvbkFontColorComboBox;
class TvbkFontComboBox;
class TvbkFontSizeComboBox;
class TvbkFontStyleComboBox;
class TvbkLineColorComboBox;
class TvbkLineStyleComboBox;
class TvbkLineWidthUpDown;
class TvbkLogLinAxis;
class TvbkNumInp;

class TvbkAxisOptionsDlg : public QDialog {
public:
    explicit TvbkAxisOptionsDlg(QWidget* AParent = nullptr);
    ~TvbkAxisOptionsDlg() override;

    void SetHelp(const std::string& AHelpFile, std::int32_t id_AxisSet);
    void SetAxisSettings(TvbkLogLinAxis& AAxis);
    // Called by the opener after OK only, with the axis it filled from.
    void GetAxisSettings(TvbkLogLinAxis& AAxis);
    int ShowModal() { return exec(); }

    bool NoChange = false;
    std::string HelpFile;
    std::int32_t id_AxisSettings = 0;

    QTabWidget* PageControl;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

    // Page "Max/Min, Type and Title".
    QGroupBox* GroupMaxMin;
    QCheckBox* CBAutoEx;
    TvbkNumInp* EditkMin;
    QToolButton* MinBtn;
    TvbkNumInp* EditkMax;
    QToolButton* MaxBtn;
    QGroupBox* GroupAxisType;
    QRadioButton* RadioAxisTypeLin;
    QRadioButton* RadioAxisTypeLog;
    QGroupBox* GroupTitle;
    QLineEdit* EditTitle;
    TvbkFontComboBox* FontTitle;
    TvbkFontSizeComboBox* FontSizeTitle;
    TvbkFontStyleComboBox* FontStyleTitle;
    TvbkFontColorComboBox* FontColorTitle;
    QSpinBox* SpinTitleMargin;
    QRadioButton* RadioDist_mm;
    QRadioButton* RadioDist_pix;
    QGroupBox* GroupAppearance;
    TvbkLineStyleComboBox* ComboAxisStyle;
    TvbkLineWidthUpDown* UpDownAxisWidth;
    TvbkColorComboBox* ComboAxisColor;
    QPushButton* AxisColorBtn;
    QCheckBox* CBLineBetweenPts;

    // Page "Ticks".
    QGroupBox* GroupTickLengths;
    QRadioButton* RadioLength_mm;
    QRadioButton* RadioLength_pix;
    QSpinBox* SpinMajorTickLength;
    QSpinBox* SpinMinorTickLength;
    QSpinBox* SpinTickNumSpace;
    QGroupBox* GroupNumberOfTicks;
    TvbkNumInp* EditMajorTickSpacing;
    QToolButton* TimeBtn;
    QSpinBox* SpinNumMinorTickPrMajor;
    QComboBox* ComboMinorPrMajor;
    QGroupBox* GroupLabels;
    QRadioButton* RadioLabelFixed;
    QRadioButton* RadioLabelExp;
    QRadioButton* RadioLabelTime;
    QCheckBox* CBHour;
    QCheckBox* CBMin;
    QCheckBox* CBSec;
    QCheckBox* CBMSec;
    QCheckBox* CheckLabelMinor;
    QCheckBox* CheckLabelMajor;
    QSpinBox* SpinLabelNumDec;
    TvbkFontComboBox* FontLabel;
    TvbkFontSizeComboBox* FontSizeLabel;
    TvbkFontStyleComboBox* FontStyleLabel;
    TvbkFontColorComboBox* FontColorLabel;

    // Page "Grid".
    QGroupBox* GroupGrid;
    QCheckBox* CheckMinorGrid;
    QCheckBox* CheckMajorGrid;
    TvbkLineStyleComboBox* GridLineStyle;
    TvbkLineWidthUpDown* UpDownGridWidth;
    TvbkColorComboBox* GridLineColor;
    QPushButton* GridColorBtn;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    struct TLabels;

    void BuildRangePage(QWidget* Page);
    void BuildTicksPage(QWidget* Page);
    void BuildGridPage(QWidget* Page);
    void ApplyFlags(const TvbkLogLinAxis& AAxis);
    void ShowMinorControls(bool LogAxis);

    void EditkMaxChange();
    void EditkMinExit();
    void RadioAxisTypeLogClick();
    void RadioAxisTypeLinClick();
    void RadioLabelFixedClick();
    void UpdateTimeControls();
    void TimeButtonClick(TvbkNumInp* Target);
    void ColorButtonClick(TvbkLineColorComboBox* Box);
    void HelpBtnClick();
    void OkBtnClick();
    // The focus and selection the log refusal asks for: at once while the
    // dialog is shown, otherwise when it comes up.
    void FocusRefused(TvbkNumInp* Edit);

    std::unique_ptr<TLabels> FLabels;
    std::unique_ptr<TvbkDialogFont> FTitleFont;
    std::unique_ptr<TvbkDialogFont> FLabelFont;
    TvbkNumInp* FPendingFocus = nullptr;
    // The minor-tick count is shown at all (spin edit or list by the kind).
    bool FMinorShown = true;
    bool FTimeButtonsShown[3] = {true, true, true};
    bool FTimeBoxesShown = true;
};
