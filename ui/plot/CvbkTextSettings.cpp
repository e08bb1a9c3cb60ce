/*
 * Places, measures, draws and stores one text of a plot. XPos and YPos hold data coordinates or
 * pixels, depending on the anchor, and ScreenInfo is the geometry they belong to; AnchorPixel
 * turns them into a pixel of the owner's present drawing area. CalcTextBox builds the corners and
 * the centre from that pixel, and selection and the frame outline rely on them. Changes of mode or
 * axis range and printing rewrite the position, with PrepareForPrint and RestoreFromPrint used as
 * a pair around the output. The ini form is keyed, while the file form depends on the order of its
 * fields.
 */
#include "CvbkTextSettings.h"

#include "CvbkPlotSettings.h"
#include "UvbkPlotCoordinates.h"
#include "UvbkUntypedFile.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.CheckedMath.h"
#include "vbkGrphUtil.h"
#include "vbkMath.h"

#include <cmath>
#include <exception>

namespace {

// The plot frame of a geometry.
struct TFrameEdges {
    // Pixel positions counted from the left and top of the drawing area, not margin widths.
    std::int32_t Left, Right, Top, Bottom;
};
// The right and bottom margins are turned into positions: an area 800 wide with a right margin of
// 50 has its right edge at 750.
TFrameEdges EdgesOf(const TScreenInfo& G)
{
    return {G.XLeftPix, PixSub(G.DrawAreaHorz, G.XRightPix), G.YTopPix, PixSub(G.DrawAreaVert, G.YBottomPix)};
}

// Where a pixel lies against the frame in one direction, and how far from
// the edge it is measured from.
enum class TPlace { BeforeFrame, AfterFrame, FromStart, FromEnd };
// Dist has no sign; Place tells which edge it counts from and in which direction.
struct TRelative {
    TPlace Place;
    std::int32_t Dist;
};
// With a frame from 100 to 700 in an area of 800, pixel 80 is 20 before the frame, 300 is 200 from
// the start, 500 is 200 from the end and 750 is 50 after the frame. The halves are split at the
// middle of the drawing area, not of the frame.
TRelative Relate(std::int32_t P, std::int32_t Start, std::int32_t End, std::int32_t DrawArea)
{
    if (P <= Start) {
        return {TPlace::BeforeFrame, PixSub(Start, P)};
    }
    if (P >= End) {
        return {TPlace::AfterFrame, PixSub(P, End)};
    }
    if (P <= DrawArea / 2.0) {
        return {TPlace::FromStart, PixSub(P, Start)};
    }
    return {TPlace::FromEnd, PixSub(End, P)};
}
// The reverse of Relate on a new frame. Distances outside the frame keep their pixels, since
// margins do not grow with the frame; those inside are multiplied by Ratio. With Start 50 and
// Ratio 0.5, a distance of 200 from the start gives pixel 150.
std::int32_t Place(const TRelative& R, std::int32_t Start, std::int32_t End, double Ratio)
{
    switch (R.Place) {
    case TPlace::BeforeFrame:
        return PixSub(Start, R.Dist);
    case TPlace::AfterFrame:
        return PixAdd(End, R.Dist);
    case TPlace::FromStart:
        return PixAdd(Start, RoundHalfEven(R.Dist * Ratio));
    case TPlace::FromEnd:
        break;
    }
    return PixSub(End, RoundHalfEven(R.Dist * Ratio));
}

// The order is the file format and must match ReadScreenInfo: vertical before horizontal area,
// maximum before minimum. The two type bytes and six bytes of padding fill eight, so the record is
// 24 + 32 + 8 + 16 = 80 bytes long.
void WriteScreenInfo(std::ostream& F, const TScreenInfo& G)
{
    for (std::int32_t v : {G.XLeftPix, G.XRightPix, G.YTopPix, G.YBottomPix, G.DrawAreaVert, G.DrawAreaHorz}) {
        vbkWriteI32(F, v);
    }
    for (double v : {G.XMax, G.XMin, G.YMax, G.YMin}) {
        vbkWriteF64(F, v);
    }
    vbkWriteU8(F, G.XAxisType);
    vbkWriteU8(F, G.YAxisType);
    const unsigned char pad[6] = {};
    vbkWriteBytes(F, pad, sizeof pad);
    vbkWriteF64(F, G.ConvX);
    vbkWriteF64(F, G.ConvY);
}

void ReadScreenInfo(std::istream& F, TScreenInfo& G)
{
    for (std::int32_t* v : {&G.XLeftPix, &G.XRightPix, &G.YTopPix, &G.YBottomPix, &G.DrawAreaVert, &G.DrawAreaHorz}) {
        *v = vbkReadI32(F);
    }
    for (double* v : {&G.XMax, &G.XMin, &G.YMax, &G.YMin}) {
        *v = vbkReadF64(F);
    }
    for (TAxisType* t : {&G.XAxisType, &G.YAxisType}) {
        const std::uint8_t v = vbkReadU8(F);
        // A byte beyond the known axis types is consumed but ignored, and the axis keeps the type
        // it had.
        if (v <= atLog) {
            *t = static_cast<TAxisType>(v);
        }
    }
    unsigned char pad[6];
    // The padding has to be read, or ConvX and ConvY would start six bytes too early.
    vbkReadBytes(F, pad, sizeof pad);
    G.ConvX = vbkReadF64(F);
    G.ConvY = vbkReadF64(F);
}

}  // namespace

