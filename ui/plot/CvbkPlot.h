// The plot control that forms place: a scroll area hosting exactly one plot
// surface, shown either filling the area (screen view) or as a page of the
// current printer's paper that can be fitted, zoomed and scrolled (page
// view). Everything else it offers is the surface's: its properties read and
// write the surface's, its operations call the surface's operation of the
// same name, and its events are the surface's handlers (Sender the plot).
//
// The plot is the surface's host: the surface hands it its clicks, mouse
// and focus events after its own handling (the plot's OnMouseDown and so on
// see the surface's result), and the key presses that reach the surface go
// through the plot's HandleKeyDown first. Positions in the mouse events are
// the surface's pixels.
#pragma once

#include "CvbkPlotSurface.h"

#include <QCursor>
#include <QScrollArea>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QEvent;
class QResizeEvent;

// The indexes of the two zoom cursors in the program's cursor table.
inline constexpr std::int32_t crZoomIn = 32766;
inline constexpr std::int32_t crZoomOut = 32767;

// The program's cursors by index: the zoom-in and zoom-out cursors (one
// pair for every plot, loaded from the program's resources at first use),
// the arrow for any other index.
QCursor vbkPlotCursor(std::int32_t Index);

// Whether the plot follows the size of its parent.
enum TAlign : std::uint8_t { alNone, alClient };

class TvbkPlot : public QScrollArea, public TvbkPlotHost {
    // First, so that the surface exists before the event references below
    // are bound to its handlers.
    TvbkPlotSurface* FPlotSurface;

public:
    explicit TvbkPlot(QWidget* AOwner = nullptr);
    ~TvbkPlot() override;
    TvbkPlot(const TvbkPlot&) = delete;
    TvbkPlot& operator=(const TvbkPlot&) = delete;

    TvbkPlotSurface* PlotSurface() const { return FPlotSurface; }

