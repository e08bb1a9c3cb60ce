/*
 * Loads gettext catalogues for a chosen language and puts the texts of the user interface through
 * them. vbkUseLanguage builds the catalogue list, moves it into one shared state and installs
 * vbkGettext as the translator; TranslateComponent then walks an object tree and replaces the
 * visible texts. Domains have to be registered before vbkUseLanguage, which reads them, and
 * ignored classes and names before the walk. Translated objects keep their original texts in
 * dynamic properties, so a later change of language starts from the source text and not from a
 * translation.
 */
#include "UvbkGnuGettext.h"

#include "UvbkTranslate.h"
#include "Zav.Base.InputFile.h"
#include "Zav.Base.MonthNames.h"
#include "Zav.Platform.GnuGettext.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <QTranslator>
#include <QTreeWidget>
#include <QVariant>

#include <libintl.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <set>

namespace fs = std::filesystem;

namespace {

struct TLanguageState {
    std::string DefaultDomain = "Quelvor";
    std::vector<std::string> ExtraDomains;
    // Empty until vbkUseLanguage first succeeds; a refused code leaves the former one.
    std::string Current;
    // The catalogues of the current language, default domain first.
    std::vector<TvbkMoCatalogue> Catalogues;
    // Qt does not take ownership of an installed translator, so it is kept alive here.
    std::unique_ptr<QTranslator> QtTranslator;
    std::set<std::string> IgnoredClasses;
    std::set<std::string> IgnoredNames;
};

// A function-local static, so the state is built on first use, whichever function comes first.
TLanguageState& State()
{
    static TLanguageState state;
    return state;
}

// The caller makes sure that four bytes from At on lie within Bytes. memcpy is used because an
// offset in the file need not be aligned. Swap reverses the bytes: 0x11223344 becomes 0x44332211.
std::uint32_t Read32(std::string_view Bytes, std::size_t At, bool Swap)
{
    std::uint32_t v = 0;
    std::memcpy(&v, Bytes.data() + At, 4);
    if (Swap)
        v = ((v & 0xFFu) << 24) | ((v & 0xFF00u) << 8) | ((v >> 8) & 0xFF00u) | (v >> 24);
    return v;
}

}  // namespace

// Parses the whole image into a separate map and moves it in at the end, so damage halfway leaves
// the catalogue empty and not half filled.
bool TvbkMoCatalogue::LoadFromBytes(std::string_view Bytes)
{
    FMessages.clear();
    if (Bytes.size() < 28)
        return false;
    // Read unswapped on purpose: if the number appears reversed, the file was written in the other
    // byte order and the numbers after it must be swapped.
    const std::uint32_t magic = Read32(Bytes, 0, false);
    bool swap;
    if (magic == 0x950412deu)
        swap = false;
    else if (magic == 0xde120495u)
        swap = true;
    else
        return false;
    // Widened to 64 bits so that the sums below cannot wrap; count * 8 alone can reach nearly
    // 2^35.
    const std::uint64_t count = Read32(Bytes, 8, swap);
    const std::uint64_t originals = Read32(Bytes, 12, swap);
    const std::uint64_t translations = Read32(Bytes, 16, swap);
    // A table has eight bytes for each text, a length and an offset. With two texts and a table at
    // 28, the file must have at least 44 bytes. This check lets the loop read both tables without
    // further tests.
    if (originals + count * 8 > Bytes.size() || translations + count * 8 > Bytes.size())
        return false;
    std::map<std::string, std::string, std::less<>> messages;
    for (std::uint64_t i = 0; i < count; ++i) {
        // Fetches text i of a table. For i = 3 and a table at 28, the length is at 52 and the
        // offset at 56. A text that would run past the end refuses the whole file.
        const auto string = [&](std::uint64_t Table, std::string& Out) {
            const std::uint64_t length = Read32(Bytes, static_cast<std::size_t>(Table + i * 8), swap);
            const std::uint64_t offset = Read32(Bytes, static_cast<std::size_t>(Table + i * 8 + 4), swap);
            if (offset + length > Bytes.size())
                return false;
            Out.assign(Bytes.data() + offset, static_cast<std::size_t>(length));
            return true;
        };
        std::string original, translation;
        if (!string(originals, original) || !string(translations, translation))
            return false;
        if (original.empty() || original.find('\x04') != std::string::npos)
            continue;  // the header and texts with a context
        // Plural forms: the singular and its first translation.
        original = original.substr(0, original.find('\0'));
        // A zero byte separates plural forms, so an original of "file", zero, "files" is kept as
        // "file". Without a zero byte find gives npos and substr returns the whole text.
        translation = translation.substr(0, translation.find('\0'));
        // An entry without a translation is left out, so that Find misses it and the search goes
        // on to the next catalogue or the original text. Of two equal originals the first one
        // stays.
        if (!translation.empty())
            messages.emplace(std::move(original), std::move(translation));
    }
    FMessages = std::move(messages);
    return true;
}

