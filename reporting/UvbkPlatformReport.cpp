/*
 * Builds a report as pages of positioned memos, pictures and bands, measures text, and resolves
 * each page into the rectangles and texts to draw. Pages and bands own their objects on the heap
 * and hand out references, which the caller fills in after adding. Drawing data flows from the
 * report's PlacedObjects to the page's, which adds margins and band offsets and lets Place expand
 * page variables and apply auto-sizing. Measuring and wrapping share one enlarged font, so widths
 * and line breaks agree. Placement reads the current page count, so it belongs after the last page
 * is added.
 */
#include "UvbkPlatformReport.h"

#include "Zav.Base.StringList.h"

#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// These metrics are ReportFontScale times too large; every caller divides by that factor to get
// back to report units.
QFontMetricsF Metrics(const QFont& Font)
{
    return QFontMetricsF(ReportQtFont(Font));
}

void SetReportDefaultFont(TFont& Font)
{
    Font = TFont(QFont(QStringLiteral("Arial"), 10), clBlack);
}

const char* const PageVariable = "[Page#]";
const char* const TotalPagesVariable = "[TotalPages#]";

}  // namespace

QFont ReportQtFont(const QFont& Font)
{
    // The static initialiser registers the substitution once per process, before the first report
    // font is built here.
    static const bool substituted = [] {
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        return true;
    }();
    (void)substituted;
    QFont font(Font);
    // Qt reports a point size of -1 for a font sized in pixels, so the pixel size is used then. A
    // 10-point font gives 10 * 96 / 72 = 13.33 pixels, and times 6 exactly 80.
    const double pixels =
        Font.pointSizeF() > 0 ? Font.pointSizeF() * ReportUnitsPerInch / 72 : Font.pixelSize();
    // A font without a usable size still gets one pixel, since Qt rejects pixel sizes of zero or
    // less.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels * ReportFontScale))));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Scans once and appends either a number or a single byte, so UTF-8 text passes through unchanged.
// With page 2 of 5, "[Page#]/[TotalPages#]" becomes "2/5".
std::string ExpandPageVariables(const std::string& Text, int PageNumber, int TotalPages)
{
    const std::string page(PageVariable);
    const std::string total(TotalPagesVariable);
    std::string result;
    result.reserve(Text.size());
    std::size_t i = 0;
    while (i < Text.size()) {
        // compare stops at the end of the text, so a cut-off "[Page" simply doesn't match and is
        // copied as it stands.
        if (Text.compare(i, page.size(), page) == 0) {
            result += std::to_string(PageNumber);
            i += page.size();
        } else if (Text.compare(i, total.size(), total) == 0) {
            result += std::to_string(TotalPages);
            i += total.size();
        } else {
            result += Text[i++];
        }
    }
    return result;
}

void TvbkReportObject::SetBounds(double ALeft, double ATop, double AWidth, double AHeight)
{
    Left = ALeft;
    Top = ATop;
    Width = AWidth;
    Height = AHeight;
}

TvbkMemoView::TvbkMemoView()
{
    SetReportDefaultFont(Font);
}

std::string TvbkMemoView::DisplayText(int PageNumber, int TotalPages) const
{
    return AllowExpressions ? ExpandPageVariables(Text, PageNumber, TotalPages) : Text;
}

std::vector<QString> TvbkMemoView::TextLines(const std::string& AText) const
{
    return TextLines(AText, Width);
}

// Fills lines greedily: words join the current line until the next one would pass the room. A
// width of 100 leaves 96 for text.
std::vector<QString> TvbkMemoView::TextLines(const std::string& AText, double AWidth) const
{
    TvbkStringList source;
    source.SetText(AText);
    const QFontMetricsF metrics = Metrics(Font);
    const double room = AWidth - 2 * MemoGap;
    std::vector<QString> lines;
    for (const std::string& line : source.Lines()) {
        const QString text = QString::fromStdString(line);
        if (!WordWrap || AutoWidth || metrics.horizontalAdvance(text) / ReportFontScale <= room) {
            lines.push_back(text);
            continue;
        }
        // split keeps empty parts, so runs of blanks inside a line survive, and even an empty text
        // yields one part, which makes front() valid. Only the blank at a break is dropped.
        const QStringList words = text.split(QLatin1Char(' '));
        QString current = words.front();
        for (qsizetype w = 1; w < words.size(); ++w) {
            const QString candidate = current + QLatin1Char(' ') + words[w];
            if (metrics.horizontalAdvance(candidate) / ReportFontScale <= room) {
                current = candidate;
            } else {
                lines.push_back(current);
                current = words[w];
            }
        }
        lines.push_back(current);
    }
    return lines;
}

double TvbkMemoView::LineWidth(const QString& Line) const
{
    return Metrics(Font).horizontalAdvance(Line) / ReportFontScale;
}

double TvbkMemoView::CalcWidth() const
{
    return CalcWidth(Text);
}

// Splits at the text's own line breaks only and ignores WordWrap; an empty text measures 4, the
// two gaps.
double TvbkMemoView::CalcWidth(const std::string& AText) const
{
    TvbkStringList source;
    source.SetText(AText);
    const QFontMetricsF metrics = Metrics(Font);
    double widest = 0;
    for (const std::string& line : source.Lines()) {
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(line)) / ReportFontScale);
    }
    return widest + 2 * MemoGap;
}

