// A drawn plot for the tests of the mouse, the keys and the editing
// commands: a surface in a small host of the test's own that records what
// the surface hands on, dialogs and a screen pointer that the test answers,
// and a message recorder.
#pragma once

#include "CvbkPlotDialogFactory.h"
#include "CvbkPlotSurface.h"
#include "PlotTestSupport.h"
#include "TestMessageRecorder.h"
#include "UvbkPlatformFileDialogs.h"
#include "UvbkPlatformPointer.h"
#include "DvbkColumnsDlg.h"
#include "DvbkSeperatorDlg.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plottest {

// Records the events the surface hands on, with the selection the surface
// had made by then.
class TTestHost : public QWidget, public TvbkPlotHost {
public:
    TvbkPlotSurface* Surface = nullptr;
    std::vector<std::string> Events;
    std::vector<TvbkCurve*> SelectedAtDown;
    int Moves = 0;

    TTestHost() = default;
    TTestHost(const TTestHost&) = delete;
    TTestHost& operator=(const TTestHost&) = delete;
    // The surface (a child) outlives this part of the host.
    ~TTestHost() override
    {
        if (Surface != nullptr) {
            Surface->SetHost(nullptr);
        }
    }

    void Click() override { Events.push_back("Click"); }
    void DblClick() override { Events.push_back("DblClick"); }
    void DoEnter() override { Events.push_back("DoEnter"); }
    void DoExit() override { Events.push_back("DoExit"); }
    void MouseDown(Qt::MouseButton, TShiftState, std::int32_t, std::int32_t) override
    {
        Events.push_back("MouseDown");
        SelectedAtDown.push_back(Surface != nullptr ? Surface->SelectedCurve : nullptr);
    }
    void MouseMove(TShiftState, std::int32_t, std::int32_t) override { ++Moves; }
    void MouseUp(Qt::MouseButton, TShiftState, std::int32_t, std::int32_t) override { Events.push_back("MouseUp"); }
    void RestoreWysiwygMode() override {}
    QObject* AsSender() override { return this; }
};

// An open-file dialog that "chooses" a given file.
class TChosenFile : public TvbkOpenDialog {
public:
    explicit TChosenFile(std::string AFile) : FFile(std::move(AFile)) {}
    bool Execute() override
    {
        FileName = FFile;
        return !FFile.empty();
    }

private:
    std::string FFile;
};

// Dialogs the test answers: each call is logged with what it was given;
// with Answer true the hook (when set) edits the objects as a user would
// and OK is the result.
class TFakeDialogs : public TvbkPlotDialogFactory {
public:
    bool Answer = true;
    std::vector<std::string> Calls;

    // Curve and label style.
    bool TypeEdit = false;
    std::string Caption;
    TColor StyleColorSeen = clBlack;
    TCurveLabelType LabelTypeSeen = ltNone;
    bool NameGiven = false;
    std::function<void(TvbkLineStyle&, TvbkCurveLabel&)> EditCurve;
    bool OnlyLabeled = false;
    // Plot format.
    QSize VisibleSeen;
    std::function<void(TvbkPlotSettings&)> EditPlot;
    // Axis settings: the direction of the axis given.
    std::vector<int> AxesSeen;
    std::function<void(TvbkLogLinAxis&)> EditAxis;
    // Text format.
    std::function<void(TvbkTextSettings&)> EditText;
    // Logo corner.
    TCorner CornerSeen = DownLeft;
    TCorner CornerChosen = UpRight;
    // Mouse select: the limits and choices given, and the answer.
    double XMax = 0, XMin = 0, YMax = 0, YMin = 0;
    char Check = ' ';
    bool XTime = false, YTime = false;
    std::int32_t Choice = 3;
    // Curve files.
    std::string OpenFile;

    bool CurveLabelStyle(QWidget*, const std::string&, std::int32_t, bool ATypeEdit, const std::string& ACaption,
                         TvbkLineStyle& Style, TvbkCurveLabel& Label, TvbkString* Name, TDvbkFont*,
                         bool& OnlyChangeLabeled) override
    {
        Calls.push_back("CurveLabelStyle");
        TypeEdit = ATypeEdit;
        Caption = ACaption;
        StyleColorSeen = Style.Color().Value();
        LabelTypeSeen = Label.LabelType().Value();
        NameGiven = Name != nullptr;
        if (Answer && EditCurve) {
            EditCurve(Style, Label);
        }
        OnlyChangeLabeled = OnlyLabeled;
        return Answer;
    }
    bool PlotOptions(QWidget*, const std::string&, std::int32_t, TvbkPlotSettings& Settings, QSize Visible) override
    {
        Calls.push_back("PlotOptions");
        VisibleSeen = Visible;
        if (Answer && EditPlot) {
            EditPlot(Settings);
        }
        return Answer;
    }
    bool AxisOptions(QWidget*, const std::string&, std::int32_t, TvbkLogLinAxis& Axis) override
    {
        Calls.push_back("AxisOptions");
        AxesSeen.push_back(Axis.AxisDirection());
        if (Answer && EditAxis) {
            EditAxis(Axis);
        }
        return Answer;
    }
    bool FormatText(QWidget*, const std::string&, std::int32_t, TvbkTextSettings& Text) override
    {
        Calls.push_back("FormatText");
        if (Answer && EditText) {
            EditText(Text);
        }
        return Answer;
    }
    bool LogoCorner(QWidget*, TCorner& Corner) override
    {
        Calls.push_back("LogoCorner");
        CornerSeen = Corner;
        if (Answer) {
            Corner = CornerChosen;
        }
        return Answer;
    }
    bool MouseSelect(QWidget*, double& AXMax, double& AXMin, double& AYMax, double& AYMin, char ACheck,
                     bool AXTime, bool AYTime, std::int32_t& Result) override
    {
        Calls.push_back("MouseSelect");
        XMax = AXMax;
        XMin = AXMin;
        YMax = AYMax;
        YMin = AYMin;
        Check = ACheck;
        XTime = AXTime;
        YTime = AYTime;
        Result = Choice;
        return Answer;
    }
    std::unique_ptr<TvbkOpenDialog> OpenDialog(QWidget*) override
    {
        Calls.push_back("OpenDialog");
        return std::make_unique<TChosenFile>(OpenFile);
    }
    std::unique_ptr<TvbkColumnsDlg> ColumnsDialog(QWidget* Parent) override
    {
        return std::make_unique<TvbkColumnsDlg>(Parent);
    }
    std::unique_ptr<TvbkSeperatorDlg> SeperatorDialog(QWidget* Parent) override
    {
        return std::make_unique<TvbkSeperatorDlg>(Parent);
    }
};

