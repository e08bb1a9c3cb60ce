/*
 * Extends the base curve TvbkACurve with a label, a name and its font, a type and the text widths
 * of its values, and takes them through copying, storing and printing. The drawing and the search
 * for extremes are left to the base class, with small adjustments made before or after the call.
 * SaveToFile and LoadFromFile form a pair, as do the two ini methods and PrepareForPrint with
 * RestoreFromPrint; a change to one side needs the matching change on the other.
 */
#include "CvbkCurve.h"

#include "CvbkColumn.h"
#include "CvbkPlotTarget.h"
#include "UvbkUntypedFile.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.StringUtils.h"

TvbkCurve::TvbkCurve(TvbkPlotTarget* AParent) : TvbkACurve(AParent) {}

void TvbkCurve::Assign(const TvbkCurve& Source)
{
    if (&Source == this) {
        return;
    }
    TvbkACurve::Assign(Source);
    TagX = Source.TagX;
    TagY = Source.TagY;
    FCurveLabel.Assign(Source.FCurveLabel);
    FCurveType = Source.FCurveType;
    FTypeName = Source.FTypeName;
    FName.Assign(Source.FName);
    FNameFont.Assign(Source.FNameFont);
    FXLen = Source.FXLen;
    FXDec = Source.FXDec;
    FYLen = Source.FYLen;
    FYDec = Source.FYDec;
    // A plot holds copies of its curves: a line to the right end stays one.
    DrawRight = Source.DrawRight;
}

// Pairs the columns by position up to the shorter one: 5 X and 3 Y values give 3 points. The
// columns' index bases play no part, as GetAt counts from 0.
void TvbkCurve::AssignCols(const TvbkColumn& XCol, const TvbkColumn& YCol, bool ChangeName)
{
    Clear();
    FXLen = XCol.Len();
    FXDec = XCol.Dec();
    FYLen = YCol.Len();
    FYDec = YCol.Dec();
    // The name lines become one line, so "Load" and "kN" give "Load kN"; a column without name
    // lines sets no name here.
    if (ChangeName && !YCol.Name.empty()) {
        std::string joined;
        for (std::size_t i = 0; i < YCol.Name.size(); ++i) {
            if (i > 0) {
                joined += ' ';
            }
            joined += YCol.Name[i];
        }
        FName.SetValue(joined);
    }
    TvbkColumn ys;
    ys.Assign(YCol);
    const std::int32_t n = std::min(XCol.GetNumber(), ys.GetNumber());
    for (std::int32_t i = 0; i < n; ++i) {
        Add(TCoordinateSet{XCol.GetAt(i), ys.GetAt(i)});
    }
}

void TvbkCurve::SetWysiwygMode(bool AMode)
{
    FCurveStyle.SetWysiwygMode(AMode);
    FCurveLabel.SetWysiwygMode(AMode);
    FNameFont.SetWysiwygMode(AMode);
}

void TvbkCurve::SetScale(double AScale)
{
    FCurveStyle.SetScale(AScale);
    FCurveLabel.SetScale(AScale);
    FNameFont.SetScale(AScale);
}

void TvbkCurve::SetPen(TvbkCanvas& ACanvas) const
{
    if (LineDraw()) {
        FCurveStyle.SetStyle(ACanvas, FCurveLabel.LabelType().Value() != ltNone);
    }
}

void TvbkCurve::StretchRight(TvbkPlotTarget& Parent)
{
    // Only a line of two points or more reaches to the right: a single point
    // would otherwise grow a second one at the axis end.
    if (DrawRight && Index >= 2) {
        // Moves the second point itself and not just its drawing, so the line follows a changed
        // XMax at each DrawCurve. It must run before the base class draws.
        SetX(IndexStart + 1, Parent.XMax());
    }
}

void TvbkCurve::StepDraw(TvbkPlotTarget& Parent, TvbkCanvas& ACanvas)
{
    SetPen(ACanvas);
    TvbkACurve::StepDraw(Parent, ACanvas);
}

void TvbkCurve::DrawCurve(TvbkPlotTarget& Parent, TvbkCanvas& ACanvas)
{
    SetPen(ACanvas);
    StretchRight(Parent);
    TvbkACurve::DrawCurve(Parent, ACanvas);
}

bool TvbkCurve::GetXMaxMin(TvbkPlotTarget& Parent, double& XkMax, double& XkMin)
{
    return GetMaxMin(Parent, XkMax, XkMin, 'x');
}

bool TvbkCurve::GetYMaxMin(TvbkPlotTarget& Parent, double& YkMax, double& YkMin)
{
    return GetMaxMin(Parent, YkMax, YkMin, 'y');
}

bool TvbkCurve::GetMaxMin(TvbkPlotTarget& Parent, double& kMax, double& kMin, char AType)
{
    const bool result = TvbkACurve::GetMaxMin(Parent, kMax, kMin, AType);
    // The right end only follows the axis, so counting it would make the axis range depend on
    // itself. With a start at 2 and the end stretched to 100, both limits become 2.
    if (DrawRight && AType == 'x') {
        kMax = kMin;
    }
    return result;
}

std::int32_t TvbkCurve::GetNameWidth(TvbkCanvas& ACanvas) const
{
    FNameFont.SetFont(ACanvas);
    return ACanvas.TextWidth(FName.Value());
}

