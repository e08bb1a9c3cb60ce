/*
 * Exports a report to several file formats. Export has a format's WriteFile fill a temporary file
 * beside the target and renames it once it is complete. The formats take three routes: PDF and
 * PPTX draw whole pages with the renderer, XLSX and ODS place the memos and pictures in the grid
 * built by SheetCells, and DOCX and ODT turn each page into the running text built by PageFlow.
 * The registry at the end keeps a list of exporters that it does not own.
 */
#include "UvbkReportExport.h"

#include "UvbkPlatformReport.h"
#include "UvbkPlatformReportRenderer.h"
#include "UvbkSpreadsheetAutomation.h"
#include "UvbkDocxWriter.h"
#include "UvbkOdsWriter.h"
#include "UvbkPptxWriter.h"
#include "UvbkTranslate.h"
#include "Zav.Base.LocaleFormat.h"

#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QBuffer>
#include <QFile>
#include <QTextDocumentWriter>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <map>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The lines of a memo's text joined by blanks: the lines a paragraph was
// wrapped into read as one text again.
std::string OneLine(const std::string& Text)
{
    TvbkStringList lines;
    lines.SetText(Text);
    std::string result;
    for (const std::string& line : lines.Lines()) {
        // Empty lines add no blank of their own, so "a", "" and "b" become "a b" with a single
        // blank.
        if (!result.empty() && !line.empty()) {
            result += ' ';
        }
        result += line;
    }
    return result;
}

bool IsBlank(const std::string& Text)
{
    // An empty text counts as blank too.
    return Text.find_first_not_of(" \r\n\t") == std::string::npos;
}

// A memo's position rounded to a tenth of a unit, so that memos placed at
// the same height or column compare equal.
long Key(double Units)
{
    // This is rounding and not a tolerance: 12.31 and 12.34 both give 123, while 10.04 and 10.06
    // give 100 and 101 although they lie closer together.
    return std::lround(Units * 10);
}

// Swaps the lowest and the third byte and drops the highest: 0x112233 becomes 0x332211. clNone is
// no colour to convert, so callers test for it first.
std::uint32_t ToRGB(TColor Color)
{
    const std::uint32_t c = static_cast<std::uint32_t>(Color);
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

std::string HexRGB(TColor Color)
{
    // Six digits and the terminator fit, because ToRGB leaves no more than 24 bits.
    char text[8];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(ToRGB(Color)));
    return text;
}

std::string SheetName(int Page)
{
    return vbkTranslate("Page").toStdString() + " " + std::to_string(Page + 1);
}

// One cell of a page laid out as a sheet: every memo with a text or a fill
// at the row of its top and the column of its left edge, rows and columns
// numbered from 1 in the order of the positions on the page; the memo's
// lines one below the other.
struct TSheetCell {
    int Row;
    int Col;
    std::string Text;
    bool Bold;
    bool Italic;
    TColor Fill;
};

// A picture of a page laid out as a sheet: at the row of its top and the
// column of its left edge, its size in report units.
struct TSheetPicture {
    int Row;
    int Col;
    const QImage* Picture;
    double Width;
    double Height;
};

