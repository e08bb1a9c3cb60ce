/*
 * Prints a string grid by turning it first into a layout and then into drawing calls. The grid is
 * copied into a work sheet, its columns are measured with the printer's fonts, the sheet is
 * planned as pieces and placed on pages, and the placement is then drawn row by row and cell by
 * cell. These stages hand their results on through FSheet, FColumns, FMetrics, FPlan and
 * FPlacement, so each must run after the one before it and again when the font or orientation
 * changes. A guard object built at the start of a print puts the changed settings back on every
 * way out.
 */
#include "CvbkGridPrinter.h"

#include "UvbkPlatformPathEllipsis.h"
#include "UvbkTranslate.h"
#include "Zav.Base.FontData.h"
#include "vbkPrnObj.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

std::string T(const char* Text)
{
    return vbkTranslate(Text).toStdString();
}

// A font sized in pixels reports no positive point size, so its pixels are converted at 96 per
// inch: 16 px gives 12 pt, 11 px gives 8.25 and so 8 pt. The result is at least 1 pt, and a font
// with neither size gets 8 pt.
TvbkFontData ToFontData(const TFont& Font)
{
    TvbkFontData f;
    f.Name = Font.family().toStdString();
    int size = Font.pointSize();
    if (size <= 0) {
        size = Font.pixelSize() > 0
                   ? std::max(1, static_cast<int>(std::lround(Font.pixelSize() * 72.0 / 96.0)))
                   : 8;
    }
    vbkSetFontSize(f, size);
    TFontStyles style = 0;
    style |= Font.bold() ? fsBold : 0;
    style |= Font.italic() ? fsItalic : 0;
    style |= Font.underline() ? fsUnderline : 0;
    style |= Font.strikeOut() ? fsStrikeOut : 0;
    f.Style = style;
    f.Color = Font.Color;
    return f;
}

TFont MakeFont(const char* Family, int Size, bool Bold)
{
    QFont q{QString::fromLatin1(Family)};
    q.setPointSize(Size);
    q.setBold(Bold);
    return TFont(q, clBlack);
}

// Counts UTF-8 characters rather than bytes by skipping continuation bytes (binary 10xxxxxx):
// "Größe" has 7 bytes but counts as 5.
std::size_t CodePoints(const std::string& Text)
{
    std::size_t n = 0;
    for (const char c : Text) {
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return n;
}

double Sum(const std::vector<double>& Widths)
{
    double s = 0;
    for (double w : Widths) {
        s += w;
    }
    return s;
}

}  // namespace

// Whatever way a print ends: a job of its own still open is aborted, and
// the orientation, margins, grid font, the page printer's columns and the
// font of a given page printer's canvas are as they were.
struct TvbkGridPrinter::TRestore {
    // Must be built before the print changes anything, as it records the values found now. It
    // reads FPrn without a check, so callers rule out a null page printer first.
    explicit TRestore(TvbkGridPrinter& AOwner)
        : G(AOwner),
          Own(AOwner.OwnsPrn()),
          Left(AOwner.LeftMargin),
          Right(AOwner.RightMargin),
          Top(AOwner.TopMargin),
          Bottom(AOwner.BottomMargin),
          Font(AOwner.FGridFont)
    {
        if (!Own && G.FPrn->Canvas != nullptr) {
            CanvasFont = G.FPrn->Canvas->Font;
            HasCanvasFont = true;
        }
    }
    ~TRestore()
    {
        // Printing still being on here means that Quit was not reached. Errors from Abort are
        // swallowed because this destructor may run while another exception unwinds, where a
        // second one would end the program.
        if (Own && G.FPrn->Printing) {
            try {
                G.FPrn->Abort();
            } catch (...) {
            }
        }
        G.LeftMargin = Left;
        G.RightMargin = Right;
        G.TopMargin = Top;
        G.BottomMargin = Bottom;
        G.FGridFont = Font;
        if (Turned) {
            try {
                Printer().SetOrientation(Orientation);
            } catch (...) {
            }
        }
        if (ColumnsSaved) {
            G.FPrn->RestoreSavedColumns();
        }
        if (HasCanvasFont && G.FPrn->Canvas != nullptr) {
            G.FPrn->Canvas->Font = CanvasFont;
        }
    }
    TRestore(const TRestore&) = delete;
    TRestore& operator=(const TRestore&) = delete;

