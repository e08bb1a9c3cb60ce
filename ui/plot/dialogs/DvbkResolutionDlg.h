// "Choose resulution": the colour depth of a plot exported as a raster
// picture and the options of its format (JPEG quality and progressive
// encoding, PNG compression level and interlacing). The export makes one
// for every raster picture, adapts it with DlgType, fills it from the
// settings it keeps, shows it and reads every setting back whatever closed
// it (there is only "OK").
#pragma once

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSpinBox;

// The colour depth of an exported picture.
enum TSaveResolution : std::uint8_t {
    sColorVga,
    sMonoChrome,
    sColor16,
    sColor256,
    sColorTrue,
    sJpegGray,
    sAutoMatic
};

class TvbkResolutionDlg : public QDialog {
public:
    explicit TvbkResolutionDlg(QWidget* AParent = nullptr);

    // 0 bitmap, 1 JPEG, 2 PNG: which choices are enabled and which option
    // group is shown (the form grows by its height + 10 px); any other
    // value changes nothing. Call first.
    void DlgType(std::int32_t AType);

    // Writing checks the value's radio button (sColorVga leaves them as
    // they are); reading gives the first checked one, sAutoMatic for none.
    // A disabled choice keeps its check.
    TSaveResolution Resolution() const;
    void SetResolution(TSaveResolution Value);
    // 1 .. 100 (the bar clamps).
    std::int32_t Quality() const;
    void SetQuality(std::int32_t Value);
    bool ProgressiveEncoding() const;
    void SetProgressiveEncoding(bool Value);
    // 1 interlaced, 0 not.
    std::uint8_t InterlaceMethod() const;
    void SetInterlaceMethod(std::uint8_t Value);
    // 0 .. 9.
    std::uint8_t CompressionLevel() const;
    void SetCompressionLevel(std::uint8_t Value);

    void SBQualityChange();
    int ShowModal() { return exec(); }

    QGroupBox* GBDefault;
    QRadioButton* RBAutomatic;
    QRadioButton* RBTrue;
    QRadioButton* RB256;
    QRadioButton* RB16;
    QRadioButton* RBJpegGray;
    QRadioButton* RBMono;
    QGroupBox* GBJPEG;
    QScrollBar* SBQuality;
    QLabel* LblValue;
    QCheckBox* CBPEnc;
    QGroupBox* GBPNG;
    QSpinBox* EditCompLevel;
    QCheckBox* CBInterlaced;
    QPushButton* OKBtn;
};
