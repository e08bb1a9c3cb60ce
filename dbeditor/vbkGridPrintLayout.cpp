#include "vbkGridPrintLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double Eps = 1e-9;

// Where the last UTF-8 character of the text starts.
std::size_t LastCodePointStart(const std::string& Text)
{
    std::size_t at = Text.size();
    while (at > 0) {
        --at;
        if ((static_cast<unsigned char>(Text[at]) & 0xC0) != 0x80) {
            break;
        }
    }
    return at;
}

// Where each sheet line (column or row) lands in the piece, -1 where the
// piece leaves it out.
std::vector<int> PieceIndexes(const std::vector<int>& Lines, int Count)
{
    std::vector<int> at(static_cast<std::size_t>(std::max(Count, 0)), -1);
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        if (Lines[i] >= 0 && Lines[i] < Count) {
            at[static_cast<std::size_t>(Lines[i])] = static_cast<int>(i);
        }
    }
    return at;
}

// The piece position of From and of the consecutive sheet lines after it up
// to To that follow it in the piece too.
void MapRun(const std::vector<int>& At, int From, int To, int& First, int& Last)
{
    First = From >= 0 && From < static_cast<int>(At.size()) ? At[static_cast<std::size_t>(From)] : -1;
    Last = First;
    if (First < 0) {
        return;
    }
    for (int line = From + 1; line <= To && line < static_cast<int>(At.size()); ++line) {
        if (At[static_cast<std::size_t>(line)] != Last + 1) {
            break;
        }
        ++Last;
    }
}

std::vector<int> Range(int From, int To)
{
    std::vector<int> lines;
    for (int i = From; i <= To; ++i) {
        lines.push_back(i);
    }
    return lines;
}

double PieceWidth(const std::vector<double>& Widths, const std::vector<int>& Cols)
{
    std::vector<double> w;
    w.reserve(Cols.size());
    for (int c : Cols) {
        w.push_back(Widths[static_cast<std::size_t>(c)]);
    }
    return vbkGridWidth(w);
}

// Height of a piece of Rows rows (fixed rows included).
double PieceHeight(int Rows, const TvbkGridPageMetrics& Page, bool WithInitialLines)
{
    return (Rows + 1) * Page.GridLine + (WithInitialLines ? Page.InitialHeight() : 0.0);
}

// Splits the rows of the columns Cols (data columns FirstCol..LastCol) into
// pieces that stay below the detail height; the first CountInitial pieces
// count the initial lines and start at the page's position.
std::vector<TvbkGridPiece> SplitDown(const TvbkPrintSheet& Sheet, const std::vector<double>& Widths,
                                     const std::vector<int>& Cols, int FirstCol, int LastCol,
                                     const TvbkGridPageMetrics& Page, int CountInitial)
{
    std::vector<TvbkGridPiece> pieces;
    const int fixed = std::min(Sheet.FixedRows, Sheet.RowCount);
    int next = fixed;
    do {
        TvbkGridPiece piece;
        piece.FirstCol = FirstCol;
        piece.LastCol = LastCol;
        piece.Cols = Cols;
        piece.Width = PieceWidth(Widths, Cols);
        piece.CountsInitialLines = static_cast<int>(pieces.size()) < CountInitial;
        const double room = piece.CountsInitialLines ? Page.DetailHeight - Page.Position : Page.DetailHeight;
        piece.FirstRow = next;
        int count = 0;
        while (next < Sheet.RowCount) {
            const double height = PieceHeight(fixed + count + 1, Page, piece.CountsInitialLines);
            if (height >= room - Eps && count > 0) {
                break;  // the row that reaches the detail height starts the next piece
            }
            ++count;
            ++next;
            if (height >= room - Eps) {
                break;  // the piece's only data row stays with it
            }
        }
        piece.LastRow = next - 1;
        piece.Rows = Range(0, fixed - 1);
        for (int r = piece.FirstRow; r <= piece.LastRow; ++r) {
            piece.Rows.push_back(r);
        }
        pieces.push_back(std::move(piece));
    } while (next < Sheet.RowCount);
    return pieces;
}

