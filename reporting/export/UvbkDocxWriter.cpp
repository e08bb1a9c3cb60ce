/*
 * Builds the XML parts of a word-processing package as strings and stores them in a zip file.
 * vbkWriteDocx walks sections and blocks once, letting Paragraph, Table and Picture append to a
 * single body string, while each picture goes into the package at once and gets a relationship.
 * The parts that depend on this walk, the document and its relationships, are therefore added
 * after it. All sections refer to the same header and footer part, both made by Band. Heading
 * paragraphs name styles that Styles defines, so the two must agree on the ids.
 */
#include "UvbkDocxWriter.h"

#include "UvbkOfficeParts.h"
#include "UvbkZipPackage.h"

#include <numeric>

namespace {

const char* const NsW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
const char* const NsR = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char* const NsWp = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
const char* const NsA = "http://schemas.openxmlformats.org/drawingml/2006/main";
const char* const NsPic = "http://schemas.openxmlformats.org/drawingml/2006/picture";
const char* const RelBase = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
const char* const TypeBase = "application/vnd.openxmlformats-officedocument.wordprocessingml.";

std::string Head()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
}

std::string Namespaces()
{
    return std::string(" xmlns:w=\"") + NsW + "\" xmlns:r=\"" + NsR + "\" xmlns:wp=\"" + NsWp + "\" xmlns:a=\"" + NsA +
           "\" xmlns:pic=\"" + NsPic + "\"";
}

// Sizes count half points, so 24 is 12 pt; 0 writes no size and leaves it to the style. w:szCs
// repeats the size for complex scripts such as Arabic, which do not follow w:sz. Without
// xml:space="preserve" a word processor may drop spaces at either end of the text.
std::string TextRun(const std::string& Text, bool Bold, int SizeHalfPoints = 0)
{
    std::string properties = Bold ? "<w:b/>" : "";
    if (SizeHalfPoints > 0) {
        properties += "<w:sz w:val=\"" + std::to_string(SizeHalfPoints) + "\"/><w:szCs w:val=\"" +
                      std::to_string(SizeHalfPoints) + "\"/>";
    }
    return std::string("<w:r>") + (properties.empty() ? "" : "<w:rPr>" + properties + "</w:rPr>") +
           "<w:t xml:space=\"preserve\">" + vbkXmlEscape(Text) + "</w:t></w:r>";
}

std::string Paragraph(const TvbkDocxParagraph& P)
{
    std::string xml = "<w:p><w:pPr>";
    if (P.HeadingLevel > 0) {
        // Styles defines Heading1 to Heading4, so those are the levels that find a style.
        xml += "<w:pStyle w:val=\"Heading" + std::to_string(P.HeadingLevel) + "\"/>";
    }
    xml += "<w:jc w:val=\"" + vbkXmlEscape(P.Align) + "\"/></w:pPr>";
    for (const TvbkDocxRun& run : P.Runs) {
        if (run.Field == TvbkDocxRun::fNone) {
            xml += TextRun(run.Text, P.Bold, P.SizeHalfPoints);
            continue;
        }
        // A field is a sequence of runs: begin, instruction, separator, last known result, end.
        // The 1 is only that stored result, which the word processor replaces when it works out
        // the field.
        xml += std::string("<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\"> ") +
               (run.Field == TvbkDocxRun::fPage ? "PAGE" : "NUMPAGES") +
               " </w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>1</w:t></w:r>"
               "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
    }
    return xml + "</w:p>";
}