bool TvbkMoCatalogue::LoadFromFile(const std::string& FileName)
{
    // Emptied before reading, so that a failed read does not leave the former messages in place.
    FMessages.clear();
    std::string bytes;
    try {
        bytes = vbkReadInputFile(FileName, TvbkInputFormat::Catalogue);
    } catch (const EInputFileError&) {
        // missing, no regular file or above the bound: no catalogue
        return false;
    }
    return LoadFromBytes(bytes);
}

// The view is looked up without building a string. The returned pointer leads into the map and is
// valid only until the next load.
const std::string* TvbkMoCatalogue::Find(std::string_view MsgId) const
{
    const auto it = FMessages.find(MsgId);
    return it == FMessages.end() ? nullptr : &it->second;
}

// Sets the name only; the loaded catalogues stay until the next vbkUseLanguage. libintl gets the
// same domain for lookups that go through it directly.
void vbkSetDefaultTextDomain(const std::string& Domain)
{
    State().DefaultDomain = Domain;
    ::textdomain(Domain.c_str());
}

std::string vbkDefaultTextDomain()
{
    return State().DefaultDomain;
}

// Order counts: extra domains are searched after the default one, in the order they were added,
// and a name given twice is kept once. An added domain takes effect with the next vbkUseLanguage.
void vbkAddDomainForResourceString(const std::string& Domain)
{
    auto& extra = State().ExtraDomains;
    for (const std::string& d : extra)
        if (d == Domain)
            return;
    extra.push_back(Domain);
}

std::string vbkLocaleFolder()
{
    return vbkTextDomainFolder(State().DefaultDomain);
}

// The code becomes a folder name in vbkUseLanguage, so it may hold no dots or path separators.
// "de", "pt_BR" and "zh-Hans" match; "e", "de_" and "../de" do not, as the pattern must cover the
// whole text.
bool vbkIsLanguageCode(std::string_view Code)
{
    static const std::regex pattern("[A-Za-z]{2,3}([_-][A-Za-z0-9]{2,8})?");
    return std::regex_match(Code.begin(), Code.end(), pattern);
}

// The first catalogue that knows the text wins, which puts the default domain before the extra
// ones. A text found nowhere comes back as given.
std::string vbkGettext(std::string_view MsgId)
{
    for (const TvbkMoCatalogue& catalogue : State().Catalogues)
        if (const std::string* text = catalogue.Find(MsgId))
            return *text;
    return std::string(MsgId);
}

// The new list is built aside and the state changes only after the checks, so a refused code
// leaves the present language in force. "en" is the language of the source texts: it needs no
// folder and ends with an empty list.
bool vbkUseLanguage(const std::string& Code)
{
    if (!vbkIsLanguageCode(Code))
        return false;
    TLanguageState& state = State();
    std::vector<TvbkMoCatalogue> catalogues;
    if (Code != "en") {
        const std::string folder = vbkLocaleFolder();
        std::error_code ec;
        // The folder must bear exactly this code; "de_AT" does not fall back to "de".
        if (folder.empty() || !fs::is_directory(fs::path(folder) / Code, ec))
            return false;
        std::vector<std::string> domains{state.DefaultDomain};
        domains.insert(domains.end(), state.ExtraDomains.begin(), state.ExtraDomains.end());
        for (const std::string& domain : domains) {
            TvbkMoCatalogue catalogue;
            // The result is not looked at: a domain without a file for this language adds an empty
            // catalogue, which finds nothing, and the language is still accepted.
            catalogue.LoadFromFile((fs::path(folder) / Code / "LC_MESSAGES" / (domain + ".mo")).string());
            catalogues.push_back(std::move(catalogue));
        }
    }
    state.Catalogues = std::move(catalogues);
    state.Current = Code;
    // Removed for every new language, "en" included, since Qt would otherwise go on using the old
    // one for its own texts.
    if (state.QtTranslator) {
        QCoreApplication::removeTranslator(state.QtTranslator.get());
        state.QtTranslator.reset();
    }
    // Qt's own texts come from its qtbase files. Without an application object there is nothing to
    // install a translator into, and without a matching file the language change still succeeds.
    if (Code != "en" && QCoreApplication::instance()) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QString::fromStdString("qtbase_" + Code),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(translator.get());
            state.QtTranslator = std::move(translator);
        }
    }
    // With no catalogues the hook gets an empty function instead of a lookup that could find
    // nothing.
    if (state.Catalogues.empty())
        vbkSetTranslator({});
    else
        vbkSetTranslator([](std::string_view Text) { return vbkGettext(Text); });
    return true;
}

