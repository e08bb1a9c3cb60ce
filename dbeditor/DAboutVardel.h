// The about box of the database editor: product name, build version,
// copyright, the components the program is built on with their licences
// (as links), the maker's company, support e-mail address and web site,
// and the end-user agreement.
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
    // The maker's support e-mail address and web site.
    TFmxUrlLabel* FmxUrlLabel1;
    TFmxUrlLabel* FmxUrlLabel2;
    // The licence pages of the components.
    TFmxUrlLabel* LblLicences;
    TFmxUrlLabel* LblQtLicensing;
    QPushButton* OKBtn;
    QPushButton* BtnDisclaimer;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    TvbkProductVersionHandler& FHandler;
};
