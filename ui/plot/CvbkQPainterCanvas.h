// The canvas of the plot library on a QPainter: a widget being painted, a
// QImage, a QPrinter page or a QPdfWriter. Antialiasing is off, so pixels
// land where the integer coordinates say; the platform's pixel rules of
// UvbkPlatformGraphics.h are mapped here once. Fonts are sized from their
// point size at the device's resolution; the inverting pen mode works on
// raster devices (images, widgets) and draws plainly elsewhere.
#pragma once

#include "UvbkPlatformGraphics.h"

#include <memory>

class QPaintDevice;
class QPainter;
class QFont;

class TvbkQPainterCanvas : public TvbkCanvas {
public:
    // Begins its own painter on the device (ended with the canvas).
    explicit TvbkQPainterCanvas(QPaintDevice& Device);
    // Draws with a painter that is active (a paint event's); the painter's
    // state is saved and restored around each call.
    explicit TvbkQPainterCanvas(QPainter& Painter);
    ~TvbkQPainterCanvas() override;
    TvbkQPainterCanvas(const TvbkQPainterCanvas&) = delete;
    TvbkQPainterCanvas& operator=(const TvbkQPainterCanvas&) = delete;

    QPainter& Painter() { return *FPainter; }
    // Ends the own painter (a printer then finishes its document).
    void End();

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
    // The painter's clip when it clips, else the whole device.
    TRect ClipRect() override;

    TSize TextExtent(const std::string& Text) override;
    TTextMetric GetTextMetrics() override;
    bool GetOutlineTextMetrics(TOutlineTextMetric& Metrics) override;

    std::int32_t PixelsPerInchX() override;
    std::int32_t PixelsPerInchY() override;
    std::int32_t HorzRes() override;
    std::int32_t VertRes() override;
    std::int32_t HorzSize() override;
    std::int32_t VertSize() override;

    // The Qt font of a font value on this device.
    QFont QtFont(const TvbkFontData& AFont);

private:
    void ApplyPen();
    void ApplyBrush();
    void Segment(TPoint A, TPoint B);

    std::unique_ptr<QPainter> FOwnPainter;
    QPainter* FPainter;
    QPaintDevice* FDevice;
};
