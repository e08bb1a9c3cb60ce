/*
 * Works out plot margins in pixels and millimetres and keeps the settings of a plot surface in
 * step with its margins. The plot settings hold conversion factor, WYSIWYG mode and scale for the
 * whole plot, and their setters copy each of these into the four margins, which calculate from
 * their own copies. For page-true drawing, the page margins and printer strips become an extra
 * distance in each margin. Around printing, PrepareForPrint saves the margins and turns them into
 * millimetres, and RestoreFromPrint brings them back. Settings are stored as ini keys or as a
 * binary record whose fields are known by their order alone.
 */
#include "CvbkPlotSettings.h"

#include "CvbkIniFile.h"
#include "UvbkUntypedFile.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.PlatformExceptions.h"
#include "vbkMath.h"
#include "vbkPrnInfo.h"

#include <cmath>

namespace {

// Used by the binary loaders below; What names the damaged field in the error text. Infinities are
// refused as well as NaN.
void RequireFinite(double V, const char* What)
{
    if (!std::isfinite(V)) {
        throw EInOutError(std::string("Damaged plot settings record: ") + What + " is no finite number");
    }
}

}  // namespace

// --- TvbkMarginValue -----------------------------------------------------------

void TvbkMarginValue::SetMarginValue(std::int32_t V)
{
    // In WYSIWYG mode a new basic margin also replaces the automatic one, so a size the axes had
    // set before is dropped.
    FMarginBasic = V;
    if (FWysiwygMode) {
        FMarginAutoVal = V;
    }
}

void TvbkMarginValue::SetMarginAutoVal(std::int32_t V)
{
    // The axes measure in pixels: at 4 pixels per millimetre, 40 pixels are stored as 10 in a
    // millimetre margin. A factor of 0 stores 0 instead of dividing by it.
    if (FUnitType == utmm) {
        V = ConvFactor == 0 ? 0 : RoundHalfEven(V / ConvFactor);
    }
    if (FWysiwygMode) {
        FMarginAutoVal = V;
    } else {
        // Without WYSIWYG there is no separate automatic margin, so this overwrites the basic
        // value and ResetMargin has nothing to return to.
        FMarginBasic = V;
    }
}

void TvbkMarginValue::ResetMargin()
{
    if (FWysiwygMode) {
        FMarginAutoVal = FMarginBasic;
    }
}

void TvbkMarginValue::SetWysiwygMode(bool V)
{
    // Setting the same mode again must not go on: it would reset the automatic margin to the basic
    // one and lose the size set by the axes.
    if (V == FWysiwygMode) {
        return;
    }
    FWysiwygMode = V;
    FDPrint.SetWysiwygMode(V);
    if (V) {
        FMarginAutoVal = FMarginBasic;
    }
}

void TvbkMarginValue::SetScale(double V)
{
    // The extra distance keeps a scale of its own, so both are set together.
    FScale = V;
    FDPrint.SetScale(V);
}

std::int32_t TvbkMarginValue::MarginPix() const
{
    // Here c is pixels per millimetre and d the extra distance. The scale applies to margin and
    // distance together, so a pixel margin goes to millimetres first: 20 pixels with c = 4, d = 3
    // and scale 0.5 give (5 + 3) * 0.5 = 4 mm, which is 16 pixels.
    const double c = ConvFactor;
    const double d = FDPrint.UnitValue();
    if (FWysiwygMode) {
        if (FUnitType == utPix) {
            return c == 0 ? 0 : RoundHalfEven(c * ((FMarginAutoVal / c + d) * FScale));
        }
        return RoundHalfEven(c * ((FMarginAutoVal + d) * FScale));
    }
    // Keeps the pixel case below from dividing by a factor of 0. With no usable factor a pixel
    // margin also comes out as 0, not as its stored number.
    if (c < 1e-20) {
        return RoundHalfEven(c * FMarginBasic);
    }
    // Outside WYSIWYG mode neither scale nor extra distance counts: 10 mm at 4 pixels per
    // millimetre are 40 pixels.
    return FUnitType == utPix ? RoundHalfEven(c * (FMarginBasic / c)) : RoundHalfEven(c * FMarginBasic);
}

