// The drawing surface of one x/y plot. It owns what the plot shows (the
// content: curves, axes, free texts, logo block, title row, plot and print
// settings) together with the zoom rubber band, the rubber line and an
// optional watermark picture; it converts between data coordinates and
// pixels and paints the plot in a fixed order on any canvas.
//
// The surface paints into a picture of its own, the control's canvas:
// ReDraw renders the whole plot into it and the paint event shows it, and
// DrawCurve and StepDraw draw into it at once. The inverted marks
// (selection squares, the dotted rectangle, the text outline, the rubber
// line) are kept apart as overlay marks that toggle (a mark drawn twice is
// gone) and are shown over the picture, never drawn into it; a change of
// the marks alone shows the picture again without rendering it anew. A
// message box raised while painting is held until the paint has ended.
//
// Events that report drawing, measuring and the two-points state pass the
// host control as Sender (the parent widget while no host is set).
#pragma once

#include "CvbkPlotContent.h"
#include "CvbkRecordingCanvas.h"
#include "CvbkRectInfo.h"
#include "CvbkPlotTarget.h"
#include "DvbkResolutionDlg.h"
#include "UvbkControlEvents.h"
#include "vbkPrnInfo.h"

#include <QImage>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TvbkQPainterCanvas;
class TvbkPlotDialogFactory;
class TvbkPointerService;
class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class TvbkBinaryIniFile;
class TvbkIniFile;

enum TDrawTo : std::uint8_t { dtScreen, dtFile, dtClipBoard, dtPrinter };
enum TCursorSetIndicate : std::uint8_t { XAxisMaxMin, YAxisMaxMin, BothMaxMin };
enum TPngInterlace : std::uint8_t { piNone, piAdam7 };

using TDrawMsg = std::function<void(QObject* Sender, TvbkCanvas& ACanvas, TDrawTo DrawTo)>;
using TMeasureMsg = std::function<void(QObject* Sender, double X1, double Y1, double X2, double Y2)>;
using TBeforeDelete = std::function<void(QObject* Sender, TvbkCurve* ACurve)>;
using TOnCurveFormat = std::function<void(QObject* Sender, TvbkCurve* OldCurve, TvbkCurve* NewCurve)>;
using TOnAddDrawnCurve = std::function<void(QObject* Sender, TvbkCurve* UserCurve)>;
using TOnFormatAxis = std::function<void(QObject* Sender, std::uint8_t Axis, double OldMax, double OldMin)>;

// The rectangle (x, y, Round(x + w), Round(y + h)) of a picture of w x h
// pixels placed at Pos in the box from (a, c) to (d, e).
TRect PlaceWaterMark(TWaterMarkPos Pos, double a, double c, double d, double e, double w, double h);

class TvbkPlotSurface : public QWidget, public TvbkPlotTarget {
public:
    explicit TvbkPlotSurface(QWidget* AOwner = nullptr);
    ~TvbkPlotSurface() override;
    TvbkPlotSurface(const TvbkPlotSurface&) = delete;
    TvbkPlotSurface& operator=(const TvbkPlotSurface&) = delete;

    // The control the surface sits in; not owned. Without one the surface
    // works alone and hands its events to nobody. A host that goes before
    // its surface sets nullptr first.
    void SetHost(TvbkPlotHost* AHost) { FHost = AHost; }
    TvbkPlotHost* Host() const { return FHost; }
    void SetHelp(const std::string& AHelpFile, std::int32_t id_PrintSet, std::int32_t id_PlotSet,
                 std::int32_t id_AxisSet, std::int32_t id_CurveLabelSet, std::int32_t id_TextSet);

    // The stored plot, and a fresh one swapped in (the old one is freed).
    TvbkPlotContent& Content() { return *FContent; }
    void SetContent(std::unique_ptr<TvbkPlotContent> AContent);