// Works in two passes: the first gathers the memos, the pictures and the distinct positions, the
// second numbers the positions and builds the cells. Without a Pictures list the pictures are
// skipped and take up no row or column.
std::vector<TSheetCell> SheetCells(const TvbkReport& Report, int Page,
                                   std::vector<TSheetPicture>* Pictures = nullptr)
{
    struct TMemo {
        const TvbkMemoView* Memo;
        QRectF Bounds;
        std::string Text;
    };
    std::vector<TMemo> memos;
    std::map<long, int> rows;
    std::map<long, int> cols;
    std::vector<std::pair<const TvbkPictureView*, QRectF>> pictures;
    for (const TvbkPlacedObject& placed : Report.PlacedObjects(Page)) {
        if (const auto* picture = dynamic_cast<const TvbkPictureView*>(placed.Object)) {
            // Pictures without an area are left out; the workbook export later divides by the
            // height.
            if (Pictures != nullptr && !picture->Picture.isNull() && placed.Bounds.width() > 0 &&
                placed.Bounds.height() > 0) {
                pictures.emplace_back(picture, placed.Bounds);
                rows[Key(placed.Bounds.top())] = 0;
                cols[Key(placed.Bounds.left())] = 0;
            }
            continue;
        }
        const auto* memo = dynamic_cast<const TvbkMemoView*>(placed.Object);
        // A blank memo with a fill stays in, since its colour shows on the sheet.
        if (memo == nullptr || (IsBlank(placed.Text) && memo->FillColor == clNone)) {
            continue;
        }
        memos.push_back({memo, placed.Bounds, placed.Text});
        rows[Key(placed.Bounds.top())] = 0;
        cols[Key(placed.Bounds.left())] = 0;
    }
    int n = 0;
    // The map runs through its keys in ascending order, so the numbers follow the position and not
    // the order of the objects: tops of 40, 12 and 40 give the keys 400 and 120, numbered 2 and 1.
    for (auto& row : rows) {
        row.second = ++n;
    }
    n = 0;
    for (auto& col : cols) {
        col.second = ++n;
    }
    std::vector<TSheetCell> cells;
    for (const TMemo& m : memos) {
        TvbkStringList lines;
        lines.SetText(m.Text);
        std::string text;
        for (const std::string& line : lines.Lines()) {
            // Empty lines between others are kept, but those before the first text vanish, because
            // no line break is added while the text is still empty.
            text += (text.empty() ? "" : "\n") + line;
        }
        // Every key was entered in the first pass, so the lookup finds a number. Memos with equal
        // keys yield several cells with the same row and column, in the order they were placed.
        cells.push_back({rows[Key(m.Bounds.top())], cols[Key(m.Bounds.left())], text, m.Memo->Font.bold(),
                         m.Memo->Font.italic(), m.Memo->FillColor});
    }
    for (const auto& [picture, bounds] : pictures) {
        // Pictures is not null here, because the local list is filled only when the caller passed
        // one. The entry points at the image inside the picture view, so the report must outlive
        // the list.
        Pictures->push_back({rows[Key(bounds.top())], cols[Key(bounds.left())], &picture->Picture, bounds.width(),
                             bounds.height()});
    }
    return cells;
}

// Points of a sheet row (72 per inch) for report units (96 per inch).
constexpr double PointsPerUnit = 0.75;
// The tallest row of a workbook, in points.
constexpr double MaxRowPoints = 409.0;

// The picture as the bytes of a PNG file.
std::string PngBytes(const QImage& Image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Saving fails for a null image as well, which then ends the whole export with this error.
    if (!Image.save(&buffer, "PNG")) {
        throw EReportError("a page cannot be turned into a picture");
    }
    return bytes.toStdString();
}

// One piece of a page in a flowing document: a picture, a table (rows of
// framed memos, one after the other) or a line of text (the memos at one
// height, a heading when bold and larger than the body text).
struct TFlowItem {
    // An item is a picture when Picture is set, a table when Rows is not empty, and otherwise a
    // line of text with Memo as the first memo of that line. Readers test in this order. The
    // pointers lead to the page's own objects, so the page must outlive the items.
    const TvbkPictureView* Picture = nullptr;
    std::vector<std::vector<const TvbkMemoView*>> Rows;
    const TvbkMemoView* Memo = nullptr;
    std::string Text;
    int HeadingLevel = 0;
};