    void SaveColumns()
    {
        // The flag is set only after the save succeeded, so the destructor never restores columns
        // that were not saved.
        if (!ColumnsSaved) {
            G.FPrn->SaveCurrentColumns();
            ColumnsSaved = true;
        }
    }
    void Turn(TPrinterOrientation To)
    {
        // Only the first turn records the orientation. Print may turn to landscape and back, and
        // the second call must not take landscape for the state to return to. The flag is set
        // before the printer is touched, so a turn that fails halfway is undone too.
        if (!Turned) {
            Orientation = Printer().Orientation();
            Turned = true;
        }
        Printer().SetOrientation(To);
    }

    // A reference to the printer being restored, so the guard must not outlive it.
    TvbkGridPrinter& G;
    bool Own;
    std::int32_t Left, Right, Top, Bottom;
    TFont Font;
    bool Turned = false;
    TPrinterOrientation Orientation = poPortrait;
    bool ColumnsSaved = false;
    TvbkFontData CanvasFont;
    bool HasCanvasFont = false;
};

// FPrn can take its pointer from FOwnPrn because the class declares FOwnPrn first, and members are
// initialized in order of declaration. The three labels are translated once, here; callers may
// replace them afterwards.
TvbkGridPrinter::TvbkGridPrinter()
    : FOwnPrn(std::make_unique<TvbkPrintObject>()),
      FPrn(FOwnPrn.get()),
      FGridFont(MakeFont("Arial", 8, false)),
      FHeadFootFont(MakeFont("Arial", 8, false)),
      FHeadingFont(MakeFont("Arial", 12, true))
{
    FileIDStr = T("File:");
    PrintedIDStr = T("Printed:");
    PageIDStr = T("Page:");
}

// Defined here, where TvbkPrintObject is complete; the header only declares that type, and the
// unique_ptr needs its full definition to delete it.
TvbkGridPrinter::~TvbkGridPrinter() = default;

void TvbkGridPrinter::SetPrn(TvbkPrintObject* Value)
{
    // This is more than a shortcut: handing back the own page printer would otherwise free it
    // below and leave FPrn pointing at the freed object.
    if (Value == FPrn) {
        return;
    }
    FOwnPrn.reset();
    FPrn = Value;
}

TPrinterOrientation TvbkGridPrinter::PrinterOrientation() const
{
    return Printer().Orientation();
}

void TvbkGridPrinter::SetPrinterOrientation(TPrinterOrientation Value)
{
    if (FPrn != nullptr) {
        FPrn->SetOrientation(Value);
    } else {
        Printer().SetOrientation(Value);
    }
}

// --- Fonts and measures --------------------------------------------------------

void TvbkGridPrinter::ApplyFont(const TvbkFontData& Font)
{
    // Skips the call when the canvas already has this font, which is frequent as cells are
    // measured and printed one after another. Without a canvas the font is always passed on.
    if (FPrn->Canvas != nullptr && FPrn->Canvas->Font == Font) {
        return;
    }
    FPrn->SetFontInformation(Font);
}

TFont TvbkGridPrinter::CellFont(int ACol, int ARow, const std::string& Text, bool IsMerged)
{
    // Starts from the current grid font, so cells follow when PrintSingle shrinks it. The event
    // expects grid coordinates, so they are swapped back for a transposed sheet: sheet column 2,
    // row 5 is asked for as grid column 5, row 2.
    TFont font = FGridFont;
    if (OnGetCellFont) {
        const int col = FSheet.Transposed ? ARow : ACol;
        const int row = FSheet.Transposed ? ACol : ARow;
        OnGetCellFont(Grid, col, row, Text, IsMerged, font);
    }
    return font;
}

double TvbkGridPrinter::TextWidth(const TFont& Font, const std::string& Text)
{
    // Leaves Font applied on the page printer; code that needs another font afterwards has to
    // apply it itself.
    ApplyFont(ToFontData(Font));
    return FPrn->GetTextWidth_mm(Text);
}