    // --- The drawing target ------------------------------------------------
    std::int32_t Width() const override { return width(); }
    std::int32_t Height() const override { return height(); }
    TvbkCanvas& Canvas() override;
    TvbkCanvas& CurrentCanvas() override { return FCurrentCanvas != nullptr ? *FCurrentCanvas : Canvas(); }
    // The canvas being drawn on while printing (nullptr: the control's).
    void SetCurrentCanvas(TvbkCanvas* ACanvas) { FCurrentCanvas = ACanvas; }
    TvbkPlotSettings& PlotSettings() override { return FContent->PlotSettings; }
    TConvFactor ConvFactor() override { return FContent->PlotSettings.ConvFactor(); }
    TDrawArea DrawArea() override { return FContent->PlotSettings.DrawArea(); }
    TvbkMarginValue& XLeft() override { return FContent->PlotSettings.XLeft(); }
    TvbkMarginValue& XRight() override { return FContent->PlotSettings.XRight(); }
    TvbkMarginValue& YTop() override { return FContent->PlotSettings.YTop(); }
    TvbkMarginValue& YBottom() override { return FContent->PlotSettings.YBottom(); }
    TvbkLogLinAxis& XAxis() override { return FContent->FXAxis; }
    TvbkLogLinAxis& YAxis() override { return FContent->FYAxis; }
    double XMin() override { return XAxis().cMin().Value(); }
    double XMax() override { return XAxis().cMax().Value(); }
    double YMin() override { return YAxis().cMin().Value(); }
    double YMax() override { return YAxis().cMax().Value(); }
    TAxisType XAxisType() override { return XAxis().AxisType().Value(); }
    TAxisType YAxisType() override { return YAxis().AxisType().Value(); }
    TColor CurveSelectColor() override { return PlotSettings().CurveSelectColor(); }
    TColor PlotColor() override { return PlotSettings().PlotColor(); }
    bool Printing() override { return FPrinting; }
    bool WysiwygMode() override { return PlotSettings().WysiwygMode(); }
    double Scale() override { return PlotSettings().Scale(); }

    void CoordinateToScreen(double Xc, double Yc, std::int32_t& X, std::int32_t& Y) override;
    // Raises EMathError where the conversion fails (a plot of no width or
    // height, a logarithm of a value <= 0).
    void ScreenToCoordinate(std::int32_t X, std::int32_t Y, double& Xc, double& Yc) override;
    bool CoordinatesInside(double Xc, double Yc) override;
    void GetScreenInfo(TScreenInfo& AScreenInfo) override;

    void MoveTo(TvbkCanvas& ACanvas, double Xc, double Yc) override;
    void LineTo(TvbkCanvas& ACanvas, double Xc, double Yc) override;
    void MoveToInt(TvbkCanvas& ACanvas, std::int32_t X, std::int32_t Y) override;
    void LineToInt(TvbkCanvas& ACanvas, std::int32_t X, std::int32_t Y) override;
    void EndLine() override { HasMovedTo = false; }
    void PutPixel(TvbkCanvas& ACanvas, double Xc, double Yc, TColor AColor) override;
    void DrawSymbol(TvbkCanvas& ACanvas, double Xc, double Yc, TColor AColor, std::int32_t ASize,
                    TSymbol Symbol) override;
    void DrawPointLabel(TvbkCanvas& ACanvas, const TvbkCoordinate& ACoordinate, bool DrawPoint) override;
    // The inverted marks go to the overlay.
    void DrawSquare(double Xc, double Yc) override;
    void DrawTmpRect(TvbkCanvas& ACanvas, double X1, double Y1, double X2, double Y2) override;
    void DrawTmpRect(TvbkCanvas& ACanvas, const TDoubRect& ARect)
    {
        DrawTmpRect(ACanvas, ARect.x1, ARect.y1, ARect.x2, ARect.y2);
    }
    // The outline through the four corners of SelTextBox.
    void DrawTextBox();
    void AxisHorzText(std::int32_t X, std::int32_t Y, TvbkCanvas& ACanvas, const std::string& AString) override;
    void AxisVertText(std::int32_t X, std::int32_t Y, TvbkCanvas& ACanvas, const std::string& AString) override;
    void AxisVertTitle(std::int32_t X, std::int32_t Y, TvbkCanvas& ACanvas, const std::string& AString) override;
    void AutoYMaxMin() override;
    void AutoUpdate() override;

