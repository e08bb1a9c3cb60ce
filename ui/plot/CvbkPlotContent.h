// What a plot stores, apart from the widget that shows it: the curve
// collection, the free texts, the logo block and the title row, the plot
// and print settings and the two axes. A plot surface owns one content
// object; a load can fill a fresh one and swap it in whole, so that a
// failed load leaves the plot as it was.
//
// The collection is the content's own unless another one was handed in
// (ExternalSet): that one belongs to its giver and is never freed here.
#pragma once

#include "CvbkCurves.h"
#include "CvbkLogLinAxis.h"
#include "CvbkLogolist.h"
#include "CvbkPlotSettings.h"
#include "CvbkPrintSettings.h"
#include "CvbkTextList.h"

#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class TvbkBinaryIniFile;
class TvbkIniFile;

class TvbkPlotContent {
public:
    // AParent: the surface the settings belong to.
    explicit TvbkPlotContent(TvbkPlotTarget* AParent);
    TvbkPlotContent(const TvbkPlotContent&) = delete;
    TvbkPlotContent& operator=(const TvbkPlotContent&) = delete;

    TvbkCurves& Curves() { return *FCurves; }
    const TvbkCurves& Curves() const { return *FCurves; }
    // Adopts ACurves without owning it (nullptr: a fresh own collection);
    // an own collection before it is freed.
    void SetCurves(TvbkCurves* ACurves);
    bool ExternalSet() const { return FOwnCurves == nullptr; }

    // --- Plot files and ini sections (CvbkPlotContent.Files.cpp) ---------
    // A whole ".plt" record (header, identifier, the eight records below),
    // and a ".pls" file (header, identifier, the four settings records and
    // one double per element of Extra, no count).
    void WritePlotFile(std::ostream& F, std::int32_t Identify) const;
    void WriteSettingsFile(std::ostream& F, std::int32_t Identify, const std::vector<double>& Extra) const;
    // A ".plt" record read into a new content made for AParent; nullptr
    // when the magic or the identifier differs (the stream then stands
    // after the field that differed) or a record is damaged or cut short.
    // A stream too short for header and identifier raises EInOutError.
    static std::unique_ptr<TvbkPlotContent> ReadPlotFile(TvbkPlotTarget* AParent, std::istream& F,
                                                         std::int32_t Identify);
    // A ".pls" file read into a new content, with as many finite doubles
    // as Extra has elements; Extra is filled only when everything was read.
    static std::unique_ptr<TvbkPlotContent> ReadSettingsFile(TvbkPlotTarget* AParent, std::istream& F,
                                                             std::int32_t Identify, std::vector<double>& Extra);
    // The eight records of a ".plt" file after its header and identifier:
    // curves, free texts, logo block, title block, print settings, X axis,
    // Y axis, plot settings. A damaged record raises EInOutError: the
    // content is then half read, so a reader fills a fresh one. AParent is
    // the surface the curves and texts are made for.
    void SaveRecords(std::ostream& F) const;
    void LoadRecords(TvbkPlotTarget* AParent, std::istream& F);
    // The four settings records of a ".pls" file: print settings, X axis,
    // Y axis, plot settings.
    void SaveSettingsRecords(std::ostream& F) const;
    void LoadSettingsRecords(std::istream& F);
    // Sections "C", "T", "L", "I", "P", "X", "Y", "S", in that order.
    void SaveToIni(TvbkBinaryIniFile& AIni) const;
    void LoadFromIni(TvbkPlotTarget* AParent, TvbkBinaryIniFile& AIni);
    // Section + "_P", "_X", "_Y", "_S", in that order.
    void SaveSettingsIni(const std::string& Section, TvbkBinaryIniFile& AIni) const;
    void LoadSettingsIni(const std::string& Section, TvbkBinaryIniFile& AIni);
    void LoadSettingsIniCrypt(const std::string& Section, const TvbkIniFile& AIni);
    // What no file holds, taken from the content this one replaces: a
    // collection handed in (refilled with this content's curves), the chain
    // and drawing filter of an own collection, the axes' label events and
    // time-title language, and the margin alignment with another plot.
    void KeepLinks(TvbkPlotContent& Old);
    // The curves (with their links), free texts, logo block and title block
    // of Old, which is left with empty ones, and what KeepLinks keeps of its
    // settings: a settings load keeps the plot's items.
    void TakeItems(TvbkPlotContent& Old);

    TvbkTextList TheTexts;
    TvbkLogoList FLogoLines;
    TvbkLogoList FTitleLines;
    TvbkPrintSettings FPrintSettings;
    TvbkPlotSettings PlotSettings;
    TvbkLogLinAxis FXAxis{0};
    TvbkLogLinAxis FYAxis{1};

private:
    // The axes' events and language and the alignment of Old.
    void KeepSettingLinks(TvbkPlotContent& Old);

    std::unique_ptr<TvbkCurves> FOwnCurves;
    TvbkCurves* FCurves = nullptr;
};
