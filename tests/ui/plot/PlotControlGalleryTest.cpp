// A gallery of plot controls, each filled as a caller fills it (a log p-h
// plot, a compressor envelope and a day profile on a time axis), rendered
// offscreen in screen view, in page view fitted to the fallback A4 page and
// zoomed twice by clicks. The pictures go to the screenshot folder to be
// looked at; the checks hold what must be visible in them.
#include "PlotControlSupport.h"
#include "QtTestSupport.h"
#include "UvbkFontStandIns.h"
#include "UvbkPlatformGraphics.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

TvbkFontData Sans(std::int32_t Size, TColor Color = clBlack, bool Bold = false)
{
    TvbkFontData f;
    f.Name = "Liberation Sans";
    vbkSetFontSize(f, Size);
    f.Color = Color;
    if (Bold) {
        f.Style |= fsBold;
    }
    return f;
}

void Axis(TvbkLogLinAxis& A, double Min, double Max, double Step, std::int32_t Decimals,
          const std::string& Title)
{
    A.cMin().SetValue(Min);
    A.cMax().SetValue(Max);
    A.MajorTickSpace().SetValue(Step);
    A.LabelNumDec().SetValue(Decimals);
    A.Title().SetValue(Title);
    A.LabelFont().SetValue(Sans(8));
    A.TitleFont().SetValue(Sans(9));
}

void Draw(TvbkPlot& P, const std::vector<std::pair<double, double>>& Points, TColor Color, std::int32_t Width,
          const std::string& Name)
{
    std::unique_ptr<TvbkCurve> c = P.GetCurve();
    for (auto [x, y] : Points) {
        c->AddXY(x, y);
    }
    c->SetColor(Color);
    c->SetWidth(Width);
    c->Name().SetValue(Name);
    c->NameFont().SetValue(Sans(8, Color));
    P.DrawCurve(*c);
    P.FreeCurve(c);
}

void Title(TvbkPlot& P, std::initializer_list<const char*> Lines)
{
    TvbkLogoList titles;
    for (const char* l : Lines) {
        titles.Add({l});
    }
    P.ClearTitle();
    P.SetTitleRect(true, titles, UpLeft, clBlack, bsClear);
}

// Pressure over enthalpy of an R134a cycle: the saturation dome, the
// cycle with its four numbered points, a free text.
void FillLogPh(TvbkPlot& P)
{
    Axis(P.XAxis(), 150, 500, 50, 0, "h [kJ/kg]");
    Axis(P.YAxis(), 1, 100, 0, 0, "p [bar]");
    P.YAxis().SetAxisType(atLog);
    P.YAxis().MinorTickPrMajor().SetValue(8);
    P.YAxis().GridMajor().SetValue(true);
    P.XAxis().GridMajor().SetValue(true);
    Draw(P,
         {{166, 1.3},
          {186, 2.0},
          {200, 2.9},
          {221, 4.9},
          {241, 7.7},
          {256, 10.2},
          {284, 16.8},
          {320, 28.0},
          {350, 36.0},
          {389, 40.6},
          {420, 34.0},
          {426, 24.4},
          {424, 16.8},
          {420, 10.2},
          {414, 6.0},
          {405, 2.9},
          {392, 1.3}},
         clNavy, 2, "Saturation");
    std::unique_ptr<TvbkCurve> cycle = P.GetCurve();
    const std::array<std::pair<double, double>, 5> points{
        {{256, 2.0}, {398, 2.0}, {438, 10.2}, {256, 10.2}, {256, 2.0}}};
    for (auto [x, y] : points) {
        cycle->AddXY(x, y);
    }
    const std::array<TPointLabelDirection, 4> sides{pldSouthWest, pldSouthEast, pldNorthEast, pldNorthWest};
    for (std::int32_t i = 1; i <= 4; ++i) {
        TvbkCoordinate* n = cycle->Node(i);
        n->ShowLabel.SetValue(true);
        n->ShowPoint.SetValue(true);
        n->LabelText.SetValue(std::to_string(i));
        n->LabelFont.SetValue(Sans(9, clMaroon, true));
        n->LabelDirection.SetValue(sides[i - 1]);
    }
    cycle->SetColor(clRed);
    cycle->SetWidth(3);
    cycle->Name().SetValue("Cycle");
    P.DrawCurve(*cycle);
    P.FreeCurve(cycle);
    const TvbkFontData text = Sans(9, clGreen);
    P.TextOut("Liquid", 180, 20, 0, taNormal, taCoordinates, &text, 1);
    Title(P, {"R134a", "Te -10 °C, Tc 40 °C"});
}

