/*
 * Lays a report out on pages: the title page if enabled, then each chapter's heading and items.
 * CreateReport drives this, and one TReportPageHandler carries the current page and vertical
 * position through all AddToPage calls, which move the position on or start another page. The
 * handler's OnNewPage callback leads to NewPage, which draws header and footer and narrows the
 * space left between them. Content has to be added before CreateReport runs.
 */
#include "vbkReporting.CReportContent.h"

#include "CvbkChart.h"
#include "UvbkPlatformReport.h"
#include "vbkMath.h"
#include "vbkReporting.UChartToBitmap.h"

#include <QPixmap>
#include <QProgressBar>

#include <algorithm>

// --------------------------------------------------------------- chapter

TReportItem& TReportChapter::ReportItems(int Index) const
{
    if (Index < 0 || Index >= Count()) {
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    }
    return *FItems[static_cast<std::size_t>(Index)];
}

template <class T>
T& TReportChapter::Append(std::unique_ptr<T> Item)
{
    // Taken before the move, which leaves Item empty. The object stays where it is on the heap
    // when the vector grows, so callers can keep the reference for as long as the chapter holds
    // the item.
    T& result = *Item;
    FItems.push_back(std::move(Item));
    return result;
}

TResultList& TReportChapter::GetResultList(double Indent_mm)
{
    auto list = std::make_unique<TResultList>();
    list->Indent_mm = Indent_mm;
    return Append(std::move(list));
}

TReportChartItem& TReportChapter::AddChart(TvbkChart* Chart, const std::string& Caption)
{
    auto item = std::make_unique<TReportChartItem>();
    // Hands over only the pointer and renders nothing yet, unlike AddChartToPicture.
    item->Chart = Chart;
    item->Caption.Text = Caption;
    return Append(std::move(item));
}

TReportPictureItem& TReportChapter::AddChartToPicture(TvbkChart& Chart, TAlignment Alignment,
                                                      const std::string& Caption)
{
    auto item = std::make_unique<TReportPictureItem>();
    // Renders the chart now, so later changes to it do not show in this item.
    ChartToBitmap(Chart, item->Picture, true);
    item->PictureAlignment = Alignment;
    item->Caption.Text = Caption;
    return Append(std::move(item));
}

TReportGridItem& TReportChapter::AddGrid(TvbkStringGrid* Grid, TAlignment Alignment, bool Transposed,
                                         const std::string& Caption)
{
    auto item = std::make_unique<TReportGridItem>();
    item->SetGrid(Grid);
    item->GridAlignment = Alignment;
    item->TransposeGrid = Transposed;
    item->Caption.Text = Caption;
    return Append(std::move(item));
}

TReportGridItem& TReportChapter::AddGrid(TvbkSortStringGrid* Grid, TAlignment Alignment, bool Transposed,
                                         const std::string& Caption)
{
    auto item = std::make_unique<TReportGridItem>();
    item->SetSortGrid(Grid);
    item->GridAlignment = Alignment;
    item->TransposeGrid = Transposed;
    item->Caption.Text = Caption;
    return Append(std::move(item));
}

TReportEmptyLine& TReportChapter::AddLine()
{
    return Append(std::make_unique<TReportEmptyLine>());
}

TParagraph& TReportChapter::AddParagraph(const std::string& Text, double Indent_mm)
{
    auto paragraph = std::make_unique<TParagraph>();
    paragraph->Text = Text;
    paragraph->Indent_mm = Indent_mm;
    return Append(std::move(paragraph));
}

void TReportChapter::AddParagraphLines(const TvbkStringList& Lines, double Indent_mm)
{
    // Each line becomes an item of its own, so AddToPage calls NextItem between the lines just as
    // between other items.
    for (const std::string& line : Lines.Lines()) {
        AddParagraph(line, Indent_mm);
    }
}

