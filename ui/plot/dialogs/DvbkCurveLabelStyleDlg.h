// "Curve and Label style": the line and symbol style of curves, their
// label and, for one curve, its name and name font. Two modes, chosen
// before filling with SetTypeEdit:
// - one curve (false): style, label, name and name font of the selected
//   curve;
// - a curve type (true): the style and label of the selected curve's type
//   with the type's own settings (draw the type, extra width of labelled
//   lines) and "Change only labeled curves"; the value of the label and the
//   "Curve name" group are not offered, and the dialog is shorter by that
//   group.
//
// Made for one use: the Set operations fill it, after OK the Get
// operations write it back. A control is enabled and shown by its value's
// flags; a value is written back only when it is enabled and visible. A
// font list the user did not touch writes nothing, so a stored font whose
// family is not installed stays as it was.
#pragma once

#include "vbkComType.h"

#include <QDialog>

#include <cstdint>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TvbkFontColorComboBox;
class TvbkFontComboBox;
class TvbkFontSizeComboBox;
class TvbkFontStyleComboBox;
class TvbkLineColorComboBox;
class TvbkLineStyleComboBox;
class TvbkLineWidthUpDown;
class TvbkNumInp;
class QComboBox;

class TvbkCurveLabelStyleDlg : public QDialog {
public:
    explicit TvbkCurveLabelStyleDlg(QWidget* AParent = nullptr);

    bool TypeEdit() const { return FTypeEdit; }
    // Switches the mode and the layout; set before filling.
    void SetTypeEdit(bool Value);

    void SetLineStyle(const TvbkLineStyle& ALineStyle);
    void GetLineStyle(TvbkLineStyle& ALineStyle) const;
    void SetLabelStyle(const TvbkCurveLabel& ALabelStyle);
    void GetLabelStyle(TvbkCurveLabel& ALabelStyle) const;
    void SetNameAndFont(const TvbkString& AName, const TDvbkFont& AFont);
    void GetNameAndFont(TvbkString& AName, TDvbkFont& AFont) const;
    void SetHelp(const std::string& AHelpFile, std::int32_t id_CurveLabelSet);
    int ShowModal() { return exec(); }

    // The label type radios.
    void RBNoLabelClick();
    void RBOnlyTextClick();
    void RBTextValueClick();
    // "Middle" keeps the label inside; "Outside" rules out the middle.
    void UpdateLabelEndPosition();
    void CBSymbolsClick();
    void CurveColorBtnClick();
    void HelpBtnClick();

    // Curve style.
    QGroupBox* GroupCurveStyle;
    QLabel* LabelStyle;
    TvbkLineStyleComboBox* CurveStyleCombo;
    QLabel* LabelWidth;
    TvbkLineWidthUpDown* UpDownCurveWidth;
    QLabel* LabelColor;
    TvbkLineColorComboBox* CurveColorCombo;
    QPushButton* CurveColorBtn;
    QCheckBox* CBLineBetweenPts;
    QCheckBox* CBSymbols;
    QComboBox* ComboSymbols;
    QLabel* LabelSymSize;
    QSpinBox* SpinSymSize;
    QLabel* LabelSymFreq;
    QSpinBox* SpinSymFreq;
    QCheckBox* CBShouldDraw;
    QLabel* LabelTxt;
    QSpinBox* SpinLabeledAddWidth;

    // Curve name.
    QGroupBox* GroupCurveName;
    QLabel* LabelName;
    QLineEdit* EditName;
    TvbkFontComboBox* NameFontCombo;
    TvbkFontSizeComboBox* NameSizeCombo;
    TvbkFontStyleComboBox* NameStyleCombo;
    TvbkFontColorComboBox* NameColorCombo;

    // Curve label.
    QGroupBox* GroupCurveLabel;
    QRadioButton* RBNoLabel;
    QRadioButton* RBOnlyText;
    QRadioButton* RBTextValue;
    QLabel* LabelFront;
    QLineEdit* EditLabelFront;
    QLabel* LabelValue;
    TvbkNumInp* EditLabelValue;
    QLabel* LabelBack;
    QLineEdit* EditLabelBack;
    TvbkFontComboBox* LabelFontCombo;
    TvbkFontSizeComboBox* LabelSizeCombo;
    TvbkFontStyleComboBox* LabelStyleCombo;
    TvbkFontColorComboBox* LabelColorCombo;
    QGroupBox* GroupLabelEnd;
    QRadioButton* RBFirst;
    QRadioButton* RBMiddle;
    QRadioButton* RBLast;
    QGroupBox* GroupPosition;
    QRadioButton* RBInside;
    QRadioButton* RBOutside;
    QGroupBox* GroupNumberFormat;
    QSpinBox* SpinLen;
    QSpinBox* SpinDeci;
    QGroupBox* GroupOrientation;
    QRadioButton* RBAng;
    QRadioButton* RBVert;
    QRadioButton* RBHorz;
    QGroupBox* GroupTick;
    QRadioButton* RBmm;
    QRadioButton* RBPix;
    QSpinBox* SpinTickLength;
    QSpinBox* SpinTickSpace;
    QCheckBox* CBOnlyLabeled;
    QCheckBox* CBTextInvisible;

    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

    // The label group's top and the dialog's height as designed.
    int OrgTop = 0;
    int OrgHeight = 0;
    // The label value's Enabled at filling.
    bool LabelValueIsEnabled = true;
    std::string HelpFile;
    std::int32_t id_CurveLabelSettings = 0;

private:
    void UpdateLayout();
    // The label's text controls by the chosen type and their values' flags.
    void EnableLabelTexts(bool Texts, bool Value);
    // The symbol list, size and frequency with "Symbols".
    void EnableSymbols();

    bool FTypeEdit = false;
    // What the values' flags allow, kept for the type radios.
    bool FFrontEnabled = true;
    bool FBackEnabled = true;
    bool FLabelFontEnabled = true;
    // The tick unit radios' own state (the group may be off by the type).
    bool FTickUnitEnabled = true;
    bool FTickUnitVisible = true;
    // The user chose in one of the font lists since filling.
    bool FNameFontChanged = false;
    bool FLabelFontChanged = false;
};
