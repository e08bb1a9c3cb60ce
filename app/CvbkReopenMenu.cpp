/*
 * Keeps the in-memory list FEntries as the one source: Rebuild recreates the menu actions from it,
 * Save rewrites the ini section from it, and Load replaces it from the file. Load, Save and
 * AddReopenItem do nothing without a main menu, and setting the menu or the section does not read
 * the file, so set both before the file name. A click lets the handlers decide whether its entry
 * stays, and additions are ignored until it ends.
 */
#include "CvbkReopenMenu.h"

#include "UvbkEventBoundary.h"
#include "Zav.Base.SafeIniFile.h"
#include "Zav.Base.StringUtils.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <exception>
#include <filesystem>

namespace {

bool UsableName(const std::string& Name)
{
    if (Name.empty() || Name.size() > TvbkReopenMenu::MaxNameLength)
        return false;
    // Read as unsigned, bytes of 0x80 and above in UTF-8 names pass; as a signed char they would
    // be negative and fall below 0x20.
    for (unsigned char c : Name)
        if (c < 0x20 || c == 0x7F)
            return false;
    return true;
}

}  // namespace

TvbkReopenMenu::TvbkReopenMenu(QObject* AOwner) : QObject(AOwner) {}

void TvbkReopenMenu::SetReopenMenu(QMenu* Value)
{
    FReopenMenu = Value;
    Rebuild();
}

void TvbkReopenMenu::SetReopenButtonMenu(QMenu* Value)
{
    FReopenButtonMenu = Value;
    Rebuild();
}

void TvbkReopenMenu::SetIniFileName(const std::string& Value)
{
    FIniFileName = Value;
    Load();
}

void TvbkReopenMenu::SetMaxReopen(int Value)
{
    FMaxReopen = std::max(0, Value);
    // Trims the list in memory only; the file keeps the longer list until the next Save.
    while (static_cast<int>(FEntries.size()) > FMaxReopen)
        FEntries.pop_back();
    Rebuild();
}

void TvbkReopenMenu::SetNumberItems(bool Value)
{
    FNumberItems = Value;
    Load();
}

void TvbkReopenMenu::SetShowPath(bool Value)
{
    FShowPath = Value;
    // Captions are derived again from the file names, so a display text given to AddReopenItem is
    // replaced here too.
    for (TEntry& entry : FEntries)
        entry.DisplayCap = DisplayOf(entry.FileName);
    // Save must come before Load, which would otherwise bring back the old captions from the file.
    Save();
    Load();
}

std::string TvbkReopenMenu::DisplayOf(const std::string& FileName) const
{
    return FShowPath ? FileName : std::filesystem::path(FileName).filename().string();
}

std::string TvbkReopenMenu::Caption(int Index) const
{
    const TEntry& entry = FEntries[static_cast<std::size_t>(Index)];
    // The "&" makes the next character the accelerator: entry 0 for "a.txt" reads "&0 a.txt", or
    // "&a.txt" without numbers.
    if (FNumberItems)
        return "&" + std::to_string(Index) + " " + entry.DisplayCap;
    return "&" + entry.DisplayCap;
}

std::vector<std::string> TvbkReopenMenu::Captions() const
{
    std::vector<std::string> captions;
    for (int i = 0; i < static_cast<int>(FEntries.size()); ++i)
        captions.push_back(Caption(i));
    return captions;
}

void TvbkReopenMenu::Rebuild()
{
    for (QMenu* menu : {FReopenMenu, FReopenButtonMenu}) {
        if (!menu)
            continue;
        // Deletes the menu's old actions, whose captured positions no longer match the list.
        menu->clear();
        for (int i = 0; i < static_cast<int>(FEntries.size()); ++i) {
            QAction* action = menu->addAction(QString::fromStdString(Caption(i)));
            action->setToolTip(QString::fromStdString("Open " + FEntries[static_cast<std::size_t>(i)].DisplayCap));
            action->setData(i);
            // The entry's file names come from a file: no accelerator
            // handling beyond the leading "&".
            connect(action, &QAction::triggered, this, vbkGuarded(menu, [this, i](auto&&...) { ClickEntry(i); }));
        }
        // An empty list greys out the main menu, while the button's menu stays enabled.
        menu->setEnabled(!FEntries.empty() || menu == FReopenButtonMenu);
    }
}