std::int32_t TvbkMarginValue::Marginmm() const
{
    // Unlike MarginPix this leaves the scale out, so the result is the unscaled length: an
    // automatic margin of 10 mm with an extra distance of 3 gives 13 at any scale.
    const double c = ConvFactor;
    if (FWysiwygMode) {
        if (FUnitType == utPix) {
            return c == 0 ? 0 : RoundHalfEven((FMarginAutoVal + FDPrint.ValuePix(c)) / c);
        }
        return FMarginAutoVal + FDPrint.UnitValue();
    }
    if (FUnitType == utPix) {
        return c == 0 ? 0 : RoundHalfEven(FMarginBasic / c);
    }
    return FMarginBasic;
}

std::int32_t TvbkMarginValue::MarginBasicPix() const
{
    // The basic margin is scaled in WYSIWYG mode but gets no extra distance: 10 mm at 4 pixels per
    // millimetre and scale 0.5 give 20 pixels.
    const double v = FWysiwygMode ? FMarginBasic * FScale : FMarginBasic;
    return FUnitType == utPix ? RoundHalfEven(v) : RoundHalfEven(ConvFactor * v);
}

std::int32_t TvbkMarginValue::MarginBasicmm() const
{
    // Mode, scale and extra distance play no part here; 20 pixels at 4 pixels per millimetre give
    // 5. PrepareForPrint relies on this to convert the stored margins.
    if (FUnitType == utPix) {
        return ConvFactor == 0 ? 0 : RoundHalfEven(FMarginBasic / ConvFactor);
    }
    return FMarginBasic;
}

void TvbkMarginValue::Assign(const TvbkDialogValue& Source)
{
    // The flags are copied before the type is checked. InvalidCast must not return, because s is
    // used right after it.
    TvbkDialogValue::Assign(Source);
    const auto* s = dynamic_cast<const TvbkMarginValue*>(&Source);
    if (s == nullptr) {
        InvalidCast(Source);
    }
    ConvFactor = s->ConvFactor;
    FDPrint.Assign(s->FDPrint);
    // The mode has to be set before the margin: with WYSIWYG on, SetMarginValue then fills the
    // automatic margin too. The copy therefore starts with the source's basic margin as its
    // automatic one; a source with basic 10 and automatic 14 gives a copy with 10 and 10.
    SetWysiwygMode(s->FWysiwygMode);
    SetScale(s->FScale);
    SetMarginValue(s->FMarginBasic);
    FUnitType = s->FUnitType;
}

void TvbkMarginValue::SaveToIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini) const
{
    // Conversion factor and automatic margin are not written: the first belongs to the current
    // canvas, the second is sized by the axes.
    TvbkDialogValue::SaveToIni(Section, Key, Ini);
    FDPrint.SaveToIni(Section, Key + "_DP", Ini);
    Ini.WriteInteger(Section, Key + "_MB", FMarginBasic);
    Ini.WriteFloat(Section, Key + "_SC", FScale);
    Ini.WriteInteger(Section, Key + "_UT", FUnitType);
    Ini.WriteBool(Section, Key + "_WM", FWysiwygMode);
}

void TvbkMarginValue::LoadFromIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini)
{
    // A missing key leaves the current value as it is, except for the mode, which falls back to
    // off.
    TvbkDialogValue::LoadFromIni(Section, Key, Ini);
    FDPrint.LoadFromIni(Section, Key + "_DP", Ini);
    FMarginBasic = Ini.ReadInteger(Section, Key + "_MB", FMarginBasic);
    FScale = Ini.ReadFloat(Section, Key + "_SC", FScale);
    const std::int32_t unit = Ini.ReadInteger(Section, Key + "_UT", FUnitType);
    // A number that is neither of the two units is ignored and the present unit stays, so the cast
    // can only yield a known unit.
    if (unit == utmm || unit == utPix) {
        FUnitType = static_cast<TUnitType>(unit);
    }
    FWysiwygMode = Ini.ReadBool(Section, Key + "_WM", false);
}

void TvbkMarginValue::SaveToFile(std::ostream& F) const
{
    // The values carry no keys, so this order is the format; LoadFromFile has to read in exactly
    // the same order and widths.
    TvbkDialogValue::SaveToFile(F);
    FDPrint.SaveToFile(F);
    vbkWriteBool(F, FWysiwygMode);
    vbkWriteF64(F, FScale);
    vbkWriteI32(F, FMarginBasic);
    vbkWriteU8(F, FUnitType);
}

