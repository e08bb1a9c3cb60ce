// The about box of Quelvor: name, build version and rights notice above a
// page control with the user's own logo, the translations of the user
// interface and their translators, the sources of the compressor data, the
// institutions, the components and data sources the program is built on
// with their licences, the end-user agreement (print and copy), the
// maker's contact and the change log. Links open only web and mail
// addresses.
#pragma once

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;
class QWidget;
class TMakersMarkLabel;
class TURLLabel;
class TvbkPageControl;
class TvbkProductVersionHandler;

class TAboutQuelvorDlg : public QDialog {
    Q_OBJECT

public:
    // LogoFileName: the setting "LogoFileName" (the user's logo in the
    // product's application-data folder). The handler is referenced.
    TAboutQuelvorDlg(TvbkProductVersionHandler& Handler, const std::string& LogoFileName,
                     QWidget* Owner = nullptr);

    void FormShow();
    // The agreement's whole text to the clipboard.
    void BtnCopyClick();
    // The agreement printed with its heading and page numbers, when the
    // print dialog is confirmed.
    void BtnPrintClick();

    QWidget* PanelTop;
    TMakersMarkLabel* ImageZav;
    QLabel* LblProductName;
    QLabel* LblVersion;
    QLabel* LabelCpr;
    TURLLabel* URLLabelWeb;
    TvbkPageControl* PCAbout;
    QLabel* ImageLogo;
    QTableWidget* GridTranslation;
    QPlainTextEdit* MemoEULA;
    QPushButton* BtnPrint;
    QPushButton* BtnCopy;
    QPlainTextEdit* MemoChangelog;
    QPushButton* OKBtn;

    // The rows of the "Translation" page: English, then one per shipped
    // catalogue of the program's text domain, by its language folder.
    static std::vector<std::array<std::string, 3>> TranslationRows(const std::string& LocaleFolder);

protected:
    void showEvent(QShowEvent* Event) override;

private:
    QWidget* NewPage(const char* Name, const char* Caption, QVBoxLayout*& Layout);
    TURLLabel* AddLink(QWidget* Page, QVBoxLayout* Layout, const QString& Text, const QString& Address,
                       const QString& Note = QString());
    void FillTranslations();

    TvbkProductVersionHandler* FProductVersionHandler;
    std::string FLogoFileName;
};
