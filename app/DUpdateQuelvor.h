// The update dialog of Quelvor: the running version, whether the program
// may ask the maker's web service for a newer version at every start, and
// the newest version the service names with its date, download link and
// release notes. It asks the service itself when "Check for updates
// now..." is pressed (or, with the automatic check on, when it opens
// without an answer of this run). Nothing is downloaded or installed.
//
// Every label that shows what the service answered is plain text.
#pragma once

#include <QDialog>
#include <QJsonDocument>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TMakersMarkLabel;
class TQvrJsonApiManager;
class TURLLabel;
class TvbkProductVersionHandler;
struct TQuelvorSettings;

class TUpdateQuelvorDlg : public QDialog {
    Q_OBJECT

public:
    // The handler and the settings are the program's, referenced.
    TUpdateQuelvorDlg(TvbkProductVersionHandler& Handler, TQuelvorSettings& Settings, QWidget* Owner = nullptr);
    ~TUpdateQuelvorDlg() override;

    void FormShow();
    // "Check for updates now...": disables the button and asks.
    void CheckUpdatesApiClick();
    // The maker's logo: the product page in the browser.
    void ZavClick();
    // A value's members go into the handler and ShowResult; without a
    // value, or with one that lacks a member, the button is enabled again.
    void AnswerReceived(int StatusCode, const QJsonDocument* Response);
    void ShowResult();

    TQvrJsonApiManager& Manager() { return *FManager; }

    TMakersMarkLabel* Zav;
    QLabel* LblProductName;
    QLabel* LblVersion;
    QLabel* LabelCpr;
    QLabel* LblWeb;
    TURLLabel* URLLabelWeb;
    QGroupBox* GBUpdatePreferences;
    QLabel* LblPrivacy;
    QCheckBox* CbAllowAutomaticUpdateCheck;
    QGroupBox* GBManualCheck;
    QLabel* LblManualCheck;
    TURLLabel* URLLabelProductPage;
    QGroupBox* GBLatestVersion;
    QLabel* LblNote;
    QLabel* LblHasNewVersion;
    QLabel* LblLatestVersionVal;
    QLabel* LblPubDateVal;
    TURLLabel* URLLabelDownloadLink;
    TURLLabel* UrlLabelReleaseNotes;
    QPushButton* CheckUpdatesApi;
    QPushButton* OKBtn;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    TvbkProductVersionHandler& FHandler;
    TQuelvorSettings& FSettings;
    TQvrJsonApiManager* FManager;
};
