/*
 * Shows a report in a preview pane with a toolbar for printing, exporting, paging and zooming.
 * Printing and exporting first ask the owner to bring the report up to date, then stop if it has
 * no pages. The zoom box and the preview hold the zoom separately: the buttons, the list, typed
 * text and Ctrl with the wheel each update both, and FInternalCall marks the moments when the code
 * itself writes to the box. The frame's own export filters sit in the shared exporter list for as
 * long as the frame lives.
 */
#include "FReportPreview.h"

#include "CvbkMessageService.h"
#include "UvbkEventBoundary.h"
#include "UvbkPlatformFileDialogs.h"
#include "UvbkPlatformPrintDialogs.h"
#include "UvbkPlatformPrinter.h"
#include "UvbkPlatformReportRenderer.h"
#include "UvbkReportPreview.h"
#include "UvbkSpreadsheetAutomation.h"
#include "UvbkTranslate.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// The zoom box's presets: items 0 to 5 are zoom factors.
constexpr double PresetZooms[] = {0.25, 0.5, 0.75, 1.0, 1.5, 2.0};
// These two follow directly after the presets, so PageWidthItem must equal the length of
// PresetZooms, and both must match the order in which the constructor fills the box.
constexpr int PageWidthItem = 6;
constexpr int WholePageItem = 7;

// Export filters the export menu never offers: the dot-matrix printer's and
// the mail export.
bool IsSkippedFilter(const TvbkReportExporter& Exporter)
{
    // Matching by class name needs no dependency on the exporter types themselves.
    const std::string name = Exporter.ClassName();
    return name == "TfrxDotMatrixExport" || name == "TfrxMailExport";
}

QToolButton* PictureButton(QWidget* Parent, const char* Name, QStyle::StandardPixmap Icon, const char* Hint)
{
    auto* button = new QToolButton(Parent);
    button->setObjectName(QString::fromLatin1(Name));
    button->setIcon(Parent->style()->standardIcon(Icon));
    button->setToolTip(vbkTranslate(Hint));
    button->setAutoRaise(true);
    return button;
}

}  // namespace

