/*
 * Builds the parts of a presentation as strings and writes them as entries of one zip package. The
 * slide loop writes each slide at once and also adds its content type, relationship and slide id
 * to collections that are rendered only after the loop. The ids that TvbkRelationships returns are
 * what the XML uses to refer to other parts. One master, one blank layout and one theme serve all
 * slides.
 */
#include "UvbkPptxWriter.h"

#include "UvbkOfficeParts.h"
#include "UvbkZipPackage.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const NsP = "http://schemas.openxmlformats.org/presentationml/2006/main";
const char* const NsA = "http://schemas.openxmlformats.org/drawingml/2006/main";
const char* const NsR = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char* const RelSlide = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slide";
const char* const RelLayout = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideLayout";
const char* const RelMaster = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideMaster";
const char* const RelTheme = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme";
const char* const RelImage = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
const char* const RelDocument = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";

std::string Head()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
}

std::string Namespaces()
{
    // The prefixes a, r and p are the ones written literally in the markup below, so a change here
    // has to be made there too.
    return std::string(" xmlns:a=\"") + NsA + "\" xmlns:r=\"" + NsR + "\" xmlns:p=\"" + NsP + "\"";
}

// The empty shape tree every slide, layout and master starts with.
std::string TreeStart()
{
    // Leaves p:cSld and p:spTree open: the caller appends its shapes, if it has some, and then
    // closes both. The group itself takes shape id 1, so a slide's own shapes count from 2.
    return "<p:cSld><p:spTree><p:nvGrpSpPr><p:cNvPr id=\"1\" name=\"\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr>"
           "<p:grpSpPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"0\" cy=\"0\"/><a:chOff x=\"0\" y=\"0\"/>"
           "<a:chExt cx=\"0\" cy=\"0\"/></a:xfrm></p:grpSpPr>";
}

std::string Theme()
{
    std::string colors;
    // The names are fixed slots of the theme format, and the master's p:clrMap refers to them: its
    // bg1 is lt1 and its tx1 is dk1.
    const std::pair<const char*, const char*> scheme[] = {
        {"dk1", "000000"},     {"lt1", "FFFFFF"},     {"dk2", "1F497D"},     {"lt2", "EEECE1"},
        {"accent1", "4F81BD"}, {"accent2", "C0504D"}, {"accent3", "9BBB59"}, {"accent4", "8064A2"},
        {"accent5", "4BACC6"}, {"accent6", "F79646"}, {"hlink", "0000FF"},   {"folHlink", "800080"}};
    for (const auto& [name, rgb] : scheme) {
        colors += std::string("<a:") + name + "><a:srgbClr val=\"" + rgb + "\"/></a:" + name + ">";
    }
    // "phClr" stands for the colour of whichever shape uses the style. The format wants at least
    // three entries in each style list, so the same fill, line and effect are repeated three times
    // below.
    const std::string fill = "<a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill>";
    const std::string line = "<a:ln w=\"9525\"><a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill></a:ln>";
    const std::string effect = "<a:effectStyle><a:effectLst/></a:effectStyle>";
    return Head() + "<a:theme xmlns:a=\"" + NsA + "\" name=\"Report\"><a:themeElements>" +
           "<a:clrScheme name=\"Report\">" + colors + "</a:clrScheme>" +
           "<a:fontScheme name=\"Report\"><a:majorFont><a:latin typeface=\"Arial\"/><a:ea typeface=\"\"/>"
           "<a:cs typeface=\"\"/></a:majorFont><a:minorFont><a:latin typeface=\"Arial\"/><a:ea typeface=\"\"/>"
           "<a:cs typeface=\"\"/></a:minorFont></a:fontScheme>"
           "<a:fmtScheme name=\"Report\"><a:fillStyleLst>" +
           fill + fill + fill + "</a:fillStyleLst><a:lnStyleLst>" + line + line + line +
           "</a:lnStyleLst><a:effectStyleLst>" + effect + effect + effect + "</a:effectStyleLst><a:bgFillStyleLst>" +
           fill + fill + fill + "</a:bgFillStyleLst></a:fmtScheme></a:themeElements></a:theme>\n";
}

}  // namespace

