/*
 * Turns tables of positioned cells and pictures into an OpenDocument spreadsheet. The format wants
 * styles ahead of the cells that use them, so a first pass over all tables collects the distinct
 * cell looks and row heights and names them, and a second writes the rows and looks the names up
 * again. That second pass also numbers the pictures as it meets their anchors. The resulting list
 * fixes the file names in the content, the manifest and the package, so these last two come after
 * the content is finished.
 */
#include "UvbkOdsWriter.h"

#include "UvbkZipPackage.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <sstream>
#include <tuple>

namespace {

const char* const MimeType = "application/vnd.oasis.opendocument.spreadsheet";

std::string Number(double Value)
{
    // std::to_chars writes the shortest digits that read back as the same double and always uses a
    // point, whatever the locale. It adds no terminating zero, so the length comes from
    // result.ptr. The longest double takes 24 characters, which fits the buffer.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, Value);
    return std::string(buffer, result.ptr);
}

// The text's lines as paragraphs.
std::string Paragraphs(const std::string& Text)
{
    // "a\nb" gives two paragraphs, "a\n" gives "a" and an empty one, and an empty text gives a
    // single empty paragraph.
    std::string xml;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = Text.find('\n', start);
        xml += "<text:p>" + vbkXmlEscape(Text.substr(start, end == std::string::npos ? std::string::npos : end - start)) +
               "</text:p>";
        if (end == std::string::npos) {
            return xml;
        }
        start = end + 1;
    }
}

}  // namespace

