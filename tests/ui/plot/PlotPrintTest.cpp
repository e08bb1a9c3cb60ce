// Printing, clipboard and picture export of the plot surface: the printed
// frame and watermark on a fake printer page, the plot's state around jobs
// on PDF printers, the refusals, every picture type written and read back
// (depths, JPEG and PNG options checked in the files), the clipboard
// picture, and the pages and pictures to look at.
#include "CvbkPlotSurface.h"
#include "CvbkQPainterCanvas.h"
#include "CvbkRecordingCanvas.h"
#include "DvbkPagePrintSetupDlg.h"
#include "PlotTestSupport.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "TestSupport.h"
#include "UvbkPlatformColors.h"
#include "UvbkPlatformPictures.h"
#include "UvbkPlatformPrintDialogs.h"
#include "vbkMath.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImageReader>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

using plottest::TFakePrinter;
using plottest::TScopedPrinter;

namespace {

// The surface with its print and export state in reach.
class TTestSurface : public TvbkPlotSurface {
public:
    using TvbkPlotSurface::FCompressionLevel;
    using TvbkPlotSurface::FInterlaceMethod;
    using TvbkPlotSurface::FProgressiveEncoding;
    using TvbkPlotSurface::FQuality;
    using TvbkPlotSurface::FResolution;
    using TvbkPlotSurface::FSaveExt;
    using TvbkPlotSurface::PageSize_mm;
};

// Fields not set here keep the values of vbkDefaultFont. Naming the family keeps the sample plot
// from depending on the one the default font has.
TvbkFontData Liberation(std::int32_t Size, TColor Color = clBlack)
{
    TvbkFontData f = vbkDefaultFont();
    f.Name = "Liberation Sans";
    f.Color = Color;
    vbkSetFontSize(f, Size);
    return f;
}

// A plot with two coloured curves, axis titles, a free text and a title.
void FillSample(TvbkPlotSurface& S)
{
    S.SetColor(clWhite);
    S.SetPlotColor(clWhite);
    TvbkLogLinAxis& x = S.XAxis();
    x.cMin().SetValue(0);
    x.cMax().SetValue(10);
    x.MajorTickSpace().SetValue(2);
    x.LabelNumDec().SetValue(0);
    x.Title().SetValue("Hour [h]");
    x.LabelFont().SetValue(Liberation(8));
    x.TitleFont().SetValue(Liberation(9));
    TvbkLogLinAxis& y = S.YAxis();
    y.cMin().SetValue(0);
    y.cMax().SetValue(100);
    y.MajorTickSpace().SetValue(20);
    y.LabelNumDec().SetValue(0);
    y.Title().SetValue("Power [kW]");
    y.LabelFont().SetValue(Liberation(8));
    y.TitleFont().SetValue(Liberation(9));
    TvbkCurve a;
    // Only the first element names std::pair; it fixes the type of the list, and the plain braces
    // after it convert to that type.
    for (auto [px, py] : {std::pair{0.0, 10.0}, {2.0, 35.0}, {5.0, 60.0}, {8.0, 85.0}, {10.0, 90.0}}) {
        a.AddXY(px, py);
    }
    a.SetColor(clRed);
    a.Name().SetValue("Compressor");
    S.InsertCurve(a);
    TvbkCurve b;
    for (auto [px, py] : {std::pair{0.0, 80.0}, {4.0, 50.0}, {10.0, 20.0}}) {
        b.AddXY(px, py);
    }
    b.SetColor(clBlue);
    b.Name().SetValue("Condenser");
    S.InsertCurve(b);
    // With taCoordinates the position is in axis units: 5.5 on the 0 .. 10 axis and 65 on the 0 ..
    // 100 axis, so the text lies inside the plot.
    const TvbkFontData textFont = Liberation(9, clMaroon);
    S.TextOut("Design point", 5.5, 65, 0, taNormal, taCoordinates, &textFont, 1);
    const TvbkFontData logoFont = Liberation(8);
    // The list entry takes its font by address, so logoFont has to outlive the SetTitleRect call
    // below.
    TvbkLogoList title;
    title.Add({"Sample plot", &logoFont});
    S.SetTitleRect(true, title, UpLeft, clBlack, bsClear);
}

// One flat pale colour with a grey value of 218. It stays above the limit of 100 in DarkPixels,
// and its green of 220 keeps it out of the search for red pixels, so a watermark on a page does
// not disturb either count.
QImage Watermark(int W, int H)
{
    QImage mark(W, H, QImage::Format_RGB32);
    mark.fill(qRgb(200, 220, 255));
    return mark;
}

// Gives the full path of a program found on the search path, or an empty string when there is
// none.
QString Tool(const char* Name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(Name));
}

// The pages of a PDF rendered with pdftoppm at Dpi.
std::vector<QImage> RenderPdf(const std::filesystem::path& Pdf, int Dpi)
{
    // The page pictures land beside the PDF, under a prefix made from its stem, so that several
    // PDFs can be rendered in one directory: normal.pdf gives normal-page-1.png.
    const std::string prefix = (Pdf.parent_path() / (Pdf.stem().string() + "-page")).string();
    // QProcess::execute waits for the program to end and returns its exit code, or a negative
    // value when it could not start or crashed. The check is an EXPECT because an ASSERT cannot be
    // used in a function that returns a value; the caller then gets whatever pages were found,
    // possibly none.
    EXPECT_EQ(QProcess::execute(Tool("pdftoppm"), {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-png"),
                                                   QString::fromStdString(Pdf.string()),
                                                   QString::fromStdString(prefix)}),
              0);
    std::vector<QImage> pages;
    // The tool pads page numbers to the width of the last one: a two-page file gives -1 and -2, a
    // twelve-page file -01 to -12. The plain form is tried first and the padded one only if that
    // found nothing. Reading stops at the first missing number, and at page 19 at the latest.
    for (const char* fmt : {"%s-%d.png", "%s-%02d.png"}) {
        for (int n = 1; n < 20; ++n) {
            char name[512];
            std::snprintf(name, sizeof name, fmt, prefix.c_str(), n);
            const QImage page(QString::fromLocal8Bit(name));
            if (page.isNull()) {
                break;
            }
            pages.push_back(page);
        }
        if (!pages.empty()) {
            break;
        }
    }
    return pages;
}

