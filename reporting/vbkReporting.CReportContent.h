// The report document: a title page, a page header and a page footer drawn
// on every page, and the ordered chapters with their headings, levels,
// orientations and items. CreateReport lays it all out on the pages of a
// report through one page handler, stepping a progress bar per chapter.
// Built anew for every report and freed afterwards; the charts and grids
// its items refer to must outlive CreateReport. Main thread only.
#pragma once

#include "vbkReporting.CBaseReportClasses.h"
#include "vbkReporting.CReportGridItem.h"
#include "vbkReporting.CReportItems.h"

#include <QImage>

#include <memory>
#include <string>
#include <vector>

class QPixmap;
class QProgressBar;
class TvbkChart;
class TvbkReport;
class TvbkReportBand;
class TvbkSortStringGrid;
class TvbkStringGrid;

// One chapter: its heading line (none when empty) and its items, laid out
// in order with the gap between items. A level-1 chapter starts a new page
// in its orientation unless it stands at the top of a page.
class TReportChapter {
public:
    TReportChapter() = default;
    TReportChapter(const TReportChapter&) = delete;
    TReportChapter& operator=(const TReportChapter&) = delete;

    int HeadingLevel = 1;
    std::string Heading;
    TPageOrientation PageOrientation = porCurrent;

    int Count() const { return static_cast<int>(FItems.size()); }
    // EListError for an index outside the chapter.
    TReportItem& ReportItems(int Index) const;

    TResultList& GetResultList(double Indent_mm);
    // The chart is drawn when the report is laid out.
    TReportChartItem& AddChart(TvbkChart* Chart, const std::string& Caption);
    // The chart is drawn now, at print size with enlarged fonts, so it may
    // change again before the report is laid out.
    TReportPictureItem& AddChartToPicture(TvbkChart& Chart, TAlignment Alignment, const std::string& Caption);
    TReportGridItem& AddGrid(TvbkStringGrid* Grid, TAlignment Alignment, bool Transposed,
                             const std::string& Caption);
    TReportGridItem& AddGrid(TvbkSortStringGrid* Grid, TAlignment Alignment, bool Transposed,
                             const std::string& Caption);
    TReportEmptyLine& AddLine();
    TParagraph& AddParagraph(const std::string& Text, double Indent_mm);
    // One paragraph per line, blank lines included.
    void AddParagraphLines(const TvbkStringList& Lines, double Indent_mm);
    // A copy of the picture.
    TReportPictureItem& AddPicture(const QImage& Picture, TAlignment Alignment, const std::string& Caption);
    TReportPictureItem& AddPicture(const QPixmap& Picture, TAlignment Alignment, const std::string& Caption);

    void AddToPage(TReportPageHandler& ReportHandler);
    void AddHeading(TReportPageHandler& ReportHandler);

private:
    template <class T>
    T& Append(std::unique_ptr<T> Item);

    std::vector<std::unique_ptr<TReportItem>> FItems;
};

// The page header or footer. Lines are numbered from 1, each of pieces with
// their own alignment across the content width; the header may carry a
// logo at the right and either may have a rule (below the header, above
// the footer) and the page number. Height is what it takes from the page,
// its spacing of 10 mm included, computed on each page.
class TReportHeaderFooter : public TReportItem {
public:
    explicit TReportHeaderFooter(bool AIsHeader);

    QImage Logo;  // the header's only
    bool DrawLine = false;
    TPageNumber PageNumber;
    double Height = 0;
    bool Enabled = false;

    bool IsHeader() const { return FIsHeader; }
    int LineCount() const { return static_cast<int>(FText.size()); }
    // EListError for a line outside (Index from 0).
    const TTextPositionLine& Text(int Index) const;
    // Appends a piece to line LineNum (from 1), creating the lines up to it,
    // and returns its index in the line.
    int AddText(int LineNum, const std::string& AText, TAlignment Alignment);
    // Removes every line and the logo.
    void Clear();
    void AddToPage(TReportPageHandler& ReportHandler) override;

private:
    // One memo per piece of Line at Y of Band.
    void AddLine(TvbkReportBand& Band, const TTextPositionLine& Line, double Y, double Lh,
                 const TPageMeasures& Measures) const;

    bool FIsHeader;
    std::vector<std::unique_ptr<TTextPositionLine>> FText;
};

// The title page: logo at the top right (or 30 mm of space), the title in
// its font with an optional rule, the subtitle rows and a picture or a
// chart below; always a page of its own.
class TReportTitlePage : public TReportItem {
public:
    TReportTitlePage();

    std::string Title;
    QImage Picture;
    QImage Logo;
    TTitleGraphic TitleGraphic = tgNone;
    TvbkChart* Chart = nullptr;  // not owned
    bool Enabled = false;
    bool TitleLine = false;
    TResultList Subtitle;

    // Empties the title and the subtitle rows, no graphic; logo, picture
    // and chart stay.
    void Clear();
    void AddToPage(TReportPageHandler& ReportHandler) override;

private:
    // The picture or chart centred 20 mm above the middle of what is left,
    // never above one line below YPos; YPos does not move.
    void AddTitleGraphic(TReportPageHandler& ReportHandler);
};

class TReportContent {
public:
    TReportContent();
    TReportContent(const TReportContent&) = delete;
    TReportContent& operator=(const TReportContent&) = delete;

    TReportHeaderFooter Header{true};
    TReportHeaderFooter Footer{false};
    TReportTitlePage TitlePage;

    int ChapterCount() const { return static_cast<int>(FChapters.size()); }
    // EListError for an index outside the document.
    TReportChapter& Chapters(int Index) const;
    TReportChapter& AddChapter(int HeadingLevel, const std::string& Heading, TPageOrientation PageOrientation);
    // Removes the chapters and clears title page, header and footer.
    void Clear();

    // Lays the document out on new pages of Report; Progress (when given)
    // shows the chapters laid out and is hidden again afterwards.
    void CreateReport(TvbkReport& Report, QProgressBar* Progress);

private:
    // Header and footer on every page but a title page.
    void NewPage(TReportPageHandler& Sender, bool FirstPage, double& YTop, double& YBottom);

    std::vector<std::unique_ptr<TReportChapter>> FChapters;
};