TvbkTextSettings::TvbkTextSettings(TvbkPlotTarget* AOwner) : TheOwner(AOwner)
{
    FTextAnchor.SetValue(taCoordinates);
}

// TheOwner is not copied: a text stays with the drawing target it was built for, whatever the
// source belongs to.
void TvbkTextSettings::Assign(const TvbkTextSettings& Source)
{
    SetText(Source.FText);
    TextType = Source.TextType;
    SetTextFont(Source.FTextFont);
    SetAngle(Source.FAngle);
    TextAlignment = Source.TextAlignment;
    SetTextAnchor(Source.FTextAnchor);
    TextBox = Source.TextBox;
    XPos = Source.XPos;
    YPos = Source.YPos;
    XCenter = Source.XCenter;
    YCenter = Source.YCenter;
    ScreenInfo = Source.ScreenInfo;
    SetTextInvisible(Source.FTextInvisible);
}

// The geometry must be the one the position was taken in, because later conversions read X and Y
// against it.
void TvbkTextSettings::SetPosition(double X, double Y, const TScreenInfo& AScreenInfo)
{
    XPos = X;
    YPos = Y;
    ScreenInfo = AScreenInfo;
}

// The stored angle counts only for the angular alignment; with the others the text is drawn level
// even if an angle is set.
double TvbkTextSettings::BoxAngle() const
{
    return TextAlignment == taAngular ? FAngle.Value() : 0.0;
}

// Carries a pixel of the stored geometry over to the owner's present drawing area.
void TvbkTextSettings::ScreenToScreen(double Xc, double Yc, std::int32_t& X, std::int32_t& Y) const
{
    const TDrawArea area = TheOwner->DrawArea();
    const double w = area.DrawAreaHorz;
    const double h = area.DrawAreaVert;
    // Here the whole area is scaled, margins included: pixel 200 of 800 becomes 400 of 1600.
    if (FWysiwygMode) {
        X = RoundHalfEven(Divide(Xc * w, ScreenInfo.DrawAreaHorz));
        Y = RoundHalfEven(Divide(Yc * h, ScreenInfo.DrawAreaVert));
        return;
    }
    const std::int32_t left = TheOwner->XLeft().MarginPix();
    const std::int32_t right = TheOwner->XRight().MarginPix();
    const std::int32_t top = TheOwner->YTop().MarginPix();
    const std::int32_t bottom = TheOwner->YBottom().MarginPix();
    // In doubles: a stored geometry (from a file) may pass the 32-bit
    // integers in between; a position beyond them raises as Round does.
    const double frameW =
        static_cast<double>(ScreenInfo.DrawAreaHorz) - ScreenInfo.XLeftPix - ScreenInfo.XRightPix;
    const double frameH =
        static_cast<double>(ScreenInfo.DrawAreaVert) - ScreenInfo.YTopPix - ScreenInfo.YBottomPix;
    // Outside that mode the place within the frame is kept. With a stored area of 800 and margins
    // of 100, pixel 400 lies 300 into a frame of 600. On an area of 1600 with margins of 200 the
    // frame is 1200 wide, so x is 600 and X becomes 800.
    const std::int32_t x = RoundHalfEven(Divide((Xc - ScreenInfo.XLeftPix) * (w - left - right), frameW));
    const std::int32_t y = RoundHalfEven(Divide((Yc - ScreenInfo.YTopPix) * (h - top - bottom), frameH));
    X = PixAdd(x, left);
    Y = PixAdd(y, top);
}

