// The language dialog ("Select language"): the languages the program can
// be shown in, with how much of each is translated, and the chosen code;
// and the code of the language in use to preselect.
#pragma once

#include <QDialog>

#include <map>
#include <string>

class QListWidget;
class QPushButton;
class QTreeWidget;

// The code "vo" stands for no chosen language.
inline constexpr const char* NoLanguageCode = "vo";

class TLanguageDlg : public QDialog {
    Q_OBJECT
public:
    // LocaleFolder: the folder with one subfolder per language and the
    // optional "TranslatePct.ini" (empty: the translation layer's folder).
    explicit TLanguageDlg(QWidget* AParent = nullptr, const std::string& LocaleFolder = std::string());

    // The code of the selected item, or "vo".
    std::string LangCode() const;
    // Selects the item of a code ("English" when the code names no listed
    // language; a regional code without an item of its own selects its
    // language).
    void SetLangCode(const std::string& Value);
    void ReTranslate();

    QTreeWidget* LVItems;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

private:
    void FillList(const std::string& LocaleFolder);
    std::map<std::string, std::string> FTranslatePct;
};

// The code to preselect: the current language; without a language name
// only its first two letters; "vo" gives the empty text.
std::string GetCurrentLangCode();

// The changelog window ("Changelog"): the program's change log, built into
// the program, in a read-only memo.
class TUpdateFeedDlg : public QDialog {
    Q_OBJECT
public:
    explicit TUpdateFeedDlg(QWidget* AParent = nullptr);
    class QPlainTextEdit* MemoChangelog;

protected:
    void showEvent(QShowEvent* Event) override;
};

// The change log's text (UTF-8, its byte-order mark removed).
QString ChangelogText();
// A text resource of the program (the change log, the end-user agreement):
// decoded by its byte-order mark, UTF-8 without one; empty when missing.
QString ProgramResourceText(const QString& Name);