    // The canvas of the inverted marks: whatever is drawn on it toggles a
    // mark shown over the plot (the rubber band and line draw here).
    TvbkCanvas& OverlayCanvas() { return FOverlay; }
    // The marks as drawn since the last full paint (pairs cancelled).
    std::vector<TvbkCanvasCall> OverlayMarks() const;

    // --- Geometry and scaling ----------------------------------------------
    // Pixels per millimetre of ACanvas's device (20 when it reports no
    // size) into the settings and both axes; the draw area becomes the
    // control's size.
    void UpdateConvFactor(TvbkCanvas& ACanvas);
    void UpdateScaling();
    double Xom() const { return FXom; }
    double Yom() const { return FYom; }
    void GetPosition_mm(std::int32_t X, std::int32_t Y, double& XPos, double& YPos);
    void GetPosition_pix(double XPos, double YPos, std::int32_t& X, std::int32_t& Y);
    // Millimetres to pixels: x with the current printer's page, y with the
    // surface's factor.
    std::int32_t mmToPix_x(double dX);
    std::int32_t mmToPix_y(double dY);
    void SetMargins(const TvbkMarginValue& XL, const TvbkMarginValue& XR, const TvbkMarginValue& YT,
                    const TvbkMarginValue& YB);
    void GetMargins(TvbkMarginValue& XL, TvbkMarginValue& XR, TvbkMarginValue& YT, TvbkMarginValue& YB);
    void SetAlignPlotsHorz(TvbkPlotTarget* APlot, bool Value) { PlotSettings().SetAlignPlotsHorz(APlot, Value); }
    void SetAlignPlotsVert(TvbkPlotTarget* APlot, bool Value) { PlotSettings().SetAlignPlotsVert(APlot, Value); }
    // The pointer position in data coordinates while inside both ranges,
    // else the last such value; 0 before the first paint.
    double XCoordinate();
    double YCoordinate();

    void ResetAxes();
    void AutoXMaxMin();
    bool CheckMargins(TvbkCanvas& ACanvas);
    // Rounds both limits to the power of ten of the span's leading digit;
    // 'x' and 'y' keep them within that axis's limits.
    void NewkMaxMin(double& kMin, double& kMax, char AType);
    void PrepareCanvas(TvbkCanvas& ACanvas);

    // --- Painting ----------------------------------------------------------
    // Renders the whole plot into the control's canvas, its background
    // first, and shows it.
    void ReDraw();
    // The screen painting order on ACanvas (nothing while Freeze is set).
    void ReDraw(TvbkCanvas& ACanvas);
    // The plot on another target (file, clipboard, printer): the screen
    // order without its selection marks.
    void PaintTo(TvbkCanvas& ACanvas, TDrawTo DrawTo);
    // The picture is rendered anew at the next paint.
    void Invalidate();
    void DrawPlotBorder(TvbkCanvas& ACanvas);
    void DrawWaterMark(TvbkCanvas& ACanvas);
    void DrawPageFrame(TvbkCanvas& ACanvas, bool DoFrame);
    // The picture as the next paint shows it (rendered when needed).
    QImage ShownImage();

    // --- Drawing primitives ------------------------------------------------
    // Adds a free text (a copy; AFont nullptr keeps the text's own font).
    void TextOut(const std::string& AString, double Xc, double Yc, double Angle, TTextAlignment AAlign,
                 TTextAnchor Anchor, const TvbkFontData* AFont, std::int32_t AType);
    // Measured on the control's canvas in AFont; its font stays.
    std::int32_t TextWidth(const std::string& AStr, const TvbkFontData& AFont);
    std::int32_t TextHeight(const std::string& AStr, const TvbkFontData& AFont);

