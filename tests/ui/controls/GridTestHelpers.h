// Helpers of the grid tests: showing a grid offscreen, reading its painted
// pixels and finding where text was drawn.
#pragma once

#include "CvbkGrids.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <string>

namespace gridtest {

// Shows the widget as a window of the given size. With Focus it is the
// active window's focus widget (typing opens editors); without, nothing has
// the focus, so the current cell shows as selected rather than focused.
inline void Show(QWidget& W, int Width, int Height, bool Focus = false)
{
    W.resize(Width, Height);
    W.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&W));
    QApplication::processEvents();
    if (Focus) {
        W.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&W));
        W.setFocus();
        EXPECT_TRUE(W.hasFocus());
    } else {
        W.clearFocus();
    }
    QApplication::processEvents();
}

// What the grid paints into its cell area.
inline QImage Paint(TvbkCustomGrid& Grid)
{
    QApplication::processEvents();
    return Grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline QColor Pixel(const QImage& Image, int X, int Y)
{
    return Image.pixelColor(X, Y);
}

// Whether a painted pixel is the colour C within Tolerance per channel.
inline bool Near(const QColor& Painted, TColor C, int Tolerance = 4)
{
    const QColor expected = vbkToQColor(C);
    return std::abs(Painted.red() - expected.red()) <= Tolerance &&
           std::abs(Painted.green() - expected.green()) <= Tolerance &&
           std::abs(Painted.blue() - expected.blue()) <= Tolerance;
}

inline std::string Describe(const QColor& C)
{
    return C.name().toStdString();
}

// The bounds of the dark (text) pixels inside R; empty when there are none.
inline QRect InkBounds(const QImage& Image, const QRect& R, int Threshold = 140)
{
    int left = R.right() + 1, right = R.left() - 1, top = R.bottom() + 1, bottom = R.top() - 1;
    for (int y = R.top(); y <= R.bottom(); ++y)
        for (int x = R.left(); x <= R.right(); ++x) {
            if (qGray(Image.pixel(x, y)) < Threshold) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    if (left > right)
        return QRect();
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Runs Action and expects it to raise E with exactly Message.
template <class E>
void ExpectError(const std::function<void()>& Action, const std::string& Message)
{
    try {
        Action();
        ADD_FAILURE() << "no error raised, expected \"" << Message << "\"";
    } catch (const E& e) {
        EXPECT_EQ(std::string(e.what()), Message);
    }
}

}  // namespace gridtest
