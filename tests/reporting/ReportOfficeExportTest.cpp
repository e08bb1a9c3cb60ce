// The ODS, DOCX and PPTX exports of the five-page report: each package unzipped
// with minizip, every XML part parsed strictly, every relationship target
// present and every part's content type declared; the spreadsheet's
// tables, cells and types, the slides and their pictures, and texts that
// would break the XML.
#include "QtTestSupport.h"
#include "ReportTestSupport.h"
#include "TestSupport.h"
#include "UvbkPlatformReportRenderer.h"
#include "UvbkReportExport.h"
#include "UvbkZipPackage.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QXmlStreamReader>

#include <unzip.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// One file of the unzipped package, held whole in memory. Unzip fills these in the archive's own
// order, which matters because the ODS test checks what comes first.
struct TEntry {
    std::string Name;
    std::string Data;
    // Starts at -1, which is neither method, so an entry whose method was not read cannot pass as
    // stored.
    int Method = -1;  // 0 stored, 8 deflated
};

// Walks the archive's directory and reads each entry in full. Failures are recorded with EXPECT
// because ASSERT needs a void function; a file that does not open yields an empty vector.
std::vector<TEntry> Unzip(const std::filesystem::path& File)
{
    std::vector<TEntry> entries;
    unzFile zip = unzOpen64(File.string().c_str());
    EXPECT_NE(zip, nullptr) << File;
    if (zip == nullptr) {
        return entries;
    }
    for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
        unz_file_info64 info{};
        char name[512] = {};
        unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        TEntry entry;
        entry.Name = name;
        entry.Method = static_cast<int>(info.compression_method);
        entry.Data.resize(info.uncompressed_size);
        EXPECT_EQ(unzOpenCurrentFile(zip), UNZ_OK);
        // An entry without data has nothing to read, so only its opening and closing are checked.
        if (!entry.Data.empty()) {
            EXPECT_EQ(unzReadCurrentFile(zip, entry.Data.data(), static_cast<unsigned>(entry.Data.size())),
                      static_cast<int>(entry.Data.size()));
        }
        // minizip compares the CRC here, and only when the entry was read to its end, so the read
        // above has to take the full size.
        EXPECT_EQ(unzCloseCurrentFile(zip), UNZ_OK) << name;  // the checksum
        entries.push_back(std::move(entry));
    }
    unzClose(zip);
    return entries;
}

// Exact, case-sensitive match. The pointer refers into Entries and is valid only while that vector
// lives unchanged; nullptr means there is no such entry.
const TEntry* Find(const std::vector<TEntry>& Entries, const std::string& Name)
{
    const auto found =
        std::find_if(Entries.begin(), Entries.end(), [&](const TEntry& E) { return E.Name == Name; });
    return found == Entries.end() ? nullptr : &*found;
}

// The elements of a well-formed part: name (qualified) and attributes; an
// error of the parser fails the test.
struct TElement {
    // The prefix is kept as written, for example "w:t", so the tests depend on the exporters'
    // prefixes and not only on the namespaces.
    std::string Name;
    std::map<std::string, std::string> Attributes;
    std::string Text;  // the character data directly inside
};

// Flattens the document into its start tags in document order. Nesting is not kept, but an
// element's first child follows it directly, and the tests use this to get from a cell to its
// paragraph. After a parser error the elements read so far are returned.
std::vector<TElement> Parse(const std::string& Xml, const std::string& Part)
{
    std::vector<TElement> elements;
    // Indices of the elements still open, innermost last. Pointers would dangle when the vector
    // grows.
    std::vector<std::size_t> open;
    QXmlStreamReader reader(QByteArray::fromStdString(Xml));
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            TElement element;
            element.Name = reader.qualifiedName().toString().toStdString();
            for (const QXmlStreamAttribute& a : reader.attributes()) {
                element.Attributes[a.qualifiedName().toString().toStdString()] = a.value().toString().toStdString();
            }
            open.push_back(elements.size());
            elements.push_back(std::move(element));
        } else if (reader.isEndElement()) {
            // The reader reports an end tag only if it matches an open start tag, and otherwise an
            // error, so the stack is not empty here.
            open.pop_back();
        } else if (reader.isCharacters() && !open.empty()) {
            // Appended, since text can arrive in pieces around child elements: "<a>x<b>y</b>z</a>"
            // gives "xz" for a and "y" for b. Characters outside the root have no owner and are
            // passed over.
            elements[open.back()].Text += reader.text().toString().toStdString();
        }
    }
    EXPECT_FALSE(reader.hasError()) << Part << ": " << reader.errorString().toStdString();
    return elements;
}