// The page's own objects in layout order; header and footer bands repeat
// on every page and stay out of the flowing text. Blank lines are left out.
std::vector<TFlowItem> PageFlow(const TvbkReportPage& Page)
{
    std::vector<const TvbkReportObject*> objects;
    for (int i = 0; i < Page.Count(); ++i) {
        // Skipping a band leaves out the objects inside it too, because only the page's direct
        // objects are walked.
        if (dynamic_cast<const TvbkReportBand*>(&Page.Objects(i)) == nullptr) {
            objects.push_back(&Page.Objects(i));
        }
    }
    std::vector<TFlowItem> flow;
    std::size_t i = 0;
    while (i < objects.size()) {
        if (const auto* picture = dynamic_cast<const TvbkPictureView*>(objects[i])) {
            flow.push_back({picture, {}, nullptr, {}, 0});
            ++i;
            continue;
        }
        const auto* memo = dynamic_cast<const TvbkMemoView*>(objects[i]);
        if (memo == nullptr) {
            ++i;
            continue;
        }
        // Only a memo framed on all four sides counts as a table cell; one with, say, just a
        // bottom line is treated as text.
        if (memo->Frame == ftAll) {
            TFlowItem table;
            // Each round collects one row, and the inner loop takes at least the cell it starts
            // from, so the index moves on. Framed memos with the tops 10, 10, 30, 30 make two rows
            // of two cells. Rows may differ in length, and the first object that is not a fully
            // framed memo ends the table.
            while (i < objects.size()) {
                const auto* cell = dynamic_cast<const TvbkMemoView*>(objects[i]);
                if (cell == nullptr || cell->Frame != ftAll) {
                    break;
                }
                std::vector<const TvbkMemoView*> row;
                while (i < objects.size()) {
                    const auto* c = dynamic_cast<const TvbkMemoView*>(objects[i]);
                    if (c == nullptr || c->Frame != ftAll || Key(c->Top) != Key(cell->Top)) {
                        break;
                    }
                    row.push_back(c);
                    ++i;
                }
                table.Rows.push_back(row);
            }
            flow.push_back(std::move(table));
            continue;
        }
        std::string text;
        // The first piece is memo itself, so the loop moves on by at least one object. Only
        // neighbours in the object order are joined: a memo at the same height that comes after
        // another line starts a new item.
        while (i < objects.size()) {
            const auto* piece = dynamic_cast<const TvbkMemoView*>(objects[i]);
            if (piece == nullptr || Key(piece->Top) != Key(memo->Top)) {
                break;
            }
            const std::string part = OneLine(piece->Text);
            if (!text.empty() && !part.empty() && text.back() != ' ') {
                text += ' ';
            }
            text += part;
            ++i;
        }
        if (!IsBlank(text)) {
            const int size = memo->Font.pointSize();
            // A bold line of 13 points or more is level 1, 12 is level 2, 11 is level 3, and any
            // other bold line is level 4; 0 means body text. The first memo decides for the whole
            // line. A font sized in pixels reports -1 points, so in bold it falls to level 4.
            const int level = !memo->Font.bold() ? 0 : size >= 13 ? 1 : size >= 12 ? 2 : size >= 11 ? 3 : 4;
            flow.push_back({nullptr, {}, memo, text, level});
        }
    }
    return flow;
}

Qt::Alignment QtAlignment(TAlignment Alignment)
{
    return Alignment == taRightJustify ? Qt::AlignRight : Alignment == taCenter ? Qt::AlignHCenter : Qt::AlignLeft;
}

std::string DocxAlignment(TAlignment Alignment)
{
    return Alignment == taRightJustify ? "right" : Alignment == taCenter ? "center" : "left";
}