// A PDF printer on A4 at 600 dpi with 5 mm unprintable strips.
struct TPdfPrinter {
    // The order of these members matters. They are destroyed in reverse, so Scope goes before the
    // printer it was given, and that printer before the QPrinter it wraps. Inside this struct the
    // name Qt means this member and hides the namespace.
    QPrinter Qt{QPrinter::HighResolution};
    std::unique_ptr<TvbkQtPrinter> Printer;
    std::unique_ptr<TScopedPrinter> Scope;
    explicit TPdfPrinter(const std::filesystem::path& File)
    {
        Qt.setOutputFormat(QPrinter::PdfFormat);
        Qt.setOutputFileName(QString::fromStdString(File.string()));
        Qt.setResolution(600);
        Qt.setPageSize(QPageSize(QPageSize::A4));
        // On A4, 210 x 297 mm, this leaves 200 x 287 mm to print on; each strip is about 118
        // pixels wide at 600 dpi.
        Qt.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
        Printer = std::make_unique<TvbkQtPrinter>(Qt);
        Scope = std::make_unique<TScopedPrinter>(*Printer);
    }
};

// What printing must leave as it found it.
struct TScreenState {
    bool Wysiwyg;
    double Scale;
    TConvFactor Factor;
    std::vector<std::pair<std::int32_t, TUnitType>> Margins;
    // Runs parallel to Margins: the same index means the same side, in the order left, right, top,
    // bottom that StateOf pushes them.
    std::vector<std::int32_t> MarginPix;
    TDrawArea Area;
    double Xom, Yom;
    bool Printing;
    TColor AxisColor;
    std::int32_t GridWidth;
    // The defaulted comparison covers each field, so one added later is compared without further
    // work, but StateOf has to fill it. The doubles are compared exactly: printing has to put the
    // old values back, and a value recomputed with a small rounding error counts as a difference.
    bool operator==(const TScreenState&) const = default;
};

// GoogleTest finds this function through the namespace of its argument and uses it when a
// comparison of two states fails. It has to stay in the same namespace as TScreenState, or the
// failure would show only raw bytes.
void PrintTo(const TScreenState& S, std::ostream* Os)
{
    *Os << "wysiwyg " << S.Wysiwyg << " scale " << S.Scale << " factor " << S.Factor[0] << "/" << S.Factor[1]
        << " margins";
    // One index walks both vectors, so they must have the same length; StateOf pushes to both in
    // the same loop turn.
    for (std::size_t i = 0; i < S.Margins.size(); ++i) {
        *Os << " " << S.Margins[i].first << "(" << int(S.Margins[i].second) << ")=" << S.MarginPix[i] << "px";
    }
    *Os << " area " << S.Area.DrawAreaHorz << "x" << S.Area.DrawAreaVert << " om " << S.Xom << "/" << S.Yom
        << " printing " << S.Printing << " axis colour " << S.AxisColor << " grid width " << S.GridWidth;
}

// Takes a copy of the values, so a state read before a job is unaffected by what the job does to
// the surface. Callers let the surface paint with ShownImage first, so that they compare the state
// of a painted plot and not one that still waits for its repaint.
TScreenState StateOf(TvbkPlotSurface& S)
{
    TScreenState t{};
    t.Wysiwyg = S.WysiwygMode();
    t.Scale = S.Scale();
    t.Factor = S.ConvFactor();
    for (TvbkMarginValue* m : {&S.XLeft(), &S.XRight(), &S.YTop(), &S.YBottom()}) {
        t.Margins.push_back({m->MarginValue(), m->UnitType()});
        t.MarginPix.push_back(m->MarginPix());
    }
    t.Area = S.DrawArea();
    t.Xom = S.Xom();
    t.Yom = S.Yom();
    t.Printing = S.Printing();
    // A job with AllBlack set draws the axis in black. Keeping the colour here shows whether the
    // plot's own colour came back afterwards.
    t.AxisColor = S.XAxis().AxisStyle().Color().Value();
    t.GridWidth = S.XAxis().GridStyle().Width().IntValue();
    return t;
}

// Binary mode keeps the bytes as they are in the file, which the header readers below need for
// their fixed offsets. A file that cannot be opened gives an empty string, which PngHeader and
// BmpBits then answer with -1.
std::string ReadAll(const std::filesystem::path& P)
{
    std::ifstream in(P, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Both edges of R are included, since QRect::right is left + width - 1, and R must lie inside the
// picture because each of its pixels is read. qGray weighs red, green and blue as 11, 16 and 5
// parts of 32: pure red gives 87 and pure blue 39, so coloured curves count as dark as well as
// black lines do.
int DarkPixels(const QImage& I, const QRect& R)
{
    int n = 0;
    for (int y = R.top(); y <= R.bottom(); ++y) {
        for (int x = R.left(); x <= R.right(); ++x) {
            n += qGray(I.pixel(x, y)) < 100 ? 1 : 0;
        }
    }
    return n;
}

// Answers the next resolution dialogs: Act runs on each once shown, then it
// is closed with OK (or the window's close when Close is set).
class TResolutionAnswer {
public:
    std::function<void(TvbkResolutionDlg&)> Act;
    bool Close = false;
    int Shown = 0;
    TResolutionAnswer()
    {
        // A modal dialog blocks the call that opened it, so the test cannot act on it in sequence.
        // The timer keeps firing inside the dialog's own event loop and handles it from there. The
        // object must therefore exist before the export starts. The lambda holds this, and its
        // connection ends when FTimer is destroyed.
        FTimer.setInterval(5);
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            auto* d = dynamic_cast<TvbkResolutionDlg*>(QApplication::activeModalWidget());
            // The cast also gives null for another kind of dialog, which is left alone. A dialog
            // that is active but not yet visible is picked up by a later tick.
            if (d == nullptr || !d->isVisible()) {
                return;
            }
            // The dialog is closed in the same tick, so each one is counted once. Tests compare
            // this number with the exports they made to see which of them asked for a colour
            // depth.
            ++Shown;
            if (Act) {
                Act(*d);
            }
            if (Close) {
                d->close();
            } else {
                QTest::mouseClick(d->OKBtn, Qt::LeftButton);
            }
        });
        FTimer.start();
    }

private:
    QTimer FTimer;
};

// A save dialog that answers with a file and a type, and remembers what it
// was offered.
class TSaveAnswer : public TvbkSystemDialogs {
public:
    std::string File;
    std::string Ext;
    TvbkSaveDialogData Offered;
    int Prints = 0;
    int Setups = 0;
    TvbkSystemDialogs* Before;
    // Registers itself as the system dialogs for its lifetime and keeps the earlier ones, which
    // the destructor puts back. Nested objects therefore have to end in reverse order, as local
    // variables do.
    TSaveAnswer() : Before(vbkSetSystemDialogs(this)) {}
    ~TSaveAnswer() override { vbkSetSystemDialogs(Before); }
    bool ExecutePrint(QWidget*, std::int32_t& Copies) override
    {
        ++Prints;
        // The number of copies is an output, and returning true stands for the user pressing OK.
        Copies = 3;
        return true;
    }
    bool ExecutePrinterSetup(QWidget*) override
    {
        ++Setups;
        return true;
    }
    bool ExecuteSave(QWidget*, TvbkSaveDialogData& D) override
    {
        // Copied before anything is changed below, so that Offered holds what the surface proposed
        // and not this object's answer.
        Offered = D;
        const std::vector<TvbkPictureFormat> f = vbkWritablePictureFormats();
        // The filter index counts from 1 in the order of vbkWritablePictureFormats, so the format
        // at position 0 becomes 1. When Ext is not in the list, the offered index stays.
        for (std::size_t i = 0; i < f.size(); ++i) {
            if (f[i].Extension == Ext) {
                D.FilterIndex = static_cast<std::int32_t>(i) + 1;
            }
        }
        D.FileName = File;
        return true;
    }
};