// The pointers refer into Elements, so a caller has to keep the result of Parse in a variable for
// as long as it uses them.
std::vector<const TElement*> Named(const std::vector<TElement>& Elements, const std::string& Name)
{
    std::vector<const TElement*> found;
    for (const TElement& e : Elements) {
        if (e.Name == Name) {
            found.push_back(&e);
        }
    }
    return found;
}

bool IsXml(const std::string& Name)
{
    return Name.ends_with(".xml") || Name.ends_with(".rels");
}

// Every XML part well-formed; for an Office Open XML package also every
// relationship's target present and every part's content type declared.
void CheckPackage(const std::vector<TEntry>& Entries, bool OfficeOpenXml)
{
    // Parse is called only for its expectation here; the elements are dropped.
    for (const TEntry& e : Entries) {
        if (IsXml(e.Name)) {
            Parse(e.Data, e.Name);
        }
    }
    // OpenDocument has no [Content_Types].xml; it lists its parts in META-INF/manifest.xml, so the
    // checks below do not apply to it.
    if (!OfficeOpenXml) {
        return;
    }
    const TEntry* types = Find(Entries, "[Content_Types].xml");
    // ASSERT leaves only this function; the calling test goes on after it.
    ASSERT_NE(types, nullptr);
    std::map<std::string, std::string> defaults;
    std::map<std::string, std::string> overrides;
    // A missing attribute makes at() throw, which GoogleTest reports as a failure of the test.
    for (const TElement& e : Parse(types->Data, types->Name)) {
        if (e.Name == "Default") {
            defaults[e.Attributes.at("Extension")] = e.Attributes.at("ContentType");
        } else if (e.Name == "Override") {
            overrides[e.Attributes.at("PartName")] = e.Attributes.at("ContentType");
        }
    }
    for (const TEntry& e : Entries) {
        if (e.Name == "[Content_Types].xml") {
            continue;
        }
        // "ppt/slides/slide1.xml" gives "xml" and "_rels/.rels" gives "rels". Without a dot, npos
        // + 1 wraps to 0 and the whole name is taken.
        const std::string extension = e.Name.substr(e.Name.rfind('.') + 1);
        // Part names in the overrides begin with a slash, zip names do not. Either an override or
        // a default for the extension is enough.
        EXPECT_TRUE(overrides.count("/" + e.Name) > 0 || defaults.count(extension) > 0) << e.Name;
    }
    // The other direction: an override may not name a part that the package lacks.
    for (const auto& [part, type] : overrides) {
        EXPECT_NE(Find(Entries, part.substr(1)), nullptr) << part;
    }
    for (const TEntry& e : Entries) {
        if (!e.Name.ends_with(".rels")) {
            continue;
        }
        // "a/_rels/b.xml.rels" speaks for "a/b.xml": targets from "a/".
        const std::string folder = e.Name.substr(0, e.Name.find("_rels/"));
        const std::vector<TElement> rels = Parse(e.Data, e.Name);
        for (const TElement* r : Named(rels, "Relationship")) {
            // With the folder "ppt/slides/" the target "../media/image1.png" becomes
            // "ppt/media/image1.png". A target with a leading slash would replace the folder and
            // not be found, so targets are expected to be relative.
            std::filesystem::path target = std::filesystem::path(folder) / r->Attributes.at("Target");
            // The generic form has forward slashes on Windows too, as the entry names do.
            const std::string resolved = target.lexically_normal().generic_string();
            EXPECT_NE(Find(Entries, resolved), nullptr) << e.Name << " -> " << resolved;
        }
    }
}