// A header or footer band as paragraphs, one per memo in its order; a memo
// with expressions turns "[Page#]" and "[TotalPages#]" into fields.
std::vector<TvbkDocxParagraph> BandParagraphs(const TvbkReportBand& Band)
{
    std::vector<TvbkDocxParagraph> lines;
    for (int i = 0; i < Band.Count(); ++i) {
        const auto* memo = dynamic_cast<const TvbkMemoView*>(&Band.Objects(i));
        if (memo == nullptr || IsBlank(memo->Text)) {
            continue;
        }
        TvbkDocxParagraph& line = lines.emplace_back();
        line.Align = DocxAlignment(memo->HAlign);
        std::string text = OneLine(memo->Text);
        // Cuts the text at the nearest placeholder in each round: "Page [Page#] of [TotalPages#]"
        // becomes the run "Page ", a page field, the run " of " and a page count field. Nothing is
        // left then, so no closing run is added. Without AllowExpressions the placeholders stay as
        // plain text.
        while (memo->AllowExpressions && !text.empty()) {
            const std::size_t page = text.find("[Page#]");
            const std::size_t pages = text.find("[TotalPages#]");
            // npos is the largest value, so the minimum is the earlier placeholder, and it is npos
            // only when neither is left.
            const std::size_t at = std::min(page, pages);
            if (at == std::string::npos) {
                break;
            }
            line.Runs.push_back({text.substr(0, at), TvbkDocxRun::fNone});
            line.Runs.push_back({{}, at == page ? TvbkDocxRun::fPage : TvbkDocxRun::fPages});
            // 7 and 13 are the lengths of "[Page#]" and "[TotalPages#]".
            text.erase(0, at + (at == page ? 7 : 13));
        }
        if (!text.empty()) {
            line.Runs.push_back({text, TvbkDocxRun::fNone});
        }
    }
    return lines;
}

const TvbkReportBand* FindBand(const TvbkReportPage& Page, TvbkBandType Type)
{
    // Returns the first band of the type among the page's direct objects, or null when there is
    // none.
    for (int i = 0; i < Page.Count(); ++i) {
        const auto* band = dynamic_cast<const TvbkReportBand*>(&Page.Objects(i));
        if (band != nullptr && band->BandType() == Type) {
            return band;
        }
    }
    return nullptr;
}

// Report units (96 per inch) in twips and in EMU.
int Twips(double Units)
{
    // An inch has 1440 twips, and 1440 / 96 = 15: a width of 100 units becomes 1500.
    return static_cast<int>(std::lround(Units * 15));
}

std::int64_t Emu(double Units)
{
    // An inch has 914400 EMU, and 914400 / 96 = 9525. The result is 64 bits wide because sizes in
    // EMU grow large quickly.
    return std::llround(Units * 9525);
}

constexpr double EmuPerInch = 914400;
// Slides carry their page drawn at this resolution.
constexpr double SlideDpi = 150;

}  // namespace

// -------------------------------------------------------------- exporter

void TvbkReportExporter::Export(const TvbkReport& Report, const fs::path& File) const
{
    // The temporary file lies in the target's own folder, so the rename at the end does not have
    // to cross file systems.
    const fs::path part = fs::path(File.string() + ".part");
    std::error_code error;
    // Clears what an earlier export may have left, so that the check below cannot take an old file
    // for a new one. The error is ignored because normally there is nothing to remove.
    fs::remove(part, error);
    try {
        WriteFile(Report, part);
        if (!fs::exists(part)) {
            throw EReportError("nothing was written");
        }
        // Replaces an existing target. Until this step the target is untouched, so a failed export
        // leaves the previous file as it was.
        fs::rename(part, File);
    } catch (const std::exception& e) {
        // The error code form does not throw, so the first error is the one that gets reported.
        fs::remove(part, error);
        throw EReportError("Cannot export the report to \"" + File.string() + "\": " + e.what());
    }
}

// ------------------------------------------------------------------- PDF

std::string TvbkPDFExport::Description() const
{
    return vbkTranslate("PDF file").toStdString();
}

void TvbkPDFExport::WriteFile(const TvbkReport& Report, const fs::path& File) const
{
    QPdfWriter writer(QString::fromStdString(File.string()));
    writer.setPdfVersion(QPagedPaintDevice::PdfVersion_1_6);
    writer.setCreator(QStringLiteral("Quelvor"));
    // The renderer gives each page its own paper size and orientation and throws for a report
    // without pages.
    vbkWriteReportPages(Report, writer);
}

// ------------------------------------------------------------------ XLSX

std::string TvbkXLSXExport::Description() const
{
    return vbkTranslate("Excel table (OOXML)").toStdString();
}

