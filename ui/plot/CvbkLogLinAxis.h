// The two axes of a plot: a horizontal X axis (direction 0) and a vertical
// Y axis (direction 1). An axis knows its range (cMin, cMax), its kind
// (linear or logarithmic; labels fixed, exponential or as a time of day),
// its ticks, labels, grid and title; it computes the pixel room it needs
// beside the plot frame and widens the plot margins to fit it, chooses a
// nice range from the data on request, draws itself through the drawing
// target of its surface, switches its lengths to millimetres for printing
// and stores itself in the binary ini container, the crypt ini (read only)
// and the plot file.
//
// Three classes form a chain: TvbkAxis (line and geometry) <-
// TvbkAxisTickGrid (ticks, labels, grid and title; linear ticks) <-
// TvbkLogLinAxis (axis kind, time labels, logarithmic ticks, automatic
// range and margins). Only TvbkLogLinAxis is made.
//
// Lengths in millimetres become pixels through ConvFactor: [0] for
// horizontal lengths, [1] for vertical ones. The Y axis's ticks, tick gap,
// label offsets and title margin are horizontal, the X axis's vertical.
//
// Every tick loop ends when a step no longer changes the running value (a
// range of a few units in the last place of a very large number), besides
// the limit of 1000 major steps. Records with a range, step, scale or
// conversion factor that is no finite number are refused as damaged
// (EInOutError), so no loaded plot drives its ticks with inf or NaN.
#pragma once

#include "CvbkPlotSettings.h"
#include "CvbkPlotTarget.h"
#include "vbkComType.h"
#include "vbkGrphUtil.h"

#include <cstdint>
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

class TvbkAxisTickGrid;

// One tick of an axis's fixed tick list: where it stands and its label.
struct TvbkFixedTick {
    double Value = 0;
    std::string Text;
    bool operator==(const TvbkFixedTick&) const = default;
};

// Replaces the text of a fixed label of Value.
using TGetLabelTextEvent = std::function<std::string(TvbkAxisTickGrid* Sender, double Value)>;
// The widest fixed label, for measuring the label zone.
using TGetLabelMaxEvent = std::function<std::string(TvbkAxisTickGrid* Sender, TvbkCanvas& ACanvas)>;

// The axis line and the pixel rectangle of the plot frame.
class TvbkAxis {
public:
    explicit TvbkAxis(std::uint8_t ADirection);
    virtual ~TvbkAxis() = default;
    TvbkAxis(const TvbkAxis&) = delete;
    TvbkAxis& operator=(const TvbkAxis&) = delete;

    // Axis style, direction and pixel rectangle.
    virtual void Assign(const TvbkAxis& Source);
    // Takes the frame from the settings' margins and draw area and draws the
    // axis line with the axis pen.
    virtual void DrawAxis(TvbkCanvas& ACanvas, TvbkPlotTarget& APlotComp, TvbkPlotSettings& PlotSettings);

    // The pen of the axis line.
    const TvbkLineStyle& AxisStyle() const { return FAxisStyle; }
    TvbkLineStyle& AxisStyle() { return FAxisStyle; }
    void SetAxisStyle(const TvbkLineStyle& V) { FAxisStyle.Assign(V); }
    // 0 for the X axis, 1 for the Y axis.
    std::uint8_t AxisDirection() const { return FAxisDirection; }

    // The plot frame in pixels, set by each DrawAxis.
    std::int32_t YStart = 0;
    std::int32_t YEnd = 0;
    std::int32_t XStart = 0;
    std::int32_t XEnd = 0;

    // Keys "AS", "YS", "YE", "XS", "XE", "AD".
    void SaveToIni(const std::string& Section, TvbkBinaryIniFile& Ini) const;
    void LoadFromIni(const std::string& Section, TvbkBinaryIniFile& Ini);
    void LoadFromIniCrypt(const std::string& Section, const TvbkIniFile& Ini);
    void SaveToFile(std::ostream& F) const;
    void LoadFromFile(std::istream& F);

protected:
    template <class TIni>
    void LoadAxisItems(const std::string& Section, TIni& Ini);
    // A stored direction other than 0 or 1 keeps the current one.
    void TakeDirection(std::int64_t V);