// The common input of the tests. The grid and the chart are filled first because the content is
// built from them, and the report is created from the content last. Members are destroyed in
// reverse order, so the report goes before the content, and the content before the chart and the
// grid.
struct TFivePages {
    TFivePages()
    {
        reporttest::FillGrid(grid);
        chart.resize(600, 400);
        reporttest::FillMonthChart(chart);
        reporttest::BuildFivePages(content, grid, chart);
        content.CreateReport(report, nullptr);
    }
    TvbkStringGrid grid;
    TvbkChart chart;
    TReportContent content;
    TvbkReport report;
    testsupport::TempDir dir;
};

}  // namespace

TEST(ReportOfficeExport, OdsHasOneTablePerPageWithTheCellsInOrderAndTheirTypes)
{
    TFivePages f;
    // The table count and names below presume five pages, so the test stops here if the input is
    // different.
    ASSERT_EQ(f.report.PageCount(), 5);
    const std::filesystem::path file = f.dir / "report.ods";
    TvbkODSExport().Export(f.report, file);
    const std::vector<TEntry> entries = Unzip(file);
    ASSERT_FALSE(entries.empty());
    // OpenDocument wants the mimetype entry first and uncompressed, so that a program can
    // recognise the file from its first bytes without unzipping. The text is compared exactly; a
    // trailing newline would fail.
    EXPECT_EQ(entries[0].Name, "mimetype");
    EXPECT_EQ(entries[0].Method, 0);
    EXPECT_EQ(entries[0].Data, "application/vnd.oasis.opendocument.spreadsheet");
    CheckPackage(entries, false);
    ASSERT_NE(Find(entries, "META-INF/manifest.xml"), nullptr);
    const TEntry* content = Find(entries, "content.xml");
    ASSERT_NE(content, nullptr);
    const std::vector<TElement> xml = Parse(content->Data, "content.xml");
    const std::vector<const TElement*> tables = Named(xml, "table:table");
    ASSERT_EQ(tables.size(), 5u);
    EXPECT_EQ(tables[1]->Attributes.at("table:name"), "Page 2");

    // The cells in document order: the grid's row of headings one after
    // the other, "=1+1" a string, the COPs floats, the headings shaded.
    std::vector<const TElement*> cells;
    // Runs parallel to cells: the same index gives a cell and its text.
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < xml.size(); ++i) {
        if (xml[i].Name == "table:table-cell" && xml[i].Attributes.count("office:value-type") > 0) {
            cells.push_back(&xml[i]);
            // The paragraph is the cell's first child and thus the next element. A cell without
            // one gets an empty text, which keeps both vectors in step.
            texts.push_back(i + 1 < xml.size() && xml[i + 1].Name == "text:p" ? xml[i + 1].Text : "");
        }
    }
    // Index of the first cell with this text, or texts.size() if there is none.
    const auto at = [&](const std::string& Text) {
        return static_cast<std::size_t>(std::find(texts.begin(), texts.end(), Text) - texts.begin());
    };
    const std::size_t system = at("System");
    ASSERT_LT(system + 3, texts.size());
    EXPECT_EQ(texts[system + 1], "Cooling [kWh]");
    EXPECT_EQ(texts[system + 2], "Power [kWh]");
    EXPECT_EQ(texts[system + 3], "COP [-]");
    EXPECT_EQ(texts[system + 4], "System 1");
    EXPECT_LT(at("System 1"), at("System 2"));
    const TElement& formula = *cells[at("=1+1")];
    EXPECT_EQ(formula.Attributes.at("office:value-type"), "string");
    // The text stays text: no formula attribute may appear, or a spreadsheet would calculate 2
    // from it.
    EXPECT_EQ(formula.Attributes.count("table:formula"), 0u);
    const TElement& cop = *cells[at("3.02")];
    EXPECT_EQ(cop.Attributes.at("office:value-type"), "float");
    EXPECT_EQ(cop.Attributes.at("office:value"), "3.02");
    // A digit within a text does not make it a number.
    EXPECT_EQ(cells[at("System 3")]->Attributes.at("office:value-type"), "string");
    // The cell only names its style. The loop looks for the definition of that name, and the first
    // cell properties after it carry the shading.
    const std::string style = cells[system]->Attributes.at("table:style-name");
    bool shaded = false;
    for (const TElement& e : xml) {
        if (e.Name == "style:style" && e.Attributes.at("style:name") == style) {
            shaded = true;
        }
        if (shaded && e.Name == "style:table-cell-properties") {
            EXPECT_EQ(e.Attributes.at("fo:background-color"), "#F2F2F2");
            break;
        }
    }
    EXPECT_TRUE(shaded);
}