TFrameReportPreview::TFrameReportPreview(QWidget* Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("FrameReportPreview"));
    FPDFExport.OpenAfterExport = true;
    // Registration has to come before FillExportMenu at the end of the constructor, because the
    // menu is built from the registered exporters.
    for (TvbkReportExporter* exporter : OwnFilters()) {
        vbkRegisterReportExporter(*exporter);
    }

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(5, 0, 5, 5);
    outer->setSpacing(0);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("PanelTop"));
    bar->setFixedHeight(36);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(4);
    FBtnPrint = new QPushButton(vbkTranslate("Print"), bar);
    FBtnPrint->setObjectName(QStringLiteral("BtnPrint"));
    FBtnPDF = new QPushButton(vbkTranslate("PDF"), bar);
    FBtnPDF->setObjectName(QStringLiteral("BtnPDF"));
    FBtnExport = new QToolButton(bar);
    FBtnExport->setObjectName(QStringLiteral("BtnExport"));
    FBtnExport->setText(vbkTranslate("Export"));
    FBtnExport->setToolButtonStyle(Qt::ToolButtonTextOnly);
    FBtnExport->setPopupMode(QToolButton::InstantPopup);
    FExportPopup = new QMenu(FBtnExport);
    FExportPopup->setObjectName(QStringLiteral("ExportPopup"));
    FBtnExport->setMenu(FExportPopup);
    // Room for the menu arrow beside the text.
    FBtnExport->setMinimumWidth(FBtnExport->sizeHint().width() + 12);
    FBtnFirst = PictureButton(bar, "BtnFirst", QStyle::SP_MediaSkipBackward, "First page");
    FBtnPrev = PictureButton(bar, "BtnPrev", QStyle::SP_MediaSeekBackward, "Previous page");
    FBtnNext = PictureButton(bar, "BtnNext", QStyle::SP_MediaSeekForward, "Next page");
    FBtnLast = PictureButton(bar, "BtnLast", QStyle::SP_MediaSkipForward, "Last page");
    FBtnZoomOut = new QToolButton(bar);
    FBtnZoomOut->setObjectName(QStringLiteral("BtnZoomOut"));
    FBtnZoomOut->setText(QStringLiteral("-"));
    FBtnZoomOut->setToolTip(vbkTranslate("Zoom out"));
    FZoomPct = new QComboBox(bar);
    FZoomPct->setObjectName(QStringLiteral("CBZoomPct"));
    // Being editable is what gives the box the line edit that the event filter below is installed
    // on.
    FZoomPct->setEditable(true);
    // Typed text must not become a new item: the handlers turn an item's index straight into a
    // zoom, so the list has to keep its eight fixed rows.
    FZoomPct->setInsertPolicy(QComboBox::NoInsert);
    FZoomPct->setMinimumContentsLength(11);
    FBtnZoomIn = new QToolButton(bar);
    FBtnZoomIn->setObjectName(QStringLiteral("BtnZoomIn"));
    FBtnZoomIn->setText(QStringLiteral("+"));
    FBtnZoomIn->setToolTip(vbkTranslate("Zoom in"));
    FLblPage = new QLabel(bar);
    FLblPage->setObjectName(QStringLiteral("LblPage"));
    for (QWidget* w : std::initializer_list<QWidget*>{FBtnPrint, FBtnPDF, FBtnExport, FBtnFirst, FBtnPrev, FBtnNext,
                                                      FBtnLast, FBtnZoomOut, FZoomPct, FBtnZoomIn, FLblPage}) {
        row->addWidget(w);
    }
    row->addStretch(1);
    outer->addWidget(bar);

    FBuildProgress = new QProgressBar(this);
    FBuildProgress->setObjectName(QStringLiteral("PBBuildProgress"));
    FBuildProgress->setTextVisible(false);
    FBuildProgress->setFixedHeight(14);
    FBuildProgress->hide();
    outer->addWidget(FBuildProgress);

    FPreview = new TvbkReportPreview(this);
    // The preview is given the address of the frame's own report, the same one that printing and
    // exporting read.
    FPreview->SetReport(&FReport);
    outer->addWidget(FPreview, 1);
    // The event filter reads FPreview and the box's line edit, so both must exist before any
    // filter is installed.
    FPreview->viewport()->installEventFilter(this);
    FPreview->OnPageChanged = [this](int PageNo, int PageCount) { PageChanged(PageNo, PageCount); };

    // The zoom presets, "100%" chosen.
    FZoomPct->clear();
    // The order must match PresetZooms, with the two page modes added after it.
    for (const char* item : {"25%", "50%", "75%", "100%", "150%", "200%"}) {
        FZoomPct->addItem(QString::fromLatin1(item));
    }
    FZoomPct->addItem(vbkTranslate("Page width"));
    FZoomPct->addItem(vbkTranslate("Whole page"));
    FZoomPct->setCurrentIndex(3);
    FZoomPct->lineEdit()->installEventFilter(this);
    FZoomPct->installEventFilter(this);

    connect(FBtnPrint, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { BtnPrintClick(); }));
    connect(FBtnPDF, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { BtnPDFClick(); }));
    connect(FBtnFirst, &QToolButton::clicked, this, vbkGuarded(this, [this](bool) { FPreview->First(); }));
    connect(FBtnPrev, &QToolButton::clicked, this, vbkGuarded(this, [this](bool) { FPreview->Prior(); }));
    connect(FBtnNext, &QToolButton::clicked, this, vbkGuarded(this, [this](bool) { FPreview->Next(); }));
    connect(FBtnLast, &QToolButton::clicked, this, vbkGuarded(this, [this](bool) { FPreview->Last(); }));
    connect(FBtnZoomIn, &QToolButton::clicked, this, vbkGuarded(this, [this](bool) { BtnZoomInClick(); }));
    connect(FBtnZoomOut, &QToolButton::clicked, this, vbkGuarded(this, [this](bool) { BtnZoomOutClick(); }));
    // The activated signal comes from a choice by the user, not from setCurrentIndex. That is why
    // the zoom buttons call ZoomCloseUp themselves after selecting an item.
    connect(FZoomPct, &QComboBox::activated, this, vbkGuarded(this, [this](int Index) { ZoomCloseUp(Index); }));

    FillExportMenu();
    // The callback was set only after the report was attached, so the label gets its first text
    // here.
    PageChanged(FPreview->PageNo(), FPreview->PageCount());
}

