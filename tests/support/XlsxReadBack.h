// Reads an exported .xlsx workbook back for the export tests: the sheet
// names in order and, per sheet, its cells (type, value, formula, font and
// fill), merged ranges, column widths, the frozen pane and the selection.
#pragma once

#include "Zav.Platform.ZipArchive.h"

#include <QString>
#include <QXmlStreamReader>

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace xlsxtest {

// Filled in steps by Read(): the c element sets the type and the style, the f and v elements
// inside it add the formula flag and the text. A cell without a v element keeps an empty Text.
struct Cell {
    bool IsString = false;  // a shared or inline string
    bool HasFormula = false;
    std::string Text;       // the string, or the number as written
    // Index into Workbook::Styles; a cell without a style attribute gets 0.
    int Style = 0;
};

struct Style {
    bool Bold = false;
    bool Italic = false;
    std::string Fill;  // "RRGGBB" of a solid fill, empty for none
    // The format code where the workbook declares one for the id, otherwise the id itself as text,
    // such as "2".
    std::string NumberFormat;
    bool Centered = false;
};

struct Sheet {
    std::string Name;
    // The raw worksheet part, from which Read() fills the fields below; empty when the archive has
    // no such entry.
    std::string Xml;
    std::map<std::string, Cell> Cells;  // by reference ("B2")
    std::vector<std::string> Merges;    // "A3:C3"
    std::map<int, double> Widths;       // column from 1
    std::string PaneTopLeft;            // empty when nothing is frozen
    std::string Selection;              // sqref of the selection, empty when none is written
};

struct Workbook {
    std::vector<Sheet> Sheets;
    std::vector<Style> Styles;  // by cell style index
    std::vector<std::string> SharedStrings;

    // Returns the first match as a reference into Sheets, so the workbook must outlive it.
    const Sheet& ByName(const std::string& Name) const
    {
        for (const Sheet& s : Sheets)
            if (s.Name == Name)
                return s;
        throw std::runtime_error("no sheet " + Name);
    }
    // at() throws std::out_of_range for an index outside Styles; a negative one becomes a huge
    // size_t and throws too.
    const Style& StyleOf(const Cell& C) const { return Styles.at(static_cast<size_t>(C.Style)); }
};

// An absent attribute gives an empty string, the same as an empty one. Callers that pass the
// result straight to stoi or stod therefore throw std::invalid_argument when it is absent.
inline std::string Attr(const QXmlStreamReader& X, const char* Name)
{
    return X.attributes().value(QString::fromLatin1(Name)).toString().toStdString();
}

// An entry that is not in the archive gives an empty string; the reader loops then find no
// elements and add nothing.
inline std::string Entry(const TvbkZipArchive& Zip, const std::string& Name)
{
    for (const TvbkZipItem& item : Zip.Items())
        if (item.FileName == Name)
            return Zip.Extract(item);
    return {};
}

// The order of the passes matters: a shared string is looked up as soon as its cell is read, so
// SharedStrings must be complete before the sheets are parsed, and the sheet list must exist
// before the last loop can fill it.
inline Workbook Read(const std::filesystem::path& File)
{
    TvbkZipArchive zip(File.string());
    Workbook book;

    {  // shared strings
        QXmlStreamReader x(QByteArray::fromStdString(Entry(zip, "xl/sharedStrings.xml")));
        std::string current;
        bool inSi = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QStringLiteral("si")) {
                inSi = true;
                current.clear();
            } else if (x.isStartElement() && x.name() == QStringLiteral("t") && inSi) {
                // Text with mixed formatting is split into several t elements within one si, so
                // the pieces are joined into one string.
                current += x.readElementText().toStdString();
            } else if (x.isEndElement() && x.name() == QStringLiteral("si")) {
                inSi = false;
                // Empty strings are stored too, since cells refer to these entries by position.
                book.SharedStrings.push_back(current);
            }
        }
    }
    {  // styles
        QXmlStreamReader x(QByteArray::fromStdString(Entry(zip, "xl/styles.xml")));
        std::map<std::string, std::string> numFmts;
        std::vector<std::pair<bool, bool>> fonts;
        std::vector<std::string> fills;
        // The list being read. The same element names occur in several lists: font and fill also
        // in dxfs, xf also in cellStyleXfs. Counting those would shift the positions that fontId,
        // fillId and the cells' style indexes refer to.
        std::string section;
        while (!x.atEnd()) {
            x.readNext();
            if (!x.isStartElement())
                continue;
            const QString n = x.name().toString();
            if (n == QStringLiteral("numFmt"))
                numFmts[Attr(x, "numFmtId")] = Attr(x, "formatCode");
            else if (n == QStringLiteral("fonts") || n == QStringLiteral("fills") ||
                     n == QStringLiteral("cellXfs") || n == QStringLiteral("cellStyleXfs") ||
                     n == QStringLiteral("dxfs"))
                section = n.toStdString();
            else if (n == QStringLiteral("font") && section == "fonts")
                fonts.push_back({false, false});
            else if (n == QStringLiteral("b") && section == "fonts")
                fonts.back().first = true;
            else if (n == QStringLiteral("i") && section == "fonts")
                fonts.back().second = true;
            else if (n == QStringLiteral("fill") && section == "fills")
                fills.push_back({});
            else if (n == QStringLiteral("fgColor") && section == "fills") {
                const std::string rgb = Attr(x, "rgb");
                // Eight digits are alpha followed by the colour: "FFD9E1F2" becomes "D9E1F2". A
                // fill without fgColor keeps the empty string pushed for it.
                fills.back() = rgb.size() == 8 ? rgb.substr(2) : rgb;
            } else if (n == QStringLiteral("xf") && section == "cellXfs") {
                Style s;
                const size_t font = static_cast<size_t>(std::stoi(Attr(x, "fontId")));
                const size_t fill = static_cast<size_t>(std::stoi(Attr(x, "fillId")));
                // A font or fill index beyond the lists read gives a plain style instead of an
                // exception.
                s.Bold = font < fonts.size() && fonts[font].first;
                s.Italic = font < fonts.size() && fonts[font].second;
                s.Fill = fill < fills.size() ? fills[fill] : "";
                const std::string numFmt = Attr(x, "numFmtId");
                s.NumberFormat = numFmts.count(numFmt) ? numFmts[numFmt] : numFmt;
                book.Styles.push_back(s);
            } else if (n == QStringLiteral("alignment") && section == "cellXfs" && !book.Styles.empty()) {
                // alignment is a child of xf, so it belongs to the style pushed last.
                book.Styles.back().Centered = Attr(x, "horizontal") == "center";
            }
        }
    }
    {  // sheet names and files, in workbook order
        QXmlStreamReader x(QByteArray::fromStdString(Entry(zip, "xl/workbook.xml")));
        int index = 0;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QStringLiteral("sheet")) {
                Sheet s;
                s.Name = Attr(x, "name");
                // The part name comes from the position in the workbook, not from the sheet's
                // relationship id: the first sheet is read from sheet1.xml, the second from
                // sheet2.xml. The exporter must number its parts in that order.
                s.Xml = Entry(zip, "xl/worksheets/sheet" + std::to_string(++index) + ".xml");
                book.Sheets.push_back(s);
            }
        }
    }
    for (Sheet& s : book.Sheets) {
        QXmlStreamReader x(QByteArray::fromStdString(s.Xml));
        // Reference of the latest c element; the v and f elements that follow are stored under it.
        std::string ref;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                const QString n = x.name().toString();
                if (n == QStringLiteral("c")) {
                    ref = Attr(x, "r");
                    Cell& c = s.Cells[ref];
                    const std::string type = Attr(x, "t");
                    c.IsString = type == "s" || type == "inlineStr" || type == "str";
                    const std::string style = Attr(x, "s");
                    c.Style = style.empty() ? 0 : std::stoi(style);
                } else if (n == QStringLiteral("v")) {
                    Cell& c = s.Cells[ref];
                    const std::string v = x.readElementText().toStdString();
                    // For a shared string v holds an index, not text: t="s" with v 3 gives
                    // SharedStrings[3], and at() throws when there is no such entry. A number is
                    // kept as written, so tests can check its exact digits.
                    c.Text = c.IsString ? book.SharedStrings.at(static_cast<size_t>(std::stoi(v))) : v;
                } else if (n == QStringLiteral("f")) {
                    s.Cells[ref].HasFormula = true;
                } else if (n == QStringLiteral("mergeCell")) {
                    s.Merges.push_back(Attr(x, "ref"));
                } else if (n == QStringLiteral("col")) {
                    const int min = std::stoi(Attr(x, "min"));
                    const int max = std::stoi(Attr(x, "max"));
                    // One col element can cover a range: min 2, max 4 and width 12.5 set columns
                    // 2, 3 and 4 to 12.5.
                    for (int c = min; c <= max; ++c)
                        s.Widths[c] = std::stod(Attr(x, "width"));
                } else if (n == QStringLiteral("pane")) {
                    // A pane in another state, such as a plain split, leaves PaneTopLeft empty.
                    if (Attr(x, "state") == "frozen")
                        s.PaneTopLeft = Attr(x, "topLeftCell");
                } else if (n == QStringLiteral("selection")) {
                    // A sheet with panes can have one selection for each pane; the last one in the
                    // file stays.
                    s.Selection = Attr(x, "sqref");
                }
            }
        }
    }
    return book;
}

}  // namespace xlsxtest