std::int32_t TvbkCurve::GetNameHeight(TvbkCanvas& ACanvas) const
{
    FNameFont.SetFont(ACanvas);
    return ACanvas.TextHeight(FName.Value());
}

namespace {

// The larger of the two millimetre readings, in millimetres.
void ToMillimetres(TvbkUnitValue& V, const TConvFactor& Factor)
{
    // The value is converted before the type changes, since Valuemm has to read it in its present
    // unit.
    V.SetUnitValue(std::max(V.Valuemm(Factor[0]), V.Valuemm(Factor[1])));
    V.SetUnitType(utmm);
}

}  // namespace

// Changes the curve in place and keeps what it overwrites in the Old fields. Each call needs one
// RestoreFromPrint with the same AddWidth and AllBlack; a second call before that would save the
// already converted values and lose the originals.
void TvbkCurve::PrepareForPrint(const TConvFactor& Factor, std::int32_t AddWidth, bool AllBlack)
{
    SetWidth(Width() + AddWidth);
    if (AllBlack) {
        OldLineColor = Color();
        SetColor(clBlack);
        TvbkFontData font = FCurveLabel.LabelFont().Value();
        OldFontColor = font.Color;
        font.Color = clBlack;
        FCurveLabel.LabelFont().SetValue(font);
    }
    OldPointsSize.Assign(FCurveStyle.PointsSize());
    OldTickLength.Assign(FCurveLabel.TickLength());
    OldTickSpace.Assign(FCurveLabel.TickSpace());
    ToMillimetres(FCurveStyle.PointsSize(), Factor);
    ToMillimetres(FCurveLabel.TickLength(), Factor);
    ToMillimetres(FCurveLabel.TickSpace(), Factor);
}

void TvbkCurve::RestoreFromPrint(std::int32_t AddWidth, bool AllBlack)
{
    SetWidth(Width() - AddWidth);
    if (AllBlack) {
        // OldLineColor and OldFontColor are filled only when PrepareForPrint ran with AllBlack.
        SetColor(OldLineColor);
        TvbkFontData font = FCurveLabel.LabelFont().Value();
        font.Color = OldFontColor;
        FCurveLabel.LabelFont().SetValue(font);
    }
    FCurveStyle.PointsSize().Assign(OldPointsSize);
    FCurveLabel.TickLength().Assign(OldTickLength);
    FCurveLabel.TickSpace().Assign(OldTickSpace);
}

void TvbkCurve::SaveToIni(const std::string& Section, TvbkBinaryIniFile& AIni) const
{
    TvbkACurve::SaveToIni(Section, AIni);
    FCurveLabel.SaveToIni(Section, "CB", AIni);
    FName.SaveToIni(Section, "NM", AIni);
    FNameFont.SaveToIni(Section, "NF", AIni);
    AIni.WriteInteger(Section, "CT", FCurveType);
    AIni.WriteString(Section, "TN", FTypeName);
    AIni.WriteInteger(Section, "XL", FXLen);
    AIni.WriteInteger(Section, "XD", FXDec);
    AIni.WriteInteger(Section, "YL", FYLen);
    AIni.WriteInteger(Section, "YD", FYDec);
}

// Each key must match the one in SaveToIni; an integer key that is absent reads as 0.
void TvbkCurve::LoadFromIni(const std::string& Section, TvbkBinaryIniFile& AIni)
{
    TvbkACurve::LoadFromIni(Section, AIni);
    FCurveLabel.LoadFromIni(Section, "CB", AIni);
    FName.LoadFromIni(Section, "NM", AIni);
    FNameFont.LoadFromIni(Section, "NF", AIni);
    FCurveType = AIni.ReadInteger(Section, "CT", 0);
    FTypeName = AIni.ReadString(Section, "TN", "");
    FXLen = AIni.ReadInteger(Section, "XL", 0);
    FXDec = AIni.ReadInteger(Section, "XD", 0);
    FYLen = AIni.ReadInteger(Section, "YL", 0);
    FYDec = AIni.ReadInteger(Section, "YD", 0);
}

// The values written here carry no keys, so their order is the format. One added or moved without
// the same change in LoadFromFile shifts everything read after it.
void TvbkCurve::SaveToFile(std::ostream& F) const
{
    TvbkACurve::SaveToFile(F);
    FCurveLabel.SaveToFile(F);
    vbkWriteI32(F, FCurveType);
    BlockWriteString(F, FTypeName);
    FName.SaveToFile(F);
    FNameFont.SaveToFile(F);
    vbkWriteI32(F, FXLen);
    vbkWriteI32(F, FXDec);
    vbkWriteI32(F, FYLen);
    vbkWriteI32(F, FYDec);
}

void TvbkCurve::LoadFromFile(std::istream& F)
{
    TvbkACurve::LoadFromFile(F);
    FCurveLabel.LoadFromFile(F);
    FCurveType = vbkReadI32(F);
    BlockReadString(F, FTypeName);
    FName.LoadFromFile(F);
    FNameFont.LoadFromFile(F);
    FXLen = vbkReadI32(F);
    FXDec = vbkReadI32(F);
    FYLen = vbkReadI32(F);
    FYDec = vbkReadI32(F);
}
