// What the program does with its string grids besides showing them: fitting
// column widths to the texts, the colours of the result tables, sorting body
// rows by one column with a comparison chosen by kind, and exporting one
// grid, or the grids on the pages of a tab widget, into a new spreadsheet
// workbook that is then opened with the desktop's program for it.
#pragma once

#include "CvbkGrids.h"
#include "UvbkSpreadsheetAutomation.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.StringList.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QTabWidget;

enum TColSortType : std::uint8_t { cstText, cstNumber, cstDate, cstTime, cstComboIndex, cstChecked, cstCustom };
enum TSortDirection : std::uint8_t { sdAscending, sdDescending };
// Negative when S1 sorts first, zero when equal, positive when S2 sorts first.
using TCustomCompareFunc = double (*)(const std::string& S1, const std::string& S2);
// One entry per page; an entry may be none.
using TStringsArray = std::vector<const TvbkStringList*>;

// Fits every column to its widest text (+ 6 px); with OnlyGrow a column only
// widens. Merged ranges then share out the widest unmerged text of their
// columns.
void AutoSizeGridColumns(TvbkStringGrid& Grid, bool OnlyGrow);

// The colours of the result tables.
inline constexpr TColor vbkResultFixedColor = 0xEBF0F0;
inline constexpr TColor vbkResultFixedLineColor = 0x99A8AC;
inline constexpr TColor vbkResultGridLineColor = 0xD8E9EC;
void SetGridColors(TvbkDrawGrid& Grid);

// The comparison of two cell texts of one column by kind, under the user's
// number format; negative when A sorts first.
double vbkCompareCellTexts(const std::string& A, const std::string& B, TColSortType SortType,
                           TCustomCompareFunc CustomCompareFunc);

// A time of day as a fraction of a day: "H:MM", or the program's
// "HH:MM:SS" (with ".zzz" when there are milliseconds).
bool vbkTextToClock(std::string_view Text, double& Value);

// The row quicksort of the grids: the first row of a range is the pivot;
// rows are scanned forward from the next row while they compare <= 0 with
// it and backward from the last row while they compare > 0; each pair found
// changes places; the pivot then changes places with the last row of the
// lower part and both parts are sorted alike (the smaller one first, so the
// depth of nesting stays small). Compare(A, B) < 0 when row A sorts before
// row B. Nothing happens when FirstRow >= LastRow.
void vbkQuickSortRows(int FirstRow, int LastRow, const std::function<double(int A, int B)>& Compare,
                      const std::function<void(int A, int B)>& Exchange);

// Sorts rows FirstRow..LastRow of the grid on column ACol. Rows change
// places whole (texts and objects); fixed rows, merged ranges and alignment
// lines stay.
void SortGridRows(TvbkStringGrid& Grid, int FirstRow, int LastRow, int ACol, TColSortType SortType,
                  TSortDirection SortDirection, TCustomCompareFunc CustomCompareFunc);

// The number a cell text stands for in the spreadsheet: a text with the
// decimal separator of FS exactly once converts after trailing "%" and every
// thousands separator are removed. Percent tells whether the text ended with
// "%". False (Number untouched) for every other text.
bool vbkSpreadsheetNumber(const std::string& Text, const TvbkFormatSettings& FS, double& Number, bool& Percent);
// The cell a grid text becomes: a number for what vbkSpreadsheetNumber
// converts (a percentage as its fraction in a percent format) and for a
// plain integer without a leading zero; a string for everything else, texts
// that start with "=", "+", "-" or "@" included.
TvbkSheetValue vbkSpreadsheetCellValue(const std::string& Text, const TvbkFormatSettings& FS);

// The letters of column N counted from 0: A..Z, AA..ZZ, AAA..XFD.
std::string vbkColumnLetters(int N);
// "A1"-style reference of a column and row counted from 1.
std::string vbkCellReference(int Col, int Row);

// The sheet name of a tab caption: the first MaxLength characters, the
// characters the format refuses ("/", "\", "?", "*", "[", "]", ":") and an
// apostrophe at either end replaced by "_"; "Sheet" for an empty caption.
std::string vbkCleanSheetName(const std::string& Caption, int MaxLength = 29);
// Adds Name to Taken and gives it, or, when Taken holds it already
// (compared without regard to case), the first of Name + "_1", "_2", ...
// that is free, the name cut so that it stays within the format's 31
// characters.
std::string vbkUniqueSheetName(const std::string& Name, std::vector<std::string>& Taken);

// Exports the grid into a new workbook and opens it: heading lines first,
// then every cell, with the cell font hook's bold and italic, the fixed,
// custom fixed and blank colours, merged ranges centred, columns fitted and
// the panes frozen at the first body cell. With ShowProgress a progress
// window with Stop is shown; Stop ends the export after the current column.
void ExportGridToExcel(TvbkStringGrid& Grid, bool ShowProgress, const TvbkStringList* Headings);

// Exports the string grids of the chosen pages (all pages with All, else
// those the user picks) into one workbook, one sheet per page in page
// order, and ExtraGrid, when given, as the first sheet named ExtraName.
void ExportTablesToExcel(TvbkStringGrid* ExtraGrid, const std::string& ExtraName,
                         const TvbkStringList* ExtraHeadings, QTabWidget& Pages, bool All, bool ShowProgress,
                         const TStringsArray& Headings);

// Asks which pages to export: one entry per visible tab, ticked when its
// flag is set. On OK every visible page takes its entry's tick and the
// result is true; on Cancel the flags stay and the result is false.
bool SelectTables(QTabWidget& Pages, const QString& Caption, const QString& IDText, std::vector<bool>& Selected);