void TvbkGridPrinter::MakeWorkCopy()
{
    // The later steps read texts, alignments, merges and colours from this copy and not from the
    // grid, so a transposed grid needs no special handling in them except in CellFont.
    TvbkPrintSheet s;
    s.Resize(Grid->ColCount(), Grid->RowCount());
    s.FixedCols = Grid->FixedCols();
    s.FixedRows = Grid->FixedRows();
    for (int r = 0; r < s.RowCount; ++r) {
        for (int c = 0; c < s.ColCount; ++c) {
            const std::size_t i = s.Index(c, r);
            s.Texts[i] = Grid->GetCells(c, r);
            s.Aligns[i] = static_cast<std::uint8_t>(Grid->ColAlign(c, r));
            s.CustomFixed[i] = Grid->IsFixed(c, r) ? 1 : 0;
        }
    }
    for (int i = 0; i < Grid->GetNumMerged(); ++i) {
        const TvbkGridRect m = Grid->GetMergedRect(i);
        // Clips each merged range to the sheet and drops those wholly outside. With 4 columns, a
        // range over columns 2 to 6 becomes 2 to 3, while one over 4 to 6 becomes 4 to 3 and is
        // left out.
        TvbkPrintRange r{std::max(m.Left, 0), std::max(m.Top, 0), std::min(m.Right, s.ColCount - 1),
                         std::min(m.Bottom, s.RowCount - 1)};
        if (r.Left <= r.Right && r.Top <= r.Bottom) {
            s.Merged.push_back(r);
        }
    }
    FSheet = TransPoseGrid ? vbkTransposedSheet(s) : std::move(s);
    FColor = Grid->Color();
    FFixedColor = Grid->FixedColor();
    FGridLineColor = Grid->GridLineColor();
    FFixedLineColor = Grid->FixedLineColor();
    FBlankColor = Grid->BlankColor();
    FGridColorBlanks = Grid->ColorBlanks();
    FCustomFixedColor = Grid->CustomFixedColor();
}

void TvbkGridPrinter::MeasureColumns()
{
    FPrn->SetCellSpace_mm(static_cast<float>(CellSpace));
    FColumns = vbkMeasureColumns(
        FSheet,
        [this](int ACol, int ARow, const std::string& Text, bool IsMerged) {
            // The font is asked for with the cell's own text from the sheet, as PrintCell does,
            // even if the text to be measured differs from it. Both must agree, or a cell would be
            // measured in one font and printed in another.
            return TextWidth(CellFont(ACol, ARow, FSheet.Text(ACol, ARow), IsMerged), Text);
        },
        ColumnSpace, CellSpace);
}

TvbkGridPageMetrics TvbkGridPrinter::PageMetrics()
{
    // Line heights depend on the font in effect, so each font is applied just before its height is
    // read. FDetailTop is refreshed here as well; PrintPlacement adds it to every vertical
    // position.
    TvbkGridPageMetrics m;
    ApplyFont(ToFontData(FHeadingFont));
    m.HeadingLine = FPrn->GetLineHeightmm();
    ApplyFont(ToFontData(FGridFont));
    m.GridLine = FPrn->GetLineHeightmm();
    m.PageWidth = FPrn->GetPageWidth_mm();
    m.DetailHeight = FPrn->GetDetailHeight_mm();
    m.InitialLines = FInitialLines.Count();
    FDetailTop = TvbkPrintObject::Inchmm(FPrn->DetailTop);
    // Example with the detail area at 20 mm and lines of 4 mm: after SetupPage the last line
    // stands at 16, which gives 0; after one line written at 20 the grid starts 4 mm down. The
    // small tolerance absorbs rounding between inches and millimetres.
    const double last = FPrn->GetYPosition_mm();
    // Nothing written on the page yet: the grid starts at the detail top.
    m.Position = last >= FDetailTop - 1e-4 ? std::max(0.0, last + m.GridLine - FDetailTop) : 0.0;
    return m;
}

// --- The page ------------------------------------------------------------------

std::string TvbkGridPrinter::JobTitle() const
{
    return DefaultCaption.empty() || GridName.empty() ? DefaultCaption + GridName
                                                      : DefaultCaption + ". " + GridName;
}

void TvbkGridPrinter::SetupGridPage()
{
    if (FPrn == nullptr) {
        return;
    }
    if (!FPrn->Printing) {
        FPrn->SetTitle(JobTitle());
        FPrn->Start();
    }
    SetupPage();
}

