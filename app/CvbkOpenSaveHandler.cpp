/*
 * Guards the current document's name and modified flag while files are created, opened and saved.
 * New and Open first pass through CanClose, which may itself run Save, and Save turns into SaveAs
 * while the name is still the untitled one. The document's content is handled by the owner's
 * callbacks, and a save takes effect here only after its callback returns true. Both dialog
 * sequences put the working folder back on success, cancel and exception alike.
 */
#include "CvbkOpenSaveHandler.h"

#include "CvbkMessageService.h"
#include "UvbkPlatformFileDialogs.h"
#include "UvbkTranslate.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kUntitled = "Untitled";

// Folds only A to Z, so "UNTITLED" equals "Untitled", while bytes outside ASCII, such as those of
// UTF-8 umlauts, must match exactly.
bool SameTextAscii(const std::string& A, const std::string& B)
{
    if (A.size() != B.size())
        return false;
    for (std::size_t i = 0; i < A.size(); ++i) {
        char a = A[i], b = B[i];
        if (a >= 'A' && a <= 'Z')
            a = static_cast<char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z')
            b = static_cast<char>(b - 'A' + 'a');
        if (a != b)
            return false;
    }
    return true;
}

bool IsBlank(const std::string& S)
{
    return S.find_first_not_of(" \t\r\n") == std::string::npos;
}

// The format text with its first "%s" replaced by Name.
std::string FormatOne(const std::string& Format, const std::string& Name)
{
    // In "Save changes to %s?" the mark is at 16, so the tail resumes at 18 with "?". The name is
    // inserted literally, so a percent sign in it is not interpreted.
    const std::size_t at = Format.find("%s");
    if (at == std::string::npos)
        return Format;
    return Format.substr(0, at) + Name + Format.substr(at + 2);
}

void ApplyOptions(TvbkOpenDialog& ADialog, const TvbkOpenOptions& AOptions)
{
    ADialog.FileMustExist = AOptions.FileMustExist;
    ADialog.PathMustExist = AOptions.PathMustExist;
}

}  // namespace

TvbkOpenSaveHandler::TvbkOpenSaveHandler(QWidget* AParent)
    : FParent(AParent), FFileName(kUntitled), FDefFileName(kUntitled)
{
    RaiseFileNameChange();
}

void TvbkOpenSaveHandler::RaiseFileNameChange()
{
    if (OnFileNameChange)
        OnFileNameChange(this);
}

void TvbkOpenSaveHandler::SetDefaultExt(const std::string& Value)
{
    FDefaultExt = Value;
    const std::string newDef = Value.empty() ? std::string(kUntitled) : std::string(kUntitled) + "." + Value;
    // The comparison must use the old untitled name, before it is overwritten. With "txt", an
    // untouched "Untitled" becomes "Untitled.txt", while "a.doc" stays and no event is raised.
    if (FFileName == FDefFileName) {
        FDefFileName = newDef;
        FFileName = newDef;
        RaiseFileNameChange();
    } else {
        FDefFileName = newDef;
    }
}

std::string TvbkOpenSaveHandler::CheckSaveMessage() const
{
    if (!IsBlank(FCheckSaveMessage))
        return FCheckSaveMessage;
    return vbkTranslate("Save changes to %s?").toStdString();
}

void TvbkOpenSaveHandler::SetFileName(const std::string& Value)
{
    FFileName = Value;
    RaiseFileNameChange();
}

bool TvbkOpenSaveHandler::IsUntitled() const
{
    return FFileName == FDefFileName || SameTextAscii(FFileName, FDefFileName);
}

void TvbkOpenSaveHandler::SetModified(bool Value)
{
    FModified = Value;
    if (OnModifiedChanged)
        OnModifiedChanged(this);
}

