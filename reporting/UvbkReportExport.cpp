#include "UvbkReportExport.h"

#include "UvbkPlatformReport.h"
#include "UvbkPlatformReportRenderer.h"
#include "UvbkSpreadsheetAutomation.h"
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
        if (!result.empty() && !line.empty()) {
            result += ' ';
        }
        result += line;
    }
    return result;
}

bool IsBlank(const std::string& Text)
{
    return Text.find_first_not_of(" \r\n\t") == std::string::npos;
}

// A memo's position rounded to a tenth of a unit, so that memos placed at
// the same height or column compare equal.
long Key(double Units)
{
    return std::lround(Units * 10);
}

std::uint32_t ToRGB(TColor Color)
{
    const std::uint32_t c = static_cast<std::uint32_t>(Color);
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

std::string HexRGB(TColor Color)
{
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

std::vector<TSheetCell> SheetCells(const TvbkReport& Report, int Page)
{
    struct TMemo {
        const TvbkMemoView* Memo;
        QRectF Bounds;
        std::string Text;
    };
    std::vector<TMemo> memos;
    std::map<long, int> rows;
    std::map<long, int> cols;
    for (const TvbkPlacedObject& placed : Report.PlacedObjects(Page)) {
        const auto* memo = dynamic_cast<const TvbkMemoView*>(placed.Object);
        if (memo == nullptr || (IsBlank(placed.Text) && memo->FillColor == clNone)) {
            continue;
        }
        memos.push_back({memo, placed.Bounds, placed.Text});
        rows[Key(placed.Bounds.top())] = 0;
        cols[Key(placed.Bounds.left())] = 0;
    }
    int n = 0;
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
            text += (text.empty() ? "" : "\n") + line;
        }
        cells.push_back({rows[Key(m.Bounds.top())], cols[Key(m.Bounds.left())], text, m.Memo->Font.bold(),
                         m.Memo->Font.italic(), m.Memo->FillColor});
    }
    return cells;
}

// The picture as the bytes of a PNG file.
std::string PngBytes(const QImage& Image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!Image.save(&buffer, "PNG")) {
        throw EReportError("a page cannot be turned into a picture");
    }
    return bytes.toStdString();
}

constexpr double EmuPerInch = 914400;
// Slides carry their page drawn at this resolution.
constexpr double SlideDpi = 150;

}  // namespace

// -------------------------------------------------------------- exporter

