/*
 * Runs and paints a scrollable grid of cells with fixed rows and columns, a current cell, a range
 * selection and an in-place text editor. Input handlers change a shared state: FCurrent, FAnchor,
 * FTopLeft and the extent lists of columns and rows. CalcDrawInfo turns that state into pixel
 * boundaries, on which painting, hit testing and editor placement depend. UpdateEdit brings the
 * editor in step with FCurrent and has to run after a move if the editor is to follow.
 * TvbkCustomDrawGrid passes the virtual hooks on to event handlers, and TStringSparseList keeps
 * entries just for cells that hold something.
 */
#include "CvbkGrids.h"

#include "UvbkColorContrast.h"
#include "UvbkEventBoundary.h"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <limits>

namespace {

constexpr const char* kIndexOutOfRange = "Grid index out of range";
constexpr const char* kFixedColTooBig = "Fixed column count must be less than column count";
constexpr const char* kFixedRowTooBig = "Fixed row count must be less than row count";
constexpr const char* kTooManyDeleted = "Too many rows or columns deleted";
constexpr const char* kGridTooLarge = "Grid too large for operation";

// An extent list may hold fewer entries than this (the count entry included).
constexpr std::int64_t kMaxExtentEntries = 0x7FFFFFE;

[[noreturn]] void InvalidOp(const char* Message)
{
    throw EvbkInvalidGridOperation(Message);
}

// Resizes an extent list to NewCount entries after its count entry; new
// entries take Default.
void UpdateExtents(std::vector<std::int32_t>& Extents, int NewCount, int Default)
{
    // An extent list keeps its count in entry 0 and the value of cell i in entry i + 1. Growing
    // from 2 to 4 cells with Default 64 turns {2, a, b} into {4, a, b, 64, 64}; shrinking drops
    // values from the end.
    if (NewCount < 0)
        InvalidOp(kTooManyDeleted);
    // Widened to 64 bits first, so that adding the count entry cannot overflow an int.
    if (static_cast<std::int64_t>(NewCount) + 1 >= kMaxExtentEntries)
        InvalidOp(kGridTooLarge);
    // An empty vector counts as zero cells, so the first call on it fills the whole list with
    // Default.
    const int oldCount = Extents.empty() ? 0 : Extents[0];
    Extents.resize(static_cast<size_t>(NewCount) + 1);
    for (int i = oldCount; i < NewCount; ++i)
        Extents[static_cast<size_t>(i) + 1] = Default;
    Extents[0] = NewCount;
}

// Moves entry FromIndex of an extent list to ToIndex (both counted from 0).
void MoveExtent(std::vector<std::int32_t>& Extents, int FromIndex, int ToIndex)
{
    // An empty list means that the cells all have the default value, so a move changes nothing.
    if (Extents.empty())
        return;
    const int count = Extents[0];
    if (FromIndex < 0 || ToIndex < 0 || FromIndex >= count || ToIndex >= count)
        InvalidOp(kIndexOutOfRange);
    const std::int32_t value = Extents[static_cast<size_t>(FromIndex) + 1];
    // ToIndex is the final place, counted after the erase: in cells {a, b, c, d} a move of 0 to 2
    // gives {b, c, a, d}. The count in entry 0 stays valid because one value leaves and one comes
    // in.
    Extents.erase(Extents.begin() + FromIndex + 1);
    Extents.insert(Extents.begin() + ToIndex + 1, value);
}

// The index of an item after a move of FromIndex to ToIndex.
void MoveAdjust(std::int32_t& CurIndex, int FromIndex, int ToIndex)
{
    // The items between the two places shift by one to close the gap. After a move of 2 to 5,
    // index 2 becomes 5 and index 4 becomes 3; after a move of 5 to 2, index 3 becomes 4. Indexes
    // outside that span stay.
    if (CurIndex == FromIndex)
        CurIndex = ToIndex;
    else if (FromIndex < CurIndex && CurIndex <= ToIndex)
        --CurIndex;
    else if (ToIndex <= CurIndex && CurIndex < FromIndex)
        ++CurIndex;
}

}  // namespace

// Accepts two opposite corners in either order: columns 4 and 1 with rows 2 and 5 give left 1, top
// 2, right 4, bottom 5.
TvbkGridRect GridRect(int ACol1, int ARow1, int ACol2, int ARow2)
{
    return {std::min(ACol1, ACol2), std::min(ARow1, ARow2), std::max(ACol1, ACol2), std::max(ARow1, ARow2)};
}

void vbkListIndexError(int Index)
{
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
}

// ---------------------------------------------------------------------------
// TStringSparseList

std::string TStringSparseList::Get(int Index) const
{
    const TEntry* entry = FList.Get(Index);
    return entry ? entry->Text : std::string();
}

void* TStringSparseList::GetObject(int Index) const
{
    const TEntry* entry = FList.Get(Index);
    return entry ? entry->Object : nullptr;
}

// Keeps the rule that an entry exists just while it has a text or an object. Writing an empty text
// to an index without an entry therefore creates nothing.
void TStringSparseList::Put(int Index, const std::string& S)
{
    TEntry* entry = FList.Get(Index);
    if (entry) {
        entry->Text = S;
        // An entry that still carries an object survives the loss of its text; otherwise it is
        // removed, which keeps Entries a count of cells that hold something.
        if (S.empty() && !entry->Object)
            FList.Take(Index);
    } else if (!S.empty()) {
        auto created = std::make_unique<TEntry>();
        created->Text = S;
        FList.Put(Index, std::move(created));
    }
}

void TStringSparseList::PutObject(int Index, void* AObject)
{
    // The mirror image of Put: a null object on an absent index creates nothing, and clearing the
    // object removes the entry unless it still has a text.
    TEntry* entry = FList.Get(Index);
    if (entry) {
        entry->Object = AObject;
        if (entry->Text.empty() && !AObject)
            FList.Take(Index);
    } else if (AObject) {
        auto created = std::make_unique<TEntry>();
        created->Object = AObject;
        FList.Put(Index, std::move(created));
    }
}

void TStringSparseList::ClearRange(int From, int To)
{
    // Takes out whole entries, so the object of a cell goes together with its text.
    for (int index : FList.Indexes(From, To))
        FList.Take(index);
}

int TStringSparseList::Entries() const
{
    // Counts by visiting the stored entries, so the result is the number of filled cells and not
    // the highest index in use.
    int n = 0;
    FList.ForAll([&n](int, const TEntry&) { ++n; });
    return n;
}

// ---------------------------------------------------------------------------
// TvbkInplaceEdit

TvbkInplaceEdit::TvbkInplaceEdit(TvbkCustomGrid* AGrid) : QLineEdit(AGrid->viewport()), FGrid(AGrid)
{
    // The editor is a child of the viewport, so its geometry uses the same coordinates as BoxRect
    // and the viewport clips it. It starts hidden; UpdateEdit loads, places and shows it.
    setFrame(false);
    setVisible(false);
    setFont(AGrid->font());
    setContextMenuPolicy(Qt::DefaultContextMenu);
    // textEdited is not emitted for setText, so loading a cell into the editor does not write the
    // text back to that cell.
    connect(this, &QLineEdit::textEdited, this, vbkGuarded(this, [this](const QString&) { TextEdited(); }));
}

bool TvbkInplaceEdit::EditCanModify() const
{
    return FGrid->CanEditModify();
}

void TvbkInplaceEdit::UpdateContents()
{
    // FLoading makes TextEdited ignore changes while the new cell is put in. Mask and length limit
    // are set before the text, so that the text is shaped by the rules of its own cell and not by
    // those of the cell before.
    FLoading = true;
    const int col = FGrid->Col();
    const int row = FGrid->Row();
    const std::string mask = FGrid->GetEditMask(col, row);
    setInputMask(QString::fromStdString(mask));
    const int limit = FGrid->GetEditLimit();
    // A limit of 0 or less means no limit, which is what the base GetEditLimit asks for by
    // returning 0.
    setMaxLength(limit > 0 ? limit : std::numeric_limits<int>::max());
    setText(QString::fromStdString(FGrid->GetEditText(col, row)));
    setReadOnly(!EditCanModify());
    FLoading = false;
}

void TvbkInplaceEdit::BoundsChanged()
{
    setTextMargins(1, 0, 1, 0);
}

void TvbkInplaceEdit::Move(const QRect& R)
{
    // UpdateEdit calls this on each refresh, so an unchanged rectangle skips the resize. The show
    // is tested apart from that, since a cell can scroll back to the very place where the editor
    // was hidden.
    if (geometry() != R) {
        setGeometry(R);
        BoundsChanged();
    }
    if (!isVisible())
        show();
}

void TvbkInplaceEdit::Deselect()
{
    // Drops the selection and puts the caret behind the last character, so that typing appends
    // instead of replacing the whole text.
    deselect();
    end(false);
}

void TvbkInplaceEdit::Hide()
{
    if (isVisible()) {
        // The focus has to be read before hide(), because a hidden widget loses it. Handing it to
        // the grid keeps the arrow keys working after the editor closes.
        const bool hadFocus = hasFocus();
        hide();
        if (hadFocus)
            FGrid->setFocus();
    }
}

void TvbkInplaceEdit::TextEdited()
{
    // Passes each user change to the grid at once, so the cell holds the typed text even before
    // the editor closes. The target is the cell the text was loaded from, not FCurrent, and -1
    // means that no cell is loaded.
    if (!FLoading && FGrid->FInplaceCol >= 0 && FGrid->FInplaceRow >= 0)
        FGrid->SetEditText(FGrid->FInplaceCol, FGrid->FInplaceRow, text().toStdString());
}

bool TvbkInplaceEdit::event(QEvent* Event)
{
    // With goTabs, Tab moves between cells instead of the focus.
    if (Event->type() == QEvent::KeyPress) {
        // QWidget handles Tab as a focus change inside event(), before keyPressEvent would see it,
        // so the key has to be caught here.
        const int key = static_cast<QKeyEvent*>(Event)->key();
        if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && FGrid->Options().Contains(goTabs)) {
            keyPressEvent(static_cast<QKeyEvent*>(Event));
            return true;
        }
    }
    return QLineEdit::event(Event);
}

void TvbkInplaceEdit::keyPressEvent(QKeyEvent* Event)
{
    vbkEventBoundary(this, [&] { DoKeyPress(Event); });
}

void TvbkInplaceEdit::DoKeyPress(QKeyEvent* Event)
{
    // Splits keys between the text and the grid. Grid keys go straight to DoKeyDown and not
    // through the grid's keyPressEvent, which hands keys back to this method while the editor
    // shows and would loop.
    const int length = static_cast<int>(text().size());
    const int selStart = hasSelectedText() ? selectionStart() : cursorPosition();
    const int selEnd = hasSelectedText() ? selectionStart() + static_cast<int>(selectedText().size()) : selStart;
    // The caret (or a whole-text selection) at the left or the right end.
    const bool leftSide = selStart == 0 && (selEnd == 0 || selEnd == length);
    // For a text of 5 characters, a caret at 0 is at the left side, a caret at 5 is at the right
    // side, and a selection of 0 to 5 is at both. A selection of 0 to 3 is at neither, so an arrow
    // key stays in the text. An empty text counts as both sides.
    const bool rightSide = (selStart == 0 || selEnd == selStart) && selEnd == length;
    const bool ctrl = (Event->modifiers() & Qt::ControlModifier) != 0;
    bool toGrid = false;
    switch (Event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        toGrid = true;
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        toGrid = FGrid->Options().Contains(goTabs);
        break;
    case Qt::Key_Left:
        // At the edge of the text the arrow leaves the cell; elsewhere it moves the caret. With
        // Shift it stays in the editor, where it extends the text selection.
        toGrid = leftSide && !(Event->modifiers() & Qt::ShiftModifier);
        break;
    case Qt::Key_Right:
        toGrid = rightSide && !(Event->modifiers() & Qt::ShiftModifier);
        break;
    case Qt::Key_Home:
    case Qt::Key_End:
        // Plain Home and End move within the text; with Ctrl they move the current cell of the
        // grid.
        toGrid = ctrl;
        break;
    default:
        break;
    }
    if (toGrid)
        FGrid->DoKeyDown(Event);
    else
        QLineEdit::keyPressEvent(Event);
}