// The first value of the first quantisation table of a JPEG file and
// whether it is a progressive one.
void JpegTables(const std::string& B, int& FirstQuant, bool& Progressive)
{
    // Stays at -1 when the file holds no quantisation table, so it cannot be taken for a real
    // value.
    FirstQuant = -1;
    Progressive = false;
    // Scanning starts behind the two bytes of the start marker. The bound keeps the marker and
    // length bytes read below inside the string. A byte that does not open a marker is stepped
    // over singly until the next 0xFF.
    for (std::size_t i = 2; i + 4 < B.size();) {
        if (static_cast<unsigned char>(B[i]) != 0xFF) {
            ++i;
            continue;
        }
        const unsigned char m = static_cast<unsigned char>(B[i + 1]);
        // The length is stored high byte first and counts its own two bytes but not the two of the
        // marker, which is why the step at the end adds 2. A segment with one 8-bit table has
        // length 67: 2 for the length, 1 for the table number and 64 values, so the scan moves on
        // by 69.
        const std::size_t len = (static_cast<unsigned char>(B[i + 2]) << 8) | static_cast<unsigned char>(B[i + 3]);
        if (m == 0xDB && FirstQuant < 0) {
            // Offset 5 skips the marker, the length and the byte with the table's precision and
            // number. Only the first table counts, as later ones find FirstQuant already set.
            FirstQuant = static_cast<unsigned char>(B[i + 5]);
        }
        if (m == 0xC2) {
            Progressive = true;
        }
        // Compressed picture data follows the start of a scan and is not split into segments with
        // lengths, so the walk has to end here.
        if (m == 0xDA) {
            break;
        }
        i += 2 + len;
    }
}

struct TPngHeader {
    int BitDepth, ColourType, Interlace;
    int ZlibLevel;  // the level class of the first IDAT's zlib stream (0 .. 3)
};

TPngHeader PngHeader(const std::string& B)
{
    TPngHeader h{-1, -1, -1, -1};
    // The 33 bytes are the 8-byte signature and the whole IHDR chunk: length 4, type 4, data 13
    // and checksum 4. The type therefore stands at offset 12. Other input leaves all fields at -1.
    if (B.size() < 33 || B.compare(12, 4, "IHDR") != 0) {
        return h;
    }
    // The IHDR data begins at offset 16 with width and height, 4 bytes each, so the depth is at 24
    // and the colour type at 25. The compression and filter methods take 26 and 27, and the
    // interlace byte follows at 28.
    h.BitDepth = static_cast<unsigned char>(B[24]);
    h.ColourType = static_cast<unsigned char>(B[25]);
    h.Interlace = static_cast<unsigned char>(B[28]);
    const std::size_t idat = B.find("IDAT");
    if (idat != std::string::npos && idat + 6 < B.size()) {
        // Four bytes of chunk type and the first zlib byte come before the flag byte, whose top
        // two bits hold the level class. A stream that begins 78 DA gives 3, since DA is binary
        // 11011010; one that begins 78 9C gives 2.
        h.ZlibLevel = static_cast<unsigned char>(B[idat + 5]) >> 6;
    }
    return h;
}

// The bit count is a 16-bit value, low byte first, behind the 14 bytes of the file header and 14
// more of the info header. Too short a file gives -1.
int BmpBits(const std::string& B)
{
    return B.size() > 30 ? static_cast<unsigned char>(B[28]) | (static_cast<unsigned char>(B[29]) << 8) : -1;
}

// Switches the effective user for a scope, so permissions hold for root too.
class TAsUser {
public:
    // Only the effective user changes, so the process can return to root in the destructor. For a
    // run that is not root, both steps do nothing, because file permissions already bind that
    // user.
    explicit TAsUser(uid_t Uid) : FWas(geteuid())
    {
        if (FWas == 0) {
            EXPECT_EQ(seteuid(Uid), 0);
        }
    }
    ~TAsUser()
    {
        if (FWas == 0) {
            EXPECT_EQ(seteuid(0), 0);
        }
    }
    // A copy would have a destructor of its own and could switch back to root while the original
    // scope is still open.
    TAsUser(const TAsUser&) = delete;
    TAsUser& operator=(const TAsUser&) = delete;

private:
    uid_t FWas;
};

}  // namespace

// Sets the draw area and the page measures by hand and draws on a recording canvas, so that the
// expected pixels can be worked out without a real printer or a first paint.
TEST(PlotPrint, FrameAndWatermarkOnAFakePrinterPage)
{
    TTestSurface s;
    s.resize(400, 300);
    s.PlotSettings().SetDrawArea(MakeDrawArea(7000, 4900));
    TPageSize_mm& p = s.PageSize_mm;
    // About 600 dpi in pixels per millimetre. The gutters are the unprintable strips in
    // millimetres, which are taken off the print margins: 20 - 4.2 leaves 15.8 mm.
    p.XPixPrUnit = p.YPixPrUnit = 23.6f;
    p.LeftGutter = p.RightGutter = p.TopGutter = p.BottomGutter = 4.2f;
    TvbkPrintSettings ps;
    // The last value is the bottom margin. Minus its gutter it is -1.2 mm, which would put the
    // frame some 28 pixels below the draw area, at 7028; it has to stop at 7000.
    ps.SetMargins(TvbkInteger(20), TvbkInteger(20), TvbkInteger(20), TvbkInteger(3));
    s.SetPrintSettings(ps);
    s.SetWaterMark(Watermark(200, 100));
    s.SetWaterMarkPos(wmUpLeft);
    // The expected watermark size depends on this screen resolution: 200 * 600 / 96 = 1250. At
    // another resolution the numbers below would not hold, so the test stops here.
    ASSERT_EQ(s.Canvas().PixelsPerInchX(), 96);

    TvbkRecordingCanvas page;
    page.DpiX = page.DpiY = 600;
    s.DrawFrame(page, true);
    const std::vector<TvbkCanvasCall> frame = page.CallsNamed("Polyline");
    ASSERT_EQ(frame.size(), 1u);
    // 15.8 mm at 23.6 px/mm is 372.88; the bottom margin of 3 mm lies within
    // its 4.2 mm strip, so the frame sits on the printable edge.
    const std::int32_t L = 373, T = 373, R = 4900 - 373, B = 7000;
    // Five points for four corners: the line ends where it began, which closes the frame.
    EXPECT_EQ(frame[0].Args, (std::vector<std::int32_t>{L, T, R, T, R, B, L, B, L, T}));
    EXPECT_EQ(frame[0].Pen.Color, clBlack);
    EXPECT_EQ(frame[0].Pen.Width, 1);
    const std::vector<TvbkCanvasCall> mark = page.CallsNamed("StretchDraw");
    ASSERT_EQ(mark.size(), 1u);
    // 200 x 100 screen pixels at 96 dpi are 1250 x 625 at 600 dpi.
    EXPECT_EQ(std::vector<std::int32_t>(mark[0].Args.begin(), mark[0].Args.begin() + 4),
              (std::vector<std::int32_t>{L, T, L + 1250, T + 625}));

    // Without a frame only the watermark is printed.
    TvbkRecordingCanvas bare;
    bare.DpiX = bare.DpiY = 600;
    s.DrawFrame(bare, false);
    EXPECT_TRUE(bare.CallsNamed("Polyline").empty());
    EXPECT_EQ(bare.CallsNamed("StretchDraw").size(), 1u);
}

