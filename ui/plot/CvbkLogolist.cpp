/*
 * Keeps an ordered list of text lines, each with its own font, and draws it at one corner of the
 * plot frame: DrawLogo stacks the lines in a box inside the frame, DrawTitle sets them side by
 * side in a row outside it. Both draw nothing while LogoRect is false, and both measure the lines
 * first and paint the rectangle before the texts, which it would otherwise cover. Callers count
 * lines from 1, while the vector and the cursor of StartTraverse and GetNext count from 0. The
 * list is stored in a binary ini section or as a sequential record, whose fields must be read in
 * the order they are written.
 */
#include "CvbkLogolist.h"

#include "CvbkMessageService.h"
#include "CvbkPlotSettings.h"
#include "UvbkUntypedFile.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Base.StringUtils.h"
#include "vbkComType.h"
#include "vbkGrphUtil.h"
#include "vbkMath.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A copy of the given font, or Times New Roman in size 10 for nullptr. The loaders also start from
// this default, so fields they do not read keep defined values.
TvbkFontData LineFont(const TvbkFontData* AFont)
{
    if (AFont != nullptr) {
        return *AFont;
    }
    TvbkFontData f = vbkDefaultFont();
    f.Name = "Times New Roman";
    vbkSetFontSize(f, 10);
    return f;
}

// The smallest record of a line: name field, colour, size, style and an
// empty text.
constexpr std::int64_t MinLineBytes = 32 + 4 + 4 + 1 + 4;

}  // namespace

// --- TvbkStringData ---------------------------------------------------------------

TvbkStringData::TvbkStringData(const LogoType& AData) : FLine(AData.Line), FFont(LineFont(AData.Font)) {}

// Without a font the line keeps the one it has, whereas a new line made without a font gets the
// default of LineFont.
void TvbkStringData::Put(const LogoType& AData)
{
    FLine = AData.Line;
    if (AData.Font != nullptr) {
        FFont = *AData.Font;
    }
}

// --- TvbkLogoList ------------------------------------------------------------------

void TvbkLogoList::Clear()
{
    FLines.clear();
    FCursor = 0;
}

// The cursor is exchanged with the lines, since it is a position in them.
void TvbkLogoList::Swap(TvbkLogoList& Other)
{
    std::swap(WysiwygMode, Other.WysiwygMode);
    std::swap(Scale, Other.Scale);
    std::swap(LogoRectInfo, Other.LogoRectInfo);
    std::swap(LogoRect, Other.LogoRect);
    std::swap(Outlined, Other.Outlined);
    std::swap(FLines, Other.FLines);
    std::swap(FCursor, Other.FCursor);
}

// The font is copied into the new line, so the pointer in AData need only be valid during the
// call; the loaders pass a local font.
void TvbkLogoList::Add(const LogoType& AData)
{
    FLines.push_back(std::make_unique<TvbkStringData>(AData));
}

// Doubles as the range check of the other methods: an index that names a line comes back
// unchanged, while 0, negative values and those past the end give -1.
std::int32_t TvbkLogoList::Position(std::int32_t AIndex) const
{
    return AIndex >= 1 && AIndex <= GetNumber() ? AIndex : -1;
}

void TvbkLogoList::Insert(std::int32_t AIndex, const LogoType& AData)
{
    if (AIndex < 1) {
        return;
    }
    if (AIndex <= GetNumber()) {
        FLines.insert(FLines.begin() + (AIndex - 1), std::make_unique<TvbkStringData>(AData));
        return;
    }
    while (GetNumber() < AIndex) {
        Add(AData);
    }
}

void TvbkLogoList::Put(std::int32_t AIndex, const LogoType& AData)
{
    if (AIndex < 1) {
        return;
    }
    if (AIndex <= GetNumber()) {
        FLines[static_cast<std::size_t>(AIndex - 1)]->Put(AData);
        return;
    }
    while (GetNumber() < AIndex) {
        Add(AData);
    }
}

LogoType TvbkLogoList::Get(std::int32_t AIndex) const
{
    // A bad index is reported to the user here, unlike in Delete and GetNext, which stay silent.
    if (Position(AIndex) < 0) {
        vbkShowError(nullptr, QString::fromStdString("Error getting data: " + std::to_string(AIndex)));
        return {};
    }
    return FLines[static_cast<std::size_t>(AIndex - 1)]->Get();
}

void TvbkLogoList::Delete(std::int32_t AIndex)
{
    if (Position(AIndex) < 0) {
        return;
    }
    FLines.erase(FLines.begin() + (AIndex - 1));
}

void TvbkLogoList::StartTraverse(std::int32_t Start)
{
    // A start that names no line puts the cursor at the end, so the next GetNext returns an empty
    // record at once.
    FCursor = Position(Start) < 0 ? FLines.size() : static_cast<std::size_t>(Start - 1);
}