TReportPictureItem& TReportChapter::AddPicture(const QImage& Picture, TAlignment Alignment,
                                               const std::string& Caption)
{
    auto item = std::make_unique<TReportPictureItem>();
    // Gives the item one pixel format with alpha, whatever format the source has.
    item->Picture = Picture.convertToFormat(QImage::Format_ARGB32);
    item->PictureAlignment = Alignment;
    item->Caption.Text = Caption;
    return Append(std::move(item));
}

TReportPictureItem& TReportChapter::AddPicture(const QPixmap& Picture, TAlignment Alignment,
                                               const std::string& Caption)
{
    return AddPicture(Picture.toImage(), Alignment, Caption);
}

void TReportChapter::AddHeading(TReportPageHandler& ReportHandler)
{
    // A level 1 heading starts a page unless the current one is still at its top, which avoids an
    // empty page. Only this branch passes on PageOrientation; deeper levels stay with the current
    // orientation.
    if (HeadingLevel == 1) {
        if (!ReportHandler.TopOfPage()) {
            ReportHandler.AddPage(false, PageOrientation);
        }
    } else {
        const double lh = LineHeight();
        // With a line height of 20 the gap is 20 at level 2, 15 at level 3 and 10 for every other
        // level. If the gap does not fit, a new page takes its place.
        const double gap = HeadingLevel == 2 ? lh : HeadingLevel == 3 ? 0.75 * lh : 0.5 * lh;
        if (ReportHandler.PassesPageEnd(gap)) {
            ReportHandler.AddPage(false, porCurrent);
        } else {
            ReportHandler.IncY(gap);
        }
    }
    // Levels 1 to 3 have the font styles 4 to 6; any other level gets 7.
    const int style = HeadingLevel == 1 ? 4 : HeadingLevel == 2 ? 5 : HeadingLevel == 3 ? 6 : 7;
    TFont font;
    ApplyReportFontStyle(font, style);
    const double h = LineHeight(font);
    TvbkMemoView& memo = ReportHandler.Page().AddMemo();
    memo.SetBounds(MmToUnits(1), ReportHandler.YPos(), ReportHandler.PageMeasures().MaxWidth, h);
    // Brackets in a heading, such as "[Page#]", are shown as they stand. With word wrap off, the
    // heading takes the one line that IncY adds below.
    memo.AllowExpressions = false;
    memo.HAlign = taLeftJustify;
    memo.VAlign = vaCenter;
    memo.WordWrap = false;
    memo.Font = font;
    memo.Text = Heading;
    ReportHandler.IncY(h);
}

void TReportChapter::AddToPage(TReportPageHandler& ReportHandler)
{
    if (!Heading.empty()) {
        AddHeading(ReportHandler);
    }
    for (std::size_t i = 0; i < FItems.size(); ++i) {
        // NextItem runs only between two items, not between the heading and the first item and not
        // after the last.
        if (i > 0) {
            ReportHandler.NextItem();
        }
        FItems[i]->AddToPage(ReportHandler);
    }
}

// -------------------------------------------------------- header, footer

TReportHeaderFooter::TReportHeaderFooter(bool AIsHeader) : FIsHeader(AIsHeader)
{
    ApplyReportFontStyle(Font, AIsHeader ? 1 : 2);
}

const TTextPositionLine& TReportHeaderFooter::Text(int Index) const
{
    if (Index < 0 || Index >= LineCount()) {
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    }
    return *FText[static_cast<std::size_t>(Index)];
}

int TReportHeaderFooter::AddText(int LineNum, const std::string& AText, TAlignment Alignment)
{
    // Lines are numbered from 1 here, while Text(Index) counts from 0.
    if (LineNum < 1) {
        throw EListError("A header or footer line is numbered from 1 (" + std::to_string(LineNum) + ")");
    }
    while (LineCount() < LineNum) {
        FText.push_back(std::make_unique<TTextPositionLine>());
    }
    return FText[static_cast<std::size_t>(LineNum - 1)]->Add(AText, Alignment);
}

void TReportHeaderFooter::Clear()
{
    // Drops lines and logo only; font, spacing, rule and page number settings stay as they are.
    FText.clear();
    Logo = QImage();
}