// Splits the columns into pieces narrower than the page, each with the
// fixed columns and all rows.
std::vector<TvbkGridPiece> SplitAcross(const TvbkPrintSheet& Sheet, const std::vector<double>& Widths,
                                       const TvbkGridPageMetrics& Page)
{
    std::vector<TvbkGridPiece> pieces;
    const int fixed = std::min(Sheet.FixedCols, Sheet.ColCount);
    const int maxData = std::max(1, MaxGridPrintColumns - fixed);
    int next = fixed;
    do {
        TvbkGridPiece piece;
        piece.FirstRow = std::min(Sheet.FixedRows, Sheet.RowCount);
        piece.LastRow = Sheet.RowCount - 1;
        piece.Rows = Range(0, Sheet.RowCount - 1);
        piece.CountsInitialLines = pieces.empty();
        piece.FirstCol = next;
        piece.Cols = Range(0, fixed - 1);
        int count = 0;
        while (next < Sheet.ColCount) {
            piece.Cols.push_back(next);
            const double width = PieceWidth(Widths, piece.Cols);
            const bool full = width >= Page.PageWidth - Eps || count + 1 > maxData;
            if (full && count > 0) {
                piece.Cols.pop_back();  // the column that reaches the page width starts the next piece
                break;
            }
            ++count;
            ++next;
            if (full) {
                break;  // a column wider than the page is a piece of its own
            }
        }
        piece.LastCol = next - 1;
        piece.Width = PieceWidth(Widths, piece.Cols);
        pieces.push_back(std::move(piece));
    } while (next < Sheet.ColCount);
    return pieces;
}

TvbkGridPiece WholeSheet(const TvbkPrintSheet& Sheet, const std::vector<double>& Widths)
{
    TvbkGridPiece piece;
    piece.FirstCol = std::min(Sheet.FixedCols, Sheet.ColCount);
    piece.LastCol = Sheet.ColCount - 1;
    piece.FirstRow = std::min(Sheet.FixedRows, Sheet.RowCount);
    piece.LastRow = Sheet.RowCount - 1;
    piece.CountsInitialLines = true;
    piece.Cols = Range(0, Sheet.ColCount - 1);
    piece.Rows = Range(0, Sheet.RowCount - 1);
    piece.Width = PieceWidth(Widths, piece.Cols);
    return piece;
}

// Page rows of Size pieces each, in order.
std::vector<std::vector<int>> Group(int Count, int Size)
{
    std::vector<std::vector<int>> rows;
    for (int i = 0; i < Count; ++i) {
        if (i % std::max(Size, 1) == 0) {
            rows.emplace_back();
        }
        rows.back().push_back(i);
    }
    return rows;
}

}  // namespace

// --- The work copy -------------------------------------------------------------

void TvbkPrintSheet::Resize(int ACols, int ARows)
{
    ColCount = std::max(ACols, 0);
    RowCount = std::max(ARows, 0);
    const std::size_t n = static_cast<std::size_t>(ColCount) * static_cast<std::size_t>(RowCount);
    Texts.assign(n, std::string());
    Aligns.assign(n, 0);
    CustomFixed.assign(n, 0);
    Merged.clear();
}

bool TvbkPrintSheet::MergedAt(int ACol, int ARow, TvbkPrintRange& Range) const
{
    for (const TvbkPrintRange& r : Merged) {
        if (r.Contains(ACol, ARow)) {
            Range = r;
            return true;
        }
    }
    return false;
}

const std::string& TvbkPrintSheet::MergedText(int ACol, int ARow) const
{
    TvbkPrintRange r;
    if (MergedAt(ACol, ARow, r) && r.Left >= 0 && r.Top >= 0 && r.Left < ColCount && r.Top < RowCount) {
        return Text(r.Left, r.Top);
    }
    return Text(ACol, ARow);
}

TvbkPrintSheet vbkTransposedSheet(const TvbkPrintSheet& Sheet)
{
    TvbkPrintSheet t;
    t.Resize(Sheet.RowCount, Sheet.ColCount);
    t.FixedCols = Sheet.FixedRows;
    t.FixedRows = Sheet.FixedCols;
    t.Transposed = !Sheet.Transposed;
    for (int r = 0; r < Sheet.RowCount; ++r) {
        for (int c = 0; c < Sheet.ColCount; ++c) {
            const std::size_t from = Sheet.Index(c, r);
            const std::size_t to = t.Index(r, c);
            t.Texts[to] = Sheet.Texts[from];
            t.Aligns[to] = Sheet.Aligns[from];
            t.CustomFixed[to] = Sheet.CustomFixed[from];
        }
    }
    for (const TvbkPrintRange& m : Sheet.Merged) {
        t.Merged.push_back({m.Top, m.Left, m.Bottom, m.Right});
    }
    return t;
}

std::vector<TvbkPrintRange> vbkPieceMerges(const TvbkPrintSheet& Sheet, const TvbkGridPiece& Piece)
{
    const std::vector<int> cols = PieceIndexes(Piece.Cols, Sheet.ColCount);
    const std::vector<int> rows = PieceIndexes(Piece.Rows, Sheet.RowCount);
    std::vector<TvbkPrintRange> merges;
    for (const TvbkPrintRange& m : Sheet.Merged) {
        TvbkPrintRange p;
        MapRun(cols, m.Left, m.Right, p.Left, p.Right);
        MapRun(rows, m.Top, m.Bottom, p.Top, p.Bottom);
        if (p.Left < 0 || p.Top < 0 || (p.Left == p.Right && p.Top == p.Bottom)) {
            continue;
        }
        merges.push_back(p);
    }
    return merges;
}

