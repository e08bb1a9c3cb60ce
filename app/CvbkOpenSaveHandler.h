// Keeps the current document's file name and its "modified" flag and runs
// the New, Open, Save, Save As and may-close sequences with the file
// dialogs (TvbkOpenDialog, TvbkSaveDialog) and the save question of the
// message service. It never reads or writes a document itself: the chosen
// file names reach the owner through the events, and the owner's save
// handler tells whether the document was written.
#pragma once

#include "Zav.Base.StringList.h"

#include <functional>
#include <string>

class QWidget;

// The options of the two file dialogs.
struct TvbkOpenOptions {
    bool HideReadOnly = true;
    bool FileMustExist = false;
    bool PathMustExist = false;
    bool OverwritePrompt = false;
    bool EnableSizing = true;
};

class TvbkOpenSaveHandler {
public:
    using TNotifyEvent = std::function<void(TvbkOpenSaveHandler* Sender)>;
    using TOpenFileEvent = std::function<void(TvbkOpenSaveHandler* Sender, const TvbkStringList& Files)>;
    // True when the document was written to FileName.
    using TSaveFileEvent = std::function<bool(TvbkOpenSaveHandler* Sender, const std::string& FileName)>;

    // Parent: the window over which the dialogs and the question show.
    explicit TvbkOpenSaveHandler(QWidget* AParent = nullptr);

    std::string Filter;
    std::string InitialOpenDir;
    std::string InitialSaveDir;
    int OpenFilterIndex = 1;
    int SaveFilterIndex = 1;
    int OpenHelpContext = 0;
    int SaveHelpContext = 0;
    std::string OpenTitle;
    std::string SaveTitle;
    TvbkOpenOptions OpenOptions{true, true, false, false, true};
    TvbkOpenOptions SaveOptions{true, false, false, true, true};
    // Remember the process's current folder before a dialog and restore it
    // afterwards.
    bool RestorePreviousDir = false;

    TOpenFileEvent OnOpenFile;
    TSaveFileEvent OnSaveFile;
    TNotifyEvent OnNewFile;
    TNotifyEvent OnModifiedChanged;
    TNotifyEvent OnFileNameChange;
    // Asked by CanClose while Modified is set: false when the document
    // still equals what its file holds, so that nothing is asked.
    std::function<bool(TvbkOpenSaveHandler* Sender)> OnQueryModified;

    const std::string& DefaultExt() const { return FDefaultExt; }
    // Also renames the untitled name; a current untitled document takes
    // the new untitled name.
    void SetDefaultExt(const std::string& Value);
    // The question's format text with one "%s" for the file name: the set
    // text unless it is blank, else the translated "Save changes to %s?".
    std::string CheckSaveMessage() const;
    void SetCheckSaveMessage(const std::string& Value) { FCheckSaveMessage = Value; }

    const std::string& FileName() const { return FFileName; }
    // Raises OnFileNameChange.
    void SetFileName(const std::string& Value);
    // "Untitled", or "Untitled." + DefaultExt once it is set.
    const std::string& DefFileName() const { return FDefFileName; }
    // True when FileName is the untitled name (ignoring case).
    bool IsUntitled() const;
    bool Modified() const { return FModified; }
    // Raises OnModifiedChanged, whatever the value.
    void SetModified(bool Value);
    // True when the last Save showed the save dialog.
    bool SaveDialogExecuted() const { return FSaveDialogExecuted; }

    // May the current document be given up: true when not modified (or
    // OnQueryModified finds it unchanged); otherwise asks "Save changes to <file>?" with Yes, No and Cancel:
    // Yes gives the result of Save, No true, Cancel false.
    bool CanClose();
    // The four sequences; true when they completed, false when the user
    // refused or cancelled or the document could not be written.
    bool New();
    bool Open();
    // An untitled document runs SaveAs; otherwise OnSaveFile with the file
    // name. A failed write keeps Modified set and gives false.
    bool Save();
    bool SaveAs();

private:
    bool WriteTo(const std::string& AFileName);
    void RememberDir();
    void RestoreDir();
    void RaiseFileNameChange();

    QWidget* FParent;
    std::string FDefaultExt;
    std::string FCheckSaveMessage;
    std::string FFileName;
    std::string FDefFileName;
    bool FModified = false;
    bool FSaveDialogExecuted = false;
    std::string FRememberedDir;
};