void TvbkTextSettings::AnchorPixel(std::int32_t& X, std::int32_t& Y) const
{
    if (FTextAnchor.Value() == taCoordinates) {
        TheOwner->CoordinateToScreen(XPos, YPos, X, Y);
    } else {
        ScreenToScreen(XPos, YPos, X, Y);
    }
}

// Recomputes the corners and the centre from the anchor, the font and the alignment. The corners
// run top left, bottom left, bottom right, top right as seen along the text, and the outline in
// WriteText depends on that order.
void TvbkTextSettings::CalcTextBox()
{
    std::int32_t px = 0, py = 0;
    try {
        AnchorPixel(px, py);
    } catch (const std::exception&) {
        // If the position has no pixel, the box and centre of the last successful call stay in
        // place.
        return;
    }
    TvbkCanvas& canvas = TheOwner->Canvas();
    // The text is measured on the owner's canvas, so its font is put back afterwards.
    const TvbkFontData saved = canvas.Font;
    FTextFont.SetFont(canvas);
    const TSize e = canvas.TextExtent(FText.Value());
    canvas.Font = saved;
    const std::int32_t w = e.cx;
    const std::int32_t h = e.cy;
    if (TextAlignment == taAngular) {
        const double r = FAngle.Value();
        // The anchor is the bottom left corner, c2, and c1 lies one text height above it, turned
        // with the text. For a quarter turn with w 40 and h 10, c1 is (px - 10, py), c4 is (px -
        // 10, py - 40) and the centre is (px - 5, py - 20).
        const std::int32_t hs = RoundHalfEven(h * std::sin(r));
        const std::int32_t hc = RoundHalfEven(h * std::cos(r));
        const TPoint c1{px - hs, py - hc};
        const TPoint c2{c1.X + hs, c1.Y + hc};
        const TPoint c4{c1.X + RoundHalfEven(w * std::cos(r)), c1.Y - RoundHalfEven(w * std::sin(r))};
        const TPoint c3{c4.X + hs, c4.Y + hc};
        TextBox = {c1, c2, c3, c4};
        XCenter = c1.X + RoundHalfEven(w / 2.0 * std::cos(r) + h / 2.0 * std::sin(r));
        YCenter = c1.Y - RoundHalfEven(w / 2.0 * std::sin(r) - h / 2.0 * std::cos(r));
        return;
    }
    // The default puts the anchor at the bottom left corner; the cases below shift the box by its
    // full or half width and height. A centred text 41 wide starts 20 to the left of the anchor.
    TPoint tl{px, py - h};
    switch (TextAlignment) {
    case taCenterHorizontal:
        tl = {px - Div(w, 2), py - h};
        break;
    case taCenterVertical:
        tl = {px, py - Div(h, 2)};
        break;
    case taNormalRight:
        tl = {px - w, py - h};
        break;
    case taCenterVerticalRight:
        tl = {px - w, py - Div(h, 2)};
        break;
    default:
        break;
    }
    TextBox = {tl, TPoint{tl.X, tl.Y + h}, TPoint{tl.X + w, tl.Y + h}, TPoint{tl.X + w, tl.Y}};
    XCenter = Div(tl.X + tl.X + w, 2);
    YCenter = Div(tl.Y + tl.Y + h, 2);
}