// --- Measures ------------------------------------------------------------------

namespace {

double CellWidth(const TvbkPrintSheet& Sheet, const TvbkCellMeasure& Measure, double ColumnSpace, int ACol,
                 int ARow)
{
    TvbkPrintRange m;
    if (Sheet.MergedAt(ACol, ARow, m)) {
        const int n = std::max(1, m.Right - m.Left + 1);
        return (Measure(ACol, ARow, Sheet.MergedText(ACol, ARow), true) + n * ColumnSpace) / n;
    }
    return Measure(ACol, ARow, Sheet.Text(ACol, ARow), false) + ColumnSpace;
}

void AdjustFirstColumn(const TvbkPrintSheet& Sheet, double ColumnSpace, double CellSpace,
                       std::vector<double>& Widths)
{
    if (Sheet.FixedCols > 0 && !Widths.empty()) {
        Widths[0] = Widths[0] - ColumnSpace + 2 * CellSpace;
    }
}

}  // namespace

TvbkColumnMeasures vbkMeasureColumns(const TvbkPrintSheet& Sheet, const TvbkCellMeasure& Measure,
                                     double ColumnSpace, double CellSpace)
{
    TvbkColumnMeasures m;
    m.Widths.assign(static_cast<std::size_t>(Sheet.ColCount), 0.0);
    m.WidestRows.assign(static_cast<std::size_t>(Sheet.ColCount), 0);
    for (int r = 0; r < Sheet.RowCount; ++r) {
        for (int c = 0; c < Sheet.ColCount; ++c) {
            const double w = CellWidth(Sheet, Measure, ColumnSpace, c, r);
            if (w > m.Widths[static_cast<std::size_t>(c)]) {
                m.Widths[static_cast<std::size_t>(c)] = w;
                m.WidestRows[static_cast<std::size_t>(c)] = r;
            }
        }
    }
    AdjustFirstColumn(Sheet, ColumnSpace, CellSpace, m.Widths);
    return m;
}

void vbkRemeasureColumns(const TvbkPrintSheet& Sheet, const TvbkCellMeasure& Measure, double ColumnSpace,
                         double CellSpace, TvbkColumnMeasures& Columns)
{
    for (int c = 0; c < Sheet.ColCount && c < static_cast<int>(Columns.Widths.size()); ++c) {
        const int r =
            std::clamp(Columns.WidestRows[static_cast<std::size_t>(c)], 0, std::max(Sheet.RowCount - 1, 0));
        Columns.Widths[static_cast<std::size_t>(c)] =
            Sheet.RowCount > 0 ? CellWidth(Sheet, Measure, ColumnSpace, c, r) : ColumnSpace;
    }
    AdjustFirstColumn(Sheet, ColumnSpace, CellSpace, Columns.Widths);
}

double vbkGridWidth(const std::vector<double>& Widths)
{
    double sum = 0;
    for (double w : Widths) {
        sum += w;
    }
    return std::round(sum + 5);
}

int vbkFitCount(double Room, double Size)
{
    if (Size <= 0) {
        return std::numeric_limits<int>::max();
    }
    if (Size <= Room + Eps) {
        return static_cast<int>(std::trunc(Room / Size + Eps));
    }
    if (Room <= 0) {
        return -std::numeric_limits<int>::max();
    }
    return -static_cast<int>(std::trunc(Size / Room)) - 1;
}

double TvbkGridPageMetrics::InitialHeight() const
{
    return InitialLines > 0 ? HeadingLine + InitialLines * GridLine : 0.0;
}

// --- The page plan ----------------------------------------------------------------

TvbkGridPagePlan vbkOnePiecePlan(const TvbkPrintSheet& Sheet, const std::vector<double>& Widths)
{
    TvbkGridPagePlan plan;
    plan.Across = 1;
    plan.Down = 1;
    plan.Pieces.push_back(WholeSheet(Sheet, Widths));
    plan.PageRows = {{0}};
    return plan;
}