    // --- Content -----------------------------------------------------------
    TvbkCurves& Curves() { return FContent->Curves(); }
    // Adopts ACurves without owning it (an own collection is freed).
    void SetCurves(TvbkCurves* ACurves);
    bool ExternalSet() const { return FContent->ExternalSet(); }
    // A new empty curve on this surface for the caller to fill and free.
    std::unique_ptr<TvbkCurve> GetCurve() { return std::make_unique<TvbkCurve>(this); }
    void FreeCurve(std::unique_ptr<TvbkCurve>& ACurve) { ACurve.reset(); }
    TvbkCurve* InsertCurve(TvbkCurve& ACurve);
    // Inserts ACurve and draws it at once; nullptr (the copy removed again,
    // the error logged) when that fails.
    TvbkCurve* DrawCurve(TvbkCurve& ACurve);
    TvbkCurve* AddCurve(TColor AColor, const std::string& AName, bool ShouldDraw);
    // No repaint: the caller repaints.
    void ShowCurve(std::int32_t Index, bool DoShow);
    void StepDraw();
    void ConvertOrdArrays(std::vector<double> XArray, std::vector<double> YArray, TvbkCurve& ACurve,
                          std::int32_t CoordMax);
    void DisplayCurveLabels(bool Value);
    TColor GetCurveTypeColor(std::int32_t AType) { return Curves().GetCurveTypeColor(AType); }
    std::int32_t GetCurveTypeWidth(std::int32_t AType) { return Curves().GetCurveTypeWidth(AType); }
    void SetCurveTypeWidth(std::int32_t AType, std::int32_t AWidth) { Curves().SetCurveTypeWidth(AType, AWidth); }
    std::int32_t GetCurveTypeLabeledWidth(std::int32_t AType) { return Curves().GetCurveTypeLabeledWidth(AType); }
    void SetCurveTypeLabeledWidth(std::int32_t AType, std::int32_t AWidth)
    {
        Curves().SetCurveTypeLabeledWidth(AType, AWidth);
    }
    void Clear();
    void ClearCurves();
    void ClearCurveType(std::int32_t AType);
    TvbkLogoList& GetLogos() { return FContent->FLogoLines; }
    TvbkLogoList& GetTitles() { return FContent->FTitleLines; }
    TvbkLogoList& LogoLines() { return FContent->FLogoLines; }
    TvbkLogoList& TitleLines() { return FContent->FTitleLines; }
    TvbkTextList& TheTexts() { return FContent->TheTexts; }
    void ClearLogo();
    void ClearTitle();
    void SetLogoRect(bool DoDraw, const TvbkLogoList& Logos, TCorner ACorner, TColor BColor, TBrushStyle FStyle);
    void SetTitleRect(bool DoDraw, const TvbkLogoList& Logos, TCorner ACorner, TColor BColor, TBrushStyle FStyle);
    // Reads the picture first: an unreadable file raises with the reader's
    // error and keeps the watermark there was.
    void LoadWaterMark(const std::string& FileName, TWaterMarkPos AWaterMarkPos);
    void ClearWaterMark();

