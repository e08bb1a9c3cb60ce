// A plot control on a form of the test's own, as a caller places it, drawn
// once by a real paint: the current printer is the fallback A4 page (no
// printer installed), the screen pointer is the test's, and message boxes
// are recorded.
#pragma once

#include "CvbkPlot.h"
#include "PlotInteractionSupport.h"
#include "PlotTestSupport.h"
#include "TestMessageRecorder.h"
#include "vbkMath.h"
#include "vbkPrnInfo.h"

#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include <memory>

namespace plottest {

struct TPlotForm {
    testsupport::TestMessageRecorder Boxes;
    TFakePrinter NoPrinter;
    TScopedPrinter Installed{NoPrinter};
    TFakePointer Pointer;
    QWidget Form;
    TvbkPlot* Plot = nullptr;
    TvbkPlotSurface* S = nullptr;

    explicit TPlotForm(int W = 640, int H = 480, bool Show = true)
    {
        NoPrinter.Count = 0;
        Form.resize(W, H);
        Plot = new TvbkPlot(&Form);
        S = Plot->PlotSurface();
        S->SetPointer(&Pointer);
        for (TvbkLogLinAxis* a : {&Plot->XAxis(), &Plot->YAxis()}) {
            a->cMin().SetValue(0);
            a->cMax().SetValue(10);
            a->MajorTickSpace().SetValue(2);
            a->LabelNumDec().SetValue(0);
        }
        AddLine(2, clRed);
        AddLine(8, clBlue);
        if (Show) {
            ShowAndPaint();
        }
    }

    void ShowAndPaint()
    {
        Form.show();
        (void)QTest::qWaitForWindowExposed(&Form);
        Paint();
    }

    // A real paint of the surface.
    void Paint() { S->repaint(); }

    // A curve across the plot at height Y, built, drawn and freed as a
    // caller does it.
    void AddLine(double Y, TColor Color)
    {
        std::unique_ptr<TvbkCurve> c = Plot->GetCurve();
        c->AddXY(1, Y);
        c->AddXY(9, Y);
        c->SetColor(Color);
        Plot->DrawCurve(*c);
        Plot->FreeCurve(c);
    }

    QWidget* Area() { return Plot->viewport(); }
    QScrollBar* HBar() { return Plot->horizontalScrollBar(); }
    QScrollBar* VBar() { return Plot->verticalScrollBar(); }
    bool Bars() { return HBar()->isVisible() || VBar()->isVisible(); }

    // The fallback page on the surface's canvas.
    QSizeF Paper()
    {
        double w = 0, h = 0;
        GetPaperSizeOnCanvas(S->Canvas(), w, h);
        return {w, h};
    }
    QSize PaperAt(double Scale)
    {
        const QSizeF p = Paper();
        return {RoundHalfEven(Scale * p.width()), RoundHalfEven(Scale * p.height())};
    }

    // The pointer moved to a point of the surface and a real left click
    // there.
    void ClickSurface(QPoint P)
    {
        QTest::mouseMove(S, P);
        QTest::mouseClick(S, Qt::LeftButton, {}, P);
    }
    // The screen pointer put on a point of the visible area.
    void PointAt(QPoint AreaPoint) { Pointer.At = Area()->mapToGlobal(AreaPoint); }
    QPoint PointerInArea() { return Area()->mapFromGlobal(Pointer.At); }
};

}  // namespace plottest