void TvbkMarginValue::LoadFromFile(std::istream& F)
{
    TvbkDialogValue::LoadFromFile(F);
    FDPrint.LoadFromFile(F);
    FWysiwygMode = vbkReadBool(F);
    FScale = vbkReadF64(F);
    FMarginBasic = vbkReadI32(F);
    const std::uint8_t unit = vbkReadU8(F);
    // An unknown unit byte is not an error: it is consumed, so the fields after it still line up,
    // and the margin keeps its present unit.
    if (unit == utmm || unit == utPix) {
        FUnitType = static_cast<TUnitType>(unit);
    }
    // The finite test comes before the range test because a NaN compares false with every limit.
    // The fields are already filled at this point, so after an exception the margin holds values
    // from the refused record.
    RequireFinite(FScale, "a margin's scale");
    RequireFinite(FDPrint.Scale(), "a margin's print distance scale");
    // The print distance checks its own size.
    vbkRequireWithin(FMarginBasic, MaxStoredLength, "a margin");
    vbkRequireWithin(FScale, MaxStoredScale, "a margin's scale");
}

// --- TvbkPlotSettings -------------------------------------------------------------

TvbkPlotSettings::TvbkPlotSettings(TvbkPlotTarget* AParent) : Parent(AParent)
{
    // The units are set after the values, which is harmless because SetMarginValue stores the
    // number without converting it.
    FXLeft.SetMarginValue(10);
    FXRight.SetMarginValue(10);
    FYTop.SetMarginValue(10);
    FYBottom.SetMarginValue(10);
    FXLeft.SetUnitType(utPix);
    FXRight.SetUnitType(utmm);
    FYTop.SetUnitType(utmm);
    FYBottom.SetUnitType(utPix);
    // Without a surface the draw area keeps its default and the arrow-key steps have no upper
    // limit.
    if (Parent != nullptr) {
        FDrawArea = MakeDrawArea(Parent->Height(), Parent->Width());
    }
    SetKeyIntX(1);
    SetKeyIntY(1);
    SetWysiwygMode(false);
    SetScale(1.0);
}

void TvbkPlotSettings::SetConvFactor(TConvFactor F)
{
    // Each margin calculates with its own copy of the factor, so a new factor has to come through
    // here; setting the field alone would leave the margins at the old resolution.
    FConvFactor = F;
    FXLeft.ConvFactor = F[0];
    FXRight.ConvFactor = F[0];
    FYTop.ConvFactor = F[1];
    FYBottom.ConvFactor = F[1];
}

void TvbkPlotSettings::SetWysiwygMode(bool V)
{
    // Margins already in this mode return at once and keep their automatic value; only those that
    // really switch on start again from the basic margin.
    FWysiwygMode = V;
    for (TvbkMarginValue* m : {&FXLeft, &FXRight, &FYTop, &FYBottom}) {
        m->SetWysiwygMode(V);
    }
}

void TvbkPlotSettings::SetScale(double V)
{
    // The margins use their own scale in MarginPix, so it is passed on to each.
    FScale = V;
    for (TvbkMarginValue* m : {&FXLeft, &FXRight, &FYTop, &FYBottom}) {
        m->SetScale(V);
    }
}

void TvbkPlotSettings::SetKeyIntX(std::int32_t V)
{
    // On a surface 800 pixels wide, a step of 0 or less becomes 1 and a step of 1000 becomes 800.
    if (V <= 0) {
        V = 1;
    }
    if (Parent != nullptr && V > Parent->Width()) {
        V = Parent->Width();
    }
    FKeyIntX = V;
}

void TvbkPlotSettings::SetKeyIntY(std::int32_t V)
{
    // The same limits as for the horizontal step, taken from the surface's height.
    if (V <= 0) {
        V = 1;
    }
    if (Parent != nullptr && V > Parent->Height()) {
        V = Parent->Height();
    }
    FKeyIntY = V;
}