LogoType TvbkLogoList::GetNext()
{
    if (FCursor >= FLines.size()) {
        return {};
    }
    return FLines[FCursor++]->Get();
}

void TvbkLogoList::ApplyFont(TvbkCanvas& ACanvas, const TvbkFontData& AFont) const
{
    ACanvas.Font = AFont;
    // The scaled size is worked out from the line's stored size at each call, so repeated drawing
    // does not add up: size 10 at Scale 1.5 gives 15 every time.
    if (WysiwygMode) {
        vbkSetFontSize(ACanvas.Font, RoundHalfEven(AFont.Size * Scale));
    }
}

TPoint TvbkLogoList::CornerPoint(TvbkPlotTarget& AParent) const
{
    const bool right = LogoRectInfo.Corner == DownRight || LogoRectInfo.Corner == UpRight;
    const bool up = LogoRectInfo.Corner == UpLeft || LogoRectInfo.Corner == UpRight;
    TPoint p;
    // The corner is taken in axis values and converted to pixels by the plot, so it follows the
    // current axis range.
    AParent.CoordinateToScreen(right ? AParent.XMax() : AParent.XMin(), up ? AParent.YMax() : AParent.YMin(), p.X,
                               p.Y);
    return p;
}

void TvbkLogoList::DrawLogo(TvbkPlotTarget& AParent, TvbkCanvas& ACanvas, bool ToPrint) const
{
    static_cast<void>(ToPrint);
    if (!LogoRect) {
        return;
    }
    // Only the brush is put back at the end; pen and font keep the values set here, so whatever
    // draws next has to set its own.
    const TvbkBrush saved = ACanvas.Brush;
    ACanvas.Brush.Color = AParent.PlotColor();
    ACanvas.Brush.Style = LogoRectInfo.FillStyle;
    ACanvas.Pen.Color = LogoRectInfo.BorderColor;
    ACanvas.Pen.Style = psSolid;
    ACanvas.Pen.Width = 1;

    std::int32_t h = 0, w = 0;
    for (const auto& line : FLines) {
        ApplyFont(ACanvas, line->Font());
        const TSize e = ACanvas.TextExtent(line->Get().Line);
        h += e.cy;
        w = std::max(w, e.cx);
    }
    h += 10;
    w += 10;

    const TPoint p = CornerPoint(AParent);
    const bool right = LogoRectInfo.Corner == DownRight || LogoRectInfo.Corner == UpRight;
    const bool up = LogoRectInfo.Corner == UpLeft || LogoRectInfo.Corner == UpRight;
    // The box grows from the corner into the frame. Pixel rows count downwards, so an upper corner
    // adds the height and a lower one subtracts it.
    const std::int32_t x2 = right ? p.X - w : p.X + w;
    const std::int32_t y2 = up ? p.Y + h : p.Y - h;
    ACanvas.Rectangle(std::min(p.X, x2), std::min(p.Y, y2), std::max(p.X, x2), std::max(p.Y, y2));

    const std::int32_t x = right ? p.X - Div(w, 2) : p.X + Div(w, 2);
    std::int32_t y = up ? p.Y + 5 : p.Y - h + 5;
    for (const auto& line : FLines) {
        ApplyFont(ACanvas, line->Font());
        const std::string text = line->Get().Line;
        // The height is added before drawing because y is the lower edge of the line. In the 36
        // pixel box with lines of 12 and 14, the texts end 17 and 31 below the top, which leaves 5
        // at the bottom.
        y += ACanvas.TextHeight(text);
        TextOutBottomCenter(x, y, ACanvas, text);
    }
    ACanvas.Brush = saved;
}