    TColor OldAxisColor = clBlack;
    TvbkLineStyle FAxisStyle;
    std::uint8_t FAxisDirection;
};

// Ticks, labels, grid and title; the linear ticks.
class TvbkAxisTickGrid : public TvbkAxis {
public:
    explicit TvbkAxisTickGrid(std::uint8_t ADirection);

    // The axis's settings from another TvbkAxisTickGrid (EInvalidCast for a
    // plain TvbkAxis); not the saved print values, Danish or the events.
    void Assign(const TvbkAxis& Source) override;
    // The axis line, then the title (and the label zone's edge).
    void DrawAxis(TvbkCanvas& ACanvas, TvbkPlotTarget& APlotComp, TvbkPlotSettings& PlotSettings) override;

    // The mode, or the scale, of the title margin and font, the three
    // lengths and the label font.
    virtual void SetWysiwygMode(bool AMode);
    virtual void SetScale(double AScale);
    // The width of the Y axis's label zone: the wider label of cMax and cMin
    // (or the event's widest) + major tick length + tick gap + 2.
    virtual std::int32_t GetWidthYMax(TvbkCanvas& ACanvas);
    // The height of the X axis's label zone: the height of "99" + major tick
    // length + tick gap.
    virtual std::int32_t GetHeightXMax(TvbkCanvas& ACanvas);
    // 0 for a title of blanks only, else the title's length.
    std::int32_t GetTitleLength() const;
    // The text of the label at Value.
    std::string LabelText(double Value);
    // The title as drawn: "DefaultTime" (any case) on a time X axis becomes
    // "Time [hh:mm]" with the parts of TimeOptions.
    std::string TitleText() const;

    void PrepareForPrint(const TConvFactor& Factor, bool AllBlack, std::int32_t AddWidth);
    void RestoreFromPrint(const TConvFactor& Factor, bool AllBlack, std::int32_t AddWidth);

