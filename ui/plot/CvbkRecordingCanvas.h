// A canvas that draws nothing and records every drawing call with its
// integer coordinates, its text and the pen, brush, font, escapement and
// text alignment it was made with. Text is measured with fixed metrics:
// 7 pixels per character (UTF-8 code point) and 14 pixels high, so texts
// land on positions a test can compute by hand. Device capabilities are
// settable (96 pixels per inch and 800 x 600 pixels by default).
#pragma once

#include "UvbkPlatformGraphics.h"

#include <string>
#include <vector>

struct TvbkCanvasCall {
    // "LineTo", "Polyline", "Polygon", "Rectangle", "Ellipse", "FillRect",
    // "DrawFocusRect", "SetPixel", "TextOut", "StretchDraw".
    std::string Name;
    // The coordinates in call order (LineTo: from X, Y, to X, Y; shapes: the
    // corners; point lists: X, Y of each point; SetPixel: X, Y, colour;
    // StretchDraw: the corners, then the picture's width and height).
    std::vector<std::int32_t> Args;
    std::string Text;
    TvbkPen Pen;
    TvbkBrush Brush;
    TvbkFontData Font;
    std::int32_t Escapement = 0;
    TTextAlign TextAlign = talTopLeft;

    // Name and arguments: "LineTo 0 0 10 0", "TextOut 5 6 abc".
    std::string Str() const;
};

class TvbkRecordingCanvas : public TvbkCanvas {
public:
    static constexpr std::int32_t CharWidth = 7;
    static constexpr std::int32_t LineHeight = 14;

    std::vector<TvbkCanvasCall> Calls;
    // Every call as Str(), in order.
    std::vector<std::string> Strs() const;
    // The calls of one name.
    std::vector<TvbkCanvasCall> CallsNamed(const std::string& Name) const;
    void Clear() { Calls.clear(); }

    std::int32_t DpiX = 96;
    std::int32_t DpiY = 96;
    std::int32_t Width = 800;
    std::int32_t Height = 600;
    // Outline values are given unless switched off (a bitmap font).
    bool HasOutlineMetrics = true;
    // The clipping rectangle; empty (the default): the whole device.
    TRect Clip;

    void LineTo(std::int32_t X, std::int32_t Y) override;
    void Polyline(const std::vector<TPoint>& Points) override;
    void Polygon(const std::vector<TPoint>& Points) override;
    void Rectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) override;
    void Ellipse(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) override;
    void FillRect(const TRect& R) override;
    void DrawFocusRect(const TRect& R) override;
    void SetPixel(std::int32_t X, std::int32_t Y, TColor Color) override;
    void TextOut(std::int32_t X, std::int32_t Y, const std::string& Text) override;
    void StretchDraw(const TRect& R, const QImage& Picture) override;
    TRect ClipRect() override;

    // Width 7 per character, height 14 (0 x 14 for an empty text).
    TSize TextExtent(const std::string& Text) override;
    // Height 14: ascent 11, descent 3, internal leading 2, external leading
    // 1, average character width 7.
    TTextMetric GetTextMetrics() override;
    // Ascent 11, descent -3, line gap 1, em square 2048; scripts 8 x 8,
    // subscript offset (1, 2), superscript offset (1, 5).
    bool GetOutlineTextMetrics(TOutlineTextMetric& Metrics) override;

    std::int32_t PixelsPerInchX() override { return DpiX; }
    std::int32_t PixelsPerInchY() override { return DpiY; }
    std::int32_t HorzRes() override { return Width; }
    std::int32_t VertRes() override { return Height; }
    std::int32_t HorzSize() override;
    std::int32_t VertSize() override;

private:
    void Record(const std::string& Name, std::vector<std::int32_t> Args, const std::string& Text = {});
};