void TvbkLogoList::DrawTitle(TvbkPlotTarget& AParent, TvbkCanvas& ACanvas, bool ToPrint) const
{
    static_cast<void>(ToPrint);
    if (!LogoRect) {
        return;
    }
    const TvbkBrush saved = ACanvas.Brush;
    const TPenStyle savedPen = ACanvas.Pen.Style;
    const TTextAlign savedAlign = ACanvas.TextAlign;
    ACanvas.Brush.Color = AParent.PlotSettings().Color();
    ACanvas.Brush.Style = LogoRectInfo.FillStyle;
    ACanvas.Pen.Color = LogoRectInfo.BorderColor;
    ACanvas.Pen.Style = Outlined ? psSolid : psClear;
    ACanvas.Pen.Width = 1;

    // The descent below and the cell above the baseline come from the last
    // line whose font has outline values.
    std::int32_t a = 0, d = 0, h = 0, sp = 0, w = 0, descent = 0;
    for (std::size_t i = 0; i < FLines.size(); ++i) {
        ApplyFont(ACanvas, FLines[i]->Font());
        TOutlineTextMetric otm;
        if (ACanvas.GetOutlineTextMetrics(otm)) {
            // For a row above the frame only the part below the baseline matters (a); for a row
            // below the frame it is the part above the baseline (d). Without outline values both
            // stay 0.
            a = std::abs(otm.otmDescent) + std::abs(otm.otmTextMetrics.tmExternalLeading);
            descent = std::abs(otm.otmDescent);
            d = std::abs(otm.otmTextMetrics.tmHeight) + std::abs(otm.otmTextMetrics.tmInternalLeading);
        }
        const std::string text = FLines[i]->Get().Line;
        h = std::max(h, ACanvas.TextHeight(text));
        // One gap serves the whole row: the widest blank among the fonts of all lines.
        sp = std::max(sp, ACanvas.TextWidth(" "));
        w += ACanvas.TextWidth(text);
        if (i + 1 < FLines.size()) {
            w += sp;
        }
    }
    if (!FLines.empty()) {
        w += (GetNumber() - 1) * sp;
    }
    // Taken before d is added, because the outline encloses the text alone, while the plain filled
    // rectangle uses the larger h.
    const std::int32_t textHeight = h;
    h += d;

    const TPoint p = CornerPoint(AParent);
    const bool right = LogoRectInfo.Corner == DownRight || LogoRectInfo.Corner == UpRight;
    const bool up = LogoRectInfo.Corner == UpLeft || LogoRectInfo.Corner == UpRight;
    // Keeps the text 2 pixels clear of the frame. With the frame top at 100, a descent of 3 and an
    // external leading of 1, a is 4 and the baseline is 94.
    const std::int32_t baseline = up ? p.Y - a - 2 : p.Y + d + 2;
    // An outlined row stands 3 pixels inside its outline, which closes
    // around the texts (3 pixels above the highest, below the descent) and
    // stays off the frame.
    const std::int32_t pad = Outlined ? 3 : 0;
    if (Outlined) {
        const std::int32_t x2 = right ? p.X - w - 2 * pad : p.X + w + 2 * pad;
        std::int32_t top = baseline - (textHeight - descent) - pad;
        std::int32_t bottom = baseline + descent + pad;
        // Continuing with baseline 94, descent 3 and a text height of 16, the outline runs from 78
        // to 100, and this moves its lower edge to 99, off the frame line.
        if (up)
            bottom = std::min(bottom, p.Y - 1);
        else
            top = std::max(top, p.Y + 1);
        ACanvas.Rectangle(std::min(p.X, x2), top, std::max(p.X, x2), bottom);
    } else {
        const std::int32_t x2 = right ? p.X - w : p.X + w;
        const std::int32_t y1 = up ? p.Y - 1 : p.Y + 1;
        const std::int32_t y2 = up ? y1 - h : y1 + h;
        ACanvas.Rectangle(std::min(p.X, x2), std::min(y1, y2), std::max(p.X, x2), std::max(y1, y2));
    }

    // Aligning on the baseline lets texts of different font sizes stand on one common line.
    ACanvas.TextAlign = talBaseline;
    ACanvas.Brush.Style = bsClear;
    std::int32_t x = right ? p.X - w - pad : p.X + pad;
    for (const auto& line : FLines) {
        ApplyFont(ACanvas, line->Font());
        const std::string text = line->Get().Line;
        ACanvas.TextOut(x, baseline, text);
        x += ACanvas.TextWidth(text) + sp;
    }
    ACanvas.TextAlign = savedAlign;
    ACanvas.Brush = saved;
    ACanvas.Pen.Style = savedPen;
}

void TvbkLogoList::SaveToIni(const std::string& Section, TvbkBinaryIniFile& Ini) const
{
    Ini.WriteInteger(Section, "LI_Corner", LogoRectInfo.Corner);
    Ini.WriteInteger(Section, "LI_BorderColor", LogoRectInfo.BorderColor);
    Ini.WriteInteger(Section, "LI_FillStyle", LogoRectInfo.FillStyle);
    Ini.WriteBool(Section, "WM", WysiwygMode);
    Ini.WriteFloat(Section, "SC", Scale);
    Ini.WriteBool(Section, "LR", LogoRect);
    Ini.WriteInteger(Section, "NL", GetNumber());
    for (std::int32_t i = 1; i <= GetNumber(); ++i) {
        const TvbkStringData& line = *FLines[static_cast<std::size_t>(i - 1)];
        Ini.WriteFont(Section, "NS" + std::to_string(i), line.Font());
        Ini.WriteString(Section, "LN" + std::to_string(i), line.Get().Line);
    }
}