void TvbkGridPrinter::SetupPage()
{
    // Heights follow the grid and header fonts, so this must run again after the grid font
    // changes. With a top margin of 15 mm and grid lines of 4 mm the header spans 15 to 21 and the
    // detail area starts at 25. At the foot, the detail area ends 5 mm above the footer.
    TvbkPrintObject& p = *FPrn;
    p.SetMargins_mm(static_cast<float>(TopMargin), static_cast<float>(BottomMargin),
                    static_cast<float>(LeftMargin), static_cast<float>(RightMargin));
    const TvbkFontData grid = ToFontData(FGridFont);
    const TvbkFontData headFoot = ToFontData(FHeadFootFont);
    ApplyFont(grid);
    const float gridLine = p.GetLineHeightmm();
    ApplyFont(headFoot);
    const float headFootLine = p.GetLineHeightmm();
    const float pageWidth = TvbkPrintObject::Inchmm(p.TotalPageWidthInches);
    const float pageHeight = TvbkPrintObject::Inchmm(p.TotalPageHeightInches);
    const float left = static_cast<float>(LeftMargin);
    const float right = pageWidth - static_cast<float>(RightMargin);
    const float top = static_cast<float>(TopMargin);
    const float bottom = pageHeight - static_cast<float>(BottomMargin);
    // At least one pixel, since 0.2 mm can round to none at a low resolution.
    const std::uint16_t rule = static_cast<std::uint16_t>(std::max(1, p.mmToPixelsVertical(0.2f)));

    p.SetDetailTopBottom_mm(top + 2.5f * gridLine, bottom - headFootLine - 5.0f);
    p.SetHeaderDimensions_mm(left, top, right, top + 1.5f * gridLine, false, rule, 0, true, psSolid);

    const std::string title = JobTitle();
    if (p.Title() != title) {
        p.SetTitle(title);
    }
    std::string header = title;
    if (!FileName.empty()) {
        const std::string before = title + ". " + FileIDStr + " ";
        // The room left for the file name is what remains of the header's width after the title
        // and label, measured while the header font is still applied.
        const double room = right - left - p.GetTextWidth_mm(before);
        // A header line holds at most 240 characters: a name that would pass
        // them counts as too wide, so it is shortened with its dots kept.
        const std::size_t beforeChars = CodePoints(before);
        header = before + vbkCompactPath(FileName, room, [&p, beforeChars](const std::string& S) {
                     return beforeChars + CodePoints(S) > 240 ? std::numeric_limits<double>::infinity()
                                                              : p.GetTextWidth_mm(S);
                 });
    }
    p.SetHeaderInformation_mm(1, top, header, 0, headFoot);

    p.SetFooterDimensions_mm(left, bottom - headFootLine, right, bottom, false, rule, 0, true, psSolid);
    std::string footer =
        PrintedIDStr + " " +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm")).toStdString();
    if (!UserName.empty()) {
        footer += ". " + UserName;
    }
    p.SetFooterInformation_mm(1, bottom - headFootLine + 1.0f, footer, 0, headFoot);
    if (UsePageNumbers) {
        // The offset between the wanted number and the printer's own page count: with PageNum 7 on
        // the job's third page it is 4. PageNum advances only after a print, so setting the page
        // up again gives the same offset.
        p.PageOffset = PageNum - (p.Printing ? Printer().PageNumber() : 1);
        p.SetPageNumberInformation_mm(bottom - headFootLine + 1.0f, PageIDStr + " %d", 2, headFoot);
    } else {
        // The page printer is kept between prints, so a number set by an earlier one has to be
        // cleared.
        p.PageNumber.Text.clear();
    }
    p.SetCellSpace_mm(static_cast<float>(CellSpace));
    // Must precede the positioning below, which goes up by one line of the grid font. PageMetrics
    // relies on that position to recognise an empty page.
    ApplyFont(grid);
    // Nothing written yet: the next line is the detail area's first.
    p.SetYPosition_inch(p.DetailTop - p.GetLineHeightInches());
}

void TvbkGridPrinter::TurnMargins(bool ToLandscape)
{
    // All four are copied first because each assignment overwrites a value another one needs. The
    // margins move with the paper's edges: left 25 and the others 15 become top 25 and the others
    // 15. The second branch is the exact inverse, so turning there and back changes nothing.
    const std::int32_t l = LeftMargin;
    const std::int32_t r = RightMargin;
    const std::int32_t t = TopMargin;
    const std::int32_t b = BottomMargin;
    if (ToLandscape) {
        LeftMargin = b;
        BottomMargin = r;
        RightMargin = t;
        TopMargin = l;
    } else {
        LeftMargin = t;
        TopMargin = r;
        RightMargin = b;
        BottomMargin = l;
    }
}