void vbkWritePptx(const std::string& FileName, const std::vector<TvbkPptxSlide>& Slides)
{
    // Both checks come before the package is created, so a rejected call leaves an existing file
    // of that name untouched.
    if (Slides.empty()) {
        throw EPackageError("A presentation needs at least one slide (\"" + FileName + "\")");
    }
    for (const TvbkPptxSlide& slide : Slides) {
        // The sizes are divisors in the scale computed below, so zero must not get through, and a
        // negative size has no meaning.
        if (slide.WidthEmu <= 0 || slide.HeightEmu <= 0) {
            throw EPackageError("A slide of \"" + FileName + "\" has no size");
        }
    }
    const std::int64_t slideW = Slides.front().WidthEmu;
    const std::int64_t slideH = Slides.front().HeightEmu;

    TvbkContentTypes types;
    // A default applies to a part by its extension, and an override for a single part takes
    // precedence. The "rels" files and pictures need no more than the default; the presentation,
    // master, layout, theme and slides need their specific types.
    types.Default("rels", "application/vnd.openxmlformats-package.relationships+xml");
    types.Default("xml", "application/xml");
    types.Default("png", "image/png");
    types.Override("/ppt/presentation.xml",
                   "application/vnd.openxmlformats-officedocument.presentationml.presentation.main+xml");
    types.Override("/ppt/slideMasters/slideMaster1.xml",
                   "application/vnd.openxmlformats-officedocument.presentationml.slideMaster+xml");
    types.Override("/ppt/slideLayouts/slideLayout1.xml",
                   "application/vnd.openxmlformats-officedocument.presentationml.slideLayout+xml");
    types.Override("/ppt/theme/theme1.xml", "application/vnd.openxmlformats-officedocument.theme+xml");

    TvbkRelationships root;
    root.Add(RelDocument, "ppt/presentation.xml");
    TvbkRelationships presentationRels;
    // Added first, so the master has "rId1" here and the slides follow: with three slides they get
    // "rId2" to "rId4", and the theme "rId5". The XML uses the returned ids and does not rely on
    // these numbers.
    const std::string masterId = presentationRels.Add(RelMaster, "slideMasters/slideMaster1.xml");
    std::string slideIds;
    // If a later step throws, the destructor closes the archive, and the file left on disk is
    // incomplete.
    TvbkZipPackage package(FileName);
    for (std::size_t i = 0; i < Slides.size(); ++i) {
        const TvbkPptxSlide& slide = Slides[i];
        const std::string n = std::to_string(i + 1);
        types.Override("/ppt/slides/slide" + n + ".xml",
                       "application/vnd.openxmlformats-officedocument.presentationml.slide+xml");
        const std::string rid = presentationRels.Add(RelSlide, "slides/slide" + n + ".xml");
        // Slide ids have to be unique and at least 256, so the first slide gets 256 and the second
        // 257. They are separate from the relationship id, which locates the slide's part.
        slideIds += "<p:sldId id=\"" + std::to_string(256 + i) + "\" r:id=\"" + rid + "\"/>";
        // The picture at its proportions, as large as the slide allows.
        const double scale = std::min(static_cast<double>(slideW) / slide.WidthEmu,
                                      static_cast<double>(slideH) / slide.HeightEmu);
        // On a slide of 9144000 x 6858000, a picture of 4572000 x 4572000 has the ratios 2 and
        // 1.5. The smaller wins, giving 6858000 x 6858000 at x = (9144000 - 6858000) / 2 = 1143000
        // and y = 0. The first picture has scale 1 and covers its slide.
        const auto w = static_cast<std::int64_t>(std::llround(slide.WidthEmu * scale));
        const auto h = static_cast<std::int64_t>(std::llround(slide.HeightEmu * scale));
        // Ids count per relationships part, so in every slide the layout is "rId1" and the picture
        // "rId2".
        TvbkRelationships rels;
        rels.Add(RelLayout, "../slideLayouts/slideLayout1.xml");
        const std::string image = rels.Add(RelImage, "../media/image" + n + ".png");
        // The picture is stretched to the frame computed above, so it looks undistorted only when
        // WidthEmu and HeightEmu have the proportions of its pixels.
        const std::string xml =
            Head() + "<p:sld" + Namespaces() + ">" + TreeStart() +
            "<p:pic><p:nvPicPr><p:cNvPr id=\"2\" name=\"Page " + n + "\"/><p:cNvPicPr><a:picLocks noChangeAspect=\"1\"/>"
            "</p:cNvPicPr><p:nvPr/></p:nvPicPr><p:blipFill><a:blip r:embed=\"" + image +
            "\"/><a:stretch><a:fillRect/></a:stretch></p:blipFill><p:spPr><a:xfrm><a:off x=\"" +
            std::to_string((slideW - w) / 2) + "\" y=\"" + std::to_string((slideH - h) / 2) + "\"/><a:ext cx=\"" +
            std::to_string(w) + "\" cy=\"" + std::to_string(h) +
            "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></p:spPr></p:pic>"
            "</p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sld>\n";
        package.Add("ppt/slides/slide" + n + ".xml", xml);
        package.Add("ppt/slides/_rels/slide" + n + ".xml.rels", rels.Xml());
        package.Add("ppt/media/image" + n + ".png", slide.Png);
    }
    // The presentation's XML does not mention the theme; the entry in its relationships part is
    // enough, so the id goes unused.
    const std::string themeId = presentationRels.Add(RelTheme, "theme/theme1.xml");
    (void)themeId;
    // The notes page takes the slide's size with width and height swapped. Master ids start at
    // 2147483648 and share their range with layout ids, which is why the layout below has the next
    // number.
    const std::string presentation =
        Head() + "<p:presentation" + Namespaces() + "><p:sldMasterIdLst><p:sldMasterId id=\"2147483648\" r:id=\"" +
        masterId + "\"/></p:sldMasterIdLst><p:sldIdLst>" + slideIds + "</p:sldIdLst><p:sldSz cx=\"" +
        std::to_string(slideW) + "\" cy=\"" + std::to_string(slideH) + "\"/><p:notesSz cx=\"" +
        std::to_string(slideH) + "\" cy=\"" + std::to_string(slideW) + "\"/></p:presentation>\n";

    TvbkRelationships masterRels;
    // The layout must be added first, because the master's XML names it by the literal "rId1".
    masterRels.Add(RelLayout, "../slideLayouts/slideLayout1.xml");
    masterRels.Add(RelTheme, "../theme/theme1.xml");
    const std::string master =
        Head() + "<p:sldMaster" + Namespaces() + ">" + TreeStart() +
        "</p:spTree></p:cSld><p:clrMap bg1=\"lt1\" tx1=\"dk1\" bg2=\"lt2\" tx2=\"dk2\" accent1=\"accent1\""
        " accent2=\"accent2\" accent3=\"accent3\" accent4=\"accent4\" accent5=\"accent5\" accent6=\"accent6\""
        " hlink=\"hlink\" folHlink=\"folHlink\"/><p:sldLayoutIdLst><p:sldLayoutId id=\"2147483649\" r:id=\"rId1\"/>"
        "</p:sldLayoutIdLst></p:sldMaster>\n";
    TvbkRelationships layoutRels;
    // Master and layout refer to each other, each through its own relationships part.
    layoutRels.Add(RelMaster, "../slideMasters/slideMaster1.xml");
    const std::string layout = Head() + "<p:sldLayout" + Namespaces() + " type=\"blank\" preserve=\"1\">" +
                               TreeStart() + "</p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr>"
                               "</p:sldLayout>\n";

    package.Add("[Content_Types].xml", types.Xml());
    package.Add("_rels/.rels", root.Xml());
    package.Add("ppt/presentation.xml", presentation);
    package.Add("ppt/_rels/presentation.xml.rels", presentationRels.Xml());
    package.Add("ppt/slideMasters/slideMaster1.xml", master);
    package.Add("ppt/slideMasters/_rels/slideMaster1.xml.rels", masterRels.Xml());
    package.Add("ppt/slideLayouts/slideLayout1.xml", layout);
    package.Add("ppt/slideLayouts/_rels/slideLayout1.xml.rels", layoutRels.Xml());
    package.Add("ppt/theme/theme1.xml", Theme());
    package.Close();
}