void TvbkInplaceEdit::mouseDoubleClickEvent(QMouseEvent* Event)
{
    vbkEventBoundary(this, [&] {
        FClickTime = QDateTime::currentMSecsSinceEpoch();
        QLineEdit::mouseDoubleClickEvent(Event);
    });
}

// ---------------------------------------------------------------------------
// TvbkCustomGrid

TvbkCustomGrid::TvbkCustomGrid(QWidget* AOwner) : QAbstractScrollArea(AOwner)
{
    FOptions = {goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
    setFocusPolicy(Qt::StrongFocus);
    // Mouse tracking delivers moves without a pressed button, which the sizing cursors and the
    // hot-tracked fixed cell in DoMouseMove depend on.
    viewport()->setMouseTracking(true);
    // DoPaint fills the whole viewport itself, so Qt does not have to paint a background first.
    viewport()->setAutoFillBackground(false);
    ApplyFrame();
    horizontalScrollBar()->setTracking(false);
    verticalScrollBar()->setTracking(false);
    // A child of the grid, so Qt deletes it with the grid. DoMouseDown starts it for a drag, which
    // lets the view go on scrolling while the pointer rests outside the viewport and sends no more
    // moves.
    FScrollTimer = new QTimer(this);
    FScrollTimer->setInterval(60);
    connect(FScrollTimer, &QTimer::timeout, this, [this] { vbkEventBoundary(this, [this] { ScrollTimerTick(); }); });
    FCanvas.Font = Font();
    resize(FColCount * FDefaultColWidth, FRowCount * FDefaultRowHeight);
    UpdateScrollBars();
}

TvbkCustomGrid::~TvbkCustomGrid() = default;

void TvbkCustomGrid::ApplyFrame()
{
    // Turns the border, 3D and scroll bar properties into Qt frame settings and bar policies. A
    // bar that the style leaves out is switched off, but UpdateScrollBars still sets its range and
    // value.
    if (FBorderStyle == bsSingle) {
        setFrameShape(QFrame::StyledPanel);
        setFrameShadow(FCtl3D ? QFrame::Sunken : QFrame::Plain);
        setLineWidth(1);
    } else {
        setFrameShape(QFrame::NoFrame);
    }
    const bool horz = FScrollBars == ssHorizontal || FScrollBars == ssBoth;
    const bool vert = FScrollBars == ssVertical || FScrollBars == ssBoth;
    setHorizontalScrollBarPolicy(horz ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vert ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// Size ------------------------------------------------------------------------

void TvbkCustomGrid::ChangeSize(int NewColCount, int NewRowCount)
{
    // A grid has at least one column and one row, and at least one of each stays scrollable: with
    // 3 fixed columns, a change to 2 columns leaves 1 fixed. The clamping further down relies on
    // this, since std::clamp needs a lower bound that is not above the upper one.
    NewColCount = std::max(NewColCount, 1);
    NewRowCount = std::max(NewRowCount, 1);
    if (FFixedCols > NewColCount - 1)
        FFixedCols = NewColCount - 1;
    if (FFixedRows > NewRowCount - 1)
        FFixedRows = NewRowCount - 1;
    const int oldColCount = FColCount;
    const int oldRowCount = FRowCount;
    try {
        FColCount = NewColCount;
        FRowCount = NewRowCount;
        // Checked on copies first, so a failure leaves every list as it was.
        std::vector<std::int32_t> colWidths = FColWidths;
        std::vector<std::int32_t> tabStops = FTabStops;
        std::vector<std::int32_t> rowHeights = FRowHeights;
        // An empty list stays empty, because cells that all have the default need no entries.
        // Otherwise new columns get the default width and become tab stops.
        if (!colWidths.empty())
            UpdateExtents(colWidths, NewColCount, FDefaultColWidth);
        if (!tabStops.empty())
            UpdateExtents(tabStops, NewColCount, 1);
        if (!rowHeights.empty())
            UpdateExtents(rowHeights, NewRowCount, FDefaultRowHeight);
        FColWidths = std::move(colWidths);
        FTabStops = std::move(tabStops);
        FRowHeights = std::move(rowHeights);
    } catch (...) {
        // The counts must match the count entry of each list that is not empty, so they go back to
        // the old values before the exception leaves.
        FColCount = oldColCount;
        FRowCount = oldRowCount;
        InvalidateGrid();
        throw;
    }
    // Runs with the new counts and lists in place but before the current cell, the anchor and the
    // top-left cell are brought into range. An override must not take those three as valid indexes
    // yet.
    SizeChanged(oldColCount, oldRowCount);
    // Keep the current cell, the anchor and the top-left cell in the grid.
    auto clampCoord = [this](TvbkGridCoord& C) {
        C.X = std::clamp(C.X, FFixedCols, FColCount - 1);
        C.Y = std::clamp(C.Y, FFixedRows, FRowCount - 1);
    };
    clampCoord(FCurrent);
    clampCoord(FAnchor);
    clampCoord(FTopLeft);
    // In row select mode the selection reaches from the first scrollable column to an anchor in
    // the last one, so the anchor has to follow the new last column.
    if (FOptions.Contains(goRowSelect))
        FAnchor.X = FColCount - 1;
    const TvbkGridCoord maxTopLeft = MaxTopLeft();
    // MaxTopLeft is at least the fixed count on each axis, so taking the minimum cannot push the
    // view into the fixed area.
    FTopLeft.X = std::min(FTopLeft.X, maxTopLeft.X);
    FTopLeft.Y = std::min(FTopLeft.Y, maxTopLeft.Y);
    UpdateScrollBars();
    InvalidateGrid();
    // The current cell may now be a different one, so an open editor is loaded again and not just
    // moved.
    if (FInplaceEdit && FInplaceEdit->isVisible())
        InvalidateEditor();
}

void TvbkCustomGrid::SetColCount(int Value)
{
    if (Value != FColCount)
        ChangeSize(Value, FRowCount);
}

void TvbkCustomGrid::SetRowCount(int Value)
{
    if (Value != FRowCount)
        ChangeSize(FColCount, Value);
}

void TvbkCustomGrid::ResetToFirstScrollableCell()
{
    // After a change of the fixed area the old positions may lie inside it, so the view, the
    // current cell and the anchor start again at the first scrollable cell. SelectCell is not
    // asked on this path.
    FTopLeft = {FFixedCols, FFixedRows};
    FCurrent = FTopLeft;
    FAnchor = FCurrent;
    if (FOptions.Contains(goRowSelect))
        FAnchor.X = FColCount - 1;
    UpdateScrollBars();
    InvalidateGrid();
    if (FInplaceEdit && FInplaceEdit->isVisible())
        InvalidateEditor();
}

void TvbkCustomGrid::SetFixedCols(int Value)
{
    if (Value == FFixedCols)
        return;
    if (Value < 0)
        InvalidOp(kIndexOutOfRange);
    // At least one column has to stay scrollable: of 5 columns at most 4 can be fixed. ChangeSize
    // lowers the fixed count silently in such a case, while this setter throws and leaves the grid
    // as it was.
    if (Value >= FColCount)
        InvalidOp(kFixedColTooBig);
    FFixedCols = Value;
    ResetToFirstScrollableCell();
}

void TvbkCustomGrid::SetFixedRows(int Value)
{
    if (Value == FFixedRows)
        return;
    if (Value < 0)
        InvalidOp(kIndexOutOfRange);
    if (Value >= FRowCount)
        InvalidOp(kFixedRowTooBig);
    FFixedRows = Value;
    ResetToFirstScrollableCell();
}

void TvbkCustomGrid::SetDefaultColWidth(int Value)
{
    // A new default width replaces every per-column width.
    FColWidths.clear();
    FDefaultColWidth = Value;
    ColWidthsChanged();
}

void TvbkCustomGrid::SetDefaultRowHeight(int Value)
{
    // As with the columns, an empty list means that each row has the default height.
    FRowHeights.clear();
    FDefaultRowHeight = Value;
    RowHeightsChanged();
}

void TvbkCustomGrid::SetGridLineWidth(int Value)
{
    if (Value != FGridLineWidth) {
        FGridLineWidth = std::max(Value, 0);
        UpdateScrollBars();
        InvalidateGrid();
    }
}

int TvbkCustomGrid::GetColWidths(int Index) const
{
    // An index outside the grid reads as the default width, whereas SetColWidths throws for it.
    // The added 1 steps over the count entry.
    if (FColWidths.empty() || Index < 0 || Index >= FColWidths[0])
        return FDefaultColWidth;
    return FColWidths[static_cast<size_t>(Index) + 1];
}

void TvbkCustomGrid::SetColWidths(int Index, int Value)
{
    // The list is created on the first change and filled with the default, which reads the same as
    // having no list. The range check can then use its count entry.
    if (FColWidths.empty())
        UpdateExtents(FColWidths, FColCount, FDefaultColWidth);
    if (Index < 0 || Index >= FColWidths[0])
        InvalidOp(kIndexOutOfRange);
    if (FColWidths[static_cast<size_t>(Index) + 1] != Value) {
        FColWidths[static_cast<size_t>(Index) + 1] = Value;
        ColWidthsChanged();
    }
}

int TvbkCustomGrid::GetRowHeights(int Index) const
{
    if (FRowHeights.empty() || Index < 0 || Index >= FRowHeights[0])
        return FDefaultRowHeight;
    return FRowHeights[static_cast<size_t>(Index) + 1];
}

void TvbkCustomGrid::SetRowHeights(int Index, int Value)
{
    if (FRowHeights.empty())
        UpdateExtents(FRowHeights, FRowCount, FDefaultRowHeight);
    if (Index < 0 || Index >= FRowHeights[0])
        InvalidOp(kIndexOutOfRange);
    if (FRowHeights[static_cast<size_t>(Index) + 1] != Value) {
        FRowHeights[static_cast<size_t>(Index) + 1] = Value;
        RowHeightsChanged();
    }
}

bool TvbkCustomGrid::GetTabStops(int Index) const
{
    // Without a list each column is a tab stop, and TabMove takes the empty list as a sign that it
    // need not search for one.
    if (FTabStops.empty() || Index < 0 || Index >= FTabStops[0])
        return true;
    return FTabStops[static_cast<size_t>(Index) + 1] != 0;
}

void TvbkCustomGrid::SetTabStops(int Index, bool Value)
{
    if (FTabStops.empty())
        UpdateExtents(FTabStops, FColCount, 1);
    if (Index < 0 || Index >= FTabStops[0])
        InvalidOp(kIndexOutOfRange);
    FTabStops[static_cast<size_t>(Index) + 1] = Value ? 1 : 0;
}

void TvbkCustomGrid::SizeChanged(int, int) {}

void TvbkCustomGrid::ColWidthsChanged()
{
    // Widths decide how far the view can scroll and where the editor sits, so both are worked out
    // again. UpdateEdit moves the editor without loading it again, which keeps text that is being
    // typed.
    UpdateScrollBars();
    InvalidateGrid();
    if (FInplaceEdit && FInplaceEdit->isVisible())
        UpdateEdit();
}

void TvbkCustomGrid::RowHeightsChanged()
{
    UpdateScrollBars();
    InvalidateGrid();
    if (FInplaceEdit && FInplaceEdit->isVisible())
        UpdateEdit();
}

// Appearance ------------------------------------------------------------------

void TvbkCustomGrid::SetColor(TColor Value)
{
    if (Value != FColor) {
        FColor = Value;
        InvalidateGrid();
    }
}

void TvbkCustomGrid::SetFixedColor(TColor Value)
{
    if (Value != FFixedColor) {
        FFixedColor = Value;
        InvalidateGrid();
    }
}

void TvbkCustomGrid::SetGradientStartColor(TColor Value)
{
    if (Value != FGradientStartColor) {
        FGradientStartColor = Value;
        InvalidateGrid();
    }
}

void TvbkCustomGrid::SetGradientEndColor(TColor Value)
{
    if (Value != FGradientEndColor) {
        FGradientEndColor = Value;
        InvalidateGrid();
    }
}

bool TvbkCustomGrid::IsGradientEndColorStored() const
{
    return FGradientEndColor != GetShadowColor(0xF0F0F0, -25);
}

void TvbkCustomGrid::SetGridLineColor(TColor Value)
{
    if (Value != FGridLineColor) {
        FGridLineColor = Value;
        InvalidateGrid();
    }
}

void TvbkCustomGrid::SetFixedLineColor(TColor Value)
{
    if (Value != FFixedLineColor) {
        FFixedLineColor = Value;
        InvalidateGrid();
    }
}

void TvbkCustomGrid::SetFlat(bool Value)
{
    if (Value != FFlat) {
        FFlat = Value;
        InvalidateGrid();
    }
}

void TvbkCustomGrid::SetCtl3D(bool Value)
{
    if (Value != FCtl3D) {
        FCtl3D = Value;
        ApplyFrame();
        InvalidateGrid();
    }
}

void TvbkCustomGrid::SetDrawingStyle(TvbkGridDrawingStyle Value)
{
    FDrawingStyle = Value;
    // Keeps the requested style and maps the themed one to classic for drawing. The painting code
    // tests FInternalDrawingStyle, so a new style has to be mapped here as well.
    FInternalDrawingStyle = Value == gdsThemed ? gdsClassic : Value;
    InvalidateGrid();
}

void TvbkCustomGrid::SetDefaultDrawing(bool Value)
{
    if (Value != FDefaultDrawing) {
        FDefaultDrawing = Value;
        InvalidateGrid();
    }
}

void TvbkCustomGrid::SetBorderStyle(TBorderStyle Value)
{
    if (Value != FBorderStyle) {
        FBorderStyle = Value;
        ApplyFrame();
        UpdateScrollBars();
    }
}

void TvbkCustomGrid::SetScrollBars(TScrollStyle Value)
{
    if (Value != FScrollBars) {
        FScrollBars = Value;
        ApplyFrame();
        UpdateScrollBars();
    }
}

void TvbkCustomGrid::SetFont(const TFont& Value)
{
    setFont(Value);
    // A QFont carries no colour, so the colour is kept in a field of its own beside the widget
    // font.
    FFontColor = Value.Color;
    if (FInplaceEdit)
        FInplaceEdit->setFont(Value);
    InvalidateGrid();
}

void TvbkCustomGrid::SetFontColor(TColor Value)
{
    if (Value != FFontColor) {
        FFontColor = Value;
        InvalidateGrid();
    }
}

void TvbkCustomGrid::SetOptions(TvbkGridOptions Value)
{
    if (Value == FOptions)
        return;
    // Row selection and a permanent editor exclude each other, and row selection wins.
    if (Value.Contains(goRowSelect))
        Value.Exclude(goAlwaysShowEditor);
    const bool rowSelectChanged = Value.Contains(goRowSelect) != FOptions.Contains(goRowSelect);
    FOptions = Value;
    // With editor mode off, goAlwaysShowEditor turns it on; with editor mode on, the loss of
    // goEditing turns it off. The UpdateEdit at the end then shows or hides the editor by the new
    // options.
    if (!FEditorMode) {
        if (FOptions.Contains(goAlwaysShowEditor))
            FEditorMode = true;
        else
            HideEditor();
    } else if (!FOptions.Contains(goEditing))
        HideEditor();
    // Switching to row selection stretches the selection over the scrollable columns of the
    // current row, from FFixedCols to the last column.
    if (rowSelectChanged && FOptions.Contains(goRowSelect)) {
        FCurrent.X = FFixedCols;
        FAnchor = {FColCount - 1, FCurrent.Y};
    }
    UpdateScrollBars();
    InvalidateGrid();
    UpdateEdit();
}

// Current cell, scrolling and selection ---------------------------------------

void TvbkCustomGrid::SetCol(int Value)
{
    // Goes through FocusCell, so SelectCell can refuse the move, the selection shrinks to the new
    // cell and the view scrolls to it. A column outside the grid throws.
    if (Value != FCurrent.X)
        FocusCell(Value, FCurrent.Y, true);
}

void TvbkCustomGrid::SetRow(int Value)
{
    if (Value != FCurrent.Y)
        FocusCell(FCurrent.X, Value, true);
}

void TvbkCustomGrid::SetLeftCol(int Value)
{
    // MoveTopLeft limits the value, so a column that cannot be the first one gives the nearest
    // that can, without an exception.
    if (Value != FTopLeft.X)
        MoveTopLeft(Value, FTopLeft.Y);
}

void TvbkCustomGrid::SetTopRow(int Value)
{
    if (Value != FTopLeft.Y)
        MoveTopLeft(FTopLeft.X, Value);
}

TvbkGridRect TvbkCustomGrid::Selection() const
{
    // The selection is not stored; it is the rectangle between the current cell and the anchor,
    // whichever of them comes first.
    return GridRect(FCurrent.X, FCurrent.Y, FAnchor.X, FAnchor.Y);
}

void TvbkCustomGrid::SetSelection(const TvbkGridRect& Value)
{
    auto clampCoord = [this](TvbkGridCoord C) {
        // The lower bound is 0 and not the fixed count, so fixed cells are accepted here. The
        // bottom-right corner becomes the current cell; SelectCell is not asked and the view does
        // not scroll.
        C.X = std::clamp(C.X, 0, FColCount - 1);
        C.Y = std::clamp(C.Y, 0, FRowCount - 1);
        return C;
    };
    FAnchor = clampCoord(Value.TopLeft());
    FCurrent = clampCoord(Value.BottomRight());
    InvalidateGrid();
    if (FInplaceEdit && FInplaceEdit->isVisible())
        UpdateEdit();
}

int TvbkCustomGrid::VisibleColCount() const
{
    TvbkGridDrawInfo info;
    CalcDrawInfo(info);
    // When no scrollable cell fits whole, LastFullVisibleCell is one less than the first cell,
    // which gives 0. A cell that is cut off at the edge is not counted.
    return std::max(0, info.Horz.LastFullVisibleCell - FTopLeft.X + 1);
}

int TvbkCustomGrid::VisibleRowCount() const
{
    TvbkGridDrawInfo info;
    CalcDrawInfo(info);
    return std::max(0, info.Vert.LastFullVisibleCell - FTopLeft.Y + 1);
}

int TvbkCustomGrid::GridWidth() const
{
    TvbkGridDrawInfo info;
    CalcDrawInfo(info);
    // The boundary stops at the viewport edge, so a grid wider than its viewport reports the
    // viewport width and not the sum of its columns.
    return info.Horz.GridBoundary;
}

int TvbkCustomGrid::GridHeight() const
{
    TvbkGridDrawInfo info;
    CalcDrawInfo(info);
    return info.Vert.GridBoundary;
}

TvbkGridCoord TvbkCustomGrid::MaxTopLeft() const
{
    // Walks back from the last cell while the cells still fit behind the fixed ones. With 10
    // columns of 64 pixels, lines of 1, one fixed column and an extent of 330, 265 pixels are
    // left; columns 6 to 9 take 259 and a fifth would need 324, so the result is 6. A last cell
    // that is too big for the view is itself the result.
    auto axisMax = [](int Count, int Fixed, int Extent, int LineWidth, const std::function<int(int)>& Size) {
        int fixedBoundary = 0;
        for (int i = 0; i < Fixed; ++i)
            fixedBoundary += Size(i) + LineWidth;
        const int avail = Extent - fixedBoundary;
        int first = Count - 1;
        int used = Size(first);
        while (first - 1 >= Fixed && used + LineWidth + Size(first - 1) <= avail) {
            --first;
            used += LineWidth + Size(first);
        }
        return std::max(first, Fixed);
    };
    TvbkGridDrawInfo info;
    CalcDrawInfo(info);
    return {axisMax(FColCount, FFixedCols, info.Horz.GridExtent, info.Horz.EffectiveLineWidth,
                    info.Horz.GetExtent),
            axisMax(FRowCount, FFixedRows, info.Vert.GridExtent, info.Vert.EffectiveLineWidth,
                    info.Vert.GetExtent)};
}

void TvbkCustomGrid::UpdateScrollBars()
{
    const TvbkGridCoord maxTopLeft = MaxTopLeft();
    // Changing range or value makes Qt call scrollContentsBy, which would move the view and come
    // back here. The flag makes those calls do nothing.
    FIgnoreScroll = true;
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    // The bars count cells and not pixels: the value is the index of the first scrollable cell in
    // view. The range goes in before the value, because a bar cuts a value that lies outside its
    // current range.
    h->setRange(FFixedCols, maxTopLeft.X);
    v->setRange(FFixedRows, maxTopLeft.Y);
    h->setSingleStep(1);
    v->setSingleStep(1);
    h->setPageStep(std::max(1, VisibleColCount()));
    v->setPageStep(std::max(1, VisibleRowCount()));
    h->setValue(FTopLeft.X);
    v->setValue(FTopLeft.Y);
    const bool thumbTracking = FOptions.Contains(goThumbTracking);
    h->setTracking(thumbTracking);
    v->setTracking(thumbTracking);
    FIgnoreScroll = false;
}

void TvbkCustomGrid::scrollContentsBy(int, int)
{
    vbkEventBoundary(this, [this] {
        // The pixel offsets passed in are not used, since the bar values are already the wanted
        // top-left cell.
        if (!FIgnoreScroll)
            MoveTopLeft(horizontalScrollBar()->value(), verticalScrollBar()->value());
    });
}

void TvbkCustomGrid::MoveTopLeft(int ALeft, int ATop)
{
    const TvbkGridCoord maxTopLeft = MaxTopLeft();
    const TvbkGridCoord newTopLeft{std::clamp(ALeft, FFixedCols, std::max(FFixedCols, maxTopLeft.X)),
                                   std::clamp(ATop, FFixedRows, std::max(FFixedRows, maxTopLeft.Y))};
    // Stops when the limits lead back to the old place, so there is no repaint and TopLeftChanged
    // reports real moves.
    if (newTopLeft == FTopLeft)
        return;
    FTopLeft = newTopLeft;
    UpdateScrollBars();
    InvalidateGrid();
    TopLeftChanged();
}

void TvbkCustomGrid::ClampInView(TvbkGridCoord Coord)
{
    // Scrolls by the least amount that brings the cell wholly into view. Fixed cells and cells
    // already in full view leave the axis alone, and a cell before the first one becomes the
    // first.
    TvbkGridDrawInfo info;
    CalcDrawInfo(info);
    auto axisLeft = [](const TvbkGridAxisDrawInfo& Axis, int Index, int Current) {
        if (Index < Axis.FixedCellCount)
            return Current;
        if (Index < Current)
            return Index;
        if (Index <= Axis.LastFullVisibleCell)
            return Current;
        // The smallest first cell from which Index is fully in view.
        const int avail = Axis.GridExtent - Axis.FixedBoundary;
        // Goes back from the wanted cell while the cells before it still fit. With 64-pixel
        // columns, lines of 1, 265 pixels of room and column 1 first, asking for column 5 gives 2,
        // because columns 2 to 5 take 259. A cell bigger than the room becomes the first cell.
        int first = Index;
        int used = Axis.GetExtent(Index);
        while (first - 1 > Current && used + Axis.EffectiveLineWidth + Axis.GetExtent(first - 1) <= avail) {
            --first;
            used += Axis.EffectiveLineWidth + Axis.GetExtent(first);
        }
        return first;
    };
    MoveTopLeft(axisLeft(info.Horz, Coord.X, FTopLeft.X), axisLeft(info.Vert, Coord.Y, FTopLeft.Y));
}

bool TvbkCustomGrid::SelectCell(int, int)
{
    return true;
}

void TvbkCustomGrid::MoveCurrent(int ACol, int ARow, bool MoveAnchor, bool Show)
{
    if (ACol < 0 || ARow < 0 || ACol >= FColCount || ARow >= FRowCount)
        InvalidOp(kIndexOutOfRange);
    // SelectCell can refuse the move, and then nothing has changed yet. Callers that need to know
    // compare FCurrent afterwards, as there is no result.
    if (!SelectCell(ACol, ARow))
        return;
    // The editor still holds the text of the cell being left, so it is stored before the editor
    // closes or loads another cell.
    if (FInplaceEdit && FInplaceEdit->isVisible())
        UpdateText();
    FCurrent = {ACol, ARow};
    if (!FOptions.Contains(goAlwaysShowEditor))
        HideEditor();
    // The anchor stays behind just when a range is being extended, that is, when the caller asks
    // for it and goRangeSelect is on. Otherwise the selection shrinks to the new cell, or to its
    // row in row select mode.
    if (MoveAnchor || !FOptions.Contains(goRangeSelect)) {
        FAnchor = FCurrent;
        if (FOptions.Contains(goRowSelect))
            FAnchor.X = FColCount - 1;
    }
    // In row select mode the current column is pinned to the first scrollable one, whatever column
    // was asked for.
    if (FOptions.Contains(goRowSelect))
        FCurrent.X = FFixedCols;
    if (Show)
        ClampInView(FCurrent);
    InvalidateGrid();
}

void TvbkCustomGrid::FocusCell(int ACol, int ARow, bool MoveAnchor)
{
    // MoveCurrent closes the editor unless goAlwaysShowEditor is set. UpdateEdit comes after it,
    // so that an editor that stays open loads the new cell.
    MoveCurrent(ACol, ARow, MoveAnchor, true);
    UpdateEdit();
}

void TvbkCustomGrid::TabMove(bool Backward)
{
    // The next (previous) column that is a tab stop, through the rows; a
    // whole round without one leaves the current cell.
    bool anyStop = FTabStops.empty();
    // Leaves early when no scrollable column is a stop. Past this check each row has a stop, so
    // the walk below finds one.
    for (int c = FFixedCols; c < FColCount && !anyStop; ++c)
        anyStop = GetTabStops(c);
    if (!anyStop)
        return;
    int col = FCurrent.X;
    int row = FCurrent.Y;
    do {
        // Steps one cell at a time and wraps at the ends. With 5 columns and 3 rows, one of each
        // fixed, going forward from column 4, row 1 leads to column 1, row 2, and from column 4,
        // row 2 back to column 1, row 1.
        if (Backward) {
            if (--col < FFixedCols) {
                col = FColCount - 1;
                if (--row < FFixedRows)
                    row = FRowCount - 1;
            }
        } else if (++col >= FColCount) {
            col = FFixedCols;
            if (++row >= FRowCount)
                row = FFixedRows;
        }
        if (GetTabStops(col)) {
            FocusCell(col, row, true);
            return;
        }
    } while (!(col == FCurrent.X && row == FCurrent.Y));
}

// Geometry --------------------------------------------------------------------

void TvbkCustomGrid::CalcDrawInfo(TvbkGridDrawInfo& DrawInfo) const
{
    // Nothing is cached: each call measures the grid afresh. A result is out of date as soon as
    // the sizes, the options or FTopLeft change, so code that scrolls has to call this again.
    CalcDrawInfoXY(DrawInfo, viewport()->width(), viewport()->height());
}

void TvbkCustomGrid::CalcDrawInfoXY(TvbkGridDrawInfo& DrawInfo, int UseWidth, int UseHeight) const
{
    auto calcAxis = [](TvbkGridAxisDrawInfo& Axis, int Extent, int Fixed, int First, int Count, int LineWidth) {
        // Lays out one axis: fixed cells from 0, then the scrollable ones from First until the
        // extent is used up. With one fixed cell, sizes of 64, lines of 1, First 3 and an extent
        // of 200, the fixed part ends at 65, cells 3 and 4 end at 129 and 194, and cell 5 is cut
        // off. That gives LastFullVisibleCell 4, LastVisibleCell 5 and GridBoundary 200.
        Axis.EffectiveLineWidth = LineWidth;
        Axis.GridExtent = Extent;
        Axis.FixedCellCount = Fixed;
        Axis.FirstGridCell = First;
        Axis.GridCellCount = Count;
        int pos = 0;
        for (int i = 0; i < Fixed; ++i)
            pos += Axis.GetExtent(i) + LineWidth;
        Axis.FixedBoundary = pos;
        // First - 1 stands for no visible cell, so loops from the first to the last visible cell
        // then run zero times.
        Axis.LastVisibleCell = First - 1;
        Axis.LastFullVisibleCell = First - 1;
        Axis.FullVisBoundary = pos;
        for (int i = First; i < Count && pos < Extent; ++i) {
            const int end = pos + Axis.GetExtent(i);
            Axis.LastVisibleCell = i;
            if (end <= Extent) {
                Axis.LastFullVisibleCell = i;
                Axis.FullVisBoundary = end + LineWidth;
            }
            pos = end + LineWidth;
        }
        Axis.GridBoundary = std::min(pos, Extent);
    };
    // If either area of an axis draws lines, room for them is kept in both, so that fixed and
    // scrollable cells stay aligned. DrawLines paints the unused gaps in the background colour.
    const bool vertLines = FOptions.Contains(goVertLine) || FOptions.Contains(goFixedVertLine);
    const bool horzLines = FOptions.Contains(goHorzLine) || FOptions.Contains(goFixedHorzLine);
    // GetExtent has to be set before calcAxis, which calls it. It captures this and reads the
    // sizes at the time of the call, so a draw info must not outlive its grid.
    DrawInfo.Horz.GetExtent = [this](int Index) { return GetColWidths(Index); };
    DrawInfo.Vert.GetExtent = [this](int Index) { return GetRowHeights(Index); };
    calcAxis(DrawInfo.Horz, UseWidth, FFixedCols, FTopLeft.X, FColCount, vertLines ? FGridLineWidth : 0);
    calcAxis(DrawInfo.Vert, UseHeight, FFixedRows, FTopLeft.Y, FRowCount, horzLines ? FGridLineWidth : 0);
}

int TvbkCustomGrid::LinePos(const TvbkGridAxisDrawInfo& Axis, int Index)
{
    // Gives the pixel at which a cell starts, or -1 when it has no place on the screen. Callers
    // have to test for -1 before they add a size to the result.
    if (Index < 0)
        return -1;
    int pos = 0;
    if (Index < Axis.FixedCellCount) {
        for (int i = 0; i < Index; ++i)
            pos += Axis.GetExtent(i) + Axis.EffectiveLineWidth;
        return pos;
    }
    // A scrollable cell is off the screen when it is scrolled away behind the fixed cells or lies
    // past the last visible one.
    if (Index < Axis.FirstGridCell || Index > Axis.LastVisibleCell)
        return -1;
    pos = Axis.FixedBoundary;
    for (int i = Axis.FirstGridCell; i < Index; ++i)
        pos += Axis.GetExtent(i) + Axis.EffectiveLineWidth;
    return pos;
}

int TvbkCustomGrid::CalcAxisCoord(const TvbkGridAxisDrawInfo& Axis, int Pos)
{
    // The reverse of LinePos: finds the cell under a pixel. The line behind a cell belongs to that
    // cell, and a position in the empty space after the last cell gives -1.
    if (Pos < 0 || Pos >= Axis.GridExtent)
        return -1;
    int start = 0;
    for (int i = 0; i < Axis.FixedCellCount; ++i) {
        const int end = start + Axis.GetExtent(i) + Axis.EffectiveLineWidth;
        if (Pos < end)
            return i;
        start = end;
    }
    for (int i = Axis.FirstGridCell; i <= Axis.LastVisibleCell; ++i) {
        const int end = start + Axis.GetExtent(i) + Axis.EffectiveLineWidth;
        if (Pos < end)
            return i;
        start = end;
    }
    return -1;
}

TvbkGridCoord TvbkCustomGrid::MouseCoord(int X, int Y) const
{
    TvbkGridDrawInfo info;
    CalcDrawInfo(info);
    const int col = CalcAxisCoord(info.Horz, X);
    const int row = CalcAxisCoord(info.Vert, Y);
    // A point that misses on one axis misses as a whole, so callers need to test just one
    // coordinate for -1.
    if (col < 0 || row < 0)
        return {-1, -1};
    return {col, row};
}

QRect TvbkCustomGrid::BoxRect(int ALeft, int ATop, int ARight, int ABottom) const
{
    TvbkGridDrawInfo info;
    CalcDrawInfo(info);
    // The visible cells of an axis range: its fixed part, then its part in
    // the scrolled view; on screen they join.
    auto axisSpan = [](const TvbkGridAxisDrawInfo& Axis, int Lo, int Hi, int& Start, int& End) {
        if (Lo > Hi)
            std::swap(Lo, Hi);
        // With one fixed column and column 5 first in view, a range of 0 to 6 runs from column 0
        // to column 6, and a range of 2 to 6 starts at column 5. A range of 2 to 4 has no visible
        // part, which gives an empty rectangle.
        int first = -1;
        int last = -1;
        const int fixedLo = std::max(Lo, 0);
        const int fixedHi = std::min(Hi, Axis.FixedCellCount - 1);
        if (fixedLo <= fixedHi) {
            first = fixedLo;
            last = fixedHi;
        }
        const int scrollLo = std::max(Lo, Axis.FirstGridCell);
        const int scrollHi = std::min(Hi, Axis.LastVisibleCell);
        if (scrollLo <= scrollHi) {
            if (first < 0)
                first = scrollLo;
            last = scrollHi;
        }
        if (first < 0)
            return false;
        Start = LinePos(Axis, first);
        // The end leaves out the line behind the last cell and is cut at the viewport edge. A cell
        // of size 0 ends where it starts and counts as not visible.
        End = std::min(LinePos(Axis, last) + Axis.GetExtent(last), Axis.GridExtent);
        return Start < Axis.GridExtent && End > Start;
    };
    int x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    if (!axisSpan(info.Horz, ALeft, ARight, x1, x2) || !axisSpan(info.Vert, ATop, ABottom, y1, y2))
        return QRect();
    return QRect(x1, y1, x2 - x1, y2 - y1);
}

void TvbkCustomGrid::InvalidateCell(int ACol, int ARow)
{
    const QRect r = BoxRect(ACol, ARow, ACol, ARow);
    // Widened by the line width, so that the lines to the right of the cell and below it are
    // repainted too.
    if (!r.isEmpty())
        viewport()->update(r.adjusted(0, 0, FGridLineWidth, FGridLineWidth));
}

void TvbkCustomGrid::InvalidateGrid()
{
    viewport()->update();
}

TColor TvbkCustomGrid::ScrollableLineColor() const
{
    return FInternalDrawingStyle == gdsGradient ? 0xF0F0F0 : clSilver;
}

TColor TvbkCustomGrid::FixedAreaLineColor() const
{
    return FInternalDrawingStyle == gdsGradient ? GetShadowColor(0xF0F0F0, -45) : clBlack;
}

// Moving ----------------------------------------------------------------------

void TvbkCustomGrid::MoveColumn(int FromIndex, int ToIndex)
{
    if (FromIndex == ToIndex)
        return;
    if (FromIndex < 0 || ToIndex < 0 || FromIndex >= FColCount || ToIndex >= FColCount)
        InvalidOp(kIndexOutOfRange);
    // The text being edited is stored under its old index first; after the shift that index would
    // belong to a different column.
    if (FInplaceEdit && FInplaceEdit->isVisible())
        UpdateText();
    MoveExtent(FColWidths, FromIndex, ToIndex);
    MoveExtent(FTabStops, FromIndex, ToIndex);
    // The current cell and the anchor keep pointing at the same columns and not at the same
    // positions, so the selection travels with a moved column.
    MoveAdjust(FCurrent.X, FromIndex, ToIndex);
    MoveAdjust(FAnchor.X, FromIndex, ToIndex);
    ColumnMoved(FromIndex, ToIndex);
    ColWidthsChanged();
    // The column under the editor may have another index now, so the editor forgets its cell and
    // loads the current one again.
    if (FInplaceEdit && FInplaceEdit->isVisible())
        InvalidateEditor();
}

void TvbkCustomGrid::MoveRow(int FromIndex, int ToIndex)
{
    if (FromIndex == ToIndex)
        return;
    if (FromIndex < 0 || ToIndex < 0 || FromIndex >= FRowCount || ToIndex >= FRowCount)
        InvalidOp(kIndexOutOfRange);
    if (FInplaceEdit && FInplaceEdit->isVisible())
        UpdateText();
    MoveExtent(FRowHeights, FromIndex, ToIndex);
    MoveAdjust(FCurrent.Y, FromIndex, ToIndex);
    MoveAdjust(FAnchor.Y, FromIndex, ToIndex);
    RowMoved(FromIndex, ToIndex);
    RowHeightsChanged();
    if (FInplaceEdit && FInplaceEdit->isVisible())
        InvalidateEditor();
}

void TvbkCustomGrid::DeleteColumn(int ACol)
{
    // Moves the column to the end and cuts the end off, so the other columns keep their widths and
    // their order. An index outside the grid throws in MoveColumn before the count changes. Of a
    // single column nothing is cut, since ChangeSize keeps at least one.
    MoveColumn(ACol, FColCount - 1);
    SetColCount(FColCount - 1);
}

void TvbkCustomGrid::DeleteRow(int ARow)
{
    // Unless the row is the last one already, RowMoved runs before the count drops, so an override
    // still sees the full number of rows.
    MoveRow(ARow, FRowCount - 1);
    SetRowCount(FRowCount - 1);
}

void TvbkCustomGrid::ColumnMoved(int, int) {}
void TvbkCustomGrid::RowMoved(int, int) {}

void TvbkCustomGrid::TopLeftChanged()
{
    // The current cell has moved on the screen, so the editor follows it, or hides if the cell is
    // out of view.
    if (FEditorMode && FInplaceEdit)
        UpdateEdit();
}

void TvbkCustomGrid::FixedCellClick(int ACol, int ARow)
{
    if (OnFixedCellClick)
        OnFixedCellClick(this, ACol, ARow);
}

// Editing ---------------------------------------------------------------------

std::string TvbkCustomGrid::GetEditText(int, int)
{
    return std::string();
}

void TvbkCustomGrid::SetEditText(int, int, const std::string&) {}

std::string TvbkCustomGrid::GetEditMask(int, int)
{
    return std::string();
}

int TvbkCustomGrid::GetEditLimit()
{
    return 0;
}

bool TvbkCustomGrid::CanEditModify()
{
    // Decides whether the text can be changed, apart from CanEditShow, which decides whether the
    // editor appears. An override can so allow an editor that is read-only.
    return FOptions.Contains(goEditing) && !FOptions.Contains(goRowSelect);
}

TvbkInplaceEdit* TvbkCustomGrid::CreateEditor()
{
    return new TvbkInplaceEdit(this);
}

bool TvbkCustomGrid::CanEditShow()
{
    // Editor mode is a wish and this is the permission. Without goAlwaysShowEditor the focus must
    // be in the grid or in its editor.
    if (!FOptions.Contains(goEditing) || FOptions.Contains(goRowSelect) || !FEditorMode)
        return false;
    return FOptions.Contains(goAlwaysShowEditor) || hasFocus() || (FInplaceEdit && FInplaceEdit->hasFocus());
}

void TvbkCustomGrid::SetEditorMode(bool Value)
{
    // Switching editor mode off has no effect while goAlwaysShowEditor is set.
    if (Value)
        ShowEditor();
    else if (!FOptions.Contains(goAlwaysShowEditor))
        HideEditor();
}

void TvbkCustomGrid::ShowEditor()
{
    FEditorMode = true;
    UpdateEdit();
}

void TvbkCustomGrid::HideEditor()
{
    // Clears the mode as well as the widget. HideEdit alone leaves FEditorMode as it is, so a
    // later UpdateEdit can bring the editor back.
    FEditorMode = false;
    HideEdit();
}

void TvbkCustomGrid::HideEdit()
{
    if (FInplaceEdit && FInplaceEdit->isVisible()) {
        // The text is stored first, because UpdateText needs the cell indexes that are cleared
        // next. With -1 in place, late text changes go nowhere and the next UpdateEdit loads its
        // cell afresh.
        UpdateText();
        FInplaceCol = -1;
        FInplaceRow = -1;
        FInplaceEdit->Hide();
        InvalidateGrid();
    }
}

void TvbkCustomGrid::UpdateText()
{
    // Writes to the cell the editor was loaded from, which may no longer be the current one.
    if (FInplaceEdit && FInplaceCol >= 0 && FInplaceRow >= 0)
        SetEditText(FInplaceCol, FInplaceRow, FInplaceEdit->text().toStdString());
}

void TvbkCustomGrid::InvalidateEditor()
{
    // Forgetting the cell makes UpdateEdit see a different one and load it again. The text in the
    // editor is not stored here, so a caller that needs it runs UpdateText first, as MoveColumn
    // and MoveRow do.
    FInplaceCol = -1;
    FInplaceRow = -1;
    UpdateEdit();
}

void TvbkCustomGrid::UpdateEdit()
{
    if (!CanEditShow()) {
        // The cell may not be edited: no editor over it.
        HideEdit();
        return;
    }
    if (!FInplaceEdit)
        FInplaceEdit = CreateEditor();
    // The text is loaded just when the editor changes cells. Calls after scrolling or resizing
    // thus keep the caret and the typed text.
    if (FInplaceCol != FCurrent.X || FInplaceRow != FCurrent.Y) {
        FInplaceCol = FCurrent.X;
        FInplaceRow = FCurrent.Y;
        FInplaceEdit->UpdateContents();
        // Taken from the editor and not from the cell, after mask and length limit have been
        // applied; Escape puts this text back.
        FEditOriginalText = FInplaceEdit->text().toStdString();
        FInplaceEdit->selectAll();
    }
    FCanEditModify = CanEditModify();
    FInplaceEdit->setReadOnly(!FCanEditModify);
    const QRect r = BoxRect(FCurrent.X, FCurrent.Y, FCurrent.X, FCurrent.Y);
    if (r.isEmpty()) {
        // Scrolled out of view: the editor waits hidden for the cell.
        if (FInplaceEdit->isVisible()) {
            const bool hadFocus = FInplaceEdit->hasFocus();
            FInplaceEdit->hide();
            if (hadFocus)
                setFocus();
        }
        return;
    }
    // Read before the editor is shown. The editor takes the focus from the grid but not from
    // another widget, so a refresh in the background does not pull the focus over.
    const bool gridFocused = hasFocus();
    FInplaceEdit->Move(r);
    if (gridFocused)
        FInplaceEdit->setFocus();
    InvalidateCell(FCurrent.X, FCurrent.Y);
}

void TvbkCustomGrid::ShowEditorChar(const QString& Text)
{
    ShowEditor();
    // ShowEditor can be turned down by CanEditShow, or the cell may be read-only, and then the
    // typed text is dropped.
    if (FInplaceEdit && FInplaceEdit->isVisible() && !FInplaceEdit->isReadOnly()) {
        // The typed text replaces the cell's text.
        FInplaceEdit->selectAll();
        FInplaceEdit->insert(Text);
    }
}

// Painting --------------------------------------------------------------------

void TvbkCustomGrid::paintEvent(QPaintEvent* Event)
{
    vbkEventBoundary(this, [&] { DoPaint(Event); });
}

void TvbkCustomGrid::DoPaint(QPaintEvent*)
{
    QPainter painter(viewport());
    FCanvas.SetPainter(&painter);
    // Detaches the canvas when DoPaint ends, also by an exception. It is declared after the
    // painter and so is destroyed before it, and the canvas does not keep a pointer to a dead
    // painter.
    struct TPainterReset {
        TCanvas& Canvas;
        ~TPainterReset() { Canvas.SetPainter(nullptr); }
    } reset{FCanvas};

    TvbkGridDrawInfo info;
    CalcDrawInfo(info);
    painter.fillRect(viewport()->rect(), vbkToQColor(FColor));

    const int lastCol = info.Horz.LastVisibleCell;
    const int lastRow = info.Vert.LastVisibleCell;
    const QRect client = viewport()->rect();
    // Lines of the four areas, then their cells, each area in turn: fixed
    // and fixed, scrollable columns in the fixed rows, scrollable rows in the
    // fixed columns, scrollable and scrollable.
    DrawLines(info, 0, FFixedCols - 1, 0, FFixedRows - 1, client, true);
    DrawLines(info, FTopLeft.X, lastCol, 0, FFixedRows - 1, client, true);
    DrawLines(info, 0, FFixedCols - 1, FTopLeft.Y, lastRow, client, true);
    DrawLines(info, FTopLeft.X, lastCol, FTopLeft.Y, lastRow, client, false);
    DrawCells(info, 0, FFixedCols - 1, 0, FFixedRows - 1, true);
    DrawCells(info, FTopLeft.X, lastCol, 0, FFixedRows - 1, true);
    DrawCells(info, 0, FFixedCols - 1, FTopLeft.Y, lastRow, true);
    DrawCells(info, FTopLeft.X, lastCol, FTopLeft.Y, lastRow, false);
    // Comes last, so that the marks for sizing and moving lie on top of the cells.
    DrawSizingLine();
}

void TvbkCustomGrid::DrawLines(const TvbkGridDrawInfo& DrawInfo, int FirstCol, int LastCol, int FirstRow,
                               int LastRow, const QRect& Area, bool Fixed)
{
    // An area without cells has its last index below its first one, as with no fixed columns,
    // where the range is 0 to -1.
    if (FirstCol > LastCol || FirstRow > LastRow)
        return;
    const int left = LinePos(DrawInfo.Horz, FirstCol);
    const int top = LinePos(DrawInfo.Vert, FirstRow);
    if (left < 0 || top < 0)
        return;
    const int right = std::min(LinePos(DrawInfo.Horz, LastCol) + DrawInfo.Horz.GetExtent(LastCol) +
                                   DrawInfo.Horz.EffectiveLineWidth,
                               Area.right() + 1);
    const int bottom = std::min(LinePos(DrawInfo.Vert, LastRow) + DrawInfo.Vert.GetExtent(LastRow) +
                                    DrawInfo.Vert.EffectiveLineWidth,
                                Area.bottom() + 1);
    const TColor lineColor = Fixed ? FixedAreaLineColor() : ScrollableLineColor();
    // Stands in for lines that are switched off. In the classic style the fixed area has its own
    // face colour, so its gaps take that one.
    TColor background = FColor;
    if (FInternalDrawingStyle == gdsClassic && Fixed)
        background = FFixedColor;
    const bool vert = FOptions.Contains(Fixed ? goFixedVertLine : goVertLine);
    const bool horz = FOptions.Contains(Fixed ? goFixedHorzLine : goHorzLine);
    const int vw = DrawInfo.Horz.EffectiveLineWidth;
    const int hw = DrawInfo.Vert.EffectiveLineWidth;
    if (vw > 0)
        for (int c = FirstCol; c <= LastCol; ++c) {
            // The line lies directly behind its cell. The gap is filled even when this area shows
            // no lines, because the other area may have reserved the room for them.
            const int x = LinePos(DrawInfo.Horz, c) + DrawInfo.Horz.GetExtent(c);
            FCanvas.FillRectColor(QRect(x, top, vw, bottom - top), vert ? lineColor : background);
        }
    if (hw > 0)
        for (int r = FirstRow; r <= LastRow; ++r) {
            const int y = LinePos(DrawInfo.Vert, r) + DrawInfo.Vert.GetExtent(r);
            FCanvas.FillRectColor(QRect(left, y, right - left, hw), horz ? lineColor : background);
        }
}

void TvbkCustomGrid::DrawCells(const TvbkGridDrawInfo& DrawInfo, int FirstCol, int LastCol, int FirstRow,
                               int LastRow, bool Fixed)
{
    if (FirstCol > LastCol || FirstRow > LastRow)
        return;
    const TvbkGridRect sel = Selection();
    // The focus of the editor counts as focus of the grid, so the cells look the same while the
    // focus passes between the two.
    const bool focused = hasFocus() || (FInplaceEdit && FInplaceEdit->hasFocus());
    const bool editorShows = FInplaceEdit && FInplaceEdit->isVisible();
    for (int r = FirstRow; r <= LastRow; ++r) {
        const int y = LinePos(DrawInfo.Vert, r);
        const int h = DrawInfo.Vert.GetExtent(r);
        // Cells of size 0 are hidden: they get no background and no DrawCell call.
        if (y < 0 || h <= 0)
            continue;
        for (int c = FirstCol; c <= LastCol; ++c) {
            const int x = LinePos(DrawInfo.Horz, c);
            const int w = DrawInfo.Horz.GetExtent(c);
            if (x < 0 || w <= 0)
                continue;
            const QRect where(x, y, w, h);
            TvbkGridDrawState state;
            if (Fixed) {
                state.Include(gdFixed);
                // The hovered look needs goFixedHotTrack, but the pressed look does not, since
                // clickable fixed cells show it without hot tracking too.
                if (FHotTrackCell.Coord == TvbkGridCoord{c, r}) {
                    if (FOptions.Contains(goFixedHotTrack))
                        state.Include(gdHotTrack);
                    if (FHotTrackCell.Pressed)
                        state.Include(gdPressed);
                }
            } else {
                const bool current = c == FCurrent.X && r == FCurrent.Y;
                // DrawCell is not called for this cell while the editor shows, so a handler must
                // not count on seeing each visible cell.
                if (current && editorShows)
                    continue;  // the editor covers the cell
                if (current && focused)
                    state.Include(gdFocused);
                if (sel.Contains(c, r))
                    state.Include(gdSelected);
                if (FOptions.Contains(goRowSelect) && sel.Top <= r && r <= sel.Bottom)
                    state.Include(gdRowSelected);
            }
            if (FDefaultDrawing) {
                // Set again for each cell, because DrawCellHighlight changes the font colour and
                // DrawCell could leave other settings behind.
                FCanvas.Font = Font();
                FCanvas.BrushClear = false;
                if (Fixed)
                    DrawCellBackground(where, FFixedColor, state, c, r);
                else if (state.Contains(gdSelected) &&
                         (FOptions.Contains(goDrawFocusSelected) || FOptions.Contains(goRowSelect) ||
                          !state.Contains(gdFocused)))
                    DrawCellHighlight(where, state, c, r);
                else
                    DrawCellBackground(where, FColor, state, c, r);
            }
            // Contents go over the background, and the raised edges and the focus frame go over
            // the contents, so a handler that fills its whole rectangle does not wipe those out.
            DrawCell(c, r, where, state);
            if (FDefaultDrawing && Fixed && FCtl3D && FInternalDrawingStyle == gdsClassic &&
                !state.Contains(gdPressed)) {
                // Raised inner edges; flat ones in the face colour.
                const TColor light = FFlat ? clBtnFace : clBtnHighlight;
                const TColor dark = FFlat ? clBtnFace : clBtnShadow;
                const int right = where.x() + where.width() - 1;
                const int bottom = where.y() + where.height() - 1;
                if (FOptions.Contains(goFixedVertLine)) {
                    FCanvas.Line(right, where.y(), right, bottom, dark);
                    FCanvas.Line(where.x(), where.y(), where.x(), bottom, light);
                }
                if (FOptions.Contains(goFixedHorzLine)) {
                    FCanvas.Line(where.x(), bottom, right, bottom, dark);
                    FCanvas.Line(where.x(), where.y(), right, where.y(), light);
                }
            }
            // The focus frame is left out where it would say nothing new: with a permanent editor,
            // or when the whole row is marked.
            if (FDefaultDrawing && state.Contains(gdFocused) &&
                !(FOptions.Contains(goEditing) && FOptions.Contains(goAlwaysShowEditor)) &&
                !FOptions.Contains(goRowSelect))
                FCanvas.DrawFocusRect(where);
        }
    }
}

void TvbkCustomGrid::DrawSizingLine()
{
    QPainter* p = FCanvas.Painter();
    if (!p)
        return;
    const QColor mark = vbkToQColor(clWindowText);
    // During sizing a thin line across the whole viewport shows where the border would go; the
    // width or height itself changes on release.
    if (FGridState == gsColSizing)
        p->fillRect(QRect(FSizingPos, 0, 1, viewport()->height()), mark);
    else if (FGridState == gsRowSizing)
        p->fillRect(QRect(0, FSizingPos, viewport()->width(), 1), mark);
    else if (FGridState == gsColMoving && FMovePos != FMoveIndex) {
        TvbkGridDrawInfo info;
        CalcDrawInfo(info);
        int x = LinePos(info.Horz, FMovePos);
        // The bar marks the edge at which the column will land. Dragging column 2 onto 5 puts it
        // behind 5, so the far edge is marked; dragging 5 onto 2 puts it before 2, so the near
        // edge is.
        if (x >= 0 && FMovePos > FMoveIndex)
            x += info.Horz.GetExtent(FMovePos);
        if (x >= 0)
            p->fillRect(QRect(x - 1, 0, 3, info.Vert.GridBoundary), mark);
    } else if (FGridState == gsRowMoving && FMovePos != FMoveIndex) {
        TvbkGridDrawInfo info;
        CalcDrawInfo(info);
        int y = LinePos(info.Vert, FMovePos);
        if (y >= 0 && FMovePos > FMoveIndex)
            y += info.Vert.GetExtent(FMovePos);
        if (y >= 0)
            p->fillRect(QRect(0, y - 1, info.Horz.GridBoundary, 3), mark);
    }
}

void TvbkCustomGrid::DrawCellBackground(const QRect& ARect, TColor AColor, TvbkGridDrawState AState, int, int)
{
    if (FInternalDrawingStyle == gdsGradient && AState.Contains(gdFixed)) {
        TColor start = FGradientStartColor;
        TColor end = FGradientEndColor;
        if (AState.Contains(gdHotTrack)) {
            start = GetHighLightColor(start, 19);
            end = GetHighLightColor(end, 19);
        }
        // Swapping the two ends of the gradient makes the cell look pushed in.
        if (AState.Contains(gdPressed))
            std::swap(start, end);
        FCanvas.GradientFillVertical(ARect, start, end);
    } else {
        FCanvas.FillRectColor(ARect, AColor);
    }
    // Also set after a gradient, so that DrawCell, which runs next, finds the cell's flat colour
    // in the brush.
    FCanvas.BrushColor = AColor;
}

void TvbkCustomGrid::DrawCellHighlight(const QRect& ARect, TvbkGridDrawState, int, int)
{
    TColor top = clHighlight;
    TColor bottom = clHighlight;
    if (FInternalDrawingStyle == gdsGradient) {
        top = GetHighLightColor(clHighlight, 45);
        bottom = GetHighLightColor(clHighlight, 10);
        // The frame takes the outermost pixel on each side and the gradient fills the rectangle
        // inside it.
        FCanvas.FrameRect(ARect, clHighlight);
        FCanvas.GradientFillVertical(ARect.adjusted(1, 1, -1, -1), top, bottom);
    } else {
        FCanvas.FillRectColor(ARect, clHighlight);
    }
    FCanvas.BrushColor = clHighlight;
    // The gradient starts almost white: the highlight text colour would
    // vanish in its upper half, so the text takes the window text colour
    // wherever that one reads better.
    FCanvas.Font.Color = vbkReadableTextColor(top, bottom, clHighlightText, clWindowText);
}

// Keyboard --------------------------------------------------------------------

bool TvbkCustomGrid::event(QEvent* Event)
{
    // With goTabs, Tab moves between cells instead of the focus.
    if (Event->type() == QEvent::KeyPress && FOptions.Contains(goTabs)) {
        // The base class would use Tab to move the focus before keyPressEvent is reached, so it is
        // caught here, as in the editor.
        const int key = static_cast<QKeyEvent*>(Event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            keyPressEvent(static_cast<QKeyEvent*>(Event));
            return true;
        }
    }
    return QAbstractScrollArea::event(Event);
}

void TvbkCustomGrid::keyPressEvent(QKeyEvent* Event)
{
    vbkEventBoundary(this, [&] {
        // Keys sent to the grid while its editor shows belong to the editor.
        if (FInplaceEdit && FInplaceEdit->isVisible())
            FInplaceEdit->DoKeyPress(Event);
        else
            DoKeyDown(Event);
    });
}

void TvbkCustomGrid::DoKeyDown(QKeyEvent* Event)
{
    const bool ctrl = (Event->modifiers() & Qt::ControlModifier) != 0;
    const bool shift = (Event->modifiers() & Qt::ShiftModifier) != 0;
    const bool rowSelect = FOptions.Contains(goRowSelect);
    // Navigation keys just change these two copies. They are limited and applied together after
    // the switch, so the cases need no range checks of their own.
    TvbkGridCoord newCurrent = FCurrent;
    TvbkGridCoord newTopLeft = FTopLeft;
    bool navigation = true;
    switch (Event->key()) {
    case Qt::Key_Up:
        --newCurrent.Y;
        break;
    case Qt::Key_Down:
        ++newCurrent.Y;
        break;
    case Qt::Key_Left:
        // A row selection has no current column to move, so the arrows scroll the view sideways
        // instead.
        if (rowSelect)
            --newTopLeft.X;
        else
            --newCurrent.X;
        break;
    case Qt::Key_Right:
        if (rowSelect)
            ++newTopLeft.X;
        else
            ++newCurrent.X;
        break;
    case Qt::Key_PageDown: {
        // Moves the cell and the view by the same distance, at least one row. With 15 rows, 1
        // fixed and 10 in view from row 1, Page Down on row 3 leads to row 13; the view would
        // start at 11 but is limited to 5, where rows 5 to 14 show.
        const int page = std::max(1, VisibleRowCount());
        newCurrent.Y += page;
        newTopLeft.Y += page;
        break;
    }
    case Qt::Key_PageUp: {
        const int page = std::max(1, VisibleRowCount());
        newCurrent.Y -= page;
        newTopLeft.Y -= page;
        break;
    }
    case Qt::Key_Home:
        // Home alone goes to the start of the row, and with Ctrl to the first scrollable row too.
        // In row select mode it needs Ctrl to do anything.
        if (ctrl)
            newCurrent.Y = FFixedRows;
        if (!rowSelect)
            newCurrent.X = FFixedCols;
        break;
    case Qt::Key_End:
        if (ctrl)
            newCurrent.Y = FRowCount - 1;
        if (!rowSelect)
            newCurrent.X = FColCount - 1;
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (FOptions.Contains(goTabs) && !ctrl) {
            // Shift+Tab can arrive as Backtab or as Tab with Shift, and both go backward.
            TabMove(Event->key() == Qt::Key_Backtab || shift);
            Event->accept();
        } else
            Event->ignore();
        return;
    case Qt::Key_F2:
        SetEditorMode(true);
        // A freshly loaded editor has all its text selected; F2 drops that so the text can be
        // changed at its end.
        if (FInplaceEdit && FInplaceEdit->isVisible())
            FInplaceEdit->Deselect();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Without a permanent editor, Enter opens and closes it. With one, Enter switches between
        // the whole text selected and a caret at the end.
        if (FOptions.Contains(goEditing) && !FOptions.Contains(goAlwaysShowEditor)) {
            if (FEditorMode && FInplaceEdit && FInplaceEdit->isVisible())
                HideEditor();
            else
                ShowEditor();
        } else if (FInplaceEdit && FInplaceEdit->isVisible()) {
            if (FInplaceEdit->hasSelectedText() &&
                FInplaceEdit->selectedText().size() == FInplaceEdit->text().size())
                FInplaceEdit->Deselect();
            else
                FInplaceEdit->selectAll();
        }
        return;
    case Qt::Key_Escape:
        if (FInplaceEdit && FInplaceEdit->isVisible()) {
            // Back to the text the cell had when the editor opened.
            FInplaceEdit->FLoading = true;
            FInplaceEdit->setText(QString::fromStdString(FEditOriginalText));
            FInplaceEdit->FLoading = false;
            // TextEdited has already written the typed text into the cell, so restoring the editor
            // is not enough: the old text has to be written back too.
            UpdateText();
            if (FOptions.Contains(goAlwaysShowEditor))
                FInplaceEdit->selectAll();
            else
                HideEditor();
        } else
            Event->ignore();
        return;
    default:
        navigation = false;
        break;
    }
    if (!navigation) {
        const QString text = Event->text();
        // Typing a printable character opens the editor with it. Control characters fail the
        // isPrint test and are left to others.
        if (FOptions.Contains(goEditing) && !text.isEmpty() && text.at(0).isPrint() && !ctrl) {
            ShowEditorChar(text);
            return;
        }
        Event->ignore();
        return;
    }
    newCurrent.X = std::clamp(newCurrent.X, FFixedCols, FColCount - 1);
    newCurrent.Y = std::clamp(newCurrent.Y, FFixedRows, FRowCount - 1);
    // The view scrolls first, so that FocusCell has to correct it just when the new cell is still
    // not in view.
    if (!(newTopLeft == FTopLeft))
        MoveTopLeft(newTopLeft.X, newTopLeft.Y);
    // With Shift and goRangeSelect the anchor stays, which extends the selection up to the new
    // cell.
    if (!(newCurrent == FCurrent) || (rowSelect && newCurrent.Y != FCurrent.Y))
        FocusCell(newCurrent.X, newCurrent.Y, !(shift && FOptions.Contains(goRangeSelect)));
    Event->accept();
}

// Mouse -----------------------------------------------------------------------

void TvbkCustomGrid::CalcSizingState(int X, int Y, TvbkGridState& State, int& Index, int& SizingPos,
                                     int& SizingOfs)
{
    State = gsNormal;
    Index = -1;
    TvbkGridDrawInfo info;
    CalcDrawInfo(info);
    constexpr int kGrip = 3;
    // Column borders in the fixed rows, row borders in the fixed columns.
    if (FOptions.Contains(goColSizing) && Y >= 0 && Y < info.Vert.FixedBoundary) {
        for (int c = 0; c < FColCount; ++c) {
            // Columns scrolled out behind the fixed ones have no position, and LinePos would give
            // -1 for them and end the loop too early.
            if (c >= FFixedCols && c < FTopLeft.X)
                continue;
            const int start = LinePos(info.Horz, c);
            if (start < 0)
                break;
            const int border = start + info.Horz.GetExtent(c);
            // With a border at 129 and a line of 1, positions 126 to 132 take hold of it. The loop
            // goes on after a hit, so where grips overlap the later column wins; a column of width
            // 0 can so be pulled open again.
            if (X >= border - kGrip && X <= border + info.Horz.EffectiveLineWidth + kGrip - 1) {
                State = gsColSizing;
                Index = c;
                SizingPos = border;
                // The distance between pointer and border is kept, so that the sizing line does
                // not jump to the pointer when the drag starts.
                SizingOfs = X - border;
            }
        }
        if (State != gsNormal)
            return;
    }
    // Reached when no column border was hit, so in the corner where both areas meet columns come
    // first.
    if (FOptions.Contains(goRowSizing) && X >= 0 && X < info.Horz.FixedBoundary) {
        for (int r = 0; r < FRowCount; ++r) {
            if (r >= FFixedRows && r < FTopLeft.Y)
                continue;
            const int start = LinePos(info.Vert, r);
            if (start < 0)
                break;
            const int border = start + info.Vert.GetExtent(r);
            if (Y >= border - kGrip && Y <= border + info.Vert.EffectiveLineWidth + kGrip - 1) {
                State = gsRowSizing;
                Index = r;
                SizingPos = border;
                SizingOfs = Y - border;
            }
        }
    }
}

void TvbkCustomGrid::mousePressEvent(QMouseEvent* Event)
{
    vbkEventBoundary(this, [&] { DoMouseDown(Event); });
}

void TvbkCustomGrid::mouseMoveEvent(QMouseEvent* Event)
{
    vbkEventBoundary(this, [&] { DoMouseMove(Event); });
}

void TvbkCustomGrid::mouseReleaseEvent(QMouseEvent* Event)
{
    vbkEventBoundary(this, [&] { DoMouseUp(Event); });
}

void TvbkCustomGrid::mouseDoubleClickEvent(QMouseEvent* Event)
{
    vbkEventBoundary(this, [&] { DoDblClick(Event); });
}

void TvbkCustomGrid::DoMouseDown(QMouseEvent* Event)
{
    const QPoint pos = Event->position().toPoint();
    FLastMouse = pos;
    FHitTest = pos;
    if (focusPolicy() != Qt::NoFocus && !hasFocus() && !(FInplaceEdit && FInplaceEdit->hasFocus()))
        setFocus(Qt::MouseFocusReason);
    if (Event->button() != Qt::LeftButton)
        return;
    TvbkGridState sizing = gsNormal;
    int index = -1;
    int sizingPos = 0;
    int sizingOfs = 0;
    // Borders are tested before cells: a press close to a border starts sizing and not a click or
    // a move.
    CalcSizingState(pos.x(), pos.y(), sizing, index, sizingPos, sizingOfs);
    if (sizing != gsNormal) {
        FGridState = sizing;
        FSizingIndex = index;
        FSizingPos = sizingPos;
        FSizingOfs = sizingOfs;
        viewport()->update();
        return;
    }
    const TvbkGridCoord cell = MouseCoord(pos.x(), pos.y());
    if (cell.X < 0)
        return;
    const bool fixedCell = cell.X < FFixedCols || cell.Y < FFixedRows;
    if (fixedCell) {
        // A press on a fixed cell can start a move and a click at once. DoMouseUp decides between
        // them: it counts as a click if nothing was moved.
        const bool clickable = (FOptions.Contains(goFixedColClick) && cell.X < FFixedCols) ||
                               (FOptions.Contains(goFixedRowClick) && cell.Y < FFixedRows);
        // Scrollable columns are dragged by their cells in the fixed rows; fixed columns cannot be
        // moved with the mouse.
        if (FOptions.Contains(goColMoving) && cell.Y < FFixedRows && cell.X >= FFixedCols) {
            FGridState = gsColMoving;
            FMoveIndex = cell.X;
            FMovePos = cell.X;
            FScrollTimer->start();
        } else if (FOptions.Contains(goRowMoving) && cell.X < FFixedCols && cell.Y >= FFixedRows) {
            FGridState = gsRowMoving;
            FMoveIndex = cell.Y;
            FMovePos = cell.Y;
            FScrollTimer->start();
        }
        if (clickable) {
            FHotTrackCell.Coord = cell;
            FHotTrackCell.Pressed = true;
            FHotTrackCell.Button = Event->button();
            InvalidateCell(cell.X, cell.Y);
        }
        return;
    }
    const bool shift = (Event->modifiers() & Qt::ShiftModifier) != 0;
    if (FOptions.Contains(goEditing) && cell == FCurrent && !shift) {
        // A click on the current cell opens its editor.
        ShowEditor();
        return;
    }
    MoveCurrent(cell.X, cell.Y, !(shift && FOptions.Contains(goRangeSelect)), true);
    UpdateEdit();
    // The drag can start at once, as the anchor now lies on the pressed cell, or stays where it
    // was for a Shift click.
    if (FOptions.Contains(goRangeSelect)) {
        FGridState = gsSelecting;
        FScrollTimer->start();
    }
}

int TvbkCustomGrid::RowOrColAt(bool Columns, int Pos) const
{
    TvbkGridDrawInfo info;
    CalcDrawInfo(info);
    const TvbkGridAxisDrawInfo& axis = Columns ? info.Horz : info.Vert;
    // Positions outside the grid are pulled to its nearest edge, so a drag that leaves the grid
    // still has a cell to refer to.
    int cell = CalcAxisCoord(axis, std::clamp(Pos, 0, std::max(0, axis.GridBoundary - 1)));
    if (cell < 0)
        cell = axis.LastVisibleCell;
    return cell;
}

void TvbkCustomGrid::DoMouseMove(QMouseEvent* Event)
{
    const QPoint pos = Event->position().toPoint();
    FLastMouse = pos;
    switch (FGridState) {
    case gsSelecting: {
        const int col = std::max(RowOrColAt(true, pos.x()), FFixedCols);
        const int row = std::max(RowOrColAt(false, pos.y()), FFixedRows);
        // The anchor stays and the view does not scroll here; scrolling during a drag is left to
        // the timer, which sets the pace.
        if (col < FColCount && row < FRowCount && !(TvbkGridCoord{col, row} == FCurrent))
            MoveCurrent(col, row, false, false);
        return;
    }
    case gsColMoving: {
        const int col = std::max(RowOrColAt(true, pos.x()), FFixedCols);
        if (col != FMovePos && col < FColCount) {
            // Just the target is noted during the drag; the columns change places on release.
            FMovePos = col;
            viewport()->update();
        }
        return;
    }
    case gsRowMoving: {
        const int row = std::max(RowOrColAt(false, pos.y()), FFixedRows);
        if (row != FMovePos && row < FRowCount) {
            FMovePos = row;
            viewport()->update();
        }
        return;
    }
    case gsColSizing:
    case gsRowSizing:
        FSizingPos = (FGridState == gsColSizing ? pos.x() : pos.y()) - FSizingOfs;
        viewport()->update();
        return;
    case gsNormal:
        break;
    }
    TvbkGridState sizing = gsNormal;
    int index = -1;
    int sizingPos = 0;
    int sizingOfs = 0;
    CalcSizingState(pos.x(), pos.y(), sizing, index, sizingPos, sizingOfs);
    viewport()->setCursor(sizing == gsColSizing   ? Qt::SplitHCursor
                          : sizing == gsRowSizing ? Qt::SplitVCursor
                                                  : Qt::ArrowCursor);
    // While a fixed cell is pressed the coordinate stays put, because DoMouseUp compares it with
    // the cell under the pointer.
    if (FOptions.Contains(goFixedHotTrack) && !FHotTrackCell.Pressed) {
        TvbkGridCoord cell = MouseCoord(pos.x(), pos.y());
        if (cell.X >= 0 && !(cell.X < FFixedCols || cell.Y < FFixedRows))
            cell = {-1, -1};
        if (!(cell == FHotTrackCell.Coord)) {
            FHotTrackCell.Coord = cell;
            InvalidateGrid();
        }
    }
}

void TvbkCustomGrid::DoMouseUp(QMouseEvent* Event)
{
    const QPoint pos = Event->position().toPoint();
    FScrollTimer->stop();
    const TvbkGridState state = FGridState;
    // Reset before the setters and hooks below run, so that repaints and handlers they cause no
    // longer find a drag in progress.
    FGridState = gsNormal;
    const TvbkGridCoord cell = MouseCoord(pos.x(), pos.y());
    // Worked out before the columns or rows change places, and it requires the release to be on
    // the cell that was pressed.
    bool fixedClick = FHotTrackCell.Pressed && cell == FHotTrackCell.Coord;
    switch (state) {
    case gsColSizing: {
        TvbkGridDrawInfo info;
        CalcDrawInfo(info);
        const int start = LinePos(info.Horz, FSizingIndex);
        // The new width reaches from the start of the column to the pointer less the grip offset.
        // A column at 65 with its border at 129, gripped at 131 and released at 151, gets 151 - 2
        // - 65 = 84, which is 20 more than before. Dragging past the start gives 0.
        if (start >= 0)
            SetColWidths(FSizingIndex, std::max(0, pos.x() - FSizingOfs - start));
        break;
    }
    case gsRowSizing: {
        TvbkGridDrawInfo info;
        CalcDrawInfo(info);
        const int start = LinePos(info.Vert, FSizingIndex);
        if (start >= 0)
            SetRowHeights(FSizingIndex, std::max(0, pos.y() - FSizingOfs - start));
        break;
    }
    case gsColMoving:
        if (FMovePos != FMoveIndex) {
            // A drag that really moved something is not reported as a click as well.
            fixedClick = false;
            MoveColumn(FMoveIndex, FMovePos);
        }
        break;
    case gsRowMoving:
        if (FMovePos != FMoveIndex) {
            fixedClick = false;
            MoveRow(FMoveIndex, FMovePos);
        }
        break;
    default:
        break;
    }
    if (FHotTrackCell.Pressed) {
        FHotTrackCell.Pressed = false;
        // Without hot tracking the mouse moves do not update this coordinate, so it has to be
        // cleared here.
        if (!FOptions.Contains(goFixedHotTrack))
            FHotTrackCell.Coord = {-1, -1};
        InvalidateGrid();
        if (fixedClick)
            FixedCellClick(cell.X, cell.Y);
    }
    viewport()->update();
}

void TvbkCustomGrid::DoDblClick(QMouseEvent* Event)
{
    const QPoint pos = Event->position().toPoint();
    const TvbkGridCoord cell = MouseCoord(pos.x(), pos.y());
    // Qt sends the second press of a double click as this event instead of a press, so in other
    // cases it is treated as a normal press, and fast clicks are not lost.
    if (cell == FCurrent && FOptions.Contains(goEditing) && Event->button() == Qt::LeftButton)
        ShowEditor();
    else
        DoMouseDown(Event);
}

void TvbkCustomGrid::ScrollTimerTick()
{
    // The timer is stopped here too, in case the drag ended in a way other than a mouse release.
    if (FGridState != gsSelecting && FGridState != gsColMoving && FGridState != gsRowMoving) {
        FScrollTimer->stop();
        return;
    }
    const QRect client = viewport()->rect();
    int dx = 0;
    int dy = 0;
    // Uses the last known pointer position, since a pointer at rest outside the viewport sends no
    // events. Each tick scrolls one cell in that direction.
    if (FLastMouse.x() < 0)
        dx = -1;
    else if (FLastMouse.x() > client.right())
        dx = 1;
    if (FLastMouse.y() < 0)
        dy = -1;
    else if (FLastMouse.y() > client.bottom())
        dy = 1;
    if (FGridState == gsColMoving)
        dy = 0;
    if (FGridState == gsRowMoving)
        dx = 0;
    if (dx == 0 && dy == 0)
        return;
    MoveTopLeft(FTopLeft.X + dx, FTopLeft.Y + dy);
    // Measured after the scroll, because the last visible cells depend on the new FTopLeft.
    TvbkGridDrawInfo info;
    CalcDrawInfo(info);
    if (FGridState == gsSelecting) {
        int col = FCurrent.X;
        int row = FCurrent.Y;
        if (dx < 0)
            col = FTopLeft.X;
        else if (dx > 0)
            col = std::max(FFixedCols, info.Horz.LastFullVisibleCell);
        if (dy < 0)
            row = FTopLeft.Y;
        else if (dy > 0)
            row = std::max(FFixedRows, info.Vert.LastFullVisibleCell);
        col = std::clamp(col, FFixedCols, FColCount - 1);
        row = std::clamp(row, FFixedRows, FRowCount - 1);
        if (!(TvbkGridCoord{col, row} == FCurrent))
            MoveCurrent(col, row, false, false);
    } else if (FGridState == gsColMoving) {
        // The drop target follows the scrolling, so a column can be carried to a place that was
        // not in view when the drag began.
        FMovePos = std::clamp(dx < 0 ? FTopLeft.X : info.Horz.LastVisibleCell, FFixedCols, FColCount - 1);
        viewport()->update();
    } else {
        FMovePos = std::clamp(dy < 0 ? FTopLeft.Y : info.Vert.LastVisibleCell, FFixedRows, FRowCount - 1);
        viewport()->update();
    }
}

void TvbkCustomGrid::wheelEvent(QWheelEvent* Event)
{
    vbkEventBoundary(this, [&] {
        if (DoMouseWheel(Event))
            Event->accept();
        else
            Event->ignore();
    });
}

bool TvbkCustomGrid::DoMouseWheel(QWheelEvent* Event)
{
    const int delta = Event->angleDelta().y();
    // Moves the current cell by one row for each wheel event, however large the delta is. It goes
    // through SetRow, so a selected range shrinks to the new cell.
    if (delta < 0) {
        if (FCurrent.Y < FRowCount - 1)
            SetRow(FCurrent.Y + 1);
    } else if (delta > 0) {
        if (FCurrent.Y > FFixedRows)
            SetRow(FCurrent.Y - 1);
    }
    // Reported as handled even at the first or last row, so a surrounding scroll area does not
    // start to move there.
    return true;
}

// Widget events ---------------------------------------------------------------

void TvbkCustomGrid::resizeEvent(QResizeEvent* Event)
{
    vbkEventBoundary(this, [&] {
        QAbstractScrollArea::resizeEvent(Event);
        const TvbkGridCoord maxTopLeft = MaxTopLeft();
        // A larger viewport shows more cells, so the largest allowed top-left cell gets smaller;
        // the view is pulled back to avoid empty space behind the last cell.
        if (FTopLeft.X > maxTopLeft.X || FTopLeft.Y > maxTopLeft.Y)
            MoveTopLeft(std::min(FTopLeft.X, maxTopLeft.X), std::min(FTopLeft.Y, maxTopLeft.Y));
        UpdateScrollBars();
        if (FInplaceEdit && FEditorMode)
            UpdateEdit();
    });
}

void TvbkCustomGrid::showEvent(QShowEvent* Event)
{
    vbkEventBoundary(this, [&] {
        QAbstractScrollArea::showEvent(Event);
        UpdateScrollBars();
        if (FEditorMode)
            UpdateEdit();
    });
}

void TvbkCustomGrid::focusInEvent(QFocusEvent* Event)
{
    vbkEventBoundary(this, [&] {
        QAbstractScrollArea::focusInEvent(Event);
        InvalidateGrid();
        // The editor may have been refused for lack of focus, so it is tried again now, and
        // UpdateEdit passes the focus on to it.
        if (FEditorMode)
            UpdateEdit();
    });
}

void TvbkCustomGrid::focusOutEvent(QFocusEvent* Event)
{
    vbkEventBoundary(this, [&] {
        QAbstractScrollArea::focusOutEvent(Event);
        // Repaints because the focus frame and the highlight of the current cell depend on the
        // focus. The editor is not closed here.
        InvalidateGrid();
    });
}

void TvbkCustomGrid::leaveEvent(QEvent* Event)
{
    vbkEventBoundary(this, [&] {
        QAbstractScrollArea::leaveEvent(Event);
        // A pressed cell keeps its mark when the pointer leaves, so that a release back on it
        // still counts as a click.
        if (FHotTrackCell.Coord.X >= 0 && !FHotTrackCell.Pressed) {
            FHotTrackCell.Coord = {-1, -1};
            InvalidateGrid();
        }
    });
}

// ---------------------------------------------------------------------------
// TvbkCustomDrawGrid

QRect TvbkCustomDrawGrid::CellRect(int ACol, int ARow) const
{
    // Empty when the cell is scrolled out of view or has no size.
    return BoxRect(ACol, ARow, ACol, ARow);
}

void TvbkCustomDrawGrid::MouseToCell(int X, int Y, int& ACol, int& ARow) const
{
    const TvbkGridCoord coord = MouseCoord(X, Y);
    // Both results are -1 when the point is not on a cell.
    ACol = coord.X;
    ARow = coord.Y;
}

bool TvbkCustomDrawGrid::CanEditShow()
{
    bool result = TvbkCustomGrid::CanEditShow();
    // The handler can only take the permission away, not grant it. UpdateEdit asks on each
    // refresh, so it should answer quickly and without side effects.
    if (result && OnCanEditCell)
        result = OnCanEditCell(this, Col(), Row());
    return result;
}

void TvbkCustomDrawGrid::DrawCell(int ACol, int ARow, const QRect& ARect, TvbkGridDrawState AState)
{
    if (OnDrawCell)
        OnDrawCell(this, ACol, ARow, ARect, AState);
}

bool TvbkCustomDrawGrid::SelectCell(int ACol, int ARow)
{
    // Starts as allowed, so a grid without a handler, or with one that does not touch the flag,
    // accepts the cell.
    bool canSelect = true;
    if (OnSelectCell)
        OnSelectCell(this, ACol, ARow, canSelect);
    return canSelect;
}

void TvbkCustomDrawGrid::ColumnMoved(int FromIndex, int ToIndex)
{
    if (OnColumnMoved)
        OnColumnMoved(this, FromIndex, ToIndex);
}

void TvbkCustomDrawGrid::RowMoved(int FromIndex, int ToIndex)
{
    if (OnRowMoved)
        OnRowMoved(this, FromIndex, ToIndex);
}

void TvbkCustomDrawGrid::TopLeftChanged()
{
    // The base class goes first, so the editor is already in its new place when the handler runs.
    TvbkCustomGrid::TopLeftChanged();
    if (OnTopLeftChanged)
        OnTopLeftChanged(this);
}

std::string TvbkCustomDrawGrid::GetEditText(int ACol, int ARow)
{
    std::string value;
    if (OnGetEditText)
        OnGetEditText(this, ACol, ARow, value);
    return value;
}

void TvbkCustomDrawGrid::SetEditText(int ACol, int ARow, const std::string& Value)
{
    // Called for each change while typing and again when the editor closes or moves on, so the
    // handler can get the same text more than once.
    if (OnSetEditText)
        OnSetEditText(this, ACol, ARow, Value);
}

std::string TvbkCustomDrawGrid::GetEditMask(int ACol, int ARow)
{
    std::string value;
    if (OnGetEditMask)
        OnGetEditMask(this, ACol, ARow, value);
    return value;
}