void TvbkXLSXExport::WriteFile(const TvbkReport& Report, const fs::path& File) const
{
    // One sheet per page, made first (the workbook starts with one); then
    // sheet n (from 1) is filled with page n.
    TvbkSpreadsheetWorkbook workbook;
    for (int p = 1; p < Report.PageCount(); ++p) {
        workbook.Add();
    }
    for (int p = 0; p < Report.PageCount(); ++p) {
        TvbkWorksheet& sheet = workbook.Item(p + 1);
        sheet.Name = SheetName(p);
        std::vector<TSheetPicture> pictures;
        const std::vector<TSheetCell> cells = SheetCells(Report, p, &pictures);
        for (const TSheetPicture& picture : pictures) {
            // The picture's row is as tall as the picture, so the rows below
            // start under it; one taller than the tallest row is scaled down.
            const double scale = std::min(1.0, MaxRowPoints / (picture.Height * PointsPerUnit));
            const double row = picture.Height * PointsPerUnit * scale;
            const auto taller = sheet.RowHeights().find(picture.Row);
            // Several pictures may share a row; the tallest of them sets its height.
            if (taller == sheet.RowHeights().end() || taller->second < row) {
                sheet.SetRowHeight(picture.Row, row);
            }
            sheet.InsertPicture(picture.Row, picture.Col, PngBytes(*picture.Picture), picture.Width * scale,
                                picture.Height * scale);
        }
        for (const TSheetCell& cell : cells) {
            sheet.SetValue(cell.Row, cell.Col, TvbkSheetValue::FromText(cell.Text));
            sheet.SetFontStyle(cell.Row, cell.Col, cell.Bold, cell.Italic);
            if (cell.Fill != clNone) {
                sheet.SetInteriorColor(cell.Row, cell.Col, ToRGB(cell.Fill));
            }
        }
        // Comes after the cells are filled, because the widths are to fit their contents.
        sheet.AutoFitColumns();
    }
    workbook.SaveAs(File, File.parent_path());
}

// ------------------------------------------------------------------- ODS

std::string TvbkODSExport::Description() const
{
    return vbkTranslate("Open Document Spreadsheet").toStdString();
}

void TvbkODSExport::WriteFile(const TvbkReport& Report, const fs::path& File) const
{
    const char separator = vbkUserFormatSettings().DecimalSeparator;
    std::vector<TvbkOdsTable> tables;
    for (int p = 0; p < Report.PageCount(); ++p) {
        TvbkOdsTable& table = tables.emplace_back();
        table.Name = SheetName(p);
        std::vector<TSheetPicture> pictures;
        const std::vector<TSheetCell> cells = SheetCells(Report, p, &pictures);
        for (const TSheetPicture& picture : pictures) {
            // 96 units are one inch or 2.54 cm, so a picture 192 units wide becomes 5.08 cm.
            constexpr double cmPerUnit = 2.54 / 96.0;
            TvbkOdsPicture& out = table.Pictures.emplace_back();
            out.Row = picture.Row;
            out.Col = picture.Col;
            out.Png = PngBytes(*picture.Picture);
            out.WidthCm = picture.Width * cmPerUnit;
            out.HeightCm = picture.Height * cmPerUnit;
            // The picture's row is as tall as the picture.
            double& height = table.RowHeightsCm[picture.Row];
            height = std::max(height, out.HeightCm);
        }
        for (const TSheetCell& cell : cells) {
            TvbkOdsCell& out = table.Cells.emplace_back();
            out.Row = cell.Row;
            out.Col = cell.Col;
            out.Text = cell.Text;
            // A number only where the whole text reads as one.
            out.IsNumber = vbkTextToFloat(cell.Text, separator, out.Number);
            out.Bold = cell.Bold;
            out.Italic = cell.Italic;
            if (cell.Fill != clNone) {
                out.Fill = HexRGB(cell.Fill);
            }
        }
    }
    vbkWriteOds(File.string(), tables);
}