namespace {

// A memo of a header, footer or title page: text shown literally unless
// asked, vertically centred, in Font.
TvbkMemoView& AddBandMemo(TvbkReportBand& Band, const TFont& Font, const std::string& Text, TAlignment Alignment,
                          double Y, double Width, double Height)
{
    TvbkMemoView& memo = Band.AddMemo();
    memo.SetBounds(MmToUnits(1), Y, Width, Height);
    memo.Text = Text;
    memo.Font = Font;
    memo.HAlign = Alignment;
    memo.VAlign = vaCenter;
    memo.AllowExpressions = false;
    return memo;
}

// The blank memo framed on its top edge: a rule across the content width.
void AddRule(TvbkReportBand& Band, const TFont& Font, double Y, double Width, double Height)
{
    // Only the top edge is framed, so the rule lies exactly at Y, whatever Height is.
    AddBandMemo(Band, Font, " ", taLeftJustify, Y, Width, Height).Frame = ftTop;
}

}  // namespace

void TReportHeaderFooter::AddLine(TvbkReportBand& Band, const TTextPositionLine& Line, double Y, double Lh,
                                  const TPageMeasures& Measures) const
{
    // All pieces get the same box, so only their alignment keeps the pieces of a line apart.
    for (int i = 0; i < Line.Count(); ++i) {
        const TTextPosition& piece = Line.Items(i);
        AddBandMemo(Band, Font, piece.Text, piece.Alignment, Y, Measures.MaxWidth, Lh).AutoWidth = true;
    }
}

void TReportHeaderFooter::AddToPage(TReportPageHandler& ReportHandler)
{
    const TPageMeasures& m = ReportHandler.PageMeasures();
    const double lh = LineHeight(Font);
    // Computed anew for each page, so the number of lines may change between reports.
    const double textHeight = LineCount() * lh;
    TvbkReportBand& band = ReportHandler.Page().AddBand(IsHeader() ? btPageHeader : btPageFooter);
    double bandHeight = textHeight;
    if (IsHeader()) {
        double logoHeight = 0;
        if (!Logo.isNull()) {
            TvbkPictureView& logo = band.AddPicture();
            logo.Picture = Logo.convertToFormat(QImage::Format_ARGB32);
            logo.AutoSize = true;
            logo.SetBounds(m.ClientWidth - Logo.width(), 0, Logo.width(), Logo.height());
            // Two units of space remain between the logo and the end of the band.
            logoHeight = Logo.height() + 2;
        }
        // A logo 50 high with two lines of 15 gives max(52, 30) = 52. The last line then lies at
        // 52 - 15 = 37 and the first at 22, so spare height stays above the text.
        bandHeight = std::max(logoHeight, textHeight);
        band.SetBounds(0, 0, m.ClientWidth, bandHeight);
        if (DrawLine) {
            AddRule(band, Font, bandHeight, m.MaxWidth, lh);
        }
        // Height includes the spacing to the content and is what NewPage subtracts from the page,
        // so it is valid only after this method has run.
        Height = bandHeight + MmToUnits(HeaderSpacing_mm);
        // Bottom-up: the last line on the band's bottom row.
        double y = bandHeight - lh;
        for (int i = LineCount() - 1; i >= 0; --i) {
            AddLine(band, Text(i), y, lh, m);
            y -= lh;
        }
    } else {
        // The footer's band ends at the bottom of the client area and grows upwards with each
        // line, while positions inside it count from its own top.
        band.SetBounds(0, m.ClientHeight - textHeight, m.ClientWidth, textHeight);
        if (DrawLine) {
            AddRule(band, Font, 0, m.MaxWidth, lh);
        }
        Height = bandHeight + MmToUnits(FooterSpacing_mm);
        double y = 0;
        for (int i = 0; i < LineCount(); ++i) {
            AddLine(band, Text(i), y, lh, m);
            y += lh;
        }
    }
    // The page number shares the header's last line or the footer's first, so its alignment has to
    // differ from that of the text there.
    if (PageNumber.Enabled) {
        TvbkMemoView& number = AddBandMemo(band, Font, PageNumber.PageNumberString, PageNumber.Alignment,
                                           IsHeader() ? bandHeight - lh : 0, m.MaxWidth, lh);
        // AddBandMemo turns expressions off; without this the page would show "[Page#]" itself.
        number.AllowExpressions = true;
        number.AutoWidth = true;
    }
}