std::vector<TvbkReopenMenu::TEntry> TvbkReopenMenu::ReadEntries(const std::string& IniFileName,
                                                               const std::string& Section)
{
    std::vector<TEntry> entries;
    try {
        TvbkSafeIniFile ini(IniFileName);
        const int count = ini.ReadInteger(Section, "OpenCount", 0);
        // Only keys that are present: a count above them reads no more.
        for (int i = 0; i < count; ++i) {
            const std::string index = std::to_string(i);
            // With OpenCount 5 but only MenuPath0 to MenuPath2 present, reading stops at 3.
            if (!ini.ValueExists(Section, "MenuPath" + index))
                break;
            TEntry entry;
            entry.Params = ini.ReadString(Section, "MenuParam" + index, "");
            entry.FileName = ini.ReadString(Section, "MenuPath" + index, "");
            entry.DisplayCap = ini.ReadString(Section, "MenuName" + index, "Unknown");
            // A bad entry is skipped and the later ones are still read, so positions in the list
            // can differ from the numbers in the file.
            if (!UsableName(entry.FileName) || !UsableName(entry.DisplayCap) || entry.Params.size() > MaxNameLength)
                continue;
            entries.push_back(std::move(entry));
        }
    } catch (const std::exception&) {
        // An unreadable file gives an empty list.
        entries.clear();
    }
    return entries;
}

void TvbkReopenMenu::Load()
{
    if (!FReopenMenu || FIniFileName.empty())
        return;
    FEntries = ReadEntries(FIniFileName, FIniSection);
    Rebuild();
}

void TvbkReopenMenu::Save()
{
    if (!FReopenMenu || FIniFileName.empty())
        return;
    try {
        TvbkSafeIniFile ini(FIniFileName);
        // Without this, shrinking from 5 entries to 3 would leave the keys numbered 3 and 4
        // behind.
        ini.EraseSection(FIniSection);
        ini.WriteInteger(FIniSection, "OpenCount", static_cast<int>(FEntries.size()));
        for (std::size_t i = 0; i < FEntries.size(); ++i) {
            const std::string index = std::to_string(i);
            ini.WriteString(FIniSection, "MenuName" + index, FEntries[i].DisplayCap);
            ini.WriteString(FIniSection, "MenuParam" + index, FEntries[i].Params);
            ini.WriteString(FIniSection, "MenuPath" + index, FEntries[i].FileName);
        }
        ini.UpdateFile();
    } catch (const std::exception&) {
        // The list stays in the menu; the next save tries again.
    }
}

void TvbkReopenMenu::AddReopenItem(const std::string& FileName, const std::string& Params)
{
    AddReopenItem(DisplayOf(FileName), FileName, Params);
}

void TvbkReopenMenu::AddReopenItem(const std::string& DisplayText, const std::string& FileName,
                                   const std::string& Params)
{
    // A handler that opens the clicked file may add it again; ignoring that keeps ClickEntry's
    // Index on the right entry.
    if (!FReopenMenu || FInReopen)
        return;
    // All three fields must match, so one file with two different parameter strings has two
    // entries.
    auto found = std::find_if(FEntries.begin(), FEntries.end(), [&](const TEntry& E) {
        return SameTextAscii(E.DisplayCap, DisplayText) && SameTextAscii(E.FileName, FileName) &&
               SameTextAscii(E.Params, Params);
    });
    if (found != FEntries.end()) {
        // Copied first, because erase destroys the element that found refers to.
        TEntry entry = *found;
        FEntries.erase(found);
        FEntries.insert(FEntries.begin(), std::move(entry));
    } else {
        if (static_cast<int>(FEntries.size()) >= FMaxReopen && !FEntries.empty())
            FEntries.pop_back();
        FEntries.insert(FEntries.begin(), TEntry{DisplayText, FileName, Params});
    }
    Rebuild();
    Save();
}

void TvbkReopenMenu::ClickEntry(int Index)
{
    if (Index < 0 || Index >= static_cast<int>(FEntries.size()))
        return;
    FInReopen = true;
    // The destructor clears the flag even when a handler throws; otherwise later additions would
    // stay blocked.
    struct TReset {
        bool& Flag;
        ~TReset() { Flag = false; }
    } reset{FInReopen};
    const TEntry entry = FEntries[static_cast<std::size_t>(Index)];
    // Removes the entry and, if kept, puts it on top. For A, B, C and Index 2, true gives C, A, B
    // with Index 0; false gives A, B with Index -1.
    const auto apply = [&](bool Keep) {
        const auto at = FEntries.begin() + Index;
        FEntries.erase(at);
        if (Keep)
            FEntries.insert(FEntries.begin(), entry);
        Index = Keep ? 0 : -1;
    };
    if (OnReopenClick)
        apply(OnReopenClick(entry.FileName));
    // Runs only if the first handler kept the entry, and its answer then applies to the new
    // position 0.
    if (OnExtReopenClick && Index >= 0)
        apply(OnExtReopenClick(entry.FileName, entry.Params));
    // The menus are rebuilt once the click has returned.
    QMetaObject::invokeMethod(this, [this] { Rebuild(); }, Qt::QueuedConnection);
    Save();
}