std::string GetCurrentLanguage()
{
    return State().Current;
}

// Counts for walks made afterwards; a text that is already translated is not put back.
void TP_GlobalIgnoreClass(const std::string& ClassName)
{
    State().IgnoredClasses.insert(ClassName);
}

void TP_IgnoreObjectName(const std::string& ObjectName)
{
    State().IgnoredNames.insert(ObjectName);
}

namespace {

bool Ignored(const QObject* Object)
{
    const TLanguageState& state = State();
    if (state.IgnoredNames.count(Object->objectName().toStdString()))
        return true;
    // Climbs to the base classes, so that ignoring a class also ignores what is derived from it.
    for (const QMetaObject* meta = Object->metaObject(); meta; meta = meta->superClass()) {
        std::string name = meta->className();
        if (state.IgnoredClasses.count(name))
            return true;
        // A class also matches when it was registered without its leading T: "UpdateForm" covers
        // "TUpdateForm". The length test keeps a class named just "T" from turning into an empty
        // name.
        if (name.size() > 1 && name[0] == 'T' && state.IgnoredClasses.count(name.substr(1)))
            return true;
    }
    return false;
}

// A text of Object under the property Key: the original (kept on the first
// visit) translated.
QString Translated(QObject* Object, const char* Key, const QString& Current)
{
    // From the second visit on the kept original counts and Current is ignored, so changing from
    // one language to another does not try to translate a translation.
    QVariant kept = Object->property(Key);
    if (!kept.isValid()) {
        Object->setProperty(Key, Current);
        kept = Current;
    }
    const QString original = kept.toString();
    if (original.trimmed().isEmpty())
        return original;
    return vbkTranslate(original.toStdString());
}

// The same for a list of texts (items, tabs, header sections).
QStringList TranslatedList(QObject* Object, const char* Key, const QStringList& Current)
{
    // A different number of entries means that the list was refilled, and the present texts become
    // the new originals. If three are kept and three are shown, the kept ones are translated; if a
    // fourth was added, all four are taken anew.
    QVariant kept = Object->property(Key);
    if (!kept.isValid() || kept.toStringList().size() != Current.size()) {
        Object->setProperty(Key, Current);
        kept = Current;
    }
    QStringList out;
    for (const QString& original : kept.toStringList())
        out << (original.trimmed().isEmpty() ? original : vbkTranslate(original.toStdString()));
    return out;
}

// A header item is no QObject and cannot carry properties, so its originals are kept on Owner.
void TranslateHeader(QObject* Owner, const char* Key, QTreeWidgetItem* Header)
{
    if (!Header)
        return;
    QStringList texts;
    for (int c = 0; c < Header->columnCount(); ++c)
        texts << Header->text(c);
    const QStringList out = TranslatedList(Owner, Key, texts);
    for (int c = 0; c < Header->columnCount() && c < out.size(); ++c)
        Header->setText(c, out[c]);
}

void TranslateObject(QObject* Object)
{
    if (Ignored(Object))
        return;
    // Actions are not widgets, so they are handled before the cast to QWidget below, which would
    // drop them.
    if (auto* action = qobject_cast<QAction*>(Object)) {
        if (!action->isSeparator()) {
            action->setText(Translated(action, "vbkOrigText", action->text()));
            // An action without a hint of its own reports one made from its text. A hint equal to
            // the text is therefore left alone and goes on following the text.
            if (!action->toolTip().isEmpty() && action->toolTip() != action->text())
                action->setToolTip(Translated(action, "vbkOrigHint", action->toolTip()));
        }
        return;
    }
    auto* widget = qobject_cast<QWidget*>(Object);
    if (!widget)
        return;
    // Title, text and hint use separate property names, because one widget can have several of
    // them and each needs its own original.
    if (widget->isWindow() && !widget->windowTitle().isEmpty())
        widget->setWindowTitle(Translated(widget, "vbkOrigTitle", widget->windowTitle()));
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (!label->text().isEmpty())
            label->setText(Translated(label, "vbkOrigText", label->text()));
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        if (!button->text().isEmpty())
            button->setText(Translated(button, "vbkOrigText", button->text()));
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(Translated(group, "vbkOrigText", group->title()));
    } else if (auto* menu = qobject_cast<QMenu*>(widget)) {
        menu->setTitle(Translated(menu, "vbkOrigText", menu->title()));
    } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        QStringList texts;
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i);
        const QStringList out = TranslatedList(tabs, "vbkOrigTabs", texts);
        for (int i = 0; i < tabs->count() && i < out.size(); ++i)
            tabs->setTabText(i, out[i]);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // In an editable box the texts can be the user's input, so its items stay as they are.
        if (!combo->isEditable()) {
            QStringList texts;
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
            const QStringList out = TranslatedList(combo, "vbkOrigItems", texts);
            for (int i = 0; i < combo->count() && i < out.size(); ++i)
                combo->setItemText(i, out[i]);
        }
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        const QStringList out = TranslatedList(list, "vbkOrigItems", texts);
        for (int i = 0; i < list->count() && i < out.size(); ++i)
            list->item(i)->setText(out[i]);
    } else if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
        // Only the headers of trees and tables are translated; the cells stay as they are.
        TranslateHeader(tree, "vbkOrigHeader", tree->headerItem());
    } else if (auto* table = qobject_cast<QTableWidget*>(widget)) {
        QStringList texts;
        // A column without a header item adds an empty text, so that positions in the list keep
        // matching the column numbers.
        for (int c = 0; c < table->columnCount(); ++c)
            texts << (table->horizontalHeaderItem(c) ? table->horizontalHeaderItem(c)->text() : QString());
        const QStringList out = TranslatedList(table, "vbkOrigHeader", texts);
        for (int c = 0; c < table->columnCount() && c < out.size(); ++c)
            if (table->horizontalHeaderItem(c))
                table->horizontalHeaderItem(c)->setText(out[c]);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        if (!edit->placeholderText().isEmpty())
            edit->setPlaceholderText(Translated(edit, "vbkOrigPlaceholder", edit->placeholderText()));
    }
    // Outside the chain above, so hints are translated for widgets of other kinds too.
    if (!widget->toolTip().isEmpty())
        widget->setToolTip(Translated(widget, "vbkOrigHint", widget->toolTip()));
}

