/*
 * Lets the user pick a language from the folders that are installed, and supplies the current
 * language code and texts from the program's resources to other dialogs. The selection dialog
 * stores no code in its rows: FillList turns codes into names, and LangCode turns the selected
 * name back into a code. A second dialog shows the change log, which it reads when it is shown.
 */
#include "DLanguage.h"

#include "UvbkEventBoundary.h"
#include "UvbkGnuGettext.h"
#include "UvbkLanguageCodes.h"
#include "Zav.Base.SafeIniFile.h"
#include "Zav.Base.StringList.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <filesystem>

namespace fs = std::filesystem;

TLanguageDlg::TLanguageDlg(QWidget* AParent, const std::string& LocaleFolder) : QDialog(AParent)
{
    setObjectName("LanguageDlg");
    setWindowTitle("Select language");
    auto* layout = new QVBoxLayout(this);
    LVItems = new QTreeWidget(this);
    LVItems->setObjectName("LVItems");
    LVItems->setRootIsDecorated(false);
    LVItems->setAllColumnsShowFocus(true);
    LVItems->setSelectionBehavior(QAbstractItemView::SelectRows);
    LVItems->setHeaderLabels({"Language", "% translated"});
    LVItems->setColumnWidth(0, 200);
    LVItems->setColumnWidth(1, 100);
    // Grid lines between the cells; the selected row keeps readable text.
    LVItems->setStyleSheet("QTreeView::item { border-bottom: 1px solid #d0d0d0; border-right: 1px solid #d0d0d0; }"
                           "QTreeView::item:selected { background: #3875d7; color: white; }");
    layout->addWidget(LVItems);
    auto* buttons = new QDialogButtonBox(this);
    OKBtn = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    CancelBtn->setObjectName("CancelBtn");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(340, 320);
    TranslateComponent(this);
    // Filled after TranslateComponent, so the language names and percentages are not there yet
    // when it runs.
    FillList(LocaleFolder.empty() ? vbkLocaleFolder() : LocaleFolder);
}

void TLanguageDlg::FillList(const std::string& LocaleFolder)
{
    LVItems->clear();
    // The English row needs no folder and is added before any early return, so row 0 exists for
    // SetLangCode. The tree owns the items created with it as parent.
    new QTreeWidgetItem(LVItems, QStringList{"English", "100"});
    std::error_code ec;
    if (LocaleFolder.empty() || !fs::is_directory(LocaleFolder, ec))
        return;
    const fs::path pct = fs::path(LocaleFolder) / "TranslatePct.ini";
    if (fs::is_regular_file(pct, ec)) {
        try {
            TvbkSafeIniFile ini(pct.string());
            TvbkStringList keys;
            ini.ReadSection("TranslatePct", keys);
            // The keys are folder names, such as "da", and the values are shown as text without
            // being checked as numbers.
            for (const std::string& key : keys.Lines())
                FTranslatePct[key] = ini.ReadString("TranslatePct", key, "");
        } catch (const std::exception&) {
            // An unreadable file gives no percentages.
        }
    }
    for (const auto& entry : fs::directory_iterator(LocaleFolder, ec)) {
        if (!entry.is_directory(ec))
            continue;
        const std::string code = entry.path().filename().string();
        // A language missing from the percentage file is listed with "0" and can still be chosen.
        const auto it = FTranslatePct.find(code);
        new QTreeWidgetItem(LVItems, QStringList{QString::fromStdString(LanguageCodeToName(code)),
                                                 QString::fromStdString(it != FTranslatePct.end() ? it->second : "0")});
    }
}

std::string TLanguageDlg::LangCode() const
{
    QTreeWidgetItem* item = LVItems->currentItem();
    // The current row can be unselected, so both are tested; without a selection the result is
    // NoLanguageCode, as it is for a name that has no code.
    if (!item || !item->isSelected())
        return NoLanguageCode;
    const std::string code = LanguageNameToCode(item->text(0).toStdString());
    return code.empty() ? std::string(NoLanguageCode) : code;
}

void TLanguageDlg::SetLangCode(const std::string& Value)
{
    // Sets both states, since LangCode accepts only a row that is current and selected.
    const auto select = [this](QTreeWidgetItem* Item) {
        LVItems->setCurrentItem(Item);
        Item->setSelected(true);
    };
    // English is the fallback and stays selected when no candidate matches.
    select(LVItems->topLevelItem(0));
    std::vector<std::string> candidates{Value};
    // For "da_DK" the candidates are "da_DK" and then "da". The full code is tried first, so a
    // regional language wins over the general one when both are listed.
    if (Value.size() > 2 && (Value[2] == '_' || Value[2] == '-'))
        candidates.push_back(Value.substr(0, 2));
    for (const std::string& code : candidates) {
        const std::string name = LanguageCodeToName(code);
        if (name.empty())
            continue;
        for (int i = 0; i < LVItems->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = LVItems->topLevelItem(i);
            if (item->text(0).compare(QString::fromStdString(name), Qt::CaseInsensitive) == 0) {
                select(item);
                return;
            }
        }
    }
}

void TLanguageDlg::ReTranslate()
{
    ReTranslateComponent(this);
}

std::string GetCurrentLangCode()
{
    std::string code = GetCurrentLanguage();
    // A regional code without a name of its own is cut to its language: "da_DK" becomes "da" if
    // only that is known. A code that has a name stays whole.
    if (LanguageCodeToName(code).empty() && code.size() > 2)
        code = code.substr(0, 2);
    // Tested after the cut, so a shortened code equal to NoLanguageCode also gives an empty
    // string.
    if (code == NoLanguageCode)
        code.clear();
    return code;
}

QString ProgramResourceText(const QString& Name)
{
    // Resources linked from a static library are not registered by themselves; without this line
    // the file would then not open. The macro does not work inside a namespace, so keep this
    // function outside one.
    Q_INIT_RESOURCE(QuelvorApp);
    QFile file(Name);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QByteArray bytes = file.readAll();
    // The byte-order mark tells the encoding; the text is UTF-8.
    auto encoding = QStringConverter::encodingForData(bytes);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    QString text = decoder.decode(bytes);
    // A mark still left after decoding would become an invisible first character of the text.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QString ChangelogText()
{
    return ProgramResourceText(":/ChangelogTextContent");
}

TUpdateFeedDlg::TUpdateFeedDlg(QWidget* AParent) : QDialog(AParent)
{
    setObjectName("UpdateFeedDlg");
    setWindowTitle("Changelog");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    MemoChangelog = new QPlainTextEdit(this);
    MemoChangelog->setObjectName("MemoChangelog");
    MemoChangelog->setReadOnly(true);
    MemoChangelog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(MemoChangelog);
    resize(638, 573);
    TranslateComponent(this);
}

// Reads the text on each show, after the base class has handled the event. Line ends are reduced
// to a single line feed, and a missing resource leaves the memo empty.
void TUpdateFeedDlg::showEvent(QShowEvent* Event)
{
    vbkEventBoundary(this, [&] {
        QDialog::showEvent(Event);
        QString text = ChangelogText();
        text.replace("\r\n", "\n");
        MemoChangelog->setPlainText(text);
    });
}
