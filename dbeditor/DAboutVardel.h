// The about box of the database editor: product name, build version,
// copyright, the components the program is built on with their licences
// (as links), the contact group and the end-user agreement.
#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class TFmxUrlLabel;
class TvbkProductVersionHandler;

class TAboutVardelDlg : public QDialog {
    Q_OBJECT

public:
    TAboutVardelDlg(TvbkProductVersionHandler& Handler, QWidget* Owner = nullptr);

    // "EULA": the agreement window, modal, then freed.
    void BtnDisclaimerClick();

    QLabel* ImageLogo;
    QLabel* LblProductName;
    QLabel* Label1;
    QLabel* LblVersion;
    QLabel* LabelCpr;
    QGroupBox* GBContact;
    QLabel* LblCompany;
    QLabel* LblEMail;
    QLabel* LblWeb;
    QLabel* LblComponents;
    TFmxUrlLabel* FmxUrlLabel1;
    TFmxUrlLabel* FmxUrlLabel2;
    QPushButton* OKBtn;
    QPushButton* BtnDisclaimer;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    TvbkProductVersionHandler& FHandler;
};
