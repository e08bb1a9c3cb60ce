#include "vbkReporting.CReportItems.h"

#include "CvbkChart.h"
#include "UvbkPlatformReport.h"
#include "Zav.Base.CheckedMath.h"
#include "vbkMath.h"
#include "vbkReporting.UChartToBitmap.h"

#include <algorithm>
#include <cstddef>

namespace {

// A memo of an item on the handler's page: text shown literally, no word
// wrap, vertically centred, in a copy of the item's font.
TvbkMemoView& AddItemMemo(TReportPageHandler& Handler, const TFont& Font, const std::string& Text,
                          TAlignment Alignment, double Left, double Width, double Height)
{
    TvbkMemoView& memo = Handler.Page().AddMemo();
    memo.SetBounds(Left, Handler.YPos(), Width, Height);
    memo.Text = Text;
    memo.Font = Font;
    memo.HAlign = Alignment;
    memo.VAlign = vaCenter;
    memo.WordWrap = false;
    memo.AllowExpressions = false;
    return memo;
}

// The width of a string of a result list: 0 for an empty one, which places
// no memo.
double StringWidth(const std::string& Text, const TFont& Font)
{
    return Text.empty() ? 0.0 : TextWidth(Text, Font);
}

void LayOutCaption(TParagraph& Caption, TReportPageHandler& Handler)
{
    if (!Caption.Text.empty()) {
        Handler.NextItem();
        Caption.AddToPage(Handler);
    }
}

}  // namespace

// ------------------------------------------------------------ empty line

void TReportEmptyLine::AddToPage(TReportPageHandler& ReportHandler)
{
    ReportHandler.IncY(LineHeight(Font));
}

// ------------------------------------------------------------- paragraph

void TParagraph::AddToPage(TReportPageHandler& ReportHandler)
{
    if (Text.empty()) {
        return;
    }
    const double h = LineHeight(Font);
    TvbkStringList lines;
    WrapText(Text, lines, Font, ReportHandler.PageMeasures(), Indent_mm);
    // The words of the lines still to come, for a page of another width.
    std::vector<std::string> words;
    std::vector<std::size_t> wordCounts;
    std::size_t firstWord = 0;
    if (lines.Count() > 1) {
        words = WrapWords(Text);
        lines.Clear();
        WrapWords(words, 0, lines, Font, ReportHandler.PageMeasures().MaxWidth - MmToUnits(Indent_mm),
                  &wordCounts);
    }

    int n = ReportHandler.LinesLeft(h);
    if (n < 1 && ReportHandler.TopOfPage()) {
        n = 1;
    }
    std::size_t next = 0;  // the first line not yet placed
    while (true) {
        const int remaining = lines.Count() - static_cast<int>(next);
        const int take = std::min(n, remaining);
        if (take > 0) {
            std::string text;
            for (int i = 0; i < take; ++i) {
                text += lines[static_cast<int>(next) + i] + "\r\n";
            }
            const double height = take * h;
            TvbkMemoView& memo =
                AddItemMemo(ReportHandler, Font, text, Alignment, MmToUnits(Indent_mm + 1),
                            ReportHandler.PageMeasures().MaxWidth - MmToUnits(Indent_mm), height);
            // The lines a line height apart, as lines of a result list are.
            memo.LineGap = h - memo.LineSpacing();
            ReportHandler.IncY(height);
        }
        if (take >= remaining) {
            break;
        }
        if (!words.empty()) {
            for (int i = 0; i < take; ++i) {
                firstWord += wordCounts[next + static_cast<std::size_t>(i)];
            }
        }
        // A line ending past the bottom has started the next page already.
        if (!ReportHandler.TopOfPage()) {
            ReportHandler.AddPage(false, porCurrent);
        }
        n = std::max(1, ReportHandler.LinesLeft(h));
        if (words.empty()) {
            next += static_cast<std::size_t>(take);
            continue;
        }
        // The rest wrapped anew for this page's width.
        lines.Clear();
        wordCounts.clear();
        next = 0;
        WrapWords(words, firstWord, lines, Font, ReportHandler.PageMeasures().MaxWidth - MmToUnits(Indent_mm),
                  &wordCounts);
    }
}

// ----------------------------------------------------------- result list

int TTextValueList::Add(const std::string& Text, const std::string& Value, const std::string& UnitStr)
{
    FItems.push_back(std::make_unique<TTextValue>(Text, Value, UnitStr));
    return Count() - 1;
}

const TTextValue& TTextValueList::Items(int Index) const
{
    if (Index < 0 || Index >= Count()) {
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    }
    return *FItems[static_cast<std::size_t>(Index)];
}

TTextValue& TTextValueList::Items(int Index)
{
    return const_cast<TTextValue&>(std::as_const(*this).Items(Index));
}

int TResultList::Add(const std::string& Text, const std::string& Value, const std::string& UnitStr)
{
    return Results.Add(Text, Value, UnitStr);
}

std::string TResultList::SeparatorText(TTextValueSeparator Separator)
{
    switch (Separator) {
        case tvsColon:
            return ": ";
        case tvsEqual:
            return "= ";
        case tvsSpace:
        default:
            return " ";
    }
}