void TvbkTextSettings::Update()
{
    CalcTextBox();
}

void TvbkTextSettings::SetScale(double AScale)
{
    FTextFont.SetScale(AScale);
    // The scale changes the size of the font and so the extent of the text; without this the box
    // would still fit the old size.
    CalcTextBox();
}

// Switches the mode and moves the text along with the changed geometry. If its data point is in
// view, the text stays on that point; otherwise it keeps its relation to the frame edges.
// Everything read from the old geometry has to be worked out before ScreenInfo is replaced.
void TvbkTextSettings::SetWysiwygMode(bool AMode)
{
    if (AMode != FWysiwygMode) {
        FWysiwygMode = AMode;
        const bool coords = FTextAnchor.Value() == taCoordinates;
        // The data point of the text, and whether it stays in view.
        double dx = XPos, dy = YPos;
        bool follow = false;
        try {
            if (!coords) {
                // A screen-anchored text has only pixels, so its data point is found through the
                // geometry those pixels were taken in.
                vbkScreenToCoordinate(ScreenInfo, RoundHalfEven(XPos), RoundHalfEven(YPos), dx, dy);
            }
            follow = TheOwner->CoordinatesInside(dx, dy);
        } catch (const std::exception&) {
            follow = false;
        }
        // Otherwise its pixels relative to the old frame.
        bool related = false;
        TRelative rx{}, ry{};
        const TFrameEdges old = EdgesOf(ScreenInfo);
        // Reached when the data point is out of view or could not be computed.
        if (!follow) {
            try {
                std::int32_t px = 0, py = 0;
                if (coords) {
                    vbkCoordinateToScreen(ScreenInfo, XPos, YPos, px, py);
                } else {
                    px = RoundHalfEven(XPos);
                    py = RoundHalfEven(YPos);
                }
                rx = Relate(px, old.Left, old.Right, ScreenInfo.DrawAreaHorz);
                ry = Relate(py, old.Top, old.Bottom, ScreenInfo.DrawAreaVert);
                related = true;
            } catch (const std::exception&) {
                related = false;
            }
        }
        // From here on ScreenInfo describes the new geometry; old, rx and ry carry what is still
        // needed of the previous one. The area sizes are then set from the owner's own height and
        // width.
        TheOwner->GetScreenInfo(ScreenInfo);
        ScreenInfo.DrawAreaVert = TheOwner->Height();
        ScreenInfo.DrawAreaHorz = TheOwner->Width();
        const TFrameEdges now = EdgesOf(ScreenInfo);
        try {
            if (follow) {
                // A text anchored to data needs no change here, as its coordinates already name
                // the point it follows.
                if (!coords) {
                    std::int32_t px = 0, py = 0;
                    vbkCoordinateToScreen(ScreenInfo, dx, dy, px, py);
                    XPos = px;
                    YPos = py;
                }
            } else if (related) {
                // Growth of the frame in each direction: from 600 to 300 pixels wide gives 0.5, so
                // a text 200 inside the left edge ends up 100 inside it.
                const double rw = Divide(now.Right - now.Left, static_cast<double>(old.Right - old.Left));
                const double rh = Divide(now.Bottom - now.Top, static_cast<double>(old.Bottom - old.Top));
                const std::int32_t px = Place(rx, now.Left, now.Right, rw);
                const std::int32_t py = Place(ry, now.Top, now.Bottom, rh);
                if (coords) {
                    vbkScreenToCoordinate(ScreenInfo, px, py, XPos, YPos);
                } else {
                    XPos = px;
                    YPos = py;
                }
            }
        } catch (const std::exception&) {
            // The position stays where it was.
        }
    }
    // Outside the test above, so the font receives the mode even when it has not changed for the
    // text.
    FTextFont.SetWysiwygMode(AMode);
}