// The filters are members of the frame, so they must leave the shared list before they are
// destroyed, or the list would keep dangling pointers.
TFrameReportPreview::~TFrameReportPreview()
{
    for (TvbkReportExporter* exporter : OwnFilters()) {
        vbkUnregisterReportExporter(*exporter);
    }
}

void TFrameReportPreview::ShowReport()
{
    FPreview->Refresh();
}

std::vector<TvbkReportExporter*> TFrameReportPreview::OwnFilters()
{
    return {&FPDFExport, &FXLSXExport, &FODSExport, &FODTExport, &FDOCXExport, &FPPTXExport};
}

bool TFrameReportPreview::IsOwnFilter(const TvbkReportExporter& Exporter) const
{
    // OwnFilters is not const because it hands out pointers for changing the filters; here they
    // are only compared. The match is by address, so another exporter of the same type does not
    // count as own.
    const std::vector<TvbkReportExporter*> own = const_cast<TFrameReportPreview*>(this)->OwnFilters();
    return std::find(own.begin(), own.end(), &Exporter) != own.end();
}

void TFrameReportPreview::FillExportMenu()
{
    // Clearing first lets the menu be filled again without doubled entries.
    FExportPopup->clear();
    for (TvbkReportExporter* exporter : ReportExporters()) {
        // PDF has its own button, so this frame's PDF filter is left out of the menu.
        if (exporter == &FPDFExport || IsSkippedFilter(*exporter)) {
            continue;
        }
        QAction* action = FExportPopup->addAction(QString::fromStdString(exporter->Description()) +
                                                  QStringLiteral("..."));
        // The action keeps the bare exporter pointer, so an exporter must stay alive as long as
        // its menu entry does.
        connect(action, &QAction::triggered, this,
                vbkGuarded(this, [this, exporter](bool) { ExportWith(*exporter); }));
    }
}

// Overwrites the setting of each own filter, including a choice made earlier in the export dialog.
// Registered exporters from elsewhere keep theirs.
void TFrameReportPreview::SetOpenAfterExport(bool Value)
{
    FOpenAfterExport = Value;
    for (TvbkReportExporter* exporter : OwnFilters()) {
        exporter->OpenAfterExport = Value;
    }
}

void TFrameReportPreview::RequestUpdate()
{
    if (OnRequestUpdate) {
        OnRequestUpdate(this);
    }
}

void TFrameReportPreview::BtnPrintClick()
{
    // The page count is read right after this call, so the owner's handler has to finish its
    // update before it returns.
    RequestUpdate();
    if (FReport.PageCount() == 0) {
        return;
    }
    std::int32_t copies = 1;
    if (!SystemDialogs().ExecutePrint(this, copies)) {
        return;
    }
    // Each copy is a separate print run, and a count of 0 or less from the dialog still prints
    // once.
    for (std::int32_t i = 0; i < std::max<std::int32_t>(1, copies); ++i) {
        vbkPrintReport(FReport, Printer(), vbkTranslate("Report").toStdString());
    }
}

void TFrameReportPreview::BtnPDFClick()
{
    ExportWith(FPDFExport);
}

