#include "UvbkOdsWriter.h"

#include "UvbkZipPackage.h"

#include <charconv>
#include <map>
#include <sstream>
#include <tuple>

namespace {

const char* const MimeType = "application/vnd.oasis.opendocument.spreadsheet";

std::string Number(double Value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, Value);
    return std::string(buffer, result.ptr);
}

// The text's lines as paragraphs.
std::string Paragraphs(const std::string& Text)
{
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
            if ((cell.Bold || cell.Italic || !cell.Fill.empty()) && styles.count(look) == 0) {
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
               " office:version=\"1.2\">"
               "<office:automatic-styles>";
    for (const auto& [look, name] : styles) {
        const auto& [bold, italic, fill] = look;
        content << "<style:style style:name=\"" << name << "\" style:family=\"table-cell\">";
        if (!fill.empty()) {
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
        int rows = 1;
        int cols = 1;
        for (const TvbkOdsCell& cell : table.Cells) {
            if (cell.Row < 1 || cell.Col < 1) {
                continue;
            }
            cells[{cell.Row, cell.Col}] = &cell;
            rows = std::max(rows, cell.Row);
            cols = std::max(cols, cell.Col);
        }
        content << "<table:table table:name=\"" << vbkXmlEscape(table.Name) << "\">"
                << "<table:table-column table:number-columns-repeated=\"" << cols << "\"/>";
        for (int r = 1; r <= rows; ++r) {
            content << "<table:table-row>";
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
                if (found == cells.end()) {
                    ++empty;
                    continue;
                }
                flush();
                const TvbkOdsCell& cell = *found->second;
                content << "<table:table-cell";
                const auto style = styles.find(TLook{cell.Bold, cell.Italic, cell.Fill});
                if (style != styles.end()) {
                    content << " table:style-name=\"" << style->second << "\"";
                }
                if (cell.IsNumber) {
                    content << " office:value-type=\"float\" office:value=\"" << Number(cell.Number) << "\"";
                } else {
                    content << " office:value-type=\"string\"";
                }
                content << ">" << Paragraphs(cell.Text) << "</table:table-cell>";
            }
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
                                 " manifest:media-type=\"text/xml\"/>"
                                 "</manifest:manifest>\n";
    TvbkZipPackage package(FileName);
    package.Add("mimetype", MimeType, true);
    package.Add("META-INF/manifest.xml", manifest);
    package.Add("content.xml", content.str());
    package.Close();
}