// Brings back a data-anchored text that new axis ranges have put out of view. It takes the pixel
// it had in the stored geometry and the data coordinates the owner now gives that pixel. If x = 5
// was at pixel 400, the middle of a linear axis from 0 to 10, and the same frame now shows 20 to
// 40, XPos becomes 30.
void TvbkTextSettings::NewMaxMin()
{
    if (FTextAnchor.Value() != taCoordinates || TheOwner->CoordinatesInside(XPos, YPos)) {
        return;
    }
    std::int32_t px = 0, py = 0;
    vbkCoordinateToScreen(ScreenInfo, XPos, YPos, px, py);
    TheOwner->ScreenToCoordinate(px, py, XPos, YPos);
}

void TvbkTextSettings::WriteText(TvbkCanvas& ACanvas)
{
    FTextFont.SetFont(ACanvas);
    std::int32_t px = 0, py = 0;
    try {
        AnchorPixel(px, py);
    } catch (const std::exception&) {
        return;
    }
    // PrepareForPrint has already put these positions in printer pixels, so converting them
    // through ScreenToScreen would scale them twice. The flags are separate because a text may lie
    // in a margin in one direction only.
    if (TheOwner->Printing() && FTextAnchor.Value() == taScreen) {
        if (FPrnX) {
            px = RoundHalfEven(XPos);
        }
        if (FPrnY) {
            py = RoundHalfEven(YPos);
        }
    }
    const TBrushStyle savedBrush = ACanvas.Brush.Style;
    // The text is still drawn: the setting only clears the brush during the output.
    if (FTextInvisible.Value()) {
        ACanvas.Brush.Style = bsClear;
    }
    const double r = BoxAngle();
    // Makes room for the frame by moving 2 px along and 2 px down the text. That is (2, 2) for
    // level text and (2, -2) for a quarter turn.
    if (TextFrame != tfNone) {
        px += RoundHalfEven(2 * std::cos(r) + 2 * std::sin(r));
        py += RoundHalfEven(2 * std::cos(r) - 2 * std::sin(r));
    }
    const std::string& text = FText.Value();
    switch (TextAlignment) {
    case taNormal:
        TextOutBottomLeft(px, py, ACanvas, text);
        break;
    case taAngular:
        TextOutRotated(px, py, FAngle.Value(), ACanvas, text);
        break;
    case taCenterHorizontal:
        TextOutBottomCenter(px, py, ACanvas, text);
        break;
    case taCenterVertical:
        TextOutLeftMiddle(px, py, ACanvas, text);
        break;
    case taNormalRight:
        TextOutBottomRight(px, py, ACanvas, text);
        break;
    case taCenterVerticalRight:
        TextOutRightMiddle(px, py, ACanvas, text);
        break;
    }
    if (TextFrame != tfNone) {
        // The box is computed from the anchor again and so does not contain the shift just added
        // to px and py.
        CalcTextBox();
        if (TextFrame == tfRect) {
            const TvbkPen savedPen = ACanvas.Pen;
            ACanvas.Pen.Color = clBlack;
            ACanvas.Pen.Style = psSolid;
            ACanvas.Pen.Width = 1;
            ACanvas.Pen.Mode = pmCopy;
            // The text was moved 2 px along and 2 px down its lines; the
            // outline keeps the box's first corner and grows by 4 px in
            // both directions of the (rotated) text, so that it runs 2 px
            // clear of the moved text on every side.
            const double ax = std::cos(r), ay = -std::sin(r);  // along the text
            const double dx = std::sin(r), dy = std::cos(r);   // down the text
            // For level text with a box from (10, 10) to (50, 20), the outline runs to (54, 24)
            // around text moved to (12, 12) to (52, 22).
            const TPoint along{RoundHalfEven(4 * ax), RoundHalfEven(4 * ay)};
            const TPoint down{RoundHalfEven(4 * dx), RoundHalfEven(4 * dy)};
            const TPoint& c1 = TextBox[0];
            const TPoint f2{TextBox[1].X + down.X, TextBox[1].Y + down.Y};
            const TPoint f3{TextBox[2].X + down.X + along.X, TextBox[2].Y + down.Y + along.Y};
            const TPoint f4{TextBox[3].X + along.X, TextBox[3].Y + along.Y};
            ACanvas.Polyline({c1, f2, f3, f4, c1});
            ACanvas.Pen = savedPen;
        }
    }
    ACanvas.Brush.Style = savedBrush;
}

