// The grid printer: a string grid on paper through the page printer, with a
// page header (caption, grid name, file name) and footer (print time, user,
// page number), optional lines above the grid, fixed rows and columns
// repeated on every piece, cell colours and frames. A grid larger than a
// page is split into page-sized pieces across and down, laid out side by
// side or one below the other where they fit (vbkGridPrintLayout.h); the
// page can turn to landscape by itself, and a grid can be forced onto one
// page by shrinking its font.
//
// With its own page printer the grid printer starts and ends the print job
// itself. With a page printer given through SetPrn the caller starts and
// ends the job: Print then neither starts, sets up nor ends it (and does not
// turn the page, which would need a new job), and PrintOnOnePage also skips
// the page set-up; several grids can so share one job.
//
// Whichever way a print ends, a failure included, the printer is back in the
// orientation it had, the margins and the grid font are as before and the
// page printer's columns are restored; a job of its own that failed is
// aborted and the error passes to the caller.
#pragma once

#include "CvbkGrids.h"
#include "UvbkPlatformPrinter.h"
#include "Zav.Base.StringList.h"
#include "vbkGridPrintLayout.h"

#include <cstdint>
#include <memory>
#include <string>

class TvbkPrintObject;
struct TvbkFontData;

class TvbkGridPrinter {
public:
    TvbkGridPrinter();
    ~TvbkGridPrinter();
    TvbkGridPrinter(const TvbkGridPrinter&) = delete;
    TvbkGridPrinter& operator=(const TvbkGridPrinter&) = delete;

    // The grid to print; not owned.
    TvbkStringGrid* Grid = nullptr;
    // The page printer: its own one unless another was given; giving one
    // frees the own one and uses the given one without owning it (nullptr:
    // none, and nothing prints).
    TvbkPrintObject* Prn() const { return FPrn; }
    void SetPrn(TvbkPrintObject* Value);
    bool OwnsPrn() const { return FOwnPrn != nullptr; }

    // The number of the first page printed; advanced by printing.
    std::int32_t PageNum = 1;
    // The platform printer's orientation.
    TPrinterOrientation PrinterOrientation() const;
    void SetPrinterOrientation(TPrinterOrientation Value);
    // Lines printed above the grid on its first page (copied).
    const TvbkStringList& InitialLines() const { return FInitialLines; }
    void SetInitialLines(const TvbkStringList& Value) { FInitialLines.Lines() = Value.Lines(); }
    bool UsePageNumbers = true;
    // First part of the header text and the print job's title.
    std::string DefaultCaption;
    // Appended to the caption with ". ".
    std::string GridName;
    // Shown in the header after FileIDStr.
    std::string FileName;
    // Appended to the footer.
    std::string UserName;
    bool ColorFixedCells = true;
    bool ColorCells = false;
    bool ColorBlanks = false;
    bool DrawGrid = true;
    // Columns printed as rows.
    bool TransPoseGrid = false;
    std::string FileIDStr;
    std::string PrintedIDStr;
    std::string PageIDStr;
    // Page margins, mm.
    std::int32_t LeftMargin = 25;
    std::int32_t RightMargin = 15;
    std::int32_t TopMargin = 15;
    std::int32_t BottomMargin = 15;
    // Space added to every column and inner spacing of cell texts, mm.
    std::int32_t ColumnSpace = 3;
    std::int32_t CellSpace = 1;
    // The cells' font (and the initial lines' after the first), the header
    // and footer's and the first initial line's; the setters copy.
    const TFont& GridFont() const { return FGridFont; }
    void SetGridFont(const TFont& Value) { FGridFont = Value; }
    const TFont& HeadFootFont() const { return FHeadFootFont; }
    void SetHeadFootFont(const TFont& Value) { FHeadFootFont = Value; }
    const TFont& HeadingFont() const { return FHeadingFont; }
    void SetHeadingFont(const TFont& Value) { FHeadingFont = Value; }
    // Asked for each cell before it is measured and before it is printed
    // (with the grid, the cell's column and row in the grid, its own text,
    // whether it lies in a merged range and the grid font, which it may
    // change for that cell).
    TvbkGetCellFontEvent OnGetCellFont;
    // Turn to landscape when the grid is too wide for portrait.
    bool AutoOrientation = false;

    // Starts the print job (unless one of the page printer runs) and sets
    // up the page: margins, detail area, header, footer and page number.
    void SetupGridPage();
    // Prints Grid, split over pages as needed.
    void Print();
    // Prints Grid from the current page on, shrinking the grid font by 1 pt
    // at a time (not below 6 pt) until it fits the width.
    void PrintOnOnePage();

    // The layout of the last print (kept until the next).
    const TvbkPrintSheet& LastSheet() const { return FSheet; }
    const TvbkColumnMeasures& LastColumns() const { return FColumns; }
    const TvbkGridPagePlan& LastPlan() const { return FPlan; }
    const TvbkGridPlacement& LastPlacement() const { return FPlacement; }
    const TvbkGridPageMetrics& LastMetrics() const { return FMetrics; }

private:
    struct TRestore;
    // The caption, ". " and the grid name (either alone when the other is
    // empty).
    std::string JobTitle() const;
    void SetupPage();
    void MakeWorkCopy();
    void MeasureColumns();
    TvbkGridPageMetrics PageMetrics();
    void ApplyFont(const TvbkFontData& Font);
    TFont CellFont(int ACol, int ARow, const std::string& Text, bool IsMerged);
    double TextWidth(const TFont& Font, const std::string& Text);
    void TurnMargins(bool ToLandscape);
    void PrintSingle(bool SetUpAgain);
    void PrintPlacement();
    void DefinePieceColumns(const TvbkGridPiece& Piece, double X);
    void PrintRow(const TvbkGridPiece& Piece, const std::vector<TvbkPrintRange>& Merges, int PieceRow);
    void PrintCell(const TvbkGridPiece& Piece, const std::vector<TvbkPrintRange>& Merges, int PieceCol,
                   int PieceRow);

    std::unique_ptr<TvbkPrintObject> FOwnPrn;
    TvbkPrintObject* FPrn = nullptr;
    TvbkStringList FInitialLines;
    TFont FGridFont;
    TFont FHeadFootFont;
    TFont FHeadingFont;

    // Working state of one print.
    TvbkPrintSheet FSheet;
    TvbkColumnMeasures FColumns;
    TvbkGridPagePlan FPlan;
    TvbkGridPlacement FPlacement;
    TvbkGridPageMetrics FMetrics;
    double FDetailTop = 0;  // mm from the paper's top edge
    int FPageAtStart = 1;
    bool FColumnsSaved = false;
    // The grid's colours, read with the work copy.
    TColor FColor = 0;
    TColor FFixedColor = 0;
    TColor FGridLineColor = 0;
    TColor FFixedLineColor = 0;
    TColor FBlankColor = 0;
    TColor FCustomFixedColor = 0;
    bool FGridColorBlanks = false;
};
