// "Export Compressor(s)": whether a command works on the selected
// compressor, on every compressor of its series or on every compressor of
// its manufacturer. The export and the conversion commands put their verb
// in front of the texts (ModeStr). Created once and reused.
#pragma once

#include <QDialog>
#include <QString>

class QPushButton;
class QRadioButton;

class TExportCompressorsDlg : public QDialog {
    Q_OBJECT

public:
    explicit TExportCompressorsDlg(QWidget* Owner = nullptr);

    // The verb ("Export", "Convert"): caption verb + " Compressor(s)", the
    // buttons verb + " selected compressor", " all of selected type" and
    // " all from selected manufacturer".
    void SetModeStr(const QString& Verb);

    QRadioButton* RBComp;
    QRadioButton* RBType;
    QRadioButton* RBManufacturer;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};