// --- Printing ------------------------------------------------------------------

void TvbkGridPrinter::Print()
{
    if (Grid == nullptr || FPrn == nullptr) {
        return;
    }
    TRestore restore(*this);
    restore.SaveColumns();
    MakeWorkCopy();
    // A given page printer is used as the caller set it up; with the own one the page must be set
    // up before planning, as the plan depends on the detail area's size.
    const bool own = OwnsPrn();
    if (own) {
        SetupGridPage();
    }
    // Kept as one step because a change of orientation alters the page metrics, and all three
    // results have to match the page being printed.
    const auto plan = [this] {
        MeasureColumns();
        FMetrics = PageMetrics();
        FPlan = vbkPlanGridPages(FSheet, FColumns.Widths, FMetrics);
    };
    plan();
    // A negative Across means the columns do not fit the page width. Only the page set-up has been
    // done at this point, so the job can be aborted and started anew in the other orientation
    // before any of the grid is written.
    if (own && AutoOrientation && FPlan.Across < 0 && Printer().Orientation() == poPortrait) {
        const bool fittedDown = FPlan.Down > 0;
        FPrn->Abort();
        restore.Turn(poLandscape);
        TurnMargins(true);
        SetupGridPage();
        plan();
        if (fittedDown && FPlan.Down < 0) {
            // Landscape would need more pages down than portrait did.
            FPrn->Abort();
            restore.Turn(poPortrait);
            TurnMargins(false);
            SetupGridPage();
            plan();
        }
    }
    FPrn->SetTransparentText(true);
    FPageAtStart = FPrn->PageNumbers;
    if (FPlan.OnePage()) {
        // PrintSingle replaces the plan with a one-piece plan and may shrink the grid font
        // further.
        PrintSingle(own);
    } else {
        FPlacement = vbkPlaceGridPieces(FSheet, FPlan, FMetrics);
        PrintPlacement();
    }
    // Counts the page the print began on as well: from page 1 to page 3 adds 3. If printing
    // throws, this is skipped and PageNum keeps its value.
    PageNum += FPrn->PageNumbers - FPageAtStart + 1;
    if (own) {
        FPrn->Quit();
    }
}

void TvbkGridPrinter::PrintOnOnePage()
{
    if (Grid == nullptr || FPrn == nullptr) {
        return;
    }
    TRestore restore(*this);
    restore.SaveColumns();
    const bool own = OwnsPrn();
    // The own page printer may already be running, because a caller can use SetupGridPage
    // beforehand. The page set-up itself is left to PrintSingle, which repeats it for each font
    // size it tries.
    if (own && !FPrn->Printing) {
        FPrn->SetTitle(JobTitle());
        FPrn->Start();
    }
    FPrn->SetTransparentText(true);
    MakeWorkCopy();
    MeasureColumns();
    FPageAtStart = FPrn->PageNumbers;
    PrintSingle(own);
    PageNum += FPrn->PageNumbers - FPageAtStart + 1;
    if (own) {
        FPrn->Quit();
    }
}

void TvbkGridPrinter::PrintSingle(bool SetUpAgain)
{
    // The font shrinks while the columns are wider than the paper less both
    // margins and 10 mm; every column is measured again from its widest row.
    const double limit =
        TvbkPrintObject::Inchmm(FPrn->TotalPageWidthInches) - LeftMargin - RightMargin - 10.0;
    const auto measure = [this](int ACol, int ARow, const std::string& Text, bool IsMerged) {
        return TextWidth(CellFont(ACol, ARow, FSheet.Text(ACol, ARow), IsMerged), Text);
    };
    const auto shrink = [&] {
        // The columns must be measured again at once, as both loops judge the new size by
        // FColumns. The guard in the calling method brings the original font back after the print.
        FGridFont.setPointSize(FGridFont.pointSize() - 1);
        vbkRemeasureColumns(FSheet, measure, ColumnSpace, CellSpace, FColumns);
    };
    while (Sum(FColumns.Widths) > limit && FGridFont.pointSize() > 6) {
        shrink();
    }
    // It shrinks on while the rows run past the page's detail area, so
    // that the grid stays on its one page (the detail area follows the
    // grid font's line height).
    for (;;) {
        // Comes before PageMetrics, because a smaller font moves the detail area that the metrics
        // describe.
        if (SetUpAgain) {
            SetupPage();
        }
        FMetrics = PageMetrics();
        FPlan = vbkOnePiecePlan(FSheet, FColumns.Widths);
        FPlacement = vbkPlaceGridPieces(FSheet, FPlan, FMetrics);
        // At 6 pt the loop gives up shrinking, and a grid that is still too tall is printed over
        // several pages.
        if (FPlacement.PageCount <= 1 || FGridFont.pointSize() <= 6) {
            break;
        }
        shrink();
    }
    PrintPlacement();
}