void TvbkPlotSettings::Assign(const TvbkPlotSettings& Source)
{
    // Parent comes first because SetKeyIntX and SetKeyIntY further down limit the steps by its
    // size. The pointer is shared with the source, not owned.
    Parent = Source.Parent;
    SetXLeft(Source.FXLeft);
    SetXRight(Source.FXRight);
    SetYTop(Source.FYTop);
    SetYBottom(Source.FYBottom);
    FEditBackgroundColor = Source.FEditBackgroundColor;
    FColor = Source.FColor;
    SetDrawBorder(Source.FDrawBorder);
    SetTextInvisible(Source.FTextInvisible);
    FDrawArea = Source.FDrawArea;
    FFormatXAxisMode = Source.FFormatXAxisMode;
    FFormatYAxisMode = Source.FFormatYAxisMode;
    // These three come after the margins on purpose: they bring the factor, mode and scale of all
    // four margins to the plot's values, whatever each margin carried itself.
    SetConvFactor(Source.FConvFactor);
    SetWysiwygMode(Source.FWysiwygMode);
    SetScale(Source.FScale);
    FCurveSelectColor = Source.FCurveSelectColor;
    SetKeyIntX(Source.FKeyIntX);
    SetKeyIntY(Source.FKeyIntY);
    FDisplayCurveNames = Source.FDisplayCurveNames;
    FCoordinateMode = Source.FCoordinateMode;
    FCurveChangeColor = Source.FCurveChangeColor;
    FCursorMaxMin = Source.FCursorMaxMin;
    FCursorAutoMaxMin = Source.FCursorAutoMaxMin;
    FTextChangeFormat = Source.FTextChangeFormat;
}

void TvbkPlotSettings::UpdateWysiwygMode(const TvbkPrintSettings& PrintSettings)
{
    const TPageSize_mm page = GetPageSize_mm();
    // For a printer, the printable area and the printer's resolution replace the values of the
    // screen canvas, in the margins too.
    if (ToPrint) {
        const TPageSize_pix pix = GetPrinterPageInfo();
        FDrawArea = MakeDrawArea(pix.PrintableHeight, pix.PrintableWidth);
        SetConvFactor({pix.XPixPrUnit, pix.YPixPrUnit});
    }
    // Pairs each plot margin with the page margin and printer strip of its side, so one loop
    // serves all four. The pointers are used only during this call.
    struct Side {
        TvbkMarginValue* Margin;
        const TvbkInteger* Page;
        double Gutter;
    };
    const Side sides[] = {{&FXLeft, &PrintSettings.XLeft(), page.LeftGutter},
                          {&FXRight, &PrintSettings.XRight(), page.RightGutter},
                          {&FYTop, &PrintSettings.YTop(), page.TopGutter},
                          {&FYBottom, &PrintSettings.YBottom(), page.BottomGutter}};
    for (const Side& s : sides) {
        // Printer coordinates start behind the strip, screen coordinates at the paper's edge. With
        // a strip of 5 mm, a page margin of 20 gives 15 on the printer and 20 on screen; a page
        // margin of 3 gives 0 and 5, since nothing can print inside the strip. Both canvases then
        // show the same place on the paper.
        const std::int32_t m = s.Page->IntValue();
        std::int32_t d = 0;
        if (m > s.Gutter) {
            d = ToPrint ? m - RoundHalfEven(s.Gutter) : m;
        } else {
            d = ToPrint ? 0 : RoundHalfEven(s.Gutter);
        }
        // DPrint gives read-only access, so a copy is changed and assigned back; its unit and
        // other values are kept.
        TvbkUnitValue dp = s.Margin->DPrint();
        dp.SetUnitValue(d);
        s.Margin->SetDPrint(dp);
    }
}

void TvbkPlotSettings::PrepareForPrint()
{
    // One set of copies is kept, so a second call before RestoreFromPrint would replace the saved
    // originals with margins already converted.
    OldXLeft.Assign(FXLeft);
    OldXRight.Assign(FXRight);
    OldYTop.Assign(FYTop);
    OldYBottom.Assign(FYBottom);
    // All values are converted before any unit changes, because MarginBasicmm goes by the unit: 40
    // pixels at 4 per millimetre become 10, but with the unit switched first they would be taken
    // as 40 mm. The factor held now is used, so this belongs before UpdateWysiwygMode puts in the
    // printer's factor.
    for (TvbkMarginValue* m : {&FXLeft, &FXRight, &FYTop, &FYBottom}) {
        m->SetMarginValue(m->MarginBasicmm());
    }
    for (TvbkMarginValue* m : {&FXLeft, &FXRight, &FYTop, &FYBottom}) {
        m->SetUnitType(utmm);
    }
}

void TvbkPlotSettings::RestoreFromPrint()
{
    // Needs an earlier PrepareForPrint; otherwise the margins become the empty defaults of the
    // copies. Each margin gets back its own factor, mode and scale with its length, while the draw
    // area and the plot's own conversion factor stay as they are.
    SetXLeft(OldXLeft);
    SetXRight(OldXRight);
    SetYTop(OldYTop);
    SetYBottom(OldYBottom);
}