TEST(ReportOfficeExport, PptxHasASlidePerPageWithThePageDrawnAt150Dpi)
{
    TFivePages f;
    const std::filesystem::path file = f.dir / "report.pptx";
    TvbkPPTXExport().Export(f.report, file);
    const std::vector<TEntry> entries = Unzip(file);
    CheckPackage(entries, true);
    const TEntry* presentation = Find(entries, "ppt/presentation.xml");
    ASSERT_NE(presentation, nullptr);
    const std::vector<TElement> xml = Parse(presentation->Data, presentation->Name);
    EXPECT_EQ(Named(xml, "p:sldId").size(), 5u);
    // The slide has the first page's size: A4 portrait.
    const TElement& size = *Named(xml, "p:sldSz").at(0);
    // Slide sizes are in EMU, 36000 to the millimetre: 210 mm is 7560000. The tolerance is one
    // millimetre.
    EXPECT_NEAR(std::stod(size.Attributes.at("cx")), 210 * 36000.0, 36000.0);
    EXPECT_NEAR(std::stod(size.Attributes.at("cy")), 297 * 36000.0, 36000.0);
    for (int p = 0; p < 5; ++p) {
        const std::string n = std::to_string(p + 1);
        const TEntry* slide = Find(entries, "ppt/slides/slide" + n + ".xml");
        ASSERT_NE(slide, nullptr) << n;
        const std::vector<TElement> slideXml = Parse(slide->Data, slide->Name);
        // The picture's size is taken from the last a:ext of the slide. The reference stays valid
        // because it points into slideXml and not into the temporary vector.
        const TElement& ext = *Named(slideXml, "a:ext").back();
        const double cx = std::stod(ext.Attributes.at("cx"));
        const double cy = std::stod(ext.Attributes.at("cy"));
        // Page 3 is landscape: its picture is wider than high.
        EXPECT_EQ(cx > cy, p == 2) << n;
        const TEntry* png = Find(entries, "ppt/media/image" + n + ".png");
        ASSERT_NE(png, nullptr);
        QImage read;
        ASSERT_TRUE(read.loadFromData(QByteArray::fromStdString(png->Data), "PNG"));
        // The page is rendered again at the same resolution and compared pixel by pixel, so a
        // change of the exporter's resolution has to be made here too.
        const QImage expected = vbkRenderReportPage(f.report, p, 150);
        EXPECT_EQ(read.size(), expected.size()) << n;
        // QImage counts images of different formats as unequal, and a PNG may load in another
        // format than the one rendered; both are therefore brought to one format.
        EXPECT_TRUE(read.convertToFormat(QImage::Format_RGB32) == expected.convertToFormat(QImage::Format_RGB32))
            << n;
    }
}