bool TvbkOpenSaveHandler::CanClose()
{
    if (!FModified)
        return true;
    // A false answer lets the document go without a question, but the modified flag stays set.
    if (OnQueryModified && !OnQueryModified(this))
        return true;
    const std::string question = FormatOne(CheckSaveMessage(), FFileName);
    switch (vbkAskYesNoCancel(FParent, QString::fromStdString(question))) {
    case TvbkMsgAnswer::maCancel:
        return false;
    case TvbkMsgAnswer::maYes:
        // For an untitled document this leads to the save dialog, so cancelling that dialog also
        // stops the close.
        return Save();
    default:
        return true;
    }
}

bool TvbkOpenSaveHandler::New()
{
    if (!CanClose())
        return false;
    // The handler runs while the old name and flag still stand. Clearing the flag afterwards also
    // drops any modification the handler reports while it builds the new document.
    if (OnNewFile)
        OnNewFile(this);
    FFileName = FDefFileName;
    SetModified(false);
    RaiseFileNameChange();
    return true;
}

void TvbkOpenSaveHandler::RememberDir()
{
    if (!RestorePreviousDir)
        return;
    std::error_code ec;
    // On failure the path is empty, which RestoreDir takes as nothing to restore.
    FRememberedDir = std::filesystem::current_path(ec).string();
}

void TvbkOpenSaveHandler::RestoreDir()
{
    if (!RestorePreviousDir || FRememberedDir.empty())
        return;
    std::error_code ec;
    // The error_code form reports a failure without throwing, so a folder that has vanished cannot
    // replace the exception being passed on by Open or SaveAs.
    std::filesystem::current_path(FRememberedDir, ec);
}

bool TvbkOpenSaveHandler::Open()
{
    if (!CanClose())
        return false;
    // Comes after CanClose because a SaveAs run from there uses the same FRememberedDir.
    RememberDir();
    bool result = false;
    try {
        TvbkOpenDialog dialog(FParent);
        ApplyOptions(dialog, OpenOptions);
        dialog.Filter = Filter;
        dialog.DefaultExt = FDefaultExt;
        dialog.FileName = FFileName;
        dialog.InitialDir = InitialOpenDir;
        dialog.Title = OpenTitle;
        if (dialog.Execute()) {
            // Set before the callback, so a handler that asks Sender for FileName already gets the
            // chosen file.
            FFileName = dialog.FileName;
            if (OnOpenFile)
                OnOpenFile(this, TvbkStringList{dialog.FileName});
            SetModified(false);
            result = true;
            RaiseFileNameChange();
        }
    } catch (...) {
        RestoreDir();
        throw;
    }
    RestoreDir();
    return result;
}

bool TvbkOpenSaveHandler::WriteTo(const std::string& AFileName)
{
    // Without a handler nothing can fail.
    return !OnSaveFile || OnSaveFile(this, AFileName);
}

bool TvbkOpenSaveHandler::Save()
{
    // Reset here and set only in SaveAs, so a save straight to a known file reports that no dialog
    // was shown.
    FSaveDialogExecuted = false;
    if (IsUntitled())
        return SaveAs();
    if (!WriteTo(FFileName))
        return false;
    SetModified(false);
    RaiseFileNameChange();
    return true;
}

bool TvbkOpenSaveHandler::SaveAs()
{
    RememberDir();
    bool result = false;
    try {
        TvbkSaveDialog dialog(FParent);
        ApplyOptions(dialog, SaveOptions);
        dialog.OverwritePrompt = SaveOptions.OverwritePrompt;
        dialog.Filter = Filter;
        dialog.DefaultExt = FDefaultExt;
        dialog.FileName = FFileName;
        dialog.InitialDir = InitialSaveDir;
        dialog.Title = SaveTitle;
        // Set before Execute, so it stays true when the user cancels.
        FSaveDialogExecuted = true;
        if (dialog.Execute()) {
            const std::string chosen = dialog.FileName;
            // The chosen name is adopted only after a successful write; otherwise the old name and
            // the modified flag remain.
            if (WriteTo(chosen)) {
                FFileName = chosen;
                SetModified(false);
                result = true;
                RaiseFileNameChange();
            }
        }
    } catch (...) {
        RestoreDir();
        throw;
    }
    RestoreDir();
    return result;
}