// A screen pointer that only remembers where it was put.
class TFakePointer : public TvbkPointerService {
public:
    QPoint At{100, 100};
    std::vector<QPoint> Moves;
    QPoint Pos() override { return At; }
    void SetPos(QPoint APos) override
    {
        Moves.push_back(APos - At);
        At = APos;
    }
};

// Runs Action on the modal dialog as soon as one is shown, once, while the
// object lives (the action must close the dialog).
class TWhenModal {
public:
    explicit TWhenModal(std::function<void(QWidget*)> Action)
    {
        FTimer.setInterval(5);
        QObject::connect(&FTimer, &QTimer::timeout, [this, Action] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                FTimer.stop();
                Action(w);
            }
        });
        FTimer.start();
    }

private:
    QTimer FTimer;
};

// A plot of 400 x 300 pixels, axes 0 .. 10 in a frame from x 40 to 390
// and y 10 to 260, with two curves of type 1: "Low" at y = 2 (red) and
// "High" at y = 8 (blue), each from x = 1 to 9. Shown and painted once.
struct TDrawnPlot {
    testsupport::TestMessageRecorder Boxes;
    TTestHost Host;
    TvbkPlotSurface* S;
    TFakeDialogs Dialogs;
    TFakePointer Pointer;

    explicit TDrawnPlot(bool WithHost = true)
    {
        S = new TvbkPlotSurface(&Host);
        Host.Surface = S;
        if (WithHost) {
            S->SetHost(&Host);
        }
        S->SetDialogs(&Dialogs);
        S->SetPointer(&Pointer);
        Host.resize(400, 300);
        S->setGeometry(0, 0, 400, 300);
        const std::pair<TvbkMarginValue*, std::int32_t> m[] = {
            {&S->XLeft(), 40}, {&S->XRight(), 10}, {&S->YTop(), 10}, {&S->YBottom(), 40}};
        for (auto [margin, v] : m) {
            margin->SetUnitType(utPix);
            margin->SetMarginValue(v);
        }
        for (TvbkLogLinAxis* a : {&S->XAxis(), &S->YAxis()}) {
            a->cMin().SetValue(0);
            a->cMax().SetValue(10);
        }
        S->SetCurveSelectColor(clLime);
        AddLine("Low", 2, clRed);
        AddLine("High", 8, clBlue);
        Host.show();
        (void)QTest::qWaitForWindowExposed(&Host);
        S->ReDraw();
    }

    TvbkCurve* AddLine(const std::string& Name, double Y, TColor Color, std::int32_t Type = 1)
    {
        TvbkCurve c(S);
        c.AddXY(1, Y);
        c.AddXY(9, Y);
        c.SetColor(Color);
        c.Name().SetValue(Name);
        c.SetCurveType(Type);
        return S->InsertCurve(c);
    }

    // A free text in Liberation Sans at (X, Y), pixels or data by Anchor,
    // on the plot painted again.
    TvbkTextSettings* AddText(const std::string& Text, double X, double Y, TTextAnchor Anchor,
                              std::int32_t Size = 14)
    {
        TvbkFontData font;
        font.Name = "Liberation Sans";
        font.Size = Size;
        S->TextOut(Text, X, Y, 0, taNormal, Anchor, &font, 1);
        S->ReDraw();
        return S->TheTexts().Get(S->TheTexts().GetNumber());
    }

    // The pixel of a data point.
    QPoint Px(double Xc, double Yc)
    {
        std::int32_t x = 0, y = 0;
        S->CoordinateToScreen(Xc, Yc, x, y);
        return {x, y};
    }
    // The data point of a pixel.
    TCoordinateSet At(QPoint P)
    {
        TCoordinateSet c;
        S->ScreenToCoordinate(P.x(), P.y(), c.x, c.y);
        return c;
    }
    TCoordinateSet At(double Xc, double Yc) { return At(Px(Xc, Yc)); }
    TvbkCurve* Curve(std::int32_t I) { return S->Curves().GetCurve(I); }

    void Click(QPoint P, Qt::KeyboardModifiers Mods = {}, Qt::MouseButton Button = Qt::LeftButton)
    {
        QTest::mouseMove(S, P);
        QTest::mouseClick(S, Button, Mods, P);
    }
    void Press(QPoint P, Qt::KeyboardModifiers Mods = {}, Qt::MouseButton Button = Qt::LeftButton)
    {
        QTest::mousePress(S, Button, Mods, P);
    }
    void Key(Qt::Key K, Qt::KeyboardModifiers Mods = {}) { QTest::keyClick(S, K, Mods); }
};

}  // namespace plottest
