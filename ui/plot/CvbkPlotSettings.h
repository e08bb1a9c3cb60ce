// The plot settings of a plot surface: the four plot margins around the
// axes, the size of the drawing area, the pixels per millimetre of the
// current canvas, the WYSIWYG mode and scale, colours and the switches of
// mouse and keyboard editing. They turn the page margins and the printer's
// non-printable strips into the extra distances of page-true drawing,
// switch the margins to millimetres for printing and back, fill the plot
// area's background and link two plots whose margins are aligned.
//
// A conversion factor of 0 (a surface that has not measured its canvas yet)
// gives margins of 0 wherever a margin would be divided by it.
#pragma once

#include "CvbkPlotTarget.h"
#include "CvbkPrintSettings.h"
#include "vbkComType.h"

// One plot margin, in millimetres or pixels. Outside WYSIWYG mode the
// automatic margin (which the axes size) lives in the basic margin; in
// WYSIWYG mode the two stay apart, and switching the mode on starts the
// automatic margin from the basic one.
class TvbkMarginValue : public TvbkDialogValue {
public:
    TvbkMarginValue() = default;
    TvbkMarginValue(std::int32_t AMargin, TUnitType AUnit) : FMarginBasic(AMargin), FUnitType(AUnit) {}

    std::int32_t MarginValue() const { return FMarginBasic; }
    void SetMarginValue(std::int32_t V);
    std::int32_t MarginBasic() const { return FMarginBasic; }
    void SetMarginBasic(std::int32_t V) { SetMarginValue(V); }
    // The automatic margin in WYSIWYG mode, else the basic one.
    std::int32_t MarginAutoVal() const { return FWysiwygMode ? FMarginAutoVal : FMarginBasic; }
    // V in pixels (turned into millimetres for a millimetre margin).
    void SetMarginAutoVal(std::int32_t V);
    void ResetMargin();
    // The extra distance in millimetres of page-true drawing.
    const TvbkUnitValue& DPrint() const { return FDPrint; }
    void SetDPrint(const TvbkUnitValue& V) { FDPrint.Assign(V); }
    TUnitType UnitType() const { return FUnitType; }
    void SetUnitType(TUnitType V) { FUnitType = V; }
    bool WysiwygMode() const { return FWysiwygMode; }
    void SetWysiwygMode(bool V);
    double Scale() const { return FScale; }
    void SetScale(double V);

    // Pixels per millimetre in the margin's direction.
    double ConvFactor = 0.0;

    // The margin in pixels of the current canvas, and in millimetres.
    std::int32_t MarginPix() const;
    std::int32_t Marginmm() const;
    std::int32_t MarginBasicPix() const;
    std::int32_t MarginBasicmm() const;

    // Flags, conversion factor, extra distance, mode, scale, margin (through
    // their setters) and unit; not the automatic margin.
    void Assign(const TvbkDialogValue& Source) override;
    // Under K: "_E", "_V", "_DP" (the extra distance), "_MB", "_SC", "_UT",
    // "_WM".
    void SaveToIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini) const;
    void LoadFromIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini);
    // 32 bytes; a scale that is no finite number is refused (EInOutError).
    void SaveToFile(std::ostream& F) const;
    void LoadFromFile(std::istream& F);

private:
    std::int32_t FMarginBasic = 0;
    std::int32_t FMarginAutoVal = 0;
    TvbkUnitValue FDPrint{0, utmm};
    TUnitType FUnitType = utmm;
    bool FWysiwygMode = false;
    double FScale = 1.0;
};

class TvbkPlotSettings {
public:
    // The settings of a surface: its size gives the first draw area and
    // bounds the arrow-key steps.
    explicit TvbkPlotSettings(TvbkPlotTarget* AParent);

    TvbkPlotTarget* Parent = nullptr;

    const TvbkMarginValue& XLeft() const { return FXLeft; }
    TvbkMarginValue& XLeft() { return FXLeft; }
    void SetXLeft(const TvbkMarginValue& V) { FXLeft.Assign(V); }
    const TvbkMarginValue& XRight() const { return FXRight; }
    TvbkMarginValue& XRight() { return FXRight; }
    void SetXRight(const TvbkMarginValue& V) { FXRight.Assign(V); }
    const TvbkMarginValue& YTop() const { return FYTop; }
    TvbkMarginValue& YTop() { return FYTop; }
    void SetYTop(const TvbkMarginValue& V) { FYTop.Assign(V); }
    const TvbkMarginValue& YBottom() const { return FYBottom; }
    TvbkMarginValue& YBottom() { return FYBottom; }
    void SetYBottom(const TvbkMarginValue& V) { FYBottom.Assign(V); }