// Runs a job from the normal view and from a scaled page view, because printing changes the mode,
// scale and margin units that the two views start with differently.
TEST(PlotPrint, PrintingReturnsThePlotToItsScreenState)
{
    testsupport::TempDir dir;
    struct Case {
        const char* Name;
        bool Wysiwyg;
        double Scale;
    };
    for (const Case& c : {Case{"normal", false, 1.0}, Case{"page", true, 1.5}}) {
        SCOPED_TRACE(c.Name);
        const std::filesystem::path pdf = dir.path() / (std::string(c.Name) + ".pdf");
        TPdfPrinter printer(pdf);
        TvbkPlotSurface s;
        s.resize(500, 350);
        FillSample(s);
        s.ShownImage();
        if (c.Wysiwyg) {
            s.SetWysiwygMode(true);
            s.SetScale(c.Scale);
            s.ShownImage();
        }
        TvbkPrintSettings ps = s.PrintSettings();
        ps.SetAllBlack(TvbkBoolean(true));
        ps.SetAddWidth(TvbkInteger(2));
        s.SetPrintSettings(ps);
        // The new print settings are painted first, so that the state and picture taken next
        // already contain any effect they have on the screen.
        s.Invalidate();
        s.ShownImage();
        const TScreenState before = StateOf(s);
        const QImage screen = s.ShownImage();
        std::vector<TColor> drawnAxisColours;
        std::vector<TConvFactor> factors;
        // The handler runs for screen paints too and looks only at the printer's. It is the one
        // place where the test can see the temporary state of a job: page mode, scale 1 and
        // margins in millimetres, even when the plot started in the normal view.
        s.OnAfterPlot = [&](QObject*, TvbkCanvas&, TDrawTo To) {
            if (To == dtPrinter) {
                drawnAxisColours.push_back(s.XAxis().AxisStyle().Color().Value());
                factors.push_back(s.ConvFactor());
                EXPECT_TRUE(s.Printing());
                EXPECT_TRUE(s.WysiwygMode());
                EXPECT_EQ(s.Scale(), 1.0);
                EXPECT_EQ(s.XLeft().UnitType(), utmm);
            }
        };
        // ShownImage is called before StateOf below, so that the surface has repainted itself when
        // its state is read.
        s.JustPrint(1);
        // The screen is painted again as it was.
        EXPECT_EQ(s.ShownImage(), screen);
        EXPECT_EQ(StateOf(s), before);
        // One entry means that the plot was drawn on the printer once. The check is an ASSERT
        // because the lines below read the first entry.
        ASSERT_EQ(factors.size(), 1u);
        // The page was drawn at the printer's pixels per millimetre, in black.
        EXPECT_NEAR(factors[0][0], 600 / 25.4, 1e-4);
        EXPECT_EQ(drawnAxisColours[0], clBlack);
        EXPECT_FALSE(printer.Printer->Printing());
        EXPECT_EQ(RenderPdf(pdf, 30).size(), 1u);
    }
}

TEST(PlotPrint, AFailingPageIsAbortedAndTheScreenStateComesBack)
{
    TFakePrinter printer;
    // The paper is A4 at 600 dpi, 4960 x 7016 pixels. The printable part is smaller by 260 pixels
    // across and 216 down.
    printer.DpiX = printer.DpiY = 600;
    printer.PageW = 4700, printer.PageH = 6800;
    printer.PhysW = 4960, printer.PhysH = 7016;
    TScopedPrinter scope(printer);
    testsupport::TestMessageRecorder boxes;
    TvbkPlotSurface s;
    s.resize(500, 350);
    FillSample(s);
    s.ShownImage();
    const TScreenState before = StateOf(s);
    // Throws from inside the drawing, when the document is already open. The job must then end
    // with Abort in place of EndDoc, the plot must get its screen state back, and the exception
    // must reach the user as a message and not the caller of JustPrint.
    s.OnAfterPlot = [](QObject*, TvbkCanvas&, TDrawTo To) {
        if (To == dtPrinter) {
            throw std::runtime_error("the handler failed");
        }
    };
    const QImage screen = s.ShownImage();
    s.JustPrint(1);
    EXPECT_EQ(s.ShownImage(), screen);
    EXPECT_EQ(StateOf(s), before);
    EXPECT_EQ(printer.Events, (std::vector<std::string>{"BeginDoc", "Abort"}));
    EXPECT_FALSE(printer.Printing());
    EXPECT_EQ(boxes.Texts(TvbkMsgKind::mkError), (std::vector<std::string>{"the handler failed"}));

    // A printer that refuses the document leaves the plot as it was too.
    s.OnAfterPlot = nullptr;
    // The handler is gone and the event list empty, so the second message box can come only from
    // the printer's own refusal at page 1. Setting FailAtPage back to 0 lets the last job run.
    printer.Events.clear();
    printer.FailAtPage = 1;
    s.JustPrint(1);
    EXPECT_EQ(s.ShownImage(), screen);
    EXPECT_EQ(StateOf(s), before);
    EXPECT_EQ(boxes.Messages.size(), 2u);
    // And a good job afterwards runs as usual.
    printer.FailAtPage = 0;
    printer.Events.clear();
    s.JustPrint(1);
    EXPECT_EQ(printer.Events, (std::vector<std::string>{"BeginDoc", "EndDoc"}));
    EXPECT_EQ(s.ShownImage(), screen);
    EXPECT_EQ(StateOf(s), before);
    // The fake job also has to receive text, so the two events alone are not enough to pass.
    EXPECT_FALSE(printer.JobCanvas.CallsNamed("TextOut").empty());
}