TEST(ReportOfficeExport, DocxFlowsWithHeadingsTablesPicturesSectionsAndThePageNumber)
{
    TFivePages f;
    const std::filesystem::path file = f.dir / "report.docx";
    TvbkDOCXExport().Export(f.report, file);
    const std::vector<TEntry> entries = Unzip(file);
    CheckPackage(entries, true);
    const TEntry* document = Find(entries, "word/document.xml");
    ASSERT_NE(document, nullptr);
    const std::vector<TElement> xml = Parse(document->Data, document->Name);

    // Headings in chapter order with their levels: the text of the runs
    // that follow each heading style.
    std::vector<std::pair<std::string, std::string>> headings;
    for (std::size_t i = 0; i < xml.size(); ++i) {
        if (xml[i].Name == "w:pStyle") {
            std::string text;
            // Parse keeps no end tags, so the next w:p marks the end of this paragraph. Texts are
            // joined in case a heading is split into several runs.
            for (std::size_t k = i + 1; k < xml.size() && xml[k].Name != "w:p"; ++k) {
                if (xml[k].Name == "w:t") {
                    text += xml[k].Text;
                }
            }
            headings.emplace_back(xml[i].Attributes.at("w:val"), text);
        }
    }
    // Every w:pStyle of the document was collected, so a styled paragraph other than these four
    // headings fails as well.
    EXPECT_EQ(headings, (std::vector<std::pair<std::string, std::string>>{{"Heading1", "Yearly results"},
                                                                           {"Heading1", "Hourly results"},
                                                                           {"Heading1", "Notes"},
                                                                           {"Heading2", "Warnings"}}));
    // The table: four columns, its texts in row order, the headings shaded.
    ASSERT_EQ(Named(xml, "w:tbl").size(), 1u);
    EXPECT_EQ(Named(xml, "w:gridCol").size(), 4u);
    std::vector<std::string> texts;
    for (const TElement* t : Named(xml, "w:t")) {
        texts.push_back(t->Text);
    }
    const auto at = [&](const std::string& Text) {
        return static_cast<std::size_t>(std::find(texts.begin(), texts.end(), Text) - texts.begin());
    };
    ASSERT_LT(at("System"), texts.size());
    EXPECT_EQ(texts[at("System") + 1], "Cooling [kWh]");
    EXPECT_LT(at("COP [-]"), at("System 1"));
    EXPECT_LT(at("System 1"), at("System 5"));
    EXPECT_LT(at("=1+1"), at("System 4"));
    EXPECT_EQ(Named(xml, "w:shd").at(0)->Attributes.at("w:fill"), "F2F2F2");
    // The pictures: the title page's chart and the charts of the portrait
    // and of the landscape chapter, each a PNG part.
    EXPECT_EQ(Named(xml, "pic:pic").size(), 3u);
    // Counted apart from the pic:pic elements: three pictures have to come with three media parts.
    int media = 0;
    for (const TEntry& e : entries) {
        media += e.Name.starts_with("word/media/") ? 1 : 0;
    }
    EXPECT_EQ(media, 3);
    // Sections: portrait (title, results), landscape (hourly results),
    // portrait (notes, warnings).
    const std::vector<const TElement*> sizes = Named(xml, "w:pgSz");
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_EQ(sizes[0]->Attributes.count("w:orient"), 0u);
    EXPECT_EQ(sizes[1]->Attributes.at("w:orient"), "landscape");
    // The orientation attribute does not turn the page in Word; width and height have to be
    // exchanged as well.
    EXPECT_GT(std::stoi(sizes[1]->Attributes.at("w:w")), std::stoi(sizes[1]->Attributes.at("w:h")));
    EXPECT_EQ(sizes[2]->Attributes.count("w:orient"), 0u);
    EXPECT_LT(at("Hourly results"), at("Notes"));
    // Pages that do not start a section start with a page break: the
    // results after the title page and the warnings' second page.
    std::size_t breaks = 0;
    for (const TElement* b : Named(xml, "w:br")) {
        // A w:br without a type is a plain line break and does not count.
        breaks += b->Attributes.count("w:type") > 0 && b->Attributes.at("w:type") == "page" ? 1 : 0;
    }
    // Five pages less the three that open a section leave two.
    EXPECT_EQ(breaks, 2u);
    // The footer: a page-number field; the header its text.
    const TEntry* footer = Find(entries, "word/footer1.xml");
    ASSERT_NE(footer, nullptr);
    std::string instructions;
    const std::vector<TElement> footerXml = Parse(footer->Data, footer->Name);
    // A field's instruction may be spread over several elements, so they are joined before the
    // search.
    for (const TElement* i : Named(footerXml, "w:instrText")) {
        instructions += i->Text;
    }
    EXPECT_NE(instructions.find("PAGE"), std::string::npos);
    EXPECT_NE(instructions.find("NUMPAGES"), std::string::npos);
    EXPECT_NE(Find(entries, "word/header1.xml")->Data.find("Refrigeration plant Frankfurt"), std::string::npos);
}