void TvbkPlotSettings::DrawPlotBackGround(TvbkCanvas& ACanvas) const
{
    if (FPlotColor == static_cast<TColor>(0xFF000005)) {
        return;
    }
    const std::int32_t top = FYTop.MarginPix();
    const std::int32_t bottom = FYBottom.MarginPix();
    const std::int32_t left = FXLeft.MarginPix();
    const std::int32_t right = FXRight.MarginPix();
    // Only the brush is saved; the pen is left solid afterwards, whatever its style was before.
    const TvbkBrush saved = ACanvas.Brush;
    ACanvas.Brush.Style = bsSolid;
    ACanvas.Brush.Color = FPlotColor;
    ACanvas.Pen.Style = psClear;
    // Right and bottom margins count from the far edges, so they are turned into coordinates: a
    // width of 800 with a right margin of 30 ends at 771.
    ACanvas.Rectangle(left, top, FDrawArea.DrawAreaHorz - right + 1, FDrawArea.DrawAreaVert - bottom + 1);
    ACanvas.Pen.Style = psSolid;
    ACanvas.Brush = saved;
}

void TvbkPlotSettings::Align(TvbkPlotTarget* APlot, bool& Flag, bool Value)
{
    // Only the link is set in the other plot, not its flag. Horizontal and vertical alignment
    // share the one Plot2, so aligning with another plot in one direction replaces the partner for
    // both. Neither side owns the other.
    if (APlot != nullptr) {
        APlot->PlotSettings().Plot2 = Parent;
    }
    Flag = Value;
    Plot2 = APlot;
}

void TvbkPlotSettings::SetAlignPlotsHorz(TvbkPlotTarget* APlot, bool Value)
{
    Align(APlot, FAlignPlotsHorz, Value);
}

void TvbkPlotSettings::SetAlignPlotsVert(TvbkPlotTarget* APlot, bool Value)
{
    Align(APlot, FAlignPlotsVert, Value);
}

void TvbkPlotSettings::SaveToIni(const std::string& Section, TvbkBinaryIniFile& Ini) const
{
    // The margin names are prefixes, giving keys such as "XL_MB". All keys must match those in
    // LoadPlainItems and the margins' LoadFromIni. Alignment, ToPrint and the print copies are not
    // stored.
    FXLeft.SaveToIni(Section, "XL", Ini);
    FXRight.SaveToIni(Section, "XR", Ini);
    FYTop.SaveToIni(Section, "YT", Ini);
    FYBottom.SaveToIni(Section, "YB", Ini);
    FDrawBorder.SaveToIni(Section, "DB", Ini);
    FTextInvisible.SaveToIni(Section, "TI", Ini);
    Ini.WriteFloat(Section, "CF_1", FConvFactor[0]);
    Ini.WriteFloat(Section, "CF_2", FConvFactor[1]);
    Ini.WriteInteger(Section, "DA_1", FDrawArea.DrawAreaVert);
    Ini.WriteInteger(Section, "DA_2", FDrawArea.DrawAreaHorz);
    Ini.WriteInteger(Section, "CL", FColor);
    Ini.WriteInteger(Section, "CS", FCurveSelectColor);
    Ini.WriteInteger(Section, "PC", FPlotColor);
    Ini.WriteBool(Section, "EB", FEditBackgroundColor);
    Ini.WriteBool(Section, "FX", FFormatXAxisMode);
    Ini.WriteBool(Section, "FY", FFormatYAxisMode);
    Ini.WriteBool(Section, "WM", FWysiwygMode);
    Ini.WriteBool(Section, "DC", FDisplayCurveNames);
    Ini.WriteBool(Section, "CM", FCoordinateMode);
    Ini.WriteBool(Section, "CC", FCurveChangeColor);
    Ini.WriteBool(Section, "CX", FCursorMaxMin);
    Ini.WriteBool(Section, "TF", FTextChangeFormat);
    Ini.WriteBool(Section, "CA", FCursorAutoMaxMin);
    Ini.WriteInteger(Section, "KX", FKeyIntX);
    Ini.WriteInteger(Section, "KY", FKeyIntY);
    Ini.WriteFloat(Section, "SC", FScale);
}