    // --- Properties --------------------------------------------------------
    TvbkPrintSettings& PrintSettings() { return FContent->FPrintSettings; }
    void SetPrintSettings(const TvbkPrintSettings& V) { FContent->FPrintSettings.Assign(V); }
    void SetXAxis(const TvbkLogLinAxis& V) { XAxis().Assign(V); }
    void SetYAxis(const TvbkLogLinAxis& V) { YAxis().Assign(V); }
    bool EditBackgroundColor() { return PlotSettings().EditBackgroundColor(); }
    void SetEditBackgroundColor(bool V) { PlotSettings().SetEditBackgroundColor(V); }
    const TvbkBoolean& DrawBorder() { return PlotSettings().DrawBorder(); }
    void SetDrawBorder(const TvbkBoolean& V) { PlotSettings().SetDrawBorder(V); }
    const TvbkBoolean& TextInvisible() { return PlotSettings().TextInvisible(); }
    void SetTextInvisible(const TvbkBoolean& V) { PlotSettings().SetTextInvisible(V); }
    bool FormatXAxisMode() { return PlotSettings().FormatXAxisMode(); }
    void SetFormatXAxisMode(bool V) { PlotSettings().SetFormatXAxisMode(V); }
    bool FormatYAxisMode() { return PlotSettings().FormatYAxisMode(); }
    void SetFormatYAxisMode(bool V) { PlotSettings().SetFormatYAxisMode(V); }
    std::int32_t KeyIntX() { return PlotSettings().KeyIntX(); }
    void SetKeyIntX(std::int32_t V) { PlotSettings().SetKeyIntX(V); }
    std::int32_t KeyIntY() { return PlotSettings().KeyIntY(); }
    void SetKeyIntY(std::int32_t V) { PlotSettings().SetKeyIntY(V); }
    void SetCurveSelectColor(TColor V) { PlotSettings().SetCurveSelectColor(V); }
    bool DisplayCurveNames() { return PlotSettings().DisplayCurveNames(); }
    // A change repaints.
    void SetDisplayCurveNames(bool V);
    bool CoordinateMode() { return PlotSettings().CoordinateMode(); }
    void SetCoordinateMode(bool V) { PlotSettings().SetCoordinateMode(V); }
    bool CurveChangeColor() { return PlotSettings().CurveChangeColor(); }
    void SetCurveChangeColor(bool V) { PlotSettings().SetCurveChangeColor(V); }
    bool CursorMaxMin() { return PlotSettings().CursorMaxMin(); }
    void SetCursorMaxMin(bool V) { PlotSettings().SetCursorMaxMin(V); }
    bool CursorAutoMaxMin() { return PlotSettings().CursorAutoMaxMin(); }
    void SetCursorAutoMaxMin(bool V) { PlotSettings().SetCursorAutoMaxMin(V); }
    bool TextChangeFormat() { return PlotSettings().TextChangeFormat(); }
    void SetTextChangeFormat(bool V) { PlotSettings().SetTextChangeFormat(V); }
    // The control colour (the plot settings keep a copy).
    TColor Color() const { return FColor; }
    void SetColor(TColor V);
    void SetPlotColor(TColor V) { PlotSettings().SetPlotColor(V); }
    bool LogCoordinates() const { return FLogCoordinates; }
    void SetLogCoordinates(bool V) { FLogCoordinates = V; }
    const QStringList& Coordinates() const { return FCoordinates; }
    // nullptr when there is none.
    const QImage* WaterMark() const { return FWaterMark.get(); }
    // Stores a copy and repaints.
    void SetWaterMark(const QImage& V);
    TWaterMarkPos WaterMarkPos() const { return FWaterMarkPos; }
    void SetWaterMarkPos(TWaterMarkPos V);
    // Switching on before the first paint leaves the plot in normal mode.
    void SetWysiwygMode(bool AMode);
    void SetScale(double AScale);
    bool SelectCurveMode() const { return FSelectCurveMode; }
    bool DrawCurveMode() const { return FDrawCurveMode; }
    bool Measure() const { return FMeasure; }
    bool SelectTextMode() const { return FSelectTextMode; }
    bool DrawTextMode() const { return FDrawTextMode; }

    // --- Mouse, keys and editing commands ----------------------------------
    // (CvbkPlotSurface.Mouse.cpp and CvbkPlotSurface.Commands.cpp)
    // The five mouse modes: idle or exactly one on. Every setter does nothing
    // before the first paint; switching one on switches the others off.
    void SetSelectCurveMode(bool V);
    void SetDrawCurveMode(bool V);
    void SetMeasure(bool V);
    // Also nothing while there are no texts.
    void SetSelectTextMode(bool V);
    void SetDrawTextMode(bool V);
    // The press, move and release handling of the surface (the widget's
    // mouse events run them, then hand the event to the host).
    void MouseDown(Qt::MouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y);
    void MouseMove(TShiftState Shift, std::int32_t X, std::int32_t Y);
    void MouseUp(Qt::MouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y);
    // Formats what the pointer is at (Enter, double click).
    void DblClick();
    // Selects the curve nearest to the pixel point; a second click on the
    // selected curve deselects it.
    void SelectCurve(std::int32_t X, std::int32_t Y);
    // Key is a Qt key code (the numeric pad by Qt::KeypadModifier in Shift);
    // true when the key belongs to the plot.
    bool HandleKeyDown(int Key, TShiftState Shift);