double TvbkMemoView::CalcHeight() const
{
    return CalcHeight(Text);
}

// Wrapping depends on Width, so set that first. Three lines with spacing 15 and LineGap 2 need 45
// + 4 + 4 = 53.
double TvbkMemoView::CalcHeight(const std::string& AText) const
{
    const double lines = static_cast<double>(TextLines(AText).size());
    // The max keeps a text without lines from subtracting a LineGap.
    return lines * LineSpacing() + std::max(0.0, lines - 1) * LineGap + 2 * MemoGap;
}

double TvbkMemoView::LineSpacing() const
{
    return Metrics(Font).lineSpacing() / ReportFontScale;
}

double TvbkMemoView::Ascent() const
{
    return Metrics(Font).ascent() / ReportFontScale;
}

TvbkMemoView& TvbkReportBand::AddMemo()
{
    auto memo = std::make_unique<TvbkMemoView>();
    // The reference is taken before the move; it stays valid as the list grows because only the
    // pointers are relocated.
    TvbkMemoView& result = *memo;
    FObjects.push_back(std::move(memo));
    return result;
}

TvbkPictureView& TvbkReportBand::AddPicture()
{
    auto picture = std::make_unique<TvbkPictureView>();
    TvbkPictureView& result = *picture;
    FObjects.push_back(std::move(picture));
    return result;
}

const TvbkReportObject& TvbkReportBand::Objects(int Index) const
{
    if (Index < 0 || Index >= Count()) {
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    }
    return *FObjects[static_cast<std::size_t>(Index)];
}

TvbkReportObject& TvbkReportBand::Objects(int Index)
{
    // as_const picks the const overload with its range check; without it this method would call
    // itself.
    return const_cast<TvbkReportObject&>(std::as_const(*this).Objects(Index));
}

TvbkReportPage::TvbkReportPage()
{
    SetReportDefaultFont(Font);
}

double TvbkReportPage::PaperWidth() const
{
    return FOrientation == poPortrait ? FPortraitWidth : FPortraitHeight;
}

double TvbkReportPage::PaperHeight() const
{
    return FOrientation == poPortrait ? FPortraitHeight : FPortraitWidth;
}

// Existing bands are not resized, so set the paper size before adding bands.
void TvbkReportPage::SetPaperSize(double PortraitWidth_mm, double PortraitHeight_mm)
{
    FPortraitWidth = PortraitWidth_mm;
    FPortraitHeight = PortraitHeight_mm;
}

void TvbkReportPage::SetOrientation(TPrinterOrientation Value)
{
    if (Value == FOrientation) {
        return;
    }
    // The old height must be read before the orientation changes. Turning default A4 to landscape
    // shrinks the client height from 277 mm to 190 mm, so footers move up by 87 * 3.77953 = 328.8
    // units.
    const double oldHeight = ClientHeight();
    FOrientation = Value;
    const double shift = ClientHeight() - oldHeight;
    for (const std::unique_ptr<TvbkReportObject>& object : FObjects) {
        if (auto* band = dynamic_cast<TvbkReportBand*>(object.get())) {
            band->Width = ClientWidth();
            if (band->BandType() == btPageFooter) {
                band->Top += shift;
            }
        }
    }
}

double TvbkReportPage::ClientWidth() const
{
    return (PaperWidth() - RightMargin - LeftMargin) * ReportUnitsPerMm;
}

double TvbkReportPage::ClientHeight() const
{
    return (PaperHeight() - TopMargin - BottomMargin) * ReportUnitsPerMm;
}

TvbkMemoView& TvbkReportPage::AddMemo()
{
    auto memo = std::make_unique<TvbkMemoView>();
    TvbkMemoView& result = *memo;
    FObjects.push_back(std::move(memo));
    return result;
}