// Root and every object below it, skipping the children of ignored ones.
void Walk(QObject* Object)
{
    TranslateObject(Object);
    // TranslateObject does not report that it skipped an ignored object, so the test is repeated
    // to keep the walk out of the children.
    if (Ignored(Object))
        return;
    for (QObject* child : Object->children())
        Walk(child);
    // Actions of a widget that are not its children (menu entries).
    if (auto* widget = qobject_cast<QWidget*>(Object))
        for (QAction* action : widget->actions())
            if (action->parent() != Object)
                TranslateObject(action);
}

}  // namespace

// A null Root is accepted and does nothing.
void TranslateComponent(QObject* Root)
{
    if (Root)
        Walk(Root);
}

// The same walk serves again because it starts from the kept originals. Call it after
// vbkUseLanguage, which does not touch the widgets itself.
void ReTranslateComponent(QObject* Root)
{
    TranslateComponent(Root);
}

// Looks up the English names in the language now in use and hands the results over as four lists,
// so it has to run again after a change of language. "May" is both a long and a short name and
// gets the same translation in both lists.
void vbkTranslateMonthAndDayNames()
{
    static const char* const kLongMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                               "July",    "August",   "September", "October", "November", "December"};
    static const char* const kShortMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The days start with Sunday at index 0, and the short names below keep the same order.
    static const char* const kLongDays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                            "Thursday", "Friday", "Saturday"};
    std::array<std::string, 12> longMonths, shortMonths;
    for (int i = 0; i < 12; ++i) {
        longMonths[static_cast<std::size_t>(i)] = vbkTranslate(kLongMonths[i]).toStdString();
        shortMonths[static_cast<std::size_t>(i)] = vbkTranslate(kShortMonths[i]).toStdString();
    }
    static const char* const kShortDays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    std::array<std::string, 7> longDays, shortDays;
    for (int i = 0; i < 7; ++i) {
        longDays[static_cast<std::size_t>(i)] = vbkTranslate(kLongDays[i]).toStdString();
        shortDays[static_cast<std::size_t>(i)] = vbkTranslate(kShortDays[i]).toStdString();
    }
    vbkSetLongMonthNames(longMonths);
    vbkSetShortMonthNames(shortMonths);
    vbkSetLongDayNames(longDays);
    vbkSetShortDayNames(shortDays);
}
