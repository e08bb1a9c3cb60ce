// Stands in for the spreadsheet program that the table export drives: a
// workbook of worksheets held in memory, with the few operations the export
// uses (cell values, bold and italic, interior colours, merged centred
// ranges, column fitting, the selected cell and frozen panes), saved as an
// .xlsx file and handed to the desktop's program for such files.
//
// Rows and columns are counted from 1, as the spreadsheet program counts
// them. Texts are UTF-8. A string cell is always a string: no cell is ever
// a formula.
#pragma once

#include "Zav.Base.PlatformExceptions.h"

#include <QString>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A failing spreadsheet operation (the platform's exception kind).
class EvbkSpreadsheetError : public Exception {
public:
    explicit EvbkSpreadsheetError(const std::string& message) : Exception(message) {}
};

// The format's limits.
inline constexpr int vbkSheetMaxRows = 1048576;
inline constexpr int vbkSheetMaxCols = 16384;
inline constexpr int vbkSheetMaxTextLength = 32767;  // characters of one cell
inline constexpr int vbkSheetMaxNameLength = 31;     // characters of a sheet name

// What a cell holds: a number (shown in NumberFormat, "" for general) or a
// string.
struct TvbkSheetValue {
    bool IsNumber = false;
    double Number = 0;
    std::string NumberFormat;
    std::string Text;

    static TvbkSheetValue FromNumber(double Value, std::string Format = {})
    {
        TvbkSheetValue v;
        v.IsNumber = true;
        v.Number = Value;
        v.NumberFormat = std::move(Format);
        return v;
    }
    static TvbkSheetValue FromText(std::string Value)
    {
        TvbkSheetValue v;
        v.Text = std::move(Value);
        return v;
    }
};

// An inclusive cell range, rows and columns from 1.
struct TvbkSheetRange {
    int Row1 = 1;
    int Col1 = 1;
    int Row2 = 1;
    int Col2 = 1;
    bool Contains(int Row, int Col) const { return Row1 <= Row && Row <= Row2 && Col1 <= Col && Col <= Col2; }
    bool Overlaps(const TvbkSheetRange& R) const
    {
        return Row1 <= R.Row2 && R.Row1 <= Row2 && Col1 <= R.Col2 && R.Col1 <= Col2;
    }
};

class TvbkWorksheet {
public:
    std::string Name;

    // Cells.Item[Row, Column] := value. A text longer than the format's
    // limit is cut to it (whole characters).
    void SetValue(int Row, int Col, const TvbkSheetValue& Value);
    void SetFontStyle(int Row, int Col, bool Bold, bool Italic);
    // Interior.Color; RGB is 0xRRGGBB.
    void SetInteriorColor(int Row, int Col, std::uint32_t RGB);
    // Range.HorizontalAlignment := centred and Range.Merge. A range that
    // overlaps one merged before stays as it is (the first merge wins).
    void MergeCentered(const TvbkSheetRange& Range);
    // EntireColumn.AutoFit over every used column: each column becomes as
    // wide as its longest text line (cells of merged ranges not counted).
    void AutoFitColumns();
    // Range.Select of one cell.
    void Select(int Row, int Col);
    void Select(const std::string& Reference);
    // Worksheet.Range[Cell1, Cell2] of two "A1"-style references; raises
    // EvbkSpreadsheetError for a reference that names no cell.
    static TvbkSheetRange Range(const std::string& Cell1, const std::string& Cell2);
    // The row and column of an "A1"-style reference.
    static std::pair<int, int> ParseReference(const std::string& Reference);
    // Freezes the panes above and left of the selected cell.
    void FreezePanes();
    // A picture (the bytes of a PNG file) over the sheet, its top left
    // corner at the cell's, WidthPx by HeightPx pixels of the sheet (96 per
    // inch). Raises EvbkSpreadsheetError for a cell outside the format's
    // limits or a size that is not positive.
    struct TPicture {
        int Row = 1;
        int Col = 1;
        std::string Png;
        double WidthPx = 0;
        double HeightPx = 0;
    };
    void InsertPicture(int Row, int Col, std::string Png, double WidthPx, double HeightPx);
    const std::vector<TPicture>& Pictures() const { return FPictures; }
    // The row's height in points (at most 409, the format's limit).
    void SetRowHeight(int Row, double Points);
    const std::map<int, double>& RowHeights() const { return FRowHeights; }

    // Reading back (the export's tests and the writer).
    struct TCell {
        TvbkSheetValue Value;
        bool Bold = false;
        bool Italic = false;
        bool HasFill = false;
        std::uint32_t Fill = 0;
        bool Centered = false;
    };
    const std::map<std::pair<int, int>, TCell>& Cells() const { return FCells; }
    const TCell* Cell(int Row, int Col) const;
    const std::vector<TvbkSheetRange>& Merges() const { return FMerges; }
    // Column widths in characters by column, as fitted.
    const std::map<int, double>& ColumnWidths() const { return FWidths; }
    std::pair<int, int> Selected() const { return FSelected; }
    // The cell at which the panes are frozen; (0, 0) when none are.
    std::pair<int, int> FrozenAt() const { return FFrozen; }

private:
    TCell& At(int Row, int Col);

    std::map<std::pair<int, int>, TCell> FCells;  // by (row, column)
    std::vector<TvbkSheetRange> FMerges;
    std::map<int, double> FWidths;
    std::vector<TPicture> FPictures;
    std::map<int, double> FRowHeights;
    std::pair<int, int> FSelected{1, 1};
    std::pair<int, int> FFrozen{0, 0};
};

// The workbook of the stand-in: Workbooks.Add gives one worksheet; added
// worksheets go in front of the active one and become active.
class TvbkSpreadsheetWorkbook {
public:
    TvbkSpreadsheetWorkbook();

    int Count() const { return static_cast<int>(FSheets.size()); }
    // Worksheets.Item(Index), from 1.
    TvbkWorksheet& Item(int Index);
    // Worksheets.Add (Count 1, a plain worksheet) in front of the active one.
    TvbkWorksheet& Add();
    TvbkWorksheet& Active() { return *FSheets[static_cast<size_t>(FActive)]; }

    // Writes the workbook as an .xlsx file at File (created or replaced).
    // Raises EvbkSpreadsheetError when a sheet name is refused or the file
    // cannot be written.
    void SaveAs(const std::filesystem::path& File, const std::filesystem::path& TempFolder) const;

private:
    std::vector<std::unique_ptr<TvbkWorksheet>> FSheets;
    int FActive = 0;
};

// The folder of exported workbooks, below the user's local application-data
// folder (created with access for the user alone). Raises
// EvbkSpreadsheetError when there is none or it cannot be created.
std::filesystem::path vbkSpreadsheetExportFolder();

// Saves the workbook as a new file in the export folder, named Base with a
// date and time and, when that name is taken, a number: written as
// "<name>.part" first and renamed to "<name>" only once complete; a failure
// removes the part file and raises EvbkSpreadsheetError. Gives the file.
std::filesystem::path vbkSaveSpreadsheet(const TvbkSpreadsheetWorkbook& Workbook, const std::string& Base);

// Opens a document with the desktop's program for its kind; true when one
// was started.
using TvbkDocumentOpener = std::function<bool(const std::filesystem::path& File)>;
// Installs the opener of the whole program (an empty function: the desktop's,
// QDesktopServices::openUrl) and returns the one installed before. Main
// thread only.
TvbkDocumentOpener vbkSetDocumentOpener(TvbkDocumentOpener Opener);
bool vbkOpenDocument(const std::filesystem::path& File);