void TvbkLogoList::LoadFromIni(const std::string& Section, TvbkBinaryIniFile& Ini)
{
    Clear();
    // Read as an integer and checked before the cast, so an unknown corner keeps the current one,
    // as does a missing key. The fill style is treated likewise, but missing "WM", "SC" and "LR"
    // reset to false, 1.0 and false. Outlined is not stored and stays as it is.
    const std::int32_t corner = Ini.ReadInteger(Section, "LI_Corner", LogoRectInfo.Corner);
    if (corner >= DownLeft && corner <= UpRight) {
        LogoRectInfo.Corner = static_cast<TCorner>(corner);
    }
    LogoRectInfo.BorderColor = Ini.ReadInteger(Section, "LI_BorderColor", LogoRectInfo.BorderColor);
    const std::int32_t fill = Ini.ReadInteger(Section, "LI_FillStyle", LogoRectInfo.FillStyle);
    if (fill >= bsSolid && fill <= bsDiagCross) {
        LogoRectInfo.FillStyle = static_cast<TBrushStyle>(fill);
    }
    WysiwygMode = Ini.ReadBool(Section, "WM", false);
    Scale = Ini.ReadFloat(Section, "SC", 1.0);
    LogoRect = Ini.ReadBool(Section, "LR", false);
    const std::int32_t n = Ini.ReadInteger(Section, "NL", 0);
    TvbkStringList keys;
    Ini.ReadSection(Section, keys);
    // Each saved line has at least its own "LN" key, so a count above the number of keys must be
    // damaged. Refusing it here keeps such a count from creating masses of default lines in the
    // loop.
    if (n > static_cast<std::int64_t>(keys.Count())) {
        throw EInOutError("Damaged logo block: " + std::to_string(n) + " lines in a section of " +
                          std::to_string(keys.Count()) + " keys");
    }
    for (std::int32_t i = 1; i <= n; ++i) {
        TvbkFontData font = LineFont(nullptr);
        Ini.ReadFont(Section, "NS" + std::to_string(i), font);
        vbkSetFontHeight(font, font.Height);
        Add({Ini.ReadString(Section, "LN" + std::to_string(i), ""), &font});
    }
}

// Corner and fill style each take one byte plus three zero bytes. LoadFromFile has to skip the
// same padding, or every later field would be read from the wrong place.
void TvbkLogoList::SaveToFile(std::ostream& F) const
{
    vbkWriteBool(F, WysiwygMode);
    vbkWriteF64(F, Scale);
    const unsigned char pad[3] = {};
    vbkWriteU8(F, LogoRectInfo.Corner);
    vbkWriteBytes(F, pad, 3);
    vbkWriteI32(F, LogoRectInfo.BorderColor);
    vbkWriteU8(F, LogoRectInfo.FillStyle);
    vbkWriteBytes(F, pad, 3);
    vbkWriteBool(F, LogoRect);
    vbkWriteI32(F, GetNumber());
    for (const auto& line : FLines) {
        const TvbkFontData& font = line->Font();
        vbkWriteFontName(F, font.Name);
        vbkWriteI32(F, font.Color);
        vbkWriteI32(F, font.Size);
        vbkWriteU8(F, font.Style & 0x0F);
        BlockWriteString(F, line->Get().Line);
    }
}

void TvbkLogoList::LoadFromFile(std::istream& F)
{
    // The old lines are dropped before the first read, so a load that fails does not bring them
    // back.
    Clear();
    WysiwygMode = vbkReadBool(F);
    Scale = vbkReadF64(F);
    unsigned char pad[3];
    const std::uint8_t corner = vbkReadU8(F);
    vbkReadBytes(F, pad, 3);
    // The value is unsigned, so the upper bound is enough. An unknown corner keeps the current
    // one, and its bytes have been consumed either way.
    if (corner <= UpRight) {
        LogoRectInfo.Corner = static_cast<TCorner>(corner);
    }
    LogoRectInfo.BorderColor = vbkReadI32(F);
    const std::uint8_t fill = vbkReadU8(F);
    vbkReadBytes(F, pad, 3);
    if (fill <= bsDiagCross) {
        LogoRectInfo.FillStyle = static_cast<TBrushStyle>(fill);
    }
    LogoRect = vbkReadBool(F);
    const std::int32_t n = vbkReadI32(F);
    // The smallest line takes 32 + 4 + 4 + 1 + 4 = 45 bytes, which lets the count be judged
    // against the stream before the loop adds any line.
    vbkCheckRecordCount(F, n, MinLineBytes);
    for (std::int32_t i = 0; i < n; ++i) {
        TvbkFontData font = LineFont(nullptr);
        font.Name = vbkReadFontName(F);
        font.Color = vbkReadI32(F);
        vbkSetFontSize(font, vbkReadI32(F));
        font.Style = static_cast<TFontStyles>(vbkReadU8(F) & 0x0F);
        std::string text;
        BlockReadString(F, text);
        Add({text, &font});
    }
}