// ------------------------------------------------------------------ DOCX

std::string TvbkDOCXExport::Description() const
{
    return vbkTranslate("Word document (OOXML)").toStdString();
}

void TvbkDOCXExport::WriteFile(const TvbkReport& Report, const fs::path& File) const
{
    TvbkDocxDocument document;
    bool headerFound = false;
    for (int p = 0; p < Report.PageCount(); ++p) {
        const TvbkReportPage& page = Report.Pages(p);
        const TvbkReportBand* header = FindBand(page, btPageHeader);
        const TvbkReportBand* footer = FindBand(page, btPageFooter);
        // The document has one header and one footer for all its pages, both taken from the first
        // page that has either band. The bands of later pages are not looked at, even if that page
        // had only one of the two.
        if (!headerFound && (header != nullptr || footer != nullptr)) {
            headerFound = true;
            // Set when pages without bands come before the first page that has one, as with a
            // title page.
            document.TitlePage = p > 0;
            if (header != nullptr) {
                document.Header = BandParagraphs(*header);
            }
            if (footer != nullptr) {
                document.Footer = BandParagraphs(*footer);
            }
        }
        // A new section where the page turns; every other page of the
        // report starts a new page too, so the title page and each chapter
        // that begins a page stand as in the report.
        const bool landscape = page.Orientation() == poLandscape;
        bool breakBefore = !document.Sections.empty();
        // A change of orientation opens a section, which starts a page by itself and needs no
        // break. For portrait, portrait, landscape the second page stays in the first section with
        // a page break, and the third opens a new section.
        if (document.Sections.empty() || document.Sections.back().Landscape != landscape) {
            breakBefore = false;
            TvbkDocxSection& section = document.Sections.emplace_back();
            section.Landscape = landscape;
            // 210 mm gives 210 / 25.4 * 1440 = 11905.5, rounded to 11906 twips. Size and margin
            // come from the page that opens the section and hold for the pages that join it.
            section.WidthTwips = static_cast<int>(std::lround(page.PaperWidth() / 25.4 * 1440));
            section.HeightTwips = static_cast<int>(std::lround(page.PaperHeight() / 25.4 * 1440));
            section.MarginTwips = static_cast<int>(std::lround(page.LeftMargin / 25.4 * 1440));
        }
        // Valid only within this page's round: adding a section for a later page may move the
        // sections in memory.
        std::vector<TvbkDocxBlock>& blocks = document.Sections.back().Blocks;
        for (const TFlowItem& item : PageFlow(page)) {
            TvbkDocxBlock& block = blocks.emplace_back();
            block.PageBreakBefore = breakBefore;
            // Only the page's first block carries the break. A page without any flow items
            // therefore adds no empty page.
            breakBefore = false;
            if (item.Picture != nullptr) {
                block.Kind = TvbkDocxBlock::bkPicture;
                block.Png = PngBytes(item.Picture->Picture);
                block.WidthEmu = Emu(item.Picture->Width);
                block.HeightEmu = Emu(item.Picture->Height);
            } else if (!item.Rows.empty()) {
                block.Kind = TvbkDocxBlock::bkTable;
                for (const auto& row : item.Rows) {
                    // The column widths come from the first row with the most cells: with rows of
                    // 1, 3 and 3 cells the second row decides.
                    if (row.size() > block.ColumnWidths.size()) {
                        block.ColumnWidths.clear();
                        for (const TvbkMemoView* cell : row) {
                            block.ColumnWidths.push_back(Twips(cell->Width));
                        }
                    }
                    std::vector<TvbkDocxCell>& cells = block.Rows.emplace_back();
                    for (const TvbkMemoView* cell : row) {
                        cells.push_back({OneLine(cell->Text), cell->FillColor == clNone ? "" : HexRGB(cell->FillColor),
                                         DocxAlignment(cell->HAlign), cell->Font.bold()});
                    }
                }
            } else {
                block.Paragraph.Runs.push_back({item.Text, TvbkDocxRun::fNone});
                block.Paragraph.Align = DocxAlignment(item.Memo->HAlign);
                block.Paragraph.HeadingLevel = item.HeadingLevel;
                block.Paragraph.Bold = item.Memo->Font.bold();
                // The memo's own size (the title page's 32 pt title), not the
                // style's.
                block.Paragraph.SizeHalfPoints =
                    std::max(0, static_cast<int>(std::lround(item.Memo->Font.pointSizeF() * 2)));
            }
        }
    }
    vbkWriteDocx(File.string(), document);
}