TEST(PlotPrint, ACallersJobPrintsTwoPlotsOnTwoPages)
{
    testsupport::TempDir dir;
    const std::filesystem::path pdf = dir.path() / "two.pdf";
    TPdfPrinter printer(pdf);
    TvbkPlotSurface a, b;
    for (TvbkPlotSurface* s : {&a, &b}) {
        s->resize(500, 350);
        FillSample(*s);
        s->ShownImage();
    }
    b.XAxis().Title().SetValue("Second plot");
    const TScreenState before = StateOf(a);
    // The order a caller has to keep: InitPrint1 before the document opens, InitPrint2 once it is
    // open, then PrimitivePrint, and DonePrint to give the plot its screen state back. The second
    // plot goes through the same steps after NewPage, with no second BeginDoc. One EndDoc closes
    // the job for both.
    a.InitPrint1();
    Printer().BeginDoc();
    a.InitPrint2();
    a.PrimitivePrint();
    a.DonePrint();
    Printer().NewPage();
    b.InitPrint1();
    b.InitPrint2();
    b.PrimitivePrint();
    b.DonePrint();
    Printer().EndDoc();
    a.ShownImage();
    EXPECT_EQ(StateOf(a), before);
    const std::vector<QImage> pages = RenderPdf(pdf, 40);
    ASSERT_EQ(pages.size(), 2u);
    for (const QImage& p : pages) {
        EXPECT_GT(DarkPixels(p, p.rect()), 500);
    }
    testsupport::SaveScreenshot(pages[1], "second-page");
}

TEST(PlotPrint, RefusalsAndEmptyPlots)
{
    testsupport::TestMessageRecorder boxes;
    TSaveAnswer dialogs;
    TFakePrinter printer;
    TScopedPrinter scope(printer);
    testsupport::TempDir dir;
    dialogs.File = (dir.path() / "never.png").string();
    dialogs.Ext = "png";

    // Before the first paint.
    {
        TvbkPlotSurface s;
        s.resize(300, 200);
        // The plot has curves but was never painted, and this alone makes the three calls below
        // refuse with the same message. JustPrint and PrimitivePrint return without a message, so
        // the count stays at 3.
        FillSample(s);
        s.Print();
        s.CopyToClipboard();
        s.SaveImage();
        EXPECT_EQ(boxes.Texts(TvbkMsgKind::mkError), std::vector<std::string>(3, "No curves on plot"));
        s.JustPrint(1);
        s.PrimitivePrint();
        EXPECT_EQ(boxes.Messages.size(), 3u);
    }
    boxes.Messages.clear();
    // Without a printer.
    {
        // Each of the three calls has to report the missing printer itself and before it opens a
        // dialog. The count goes back to 1 at the end of the block, as the later blocks need a
        // printer.
        printer.Count = 0;
        TvbkPlotSurface s;
        s.resize(300, 200);
        FillSample(s);
        s.ShownImage();
        s.Print();
        s.PrintSetup();
        s.JustPrint(1);
        EXPECT_EQ(boxes.Texts(TvbkMsgKind::mkError),
                  std::vector<std::string>(3, "There are no printers on this computer!"));
        EXPECT_EQ(dialogs.Prints + dialogs.Setups, 0);
        printer.Count = 1;
    }
    boxes.Messages.clear();
    // A drawn plot without curves prints and copies nothing.
    {
        // A marker text: if the empty plot copied anything, this would be replaced.
        QApplication::clipboard()->setText(QStringLiteral("kept"));
        TvbkPlotSurface s;
        s.resize(300, 200);
        s.ShownImage();
        s.Print();
        s.CopyToClipboard();
        s.SaveImage();
        EXPECT_TRUE(printer.Events.empty());
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));
        EXPECT_FALSE(std::filesystem::exists(dialogs.File));
        EXPECT_TRUE(boxes.Messages.empty());
        // Print does show its dialog for a plot without curves, but starts no job even though the
        // answer is OK. This is the first print dialog of the test, as the earlier blocks were
        // refused before it.
        EXPECT_EQ(dialogs.Prints, 1);
    }
    // The print dialog's answer starts the job; the setup dialog is shown.
    {
        TvbkPlotSurface s;
        s.resize(300, 200);
        FillSample(s);
        s.ShownImage();
        s.Print();
        EXPECT_EQ(printer.Events, (std::vector<std::string>{"BeginDoc", "EndDoc"}));
        s.PrintSetup();
        EXPECT_EQ(dialogs.Setups, 1);
        EXPECT_TRUE(boxes.Messages.empty());
    }
}

TEST(PlotPrint, EveryPictureTypeIsWrittenAndReadBack)
{
    testsupport::TempDir dir;
    testsupport::TestMessageRecorder boxes;
    TResolutionAnswer answer;
    TTestSurface s;
    s.resize(360, 240);
    FillSample(s);
    s.ShownImage();
    // The list depends on the picture formats of the Qt installation, so the test demands a fixed
    // few and then tries whatever else is there.
    const std::vector<TvbkPictureFormat> formats = vbkWritablePictureFormats();
    std::set<std::string> exts;
    for (const TvbkPictureFormat& f : formats) {
        exts.insert(f.Extension);
    }
    for (const char* must : {"bmp", "png", "jpg", "svg", "pdf"}) {
        EXPECT_EQ(exts.count(must), 1u) << must;
    }
    EXPECT_EQ(exts.count("ico"), 0u);
    EXPECT_EQ(exts.count("cur"), 0u);
    for (const TvbkPictureFormat& f : formats) {
        if (f.Extension == "svg" || f.Extension == "pdf") {
            continue;
        }
        SCOPED_TRACE(f.Extension);
        const std::filesystem::path file = dir.path() / ("plot." + f.Extension);
        s.SaveImageAs(file.string(), f.Extension);
        QImageReader reader(QString::fromStdString(file.string()), QByteArray::fromStdString(f.Extension));
        const QImage back = reader.read();
        ASSERT_FALSE(back.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(back.size(), QSize(360, 240));
        EXPECT_GT(DarkPixels(back, back.rect()), 200);
    }
    EXPECT_TRUE(boxes.Messages.empty());
    // The bitmap is the screen's plot.
    const QImage bmp(QString::fromStdString((dir.path() / "plot.bmp").string()));
    const QImage shown = s.ShownImage().convertToFormat(QImage::Format_RGB32);
    // Both sides are brought to one pixel format, so that only the colours are compared and not
    // how the pixels are stored.
    EXPECT_EQ(bmp.convertToFormat(QImage::Format_RGB32), shown);

    // Vector pictures open and show the plot.
    s.SaveImageAs((dir.path() / "plot.svg").string(), "SVG");
    QSvgRenderer svg(QString::fromStdString((dir.path() / "plot.svg").string()));
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.viewBox(), QRect(0, 0, 360, 240));
    QImage svgImage(360, 240, QImage::Format_RGB32);
    svgImage.fill(Qt::white);
    {
        // The block ends the painter before the image is read and saved.
        QPainter p(&svgImage);
        svg.render(&p);
    }
    EXPECT_GT(DarkPixels(svgImage, svgImage.rect()), 200);
    testsupport::SaveScreenshot(svgImage, "svg");
    s.SaveImageAs((dir.path() / "plot.pdf").string(), "pdf");
    // Rendered at 96 dpi, the page has one pixel for each screen pixel of the plot; the tolerance
    // of 2 allows for rounding of the page size.
    const std::vector<QImage> pdf = RenderPdf(dir.path() / "plot.pdf", 96);
    ASSERT_EQ(pdf.size(), 1u);
    EXPECT_NEAR(pdf[0].width(), 360, 2);
    EXPECT_GT(DarkPixels(pdf[0], pdf[0].rect()), 200);
    testsupport::SaveScreenshot(pdf[0], "pdf");
    // Vector pictures ask for no colour depth.
    EXPECT_EQ(answer.Shown, static_cast<int>(formats.size()) - 2);
}