// ------------------------------------------------------------ title page

TReportTitlePage::TReportTitlePage()
{
    ApplyReportFontStyle(Font, 3);
}

void TReportTitlePage::Clear()
{
    // Logo, chart, picture and font are kept; setting tgNone is what stops the graphic from being
    // drawn.
    Title.clear();
    Subtitle.Results.Clear();
    TitleGraphic = tgNone;
}

void TReportTitlePage::AddToPage(TReportPageHandler& ReportHandler)
{
    const TPageMeasures& m = ReportHandler.PageMeasures();
    // The top space applies only without a logo; otherwise the logo's height and one text line
    // take its place.
    if (Logo.isNull()) {
        ReportHandler.IncY(MmToUnits(TitleTopSpace_mm));
    } else {
        TvbkPictureView& logo = ReportHandler.Page().AddPicture();
        logo.Picture = Logo.convertToFormat(QImage::Format_ARGB32);
        logo.AutoSize = true;
        logo.SetBounds(m.ClientWidth - Logo.width(), ReportHandler.YPos(), Logo.width(), Logo.height());
        ReportHandler.IncY(Logo.height() + LineHeight());
    }
    const double th = LineHeight(Font);
    TvbkMemoView& title = ReportHandler.Page().AddMemo();
    title.SetBounds(MmToUnits(1), ReportHandler.YPos(), m.MaxWidth, th);
    title.AllowExpressions = false;
    title.HAlign = taLeftJustify;
    title.VAlign = vaTop;
    title.WordWrap = false;
    title.Font = Font;
    title.Text = Title;
    ReportHandler.IncY(th);
    if (TitleLine) {
        TvbkMemoView& rule = ReportHandler.Page().AddMemo();
        rule.SetBounds(MmToUnits(1), ReportHandler.YPos(), m.MaxWidth, th);
        rule.Text.assign(1, ' ');  // assigned from a literal, GCC 12 warns falsely
        rule.Font = Font;
        rule.Frame = ftTop;
    }
    // The rule's memo does not move the position, so this one line of space follows the title with
    // or without a rule.
    ReportHandler.IncY(LineHeight());
    Subtitle.AddToPage(ReportHandler);
    if (TitleGraphic != tgNone) {
        AddTitleGraphic(ReportHandler);
    }
    // Ends the title page, so that the chapters do not continue on it. The TopOfPage check in
    // AddHeading then spares a level 1 heading a further page.
    ReportHandler.AddPage(false, porCurrent);
}

void TReportTitlePage::AddTitleGraphic(TReportPageHandler& ReportHandler)
{
    const TPageMeasures& m = ReportHandler.PageMeasures();
    const double lh = LineHeight();
    // The graphic must start at least one line below the subtitle, even if that moves it off its
    // preferred place.
    const double highest = ReportHandler.YPos() + lh;
    if (TitleGraphic == tgChart && Chart != nullptr) {
        const int w = RoundHalfEven(m.ClientWidth - MmToUnits(10));
        const int h = RoundHalfEven(m.ClientHeight / 3);
        const double left = ReportHandler.XCenter() - w / 2.0;
        // The preferred centre is 20 mm above the page's centre. With YCenter 500, 20 mm taken as
        // 75 units and h = 300, top is 500 - 75 - 150 = 275; if highest is 320, 320 wins.
        const double top = std::max(ReportHandler.YCenter() - MmToUnits(20) - h / 2.0, highest);
        TvbkPictureView& view = ReportHandler.Page().AddPicture();
        view.Picture = ChartPicture(*Chart, QSize(w, h), true);
        view.SetBounds(left, top, w, h);
    } else if (TitleGraphic == tgPicture && !Picture.isNull()) {
        // The limit of 1.0 means a picture is shrunk but never enlarged. For 1000 x 500 pixels
        // with 400 of height and 600 of width available, the ratios are 0.8 and 0.6, so it is
        // drawn at scale 0.6. The isNull check above rules out a division by zero.
        const double scale = std::min({ReportHandler.MaxHeight() / Picture.height(),
                                       (m.MaxWidth - MmToUnits(10)) / Picture.width(), 1.0});
        const double w = scale * Picture.width();
        const double h = scale * Picture.height();
        const double top = std::max(ReportHandler.YCenter() - MmToUnits(20) - h / 2, highest);
        TvbkPictureView& view = ReportHandler.Page().AddPicture();
        view.Picture = Picture.convertToFormat(QImage::Format_ARGB32);
        view.SetBounds(ReportHandler.XCenter() - w / 2, top, w + 1, h + 1);
    }
}

