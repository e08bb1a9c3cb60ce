// The string grid of unit CvbkGrids: cells, row and column views, merged
// ranges, custom fixed cells, alignment lists and the cell drawing.
#include "CvbkGrids.h"

#include "UvbkColorContrast.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace {

// A decimal 32-bit integer with optional leading blanks and sign; false for
// any other text.
bool TryStrToInt(const std::string& S, int& Value)
{
    // std::from_chars takes neither leading blanks nor a plus sign, so both are stepped over
    // first.
    size_t i = 0;
    while (i < S.size() && (S[i] == ' ' || S[i] == '\t'))
        ++i;
    if (i < S.size() && S[i] == '+')
        ++i;
    const char* first = S.data() + i;
    const char* last = S.data() + S.size();
    if (first == last)
        return false;
    // Parsed in 64 bits, so that a value just outside int, such as 3000000000, is read whole and
    // then refused by the range check.
    std::int64_t parsed = 0;
    const auto [end, ec] = std::from_chars(first, last, parsed);
    // The text must be used up to its end: "12 " and "12a" fail, and Value is left unchanged.
    if (ec != std::errc() || end != last || parsed < std::numeric_limits<int>::min() ||
        parsed > std::numeric_limits<int>::max())
        return false;
    Value = static_cast<int>(parsed);
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// TvbkStringGridStrings

int TvbkStringGridStrings::Count() const
{
    // The sign of FIndex tells what the view shows: a positive index is row FIndex - 1, a negative
    // one column -FIndex - 1, and 0 neither. An index of 3 is row 2 and an index of -3 column 2. A
    // row view has one string for each column, a column view one for each row.
    if (FIndex > 0)
        return FGrid->ColCount();
    if (FIndex < 0)
        return FGrid->RowCount();
    return 0;
}

std::string TvbkStringGridStrings::Get(int Index) const
{
    if (FIndex > 0)
        return FGrid->GetCells(Index, FIndex - 1);
    if (FIndex < 0)
        return FGrid->GetCells(-FIndex - 1, Index);
    return std::string();
}

void TvbkStringGridStrings::Put(int Index, const std::string& S)
{
    if (FIndex > 0)
        FGrid->SetCells(Index, FIndex - 1, S);
    else if (FIndex < 0)
        FGrid->SetCells(-FIndex - 1, Index, S);
}

void* TvbkStringGridStrings::GetObject(int Index) const
{
    if (FIndex > 0)
        return FGrid->GetObjects(Index, FIndex - 1);
    if (FIndex < 0)
        return FGrid->GetObjects(-FIndex - 1, Index);
    return nullptr;
}

void TvbkStringGridStrings::PutObject(int Index, void* AObject)
{
    if (FIndex > 0)
        FGrid->SetObjects(Index, FIndex - 1, AObject);
    else if (FIndex < 0)
        FGrid->SetObjects(-FIndex - 1, Index, AObject);
}

int TvbkStringGridStrings::Add(const std::string& S)
{
    // A view cannot grow, so the text goes into the first empty cell. An empty text is stored as
    // one blank, which keeps the cell from counting as free at the next Add. The result is -1 when
    // no cell is empty.
    const int count = Count();
    for (int i = 0; i < count; ++i)
        if (Get(i).empty()) {
            Put(i, S.empty() ? std::string(" ") : S);
            return i;
        }
    return -1;
}

void TvbkStringGridStrings::Assign(const TvbkStringGridStrings& Source)
{
    if (&Source == this)
        return;
    // Read first, so that a view that overlaps this one copies what it held.
    const int count = std::min(Count(), Source.Count());
    // The shorter view sets the count; cells of this view beyond it keep their content. Texts and
    // object pointers are paired so that both come from the state before the first Put.
    std::vector<std::pair<std::string, void*>> entries;
    entries.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        entries.emplace_back(Source.Get(i), Source.GetObject(i));
    BeginUpdate();
    try {
        for (int i = 0; i < count; ++i) {
            Put(i, entries[static_cast<size_t>(i)].first);
            PutObject(i, entries[static_cast<size_t>(i)].second);
        }
    } catch (...) {
        // The update is closed on a failure too, or the grid would go on collecting changes
        // without repainting.
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TvbkStringGridStrings::Assign(const TvbkStringList& Source)
{
    const int count = std::min(Count(), Source.Count());
    BeginUpdate();
    try {
        for (int i = 0; i < count; ++i) {
            Put(i, Source[i]);
            // Objects left from the earlier content are cleared, so that none stays attached to a
            // new text.
            PutObject(i, nullptr);
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TvbkStringGridStrings::Clear()
{
    if (FIndex > 0) {
        const int row = FIndex - 1;
        FGrid->ClearCells(0, FGrid->ColCount() - 1, row, row);
    } else if (FIndex < 0) {
        const int col = -FIndex - 1;
        FGrid->ClearCells(col, col, 0, FGrid->RowCount() - 1);
    }
}

void TvbkStringGridStrings::Insert(int, const std::string&)
{
    throw EvbkInvalidGridOperation("Cannot insert or delete rows from grid");
}

void TvbkStringGridStrings::Delete(int)
{
    throw EvbkInvalidGridOperation("Cannot insert or delete rows from grid");
}

void TvbkStringGridStrings::BeginUpdate()
{
    // Updates may nest: only the outermost BeginUpdate and its EndUpdate reach the grid.
    if (FUpdateCount++ == 0)
        FGrid->SetUpdateState(true);
}

void TvbkStringGridStrings::EndUpdate()
{
    if (FUpdateCount > 0 && --FUpdateCount == 0)
        FGrid->SetUpdateState(false);
}

TvbkStringList TvbkStringGridStrings::Strings() const
{
    TvbkStringList list;
    const int count = Count();
    for (int i = 0; i < count; ++i)
        list.Add(Get(i));
    return list;
}

// ---------------------------------------------------------------------------
// TvbkStringGrid

TvbkStringGrid::TvbkStringGrid(QWidget* AOwner)
    : TvbkDrawGrid(AOwner),
      // The grid starts with 5 rows and columns: the small quantum.
      FData(RowCount() > 256 ? SPALarge : SPASmall),
      FRows(RowCount() > 256 ? SPALarge : SPASmall),
      FCols(ColCount() > 512 ? SPALarge : SPASmall)
{
}

TvbkStringGrid::~TvbkStringGrid() = default;

TStringSparseList& TvbkStringGrid::EnsureDataRow(int ARow)
{
    // Rows get a record on their first write. The raw pointer is taken before the unique_ptr is
    // moved into FData, which owns the record from then on.
    TStringSparseList* row = FData.Get(ARow);
    if (!row) {
        auto created = std::make_unique<TStringSparseList>(ColCount() > 512 ? SPALarge : SPASmall);
        row = created.get();
        FData.Put(ARow, std::move(created));
    }
    return *row;
}

TvbkStringGridStrings& TvbkStringGrid::EnsureView(TSparseList<TvbkStringGridStrings>& List, int Index,
                                                   int ViewIndex)
{
    // The view is made at the first request and kept in the list, so later calls return the same
    // object. Index is its place in the list, ViewIndex the signed value the view works with.
    TvbkStringGridStrings* view = List.Get(Index);
    if (!view) {
        auto created = std::make_unique<TvbkStringGridStrings>(this, ViewIndex);
        view = created.get();
        List.Put(Index, std::move(created));
    }
    return *view;
}

std::string TvbkStringGrid::GetCells(int ACol, int ARow) const
{
    // Reading creates nothing: a row without a record reads as empty text.
    const TStringSparseList* row = FData.Get(ARow);
    return row ? row->Get(ACol) : std::string();
}

void TvbkStringGrid::SetCells(int ACol, int ARow, const std::string& Value)
{
    // Checked before EnsureDataRow, so that a bad column is reported before a row record is made
    // for it.
    if (ACol < 0)
        vbkListIndexError(ACol);
    EnsureDataRow(ARow).Put(ACol, Value);
    Update(ACol, ARow);
}

void* TvbkStringGrid::GetObjects(int ACol, int ARow) const
{
    const TStringSparseList* row = FData.Get(ARow);
    return row ? row->GetObject(ACol) : nullptr;
}

void TvbkStringGrid::SetObjects(int ACol, int ARow, void* Value)
{
    if (ACol < 0)
        vbkListIndexError(ACol);
    EnsureDataRow(ARow).PutObject(ACol, Value);
    Update(ACol, ARow);
}

TvbkStringGridStrings& TvbkStringGrid::GetCols(int Index)
{
    if (Index == std::numeric_limits<int>::max())
        vbkListIndexError(Index);  // a view's index is the column plus one
    // Column 3 gets the view index -4, which the view turns back with 4 - 1 = 3.
    return EnsureView(FCols, Index, -(Index + 1));
}

void TvbkStringGrid::SetCols(int Index, const TvbkStringGridStrings& Value)
{
    GetCols(Index).Assign(Value);
}

TvbkStringGridStrings& TvbkStringGrid::GetRows(int Index)
{
    if (Index == std::numeric_limits<int>::max())
        vbkListIndexError(Index);  // a view's index is the row plus one
    return EnsureView(FRows, Index, Index + 1);
}

void TvbkStringGrid::SetRows(int Index, const TvbkStringGridStrings& Value)
{
    GetRows(Index).Assign(Value);
}

void TvbkStringGrid::Update(int ACol, int ARow)
{
    // Within an update the change is only noted; SetUpdateState repaints once at the end.
    if (FUpdating)
        FNeedsUpdating = true;
    else if (HasMerged())
        InvalidateGrid();  // the cell may show in a box over others
    else
        InvalidateCell(ACol, ARow);
    // An editor open on the changed cell must show the new text, except while FEditUpdate is
    // raised: then SetEditText itself is storing the text, and the editor is left alone.
    if (ACol == Col() && ARow == Row() && FEditUpdate == 0 && FInplaceEdit && FInplaceEdit->isVisible())
        InvalidateEditor();
}

void TvbkStringGrid::SetUpdateState(bool Updating)
{
    FUpdating = Updating;
    if (!Updating && FNeedsUpdating) {
        FNeedsUpdating = false;
        InvalidateGrid();
    }
}

void TvbkStringGrid::ClearCells(int FromCol, int ToCol, int FromRow, int ToRow)
{
    if (FromCol < 0)
        vbkListIndexError(FromCol);
    if (FromRow < 0)
        vbkListIndexError(FromRow);
    bool changed = false;
    bool currentChanged = false;
    for (int r : FData.Indexes(FromRow, ToRow)) {
        TStringSparseList* row = FData.Get(r);
        if (!row)
            continue;
        const int before = row->Entries();
        // Asked before ClearRange, since afterwards the current cell would read as empty.
        if (r == Row() && Col() >= FromCol && Col() <= ToCol && !row->Get(Col()).empty())
            currentChanged = true;
        row->ClearRange(FromCol, ToCol);
        // A change in the number of entries is the sign that something was cleared; a row that
        // held nothing in these columns causes no repaint.
        changed = changed || row->Entries() != before;
    }
    if (!changed)
        return;
    if (FUpdating)
        FNeedsUpdating = true;
    else
        InvalidateGrid();
    if (currentChanged && FEditUpdate == 0 && FInplaceEdit && FInplaceEdit->isVisible())
        InvalidateEditor();
}

void TvbkStringGrid::Clear()
{
    ClearCells(0, ColCount() - 1, 0, RowCount() - 1);
}

int TvbkStringGrid::GetInt(int ACol, int ARow) const
{
    int value = 0;
    return TryStrToInt(GetCells(ACol, ARow), value) ? value : 0;
}

void TvbkStringGrid::SetInt(int ACol, int ARow, int Value)
{
    SetCells(ACol, ARow, std::to_string(Value));
}

// Merged ranges -----------------------------------------------------------------

void TvbkStringGrid::MergeCells(const TvbkGridRect& CellRect)
{
    FMergeCells.push_back(CellRect);
    // With default drawing off, DrawMerged paints the cells. The flag records that it was this
    // call that turned it off, so that ClearMerged does not turn on drawing the owner had switched
    // off.
    if (DefaultDrawing()) {
        FDefaultDrawingChanged = true;
        SetDefaultDrawing(false);
    }
    InvalidateGrid();
}

void TvbkStringGrid::ClearMerged()
{
    FMergeCells.clear();
    if (FDefaultDrawingChanged) {
        FDefaultDrawingChanged = false;
        FDefaultDrawing = true;  // no repaint here
    }
}

TvbkGridRect TvbkStringGrid::GetMergedRect(int Index) const
{
    if (Index < 0 || Index >= GetNumMerged())
        vbkListIndexError(Index);
    return FMergeCells[static_cast<size_t>(Index)];
}

void TvbkStringGrid::SetMergedRect(int Index, const TvbkGridRect& Value)
{
    if (Index < 0 || Index >= GetNumMerged())
        vbkListIndexError(Index);
    FMergeCells[static_cast<size_t>(Index)] = Value;
}

bool TvbkStringGrid::CellInMerged(int ACol, int ARow, bool& IsCorner, bool& IsLastCol,
                                  TvbkGridRect& MergeRect) const
{
    // The first range that holds the cell wins where ranges overlap. IsLastCol means the top right
    // cell only: for columns 1 to 3 and rows 2 to 5, cell (1, 2) is the corner, (3, 2) the last
    // column, and (3, 4) neither. MergeRect is left untouched when no range matches.
    for (const TvbkGridRect& range : FMergeCells)
        if (range.Contains(ACol, ARow)) {
            MergeRect = range;
            IsCorner = ACol == range.Left && ARow == range.Top;
            IsLastCol = ACol == range.Right && ARow == range.Top;
            return true;
        }
    IsCorner = false;
    IsLastCol = false;
    return false;
}

void TvbkStringGrid::FindOrigin(int& ACol, int& ARow)
{
    // Turns a cell inside a range into the range's top left cell, where the shared text is kept.
    // For columns 1 to 3 and rows 2 to 5, cell (2, 4) becomes (1, 2) and FNumMergedColumns 3 - 1 +
    // 1 = 3. A cell outside the ranges stays as it is.
    FMergeFound = false;
    for (const TvbkGridRect& range : FMergeCells)
        if (range.Contains(ACol, ARow)) {
            FMergeFound = true;
            if (range.Left >= 0)
                ACol = range.Left;
            if (range.Top >= 0)
                ARow = range.Top;
            FNumMergedColumns = range.Right - range.Left + 1;
            return;
        }
}

std::string TvbkStringGrid::GetMergedCells(int ACol, int ARow)
{
    FindOrigin(ACol, ARow);
    return GetCells(ACol, ARow);
}

void TvbkStringGrid::SetMergedCells(int ACol, int ARow, const std::string& Value)
{
    FindOrigin(ACol, ARow);
    SetCells(ACol, ARow, Value);
}

// Custom fixed cells --------------------------------------------------------------

void TvbkStringGrid::AddFixedCell(int ACol, int ARow)
{
    FCustomFixedCells.emplace_back(ACol, ARow);
}

void TvbkStringGrid::AddFixedRow(int ARow)
{
    FCustomFixedRows.push_back(ARow);
}

void TvbkStringGrid::AddFixedCol(int ACol)
{
    FCustomFixedCols.push_back(ACol);
}

bool TvbkStringGrid::IsFixed(int ACol, int ARow) const
{
    for (int c : FCustomFixedCols)
        if (c == ACol)
            return true;
    for (int r : FCustomFixedRows)
        if (r == ARow)
            return true;
    for (const QPoint& p : FCustomFixedCells)
        if (p.x() == ACol && p.y() == ARow)
            return true;
    return false;
}

void TvbkStringGrid::ClearFixed()
{
    FCustomFixedCells.clear();
    FCustomFixedRows.clear();
    FCustomFixedCols.clear();
}

void TvbkStringGrid::CopyCustomFixed(const TvbkStringGrid& AGrid)
{
    FCustomFixedCells = AGrid.FCustomFixedCells;
    FCustomFixedRows = AGrid.FCustomFixedRows;
    FCustomFixedCols = AGrid.FCustomFixedCols;
}

// Alignment and colours -------------------------------------------------------------

TAlignment TvbkStringGrid::ColAlign(int ACol, int ARow) const
{
    const TvbkStringList& list = (ARow < FixedRows() || ACol < FixedCols()) ? FFixedColumnsAlign : FColumnsAlign;
    if (ACol < 0 || ACol > list.Count() - 1)
        return taLeftJustify;
    int value = 0;
    // A line that is not a decimal integer counts as left alignment.
    if (!TryStrToInt(list[ACol], value))
        return taLeftJustify;
    // Only the low byte counts, so 257 becomes 1. A value that names no alignment is passed on and
    // ends in the default case of CellTextPos.
    return static_cast<TAlignment>(static_cast<std::uint8_t>(value));
}

void TvbkStringGrid::SetColumnAlign(const TvbkStringList& Value)
{
    FColumnsAlign.Lines() = Value.Lines();
    InvalidateGrid();
}

void TvbkStringGrid::SetFixedColumnAlign(const TvbkStringList& Value)
{
    FFixedColumnsAlign.Lines() = Value.Lines();
    InvalidateGrid();
}

void TvbkStringGrid::ClearAlign()
{
    FFixedColumnsAlign.Clear();
    FColumnsAlign.Clear();
}

void TvbkStringGrid::SetBlankColor(TColor Value)
{
    if (Value != FBlankColor) {
        FBlankColor = Value;
        InvalidateGrid();
    }
}

void TvbkStringGrid::SetCustomFixedColor(TColor Value)
{
    if (Value != FCustomFixedColor) {
        FCustomFixedColor = Value;
        InvalidateGrid();
    }
}

void TvbkStringGrid::SetColorBlanks(bool Value)
{
    if (Value != FColorBlanks) {
        FColorBlanks = Value;
        InvalidateGrid();
    }
}

// Editing and moves -----------------------------------------------------------------

std::string TvbkStringGrid::GetEditText(int ACol, int ARow)
{
    std::string value = GetCells(ACol, ARow);
    if (OnGetEditText)
        OnGetEditText(this, ACol, ARow, value);
    return value;
}

void TvbkStringGrid::SetEditText(int ACol, int ARow, const std::string& Value)
{
    // While the counter is raised, Update does not reset the inplace editor. It is lowered on a
    // failure too, otherwise the editor would no longer follow changes to its cell.
    ++FEditUpdate;
    try {
        if (Value != GetCells(ACol, ARow))
            SetCells(ACol, ARow, Value);
    } catch (...) {
        --FEditUpdate;
        throw;
    }
    --FEditUpdate;
    TvbkDrawGrid::SetEditText(ACol, ARow, Value);
}

void TvbkStringGrid::ColumnMoved(int FromIndex, int ToIndex)
{
    // Each row record keeps its own columns, so the move is made in each of them. The column views
    // hold only an index and show the moved content without a change.
    FData.ForAll([&](int, TStringSparseList& row) { row.Move(FromIndex, ToIndex); });
    InvalidateGrid();
    TvbkDrawGrid::ColumnMoved(FromIndex, ToIndex);
}

void TvbkStringGrid::RowMoved(int FromIndex, int ToIndex)
{
    FData.Move(FromIndex, ToIndex);
    InvalidateGrid();
    TvbkDrawGrid::RowMoved(FromIndex, ToIndex);
}

void TvbkStringGrid::TopLeftChanged()
{
    TvbkDrawGrid::TopLeftChanged();
    // A box spans cells that scroll separately.
    if (HasMerged())
        InvalidateGrid();
}

// Drawing ---------------------------------------------------------------------------

QPoint TvbkStringGrid::CellTextPos(const QRect& R, const std::string& S, TAlignment A) const
{
    // QRect::right() is x + width - 1; these are the edges just past the cell.
    const int right = R.x() + R.width();
    const int bottom = R.y() + R.height();
    // Left-aligned text needs no measuring.
    const int textWidth = (S.empty() || A == taLeftJustify) ? 0 : FCanvas.TextWidth(S);
    int x = 0;
    // With x 10, width 100 and a text 40 wide, right is 110: right-aligned text starts at 110 - 40
    // - 2 = 68, centred text at (10 + 110 - 40) / 2 = 40 and left-aligned text at 12.
    switch (A) {
    case taLeftJustify:
        x = R.x() + 2;
        break;
    case taRightJustify:
        x = right - textWidth - 2;
        break;
    case taCenter:
        x = (R.x() + right - textWidth) / 2;
        break;
    default:
        x = 0;  // the canvas's left edge
        break;
    }
    return QPoint(x, (R.y() + bottom - FCanvas.TextHeight(S)) / 2);
}

void TvbkStringGrid::WriteText(const QRect& R, const std::string& S, TAlignment A)
{
    const QPoint pos = CellTextPos(R, S, A);
    FCanvas.BrushClear = true;
    FCanvas.TextRect(R, pos.x(), pos.y(), S);
}

void TvbkStringGrid::FillCell(const QRect& R, TColor C)
{
    if (EffectiveDrawingStyle() == gdsClassic)
        FCanvas.FillRectColor(R, C);
    else
        FCanvas.GradientFillVertical(R, Color(), C);
}

void TvbkStringGrid::BlankFill(const QRect& R)
{
    const bool brushClear = FCanvas.BrushClear;
    FCanvas.FillRectColor(R, FBlankColor);
    // The brush ends with the grid's colour, whatever it was before; only the clear flag is given
    // back.
    FCanvas.BrushColor = Color();
    FCanvas.BrushClear = brushClear;
}

void TvbkStringGrid::DrawCell(int ACol, int ARow, const QRect& ARect, TvbkGridDrawState AState)
{
    // Cells the grid itself treats as fixed take the paths below. A custom fixed cell is handled
    // before the merge test, so inside a merged range it is still drawn as a cell of its own, and
    // the base DrawCell is not called for it.
    if (!AState.Contains(gdFixed) && IsFixed(ACol, ARow)) {
        // A custom fixed cell: its own colour and text, nothing else.
        FillCell(ARect, FCustomFixedColor);
        FCanvas.BrushColor = Color();
        FCanvas.BrushClear = true;
        FCanvas.Font = Font();
        const std::string text = GetCells(ACol, ARow);
        if (OnGetCellFont)
            OnGetCellFont(this, ACol, ARow, text, false, FCanvas.Font);
        WriteText(ARect, text, ColAlign(ACol, ARow));
        return;
    }
    // This path writes only the text, except for blank cells, which get their own fill when
    // FColorBlanks is on. An empty fixed cell is not coloured as blank.
    if (DefaultDrawing() && !HasMerged()) {
        const std::string text = GetCells(ACol, ARow);
        if (!FColorBlanks || !text.empty() || AState.Contains(gdFixed)) {
            if (OnGetCellFont)
                OnGetCellFont(this, ACol, ARow, text, false, FCanvas.Font);
            WriteText(ARect, text, ColAlign(ACol, ARow));
        } else {
            BlankFill(ARect);
        }
    }
    if (HasMerged())
        DrawMerged(ACol, ARow, ARect, AState);
    TvbkDrawGrid::DrawCell(ACol, ARow, ARect, AState);
}

void TvbkStringGrid::DrawMerged(int ACol, int ARow, const QRect& ARect, TvbkGridDrawState AState)
{
    // Each cell of a range that comes here draws the whole box, so the box is complete whichever
    // of its cells is repainted.
    FCanvas.Font = Font();
    bool isCorner = false;
    bool isLastCol = false;
    TvbkGridRect range;
    const bool merged = CellInMerged(ACol, ARow, isCorner, isLastCol, range);
    const std::string ownText = GetCells(ACol, ARow);
    // True for each cell of the box that holds the current cell, which lets the box act as one
    // focused cell below.
    const bool inRange = merged && range.Contains(Col(), Row());
    if (OnGetCellFont)
        OnGetCellFont(this, ACol, ARow, ownText, merged, FCanvas.Font);

    const TvbkGridOptions options = Options();
    TColor brush = Color();
    // A selected cell is highlighted unless it has the focus or its box holds the current cell;
    // goDrawFocusSelected or goRowSelect highlights those as well.
    if (AState.Contains(gdSelected) &&
        ((!inRange && !AState.Contains(gdFocused)) || options.Contains(goDrawFocusSelected) ||
         options.Contains(goRowSelect))) {
        brush = clHighlight;
        // The fill runs from the grid's colour down to the highlight (or is
        // the plain highlight): the text takes the colour that reads on all
        // of it.
        const TColor top = EffectiveDrawingStyle() == gdsClassic ? brush : Color();
        // Set after OnGetCellFont has run, so the highlight replaces a font colour chosen by the
        // handler.
        FCanvas.Font.Color = vbkReadableTextColor(top, brush, clHighlightText, clWindowText);
    } else if (AState.Contains(gdFixed)) {
        brush = FixedColor();
    }
    FCanvas.BrushColor = brush;

    QRect r;
    if (merged) {
        r = BoxRect(range.Left, range.Top, range.Right, range.Bottom);
        // The text of the top left cell stands for the whole box. The call also sets FMergeFound
        // and FNumMergedColumns.
        const std::string text = GetMergedCells(ACol, ARow);
        if (FColorBlanks && text.empty() && !AState.Contains(gdFixed))
            BlankFill(r);
        else {
            FillCell(r, brush);
            WriteText(r, text, taCenter);
        }
    } else {
        r = ARect;
        if (FColorBlanks && ownText.empty() && !AState.Contains(gdFixed))
            BlankFill(r);
        else {
            FillCell(r, brush);
            WriteText(r, ownText, ColAlign(ACol, ARow));
        }
    }
    // The focus frame goes around r, the whole box for a merged cell. It is left out when the
    // editor is always shown or whole rows are selected.
    if ((inRange || AState.Contains(gdFocused)) &&
        !(options.Contains(goEditing) && options.Contains(goAlwaysShowEditor)) && !options.Contains(goRowSelect))
        FCanvas.DrawFocusRect(r);
}
