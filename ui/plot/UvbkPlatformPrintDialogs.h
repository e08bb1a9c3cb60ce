// Stands in for the platform's print, printer-setup and save-file dialogs as
// the plot surface uses them. The program shows Qt's dialogs on the current
// printer (the print dialog and the printer setup when the printer is a Qt
// printer, a Qt file dialog for saving); a test installs its own answers
// with vbkSetSystemDialogs. Main thread only.
#pragma once

#include <cstdint>
#include <string>

class QWidget;

// What a save dialog is given and answers.
struct TvbkSaveDialogData {
    std::string Title;
    // "description|mask" pairs ("Bitmaps (*.bmp)|*.bmp|...").
    std::string Filter;
    // 1-based: the type offered first; after Execute the type chosen.
    std::int32_t FilterIndex = 1;
    // Added to a typed name without one; follows the type the user chooses.
    std::string DefaultExt;
    std::string FileName;
    // Ask before replacing an existing file; the folder must exist.
    bool OverwritePrompt = true;
    bool PathMustExist = true;
};

class TvbkSystemDialogs {
public:
    virtual ~TvbkSystemDialogs() = default;
    // The print dialog of the current printer; true when confirmed, with
    // the number of copies chosen.
    virtual bool ExecutePrint(QWidget* AParent, std::int32_t& Copies);
    // The printer-setup dialog of the current printer; true when confirmed.
    virtual bool ExecutePrinterSetup(QWidget* AParent);
    // The save dialog; true when a file was chosen.
    virtual bool ExecuteSave(QWidget* AParent, TvbkSaveDialogData& AData);
};

// The dialogs in use: Qt's unless others were installed.
TvbkSystemDialogs& SystemDialogs();
// Installs dialogs (nullptr: Qt's again) and returns the ones installed
// before (nullptr for Qt's). The caller keeps ownership.
TvbkSystemDialogs* vbkSetSystemDialogs(TvbkSystemDialogs* ADialogs);
