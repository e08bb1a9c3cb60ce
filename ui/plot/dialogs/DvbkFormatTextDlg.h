// "Text format": one free text of a plot with its text, font, rotation,
// anchor and background. The opener fills it from the text (SetValues) and
// after OK writes it back into the same text (GetValues). The anchor can be
// switched between the screen (a pixel position against the plot geometry
// it was taken in) and data coordinates: the position is converted by the
// plot surface the text lies on, and a conversion that fails leaves
// position and anchor as they were. The sample shows the text in its font
// turned by the angle.
#pragma once

#include "CvbkPlotTarget.h"
#include "UvbkDialogFont.h"
#include "UvbkPlotDialogSupport.h"

#include <QDialog>
#include <QWidget>

#include <cstdint>
#include <memory>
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
class TvbkTextSettings;
class TvbkFormatTextDlg;

// The drawing area of the sample.
class TvbkTextSamplePaintBox : public QWidget {
public:
    TvbkTextSamplePaintBox(TvbkFormatTextDlg* ADialog, QWidget* AParent);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    TvbkFormatTextDlg* FDialog;
};

class TvbkFormatTextDlg : public QDialog {
public:
    explicit TvbkFormatTextDlg(QWidget* AParent = nullptr);
    ~TvbkFormatTextDlg() override;

    void SetHelp(const std::string& AHelpFile, std::int32_t id_TextSet);
    void SetValues(TvbkTextSettings& AText);
    // Called by the opener after OK only, with the text it filled from.
    void GetValues(TvbkTextSettings& AText);
    int ShowModal() { return exec(); }
    // Draws the sample on a painter over the sample's area.
    void UpdateSample(QPainter& Painter);

    // The text being edited (not owned), the working position (pixels while
    // anchored to the screen, data coordinates while anchored to them) and
    // the geometry a screen position refers to.
    TvbkTextSettings* TheText = nullptr;
    double X = 0;
    double Y = 0;
    TScreenInfo ScrInfo;
    bool DoChange = true;
    std::string HelpFile;
    std::int32_t id_TextSettings = 0;

    QLabel* LabelText;
    QLineEdit* EditText;
    TvbkFontComboBox* TextFontCombo;
    TvbkFontSizeComboBox* TextSizeCombo;
    TvbkFontStyleComboBox* TextStyleCombo;
    TvbkFontColorComboBox* TextColorCombo;
    QGroupBox* GroupSample;
    TvbkTextSamplePaintBox* PaintBoxSample;
    QGroupBox* GroupRotation;
    QSpinBox* SpinAngle;
    QGroupBox* GroupAnchor;
    QRadioButton* RadioScreen;
    QRadioButton* RadioCoord;
    QCheckBox* CBTextInvisible;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

private:
    void SpinAngleChange();
    void RadioScreenClick();
    void RadioCoordClick();
    void CheckAnchor(QRadioButton* Radio);

    std::unique_ptr<TvbkDialogFont> FFont;
    QLabel* FFontLabels[4];
};