void TvbkGridPrinter::PrintPlacement()
{
    TvbkPrintObject& p = *FPrn;
    int page = 0;
    // Counts pages from the one current when printing starts, as 0, and only moves forward: a
    // request for page 2 from page 0 starts two pages, one for an earlier page does nothing. Lines
    // and rows must therefore come in ascending page order.
    const auto toPage = [&p, &page](int Page) {
        for (; page < Page; ++page) {
            p.NewPage();
        }
    };
    for (std::size_t i = 0; i < FPlacement.InitialLines.size(); ++i) {
        const TvbkPlacedLine& line = FPlacement.InitialLines[i];
        toPage(line.Page);
        ApplyFont(ToFontData(i == 0 ? FHeadingFont : FGridFont));
        p.SetYPosition_mm(static_cast<float>(FDetailTop + line.Y));
        p.WriteLine_mm(-1, -2, FInitialLines[static_cast<int>(i)]);
    }
    const double left = p.PixelsTommHorizontal(p.LeftPix());
    for (const TvbkPlacedPiece& placed : FPlacement.Pieces) {
        const TvbkGridPiece& piece = FPlan.Pieces[static_cast<std::size_t>(placed.Piece)];
        const std::vector<TvbkPrintRange> merges = vbkPieceMerges(FSheet, piece);
        // The columns are defined anew for each piece, since its columns and its distance from the
        // left margin differ from those of the piece before.
        DefinePieceColumns(piece, left + placed.X);
        for (std::size_t k = 0; k < placed.Rows.size(); ++k) {
            toPage(placed.Rows[k].Page);
            // Positions are set absolutely from the detail top, so a piece placed beside another
            // can start higher up than the last row written.
            p.SetYPosition_mm(static_cast<float>(FDetailTop + placed.Rows[k].Y));
            PrintRow(piece, merges, static_cast<int>(k));
        }
    }
    // The last cell may have left a font of its own applied; whatever follows in a shared job
    // starts with the grid font.
    ApplyFont(ToFontData(FGridFont));
}

void TvbkGridPrinter::DefinePieceColumns(const TvbkGridPiece& Piece, double X)
{
    // Columns are numbered from 1 and laid end to end: from X 25, widths of 30 and 20 give columns
    // starting at 25 and 55. Piece.Cols holds sheet columns, which is how repeated fixed columns
    // find their widths.
    FPrn->InitCols();
    double x = X;
    for (std::size_t i = 0; i < Piece.Cols.size() && i < static_cast<std::size_t>(MaxGridPrintColumns); ++i) {
        const double w = FColumns.Widths[static_cast<std::size_t>(Piece.Cols[i])];
        FPrn->CreateColumn_mm(static_cast<std::uint16_t>(i + 1), static_cast<float>(x),
                              static_cast<float>(w));
        x += w;
    }
}

void TvbkGridPrinter::PrintRow(const TvbkGridPiece& Piece, const std::vector<TvbkPrintRange>& Merges,
                               int PieceRow)
{
    // The same cap as in DefinePieceColumns, as a cell beyond it would have no column to print in.
    const int cols = std::min(static_cast<int>(Piece.Cols.size()), MaxGridPrintColumns);
    for (int i = 0; i < cols; ++i) {
        PrintCell(Piece, Merges, i, PieceRow);
    }
}

