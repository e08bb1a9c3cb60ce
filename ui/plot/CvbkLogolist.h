// The logo block and the title row of a plot: lines of text, each in its
// own font, tied to a corner of the plot frame. The logo block is a framed
// stack of centred lines inside the frame; the title row is one row of
// texts just outside the frame, below or above it. A list also holds the
// corner, the border colour and the fill style of its block and whether the
// block is drawn.
//
// What goes into a list is copied (the text and the font's attributes):
// the caller keeps its own font. Positions are 1-based; a position outside
// the list (below 1 or beyond the count) addresses nothing: Get shows
// "Error getting data: " with the position and gives an empty line, the
// others change nothing (Insert and Put beyond the count append copies up
// to that position).
#pragma once

#include "CvbkPlotTarget.h"
#include "UvbkPlatformGraphics.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class TvbkBinaryIniFile;

// One line: its text and its font (none: "Times New Roman" 10 points when
// the line is made).
struct LogoType {
    std::string Line;
    const TvbkFontData* Font = nullptr;
};

enum TCorner : std::uint8_t { DownLeft, UpLeft, DownRight, UpRight };

struct TLogoRectInfo {
    TCorner Corner = DownLeft;
    TColor BorderColor = clBlack;
    TBrushStyle FillStyle = bsSolid;
};

// A line of a list with its own font.
class TvbkStringData {
public:
    explicit TvbkStringData(const LogoType& AData);
    // The line; its Font is the line's own font.
    LogoType Get() const { return {FLine, &FFont}; }
    // A new text; the own font takes the attributes of AData's font.
    void Put(const LogoType& AData);
    const TvbkFontData& Font() const { return FFont; }

private:
    std::string FLine;
    TvbkFontData FFont;
};

class TvbkLogoList {
public:
    TvbkLogoList() = default;
    TvbkLogoList(const TvbkLogoList&) = delete;
    TvbkLogoList& operator=(const TvbkLogoList&) = delete;

    bool WysiwygMode = false;
    double Scale = 1.0;
    TLogoRectInfo LogoRectInfo;
    // The block is drawn.
    bool LogoRect = false;
    // The title row's rectangle gets an outline in the border colour (not
    // stored; the logo block always has one).
    bool Outlined = false;

    void Clear();
    // Exchanges every line and setting with Other.
    void Swap(TvbkLogoList& Other);
    bool Empty() const { return FLines.empty(); }
    void Add(const LogoType& AData);
    // Before the line at AIndex (1: first); beyond the count copies are
    // appended until there are AIndex lines.
    void Insert(std::int32_t AIndex, const LogoType& AData);
    void Put(std::int32_t AIndex, const LogoType& AData);
    LogoType Get(std::int32_t AIndex) const;
    void Delete(std::int32_t AIndex);
    // Traversal from line Start; GetNext gives an empty line past the end.
    void StartTraverse(std::int32_t Start);
    LogoType GetNext();
    std::int32_t GetNumber() const { return static_cast<std::int32_t>(FLines.size()); }

    // The logo block: centred lines in a box inside the frame, touching the
    // frame corner, in the border colour and fill style (the pen keeps the
    // border colour). ToPrint does not change the drawing.
    void DrawLogo(TvbkPlotTarget& AParent, TvbkCanvas& ACanvas, bool ToPrint = false) const;
    // The title row: the lines side by side on one baseline, outside the
    // frame, 1 pixel from its edge.
    void DrawTitle(TvbkPlotTarget& AParent, TvbkCanvas& ACanvas, bool ToPrint = false) const;

    // Keys "LI_Corner", "LI_BorderColor", "LI_FillStyle", "WM", "SC", "LR",
    // "NL", then per line "NS" + i (font) and "LN" + i (text). A count
    // beyond the keys of the section is refused (EInOutError).
    void SaveToIni(const std::string& Section, TvbkBinaryIniFile& Ini) const;
    void LoadFromIni(const std::string& Section, TvbkBinaryIniFile& Ini);
    // A line count larger than the bytes left is refused (EInOutError).
    void SaveToFile(std::ostream& F) const;
    void LoadFromFile(std::istream& F);

private:
    // The line's font on the canvas, in WYSIWYG mode at the scaled size.
    void ApplyFont(TvbkCanvas& ACanvas, const TvbkFontData& AFont) const;
    // The pixel of the frame corner of the block.
    TPoint CornerPoint(TvbkPlotTarget& AParent) const;
    // The node position of AIndex, or -1 outside the list.
    std::int32_t Position(std::int32_t AIndex) const;

    std::vector<std::unique_ptr<TvbkStringData>> FLines;
    std::size_t FCursor = 0;
};
