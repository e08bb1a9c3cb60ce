// Stands in for the platform's open-file and save-file dialogs as the plot
// library uses them: a title, a filter of "description|mask" pairs ("Data
// files (*.dat)|*.dat|All files (*.*)|*.*"), an initial folder, the
// options, and after Execute the chosen file. Qt's file dialogs run them
// unless a test installed its own runner (vbkSetFileDialogRunner), so that
// callers can be driven without a modal window.
#pragma once

#include <string>
#include <vector>

class QWidget;

class TvbkOpenDialog {
public:
    explicit TvbkOpenDialog(QWidget* AParent = nullptr) : FParent(AParent) {}
    virtual ~TvbkOpenDialog() = default;

    std::string Title;
    std::string Filter;
    std::string InitialDir;
    // The chosen file after Execute (its start value suggests one).
    std::string FileName;
    // Added to a chosen name without an extension ("plt", no dot).
    std::string DefaultExt;
    // Only names in an existing folder, only existing files.
    bool PathMustExist = false;
    bool FileMustExist = false;
    // An open dialog that lets the user choose several files; after
    // Execute Files holds every chosen file (FileName the first).
    bool AllowMultiSelect = false;
    std::vector<std::string> Files;

    // Shows the dialog; true when a file was chosen.
    virtual bool Execute();
    virtual bool IsSave() const { return false; }
    QWidget* Parent() const { return FParent; }

    // The filter in the Qt form: "Data files (*.dat);;All files (*.*)".
    static std::string QtFilter(const std::string& AFilter);

private:
    QWidget* FParent;
};

class TvbkSaveDialog : public TvbkOpenDialog {
public:
    using TvbkOpenDialog::TvbkOpenDialog;
    // Ask before an existing file is replaced.
    bool OverwritePrompt = false;
    // A check box below the file name ("Open after export"), shown when its
    // caption is set: ticked as OptionChecked says, which holds the user's
    // choice after Execute.
    std::string OptionCaption;
    bool OptionChecked = false;
    bool IsSave() const override { return true; }
};

// Shows a file dialog: true with ADialog.FileName set when a file was
// chosen.
class TvbkFileDialogRunner {
public:
    virtual ~TvbkFileDialogRunner() = default;
    virtual bool Run(TvbkOpenDialog& ADialog);
};

// Installs a runner (nullptr: Qt's dialogs again) and returns the one
// installed before (nullptr for Qt's). The caller keeps ownership.
TvbkFileDialogRunner* vbkSetFileDialogRunner(TvbkFileDialogRunner* ARunner);