// A compressor's envelope with the design point and the maker's logo.
void FillEnvelope(TvbkPlot& P)
{
    Axis(P.XAxis(), -40, 20, 10, 0, "Te [°C]");
    Axis(P.YAxis(), 10, 70, 10, 0, "Tc [°C]");
    Draw(P, {{-35, 20}, {-35, 45}, {-20, 60}, {5, 65}, {15, 60}, {15, 25}, {0, 20}, {-35, 20}}, clBlue, 2,
         "Envelope");
    // A point is drawn as a curve of two equal points.
    std::unique_ptr<TvbkCurve> point = P.GetCurve();
    point->AddXY(-10, 40);
    point->AddXY(-10, 40);
    point->SetColor(clMaroon);
    point->SetLineDraw(false);
    point->SetPointsDraw(true);
    point->SetSymbol(sCircleFilled);
    point->SetPointsSize(8);
    point->Name().SetValue("Design");
    P.DrawCurve(*point);
    P.FreeCurve(point);
    const TvbkFontData text = Sans(9, clMaroon);
    P.TextOut("Design point", -8, 42, 0, taNormal, taCoordinates, &text, 1);
    TvbkLogoList logo;
    logo.Add({"Zav"});
    logo.Add({"Quelvor"});
    P.ClearLogo();
    P.SetLogoRect(true, logo, DownRight, clBlack, bsSolid);
    Title(P, {"Compressor 4FES-5Y", "R404A, 50 Hz"});
}

// A day of cooling demand and compressor power on a time axis, with the
// curves' names.
void FillDay(TvbkPlot& P)
{
    Axis(P.XAxis(), 0, 86400, 4 * 3600, 0, "DefaultTime");
    P.XAxis().LabelType().SetValue(ltTimeAxis);
    P.XAxis().TimeOptions = TimeOpt(toHour) | TimeOpt(toMin);
    P.XAxis().MinorTickPrMajor().SetValue(3);
    Axis(P.YAxis(), 0, 100, 20, 0, "Power [kW]");
    std::vector<std::pair<double, double>> demand, power;
    for (int h = 0; h <= 24; ++h) {
        const double q = 50 + 35 * std::sin((h - 8) * 3.14159265 / 12);
        demand.push_back({h * 3600.0, q});
        power.push_back({h * 3600.0, q / 2.6});
    }
    Draw(P, demand, clRed, 2, "Cooling");
    Draw(P, power, clTeal, 2, "Compressor");
    P.SetDisplayCurveNames(true);
    const TvbkFontData text = Sans(8, clGray);
    P.TextOut("Frankfurt, 21 July", 1800, 12, 0, taNormal, taCoordinates, &text, 1);
    Title(P, {"MT pack"});
}

struct TGallery {
    plottest::TPlotForm F{1290, 560, false};
    std::array<TvbkPlot*, 3> Plots{};

    TGallery()
    {
        // The form's own plot makes way for the three of the gallery.
        F.Plot->hide();
        const std::array<void (*)(TvbkPlot&), 3> fills{FillLogPh, FillEnvelope, FillDay};
        for (int i = 0; i < 3; ++i) {
            auto* p = new TvbkPlot(&F.Form);
            p->SetAlign(alNone);
            p->setGeometry(10 + 425 * i, 10, 415, 540);
            p->SetBackColor(clWhite);
            p->SetPlotColor(clWhite);
            p->PlotSurface()->SetPointer(&F.Pointer);
            fills[i](*p);
            Plots[i] = p;
        }
        F.Form.show();
        (void)QTest::qWaitForWindowExposed(&F.Form);
        PaintAll();
    }
    void PaintAll()
    {
        for (TvbkPlot* p : Plots) {
            p->PlotSurface()->repaint();
        }
    }
};

bool Bars(TvbkPlot& P)
{
    return P.horizontalScrollBar()->isVisible() || P.verticalScrollBar()->isVisible();
}

}  // namespace