// -------------------------------------------------------------- document

TReportContent::TReportContent() = default;

TReportChapter& TReportContent::Chapters(int Index) const
{
    if (Index < 0 || Index >= ChapterCount()) {
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    }
    return *FChapters[static_cast<std::size_t>(Index)];
}

TReportChapter& TReportContent::AddChapter(int HeadingLevel, const std::string& Heading,
                                           TPageOrientation PageOrientation)
{
    auto chapter = std::make_unique<TReportChapter>();
    chapter->HeadingLevel = HeadingLevel;
    chapter->Heading = Heading;
    chapter->PageOrientation = PageOrientation;
    // The chapter is on the heap, so this reference survives further AddChapter calls and ends
    // with Clear.
    TReportChapter& result = *chapter;
    FChapters.push_back(std::move(chapter));
    return result;
}

void TReportContent::Clear()
{
    // Destroys the chapters with their items, so references returned by AddChapter and the
    // chapters' Add methods must not be used afterwards.
    FChapters.clear();
    TitlePage.Clear();
    Header.Clear();
    Footer.Clear();
}

void TReportContent::NewPage(TReportPageHandler& Sender, bool FirstPage, double& YTop, double& YBottom)
{
    // An enabled title page gets neither header nor footer, and YTop and YBottom keep the values
    // the handler passed in.
    if (FirstPage && TitlePage.Enabled) {
        return;
    }
    if (Header.Enabled) {
        // AddToPage has to come before Height is read, since it computes it. The footer below
        // follows the same order.
        Header.AddToPage(Sender);
        YTop += Header.Height;
    }
    if (Footer.Enabled) {
        Footer.AddToPage(Sender);
        YBottom -= Footer.Height;
    }
}

void TReportContent::CreateReport(TvbkReport& Report, QProgressBar* Progress)
{
    TReportPageHandler handler(Report);
    // Set before InitFirstPage, so that the callback is in place when the first page is set up. It
    // captures this, and the handler ends with this function.
    handler.OnNewPage = [this](TReportPageHandler& Sender, bool FirstPage, double& YTop, double& YBottom) {
        NewPage(Sender, FirstPage, YTop, YBottom);
    };
    // The destructor resets and hides the bar on every way out, including an exception from a
    // chapter. Progress may be null.
    struct THideProgress {
        QProgressBar* Bar;
        ~THideProgress()
        {
            if (Bar != nullptr) {
                Bar->setValue(0);
                Bar->setVisible(false);
            }
        }
    } hide{Progress};
    handler.InitFirstPage();
    if (TitlePage.Enabled) {
        TitlePage.AddToPage(handler);
    }
    if (Progress != nullptr) {
        Progress->setRange(0, ChapterCount());
        Progress->setValue(0);
        Progress->setVisible(true);
    }
    for (const std::unique_ptr<TReportChapter>& chapter : FChapters) {
        chapter->AddToPage(handler);
        if (Progress != nullptr) {
            Progress->setValue(Progress->value() + 1);
            // Paints at once, as this loop does not return to the event loop between chapters.
            Progress->repaint();
        }
    }
}