TEST(PlotPrint, DepthsAndFormatOptionsReachTheFiles)
{
    testsupport::TempDir dir;
    testsupport::TestMessageRecorder boxes;
    TResolutionAnswer answer;
    TTestSurface s;
    s.resize(360, 240);
    FillSample(s);
    s.ShownImage();

    // One export: the options put on the surface and what the file must then hold. Fields that do
    // not apply to a row's type are not compared.
    struct Case {
        const char* Ext;
        TSaveResolution Resolution;
        int Quality;
        bool Progressive;
        int Level;
        TPngInterlace Interlace;
        // Expected: bits per pixel (BMP) or bit depth (PNG), PNG colour type
        // and zlib level class (levels 0-1, 2-5, 6, 7-9 give 0 .. 3); JPEG
        // first quantiser (16 at quality 50, scaled), gray.
        int Bits;
        int ColourType;
        int ZlibLevel;
        int Quant;
        bool Gray;
    };
    // A row's position gives its file name, and case0, case1, case2 and case7 are read again
    // below, so new rows belong at the end. The JPEG quantisers follow the usual scaling of 16:
    // quality 90 gives a factor of 20 percent and 3.2, rounded to 3, quality 50 gives 100 percent
    // and 16, and quality 10 gives 500 percent and 80.
    const Case cases[] = {
        {"png", sAutoMatic, 90, false, 7, piAdam7, 8, 2, 3, 0, false},
        {"png", sColorTrue, 90, false, 1, piNone, 8, 2, 0, 0, false},
        {"png", sColor16, 90, false, 6, piNone, 4, 3, 2, 0, false},
        {"png", sMonoChrome, 90, false, 9, piAdam7, 1, 3, 3, 0, false},
        {"png", sColor256, 90, false, 7, piNone, 8, 3, 3, 0, false},
        {"bmp", sColor256, 90, false, 7, piNone, 8, 0, 0, 0, false},
        {"bmp", sMonoChrome, 90, false, 7, piNone, 1, 0, 0, 0, false},
        {"bmp", sColor16, 90, false, 7, piNone, 4, 0, 0, 0, false},
        {"bmp", sColorTrue, 90, false, 7, piNone, 24, 0, 0, 0, false},
        {"jpg", sJpegGray, 90, false, 7, piNone, 0, 0, 0, 3, true},
        {"jpg", sColor256, 50, true, 7, piNone, 0, 0, 0, 16, false},
        {"jpeg", sColorTrue, 10, false, 7, piNone, 0, 0, 0, 80, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Ext) + " " + std::to_string(n));
        // The dialog opens with these values and is answered with a plain OK, so what reaches the
        // file is what stands here.
        s.FResolution = c.Resolution;
        s.FQuality = c.Quality;
        s.FProgressiveEncoding = c.Progressive;
        s.FCompressionLevel = c.Level;
        s.FInterlaceMethod = c.Interlace;
        const std::filesystem::path file = dir.path() / ("case" + std::to_string(n++) + "." + c.Ext);
        s.SaveImageAs(file.string(), c.Ext);
        const std::string bytes = ReadAll(file);
        QImageReader reader(QString::fromStdString(file.string()));
        const QImage back = reader.read();
        ASSERT_FALSE(back.isNull());
        EXPECT_EQ(back.size(), QSize(360, 240));
        if (std::string(c.Ext) == "png") {
            const TPngHeader h = PngHeader(bytes);
            EXPECT_EQ(h.BitDepth, c.Bits);
            EXPECT_EQ(h.ColourType, c.ColourType);
            // The header stores 1 for Adam7 and 0 for no interlacing.
            EXPECT_EQ(h.Interlace, c.Interlace == piAdam7 ? 1 : 0);
            EXPECT_EQ(h.ZlibLevel, c.ZlibLevel);
        } else if (std::string(c.Ext) == "bmp") {
            EXPECT_EQ(BmpBits(bytes), c.Bits);
        } else {
            int quant = 0;
            bool progressive = false;
            JpegTables(bytes, quant, progressive);
            EXPECT_EQ(quant, c.Quant);
            EXPECT_EQ(progressive, c.Progressive);
            EXPECT_EQ(back.format() == QImage::Format_Grayscale8, c.Gray);
        }
        // A palette depth alone does not show that the picture has been reduced, so the colours in
        // it are counted. The lower limit of 2 rules out a blank picture.
        if (c.Resolution == sColor16 || c.Resolution == sMonoChrome) {
            std::set<QRgb> colours;
            for (int y = 0; y < back.height(); ++y) {
                for (int x = 0; x < back.width(); ++x) {
                    colours.insert(back.pixel(x, y));
                }
            }
            EXPECT_LE(colours.size(), c.Resolution == sColor16 ? 16u : 2u);
            EXPECT_GE(colours.size(), 2u);
        }
    }
    EXPECT_EQ(answer.Shown, n);
    // The 4-bit bitmap holds the same pixels as the 4-bit PNG, and the two
    // interlaced and plain PNGs of one depth the same picture.
    const QImage bmp16(QString::fromStdString((dir.path() / "case7.bmp").string()));
    const QImage png16(QString::fromStdString((dir.path() / "case2.png").string()));
    EXPECT_EQ(bmp16.convertToFormat(QImage::Format_RGB32), png16.convertToFormat(QImage::Format_RGB32));
    const QImage interlaced(QString::fromStdString((dir.path() / "case0.png").string()));
    const QImage plain(QString::fromStdString((dir.path() / "case1.png").string()));
    EXPECT_EQ(interlaced.convertToFormat(QImage::Format_RGB32), plain.convertToFormat(QImage::Format_RGB32));
    // A red curve stays pure red in 16 colours.
    const QList<QRgb> table = png16.colorTable();
    EXPECT_GT(std::count_if(table.begin(), table.end(), [](QRgb c) { return (c & 0xFFFFFF) == 0xFF0000; }), 0);
    EXPECT_TRUE(boxes.Messages.empty());
}