void TvbkGridPrinter::PrintCell(const TvbkGridPiece& Piece, const std::vector<TvbkPrintRange>& Merges,
                                int PieceCol, int PieceRow)
{
    TvbkPrintObject& p = *FPrn;
    // Two sets of coordinates are in use: positions within the piece for merges, fixed cells and
    // paper columns, and sheet positions for texts, alignment, fonts and widths.
    const int col = Piece.Cols[static_cast<std::size_t>(PieceCol)];
    const int row = Piece.Rows[static_cast<std::size_t>(PieceRow)];
    const std::string& own = FSheet.Text(col, row);
    const TvbkPrintRange* range = nullptr;
    for (const TvbkPrintRange& m : Merges) {
        if (m.Contains(PieceCol, PieceRow)) {
            range = &m;
            break;
        }
    }
    const bool merged = range != nullptr;
    // The later cells of a range are neither written nor framed; its first
    // column on every row fills and frames the whole range there.
    if (merged && PieceCol != range->Left) {
        return;
    }
    const TFont font = CellFont(col, row, own, merged);
    // Tested by the position in the piece, because every piece repeats the fixed rows and columns
    // at its start.
    const bool fixed = PieceRow < std::min(FSheet.FixedRows, FSheet.RowCount) ||
                       PieceCol < std::min(FSheet.FixedCols, FSheet.ColCount);
    const bool custom = !fixed && FSheet.IsCustomFixed(col, row);
    const int c1 = PieceCol + 1;
    // Piece columns count from 0 and paper columns from 1: a range over piece columns 2 to 4
    // covers paper columns 3 to 5. The end is held to the last column that was defined.
    const int c2 = merged ? std::min(range->Right, MaxGridPrintColumns - 1) + 1 : c1;
    const TvbkFontData gridFont = ToFontData(FGridFont);

    bool fill = false;
    TColor fillColor = clWhite;
    // Fixed cells stay unfilled when ColorFixedCells is off, even if ColorCells is on; custom
    // fixed cells are then treated like ordinary ones. The blank colour needs an empty, unmerged
    // cell and the setting both here and in the grid.
    if (fixed) {
        fill = ColorFixedCells;
        fillColor = FFixedColor;
    } else if (custom && ColorFixedCells) {
        fill = true;
        fillColor = FCustomFixedColor;
    } else if (ColorCells) {
        fill = true;
        fillColor = own.empty() && !merged && ColorBlanks && FGridColorBlanks ? FBlankColor : FColor;
    }
    // The fill comes before the text, which it would otherwise cover. It uses the grid font, as
    // the frame does, so that a cell's own font has no influence on either.
    if (fill) {
        ApplyFont(gridFont);
        p.FillCellRange(c1, c2, psClear, fillColor, bsSolid, fillColor);
    }

    // A range over rows 3 to 5 gets its text on row 3 only; rows 4 and 5 are just filled and
    // framed.
    if (!merged || PieceRow == range->Top) {
        ApplyFont(ToFontData(font));
        if (merged) {
            p.WriteLineColumnCenterRange_mm(static_cast<std::uint16_t>(c1), static_cast<std::uint16_t>(c2),
                                            -2, FSheet.MergedText(col, row));
        } else {
            // Ordinary texts are cut to the column's width, measured in the cell font applied
            // above; fixed cells are written in full.
            const std::string text =
                fixed ? own
                      : vbkCutToWidth(own, FColumns.Widths[static_cast<std::size_t>(col)], ColumnSpace,
                                      [&p](const std::string& S) { return p.GetTextWidth_mm(S); });
            switch (FSheet.Align(col, row)) {
                case taRightJustify:
                    p.WriteLineColumnRight_mm(static_cast<std::uint16_t>(c1), -2, text);
                    break;
                case taCenter:
                    p.WriteLineColumnCenter_mm(static_cast<std::uint16_t>(c1), -2, text);
                    break;
                default:
                    p.WriteLineColumnLeft_mm(static_cast<std::uint16_t>(c1), -2, text);
                    break;
            }
        }
    }

    if (DrawGrid) {
        ApplyFont(gridFont);
        // Custom fixed cells do not count as fixed here, so they get the ordinary line colour even
        // where they are filled with their own colour.
        const TColor line = fixed && ColorFixedCells ? FFixedLineColor : FGridLineColor;
        p.FrameCellRange(c1, c2, psSolid, line);
    }
}
