// "Page setup": the print settings of a plot. The four page margins in
// whole millimetres from the paper edges, bounded by the current printer's
// page (at least the non-printable strip + 1 mm, at most what leaves room
// for the plot), the frame around the plot, the punch-hole marks, the extra
// pixels of every printed line and black-only printing. A preview of the
// printer page, one pixel per millimetre, shows the margins.
//
// Made for one use: SetPrintSettings fills it, showing it reads the printer
// page and sets the margin bounds, and after OK GetPrintSettings writes it
// back. A control is enabled and shown by its value's flags; a value is
// written back only when it is enabled and visible.
#pragma once

#include "vbkPrnInfo.h"

#include <QDialog>

#include <cstdint>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TvbkCanvas;
class TvbkPaintBox;
class TvbkPrintSettings;

class TvbkPagePrintSetupDlg : public QDialog {
public:
    explicit TvbkPagePrintSetupDlg(QWidget* AParent = nullptr);

    void SetHelp(const std::string& AHelpFile, std::int32_t id_PrintSet);
    void SetPrintSettings(const TvbkPrintSettings& PrintSettings);
    void GetPrintSettings(TvbkPrintSettings& PrintSettings) const;
    int ShowModal() { return exec(); }

    // Showing: the printer page, the margin bounds, the preview's size and
    // the dialog's width.
    void FormShow();
    // The margin bounds from the printer page (PageSize_mm).
    void UpdateMarginLimits();
    // A margin changed: each margin above its upper bound is set to it.
    void MarginChange();
    // The page preview at one pixel per millimetre.
    void FormPaint(TvbkCanvas& Canvas);
    void HelpBtnClick();

    QGroupBox* GroupMargin;
    QSpinBox* SpinLeft;
    QSpinBox* SpinRight;
    QSpinBox* SpinTop;
    QSpinBox* SpinBottom;
    QLabel* LabelLeft;
    QLabel* LabelRight;
    QLabel* LabelTop;
    QLabel* LabelBottom;
    QCheckBox* CheckFrame;
    QCheckBox* CheckIndicate;
    QLabel* LabelAdd;
    QSpinBox* SpinAddWidth;
    QLabel* LabelToLineWidth;
    QLabel* LabelAddWidth;
    QCheckBox* CBAllBlack;
    TvbkPaintBox* Outline;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

    // True while the margin bounds are being set.
    bool PassiveChange = false;
    TPageSize_mm PageSize_mm;
    std::string HelpFile;
    std::int32_t id_PrintSettings = 0;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    QSpinBox* MarginSpin(QLabel*& Label, const char* Name, const char* LabelName, const char* Caption, int Top);
};