    bool FormatCurve();
    bool FormatACurve(TvbkCurve* ACurve);
    void FormatCurveType(std::int32_t AType);
    void FormatSelectedCurveType();
    bool FormatPlot();
    bool FormatXAxis();
    bool FormatYAxis();
    void AxisFormat(std::int32_t TheAxis, double Min, double Max, const std::string& Title, std::int32_t LabelNumDec,
                    double MajorTickSpace, std::int32_t MinorTickPrMajor);
    bool FormatText();
    void SetLogoCorner();
    void DeleteCurve();
    void DeleteACurve(std::int32_t AIndex);
    // No repaint; a selected curve of those types is no longer selected.
    void DeleteCurveType(std::int32_t TypeIndex);
    void DeleteCurves(std::int32_t TypeIndex, TvbkCurves& BackList);
    void DeletePoint(std::int32_t X, std::int32_t Y);
    void AddPoint(std::int32_t X, std::int32_t Y);
    void ConnectEnds();
    void DeleteText();
    void LoadCurveFromDisk();
    void SaveCurveToDisk();
    void SaveAllCurvesToDisk();
    void SaveCurvesToDisk();

    // The dialogs the commands open (nullptr: the program's own dialogs)
    // and the service that moves the screen pointer (nullptr: the
    // platform's); neither is owned.
    void SetDialogs(TvbkPlotDialogFactory* ADialogs) { FDialogs = ADialogs; }
    TvbkPlotDialogFactory& Dialogs();
    void SetPointer(TvbkPointerService* APointer) { FPointer = APointer; }
    TvbkPointerService& Pointer();

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;

private:
    void ModifierClick(TShiftState Shift, std::int32_t X, std::int32_t Y);
    void NewTextAt(std::int32_t X, std::int32_t Y);
    // False (after the message) for a point outside the axes' limits.
    bool PlacePoint(std::int32_t X, std::int32_t Y, double& Xc, double& Yc);
    void AddDrawnPoint(std::int32_t X, std::int32_t Y);
    void AddMeasurePoint(std::int32_t X, std::int32_t Y);
    void StartZoom(std::int32_t X, std::int32_t Y);
    void EndZoom();
    void EndTextMove(std::int32_t X, std::int32_t Y);
    void AutoAxisAt(std::int32_t X, std::int32_t Y);
    // The curve drawn without its selection mark.
    void UnmarkCurve(TvbkCurve* ACurve);
    // The selected curve's mark drawn away and the selection gone, so that
    // no repaint brings the mark back.
    void DeselectCurve();
    void DeselectText();
    bool FormatAxis(std::uint8_t Axis);
    // The point of ACurve nearest to the pixel point (0 without points).
    std::int32_t NearestPoint(TvbkCurve& ACurve, std::int32_t X, std::int32_t Y);
    // The curve chosen for a point command at a pixel point inside the
    // plot, with its point nearest to it; nullptr when there is none.
    TvbkCurve* PointCommandCurve(std::int32_t X, std::int32_t Y, TCoordinateSet& Point, std::int32_t& P);
    void AfterCurveRemoved();