    // --- The control -------------------------------------------------------
    // alClient (the initial value): the plot fills its parent and follows
    // its size.
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign Value);
    // The colour around a page (the button face at first).
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);

    // --- View --------------------------------------------------------------
    bool WysiwygMode() const { return FWysiwygMode; }
    // Page view on: the surface as large as the current printer's paper at
    // scale 1, scrolled to its corner; off: the surface fills the area.
    void SetWysiwygMode(bool Value);
    // Arms a zoom by Factor for the next click on the plot.
    void Zoom(double Factor);
    bool Zooming() const { return FZooming; }
    double ZoomFac() const { return FZoomFac; }
    // Back to the page at scale 1 (page view), or the surface filling the
    // area (screen view).
    void RestoreZoom();
    // The page as large as fits, centred in the area; in screen view
    // RestoreZoom.
    void FitToScreen();
    // The page laid out again at the current scale (after a printer or page
    // change).
    void RestoreWysiwygMode() override;
    // Key is a Qt key code; true when the plot used the key. With the
    // pointer outside the surface the key is not the plot's; when the page
    // can scroll, the pointer at an edge of the visible area scrolls it by
    // KeyIntX or KeyIntY first, and it is kept inside the area afterwards.
    bool HandleKeyDown(int Key, TShiftState Shift);
    void SetHelp(const std::string& AHelpFile, std::int32_t id_PrintSet, std::int32_t id_PlotSet,
                 std::int32_t id_AxisSet, std::int32_t id_CurveLabelSet, std::int32_t id_TextSet)
    {
        FPlotSurface->SetHelp(AHelpFile, id_PrintSet, id_PlotSet, id_AxisSet, id_CurveLabelSet, id_TextSet);
    }

    // --- Persistence: each with the page view off, and on again after it
    // when it was on. -------------------------------------------------------
    void SaveToIni(TvbkBinaryIniFile& AIni);
    void LoadFromIni(TvbkBinaryIniFile& AIni);
    void SaveSettingsIni(const std::string& Section, TvbkBinaryIniFile& AIni);
    void LoadSettingsIni(const std::string& Section, TvbkBinaryIniFile& AIni);
    void SaveToFile(std::ostream& F, std::int32_t Identify);
    bool LoadFromFile(std::istream& F, std::int32_t Identify);
    std::string SaveSettings(std::int32_t Identify, const std::vector<double>& Extra);
    bool LoadSettings(std::int32_t Identify, std::vector<double>& Extra);
    bool InitSave(std::string& AName) { return FPlotSurface->InitSave(AName); }
    bool InitLoad(std::string& AName) { return FPlotSurface->InitLoad(AName); }

    // --- Properties of the surface -----------------------------------------
    TColor BackColor() const { return FPlotSurface->Color(); }
    void SetBackColor(TColor V) { FPlotSurface->SetColor(V); }
    TColor PlotColor() { return FPlotSurface->PlotColor(); }
    void SetPlotColor(TColor V) { FPlotSurface->SetPlotColor(V); }
    TvbkPrintSettings& PrintSettings() { return FPlotSurface->PrintSettings(); }
    void SetPrintSettings(const TvbkPrintSettings& V) { FPlotSurface->SetPrintSettings(V); }
    TvbkLogLinAxis& XAxis() { return FPlotSurface->XAxis(); }
    void SetXAxis(const TvbkLogLinAxis& V) { FPlotSurface->SetXAxis(V); }
    TvbkLogLinAxis& YAxis() { return FPlotSurface->YAxis(); }
    void SetYAxis(const TvbkLogLinAxis& V) { FPlotSurface->SetYAxis(V); }
    TvbkMarginValue& XRight() { return FPlotSurface->XRight(); }
    void SetXRight(const TvbkMarginValue& V) { FPlotSurface->PlotSettings().SetXRight(V); }
    TvbkMarginValue& YTop() { return FPlotSurface->YTop(); }
    void SetYTop(const TvbkMarginValue& V) { FPlotSurface->PlotSettings().SetYTop(V); }
    bool EditBackgroundColor() { return FPlotSurface->EditBackgroundColor(); }
    void SetEditBackgroundColor(bool V) { FPlotSurface->SetEditBackgroundColor(V); }
    const TvbkBoolean& DrawBorder() { return FPlotSurface->DrawBorder(); }
    void SetDrawBorder(const TvbkBoolean& V) { FPlotSurface->SetDrawBorder(V); }
    const TvbkBoolean& TextInvisible() { return FPlotSurface->TextInvisible(); }
    void SetTextInvisible(const TvbkBoolean& V) { FPlotSurface->SetTextInvisible(V); }
    bool FormatXAxisMode() { return FPlotSurface->FormatXAxisMode(); }
    void SetFormatXAxisMode(bool V) { FPlotSurface->SetFormatXAxisMode(V); }
    bool FormatYAxisMode() { return FPlotSurface->FormatYAxisMode(); }
    void SetFormatYAxisMode(bool V) { FPlotSurface->SetFormatYAxisMode(V); }
    std::int32_t KeyIntX() { return FPlotSurface->KeyIntX(); }
    void SetKeyIntX(std::int32_t V) { FPlotSurface->SetKeyIntX(V); }
    std::int32_t KeyIntY() { return FPlotSurface->KeyIntY(); }
    void SetKeyIntY(std::int32_t V) { FPlotSurface->SetKeyIntY(V); }
    TColor CurveSelectColor() { return FPlotSurface->CurveSelectColor(); }
    void SetCurveSelectColor(TColor V) { FPlotSurface->SetCurveSelectColor(V); }
    bool DisplayCurveNames() { return FPlotSurface->DisplayCurveNames(); }
    void SetDisplayCurveNames(bool V) { FPlotSurface->SetDisplayCurveNames(V); }
    bool CoordinateMode() { return FPlotSurface->CoordinateMode(); }
    void SetCoordinateMode(bool V) { FPlotSurface->SetCoordinateMode(V); }
    bool CurveChangeColor() { return FPlotSurface->CurveChangeColor(); }
    void SetCurveChangeColor(bool V) { FPlotSurface->SetCurveChangeColor(V); }
    bool CursorMaxMin() { return FPlotSurface->CursorMaxMin(); }
    void SetCursorMaxMin(bool V) { FPlotSurface->SetCursorMaxMin(V); }
    bool CursorAutoMaxMin() { return FPlotSurface->CursorAutoMaxMin(); }
    void SetCursorAutoMaxMin(bool V) { FPlotSurface->SetCursorAutoMaxMin(V); }
    bool TextChangeFormat() { return FPlotSurface->TextChangeFormat(); }
    void SetTextChangeFormat(bool V) { FPlotSurface->SetTextChangeFormat(V); }
    bool LogCoordinates() const { return FPlotSurface->LogCoordinates(); }
    void SetLogCoordinates(bool V) { FPlotSurface->SetLogCoordinates(V); }

    TvbkCurves& Curves() { return FPlotSurface->Curves(); }
    void SetCurves(TvbkCurves* ACurves) { FPlotSurface->SetCurves(ACurves); }
    const QStringList& Coordinates() const { return FPlotSurface->Coordinates(); }
    double XCoordinate() { return FPlotSurface->XCoordinate(); }
    double YCoordinate() { return FPlotSurface->YCoordinate(); }
    bool SelectCurveMode() const { return FPlotSurface->SelectCurveMode(); }
    void SetSelectCurveMode(bool V) { FPlotSurface->SetSelectCurveMode(V); }
    bool DrawCurveMode() const { return FPlotSurface->DrawCurveMode(); }
    void SetDrawCurveMode(bool V) { FPlotSurface->SetDrawCurveMode(V); }
    bool Measure() const { return FPlotSurface->Measure(); }
    void SetMeasure(bool V) { FPlotSurface->SetMeasure(V); }
    bool SelectTextMode() const { return FPlotSurface->SelectTextMode(); }
    void SetSelectTextMode(bool V) { FPlotSurface->SetSelectTextMode(V); }
    bool DrawTextMode() const { return FPlotSurface->DrawTextMode(); }
    void SetDrawTextMode(bool V) { FPlotSurface->SetDrawTextMode(V); }
    TDrawArea DrawArea() { return FPlotSurface->DrawArea(); }
    TvbkCanvas& Canvas() { return FPlotSurface->Canvas(); }
    std::int32_t FromCurveType() const { return FPlotSurface->FromCurveType; }
    void SetFromCurveType(std::int32_t V) { FPlotSurface->FromCurveType = V; }
    TLessEqGreat LessEqGreat() const { return FPlotSurface->LessEqGreat; }
    void SetLessEqGreat(TLessEqGreat V) { FPlotSurface->LessEqGreat = V; }
    TvbkLogoList& TitleLines() { return FPlotSurface->TitleLines(); }
    TvbkLogoList& LogoLines() { return FPlotSurface->LogoLines(); }

    // --- Content and drawing -----------------------------------------------
    // A new empty curve on the surface, not in the plot, for the caller to
    // fill and free.
    std::unique_ptr<TvbkCurve> GetCurve() { return FPlotSurface->GetCurve(); }
    // A copy of ACurve joins the plot and ACurve is drawn; ACurve stays the
    // caller's. nullptr when drawing failed (the copy is removed again).
    TvbkCurve* DrawCurve(TvbkCurve& ACurve) { return FPlotSurface->DrawCurve(ACurve); }
    TvbkCurve* InsertCurve(TvbkCurve& ACurve) { return FPlotSurface->InsertCurve(ACurve); }
    void FreeCurve(std::unique_ptr<TvbkCurve>& ACurve) { FPlotSurface->FreeCurve(ACurve); }
    TvbkCurve* AddCurve(TColor AColor, const std::string& AName, bool ShouldDraw)
    {
        return FPlotSurface->AddCurve(AColor, AName, ShouldDraw);
    }
    void ShowCurve(std::int32_t Index, bool DoShow) { FPlotSurface->ShowCurve(Index, DoShow); }
    void ConvertOrdArrays(std::vector<double> XArray, std::vector<double> YArray, TvbkCurve& ACurve,
                          std::int32_t CoordMax)
    {
        FPlotSurface->ConvertOrdArrays(std::move(XArray), std::move(YArray), ACurve, CoordMax);
    }
    void StepDraw() { FPlotSurface->StepDraw(); }
    // A point added to the curve of that index in the collection.
    bool AddToCurveXY(std::int32_t AIndex, double X, double Y)
    {
        return Curves().AddToCurveXY(FPlotSurface, AIndex, X, Y);
    }
    void ClearCurves() { FPlotSurface->ClearCurves(); }
    void ClearCurveType(std::int32_t AType) { FPlotSurface->ClearCurveType(AType); }
    void Clear() { FPlotSurface->Clear(); }
    void ClearTitle() { FPlotSurface->ClearTitle(); }
    void ClearLogo() { FPlotSurface->ClearLogo(); }
    void SetTitleRect(bool DoDraw, const TvbkLogoList& Titles, TCorner ACorner, TColor BColor,
                      TBrushStyle FStyle)
    {
        FPlotSurface->SetTitleRect(DoDraw, Titles, ACorner, BColor, FStyle);
    }
    void SetLogoRect(bool DoDraw, const TvbkLogoList& Logos, TCorner ACorner, TColor BColor,
                     TBrushStyle FStyle)
    {
        FPlotSurface->SetLogoRect(DoDraw, Logos, ACorner, BColor, FStyle);
    }
    TvbkLogoList& GetLogos() { return FPlotSurface->GetLogos(); }
    TvbkLogoList& GetTitles() { return FPlotSurface->GetTitles(); }
    void SetLogoCorner() { FPlotSurface->SetLogoCorner(); }
    void AutoXMaxMin() { FPlotSurface->AutoXMaxMin(); }
    void AutoYMaxMin() { FPlotSurface->AutoYMaxMin(); }
    void AutoUpdate() { FPlotSurface->AutoUpdate(); }
    void ResetAxes() { FPlotSurface->ResetAxes(); }
    void NewkMaxMin(double& kMin, double& kMax, char AType) { FPlotSurface->NewkMaxMin(kMin, kMax, AType); }
    void ReDraw() { FPlotSurface->ReDraw(); }
    void SetMargins(const TvbkMarginValue& XL, const TvbkMarginValue& XR, const TvbkMarginValue& YT,
                    const TvbkMarginValue& YB)
    {
        FPlotSurface->SetMargins(XL, XR, YT, YB);
    }
    void GetMargins(TvbkMarginValue& XL, TvbkMarginValue& XR, TvbkMarginValue& YT, TvbkMarginValue& YB)
    {
        FPlotSurface->GetMargins(XL, XR, YT, YB);
    }
    // Margin alignment with another plot (nullptr: none).
    void SetAlignPlotsHorz(TvbkPlot* APlot, bool Value)
    {
        FPlotSurface->SetAlignPlotsHorz(APlot != nullptr ? APlot->PlotSurface() : nullptr, Value);
    }
    void SetAlignPlotsVert(TvbkPlot* APlot, bool Value)
    {
        FPlotSurface->SetAlignPlotsVert(APlot != nullptr ? APlot->PlotSurface() : nullptr, Value);
    }
    void AxisFormat(std::int32_t TheAxis, double Min, double Max, const std::string& Title,
                    std::int32_t LabelNumDec, double MajorTickSpace, std::int32_t MinorTickPrMajor)
    {
        FPlotSurface->AxisFormat(TheAxis, Min, Max, Title, LabelNumDec, MajorTickSpace, MinorTickPrMajor);
    }
    std::int32_t GetCurveTypeWidth(std::int32_t AType) { return FPlotSurface->GetCurveTypeWidth(AType); }
    void SetCurveTypeWidth(std::int32_t AType, std::int32_t AWidth)
    {
        FPlotSurface->SetCurveTypeWidth(AType, AWidth);
    }
    std::int32_t GetCurveTypeLabeledWidth(std::int32_t AType)
    {
        return FPlotSurface->GetCurveTypeLabeledWidth(AType);
    }
    void SetCurveTypeLabeledWidth(std::int32_t AType, std::int32_t AWidth)
    {
        FPlotSurface->SetCurveTypeLabeledWidth(AType, AWidth);
    }
    TColor GetCurveTypeColor(std::int32_t AType) { return FPlotSurface->GetCurveTypeColor(AType); }
    void DisplayCurveLabels(bool Value) { FPlotSurface->DisplayCurveLabels(Value); }
    void LoadWaterMark(const std::string& FileName, TWaterMarkPos AWaterMarkPos)
    {
        FPlotSurface->LoadWaterMark(FileName, AWaterMarkPos);
    }
    void ClearWaterMark() { FPlotSurface->ClearWaterMark(); }
    void TextOut(const std::string& AString, double Xc, double Yc, double Angle, TTextAlignment AAlign,
                 TTextAnchor Anchor, const TvbkFontData* AFont, std::int32_t AType)
    {
        FPlotSurface->TextOut(AString, Xc, Yc, Angle, AAlign, Anchor, AFont, AType);
    }
    std::int32_t TextWidth(const std::string& AStr, const TvbkFontData& AFont)
    {
        return FPlotSurface->TextWidth(AStr, AFont);
    }
    std::int32_t TextHeight(const std::string& AStr, const TvbkFontData& AFont)
    {
        return FPlotSurface->TextHeight(AStr, AFont);
    }
    bool CoordinatesInside(double Xc, double Yc) { return FPlotSurface->CoordinatesInside(Xc, Yc); }
    void ScreenToCoordinate(std::int32_t X, std::int32_t Y, double& Xc, double& Yc)
    {
        FPlotSurface->ScreenToCoordinate(X, Y, Xc, Yc);
    }
    void CoordinateToScreen(double Xc, double Yc, std::int32_t& X, std::int32_t& Y)
    {
        FPlotSurface->CoordinateToScreen(Xc, Yc, X, Y);
    }
    void GetPosition_mm(std::int32_t X, std::int32_t Y, double& XPos, double& YPos)
    {
        FPlotSurface->GetPosition_mm(X, Y, XPos, YPos);
    }
    void GetPosition_pix(double XPos, double YPos, std::int32_t& X, std::int32_t& Y)
    {
        FPlotSurface->GetPosition_pix(XPos, YPos, X, Y);
    }
    std::int32_t mmToPix_x(double dX) { return FPlotSurface->mmToPix_x(dX); }
    std::int32_t mmToPix_y(double dY) { return FPlotSurface->mmToPix_y(dY); }

    // --- Editing and dialogs -----------------------------------------------
    bool FormatXAxis() { return FPlotSurface->FormatXAxis(); }
    bool FormatYAxis() { return FPlotSurface->FormatYAxis(); }
    bool FormatPlot() { return FPlotSurface->FormatPlot(); }
    bool FormatCurve() { return FPlotSurface->FormatCurve(); }
    bool FormatText() { return FPlotSurface->FormatText(); }
    bool FormatACurve(TvbkCurve* ACurve) { return FPlotSurface->FormatACurve(ACurve); }
    void FormatCurveType(std::int32_t AType) { FPlotSurface->FormatCurveType(AType); }
    void FormatSelectedCurveType() { FPlotSurface->FormatSelectedCurveType(); }
    void DeleteCurve() { FPlotSurface->DeleteCurve(); }
    void DeleteACurve(std::int32_t Index) { FPlotSurface->DeleteACurve(Index); }
    void DeleteCurveType(std::int32_t TypeIndex) { FPlotSurface->DeleteCurveType(TypeIndex); }
    void DeleteCurves(std::int32_t TypeIndex, TvbkCurves& BackList)
    {
        FPlotSurface->DeleteCurves(TypeIndex, BackList);
    }
    void DeleteText() { FPlotSurface->DeleteText(); }
    void DeletePoint(std::int32_t X, std::int32_t Y) { FPlotSurface->DeletePoint(X, Y); }
    void AddPoint(std::int32_t X, std::int32_t Y) { FPlotSurface->AddPoint(X, Y); }
    void SelectCurve(std::int32_t X, std::int32_t Y) { FPlotSurface->SelectCurve(X, Y); }
    void ConnectEnds() { FPlotSurface->ConnectEnds(); }
    void LoadCurveFromDisk() { FPlotSurface->LoadCurveFromDisk(); }
    void SaveCurveToDisk() { FPlotSurface->SaveCurveToDisk(); }
    void SaveCurvesToDisk() { FPlotSurface->SaveCurvesToDisk(); }

    // --- Printing and export -----------------------------------------------
    void Print() { FPlotSurface->Print(); }
    void JustPrint(std::int32_t Copies = 1) { FPlotSurface->JustPrint(Copies); }
    void PrintSetup() { FPlotSurface->PrintSetup(); }
    bool PageSetup() { return FPlotSurface->PageSetup(); }
    void InitPrint1() { FPlotSurface->InitPrint1(); }
    void InitPrint2() { FPlotSurface->InitPrint2(); }
    void PrimitivePrint() { FPlotSurface->PrimitivePrint(); }
    void DonePrint() { FPlotSurface->DonePrint(); }
    void CopyToClipboard() { FPlotSurface->CopyToClipboard(); }
    void SaveImage() { FPlotSurface->SaveImage(); }

    // --- Events ------------------------------------------------------------
    // The plot's own, fired after the surface handled the event.
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    // The surface's: assigning one of these assigns the surface's handler.
    TDrawMsg& OnBeforePlot;
    TDrawMsg& OnAfterPlot;
    TMeasureMsg& OnMeasure;
    TBeforeDelete& OnBeforeDelete;
    TOnCurveFormat& OnCurveFormat;
    TOnCurveFormat& OnCurveTypeFormat;
    TOnFormatAxis& OnFormatAxis;
    TNotifyEvent& OnTwoPointsAdded;
    TOnAddDrawnCurve& OnAddDrawnCurve;

    // --- Host services -----------------------------------------------------
    // The zoom by click when a zoom is armed, then OnClick.
    void Click() override;
    void DblClick() override;
    void DoEnter() override;
    void DoExit() override;
    void MouseDown(Qt::MouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y) override;
    void MouseMove(TShiftState Shift, std::int32_t X, std::int32_t Y) override;
    void MouseUp(Qt::MouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y) override;
    QObject* AsSender() override { return this; }

    // The largest page a zoom may make: neither side above 2147483647
    // pixels, neither above the largest widget, and no more pixels than
    // the surface's picture may hold.
    static constexpr double MaxZoomSide = 2147483647.0;
    static constexpr double MaxPagePixels = 67108864.0;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    bool event(QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void scrollContentsBy(int Dx, int Dy) override;

private:
    // The current printer's paper in pixels of the surface's canvas.
    void PaperSize(double& W, double& H);
    // The surface at (0, 0) with the size of the paper at scale 1, not
    // following the area's size.
    void PlacePage();
    // The size of the surface; the scroll area places it, at its left and
    // top edge or where it is scrolled to, unless the page is centred.
    void SizeSurface(std::int32_t W, std::int32_t H);
    // A fitted page smaller than the visible area in the middle of it.
    void KeepPlace();
    void SetCentred(bool Value);
    void ScrollToOrigin();
    // Lets the scroll area show or hide its scroll bars at once (it does so
    // later by itself), so that the visible size is the one they leave.
    void SettleScrollBars();
    bool ScrollBarsVisible() const;
    // The zoom of an armed click at the viewport point P.
    void ZoomAt(QPoint P);
    void Disarm();
    template <class TBody>
    auto WithPageViewOff(TBody&& Body);

    bool FWysiwygMode = false;
    bool FZooming = false;
    double FZoomFac = 1;
    TAlign FAlign = alClient;
    // The page is centred (fitted to the visible area).
    bool FCentred = false;
    TColor FColor;
    // Where the last button went up on the surface (its pixels): the
    // point of a zoom by click.
    QPoint FLastUp;
};