// Shared by the PDF button and the menu entries. The steps are update, file dialog, export, then
// opening the file if wanted; cancelling the dialog changes no setting.
void TFrameReportPreview::ExportWith(TvbkReportExporter& Exporter)
{
    RequestUpdate();
    if (FReport.PageCount() == 0) {
        return;
    }
    TvbkSaveDialog dialog(this);
    dialog.Title = vbkTranslate("Export").toStdString() + " - " + Exporter.Description();
    // The filter has the form "description (*.ext)|*.ext", with the shown text before the bar and
    // the pattern after it.
    dialog.Filter = Exporter.Description() + " (*." + Exporter.DefaultExt() + ")|*." + Exporter.DefaultExt();
    dialog.DefaultExt = Exporter.DefaultExt();
    dialog.OverwritePrompt = true;
    dialog.PathMustExist = true;
    dialog.OptionCaption = vbkTranslate("Open after export").toStdString();
    dialog.OptionChecked = Exporter.OpenAfterExport;
    if (!dialog.Execute()) {
        return;
    }
    // The user's choice in the dialog, for this export and the next.
    Exporter.OpenAfterExport = dialog.OptionChecked;
    const std::filesystem::path file(dialog.FileName);
    try {
        Exporter.Export(FReport, file);
    } catch (const std::exception& e) {
        // Returning here keeps a failed export from being opened. The exporter has already taken
        // over the dialog's choice, but FOpenAfterExport stays as it was.
        vbkShowError(this, QString::fromStdString(e.what()));
        return;
    }
    if (IsOwnFilter(Exporter)) {
        FOpenAfterExport = Exporter.OpenAfterExport;
    }
    if (Exporter.OpenAfterExport) {
        vbkOpenDocument(file);
    }
}

void TFrameReportPreview::PageChanged(int PageNo, int PageCount)
{
    // "%d" by "%d": the page number first, then the page count.
    QString text = vbkTranslate("Page %d of %d");
    // Each pass replaces the first "%d" still left: page 3 of 12 gives "Page 3 of %d", then "Page
    // 3 of 12". A translation must therefore name the page before the count; a missing placeholder
    // is skipped.
    for (const int value : {PageNo, PageCount}) {
        const qsizetype at = text.indexOf(QStringLiteral("%d"));
        if (at >= 0) {
            text.replace(at, 2, QString::number(value));
        }
    }
    FLblPage->setText(text);
}

void TFrameReportPreview::ApplyZoomIndex(int Index)
{
    // An index outside the eight items, such as -1, changes nothing and never reaches the array.
    if (Index >= 0 && Index < PageWidthItem) {
        FPreview->SetZoom(PresetZooms[Index]);
    } else if (Index == PageWidthItem) {
        FPreview->SetZoomMode(zmPageWidth);
    } else if (Index == WholePageItem) {
        FPreview->SetZoomMode(zmWholePage);
    }
}

void TFrameReportPreview::ZoomCloseUp(int Index)
{
    if (FInternalCall) {
        return;
    }
    ApplyZoomIndex(Index);
    FPreview->setFocus();
}

void TFrameReportPreview::ZoomExit()
{
    if (FInternalCall) {
        return;
    }
    const QString text = FZoomPct->currentText();
    if (FZoomPct->findText(text) >= 0) {
        return;
    }
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits += c;
        }
    }
    const double percent = digits.isEmpty() ? 100.0 : digits.toDouble();
    if (digits.isEmpty()) {
        digits = QStringLiteral("100");
    }
    FPreview->SetZoom(percent / 100);
    FInternalCall = true;
    FZoomPct->setEditText(digits + QStringLiteral("%"));
    FInternalCall = false;
}

// Changes only the box; the preview follows when the caller goes on to ZoomCloseUp, which works
// only because FInternalCall is cleared again by then.
void TFrameReportPreview::SelectZoomItem(int Index)
{
    // The item's text also replaces a typed one while the item stays.
    FInternalCall = true;
    FZoomPct->setCurrentIndex(Index);
    FZoomPct->setEditText(FZoomPct->itemText(Index));
    FInternalCall = false;
}