TEST(ReportOfficeExport, TextsThatWouldBreakTheXmlAreEscapedAndNoTextIsAFormula)
{
    TvbkReport report;
    TvbkReportPage& page = report.AddPage();
    // The NUL is added as a char; inside the literal it would end the string there and the rest
    // would be lost.
    const std::string bad = std::string("System <A> & \"B\" ") + '\0' + "]]> end";
    const char* texts[] = {"3.5", "=1+1", "=HYPERLINK(\"http://example.invalid\")"};
    double top = 10;
    for (const std::string& text : {bad, std::string(texts[0]), std::string(texts[1]), std::string(texts[2])}) {
        TvbkMemoView& memo = page.AddMemo();
        memo.SetBounds(10, top, 300, 20);
        memo.Text = text;
        // The memos are 20 high and 25 apart, at 10, 35, 60 and 85, so they do not overlap.
        top += 25;
    }
    EXPECT_EQ(vbkXmlEscape(bad), "System &lt;A&gt; &amp; &quot;B&quot; ]]&gt; end");
    // Tab and newline stay; the carriage return, the control character and the lone byte FF, which
    // is not UTF-8, are dropped, while the two-byte character is kept. The literal is split after
    // \x01 because the hex escape would otherwise take in the "e".
    EXPECT_EQ(vbkXmlEscape(std::string("a\tb\nc\rd\x01" "e\xC3\xA4\xFF")), "a\tb\ncde\xC3\xA4");

    testsupport::TempDir dir;
    for (const std::string ext : {"ods", "docx", "pptx"}) {
        const std::filesystem::path file = dir / ("bad." + ext);
        if (ext == "ods") {
            TvbkODSExport().Export(report, file);
        } else if (ext == "docx") {
            TvbkDOCXExport().Export(report, file);
        } else {
            TvbkPPTXExport().Export(report, file);
        }
        const std::vector<TEntry> entries = Unzip(file);
        CheckPackage(entries, ext != "ods");
        if (ext == "docx") {
            // Searched in the raw data, as parsing would turn the entities back into characters.
            const std::string xml = Find(entries, "word/document.xml")->Data;
            EXPECT_NE(xml.find("System &lt;A&gt; &amp; &quot;B&quot; ]]&gt; end"), std::string::npos);
        }
        if (ext != "ods") {
            continue;
        }
        const std::vector<TElement> xml = Parse(Find(entries, "content.xml")->Data, "content.xml");
        std::map<std::string, std::string> types;
        // Maps each cell's text to its type. The bound leaves room for the element after the cell,
        // which holds the text.
        for (std::size_t i = 0; i + 1 < xml.size(); ++i) {
            if (xml[i].Name == "table:table-cell" && xml[i].Attributes.count("office:value-type") > 0) {
                types[xml[i + 1].Text] = xml[i].Attributes.at("office:value-type");
                EXPECT_EQ(xml[i].Attributes.count("table:formula"), 0u);
            }
        }
        // The parser has decoded the entities, so the original characters are expected, without
        // the NUL. A text that is missing yields an empty type and fails the comparison instead of
        // throwing.
        EXPECT_EQ(types["System <A> & \"B\" ]]> end"], "string");
        EXPECT_EQ(types["3.5"], "float");
        EXPECT_EQ(types["=1+1"], "string");
        EXPECT_EQ(types[texts[2]], "string");
    }
}

TEST(ReportOfficeExport, AnExportThatCannotWriteLeavesNoFile)
{
    TFivePages f;
    // The test does not create the folder "missing", so the file cannot be written. One name
    // serves all three exporters, as the failure lies in the folder and not in the format.
    const std::filesystem::path file = f.dir / "missing" / "report.ods";
    const TvbkODSExport ods;
    const TvbkDOCXExport docx;
    const TvbkPPTXExport pptx;
    for (const TvbkReportExporter* exporter : std::vector<const TvbkReportExporter*>{&ods, &docx, &pptx}) {
        try {
            exporter->Export(f.report, file);
            // Does not end the test, so the file checks below and the remaining exporters still
            // run.
            ADD_FAILURE() << "no error";
        } catch (const EReportError& e) {
            // The message has to contain the full path. An exception of another type is not caught
            // here and fails the test.
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        }
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_FALSE(std::filesystem::exists(file.string() + ".part"));
    }
}