TvbkPictureView& TvbkReportPage::AddPicture()
{
    auto picture = std::make_unique<TvbkPictureView>();
    TvbkPictureView& result = *picture;
    FObjects.push_back(std::move(picture));
    return result;
}

TvbkReportBand& TvbkReportPage::AddBand(TvbkBandType AType)
{
    auto band = std::make_unique<TvbkReportBand>(AType);
    // The width reflects the margins, paper and orientation of this moment; Top stays 0, so the
    // caller must position a footer.
    band->Width = ClientWidth();
    TvbkReportBand& result = *band;
    FObjects.push_back(std::move(band));
    return result;
}

const TvbkReportObject& TvbkReportPage::Objects(int Index) const
{
    if (Index < 0 || Index >= Count()) {
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    }
    return *FObjects[static_cast<std::size_t>(Index)];
}

TvbkReportObject& TvbkReportPage::Objects(int Index)
{
    return const_cast<TvbkReportObject&>(std::as_const(*this).Objects(Index));
}

namespace {

// Computes the drawn rectangle without changing the object; X and Y are the corner its position is
// relative to. The result only points to the object, so it must not outlive the page.
TvbkPlacedObject Place(const TvbkReportObject& Object, double X, double Y, int PageNumber, int TotalPages)
{
    TvbkPlacedObject placed;
    placed.Object = &Object;
    double left = Object.Left;
    double width = Object.Width;
    double height = Object.Height;
    if (const auto* memo = dynamic_cast<const TvbkMemoView*>(&Object)) {
        placed.Text = memo->DisplayText(PageNumber, TotalPages);
        if (memo->AutoWidth) {
            // The width is measured on the expanded text. If 40 units are needed in a memo 100
            // wide, right alignment shifts left by 60 and centring by 30.
            width = memo->CalcWidth(placed.Text);
            if (memo->HAlign == taRightJustify) {
                left += Object.Width - width;
            } else if (memo->HAlign == taCenter) {
                left += (Object.Width - width) / 2;
            }
        }
    } else if (const auto* picture = dynamic_cast<const TvbkPictureView*>(&Object)) {
        if (picture->AutoSize) {
            width = picture->Picture.width();
            height = picture->Picture.height();
        }
    }
    placed.Bounds = QRectF(X + left, Y + Object.Top, width, height);
    return placed;
}

}  // namespace

std::vector<TvbkPlacedObject> TvbkReportPage::PlacedObjects(int PageNumber, int TotalPages) const
{
    const double x = LeftMargin * ReportUnitsPerMm;
    const double y = TopMargin * ReportUnitsPerMm;
    std::vector<TvbkPlacedObject> placed;
    for (const std::unique_ptr<TvbkReportObject>& object : FObjects) {
        if (const auto* band = dynamic_cast<const TvbkReportBand*>(object.get())) {
            // One level is enough, as bands can only add memos and pictures.
            for (int i = 0; i < band->Count(); ++i) {
                placed.push_back(
                    Place(band->Objects(i), x + band->Left, y + band->Top, PageNumber, TotalPages));
            }
        } else {
            placed.push_back(Place(*object, x, y, PageNumber, TotalPages));
        }
    }
    return placed;
}

TvbkReportPage& TvbkReport::AddPage()
{
    auto page = std::make_unique<TvbkReportPage>();
    const auto taken = [this](const std::string& Name) {
        return std::any_of(FPages.begin(), FPages.end(),
                           [&Name](const std::unique_ptr<TvbkReportPage>& P) { return P->Name == Name; });
    };
    // Names can be changed from outside, so the counter alone doesn't guarantee uniqueness. If
    // "Page1" was renamed "Page2", the next page becomes "Page3".
    do {
        page->Name = "Page" + std::to_string(++FNameCounter);
    } while (taken(page->Name));
    TvbkReportPage& result = *page;
    FPages.push_back(std::move(page));
    return result;
}

const TvbkReportPage& TvbkReport::Pages(int Index) const
{
    if (Index < 0 || Index >= PageCount()) {
        // The message counts from 1, unlike the index.
        throw EReportError("The report has no page " + std::to_string(Index + 1));
    }
    return *FPages[static_cast<std::size_t>(Index)];
}

TvbkReportPage& TvbkReport::Pages(int Index)
{
    return const_cast<TvbkReportPage&>(std::as_const(*this).Pages(Index));
}

// Invalidates all page and object references and placed lists; numbering restarts at "Page1".
void TvbkReport::Clear()
{
    FPages.clear();
    FNameCounter = 0;
}

std::vector<TvbkPlacedObject> TvbkReport::PlacedObjects(int Index) const
{
    return Pages(Index).PlacedObjects(Index + 1, PageCount());
}