void vbkWriteOds(const std::string& FileName, const std::vector<TvbkOdsTable>& Tables)
{
    // One automatic style per look a cell needs.
    using TLook = std::tuple<bool, bool, std::string>;
    std::map<TLook, std::string> styles;
    for (const TvbkOdsTable& table : Tables) {
        for (const TvbkOdsCell& cell : table.Cells) {
            const TLook look{cell.Bold, cell.Italic, cell.Fill};
            // A cell without bold, italic or fill gets no style; the lookup further down then
            // finds nothing and writes no style name.
            if ((cell.Bold || cell.Italic || !cell.Fill.empty()) && styles.count(look) == 0) {
                // Counted before the insertion, so the names run ce1, ce2 and so on. The map later
                // writes them in the order of their looks, which does no harm as cells refer to
                // them by name.
                const std::size_t n = styles.size() + 1;
                styles[look] = "ce" + std::to_string(n);
            }
        }
    }
    std::ostringstream content;
    content << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<office:document-content"
               " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
               " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
               " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
               " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
               " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
               " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
               " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
               " xmlns:xlink=\"http://www.w3.org/1999/xlink\""
               " office:version=\"1.2\">"
               "<office:automatic-styles>";
    // One row style per height.
    std::map<double, std::string> rowStyles;
    for (const TvbkOdsTable& table : Tables) {
        for (const auto& [row, height] : table.RowHeightsCm) {
            // Heights share a style only when the doubles are exactly equal. Zero or negative
            // heights get none, and their rows keep the default height.
            if (height > 0 && rowStyles.count(height) == 0) {
                const std::size_t n = rowStyles.size() + 1;
                rowStyles[height] = "ro" + std::to_string(n);
            }
        }
    }
    for (const auto& [height, name] : rowStyles) {
        content << "<style:style style:name=\"" << name << "\" style:family=\"table-row\">"
                << "<style:table-row-properties style:row-height=\"" << Number(height)
                << "cm\" style:use-optimal-row-height=\"false\"/></style:style>";
    }
    // Shared by all tables: the picture at index 0 is picture1.png, and so on. The pointers lead
    // into Tables, which outlives them.
    std::vector<const TvbkOdsPicture*> pictures;
    for (const auto& [look, name] : styles) {
        const auto& [bold, italic, fill] = look;
        content << "<style:style style:name=\"" << name << "\" style:family=\"table-cell\">";
        if (!fill.empty()) {
            // Fill holds bare hex digits; the # is added here.
            content << "<style:table-cell-properties fo:background-color=\"#" << vbkXmlEscape(fill) << "\"/>";
        }
        if (bold || italic) {
            content << "<style:text-properties" << (bold ? " fo:font-weight=\"bold\"" : "")
                    << (italic ? " fo:font-style=\"italic\"" : "") << "/>";
        }
        content << "</style:style>";
    }
    content << "</office:automatic-styles><office:body><office:spreadsheet>";
    for (const TvbkOdsTable& table : Tables) {
        std::map<std::pair<int, int>, const TvbkOdsCell*> cells;
        std::multimap<std::pair<int, int>, const TvbkOdsPicture*> framed;
        // At least one row and one column, so a table without cells or pictures still has valid
        // content.
        int rows = 1;
        int cols = 1;
        for (const TvbkOdsCell& cell : table.Cells) {
            // Rows and columns count from 1; anything positioned before that is left out.
            if (cell.Row < 1 || cell.Col < 1) {
                continue;
            }
            // When two cells share a position, the later one in the list replaces the earlier.
            // Pictures go into a multimap instead, so several can be anchored at one cell and keep
            // their order.
            cells[{cell.Row, cell.Col}] = &cell;
            rows = std::max(rows, cell.Row);
            cols = std::max(cols, cell.Col);
        }
        for (const TvbkOdsPicture& picture : table.Pictures) {
            if (picture.Row < 1 || picture.Col < 1 || picture.Png.empty()) {
                continue;
            }
            framed.insert({{picture.Row, picture.Col}, &picture});
            rows = std::max(rows, picture.Row);
            cols = std::max(cols, picture.Col);
        }
        // The frames of the pictures anchored at a cell.
        const auto frames = [&](int Row, int Col) {
            std::string xml;
            const auto range = framed.equal_range({Row, Col});
            for (auto it = range.first; it != range.second; ++it) {
                const TvbkOdsPicture& picture = *it->second;
                // Each call appends to the shared list and so uses up numbers. It must run once
                // per cell, or a picture would be stored twice under different names.
                pictures.push_back(&picture);
                const std::string n = std::to_string(pictures.size());
                xml += "<draw:frame draw:name=\"Picture" + n + "\" svg:x=\"0cm\" svg:y=\"0cm\" svg:width=\"" +
                       Number(picture.WidthCm) + "cm\" svg:height=\"" + Number(picture.HeightCm) +
                       "cm\"><draw:image xlink:href=\"Pictures/picture" + n +
                       ".png\" xlink:type=\"simple\" xlink:show=\"embed\" xlink:actuate=\"onLoad\"/></draw:frame>";
            }
            return xml;
        };
        content << "<table:table table:name=\"" << vbkXmlEscape(table.Name) << "\">"
                << "<table:table-column table:number-columns-repeated=\"" << cols << "\"/>";
        for (int r = 1; r <= rows; ++r) {
            const auto height = table.RowHeightsCm.find(r);
            // A height may be listed for the row and still have no style, when it is not positive;
            // the second test catches that.
            if (height != table.RowHeightsCm.end() && rowStyles.count(height->second) != 0) {
                content << "<table:table-row table:style-name=\"" << rowStyles[height->second] << "\">";
            } else {
                content << "<table:table-row>";
            }
            // Empty cells are counted and written as one repeated element. With content only in
            // columns 1 and 5, columns 2 to 4 become one cell repeated 3 times.
            int empty = 0;
            const auto flush = [&] {
                if (empty > 0) {
                    content << "<table:table-cell" << (empty > 1 ? " table:number-columns-repeated=\"" + std::to_string(empty) + "\"" : "")
                            << "/>";
                    empty = 0;
                }
            };
            for (int c = 1; c <= cols; ++c) {
                const auto found = cells.find({r, c});
                const bool hasFrames = framed.count({r, c}) != 0;
                if (found == cells.end() && !hasFrames) {
                    ++empty;
                    continue;
                }
                // The gap must be written before the next filled cell, or that cell would move
                // left into it.
                flush();
                // A picture may be anchored where no cell was given; it then gets a cell without
                // text.
                if (found == cells.end()) {
                    content << "<table:table-cell>" << frames(r, c) << "</table:table-cell>";
                    continue;
                }
                const TvbkOdsCell& cell = *found->second;
                content << "<table:table-cell";
                const auto style = styles.find(TLook{cell.Bold, cell.Italic, cell.Fill});
                if (style != styles.end()) {
                    content << " table:style-name=\"" << style->second << "\"";
                }
                if (cell.IsNumber) {
                    // The value attribute carries the number to calculate with, while the
                    // paragraphs below keep the text as the report showed it.
                    content << " office:value-type=\"float\" office:value=\"" << Number(cell.Number) << "\"";
                } else {
                    content << " office:value-type=\"string\"";
                }
                content << ">" << frames(r, c) << Paragraphs(cell.Text) << "</table:table-cell>";
            }
            // Closes a gap at the end of the row, so that each row fills all columns.
            flush();
            content << "</table:table-row>";
        }
        content << "</table:table>";
    }
    content << "</office:spreadsheet></office:body></office:document-content>\n";

    const std::string manifest = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                             "<manifest:manifest"
                                             " xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\""
                                             " manifest:version=\"1.2\">"
                                             "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\""
                                             " manifest:media-type=\"") +
                                 MimeType +
                                 "\"/>"
                                 "<manifest:file-entry manifest:full-path=\"content.xml\""
                                 " manifest:media-type=\"text/xml\"/>";
    std::string manifestPictures;
    // The manifest has to list each picture under the same name as the content and the package,
    // hence the same count from 1.
    for (std::size_t i = 1; i <= pictures.size(); ++i) {
        manifestPictures += "<manifest:file-entry manifest:full-path=\"Pictures/picture" + std::to_string(i) +
                            ".png\" manifest:media-type=\"image/png\"/>";
    }
    // OpenDocument wants "mimetype" as the first entry and uncompressed, so that programs can tell
    // the file type from its first bytes. Keep it ahead of the other entries.
    TvbkZipPackage package(FileName);
    package.Add("mimetype", MimeType, true);
    package.Add("META-INF/manifest.xml", manifest + manifestPictures + "</manifest:manifest>\n");
    package.Add("content.xml", content.str());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // PNG is compressed already.
        package.Add("Pictures/picture" + std::to_string(i + 1) + ".png", pictures[i]->Png, true);
    }
    package.Close();
}