void TResultList::AddToPage(TReportPageHandler& ReportHandler)
{
    const double h = LineHeight(Font);
    const std::string separator = SeparatorText(TextValueSeparator);
    const double s = TextWidth(separator, Font);
    double wT = 0;
    double wV = 0;
    double wU = 0;
    for (int i = 0; i < Results.Count(); ++i) {
        const TTextValue& row = Results.Items(i);
        wT = std::max(wT, StringWidth(row.Text, Font));
        wV = std::max(wV, StringWidth(row.Value, Font));
        wU = std::max(wU, StringWidth(row.UnitStr, Font));
    }
    const double x0 = MmToUnits(Indent_mm + 1);
    const double x1 = x0 + wT + 2;
    const double x2 = x1 + s;
    const double x3 = x2 + wV;
    for (int i = 0; i < Results.Count(); ++i) {
        const TTextValue& row = Results.Items(i);
        if (!row.Text.empty()) {
            AddItemMemo(ReportHandler, Font, row.Text, taLeftJustify, x0, wT, h);
            AddItemMemo(ReportHandler, Font, separator, taLeftJustify, x1, s, h);
        }
        if (!row.Value.empty()) {
            AddItemMemo(ReportHandler, Font, row.Value, ValueAlign, x2, wV, h);
        }
        if (!row.UnitStr.empty()) {
            AddItemMemo(ReportHandler, Font, row.UnitStr, taLeftJustify, x3, wU, h);
        }
        ReportHandler.IncY(h);
    }
}

// --------------------------------------------------------------- picture

TReportPictureItem::TReportPictureItem()
{
    Caption.Alignment = taCenter;
}

namespace {

// The scale of a W x H picture on the handler's page: fitted into the
// content width less 10 mm, at the top of a page also into the height left
// less 10 mm, never above 1.
double PictureScale(const TReportPageHandler& Handler, int W, int H)
{
    const double sW = (Handler.PageMeasures().MaxWidth - MmToUnits(10)) / W;
    const double sH = (Handler.MaxHeight() - MmToUnits(10)) / H;
    double scale = sW;
    if (Handler.TopOfPage() && sW > sH) {
        scale = sH;
    }
    return std::min(scale, 1.0);
}

}  // namespace

void TReportPictureItem::AddToPage(TReportPageHandler& ReportHandler)
{
    const int w = Picture.width();
    const int h = Picture.height();
    if (w > 0 && h > 0) {
        double scale = PictureScale(ReportHandler, w, h);
        if (ReportHandler.PassesPageEnd(scale * h)) {
            ReportHandler.AddPage(false, porCurrent);
            // Fitted again at the top of the new page: a picture too tall
            // for a whole page shrinks to it.
            scale = PictureScale(ReportHandler, w, h);
        }
        const double width = scale * w;
        const double height = scale * h;
        TvbkPictureView& view = ReportHandler.Page().AddPicture();
        view.Picture = Picture.convertToFormat(QImage::Format_ARGB32);
        view.SetBounds(ReportHandler.XCenter() - width / 2, ReportHandler.YPos(), width, height);
        ReportHandler.IncY(height - 2);
    }
    LayOutCaption(Caption, ReportHandler);
}

// ----------------------------------------------------------------- chart

TReportChartItem::TReportChartItem()
{
    Caption.Alignment = taCenter;
}

int TReportChartItem::CaptionLines(const TReportPageHandler& ReportHandler) const
{
    if (!HasCaption()) {
        return 0;
    }
    TvbkStringList lines;
    WrapText(Caption.Text, lines, Caption.Font, ReportHandler.PageMeasures(), Caption.Indent_mm);
    return lines.Count();
}

int TReportChartItem::ChartWidth(const TReportPageHandler& ReportHandler) const
{
    return RoundHalfEven(ReportHandler.PageMeasures().ClientWidth - MmToUnits(10));
}

int TReportChartItem::ChartHeight(const TReportPageHandler& ReportHandler) const
{
    const TPageMeasures& m = ReportHandler.PageMeasures();
    if (ReportHandler.Page().Orientation() == poPortrait) {
        return RoundHalfEven(m.ClientHeight / 3);
    }
    const double captionHeight = CaptionLines(ReportHandler) * LineHeight(Caption.Font);
    return RoundHalfEven(ReportHandler.HeightLeft() - captionHeight - MmToUnits(5));
}

void TReportChartItem::AddToPage(TReportPageHandler& ReportHandler)
{
    if (Chart != nullptr) {
        const int w = ChartWidth(ReportHandler);
        int h = ChartHeight(ReportHandler);
        // The rest of a landscape page lower than a third of the page
        // leaves no room for a chart: it fills the next page instead.
        if (ReportHandler.Page().Orientation() == poLandscape && !ReportHandler.TopOfPage() &&
            h < RoundHalfEven(ReportHandler.PageMeasures().ClientHeight / 3)) {
            ReportHandler.AddPage(false, porCurrent);
            h = ChartHeight(ReportHandler);
        }
        ReportHandler.CheckItem(h, CaptionLines(ReportHandler), Caption.Font);
        const QImage bitmap = ChartPicture(*Chart, QSize(w - 4, h - 4), false);
        TvbkPictureView& view = ReportHandler.Page().AddPicture();
        view.Picture = bitmap;
        view.SetBounds(MmToUnits(5) + 2, ReportHandler.YPos(), w - 2, h - 2);
        ReportHandler.IncY(h - 2);
    }
    LayOutCaption(Caption, ReportHandler);
}
