// The report items a chapter holds besides tables: the empty line, the
// word-wrapped paragraph, the result list (rows of text, separator, value
// and unit in aligned columns), the picture and the chart drawn at print
// size. Each lays itself out through AddToPage at the handler's YPos on its
// current page, starting at x = 1 mm unless it says otherwise.
//
// Every memo these items place shows its text literally (expressions off),
// does not wrap, is centred vertically, takes the item's horizontal
// alignment and a copy of the item's font. Main thread only.
#pragma once

#include "CvbkGrids.h"
#include "vbkReporting.CReportPageHandler.h"

#include <QImage>

#include <memory>
#include <string>
#include <vector>

class TvbkChart;

// One line of the item's font: the probe text's height plus 4.
class TReportEmptyLine : public TReportItem {
public:
    void AddToPage(TReportPageHandler& ReportHandler) override;
};

// A text wrapped into the content width less the indent and split between
// pages at whole lines. Every page takes at least one line, so a line
// taller than a whole page still moves on; what continues on a page of
// another width is wrapped again for that page.
class TParagraph : public TReportItem {
public:
    double Indent_mm = 0;
    TAlignment Alignment = taLeftJustify;
    std::string Text;

    // An empty text lays out nothing and takes no room.
    void AddToPage(TReportPageHandler& ReportHandler) override;
};

// One row of a result list.
class TTextValue {
public:
    TTextValue() = default;
    TTextValue(std::string AText, std::string AValue, std::string AUnitStr)
        : Text(std::move(AText)), Value(std::move(AValue)), UnitStr(std::move(AUnitStr))
    {
    }

    std::string Text;
    std::string Value;
    std::string UnitStr;
};

// The rows of a result list, owned.
class TTextValueList {
public:
    // Appends a row and returns its index.
    int Add(const std::string& Text, const std::string& Value, const std::string& UnitStr);
    int Count() const { return static_cast<int>(FItems.size()); }
    // EListError for an index outside the list.
    const TTextValue& Items(int Index) const;
    TTextValue& Items(int Index);
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TTextValue>> FItems;
};

// Rows of text, separator, value and unit in four aligned columns, one line
// each. A row with an empty text shows no separator (a value continued from
// the row before); a row of three empty strings is an empty line. The list
// asks for no room: a row just above the bottom is drawn there and the next
// one starts a new page.
class TResultList : public TReportItem {
public:
    double Indent_mm = 0;
    TTextValueList Results;
    TTextValueSeparator TextValueSeparator = tvsSpace;
    TAlignment ValueAlign = taLeftJustify;

    int Add(const std::string& Text, const std::string& Value, const std::string& UnitStr);
    void AddToPage(TReportPageHandler& ReportHandler) override;

    // The separator's text: " ", ": " or "= ".
    static std::string SeparatorText(TTextValueSeparator Separator);
};

// A picture, centred and fitted into the content width less 10 mm; at the
// top of a page also into the page's height less 10 mm. Never enlarged. A
// picture that does not fit below other content moves to the next page,
// fitted there as at the top of a page. The caption follows after the gap
// between items.
class TReportPictureItem : public TReportItem {
public:
    TReportPictureItem();

    TParagraph Caption;  // centred
    QImage Picture;      // 32-bit ARGB
    // Kept for the chapter; the layout always centres the picture.
    TAlignment PictureAlignment = taCenter;

    bool HasCaption() const { return !Caption.Text.empty(); }
    // A picture without pixels lays out only its caption.
    void AddToPage(TReportPageHandler& ReportHandler) override;
};

// A chart of the program's forms drawn with its present content into a
// picture the content width less 10 mm wide, a third of the page high on
// a portrait page and the rest of the page on a landscape one (the whole
// next page when less than a third of the page is left); chart and
// caption lines start a new page together when they do not fit.
class TReportChartItem : public TReportItem {
public:
    TReportChartItem();

    TParagraph Caption;         // centred
    TvbkChart* Chart = nullptr;  // shown elsewhere; not owned

    bool HasCaption() const { return !Caption.Text.empty(); }
    // Without a chart only the caption is laid out.
    void AddToPage(TReportPageHandler& ReportHandler) override;

    // The chart's width and height on the handler's page, report units:
    // ClientWidth less 10 mm; a third of ClientHeight on a portrait page,
    // on a landscape one HeightLeft less the caption's lines and 5 mm.
    int ChartWidth(const TReportPageHandler& ReportHandler) const;
    int ChartHeight(const TReportPageHandler& ReportHandler) const;
    // The caption's lines wrapped on the handler's page (0 without one).
    int CaptionLines(const TReportPageHandler& ReportHandler) const;
};