namespace {

// The plain items of the plot settings, from either kind of ini.
template <class TIni>
void LoadPlainItems(const std::string& Section, TIni& Ini, TConvFactor& ConvFactor, TDrawArea& DrawArea,
                    TColor& Color, TColor& CurveSelectColor, TColor& PlotColor, bool& EditBackgroundColor,
                    bool& FormatX, bool& FormatY, bool& Wysiwyg, bool& DisplayCurveNames, bool& CoordinateMode,
                    bool& CurveChangeColor, bool& CursorMaxMin, bool& TextChangeFormat, bool& CursorAutoMaxMin,
                    std::int32_t& KeyIntX, std::int32_t& KeyIntY, double& Scale)
{
    // The arguments are references to the settings' fields, and each current value serves as the
    // default, so a missing key changes nothing; only the WYSIWYG mode falls back to off.
    ConvFactor[0] = Ini.ReadFloat(Section, "CF_1", ConvFactor[0]);
    ConvFactor[1] = Ini.ReadFloat(Section, "CF_2", ConvFactor[1]);
    DrawArea.DrawAreaVert = Ini.ReadInteger(Section, "DA_1", DrawArea.DrawAreaVert);
    DrawArea.DrawAreaHorz = Ini.ReadInteger(Section, "DA_2", DrawArea.DrawAreaHorz);
    Color = Ini.ReadInteger(Section, "CL", Color);
    CurveSelectColor = Ini.ReadInteger(Section, "CS", CurveSelectColor);
    PlotColor = Ini.ReadInteger(Section, "PC", PlotColor);
    EditBackgroundColor = Ini.ReadBool(Section, "EB", EditBackgroundColor);
    FormatX = Ini.ReadBool(Section, "FX", FormatX);
    FormatY = Ini.ReadBool(Section, "FY", FormatY);
    Wysiwyg = Ini.ReadBool(Section, "WM", false);
    DisplayCurveNames = Ini.ReadBool(Section, "DC", DisplayCurveNames);
    CoordinateMode = Ini.ReadBool(Section, "CM", CoordinateMode);
    CurveChangeColor = Ini.ReadBool(Section, "CC", CurveChangeColor);
    CursorMaxMin = Ini.ReadBool(Section, "CX", CursorMaxMin);
    TextChangeFormat = Ini.ReadBool(Section, "TF", TextChangeFormat);
    CursorAutoMaxMin = Ini.ReadBool(Section, "CA", CursorAutoMaxMin);
    KeyIntX = Ini.ReadInteger(Section, "KX", KeyIntX);
    KeyIntY = Ini.ReadInteger(Section, "KY", KeyIntY);
    Scale = Ini.ReadFloat(Section, "SC", Scale);
}

}  // namespace

void TvbkPlotSettings::LoadFromIni(const std::string& Section, TvbkBinaryIniFile& Ini)
{
    FXLeft.LoadFromIni(Section, "XL", Ini);
    FXRight.LoadFromIni(Section, "XR", Ini);
    FYTop.LoadFromIni(Section, "YT", Ini);
    FYBottom.LoadFromIni(Section, "YB", Ini);
    FDrawBorder.LoadFromIni(Section, "DB", Ini);
    FTextInvisible.LoadFromIni(Section, "TI", Ini);
    // The fields are passed by position and many are of type bool, so two swapped arguments would
    // still compile and mix up settings. The order must follow the parameter list, here and in
    // LoadFromIniCrypt.
    LoadPlainItems(Section, Ini, FConvFactor, FDrawArea, FColor, FCurveSelectColor, FPlotColor,
                   FEditBackgroundColor, FFormatXAxisMode, FFormatYAxisMode, FWysiwygMode, FDisplayCurveNames,
                   FCoordinateMode, FCurveChangeColor, FCursorMaxMin, FTextChangeFormat, FCursorAutoMaxMin,
                   FKeyIntX, FKeyIntY, FScale);
}

void TvbkPlotSettings::LoadFromIniCrypt(const std::string& Section, const TvbkIniFile& Ini)
{
    // Of the margins only their flags.
    FXLeft.TvbkDialogValue::LoadFromIniCrypt(Section, "XL", Ini);
    FXRight.TvbkDialogValue::LoadFromIniCrypt(Section, "XR", Ini);
    FYTop.TvbkDialogValue::LoadFromIniCrypt(Section, "YT", Ini);
    FYBottom.TvbkDialogValue::LoadFromIniCrypt(Section, "YB", Ini);
    // Length, unit, mode and scale of the margins stay as they were before the call; border, text
    // switch and the plain items are read in full.
    FDrawBorder.LoadFromIniCrypt(Section, "DB", Ini);
    FTextInvisible.LoadFromIniCrypt(Section, "TI", Ini);
    LoadPlainItems(Section, Ini, FConvFactor, FDrawArea, FColor, FCurveSelectColor, FPlotColor,
                   FEditBackgroundColor, FFormatXAxisMode, FFormatYAxisMode, FWysiwygMode, FDisplayCurveNames,
                   FCoordinateMode, FCurveChangeColor, FCursorMaxMin, FTextChangeFormat, FCursorAutoMaxMin,
                   FKeyIntX, FKeyIntY, FScale);
}