    TvbkPlotDialogFactory* FDialogs = nullptr;
    TvbkPointerService* FPointer = nullptr;
    bool FLeftPressed = false;
    // --- end of mouse, keys and editing commands ---------------------------

public:
    // --- Plot files and plot ini sections (CvbkPlotSurface.Files.cpp) -----
    // A plot is stored whole as a ".plt" record on the caller's stream, its
    // page, axis and plot settings alone as a ".pls" file with the caller's
    // extra numbers, or as sections of a binary ini container. The file
    // readers fill a fresh content and take it over only when everything
    // was read: a wrong magic or identifier, or a damaged record, answers
    // false with the plot as it was.
    //
    // The name of a ".plt" file: the save dialog only once the plot was
    // painted (false before, without a dialog), the open dialog at any time.
    bool InitSave(std::string& AName);
    bool InitLoad(std::string& AName);
    // Header, identifier and the eight records; every mouse mode is switched
    // off first (a drawn curve is stored) and the control colour goes into
    // the plot settings. A failing stream raises EInOutError.
    void SaveToFile(std::ostream& F, std::int32_t Identify);
    // Header and identifier errors of the stream reach the caller.
    bool LoadFromFile(std::istream& F, std::int32_t Identify);
    // Dialog, then the ".pls" file; its name, or "" when cancelled or before
    // the first paint. The file is written through "<name>.part", so a
    // failed write keeps the previous file and raises EInOutError.
    std::string SaveSettings(std::int32_t Identify, const std::vector<double>& Extra);
    // Dialog, then the ".pls" file, filling every element of Extra; false
    // when cancelled, before the first paint or for a refused file.
    bool LoadSettings(std::int32_t Identify, std::vector<double>& Extra);
    // The same on a named file, without the dialog.
    void SaveSettingsFile(const std::string& FileName, std::int32_t Identify, const std::vector<double>& Extra);
    bool LoadSettingsFile(const std::string& FileName, std::int32_t Identify, std::vector<double>& Extra);
    // Sections "C", "T", "L", "I", "P", "X", "Y", "S".
    void SaveToIni(TvbkBinaryIniFile& AIni);
    void LoadFromIni(TvbkBinaryIniFile& AIni);
    // Section + "_P", "_X", "_Y", "_S": no mode, colour or repaint.
    void SaveSettingsIni(const std::string& Section, TvbkBinaryIniFile& AIni);
    void LoadSettingsIni(const std::string& Section, TvbkBinaryIniFile& AIni);
    void LoadSettingsIniCrypt(const std::string& Section, const TvbkIniFile& AIni);

private:
    // The five mouse modes off, the control colour into the plot settings.
    void PrepareSave();
    // A loaded content in place of the current one, the control colour from
    // its settings, repainted.
    void TakeLoaded(std::unique_ptr<TvbkPlotContent> AContent);

public:
    // --- end of plot files and plot ini sections ---------------------------
    // --- Printing, clipboard and picture export (CvbkPlotSurface.Print.cpp) --
    // The print dialog, then JustPrint with its number of copies.
    void Print();
    // The plot as one page in a print job of its own (Copies changes
    // nothing). An error while drawing aborts the job, puts the plot back
    // on the screen and is shown in an error box.
    void JustPrint(std::int32_t Copies = 1);
    void PrintSetup();
    // The page setup dialog for the print settings; true when confirmed.
    bool PageSetup();
    // The plot switched to the printer with the job started, and back with
    // the job ended.
    void PrepareForPrint();
    void RestoreFromPrint();
    // The same in parts, for a caller that runs the job: InitPrint1 before
    // it begins the document, InitPrint2 after, PrimitivePrint draws the
    // page, DonePrint switches back (errors reach the caller).
    void InitPrint1();
    void InitPrint2();
    void PrimitivePrint();
    void DonePrint();
    void PreparePlotForPrint();
    void RestorePlotFromPrint();
    // The printed page frame at the print margins and the watermark.
    void DrawFrame(TvbkCanvas& ACanvas, bool DoDrawFrame);
    // A picture of the draw area on the clipboard.
    void CopyToClipboard();
    // The save dialog of the writable picture types, then SaveImageAs.
    void SaveImage();
    // Writes the plot as a picture of type Ext; a type without a writer, or
    // a failed write, is shown in an error box and leaves the file as it was.
    void SaveImageAs(const std::string& FileName, const std::string& Ext);
    // ----------------------------------------------------------------------

    TDrawMsg OnBeforePlot;
    TDrawMsg OnAfterPlot;
    TMeasureMsg OnMeasure;
    TBeforeDelete OnBeforeDelete;
    TOnCurveFormat OnCurveFormat;
    TOnCurveFormat OnCurveTypeFormat;
    TOnFormatAxis OnFormatAxis;
    TNotifyEvent OnTwoPointsAdded;
    TOnAddDrawnCurve OnAddDrawnCurve;