    bool EditBackgroundColor() const { return FEditBackgroundColor; }
    void SetEditBackgroundColor(bool V) { FEditBackgroundColor = V; }
    TColor Color() const { return FColor; }
    void SetColor(TColor V) { FColor = V; }
    const TvbkBoolean& DrawBorder() const { return FDrawBorder; }
    void SetDrawBorder(const TvbkBoolean& V) { FDrawBorder.Assign(V); }
    TDrawArea DrawArea() const { return FDrawArea; }
    void SetDrawArea(TDrawArea V) { FDrawArea = V; }
    bool FormatXAxisMode() const { return FFormatXAxisMode; }
    void SetFormatXAxisMode(bool V) { FFormatXAxisMode = V; }
    bool FormatYAxisMode() const { return FFormatYAxisMode; }
    void SetFormatYAxisMode(bool V) { FFormatYAxisMode = V; }
    TConvFactor ConvFactor() const { return FConvFactor; }
    // The left and right margins take the horizontal factor, top and
    // bottom the vertical one.
    void SetConvFactor(TConvFactor F);
    bool WysiwygMode() const { return FWysiwygMode; }
    void SetWysiwygMode(bool V);
    double Scale() const { return FScale; }
    void SetScale(double V);
    TColor CurveSelectColor() const { return FCurveSelectColor; }
    void SetCurveSelectColor(TColor V) { FCurveSelectColor = V; }
    // Arrow-key steps in pixels: at least 1, at most the surface's width
    // (height).
    std::int32_t KeyIntX() const { return FKeyIntX; }
    void SetKeyIntX(std::int32_t V);
    std::int32_t KeyIntY() const { return FKeyIntY; }
    void SetKeyIntY(std::int32_t V);
    bool DisplayCurveNames() const { return FDisplayCurveNames; }
    void SetDisplayCurveNames(bool V) { FDisplayCurveNames = V; }
    bool CoordinateMode() const { return FCoordinateMode; }
    void SetCoordinateMode(bool V) { FCoordinateMode = V; }
    bool CurveChangeColor() const { return FCurveChangeColor; }
    void SetCurveChangeColor(bool V) { FCurveChangeColor = V; }
    bool CursorMaxMin() const { return FCursorMaxMin; }
    void SetCursorMaxMin(bool V) { FCursorMaxMin = V; }
    bool CursorAutoMaxMin() const { return FCursorAutoMaxMin; }
    void SetCursorAutoMaxMin(bool V) { FCursorAutoMaxMin = V; }
    bool TextChangeFormat() const { return FTextChangeFormat; }
    void SetTextChangeFormat(bool V) { FTextChangeFormat = V; }
    const TvbkBoolean& TextInvisible() const { return FTextInvisible; }
    void SetTextInvisible(const TvbkBoolean& V) { FTextInvisible.Assign(V); }
    // The fill of the plot area; the window colour means no fill.
    TColor PlotColor() const { return FPlotColor; }
    void SetPlotColor(TColor V) { FPlotColor = V; }
    bool AlignPlotsHorz() const { return FAlignPlotsHorz; }
    bool AlignPlotsVert() const { return FAlignPlotsVert; }

    // The settings serve a printer canvas.
    bool ToPrint = false;
    // The other plot of an alignment.
    TvbkPlotTarget* Plot2 = nullptr;

    // Parent, margins, colours and switches (not the plot colour, the
    // alignment, ToPrint and the print copies).
    void Assign(const TvbkPlotSettings& Source);
    // The extra distances of page-true drawing from the page margins and
    // the printer's strips; for a printer canvas also its draw area and
    // conversion factor.
    void UpdateWysiwygMode(const TvbkPrintSettings& PrintSettings);
    // The margins to millimetres for printing, and back.
    void PrepareForPrint();
    void RestoreFromPrint();
    // Fills the plot area with the plot colour (nothing for the window
    // colour); the brush is restored.
    void DrawPlotBackGround(TvbkCanvas& ACanvas) const;
    void SetAlignPlotsHorz(TvbkPlotTarget* APlot, bool Value);
    void SetAlignPlotsVert(TvbkPlotTarget* APlot, bool Value);

    void SaveToIni(const std::string& Section, TvbkBinaryIniFile& Ini) const;
    void LoadFromIni(const std::string& Section, TvbkBinaryIniFile& Ini);
    // Reads the same keys; of the margins only their "_E" and "_V".
    void LoadFromIniCrypt(const std::string& Section, const TvbkIniFile& Ini);
    // 196 bytes; a conversion factor or scale that is no finite number is
    // refused as damaged (EInOutError).
    void SaveToFile(std::ostream& F) const;
    void LoadFromFile(std::istream& F);

private:
    // The other plot links back to this one's surface; this one stores the
    // flag and the other plot.
    void Align(TvbkPlotTarget* APlot, bool& Flag, bool Value);

    TvbkMarginValue FXLeft{10, utPix};
    TvbkMarginValue FXRight{10, utmm};
    TvbkMarginValue FYTop{10, utmm};
    TvbkMarginValue FYBottom{10, utPix};
    TvbkMarginValue OldXLeft, OldXRight, OldYTop, OldYBottom;
    bool FEditBackgroundColor = true;
    TColor FColor = 0;
    TvbkBoolean FDrawBorder{true};
    TDrawArea FDrawArea;
    bool FFormatXAxisMode = true;
    bool FFormatYAxisMode = true;
    TConvFactor FConvFactor{0, 0};
    bool FWysiwygMode = false;
    double FScale = 1.0;
    TColor FCurveSelectColor = static_cast<TColor>(0xFF000002);
    std::int32_t FKeyIntX = 1;
    std::int32_t FKeyIntY = 1;
    bool FDisplayCurveNames = false;
    bool FCoordinateMode = true;
    bool FCurveChangeColor = true;
    bool FCursorMaxMin = true;
    bool FCursorAutoMaxMin = true;
    bool FTextChangeFormat = true;
    TvbkBoolean FTextInvisible{false};
    TColor FPlotColor = static_cast<TColor>(0xFF000005);
    bool FAlignPlotsHorz = false;
    bool FAlignPlotsVert = false;
};