// ColumnWidths decides the number of columns. With three widths, a row of two cells gets an empty
// third cell, and the fourth cell of a longer row is not written.
std::string Table(const TvbkDocxBlock& B)
{
    // The table is as wide as its columns together: 2000, 3000 and 4000 twips give 9000, and 1440
    // twips are one inch.
    const int total = std::accumulate(B.ColumnWidths.begin(), B.ColumnWidths.end(), 0);
    std::string xml = "<w:tbl><w:tblPr><w:tblW w:w=\"" + std::to_string(total) + "\" w:type=\"dxa\"/><w:tblBorders>";
    for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
        // Border sizes count eighths of a point, so 4 is a line of half a point.
        xml += std::string("<w:") + side + " w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/>";
    }
    // The fixed layout holds the columns to the given widths; otherwise long text could widen
    // them.
    xml += "</w:tblBorders><w:tblLayout w:type=\"fixed\"/></w:tblPr><w:tblGrid>";
    for (const int width : B.ColumnWidths) {
        xml += "<w:gridCol w:w=\"" + std::to_string(width) + "\"/>";
    }
    xml += "</w:tblGrid>";
    for (const auto& row : B.Rows) {
        xml += "<w:tr>";
        for (std::size_t c = 0; c < B.ColumnWidths.size(); ++c) {
            const TvbkDocxCell cell = c < row.size() ? row[c] : TvbkDocxCell{};
            xml += "<w:tc><w:tcPr><w:tcW w:w=\"" + std::to_string(B.ColumnWidths[c]) + "\" w:type=\"dxa\"/>";
            if (!cell.Fill.empty()) {
                xml += "<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"" + vbkXmlEscape(cell.Fill) + "\"/>";
            }
            // A table cell must contain at least one paragraph, so an empty cell gets one too.
            xml += "</w:tcPr><w:p><w:pPr><w:jc w:val=\"" + vbkXmlEscape(cell.Align) + "\"/></w:pPr>" +
                   TextRun(cell.Text, cell.Bold) + "</w:p></w:tc>";
        }
        xml += "</w:tr>";
    }
    // A paragraph after every table keeps it apart from what follows.
    return xml + "</w:tbl><w:p/>";
}

// Rid is the relationship id that leads to the image part, and Id numbers the drawing within the
// document. The size appears twice, as the room kept in the line and as the extent of the shape,
// and both must match. It is in EMU, 360000 to the centimetre.
std::string Picture(const TvbkDocxBlock& B, const std::string& Rid, int Id)
{
    const std::string cx = std::to_string(B.WidthEmu);
    const std::string cy = std::to_string(B.HeightEmu);
    const std::string id = std::to_string(Id);
    return "<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:r><w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\""
           " distR=\"0\"><wp:extent cx=\"" + cx + "\" cy=\"" + cy + "\"/><wp:docPr id=\"" + id + "\" name=\"Picture " + id +
           "\"/><a:graphic><a:graphicData uri=\"" + NsPic + "\"><pic:pic><pic:nvPicPr><pic:cNvPr id=\"" + id +
           "\" name=\"image" + id + ".png\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed=\"" + Rid +
           "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" +
           cx + "\" cy=\"" + cy + "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic>"
           "</a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>";
}

// w:orient does not turn the page by itself: for landscape, WidthTwips and HeightTwips must
// already be swapped. One margin serves all four sides and also the distance of header and footer
// from the paper's edge. With w:titlePg the first page looks for a header and footer of type
// "first"; none is referenced, so it shows neither.
std::string SectionProperties(const TvbkDocxSection& S, const std::string& Header, const std::string& Footer,
                              bool TitlePage)
{
    const std::string m = std::to_string(S.MarginTwips);
    return "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"" + Header +
           "\"/><w:footerReference w:type=\"default\" r:id=\"" + Footer + "\"/><w:pgSz w:w=\"" +
           std::to_string(S.WidthTwips) + "\" w:h=\"" + std::to_string(S.HeightTwips) + "\"" +
           (S.Landscape ? " w:orient=\"landscape\"" : "") + "/><w:pgMar w:top=\"" + m + "\" w:right=\"" + m +
           "\" w:bottom=\"" + m + "\" w:left=\"" + m + "\" w:header=\"" + m + "\" w:footer=\"" + m +
           "\" w:gutter=\"0\"/>" + (TitlePage ? "<w:titlePg/>" : "") + "</w:sectPr>";
}

std::string Styles()
{
    std::string xml = Head() + "<w:styles xmlns:w=\"" + NsW + "\"><w:docDefaults><w:rPrDefault><w:rPr>"
                      "<w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\" w:cs=\"Arial\"/><w:sz w:val=\"20\"/></w:rPr>"
                      "</w:rPrDefault></w:docDefaults><w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\">"
                      "<w:name w:val=\"Normal\"/></w:style>";
    // Half points again: headings of 13, 12, 11 and 10 pt over body text of 10 pt. Level 4 is no
    // larger than the body and stands out by bold and italic.
    const int sizes[] = {26, 24, 22, 20};
    for (int level = 1; level <= 4; ++level) {
        const std::string n = std::to_string(level);
        // Outline levels count from 0, so Heading1 has level 0. w:keepNext holds a heading on the
        // same page as the paragraph after it.
        xml += "<w:style w:type=\"paragraph\" w:styleId=\"Heading" + n + "\"><w:name w:val=\"heading " + n +
               "\"/><w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:pPr><w:keepNext/><w:spacing w:before=\"120\"/>"
               "<w:outlineLvl w:val=\"" + std::to_string(level - 1) + "\"/></w:pPr><w:rPr><w:b/>" +
               (level == 4 ? "<w:i/>" : "") + "<w:sz w:val=\"" + std::to_string(sizes[level - 1]) + "\"/></w:rPr></w:style>";
    }
    return xml + "</w:styles>\n";
}