TEST(PlotControlGallery, ScreenViewPageViewAndZoomed)
{
    TGallery g;
    for (TvbkPlot* p : g.Plots) {
        EXPECT_FALSE(Bars(*p));
        EXPECT_EQ(p->PlotSurface()->geometry(), p->viewport()->rect());
    }
    testsupport::SaveScreenshot(g.F.Form, "screen");

    for (TvbkPlot* p : g.Plots) {
        p->SetWysiwygMode(true);
        p->FitToScreen();
    }
    g.PaintAll();
    for (TvbkPlot* p : g.Plots) {
        TvbkPlotSurface& s = *p->PlotSurface();
        EXPECT_FALSE(Bars(*p));
        const QSize area = p->viewport()->size();
        EXPECT_EQ(s.pos(), QPoint((area.width() - s.width()) / 2, (area.height() - s.height()) / 2));
        EXPECT_TRUE(s.width() == area.width() || s.height() == area.height());
        // The page frame at the print margins (10 mm each), scaled.
        const double ppm = s.ConvFactor()[0];
        const std::int32_t l = RoundHalfEven(10 * s.Scale() * ppm);
        const std::int32_t t = RoundHalfEven(10 * s.Scale() * s.ConvFactor()[1]);
        const QImage page = s.ShownImage();
        EXPECT_EQ(page.pixel(l, s.height() / 2) & 0xFFFFFF, 0U);
        EXPECT_EQ(page.pixel(s.width() / 2, t) & 0xFFFFFF, 0U);
        EXPECT_NE(page.pixel(l - 2, s.height() / 2) & 0xFFFFFF, 0U);
    }
    testsupport::SaveScreenshot(g.F.Form, "page");

    // Twice into cycle point 3, the envelope's lower left corner and the
    // curves' names.
    const std::array<std::pair<double, double>, 3> targets{{{438, 10.2}, {-35, 20}, {2 * 3600.0, 95}}};
    for (int step = 0; step < 2; ++step) {
        for (int i = 0; i < 3; ++i) {
            TvbkPlot* p = g.Plots[i];
            TvbkPlotSurface& s = *p->PlotSurface();
            const double before = s.Scale();
            p->Zoom(2);
            s.repaint();
            std::int32_t x = 0, y = 0;
            p->CoordinateToScreen(targets[i].first, targets[i].second, x, y);
            const QPoint at(x, y);
            QTest::mouseMove(&s, at);
            QTest::mouseClick(&s, Qt::LeftButton, {}, at);
            EXPECT_DOUBLE_EQ(s.Scale(), 2 * before);
        }
    }
    g.PaintAll();
    for (TvbkPlot* p : g.Plots) {
        EXPECT_TRUE(p->horizontalScrollBar()->isVisible());
        EXPECT_TRUE(p->verticalScrollBar()->isVisible());
    }
    EXPECT_TRUE(g.F.Boxes.Messages.empty());
    testsupport::SaveScreenshot(g.F.Form, "zoomed");
}

TEST(PlotControlGallery, AFreshPlotDrawsEveryTextInTheDefaultFontsFamily)
{
    // Nothing set but ranges, titles, a curve, a title block and a logo:
    // every text keeps the font values' default, "Times New Roman" at 10
    // points, drawn in its metric-compatible stand-in.
    plottest::TPlotForm f(520, 400);
    TvbkPlot& p = *f.Plot;
    p.SetBackColor(clWhite);
    p.SetPlotColor(clWhite);
    p.XAxis().cMin().SetValue(0);
    p.XAxis().cMax().SetValue(10);
    p.XAxis().MajorTickSpace().SetValue(2);
    p.XAxis().Title().SetValue("x [-]");
    p.YAxis().cMin().SetValue(0);
    p.YAxis().cMax().SetValue(100);
    p.YAxis().MajorTickSpace().SetValue(20);
    p.YAxis().Title().SetValue("y [-]");
    std::unique_ptr<TvbkCurve> c = p.GetCurve();
    for (int i = 0; i <= 10; ++i) {
        c->AddXY(i, i * i);
    }
    c->Name().SetValue("Square");
    p.DrawCurve(*c);
    p.FreeCurve(c);
    p.SetDisplayCurveNames(true);
    Title(p, {"Default title"});
    TvbkLogoList logo;
    logo.Add({"Default logo"});
    p.ClearLogo();
    p.SetLogoRect(true, logo, DownRight, clBlack, bsSolid);
    p.PlotSurface()->repaint();
    for (const TvbkFontData& font :
         {p.XAxis().TitleFont().Value(), p.XAxis().LabelFont().Value(), p.YAxis().TitleFont().Value(),
          p.YAxis().LabelFont().Value(), logo.Get(1).Font ? *logo.Get(1).Font : TvbkFontData{}}) {
        EXPECT_EQ(font.Name, "Times New Roman");
        EXPECT_EQ(font.Size, 10);
        EXPECT_EQ(vbkDrawnFontFamily(QString::fromStdString(font.Name)).toStdString(), "Liberation Serif");
    }
    testsupport::SaveScreenshot(f.Form, "default-fonts");
}