void TvbkReportExporter::Export(const TvbkReport& Report, const fs::path& File) const
{
    const fs::path part = fs::path(File.string() + ".part");
    std::error_code error;
    fs::remove(part, error);
    try {
        WriteFile(Report, part);
        if (!fs::exists(part)) {
            throw EReportError("nothing was written");
        }
        fs::rename(part, File);
    } catch (const std::exception& e) {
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
        for (const TSheetCell& cell : SheetCells(Report, p)) {
            sheet.SetValue(cell.Row, cell.Col, TvbkSheetValue::FromText(cell.Text));
            sheet.SetFontStyle(cell.Row, cell.Col, cell.Bold, cell.Italic);
            if (cell.Fill != clNone) {
                sheet.SetInteriorColor(cell.Row, cell.Col, ToRGB(cell.Fill));
            }
        }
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
        for (const TSheetCell& cell : SheetCells(Report, p)) {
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

// ------------------------------------------------------------------ PPTX

std::string TvbkPPTXExport::Description() const
{
    return vbkTranslate("PowerPoint presentation (OOXML)").toStdString();
}

void TvbkPPTXExport::WriteFile(const TvbkReport& Report, const fs::path& File) const
{
    std::vector<TvbkPptxSlide> slides;
    for (int p = 0; p < Report.PageCount(); ++p) {
        const QImage page = vbkRenderReportPage(Report, p, SlideDpi);
        TvbkPptxSlide& slide = slides.emplace_back();
        slide.Png = PngBytes(page);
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
    const auto newBlock = [&](const QTextBlockFormat& Format) {
        if (first) {
            cursor.setBlockFormat(Format);
            first = false;
        } else {
            cursor.insertBlock(Format);
        }
    };
    for (int p = 0; p < Report.PageCount(); ++p) {
        const TvbkReportPage& page = Report.Pages(p);
        // The page's own objects in layout order; header and footer bands
        // repeat on every page and stay out of the flowing text.
        std::vector<const TvbkReportObject*> objects;
        for (int i = 0; i < page.Count(); ++i) {
            if (dynamic_cast<const TvbkReportBand*>(&page.Objects(i)) == nullptr) {
                objects.push_back(&page.Objects(i));
            }
        }
        std::size_t i = 0;
        while (i < objects.size()) {
            if (const auto* picture = dynamic_cast<const TvbkPictureView*>(objects[i])) {
                const QString name = QStringLiteral("picture%1.png").arg(++pictures);
                document.addResource(QTextDocument::ImageResource, QUrl(name), picture->Picture);
                QTextBlockFormat centred;
                centred.setAlignment(Qt::AlignHCenter);
                newBlock(centred);
                QTextImageFormat image;
                image.setName(name);
                image.setWidth(picture->Width);
                image.setHeight(picture->Height);
                cursor.insertImage(image);
                ++i;
                continue;
            }
            const auto* memo = dynamic_cast<const TvbkMemoView*>(objects[i]);
            if (memo == nullptr) {
                ++i;
                continue;
            }
            // The memos of one line: the same top.
            std::size_t end = i;
            while (end < objects.size()) {
                const auto* next = dynamic_cast<const TvbkMemoView*>(objects[end]);
                if (next == nullptr || Key(next->Top) != Key(memo->Top)) {
                    break;
                }
                ++end;
            }
            if (memo->Frame == ftAll) {
                // Table rows: lines of framed memos, one after the other.
                std::vector<std::vector<const TvbkMemoView*>> tableRows;
                std::size_t at = i;
                while (at < objects.size()) {
                    const auto* cell = dynamic_cast<const TvbkMemoView*>(objects[at]);
                    if (cell == nullptr || cell->Frame != ftAll) {
                        break;
                    }
                    std::vector<const TvbkMemoView*> row;
                    while (at < objects.size()) {
                        const auto* c = dynamic_cast<const TvbkMemoView*>(objects[at]);
                        if (c == nullptr || c->Frame != ftAll || Key(c->Top) != Key(cell->Top)) {
                            break;
                        }
                        row.push_back(c);
                        ++at;
                    }
                    tableRows.push_back(row);
                }
                std::size_t columns = 0;
                for (const auto& row : tableRows) {
                    columns = std::max(columns, row.size());
                }
                newBlock(QTextBlockFormat());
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
                        QTextCursor in = cell.firstCursorPosition();
                        QTextBlockFormat align;
                        align.setAlignment(cellMemo.HAlign == taRightJustify ? Qt::AlignRight
                                           : cellMemo.HAlign == taCenter     ? Qt::AlignHCenter
                                                                              : Qt::AlignLeft);
                        in.setBlockFormat(align);
                        QTextCharFormat chars;
                        chars.setFont(cellMemo.Font);
                        in.insertText(QString::fromStdString(OneLine(cellMemo.Text)), chars);
                    }
                }
                cursor.movePosition(QTextCursor::End);
                i = at;
                continue;
            }
            // A line of text: a heading when its font is bold and larger
            // than the body text, else a paragraph.
            std::string text;
            for (std::size_t k = i; k < end; ++k) {
                const auto* piece = static_cast<const TvbkMemoView*>(objects[k]);
                const std::string part = OneLine(piece->Text);
                if (!text.empty() && !part.empty() && text.back() != ' ') {
                    text += ' ';
                }
                text += part;
            }
            if (!IsBlank(text)) {
                QTextBlockFormat block;
                const int size = memo->Font.pointSize();
                if (memo->Font.bold()) {
                    block.setHeadingLevel(size >= 13 ? 1 : size >= 12 ? 2 : size >= 11 ? 3 : 4);
                }
                block.setAlignment(memo->HAlign == taRightJustify ? Qt::AlignRight
                                   : memo->HAlign == taCenter     ? Qt::AlignHCenter
                                                                  : Qt::AlignLeft);
                newBlock(block);
                QTextCharFormat chars;
                chars.setFont(memo->Font);
                chars.setForeground(vbkToQColor(memo->Font.Color));
                cursor.insertText(QString::fromStdString(text), chars);
            }
            i = end;
        }
    }
    // The file is opened here: the writer is handed only a file it can
    // write.
    QFile file(QString::fromStdString(File.string()));
    if (!file.open(QIODevice::WriteOnly)) {
        throw EReportError(file.errorString().toStdString());
    }
    QTextDocumentWriter writer(&file, QByteArrayLiteral("odf"));
    if (!writer.write(&document)) {
        throw EReportError(file.errorString().toStdString());
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        throw EReportError(file.errorString().toStdString());
    }
}

// -------------------------------------------------------------- registry

namespace {

std::vector<TvbkReportExporter*>& Registry()
{
    static std::vector<TvbkReportExporter*> list;
    return list;
}

}  // namespace

const std::vector<TvbkReportExporter*>& ReportExporters()
{
    return Registry();
}

void vbkRegisterReportExporter(TvbkReportExporter& Exporter)
{
    std::vector<TvbkReportExporter*>& list = Registry();
    if (std::find(list.begin(), list.end(), &Exporter) == list.end()) {
        list.push_back(&Exporter);
    }
}

void vbkUnregisterReportExporter(TvbkReportExporter& Exporter)
{
    std::vector<TvbkReportExporter*>& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), &Exporter), list.end());
}
