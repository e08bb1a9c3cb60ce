// Stands in for the platform's open-file dialog as the plot library uses it:
// a filter of "description|mask" pairs ("Data files (*.dat)|*.dat|All
// files (*.*)|*.*"), an initial folder, and after Execute the chosen file.
// Execute is virtual so that callers can be driven without a modal window.
#pragma once

#include <string>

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

    // Shows the dialog; true when a file was chosen.
    virtual bool Execute();

    // The filter in the Qt form: "Data files (*.dat);;All files (*.*)".
    static std::string QtFilter(const std::string& AFilter);

private:
    QWidget* FParent;
};