    // Left edge of the Y axis's label zone and lower edge of the X axis's,
    // pixels; set by DrawAxis.
    std::int32_t TextX_YAxis = 0;
    std::int32_t TextY_XAxis = 0;
    TGetLabelTextEvent OnGetLabelText;
    TGetLabelMaxEvent OnGetMaxStr;
    // Pixels per millimetre, horizontal then vertical.
    TConvFactor ConvFactor{0, 0};
    // The default time title in Danish.
    bool Danish = false;
    // The parts a time label shows.
    TTimeOptions TimeOptions = 0;

#define VBK_AXIS_VALUE(Type, Name)                              \
    const Type& Name() const { return F##Name; }                \
    Type& Name() { return F##Name; }                            \
    void Set##Name(const Type& V) { F##Name.Assign(V); }
    VBK_AXIS_VALUE(TvbkString, Title)
    VBK_AXIS_VALUE(TDvbkFont, TitleFont)
    VBK_AXIS_VALUE(TvbkUnitValue, TitleMargin)
    VBK_AXIS_VALUE(TvbkDouble, cMax)
    VBK_AXIS_VALUE(TvbkDouble, cMin)
    VBK_AXIS_VALUE(TvbkBoolean, AutoMaxMin)
    VBK_AXIS_VALUE(TvbkUnitValue, MajorTickLength)
    VBK_AXIS_VALUE(TvbkUnitValue, TickNumSpace)
    VBK_AXIS_VALUE(TvbkDouble, MajorTickSpace)
    VBK_AXIS_VALUE(TvbkInteger, MinorTickPrMajor)
    VBK_AXIS_VALUE(TvbkUnitValue, MinorTickLength)
    VBK_AXIS_VALUE(TDvbkLabelType, LabelType)
    VBK_AXIS_VALUE(TvbkInteger, LabelNumDec)
    VBK_AXIS_VALUE(TDvbkFont, LabelFont)
    VBK_AXIS_VALUE(TvbkBoolean, LabelMinor)
    VBK_AXIS_VALUE(TvbkBoolean, LabelMajor)
    VBK_AXIS_VALUE(TvbkBoolean, GridMajor)
    VBK_AXIS_VALUE(TvbkBoolean, GridMinor)
    VBK_AXIS_VALUE(TvbkLineStyle, GridStyle)
#undef VBK_AXIS_VALUE
    // The values saved while printing.
    const TvbkUnitValue& OldTitleMargin() const { return FOldTitleMargin; }
    const TvbkUnitValue& OldMajorTickLength() const { return FOldMajorTickLength; }
    const TvbkUnitValue& OldMinorTickLength() const { return FOldMinorTickLength; }
    const TvbkUnitValue& OldTickNumSpace() const { return FOldTickNumSpace; }

    // The keys of TvbkAxis, then "OM", "TL", "TF", "TM", "TX", "TY", "CF_1",
    // "CF_2", "OL", "OS", "OT", "CX", "CM", "AM", "ML", "TN", "MS", "MM",
    // "MT", "LT", "LN", "LF", "LM", "LJ", "GJ", "GM", "GS".
    void SaveToIni(const std::string& Section, TvbkBinaryIniFile& Ini) const;
    void LoadFromIni(const std::string& Section, TvbkBinaryIniFile& Ini);
    void LoadFromIniCrypt(const std::string& Section, const TvbkIniFile& Ini);
    void SaveToFile(std::ostream& F) const;
    void LoadFromFile(std::istream& F);

protected:
    template <class TIni>
    void LoadTickGridItems(const std::string& Section, TIni& Ini);
    // Raises EInOutError when a loaded range, step, scale or conversion
    // factor is no finite number (the lengths and line styles check their
    // sizes themselves).
    void RequireDrawableRecord() const;

    // The factor of this axis's lengths (ticks, gap, title margin).
    double LengthFactor() const;
    // The tick (minor or major), its label and its grid line at pixel
    // position P along the axis.
    void DrawTick(TvbkCanvas& ACanvas, TvbkPlotTarget& APlotComp, std::int32_t P, double V, bool IsMinor,
                  bool LabelAnyway);
    // A major tick at P labelled with Text (when major labels are shown).
    void DrawTextTick(TvbkCanvas& ACanvas, TvbkPlotTarget& APlotComp, std::int32_t P, const std::string& Text);
    // The tick, the label Text (none for nullptr) and the grid line at P.
    void DrawTickWithText(TvbkCanvas& ACanvas, TvbkPlotTarget& APlotComp, std::int32_t P, bool IsMinor,
                          const std::string* Text);
    // The pixel of V along the axis on a linear axis of Scale pixels per
    // unit, or on a logarithmic one of Scale pixels per decade.
    std::int32_t LinPos(double V, double Scale) const;
    std::int32_t LogPos(double V, double Scale) const;
    // Pixels per unit of a linear axis over the frame.
    double LinearScale() const;
    void DrawLinearTicks(TvbkCanvas& ACanvas, TvbkPlotTarget& APlotComp);

    TvbkUnitValue FOldTitleMargin;
    TColor OldTitleColor = clBlack;
    TvbkUnitValue FOldMajorTickLength;
    TvbkUnitValue FOldMinorTickLength;
    TvbkUnitValue FOldTickNumSpace;
    TColor OldGridColor = clBlack;
    TColor OldLabelColor = clBlack;

    TvbkString FTitle;
    TDvbkFont FTitleFont;
    TvbkUnitValue FTitleMargin{4, utPix};
    TvbkDouble FcMax{0.0};
    TvbkDouble FcMin{0.0};
    TvbkBoolean FAutoMaxMin{false};
    TvbkUnitValue FMajorTickLength{8, utPix};
    TvbkUnitValue FTickNumSpace{0, utPix};
    TvbkDouble FMajorTickSpace{0.0};
    TvbkInteger FMinorTickPrMajor{9};
    TvbkUnitValue FMinorTickLength{4, utPix};
    TDvbkLabelType FLabelType;
    TvbkInteger FLabelNumDec{2};
    TDvbkFont FLabelFont;
    TvbkBoolean FLabelMinor{false};
    TvbkBoolean FLabelMajor{true};
    TvbkBoolean FGridMajor{false};
    TvbkBoolean FGridMinor{false};
    TvbkLineStyle FGridStyle;
};

// The axis of a plot: linear or logarithmic, fixed, exponential or time
// labels, the automatic range and the automatic margins.
class TvbkLogLinAxis : public TvbkAxisTickGrid {
public:
    explicit TvbkLogLinAxis(std::uint8_t ADirection);

    // The settings of another TvbkLogLinAxis (EInvalidCast otherwise); the
    // axis kind goes through its setter.
    void Assign(const TvbkAxis& Source) override;
    // Line and title; a range narrower than 1e-11 is widened to cMin +
    // 1e-11; a logarithmic axis whose range is not above 1e-11 at both ends
    // becomes linear for good; then the logarithmic or linear ticks.
    void DrawAxis(TvbkCanvas& ACanvas, TvbkPlotTarget& APlotComp, TvbkPlotSettings& PlotSettings) override;

    // Writing atLog on an axis whose cMax or cMin is at most 1e-11 stores
    // atLinear.
    const TDvbkAxisType& AxisType() const { return FAxisType; }
    void SetAxisType(const TDvbkAxisType& V);
    void SetAxisType(TAxisType V);

    // The fixed tick list, set by code: when it holds ticks, they replace
    // the generated ones (major ticks with their own texts, the grid at
    // each; those outside the range are not drawn) and the widest text in
    // the range sizes the label zone. The list is neither copied by Assign
    // nor stored in plot files or ini sections.
    const std::vector<TvbkFixedTick>& FixedTicks() const { return FFixedTicks; }
    void SetFixedTicks(std::vector<TvbkFixedTick> Ticks) { FFixedTicks = std::move(Ticks); }
    void ClearFixedTicks() { FFixedTicks.clear(); }
    // The fixed ticks inside the axis range, in list order.
    std::vector<TvbkFixedTick> FixedTicksInRange() const;
    std::int32_t GetWidthYMax(TvbkCanvas& ACanvas) override;

    // Sizes the automatic margin of this axis's side (bottom for X, left for
    // Y) for its labels and title, aligned with a second plot when the
    // settings ask for it; true when it changed (for an aligned Y axis:
    // true when ours was raised). IgnoreControlled has no effect.
    bool CheckMargins(TvbkCanvas& ACanvas, TvbkPlotSettings& PlotSettings, bool IgnoreControlled = false);
    // Range, step, minor count and decimals from a data range.
    void SetAutoMaxMin(double kMax, double kMin);
    using TvbkAxisTickGrid::SetAutoMaxMin;

    // The keys of TvbkAxisTickGrid, then "AT" and "TO_1" .. "TO_5" (toDays
    // .. toMSec).
    void SaveToIni(const std::string& Section, TvbkBinaryIniFile& Ini) const;
    void LoadFromIni(const std::string& Section, TvbkBinaryIniFile& Ini);
    void LoadFromIniCrypt(const std::string& Section, const TvbkIniFile& Ini);
    void SaveToFile(std::ostream& F) const;
    void LoadFromFile(std::istream& F);

private:
    template <class TIni>
    void LoadLogLinItems(const std::string& Section, TIni& Ini);
    void DrawLogTicks(TvbkCanvas& ACanvas, TvbkPlotTarget& APlotComp);
    void DrawFixedTicks(TvbkCanvas& ACanvas, TvbkPlotTarget& APlotComp);
    // Gives both aligned plots the larger of their automatic margins; the
    // result as CheckMargins gives it.
    bool AlignMargins(TvbkPlotSettings& PlotSettings, std::int32_t Old);

    TDvbkAxisType FAxisType;
    std::vector<TvbkFixedTick> FFixedTicks;
    // Set while the other plot of an alignment sizes its margin, so that it
    // does not align back.
    bool FAligning = false;
};
