/*
 * Builds a workbook in memory and writes it as an xlsx file through libxlsxwriter. The sheet
 * methods take 1-based positions and throw on those outside the sheet; SaveAs later replays cells,
 * merges, row heights, pictures, frozen panes and selection, turning the positions 0-based for the
 * library. vbkSaveSpreadsheet picks a time-stamped name in the export folder and lets the
 * replacing writer call SaveAs on a temporary file. vbkOpenDocument then hands a file to the
 * installed opener or to the desktop.
 */
#include "UvbkSpreadsheetAutomation.h"

#include "QuelvorVersionData.h"
#include "Zav.Base.PlatformFormat.h"
#include "Zav.Base.ReplacingWriter.h"
#include "Zav.Platform.KnownFolders.h"

#include <xlsxwriter.h>

#include <QDateTime>
#include <QImage>
#include <QDesktopServices>
#include <QUrl>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <tuple>

namespace fs = std::filesystem;

namespace {

// The first Max characters of a UTF-8 text; invalid sequences become the
// replacement character, so the file always holds valid UTF-8.
std::string CleanText(const std::string& S, int Max)
{
    QString text = QString::fromUtf8(S.data(), static_cast<qsizetype>(S.size()));
    // The size counts UTF-16 units and is never below the number of characters, so a text within
    // Max units needs no counting.
    if (text.size() > Max) {
        // Count whole characters (code points), never half a surrogate pair.
        qsizetype units = 0;
        int chars = 0;
        // With Max 2 and a text of one emoji followed by "ab", units goes 0, 2, 3 and the emoji
        // and the "a" are kept.
        while (units < text.size() && chars < Max) {
            units += (text.at(units).isHighSurrogate() && units + 1 < text.size()) ? 2 : 1;
            ++chars;
        }
        text.truncate(units);
    }
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// Counts code points, so a surrogate pair is one character, as in CleanText.
int CharCount(const std::string& S)
{
    return static_cast<int>(QString::fromUtf8(S.data(), static_cast<qsizetype>(S.size())).toUcs4().size());
}

// The text a cell shows, for fitting its column.
std::string DisplayText(const TvbkSheetValue& V)
{
    if (!V.IsNumber)
        return V.Text;
    // Only a trailing percent sign is honoured: 0.25 under "0%" is measured as the text of 25 plus
    // "%". Under other formats the general form of the number is measured, so the fitted width is
    // an estimate.
    if (!V.NumberFormat.empty() && V.NumberFormat.back() == '%')
        return vbkFormatGeneral(V.Number * 100, '.') + "%";
    return vbkFormatGeneral(V.Number, '.');
}

void Check(lxw_error Error, const std::string& What)
{
    if (Error != LXW_NO_ERROR)
        throw EvbkSpreadsheetError(What + ": " + lxw_strerror(Error));
}

}  // namespace

// ---- TvbkWorksheet ----

TvbkWorksheet::TCell& TvbkWorksheet::At(int Row, int Col)
{
    if (Row < 1 || Row > vbkSheetMaxRows || Col < 1 || Col > vbkSheetMaxCols)
        throw EvbkSpreadsheetError("The cell at row " + std::to_string(Row) + ", column " + std::to_string(Col) +
                                   " lies outside the worksheet");
    // The subscript creates the cell on first use, so styling, merging or selecting a position
    // also leaves an entry in FCells.
    return FCells[{Row, Col}];
}

// Unlike At, this adds nothing and does not throw; a position without an entry, even one outside
// the sheet, gives null.
const TvbkWorksheet::TCell* TvbkWorksheet::Cell(int Row, int Col) const
{
    const auto it = FCells.find({Row, Col});
    return it == FCells.end() ? nullptr : &it->second;
}

void TvbkWorksheet::SetValue(int Row, int Col, const TvbkSheetValue& Value)
{
    TCell& cell = At(Row, Col);
    // Only the value is replaced; font style, fill and centring set earlier stay.
    cell.Value = Value;
    if (!Value.IsNumber)
        cell.Value.Text = CleanText(Value.Text, vbkSheetMaxTextLength);
}

void TvbkWorksheet::SetFontStyle(int Row, int Col, bool Bold, bool Italic)
{
    TCell& cell = At(Row, Col);
    cell.Bold = Bold;
    cell.Italic = Italic;
}

void TvbkWorksheet::SetInteriorColor(int Row, int Col, std::uint32_t RGB)
{
    TCell& cell = At(Row, Col);
    cell.HasFill = true;
    // Keeps the low 24 bits: 0xFF123456 is stored as 0x123456.
    cell.Fill = RGB & 0xFFFFFFu;
}

void TvbkWorksheet::MergeCentered(const TvbkSheetRange& Range)
{
    // The corners may come in any order; the checks and the stored merge need the smaller row and
    // column first.
    TvbkSheetRange r{std::min(Range.Row1, Range.Row2), std::min(Range.Col1, Range.Col2),
                     std::max(Range.Row1, Range.Row2), std::max(Range.Col1, Range.Col2)};
    if (r.Row1 < 1 || r.Col1 < 1 || r.Row2 > vbkSheetMaxRows || r.Col2 > vbkSheetMaxCols)
        throw EvbkSpreadsheetError("The merged range lies outside the worksheet");
    // A range that overlaps an earlier merge is ignored without an error, so the first merge wins
    // and FMerges stays free of overlaps, which a worksheet does not allow.
    for (const TvbkSheetRange& m : FMerges)
        if (m.Overlaps(r))
            return;
    FMerges.push_back(r);
    // Matters for a one-cell range above all: SaveAs skips it as a merge, and this mark alone
    // centres it. It also makes sure that the origin cell exists.
    At(r.Row1, r.Col1).Centered = true;
}

// Fits each column to the longest single line among its cells. Cells inside a merge of several
// cells are left out, since their text may spread over more than one column. Call it after the
// values and the bold marks are set, as later changes do not refit.
void TvbkWorksheet::AutoFitColumns()
{
    std::map<int, int> longest;
    for (const auto& [pos, cell] : FCells) {
        // Captured by name: clang before 16 captures no structured binding.
        const bool merged = std::any_of(FMerges.begin(), FMerges.end(), [&at = pos](const TvbkSheetRange& m) {
            return m.Row1 != m.Row2 || m.Col1 != m.Col2 ? m.Contains(at.first, at.second) : false;
        });
        if (merged)
            continue;
        const std::string text = DisplayText(cell.Value);
        int chars = 0;
        size_t start = 0;
        // For "ab\ncdef" the lines run from 0 to 2 and from 3 to 7, giving 2 and 4 characters;
        // start then becomes 8 and the loop ends. A missing line end makes find return npos, which
        // min turns into the text's end.
        while (start <= text.size()) {
            const size_t end = std::min(text.find('\n', start), text.size());
            chars = std::max(chars, CharCount(text.substr(start, end - start)));
            start = end + 1;
        }
        if (chars == 0)
            continue;
        // A bold text runs about a tenth wider.
        const int width = cell.Bold ? (chars * 11 + 9) / 10 : chars;
        int& w = longest[pos.second];
        w = std::max(w, width);
    }
    // Earlier fitted widths are dropped, also for columns that now show no text. Ten plain
    // characters give 11.7; ten bold ones count as (110 + 9) / 10 = 11 and give 12.7. 255 is the
    // widest column the format allows.
    FWidths.clear();
    for (const auto& [col, chars] : longest)
        FWidths[col] = std::min(255.0, chars + 1.7);
}

void TvbkWorksheet::Select(int Row, int Col)
{
    // Called for its range check: a bad position throws before FSelected changes.
    At(Row, Col);
    FSelected = {Row, Col};
}

void TvbkWorksheet::Select(const std::string& Reference)
{
    const auto [row, col] = ParseReference(Reference);
    Select(row, col);
}

// Reads the letters as a number in base 26 with digits from 1 to 26, then the decimal row. "AB12"
// gives column 1 * 26 + 2 = 28 and row 12, returned with the row first. Lower-case letters and "$"
// signs are refused.
std::pair<int, int> TvbkWorksheet::ParseReference(const std::string& Reference)
{
    size_t i = 0;
    long col = 0;
    // The bound on col stops the loop once the value is too large, so a long run of letters cannot
    // overflow it; the row loop below does the same.
    while (i < Reference.size() && Reference[i] >= 'A' && Reference[i] <= 'Z' && col <= vbkSheetMaxCols)
        col = col * 26 + (Reference[i++] - 'A' + 1);
    long row = 0;
    const size_t digits = i;
    while (i < Reference.size() && Reference[i] >= '0' && Reference[i] <= '9' && row <= vbkSheetMaxRows)
        row = row * 10 + (Reference[i++] - '0');
    // Refuses missing letters, missing digits, leftover characters, a row of 0 or with a leading
    // zero, and positions past the sheet. The test i == digits must stay ahead of
    // Reference[digits], which is read only when a digit is there.
    if (digits == 0 || i == digits || i != Reference.size() || Reference[digits] == '0' || col > vbkSheetMaxCols ||
        row > vbkSheetMaxRows)
        throw EvbkSpreadsheetError("\"" + Reference + "\" is no cell reference");
    return {static_cast<int>(row), static_cast<int>(col)};
}

// Orders the corners itself: "B5" and "A2" give rows 2 to 5 and columns 1 to 2.
TvbkSheetRange TvbkWorksheet::Range(const std::string& Cell1, const std::string& Cell2)
{
    const auto [row1, col1] = ParseReference(Cell1);
    const auto [row2, col2] = ParseReference(Cell2);
    return {std::min(row1, row2), std::min(col1, col2), std::max(row1, row2), std::max(col1, col2)};
}

void TvbkWorksheet::FreezePanes()
{
    // Takes the selection as it is now, so Select must come first; rows above and columns left of
    // that cell stay in view.
    FFrozen = FSelected;
}

void TvbkWorksheet::InsertPicture(int Row, int Col, std::string Png, double WidthPx, double HeightPx)
{
    if (Row < 1 || Row > vbkSheetMaxRows || Col < 1 || Col > vbkSheetMaxCols)
        throw EvbkSpreadsheetError("A picture outside the sheet");
    // The negated comparisons also refuse NaN, which a plain "<= 0" would let through. The bytes
    // are not decoded until SaveAs.
    if (!(WidthPx > 0) || !(HeightPx > 0) || Png.empty())
        throw EvbkSpreadsheetError("A picture without a size");
    FPictures.push_back({Row, Col, std::move(Png), WidthPx, HeightPx});
}

void TvbkWorksheet::SetRowHeight(int Row, double Points)
{
    if (Row < 1 || Row > vbkSheetMaxRows || !(Points > 0))
        throw EvbkSpreadsheetError("A row height outside the sheet");
    // A height that is too large is clamped, while zero, negative and NaN heights are refused
    // above.
    FRowHeights[Row] = std::min(Points, 409.0);
}

// ---- TvbkSpreadsheetWorkbook ----

TvbkSpreadsheetWorkbook::TvbkSpreadsheetWorkbook()
{
    FSheets.push_back(std::make_unique<TvbkWorksheet>());
    FSheets.back()->Name = "Sheet1";
}

TvbkWorksheet& TvbkSpreadsheetWorkbook::Item(int Index)
{
    if (Index < 1 || Index > Count())
        throw EvbkSpreadsheetError("There is no worksheet " + std::to_string(Index));
    return *FSheets[static_cast<size_t>(Index - 1)];
}

// Inserts the new sheet at the active index and leaves FActive alone, so the new sheet becomes the
// active one and the former active sheet moves one place back. With one sheet present the new name
// is "Sheet2".
TvbkWorksheet& TvbkSpreadsheetWorkbook::Add()
{
    auto sheet = std::make_unique<TvbkWorksheet>();
    sheet->Name = "Sheet" + std::to_string(Count() + 1);
    FSheets.insert(FSheets.begin() + FActive, std::move(sheet));
    return *FSheets[static_cast<size_t>(FActive)];
}

void TvbkSpreadsheetWorkbook::SaveAs(const fs::path& File, const fs::path& TempFolder) const
{
    // A string of its own, because options.tmpdir takes a mutable pointer; an empty folder leaves
    // the choice to the library.
    std::string tmpdir = TempFolder.string();
    lxw_workbook_options options{};
    // In constant-memory mode the library flushes row by row and needs its rows in order. Here
    // merges and row heights are set after the cells, so the whole sheet has to stay in memory.
    options.constant_memory = LXW_FALSE;
    options.tmpdir = tmpdir.empty() ? nullptr : tmpdir.data();
    options.use_zip64 = LXW_TRUE;
    lxw_workbook* wb = workbook_new_opt(File.string().c_str(), &options);
    if (!wb)
        throw EvbkSpreadsheetError("Cannot create the workbook " + File.string());
    // workbook_close writes and frees; a failure before it still frees.
    struct TCloser {
        lxw_workbook* Book;
        bool Closed = false;
        lxw_error Close()
        {
            // Set before the call, because workbook_close frees the book even when it reports an
            // error and the destructor must not close it again.
            Closed = true;
            return workbook_close(Book);
        }
        ~TCloser()
        {
            if (!Closed)
                workbook_close(Book);
        }
    } closer{wb};

    using TKey = std::tuple<bool, bool, bool, std::uint32_t, bool, std::string, bool>;
    // Cells of equal look share one format. The workbook owns the formats and frees them on
    // closing, so the map holds plain pointers.
    std::map<TKey, lxw_format*> formats;
    // A text of several lines wraps at its line ends (else its lines would
    // run into the rows below).
    auto lines = [](const TvbkWorksheet::TCell& c) {
        return c.Value.IsNumber ? 1 : 1 + static_cast<int>(std::count(c.Value.Text.begin(), c.Value.Text.end(), '\n'));
    };
    auto formatOf = [&](const TvbkWorksheet::TCell& c, bool Centered) -> lxw_format* {
        const bool wrap = lines(c) > 1;
        // Null stands for the default format; writeCell relies on it to tell a plain empty cell
        // from a styled one.
        if (!c.Bold && !c.Italic && !c.HasFill && !Centered && c.Value.NumberFormat.empty() && !wrap)
            return nullptr;
        const TKey key{c.Bold, c.Italic, c.HasFill, c.Fill, Centered, c.Value.NumberFormat, wrap};
        // A new key yields a null pointer, and the reference lets the format created below land in
        // the map.
        lxw_format*& f = formats[key];
        if (!f) {
            f = workbook_add_format(wb);
            if (!f)
                throw EvbkSpreadsheetError("Out of memory for cell formats");
            if (c.Bold)
                format_set_bold(f);
            if (c.Italic)
                format_set_italic(f);
            if (c.HasFill) {
                format_set_pattern(f, LXW_PATTERN_SOLID);
                // 0x000000 is the writer's "no colour": nudge black to the
                // nearest other black.
                format_set_bg_color(f, c.Fill == 0 ? 0x000001 : c.Fill);
            }
            if (Centered)
                format_set_align(f, LXW_ALIGN_CENTER);
            if (!c.Value.NumberFormat.empty())
                format_set_num_format(f, c.Value.NumberFormat.c_str());
            if (wrap)
                format_set_text_wrap(f);
        }
        return f;
    };
    auto writeCell = [&](lxw_worksheet* ws, int Row, int Col, const TvbkWorksheet::TCell& c, lxw_format* f) {
        const auto row = static_cast<lxw_row_t>(Row - 1);
        const auto col = static_cast<lxw_col_t>(Col - 1);
        // An empty cell is written only for its format. One without a format, such as a cell
        // merely selected, leaves nothing in the file.
        if (c.Value.IsNumber)
            Check(worksheet_write_number(ws, row, col, c.Value.Number, f), "Cannot write a number");
        else if (!c.Value.Text.empty())
            Check(worksheet_write_string(ws, row, col, c.Value.Text.c_str(), f), "Cannot write a text");
        else if (f)
            Check(worksheet_write_blank(ws, row, col, f), "Cannot write a cell");
    };

    for (const auto& sheet : FSheets) {
        // Asked before adding the sheet, because workbook_add_worksheet only returns null on a bad
        // name and would not give the reason.
        const lxw_error nameError = workbook_validate_sheet_name(wb, sheet->Name.c_str());
        Check(nameError, "The sheet name \"" + sheet->Name + "\" is refused");
        lxw_worksheet* ws = workbook_add_worksheet(wb, sheet->Name.c_str());
        if (!ws)
            throw EvbkSpreadsheetError("Cannot add the worksheet \"" + sheet->Name + "\"");
        for (const auto& [col, width] : sheet->ColumnWidths())
            Check(worksheet_set_column(ws, static_cast<lxw_col_t>(col - 1), static_cast<lxw_col_t>(col - 1), width,
                                       nullptr),
                  "Cannot set a column width");
        for (const auto& [pos, cell] : sheet->Cells())
            writeCell(ws, pos.first, pos.second, cell, formatOf(cell, cell.Centered));
        for (const TvbkSheetRange& m : sheet->Merges()) {
            if (m.Row1 == m.Row2 && m.Col1 == m.Col2)
                continue;  // one cell: centred above
            const TvbkWorksheet::TCell* origin = sheet->Cell(m.Row1, m.Col1);
            const TvbkWorksheet::TCell empty;
            const TvbkWorksheet::TCell& c = origin ? *origin : empty;
            // A merged range is centred whatever the origin's own mark says, and its one format
            // serves the whole range.
            lxw_format* f = formatOf(c, true);
            Check(worksheet_merge_range(ws, static_cast<lxw_row_t>(m.Row1 - 1), static_cast<lxw_col_t>(m.Col1 - 1),
                                        static_cast<lxw_row_t>(m.Row2 - 1), static_cast<lxw_col_t>(m.Col2 - 1), "",
                                        f),
                  "Cannot merge a range");
            // worksheet_merge_range can write only a string, so it gets an empty one and the
            // origin's real value, perhaps a number, is written over it. This must follow the
            // merge, which also blanks the other cells of the range.
            writeCell(ws, m.Row1, m.Col1, c, f);
        }
        // A row as tall as its set height and its texts' lines (15 pt each),
        // at most the format's 409 pt.
        std::map<int, double> heights = sheet->RowHeights();
        // A missing row starts at 0. Three lines in a row set to 20 pt give max(20, 45) = 45;
        // thirty lines would need 450 and are held at 409.
        for (const auto& [pos, cell] : sheet->Cells())
            if (lines(cell) > 1)
                heights[pos.first] = std::min(409.0, std::max(heights[pos.first], 15.0 * lines(cell)));
        for (const auto& [row, points] : heights)
            Check(worksheet_set_row(ws, static_cast<lxw_row_t>(row - 1), points, nullptr), "Cannot set a row height");
        for (const TvbkWorksheet::TPicture& picture : sheet->Pictures()) {
            // The picture's own pixel size, scaled to the size asked for.
            const QImage image = QImage::fromData(
                reinterpret_cast<const uchar*>(picture.Png.data()), static_cast<int>(picture.Png.size()), "PNG");
            // Refusing a null image also keeps the divisions below from a width or height of 0.
            if (image.isNull())
                throw EvbkSpreadsheetError("A picture that is no PNG");
            lxw_image_options options{};
            // A PNG 200 pixels wide that is asked for at 100 gets a scale of 0.5. The two axes are
            // scaled apart, so the picture may be stretched.
            options.x_scale = picture.WidthPx / image.width();
            options.y_scale = picture.HeightPx / image.height();
            options.object_position = LXW_OBJECT_MOVE_DONT_SIZE;
            Check(worksheet_insert_image_buffer_opt(
                      ws, static_cast<lxw_row_t>(picture.Row - 1), static_cast<lxw_col_t>(picture.Col - 1),
                      reinterpret_cast<const unsigned char*>(picture.Png.data()), picture.Png.size(), &options),
                  "Cannot insert a picture");
        }
        const auto [frow, fcol] = sheet->FrozenAt();
        // Cell 1, 1 has nothing above or left of it, so there is nothing to freeze. Row 2, column
        // 1 passes 1 and 0, which holds the first row.
        if (frow > 0 && (frow > 1 || fcol > 1))
            worksheet_freeze_panes(ws, static_cast<lxw_row_t>(frow - 1), static_cast<lxw_col_t>(fcol - 1));
        const auto [srow, scol] = sheet->Selected();
        worksheet_set_selection(ws, static_cast<lxw_row_t>(srow - 1), static_cast<lxw_col_t>(scol - 1),
                                static_cast<lxw_row_t>(srow - 1), static_cast<lxw_col_t>(scol - 1));
    }
    // Closed here rather than by the destructor, since the library assembles the file only now and
    // its error has to reach the caller.
    Check(closer.Close(), "Cannot write " + File.string());
}

// ---- saving and opening ----

fs::path vbkSpreadsheetExportFolder()
{
    const fs::path root = vbkUserLocalAppDataFolder();
    if (root.empty())
        throw EvbkSpreadsheetError("There is no folder for application data of the user");
    const fs::path folder = root / QUELVOR_COMPANY_NAME / "Export";
    std::error_code ec;
    // The error_code form gives false on failure instead of throwing, so an unreadable path goes
    // on to create_directories, which reports the cause.
    if (!fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec)
            throw EvbkSpreadsheetError("Cannot create the folder " + folder.string() + ": " + ec.message());
        // Only a folder found missing is narrowed to its owner; an existing one keeps its
        // permissions. The result is not checked, as the writing test below decides whether the
        // folder is usable.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    if (!vbkFolderWritable(folder))
        throw EvbkSpreadsheetError("Cannot write in the folder " + folder.string());
    return folder;
}

fs::path vbkSaveSpreadsheet(const TvbkSpreadsheetWorkbook& Workbook, const std::string& Base)
{
    const fs::path folder = vbkSpreadsheetExportFolder();
    // Taken once, so that all attempts share one stamp and differ only in the number. The time is
    // parted by dots, as a colon is not allowed in file names everywhere.
    const std::string stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss")).toStdString();
    for (int n = 1; n <= 1000; ++n) {
        const std::string name = Base + " " + stamp + (n > 1 ? " (" + std::to_string(n) + ")" : "") + ".xlsx";
        const fs::path file = folder / name;
        std::error_code ec;
        // symlink_status does not follow links, so a dangling link also counts as a taken name.
        if (fs::exists(fs::symlink_status(file, ec)))
            continue;
        // The workbook is written into a new file of the writer's own beside
        // the export, which then takes a name that no file has.
        try {
            // A file may still appear under this name after the test above. NoReplace leaves it
            // untouched, and the Exists step below moves on to the next number.
            vbkWriteReplacingByName(
                file, [&](const fs::path& Temp) { Workbook.SaveAs(Temp, folder); }, TvbkReplaceMode::NoReplace);
            return file;
        } catch (const EReplacingWriteError& e) {
            switch (e.Step()) {
            case EReplacingWriteError::TStep::Exists:
                // Continues the for loop, not the switch; the break under Replace leads to the
                // throw after the switch.
                continue;
            case EReplacingWriteError::TStep::Create:
                throw EvbkSpreadsheetError("Cannot create " + file.string() + ": " + e.Reason());
            case EReplacingWriteError::TStep::Write:
                throw EvbkSpreadsheetError("Cannot write " + file.string() + ": " + e.Reason());
            case EReplacingWriteError::TStep::Replace:
                break;
            }
            throw EvbkSpreadsheetError("Cannot rename the export to " + file.string() + ": " + e.Reason());
        }
    }
    throw EvbkSpreadsheetError("No free file name for the export in " + folder.string());
}

namespace {

TvbkDocumentOpener& InstalledOpener()
{
    static TvbkDocumentOpener opener;
    return opener;
}

}  // namespace

// Returns the previous opener, so a caller can put it back afterwards; an empty function restores
// the desktop's handling.
TvbkDocumentOpener vbkSetDocumentOpener(TvbkDocumentOpener Opener)
{
    TvbkDocumentOpener previous = std::move(InstalledOpener());
    InstalledOpener() = std::move(Opener);
    return previous;
}

bool vbkOpenDocument(const fs::path& File)
{
    const TvbkDocumentOpener& opener = InstalledOpener();
    if (opener)
        return opener(File);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(File.string())));
}