void TFrameReportPreview::BtnZoomInClick()
{
    ZoomExit();
    // The index is looked up from the text, because the box's current index can still point at an
    // older item after typing or wheel zooming.
    const int index = FZoomPct->findText(FZoomPct->currentText());
    if (index == WholePageItem) {
        return;
    }
    // From an item, the step is simply the next row: 100% (3) goes to 150% (4), and 200% (5) goes
    // on to page width (6).
    int next = index + 1;
    if (index < 0) {
        const double z = FPreview->Zoom();
        // With a zoom between presets, the next larger one is taken: 1.2 is at least 1, so item 4
        // (150%) follows.
        next = z >= 1.5 ? 5 : z >= 1 ? 4 : z >= 0.75 ? 3 : z >= 0.5 ? 2 : z >= 0.25 ? 1 : 0;
    }
    SelectZoomItem(next);
    ZoomCloseUp(next);
}

void TFrameReportPreview::BtnZoomOutClick()
{
    ZoomExit();
    const int index = FZoomPct->findText(FZoomPct->currentText());
    if (index == 0) {
        return;
    }
    int previous = index - 1;
    if (index < 0) {
        const double z = FPreview->Zoom();
        // The mirror of zooming in: 1.2 is above 1 but not above 1.5, so item 3 (100%) follows. A
        // zoom exactly on a preset goes to the one below, as 0.75 gives item 1 (50%).
        previous = z <= 0.5 ? 0 : z <= 0.75 ? 1 : z <= 1 ? 2 : z <= 1.5 ? 3 : z <= 2 ? 4 : 5;
    }
    SelectZoomItem(previous);
    ZoomCloseUp(previous);
}

void TFrameReportPreview::MouseWheelScroll(int WheelDelta, Qt::KeyboardModifiers Shift, const QPoint&,
                                           bool Horizontal)
{
    // The preview handles the wheel first, so that the zoom read below is the new one. Without
    // Ctrl the box is not touched.
    FPreview->MouseWheel(WheelDelta, Shift, Horizontal);
    if (Shift.testFlag(Qt::ControlModifier)) {
        FInternalCall = true;
        FZoomPct->setEditText(QString::number(std::lround(FPreview->Zoom() * 100)) + QStringLiteral("%"));
        FInternalCall = false;
    }
}

void TFrameReportPreview::wheelEvent(QWheelEvent* Event)
{
    vbkEventBoundary(this, [&] {
        MouseWheelScroll(Event->angleDelta().y(), Event->modifiers(), Event->position().toPoint(), false);
        Event->accept();
    });
}

bool TFrameReportPreview::eventFilter(QObject* Watched, QEvent* Event)
{
    return vbkEventBoundary(this, [&] {
        if (Watched == FPreview->viewport() && Event->type() == QEvent::Wheel) {
            auto* wheel = static_cast<QWheelEvent*>(Event);
            // The larger movement decides the direction, and a tie counts as vertical: 120 across
            // and 0 down scrolls sideways.
            const bool horizontal = std::abs(wheel->angleDelta().x()) > std::abs(wheel->angleDelta().y());
            MouseWheelScroll(horizontal ? wheel->angleDelta().x() : wheel->angleDelta().y(), wheel->modifiers(),
                             wheel->position().toPoint(), horizontal);
            // Reporting the event as handled keeps the viewport from also acting on it.
            return true;
        }
        if (Watched == FZoomPct->lineEdit() || Watched == FZoomPct) {
            if (Event->type() == QEvent::KeyPress) {
                auto* key = static_cast<QKeyEvent*>(Event);
                if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                    // Enter ends the typing: the focus moves on.
                    focusNextPrevChild(!key->modifiers().testFlag(Qt::ShiftModifier));
                    return true;
                }
            } else if (Event->type() == QEvent::FocusOut) {
                // Leaving the box applies what was typed. Enter gets here too, since it moves the
                // focus on.
                ZoomExit();
            }
        }
        return false;
    });
}