// Measures to the centre left by the last CalcTextBox, so it is only as current as that call. The
// differences are taken in doubles, which keeps distant pixels from overflowing: offsets of 30 and
// 40 give 50.
std::int32_t TvbkTextSettings::GetMinDist(std::int32_t X, std::int32_t Y) const
{
    const double dx = static_cast<double>(X) - XCenter;
    const double dy = static_cast<double>(Y) - YCenter;
    return RoundHalfEven(std::sqrt(dx * dx + dy * dy));
}

void TvbkTextSettings::IndicateSelected()
{
    for (const TPoint& c : TextBox) {
        double xc = 0, yc = 0;
        try {
            // The box is in pixels but DrawSquare is given data coordinates. A corner that cannot
            // be converted is left out and the others are still marked.
            TheOwner->ScreenToCoordinate(c.X, c.Y, xc, yc);
        } catch (const std::exception&) {
            continue;
        }
        TheOwner->DrawSquare(xc, yc);
    }
}

// Moves a screen-anchored text lying in a margin so that its distance to the frame is the same in
// millimetres on paper. Texts inside the frame are left alone, as ScreenToScreen scales them. Run
// it once for each RestoreFromPrint: a second run could save printer pixels as the old position.
void TvbkTextSettings::PrepareForPrint()
{
    if (FTextAnchor.Value() != taScreen) {
        return;
    }
    const TFrameEdges e = EdgesOf(ScreenInfo);
    const TConvFactor f = TheOwner->ConvFactor();
    const TDrawArea area = TheOwner->DrawArea();
    // Both factors are divisors below. If either is not positive, this direction keeps its
    // position and prints through the normal conversion.
    if (ScreenInfo.ConvX > 0 && f[0] > 0) {
        if (XPos <= e.Left) {
            OldXPos = XPos;
            FPrnX = true;
            // With the edge at 100, XPos 60 and ConvX 4, the text is 10 mm outside the frame. A
            // printed margin of 25 mm and a factor of 12 then give (25 - 10) * 12 = 180.
            const double d = (e.Left - XPos) / ScreenInfo.ConvX;
            XPos = (TheOwner->XLeft().Marginmm() - d) * f[0];
        } else if (XPos >= e.Right) {
            OldXPos = XPos;
            FPrnX = true;
            const double d = (XPos - e.Right) / ScreenInfo.ConvX;
            // The same from the far side: an area of 2400 at factor 12 is 200 mm wide, so a margin
            // of 25 mm and a distance of 10 mm give 185 mm, or pixel 2220.
            XPos = (area.DrawAreaHorz / f[0] - TheOwner->XRight().Marginmm() + d) * f[0];
        }
    }
    if (ScreenInfo.ConvY > 0 && f[1] > 0) {
        if (YPos <= e.Top) {
            OldYPos = YPos;
            FPrnY = true;
            const double d = (e.Top - YPos) / ScreenInfo.ConvY;
            YPos = (TheOwner->YTop().Marginmm() - d) * f[1];
        } else if (YPos >= e.Bottom) {
            OldYPos = YPos;
            FPrnY = true;
            const double d = (YPos - e.Bottom) / ScreenInfo.ConvY;
            YPos = (area.DrawAreaVert / f[1] - TheOwner->YBottom().Marginmm() + d) * f[1];
        }
    }
}