TEST(PlotPrint, TheDialogsChoicesCountHoweverItCloses)
{
    testsupport::TempDir dir;
    TResolutionAnswer answer;
    // The dialog is closed through its window and not with OK, and the choices made in Act must
    // still count.
    answer.Close = true;
    answer.Act = [](TvbkResolutionDlg& D) {
        // A JPEG export: the bar stands at the remembered quality.
        EXPECT_EQ(D.Quality(), 90);
        EXPECT_FALSE(D.RBMono->isEnabled());
        // The click goes near the left edge, where the button's mark is. The middle of a wide
        // button can lie beyond its text, where a click has no effect.
        QTest::mouseClick(D.RBJpegGray, Qt::LeftButton, Qt::NoModifier, QPoint(8, 10));
        QTest::mouseClick(D.CBPEnc, Qt::LeftButton, Qt::NoModifier, QPoint(8, 10));
        D.SetQuality(40);
    };
    TTestSurface s;
    s.resize(300, 200);
    FillSample(s);
    s.ShownImage();
    const std::filesystem::path file = dir.path() / "closed.jpg";
    s.SaveImageAs(file.string(), "jpg");
    EXPECT_EQ(answer.Shown, 1);
    // The choices are kept in the surface as well as used for this file, so the next export starts
    // from them.
    EXPECT_EQ(s.FResolution, sJpegGray);
    EXPECT_EQ(s.FQuality, 40);
    EXPECT_TRUE(s.FProgressiveEncoding);
    // Closing did not cancel the export.
    const QImage back(QString::fromStdString(file.string()));
    EXPECT_EQ(back.format(), QImage::Format_Grayscale8);
}

TEST(PlotPrint, RefusedAndFailedWritesKeepTheFile)
{
    testsupport::TempDir dir;
    testsupport::TestMessageRecorder boxes;
    TResolutionAnswer answer;
    TSaveAnswer dialogs;
    TTestSurface s;
    s.resize(300, 200);
    FillSample(s);
    s.ShownImage();

    // Types without a writer write nothing and say so.
    for (const char* ext : {"wmf", "emf", "gif", "ico"}) {
        const std::filesystem::path file = dir.path() / (std::string("x.") + ext);
        s.SaveImageAs(file.string(), ext);
        EXPECT_FALSE(std::filesystem::exists(file)) << ext;
    }
    EXPECT_EQ(boxes.Texts(TvbkMsgKind::mkError).size(), 4u);
    // No dialog was opened: the type is refused before a colour depth is asked for.
    EXPECT_EQ(answer.Shown, 0);

    // A file that may not be written stays as it was.
    boxes.Messages.clear();
    const std::filesystem::path locked = dir.path() / "locked";
    std::filesystem::create_directory(locked);
    const std::filesystem::path old = locked / "old.png";
    testsupport::WriteText(old, "previous picture");
    // The file is read-only and its directory can be changed only by the owner. Both matter to
    // another user, as a file can also be replaced through its directory without being opened for
    // writing.
    std::filesystem::permissions(old, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                          std::filesystem::perms::others_read);
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                             std::filesystem::perms::group_exec |
                                             std::filesystem::perms::others_read |
                                             std::filesystem::perms::others_exec);
    {
        // The block gives the old user back before the file is read and its permissions are
        // changed again.
        TAsUser nobody(65534);
        s.SaveImageAs(old.string(), "png");
    }
    EXPECT_EQ(ReadAll(old), "previous picture");
    EXPECT_EQ(boxes.Texts(TvbkMsgKind::mkError).size(), 1u);
    std::filesystem::permissions(old, std::filesystem::perms::owner_all);

    // The save dialog offers the writable types, the last one chosen first.
    boxes.Messages.clear();
    const std::vector<TvbkPictureFormat> formats = vbkWritablePictureFormats();
    // Gives the place of a type as the save dialog counts it, from 1, and 0 for a type that is not
    // offered.
    auto position = [&](const std::string& Ext) {
        for (std::size_t i = 0; i < formats.size(); ++i) {
            if (formats[i].Extension == Ext) {
                return static_cast<std::int32_t>(i) + 1;
            }
        }
        return 0;
    };
    dialogs.File = (dir.path() / "chosen.png").string();
    dialogs.Ext = "png";
    s.SaveImage();
    EXPECT_EQ(dialogs.Offered.Title, "Save");
    // The refused and failed SaveImageAs calls above have not changed the remembered type, which
    // is still bmp. Choosing png in this dialog makes png the offer of the next one.
    EXPECT_EQ(dialogs.Offered.FilterIndex, position("bmp"));
    EXPECT_EQ(dialogs.Offered.DefaultExt, "bmp");
    EXPECT_NE(dialogs.Offered.Filter.find("|*.svg"), std::string::npos);
    EXPECT_NE(dialogs.Offered.Filter.find("|*.pdf"), std::string::npos);
    EXPECT_EQ(dialogs.Offered.Filter.find("*.ico"), std::string::npos);
    EXPECT_TRUE(dialogs.Offered.OverwritePrompt);
    EXPECT_TRUE(std::filesystem::exists(dialogs.File));
    dialogs.File = (dir.path() / "next.svg").string();
    dialogs.Ext = "svg";
    s.SaveImage();
    EXPECT_EQ(dialogs.Offered.FilterIndex, position("png"));
    EXPECT_EQ(dialogs.Offered.DefaultExt, "png");
    EXPECT_TRUE(QSvgRenderer(QString::fromStdString(dialogs.File)).isValid());
    EXPECT_EQ(s.FSaveExt, "svg");
    EXPECT_TRUE(boxes.Messages.empty());
}