TvbkGridPagePlan vbkPlanGridPages(const TvbkPrintSheet& Sheet, const std::vector<double>& Widths,
                                  const TvbkGridPageMetrics& Page)
{
    TvbkGridPagePlan plan;
    plan.Across = vbkFitCount(Page.PageWidth, vbkGridWidth(Widths));
    if (Sheet.ColCount > MaxGridPrintColumns && plan.Across > 0) {
        plan.Across = -1;
    }
    plan.Down = vbkFitCount(Page.DetailHeight - Page.Position, PieceHeight(Sheet.RowCount, Page, true));
    if (plan.OnePage()) {
        TvbkGridPagePlan one = vbkOnePiecePlan(Sheet, Widths);
        one.Across = plan.Across;
        one.Down = plan.Down;
        return one;
    }
    const int fixedCols = std::min(Sheet.FixedCols, Sheet.ColCount);
    if (plan.Across > 0) {
        plan.Pieces = SplitDown(Sheet, Widths, Range(0, Sheet.ColCount - 1), fixedCols, Sheet.ColCount - 1,
                                Page, plan.Across);
        plan.PageRows = Group(static_cast<int>(plan.Pieces.size()), plan.Across);
        plan.SideBySide = true;
    } else if (plan.Down > 0) {
        plan.Pieces = SplitAcross(Sheet, Widths, Page);
        plan.PageRows = Group(static_cast<int>(plan.Pieces.size()), plan.Down);
    } else {
        const std::vector<TvbkGridPiece> across = SplitAcross(Sheet, Widths, Page);
        for (std::size_t a = 0; a < across.size(); ++a) {
            std::vector<TvbkGridPiece> down = SplitDown(Sheet, Widths, across[a].Cols, across[a].FirstCol,
                                                        across[a].LastCol, Page, a == 0 ? 1 : 0);
            std::vector<int> row;
            for (TvbkGridPiece& piece : down) {
                row.push_back(static_cast<int>(plan.Pieces.size()));
                plan.Pieces.push_back(std::move(piece));
            }
            plan.PageRows.push_back(std::move(row));
        }
    }
    return plan;
}

// --- Placement -----------------------------------------------------------------

TvbkGridPlacement vbkPlaceGridPieces(const TvbkPrintSheet& Sheet, const TvbkGridPagePlan& Plan,
                                     const TvbkGridPageMetrics& Page)
{
    TvbkGridPlacement out;
    const double line = Page.GridLine;
    const int fixedRows = std::min(Sheet.FixedRows, Sheet.RowCount);
    int page = 0;
    int lastPage = 0;
    double y = Page.Position;
    for (int i = 0; i < Page.InitialLines; ++i) {
        out.InitialLines.push_back({0, y});
        y += i == 0 ? Page.HeadingLine : line;
    }
    if (Page.InitialLines > 0) {
        y += line;  // the empty line under them
    }
    const auto linesLeft = [&](double At) {
        return line > 0 ? static_cast<int>(std::floor((Page.DetailHeight - At) / line + Eps)) : 0;
    };

    bool side = Plan.SideBySide;
    for (std::size_t r = 0; r < Plan.PageRows.size(); ++r) {
        const std::vector<int>& row = Plan.PageRows[r];
        if (r > 0) {
            page = lastPage + 1;
            y = 0;
        }
        if (r + 1 == Plan.PageRows.size() && row.size() > 1 && !side &&
            vbkFitCount(Page.PageWidth, Plan.Pieces[static_cast<std::size_t>(row[0])].Width) >= 2) {
            side = true;
        }
        double rowTop = y;
        double x = 0;
        bool freshPage = false;
        for (std::size_t j = 0; j < row.size(); ++j) {
            const TvbkGridPiece& piece = Plan.Pieces[static_cast<std::size_t>(row[j])];
            if (side) {
                if (j > 0 && (freshPage || x + piece.Width > Page.PageWidth + Eps)) {
                    page = lastPage + 1;
                    x = 0;
                    rowTop = 0;
                }
                freshPage = false;
                y = rowTop;
            } else if (j > 0) {
                y += line;  // the empty line between pieces
                if (linesLeft(y) < fixedRows + 1) {
                    page = lastPage + 1;
                    y = 0;
                }
            }
            TvbkPlacedPiece placed;
            placed.Piece = row[j];
            placed.X = side ? x : 0;
            const int piecePage = page;
            for (std::size_t k = 0; k < piece.Rows.size(); ++k) {
                if (y + line > Page.DetailHeight + Eps && y > Eps) {
                    page = std::max(page, lastPage) + 1;
                    y = 0;
                }
                placed.Rows.push_back({page, y});
                lastPage = std::max(lastPage, page);
                y += line;
            }
            out.Pieces.push_back(std::move(placed));
            if (side) {
                x += piece.Width;
                if (page != piecePage) {
                    freshPage = true;  // a piece that ran over: the next one on a page of its own
                }
                page = piecePage;
            }
        }
        page = lastPage;
    }
    out.PageCount = lastPage + 1;
    return out;
}

std::string vbkCutToWidth(const std::string& Text, double Width, double Space,
                          const std::function<double(const std::string&)>& Measure)
{
    std::string s = Text;
    while (!s.empty() && Measure(s) + Space > Width + Eps) {
        s.erase(LastCodePointStart(s));
    }
    return s;
}