    // --- Public state ------------------------------------------------------
    bool Freeze = false;
    bool Zooming = false;
    std::int32_t CurPosX = 0;
    std::int32_t CurPosY = 0;
    std::string PlotHelpFile;
    std::int32_t PrintHelp = 0;
    std::int32_t PlotHelp = 0;
    std::int32_t AxisHelp = 0;
    std::int32_t CurveHelp = 0;
    std::int32_t TextHelp = 0;
    std::int32_t FromCurveType = 0;
    TLessEqGreat LessEqGreat = legGreater;
    // The selection, which the paint marks.
    TvbkCurve* SelectedCurve = nullptr;
    std::int32_t SelCurveIndex = 0;
    std::int32_t PointIndex = 0;
    TvbkTextSettings* SelectedText = nullptr;
    std::int32_t SelTextIndex = 0;
    TTextBox SelTextBox{};
    bool TextMove = false;
    TvbkRectInfo RectInfo;
    TvbkDrawLine UserDrawLine;
    std::unique_ptr<TvbkCurve> UserCurve;
    bool FirstDrawn = false;
    bool HasMovedTo = false;
    std::int32_t MinWidth = 0;
    std::int32_t MinHeight = 0;
    void SetPrinting(bool V) { FPrinting = V; }

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    // Size limits, the draw area and (once drawn) the scaling.
    void UpdateSize();
    void CurvesTwoPointsAdded();
    QObject* HostSender();

    // Measure and draw-curve state.
    std::uint8_t MeasCount = 0;
    TMeasData MeasData{};
    bool FirstPoint = false;
    std::int32_t XOldPt = 0;
    std::int32_t YOldPt = 0;
    TCursorSetIndicate CursorSetIndicate = BothMaxMin;
    bool FSelectCurveMode = false;
    bool FDrawCurveMode = false;
    bool FMeasure = false;
    bool FSelectTextMode = false;
    bool FDrawTextMode = false;
    bool CursorCoordinatesInside(double& Xc, double& Yc);
    double FXCoordinate = 0;
    double FYCoordinate = 0;
    bool FTwoPointsAdded = false;
    TPageSize_mm PageSize_mm;
    TConvFactor FOldFactor{0, 0};
    double OldScale = 1;
    bool OldWysiwygMode = false;
    bool OldCursorMaxMin = true;
    // Picture export settings.
    TSaveResolution FResolution = sAutoMatic;
    std::int32_t FQuality = 90;
    bool FProgressiveEncoding = false;
    std::int32_t FCompressionLevel = 7;
    TPngInterlace FInterlaceMethod = piNone;
    std::string FSaveExt = "bmp";

private:
    // The steps every target paints: before-plot event to the free texts.
    void PaintSteps(TvbkCanvas& ACanvas, TDrawTo DrawTo);
    // --- Printing and export helpers (CvbkPlotSurface.Print.cpp) ------------
    // Fills (-1, -1, W + 1, H + 1) with the control colour unless that is
    // the window colour.
    void FillControlColor(TvbkCanvas& ACanvas, std::int32_t W, std::int32_t H);
    // The drawing steps and the after-plot event, without selection marks.
    void PaintWithoutMarks(TvbkCanvas& ACanvas, TDrawTo DrawTo);
    bool HasCurves();
    // The refusals of a page print: nothing before the first paint, a box
    // without a printer, nothing for an empty curve collection.
    bool CanPrintPage();
    // How far the switch to the printer went: 0 not, 1 the plot's part, 2
    // also the axes, curves and texts.
    std::uint8_t FPrintStage = 0;
    // ----------------------------------------------------------------------
    // The control's picture and its canvas at the control's size.
    void EnsureImage();
    void RenderImage();
    void HookCurves();
    void SetAxisScale(TvbkLogLinAxis& Axis, char AType, double Pixels, double& Om);

    std::unique_ptr<TvbkPlotContent> FContent;
    TvbkPlotHost* FHost = nullptr;
    QImage FImage;
    std::unique_ptr<TvbkQPainterCanvas> FCanvas;
    bool FImageValid = false;
    TvbkRecordingCanvas FOverlay;
    TvbkCanvas* FCurrentCanvas = nullptr;
    std::unique_ptr<QImage> FWaterMark;
    TWaterMarkPos FWaterMarkPos = wmUpLeft;
    QStringList FCoordinates;
    TColor FColor = clWindow;
    double FXom = 0;
    double FYom = 0;
    bool FPrinting = false;
    bool FLogCoordinates = false;
};