TEST(PlotPrint, TheClipboardGetsTheDrawAreaWithoutSelectionMarks)
{
    TvbkPlotSurface s;
    s.resize(320, 220);
    FillSample(s);
    // A colour unlike the white of the sample makes the corner pixel show that the whole draw area
    // is copied, with the background around the plot.
    s.SetColor(clYellow);
    s.ShownImage();
    s.CopyToClipboard();
    const QImage plain = QApplication::clipboard()->image();
    ASSERT_EQ(plain.size(), QSize(320, 220));
    EXPECT_EQ(plain.pixel(0, 0) & 0xFFFFFF, vbkToQColor(clYellow).rgb() & 0xFFFFFF);

    // A selected curve is marked on the screen, never on the clipboard.
    const QImage unselected = s.ShownImage();
    s.SelectedCurve = s.Curves().GetCurve(1);
    s.PointIndex = 1;
    s.Invalidate();
    const QImage selected = s.ShownImage();
    // This has to hold first: if the selection did not change the screen, equal clipboard pictures
    // would prove nothing.
    EXPECT_NE(selected, unselected);
    s.CopyToClipboard();
    EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
              plain.convertToFormat(QImage::Format_RGB32));

    // In the window colour the background is the window's.
    s.SetColor(clWindow);
    // Copied without a repaint in between, so the new colour has to be taken up by the copy
    // itself.
    s.CopyToClipboard();
    EXPECT_EQ(QApplication::clipboard()->image().pixel(0, 0) & 0xFFFFFF, vbkToQColor(clWindow).rgb() & 0xFFFFFF);
}

TEST(PlotPrint, PagesAndPicturesToLookAt)
{
    testsupport::TempDir dir;
    const std::filesystem::path pdf = dir.path() / "page.pdf";
    TPdfPrinter printer(pdf);
    TResolutionAnswer answer;
    TvbkPlotSurface s;
    s.resize(600, 400);
    FillSample(s);
    s.SetWaterMark(Watermark(160, 80));
    s.SetWaterMarkPos(wmDownRight);
    TvbkPrintSettings ps = s.PrintSettings();
    ps.SetFramePlot(TvbkBoolean(true));
    ps.SetAllBlack(TvbkBoolean(true));
    ps.SetAddWidth(TvbkInteger(2));
    s.SetPrintSettings(ps);
    s.ShownImage();
    testsupport::SaveScreenshot(s, "screen");
    s.JustPrint(1);
    const std::vector<QImage> pages = RenderPdf(pdf, 75);
    ASSERT_EQ(pages.size(), 1u);
    const QImage& page = pages[0];
    testsupport::SaveScreenshot(page, "page");
    // The frame lies at the 10 mm print margins: 10 mm from the paper edge.
    const double pxmm = 75 / 25.4;
    const int fx = RoundHalfEven(10 * pxmm);
    const int fy = RoundHalfEven(10 * pxmm);
    // At 75 dpi, 10 mm are 29.5 pixels, rounded to 30. The line is searched in columns 29 to 31,
    // as rendering may shift it by a pixel, and along the middle third of the page, away from the
    // corners. At least all but one of the rows there must be dark.
    EXPECT_GT(DarkPixels(page, QRect(fx - 1, page.height() / 3, 3, page.height() / 3)), page.height() / 3 - 2);
    EXPECT_GT(DarkPixels(page, QRect(page.width() / 3, fy - 1, page.width() / 3, 3)), page.width() / 3 - 2);
    // Left of the frame, columns 0 to 26, nothing may be printed.
    EXPECT_EQ(DarkPixels(page, QRect(0, 0, fx - 3, page.height())), 0);
    // Everything is printed in black: no red or blue curve pixels.
    int coloured = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QRgb c = page.pixel(x, y);
            // Counts clearly red pixels, the colour of the first curve on the screen. The limits
            // leave out the pale watermark, whose red is high but whose green is 220.
            coloured += (qRed(c) > 180 && qGreen(c) < 80 && qBlue(c) < 80) ? 1 : 0;
        }
    }
    EXPECT_EQ(coloured, 0);
    s.SaveImageAs((dir.path() / "sample.png").string(), "png");
    const QImage png(QString::fromStdString((dir.path() / "sample.png").string()));
    testsupport::SaveScreenshot(png, "png");
    s.SaveImageAs((dir.path() / "sample.svg").string(), "svg");
    QSvgRenderer svg(QString::fromStdString((dir.path() / "sample.svg").string()));
    QImage svgImage(600, 400, QImage::Format_RGB32);
    svgImage.fill(Qt::white);
    {
        QPainter p(&svgImage);
        svg.render(&p);
    }
    testsupport::SaveScreenshot(svgImage, "svg");
}

namespace {

// A host that counts how often it lays out its page view.
class TCountingHost : public TvbkPlotHost {
public:
    int Layouts = 0;
    void Click() override {}
    void DblClick() override {}
    void DoEnter() override {}
    void DoExit() override {}
    void MouseDown(Qt::MouseButton, TShiftState, std::int32_t, std::int32_t) override {}
    void MouseMove(TShiftState, std::int32_t, std::int32_t) override {}
    void MouseUp(Qt::MouseButton, TShiftState, std::int32_t, std::int32_t) override {}
    // The surface calls this when its host has to lay out the page view again; the other handlers
    // are empty because the test does not look at them.
    void RestoreWysiwygMode() override { ++Layouts; }
    QObject* AsSender() override { return nullptr; }
};

}  // namespace

TEST(PlotPrint, PageSetupTakesTheDialogsSettings)
{
    TFakePrinter printer;
    TScopedPrinter scope(printer);
    testsupport::TestMessageRecorder boxes;
    // Declared before the surface, so that it still exists when the surface is destroyed.
    TCountingHost host;
    TvbkPlotSurface s;
    s.SetHost(&host);
    s.resize(300, 200);
    FillSample(s);
    // Refused before the first paint. The message of this call must remain the only one up to the
    // end of the test.
    EXPECT_FALSE(s.PageSetup());
    EXPECT_EQ(boxes.Texts(TvbkMsgKind::mkError), std::vector<std::string>{"No curves on plot"});
    s.ShownImage();
    s.SetWysiwygMode(true);

    // OK after a new left margin and AddWidth: the settings take them and
    // the host lays out its page again; Cancel changes nothing.
    for (bool ok : {true, false}) {
        // The order of the rounds matters. The first stores 25 and 3; the second enters 30 and 4
        // and cancels, so the same expectations show that nothing was taken over. The layout count
        // also stays at 1.
        SCOPED_TRACE(ok);
        int shown = 0;
        QTimer timer;
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* d = dynamic_cast<TvbkPagePrintSetupDlg*>(QApplication::activeModalWidget());
            if (d == nullptr || !d->isVisible()) {
                return;
            }
            ++shown;
            d->SpinLeft->setValue(ok ? 25 : 30);
            d->SpinAddWidth->setValue(ok ? 3 : 4);
            QTest::mouseClick(ok ? d->OKBtn : d->CancelBtn, Qt::LeftButton);
        });
        // Started before PageSetup, which does not return until the handler above has closed the
        // dialog.
        timer.start();
        EXPECT_EQ(s.PageSetup(), ok);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(s.PrintSettings().XLeft().IntValue(), 25);
        EXPECT_EQ(s.PrintSettings().AddWidth().IntValue(), 3);
        EXPECT_EQ(host.Layouts, 1);
    }
    EXPECT_EQ(boxes.Messages.size(), 1u);
}