std::string Band(const char* Root, const std::vector<TvbkDocxParagraph>& Lines)
{
    std::string xml = Head() + "<w:" + Root + Namespaces() + ">";
    for (const TvbkDocxParagraph& line : Lines) {
        xml += Paragraph(line);
    }
    // A header or footer part needs at least one block, so an empty band still gets an empty
    // paragraph.
    if (Lines.empty()) {
        xml += "<w:p/>";
    }
    return xml + "</w:" + Root + ">\n";
}

}  // namespace

void vbkWriteDocx(const std::string& FileName, const TvbkDocxDocument& Document)
{
    TvbkContentTypes types;
    types.Default("rels", "application/vnd.openxmlformats-package.relationships+xml");
    types.Default("xml", "application/xml");
    types.Default("png", "image/png");
    // Without an override these parts would fall under the plain "xml" default and not be
    // recognised for what they are.
    types.Override("/word/document.xml", std::string(TypeBase) + "document.main+xml");
    types.Override("/word/styles.xml", std::string(TypeBase) + "styles+xml");
    types.Override("/word/header1.xml", std::string(TypeBase) + "header+xml");
    types.Override("/word/footer1.xml", std::string(TypeBase) + "footer+xml");
    TvbkRelationships root;
    root.Add(std::string(RelBase) + "officeDocument", "word/document.xml");
    TvbkRelationships rels;
    rels.Add(std::string(RelBase) + "styles", "styles.xml");
    // The ids returned here go into the properties of every section, so they must exist before the
    // body is built.
    const std::string header = rels.Add(std::string(RelBase) + "header", "header1.xml");
    const std::string footer = rels.Add(std::string(RelBase) + "footer", "footer1.xml");

    // Opened before the walk because pictures are added during it.
    TvbkZipPackage package(FileName);
    std::string body;
    int pictures = 0;
    for (std::size_t s = 0; s < Document.Sections.size(); ++s) {
        const TvbkDocxSection& section = Document.Sections[s];
        for (const TvbkDocxBlock& block : section.Blocks) {
            if (block.PageBreakBefore) {
                // The break sits in a paragraph of its own, which works the same before a
                // paragraph, a table or a picture.
                body += "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>";
            }
            if (block.Kind == TvbkDocxBlock::bkParagraph) {
                body += Paragraph(block.Paragraph);
            } else if (block.Kind == TvbkDocxBlock::bkTable) {
                body += Table(block);
            } else {
                // Counts through all sections, so the second picture is image2.png with drawing id
                // 2 wherever it stands. The relationship target is relative to the word folder,
                // while the package entry carries the full path.
                const std::string n = std::to_string(++pictures);
                const std::string rid = rels.Add(std::string(RelBase) + "image", "media/image" + n + ".png");
                package.Add("word/media/image" + n + ".png", block.Png);
                body += Picture(block, rid, pictures);
            }
        }
        // The title page applies to the first section only; later sections show header and footer
        // from their first page.
        const std::string properties = SectionProperties(section, header, footer, Document.TitlePage && s == 0);
        // A section ends with a paragraph holding its properties; the last
        // one's close the body.
        body += s + 1 < Document.Sections.size() ? "<w:p><w:pPr>" + properties + "</w:pPr></w:p>" : properties;
    }
    // Without sections the body still gets a paragraph and the default page, A4 upright.
    if (Document.Sections.empty()) {
        body += "<w:p/>" + SectionProperties(TvbkDocxSection{}, header, footer, false);
    }
    package.Add("[Content_Types].xml", types.Xml());
    package.Add("_rels/.rels", root.Xml());
    package.Add("word/document.xml", Head() + "<w:document" + Namespaces() + "><w:body>" + body + "</w:body></w:document>\n");
    package.Add("word/_rels/document.xml.rels", rels.Xml());
    package.Add("word/styles.xml", Styles());
    package.Add("word/header1.xml", Band("hdr", Document.Header));
    package.Add("word/footer1.xml", Band("ftr", Document.Footer));
    package.Close();
}
