// A most-recently-used list of files kept as the entries of a menu (and of
// an optional pop-up menu that mirrors it, for a drop-down tool button),
// stored in a section of a plain-text ini file ("OpenCount", "MenuName<i>",
// "MenuParam<i>", "MenuPath<i>", 0 the top entry) and reporting a click on
// an entry through an event.
#pragma once

#include <QObject>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QMenu;

class TvbkReopenMenu : public QObject {
    Q_OBJECT
public:
    struct TEntry {
        std::string DisplayCap;  // the text without accelerator or number
        std::string FileName;
        std::string Params;
    };
    // True keeps the clicked entry (moved to the top), false removes it.
    using TReopenClickEvent = std::function<bool(const std::string& FileName)>;
    using TExtReopenClickEvent = std::function<bool(const std::string& FileName, const std::string& Params)>;

    explicit TvbkReopenMenu(QObject* AOwner = nullptr);

    TReopenClickEvent OnReopenClick;
    TExtReopenClickEvent OnExtReopenClick;

    // The menu whose entries are the list, and the mirroring pop-up.
    void SetReopenMenu(QMenu* Value);
    QMenu* ReopenMenu() const { return FReopenMenu; }
    void SetReopenButtonMenu(QMenu* Value);
    QMenu* ReopenButtonMenu() const { return FReopenButtonMenu; }
    // Setting the file loads the list from its section.
    void SetIniFileName(const std::string& Value);
    const std::string& IniFileName() const { return FIniFileName; }
    // Does not reload.
    void SetIniSection(const std::string& Value) { FIniSection = Value; }
    const std::string& IniSection() const { return FIniSection; }
    int MaxReopen() const { return FMaxReopen; }
    // Removes entries from the bottom down to the new limit.
    void SetMaxReopen(int Value);
    bool NumberItems() const { return FNumberItems; }
    void SetNumberItems(bool Value);
    bool ShowPath() const { return FShowPath; }
    void SetShowPath(bool Value);

    // Puts the file at the top (an equal entry moves there; the bottom one
    // goes when the list is full), then saves.
    void AddReopenItem(const std::string& FileName, const std::string& Params = std::string());
    void AddReopenItem(const std::string& DisplayText, const std::string& FileName, const std::string& Params);
    int Count() const { return FReopenMenu ? static_cast<int>(FEntries.size()) : 0; }
    const std::vector<TEntry>& Entries() const { return FEntries; }
    // The captions shown, top first.
    std::vector<std::string> Captions() const;
    // Runs the click of the entry at Index as the menu does.
    void ClickEntry(int Index);

    // Entries with an empty or control-character name or a name longer than
    // this are dropped when the list is read.
    static constexpr std::size_t MaxNameLength = 4096;

    // The usable entries of a section of the ini file, top first (an
    // unreadable file gives none); what SetIniFileName shows.
    static std::vector<TEntry> ReadEntries(const std::string& IniFileName, const std::string& Section);

private:
    void Load();
    void Save();
    void Rebuild();
    std::string Caption(int Index) const;
    std::string DisplayOf(const std::string& FileName) const;

    QMenu* FReopenMenu = nullptr;
    QMenu* FReopenButtonMenu = nullptr;
    std::string FIniFileName;
    std::string FIniSection = "Reopen";
    int FMaxReopen = 8;
    bool FNumberItems = false;
    bool FShowPath = false;
    bool FInReopen = false;
    std::vector<TEntry> FEntries;
};