// ------------------------------------------------------------------ PPTX

std::string TvbkPPTXExport::Description() const
{
    return vbkTranslate("PowerPoint presentation (OOXML)").toStdString();
}

void TvbkPPTXExport::WriteFile(const TvbkReport& Report, const fs::path& File) const
{
    std::vector<TvbkPptxSlide> slides;
    for (int p = 0; p < Report.PageCount(); ++p) {
        // A slide is one picture of the whole page, bands included, so its text cannot be edited
        // as text.
        const QImage page = vbkRenderReportPage(Report, p, SlideDpi);
        TvbkPptxSlide& slide = slides.emplace_back();
        slide.Png = PngBytes(page);
        // Computed from the rounded pixel count, so the slide matches its picture exactly: 1240
        // pixels give 1240 * 914400 / 150 = 7559040 EMU.
        slide.WidthEmu = std::llround(page.width() * EmuPerInch / SlideDpi);
        slide.HeightEmu = std::llround(page.height() * EmuPerInch / SlideDpi);
    }
    vbkWritePptx(File.string(), slides);
}

// ------------------------------------------------------------------- ODT

std::string TvbkODTExport::Description() const
{
    return vbkTranslate("Open Document Text").toStdString();
}

void TvbkODTExport::WriteFile(const TvbkReport& Report, const fs::path& File) const
{
    QTextDocument document;
    QTextCursor cursor(&document);
    bool first = true;
    int pictures = 0;
    // A new QTextDocument already holds one empty block. The first call formats that block instead
    // of inserting another, which would leave an empty line at the top.
    const auto newBlock = [&](const QTextBlockFormat& Format) {
        if (first) {
            cursor.setBlockFormat(Format);
            first = false;
        } else {
            cursor.insertBlock(Format);
        }
    };
    for (int p = 0; p < Report.PageCount(); ++p) {
        // Each page of the report starts a new page of the text, so the
        // title page and the chapters that begin a page stand as in the
        // report.
        bool pageStart = p > 0;
        const auto newPageBlock = [&](QTextBlockFormat Format) {
            // The first block of a page uses up the break, whether it belongs to a picture, a
            // table or a line of text. The format is passed by value so that it can be changed
            // here.
            if (pageStart) {
                Format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                pageStart = false;
            }
            newBlock(Format);
        };
        for (const TFlowItem& item : PageFlow(Report.Pages(p))) {
            if (item.Picture != nullptr) {
                const TvbkPictureView* picture = item.Picture;
                // The counter runs through the whole document, so no two pictures share a resource
                // name.
                const QString name = QStringLiteral("picture%1.png").arg(++pictures);
                // The image format below refers to the picture only by name; the resource under
                // that name supplies its data.
                document.addResource(QTextDocument::ImageResource, QUrl(name), picture->Picture);
                QTextBlockFormat centred;
                centred.setAlignment(Qt::AlignHCenter);
                newPageBlock(centred);
                QTextImageFormat image;
                image.setName(name);
                image.setWidth(picture->Width);
                image.setHeight(picture->Height);
                cursor.insertImage(image);
                continue;
            }
            if (!item.Rows.empty()) {
                const auto& tableRows = item.Rows;
                // The table is as wide as its longest row; shorter rows leave their last cells
                // empty.
                std::size_t columns = 0;
                for (const auto& row : tableRows) {
                    columns = std::max(columns, row.size());
                }
                // This empty paragraph before the table carries the page break when the table
                // comes first on its page.
                newPageBlock(QTextBlockFormat());
                QTextTableFormat format;
                format.setBorder(1);
                format.setCellPadding(2);
                format.setCellSpacing(0);
                QTextTable* table = cursor.insertTable(static_cast<int>(tableRows.size()),
                                                       static_cast<int>(columns), format);
                for (std::size_t r = 0; r < tableRows.size(); ++r) {
                    for (std::size_t c = 0; c < tableRows[r].size(); ++c) {
                        const TvbkMemoView& cellMemo = *tableRows[r][c];
                        QTextTableCell cell = table->cellAt(static_cast<int>(r), static_cast<int>(c));
                        if (cellMemo.FillColor != clNone) {
                            QTextTableCellFormat fill;
                            fill.setBackground(vbkToQColor(cellMemo.FillColor));
                            cell.setFormat(fill);
                        }
                        // Each cell is filled through a cursor of its own, so the main cursor is
                        // not moved by it.
                        QTextCursor in = cell.firstCursorPosition();
                        QTextBlockFormat align;
                        align.setAlignment(QtAlignment(cellMemo.HAlign));
                        in.setBlockFormat(align);
                        QTextCharFormat chars;
                        chars.setFont(cellMemo.Font);
                        in.insertText(QString::fromStdString(OneLine(cellMemo.Text)), chars);
                    }
                }
                // insertTable leaves the cursor in the first cell. Without this step the next
                // block would be inserted inside the table.
                cursor.movePosition(QTextCursor::End);
                continue;
            }
            const TvbkMemoView* memo = item.Memo;
            QTextBlockFormat block;
            block.setHeadingLevel(item.HeadingLevel);
            block.setAlignment(QtAlignment(memo->HAlign));
            newPageBlock(block);
            QTextCharFormat chars;
            chars.setFont(memo->Font);
            chars.setForeground(vbkToQColor(memo->Font.Color));
            cursor.insertText(QString::fromStdString(item.Text), chars);
        }
    }
    // The file is opened here: the writer is handed only a file it can
    // write.
    QFile file(QString::fromStdString(File.string()));
    if (!file.open(QIODevice::WriteOnly)) {
        throw EReportError(file.errorString().toStdString());
    }
    // The format is named explicitly because it cannot be told from the file name, which ends in
    // ".part" during an export.
    QTextDocumentWriter writer(&file, QByteArrayLiteral("odf"));
    if (!writer.write(&document)) {
        throw EReportError(file.errorString().toStdString());
    }
    file.close();
    // Asked again after closing, since data still buffered is written out only then and that can
    // fail too.
    if (file.error() != QFileDevice::NoError) {
        throw EReportError(file.errorString().toStdString());
    }
}

// -------------------------------------------------------------- registry

namespace {

std::vector<TvbkReportExporter*>& Registry()
{
    // Built on the first call, so exporters may register during static initialisation in whatever
    // order that runs.
    static std::vector<TvbkReportExporter*> list;
    return list;
}

}  // namespace

const std::vector<TvbkReportExporter*>& ReportExporters()
{
    // This is the live list and not a copy: registering or unregistering while a caller walks
    // through it invalidates the caller's iterators.
    return Registry();
}

void vbkRegisterReportExporter(TvbkReportExporter& Exporter)
{
    std::vector<TvbkReportExporter*>& list = Registry();
    // Registering the same object twice has no effect. Only its address is kept, so the exporter
    // must be unregistered before it is destroyed.
    if (std::find(list.begin(), list.end(), &Exporter) == list.end()) {
        list.push_back(&Exporter);
    }
}

void vbkUnregisterReportExporter(TvbkReportExporter& Exporter)
{
    std::vector<TvbkReportExporter*>& list = Registry();
    // The others keep their order, and an exporter that is not in the list changes nothing.
    list.erase(std::remove(list.begin(), list.end(), &Exporter), list.end());
}