void TvbkTextSettings::RestoreFromPrint()
{
    // Only directions that were really moved are put back, so a call without a preparation changes
    // nothing.
    if (FPrnX) {
        XPos = OldXPos;
    }
    if (FPrnY) {
        YPos = OldYPos;
    }
    FPrnX = false;
    FPrnY = false;
}

void TvbkTextSettings::SaveToIni(const std::string& Section, TvbkBinaryIniFile& Ini) const
{
    FText.SaveToIni(Section, "TX", Ini);
    FTextFont.SaveToIni(Section, "TF", Ini);
    FAngle.SaveToIni(Section, "AG", Ini);
    FTextInvisible.SaveToIni(Section, "TI", Ini);
    FTextAnchor.SaveToIni(Section, "TA", Ini);
    Ini.WriteInteger(Section, "TT", TextType);
    Ini.WriteInteger(Section, "TL", TextAlignment);
    Ini.WriteFloat(Section, "XP", XPos);
    Ini.WriteFloat(Section, "YP", YPos);
    Ini.WriteInteger(Section, "XC", XCenter);
    Ini.WriteInteger(Section, "YC", YCenter);
    for (int i = 0; i < 4; ++i) {
        // The first digit is the corner, the second 1 for X and 2 for Y: TB_32 is the Y of the
        // third corner.
        const std::string k = "TB_" + std::to_string(i + 1);
        Ini.WriteInteger(Section, k + "1", TextBox[static_cast<std::size_t>(i)].X);
        Ini.WriteInteger(Section, k + "2", TextBox[static_cast<std::size_t>(i)].Y);
    }
    const TScreenInfo& g = ScreenInfo;
    Ini.WriteInteger(Section, "SI_XLeftPix", g.XLeftPix);
    Ini.WriteInteger(Section, "SI_XRightPix", g.XRightPix);
    Ini.WriteInteger(Section, "SI_YTopPix", g.YTopPix);
    Ini.WriteInteger(Section, "SI_YBottomPix", g.YBottomPix);
    Ini.WriteInteger(Section, "SI_DrawAreaVert", g.DrawAreaVert);
    Ini.WriteInteger(Section, "SI_DrawAreaHorz", g.DrawAreaHorz);
    Ini.WriteFloat(Section, "SI_XMax", g.XMax);
    Ini.WriteFloat(Section, "SI_XMin", g.XMin);
    Ini.WriteFloat(Section, "SI_YMax", g.YMax);
    Ini.WriteFloat(Section, "SI_YMin", g.YMin);
    Ini.WriteInteger(Section, "SI_XAxisType", g.XAxisType);
    Ini.WriteInteger(Section, "SI_YAxisType", g.YAxisType);
    Ini.WriteFloat(Section, "SI_ConvX", g.ConvX);
    Ini.WriteFloat(Section, "SI_ConvY", g.ConvY);
}