void TvbkPlotSettings::SaveToFile(std::ostream& F) const
{
    // The four margins take 4 * 32 = 128 of the 196 bytes. A field added or moved here needs the
    // same change in LoadFromFile, and records already stored would no longer fit.
    FXLeft.SaveToFile(F);
    FXRight.SaveToFile(F);
    FYTop.SaveToFile(F);
    FYBottom.SaveToFile(F);
    FDrawBorder.SaveToFile(F);
    vbkWriteBool(F, FEditBackgroundColor);
    vbkWriteI32(F, FColor);
    vbkWriteI32(F, FDrawArea.DrawAreaVert);
    vbkWriteI32(F, FDrawArea.DrawAreaHorz);
    vbkWriteBool(F, FFormatXAxisMode);
    vbkWriteBool(F, FFormatYAxisMode);
    vbkWriteF64(F, FConvFactor[0]);
    vbkWriteF64(F, FConvFactor[1]);
    vbkWriteBool(F, FWysiwygMode);
    vbkWriteF64(F, FScale);
    vbkWriteI32(F, FCurveSelectColor);
    vbkWriteI32(F, FKeyIntX);
    vbkWriteI32(F, FKeyIntY);
    vbkWriteBool(F, FDisplayCurveNames);
    vbkWriteBool(F, FCoordinateMode);
    vbkWriteBool(F, FCurveChangeColor);
    vbkWriteBool(F, FCursorMaxMin);
    vbkWriteBool(F, FTextChangeFormat);
    vbkWriteBool(F, FCursorAutoMaxMin);
    FTextInvisible.SaveToFile(F);
    vbkWriteI32(F, FPlotColor);
}

void TvbkPlotSettings::LoadFromFile(std::istream& F)
{
    FXLeft.LoadFromFile(F);
    FXRight.LoadFromFile(F);
    FYTop.LoadFromFile(F);
    FYBottom.LoadFromFile(F);
    FDrawBorder.LoadFromFile(F);
    FEditBackgroundColor = vbkReadBool(F);
    FColor = vbkReadI32(F);
    FDrawArea.DrawAreaVert = vbkReadI32(F);
    FDrawArea.DrawAreaHorz = vbkReadI32(F);
    FFormatXAxisMode = vbkReadBool(F);
    FFormatYAxisMode = vbkReadBool(F);
    // Both factors are read and checked before either is stored, so a damaged one never reaches
    // the field. A factor of 0 passes; it stands for a canvas not yet measured.
    const double cf0 = vbkReadF64(F);
    const double cf1 = vbkReadF64(F);
    RequireFinite(cf0, "the horizontal conversion factor");
    RequireFinite(cf1, "the vertical conversion factor");
    FConvFactor = {cf0, cf1};
    FWysiwygMode = vbkReadBool(F);
    const double scale = vbkReadF64(F);
    RequireFinite(scale, "the scale");
    // The same limit applies to each margin's scale, which its own LoadFromFile has already
    // checked.
    vbkRequireWithin(scale, MaxStoredScale, "the scale");
    FScale = scale;
    FCurveSelectColor = vbkReadI32(F);
    FKeyIntX = vbkReadI32(F);
    FKeyIntY = vbkReadI32(F);
    FDisplayCurveNames = vbkReadBool(F);
    FCoordinateMode = vbkReadBool(F);
    FCurveChangeColor = vbkReadBool(F);
    FCursorMaxMin = vbkReadBool(F);
    FTextChangeFormat = vbkReadBool(F);
    FCursorAutoMaxMin = vbkReadBool(F);
    // The text switch and plot colour come last in the record, apart from the border and the other
    // colours, just as SaveToFile writes them.
    FTextInvisible.LoadFromFile(F);
    FPlotColor = vbkReadI32(F);
}