// Missing keys are treated in two ways: type, alignment, position and centre fall back to fixed
// defaults, while the corners and the geometry keep the values the object already has.
void TvbkTextSettings::LoadFromIni(const std::string& Section, TvbkBinaryIniFile& Ini)
{
    FText.LoadFromIni(Section, "TX", Ini);
    FTextFont.LoadFromIni(Section, "TF", Ini);
    FAngle.LoadFromIni(Section, "AG", Ini);
    FTextInvisible.LoadFromIni(Section, "TI", Ini);
    FTextAnchor.LoadFromIni(Section, "TA", Ini);
    TextType = Ini.ReadInteger(Section, "TT", 1);
    const std::int32_t align = Ini.ReadInteger(Section, "TL", 0);
    // The number is tested before the cast, so a value outside the enumeration, such as 99,
    // becomes taNormal.
    TextAlignment = align >= taNormal && align <= taCenterVerticalRight ? static_cast<TTextAlignment>(align) : taNormal;
    XPos = Ini.ReadFloat(Section, "XP", 0);
    YPos = Ini.ReadFloat(Section, "YP", 0);
    XCenter = Ini.ReadInteger(Section, "XC", 0);
    YCenter = Ini.ReadInteger(Section, "YC", 0);
    for (int i = 0; i < 4; ++i) {
        const std::string k = "TB_" + std::to_string(i + 1);
        TPoint& c = TextBox[static_cast<std::size_t>(i)];
        c.X = Ini.ReadInteger(Section, k + "1", c.X);
        c.Y = Ini.ReadInteger(Section, k + "2", c.Y);
    }
    TScreenInfo& g = ScreenInfo;
    g.XLeftPix = Ini.ReadInteger(Section, "SI_XLeftPix", g.XLeftPix);
    g.XRightPix = Ini.ReadInteger(Section, "SI_XRightPix", g.XRightPix);
    g.YTopPix = Ini.ReadInteger(Section, "SI_YTopPix", g.YTopPix);
    g.YBottomPix = Ini.ReadInteger(Section, "SI_YBottomPix", g.YBottomPix);
    g.DrawAreaVert = Ini.ReadInteger(Section, "SI_DrawAreaVert", g.DrawAreaVert);
    g.DrawAreaHorz = Ini.ReadInteger(Section, "SI_DrawAreaHorz", g.DrawAreaHorz);
    g.XMax = Ini.ReadFloat(Section, "SI_XMax", g.XMax);
    g.XMin = Ini.ReadFloat(Section, "SI_XMin", g.XMin);
    g.YMax = Ini.ReadFloat(Section, "SI_YMax", g.YMax);
    g.YMin = Ini.ReadFloat(Section, "SI_YMin", g.YMin);
    for (auto [t, key] : {std::pair{&g.XAxisType, "SI_XAxisType"}, std::pair{&g.YAxisType, "SI_YAxisType"}}) {
        const std::int32_t v = Ini.ReadInteger(Section, key, *t);
        // Any other number leaves the axis type unchanged.
        if (v == atLinear || v == atLog) {
            *t = static_cast<TAxisType>(v);
        }
    }
    g.ConvX = Ini.ReadFloat(Section, "SI_ConvX", g.ConvX);
    g.ConvY = Ini.ReadFloat(Section, "SI_ConvY", g.ConvY);
}

// The fields carry no names, so their order and widths are the format. A change here needs the
// same change in LoadFromFile and may alter the smallest record size that TvbkTextList checks its
// count against.
void TvbkTextSettings::SaveToFile(std::ostream& F) const
{
    FText.SaveToFile(F);
    vbkWriteI32(F, TextType);
    FTextFont.SaveToFile(F);
    FAngle.SaveToFile(F);
    vbkWriteU8(F, TextAlignment);
    vbkWriteF64(F, XPos);
    vbkWriteF64(F, YPos);
    vbkWriteI32(F, XCenter);
    vbkWriteI32(F, YCenter);
    for (const TPoint& c : TextBox) {
        vbkWriteI32(F, c.X);
        vbkWriteI32(F, c.Y);
    }
    FTextAnchor.SaveToFile(F);
    WriteScreenInfo(F, ScreenInfo);
    FTextInvisible.SaveToFile(F);
}

void TvbkTextSettings::LoadFromFile(std::istream& F)
{
    FText.LoadFromFile(F);
    TextType = vbkReadI32(F);
    FTextFont.LoadFromFile(F);
    FAngle.LoadFromFile(F);
    const std::uint8_t align = vbkReadU8(F);
    // An unknown alignment keeps the present one, unlike the ini form, which falls back to
    // taNormal. The byte is consumed either way, so the fields after it stay in step.
    if (align <= taCenterVerticalRight) {
        TextAlignment = static_cast<TTextAlignment>(align);
    }
    XPos = vbkReadF64(F);
    YPos = vbkReadF64(F);
    XCenter = vbkReadI32(F);
    YCenter = vbkReadI32(F);
    for (TPoint& c : TextBox) {
        c.X = vbkReadI32(F);
        c.Y = vbkReadI32(F);
    }
    FTextAnchor.LoadFromFile(F);
    ReadScreenInfo(F, ScreenInfo);
    FTextInvisible.LoadFromFile(F);
}
