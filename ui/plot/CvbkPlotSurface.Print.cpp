// The plot on paper, on the clipboard and in picture files: every target is
// painted with the screen's drawing steps on its own canvas and geometry,
// never with the selection marks. Printing switches the whole plot to the
// printer's page (millimetre margins, the printer's draw area and pixels
// per millimetre, page-true at scale 1) and back.
#include "CvbkPlotSurface.h"

#include "CvbkMessageService.h"
#include "CvbkQPainterCanvas.h"
#include "DvbkPagePrintSetupDlg.h"
#include "UvbkEventBoundary.h"
#include "UvbkPlatformColors.h"
#include "UvbkPlatformPictures.h"
#include "UvbkPlatformPrintDialogs.h"
#include "UvbkPlatformPrinter.h"
#include "Zav.Base.PlatformExceptions.h"
#include "vbkMath.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <cctype>

namespace {

const char* const NoCurvesText = "No curves on plot";
const char* const NoPrintersText = "There are no printers on this computer!";

std::string Lower(std::string S)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char beyond ASCII can hold.
    std::transform(S.begin(), S.end(), S.begin(), [](unsigned char c) { return std::tolower(c); });
    return S;
}

// One side's frame distance in printer pixels: 0 where the print margin
// does not exceed that side's unprintable strip.
std::int32_t FrameMargin(std::int32_t Margin_mm, float Gutter_mm, float PixPrUnit)
{
    // A margin of 10 mm with a 4.5 mm gutter at 24 pixels per millimetre gives 5.5 * 24 = 132
    // pixels. A margin of 4 mm with the same gutter would come out negative and put the frame
    // outside the canvas, so it becomes 0.
    if (Margin_mm <= Gutter_mm) {
        return 0;
    }
    return RoundHalfEven((Margin_mm - static_cast<double>(Gutter_mm)) * PixPrUnit);
}

// Bits per pixel of an exported bitmap (0: the device's depth).
int DepthOf(TSaveResolution R)
{
    // A value without a case, such as sJpegGray, ends at 0. SaveImageAs passes the gray choice to
    // the JPEG encoder as a flag of its own.
    switch (R) {
    case sMonoChrome:
        return 1;
    case sColor16:
        return 4;
    case sColor256:
        return 8;
    case sColorTrue:
        return 24;
    default:
        return 0;
    }
}

// Whichever way a picture's rendering ends, the plot takes the screen's
// geometry again and is repainted.
struct TBackToScreen {
    TvbkPlotSurface& S;
    ~TBackToScreen()
    {
        // PrepareCanvas has measured the plot with the picture's canvas, so the factors are taken
        // again from the screen's. The scales are not worked out here: the paint that Invalidate
        // asks for does that. As a destructor this also runs when the rendering throws, and S must
        // outlive the object.
        S.UpdateConvFactor(S.Canvas());
        S.Invalidate();
    }
};

}  // namespace

// --- Helpers ----------------------------------------------------------------

bool TvbkPlotSurface::HasCurves()
{
    // The chained collection counts as well: a plot whose own collection is empty still has
    // something to print when ExtraCurves holds a curve.
    return Curves().GetNumber() > 0 || (Curves().ExtraCurves() != nullptr && Curves().ExtraCurves()->GetNumber() > 0);
}

void TvbkPlotSurface::FillControlColor(TvbkCanvas& ACanvas, std::int32_t W, std::int32_t H)
{
    // Nothing needs painting for clWindow: the picture methods have filled their bitmap with that
    // colour before they call this, and on the printer the bare paper stays.
    if (FColor == clWindow) {
        return;
    }
    const TvbkBrush brush = ACanvas.Brush;
    const TvbkPen pen = ACanvas.Pen;
    ACanvas.Brush.Style = bsSolid;
    ACanvas.Brush.Color = FColor;
    ACanvas.Pen.Style = psClear;
    // The pen is off, so the rectangle has no outline to cover its edge. It therefore reaches one
    // pixel past each side, for W = 200 from -1 to 201.
    ACanvas.Rectangle(-1, -1, W + 1, H + 1);
    ACanvas.Brush = brush;
    ACanvas.Pen = pen;
}

void TvbkPlotSurface::PaintWithoutMarks(TvbkCanvas& ACanvas, TDrawTo DrawTo)
{
    // Does not measure the canvas, unlike PaintTo: the caller must have set factors, margins and
    // scales for the target before. The curve and text selection is drawn in ReDraw alone, which
    // is why it does not appear here.
    PaintSteps(ACanvas, DrawTo);
    if (OnAfterPlot) {
        OnAfterPlot(HostSender(), ACanvas, DrawTo);
    }
}

// --- Switching to the printer and back ---------------------------------------

void TvbkPlotSurface::PreparePlotForPrint()
{
    PlotSettings().ToPrint = true;
    PlotSettings().UpdateWysiwygMode(PrintSettings());
}

void TvbkPlotSurface::RestorePlotFromPrint()
{
    PlotSettings().RestoreFromPrint();
    PlotSettings().ToPrint = false;
    // With the page mode on before printing, InitPrint1 changed no mode, so the old scale and the
    // page figures are enough to get back.
    if (OldWysiwygMode) {
        SetScale(OldScale);
        PlotSettings().UpdateWysiwygMode(PrintSettings());
    } else {
        // SetWysiwygMode sets the scale to 1 on a plot that has been painted, so the old scale has
        // to be set after it, not before.
        SetWysiwygMode(false);
        // A plot in normal mode keeps the scale it had.
        SetScale(OldScale);
    }
}

void TvbkPlotSurface::InitPrint1()
{
    FPrinting = true;
    PlotSettings().PrepareForPrint();
    // The stage tells DonePrint how much there is to undo: 1 for the plot-wide settings, 2 when
    // the axes and curves have taken print values too.
    FPrintStage = 1;
    // Factor, scale and mode are saved before the switch below, because SetWysiwygMode(true)
    // resets the scale and would leave nothing to go back to.
    FOldFactor = ConvFactor();
    OldScale = Scale();
    if (WysiwygMode()) {
        OldWysiwygMode = true;
    } else {
        OldWysiwygMode = false;
        SetWysiwygMode(true);
    }
    // Needed for a plot already in page mode at, say, scale 0.5: the branch above skips
    // SetWysiwygMode there, and the page would come out at half size.
    SetScale(1);
    PreparePlotForPrint();
    // Kept for DrawFrame, which needs the gutters and pixels per millimetre while the page is
    // painted.
    PageSize_mm = GetPageSize_mm();
}

void TvbkPlotSurface::InitPrint2()
{
    // Runs after BeginDoc, since FillControlColor already paints on the printer's canvas.
    TvbkCanvas& printer = Printer().Canvas();
    SetCurrentCanvas(&printer);
    const TDrawArea area = DrawArea();
    FillControlColor(printer, area.DrawAreaHorz, area.DrawAreaVert);
    const bool allBlack = PrintSettings().AllBlack().Value();
    const std::int32_t addWidth = PrintSettings().AddWidth().IntValue();
    XAxis().PrepareForPrint(ConvFactor(), allBlack, addWidth);
    YAxis().PrepareForPrint(ConvFactor(), allBlack, addWidth);
    // The curves are given the factor saved in InitPrint1, whereas the axes are given the one in
    // force now. DonePrint hands FOldFactor to the axes to turn them back.
    Curves().PrepareForPrint(FOldFactor, addWidth, allBlack);
    TheTexts().PrepareForPrint();
    FPrintStage = 2;
}

void TvbkPlotSurface::PrepareForPrint()
{
    // The settings are switched before the job opens, and the printer's canvas is painted on once
    // it is open. Nothing is undone here when a step throws: the caller has to call DonePrint, as
    // JustPrint does.
    InitPrint1();
    Printer().BeginDoc();
    InitPrint2();
}

void TvbkPlotSurface::DonePrint()
{
    // Stage 0 means that nothing has been switched, so a second call returns at once instead of
    // restoring twice.
    if (FPrintStage == 0) {
        return;
    }
    const bool parts = FPrintStage == 2;
    FPrintStage = 0;
    FPrinting = false;
    TheTexts().RestoreFromPrint();
    // In the reverse order of the switch: the axes and curves took their
    // print values at scale 1, so they give them back before the scale.
    if (parts) {
        // The black and line width settings are read again and must still be those InitPrint2
        // used, or the axes and curves would take back something other than what was added.
        const bool allBlack = PrintSettings().AllBlack().Value();
        const std::int32_t addWidth = PrintSettings().AddWidth().IntValue();
        XAxis().RestoreFromPrint(FOldFactor, allBlack, addWidth);
        YAxis().RestoreFromPrint(FOldFactor, allBlack, addWidth);
        Curves().RestoreFromPrint(addWidth, allBlack);
    }
    RestorePlotFromPrint();
    SetCurrentCanvas(nullptr);
    // Each step builds on the one before: the factors and the widget's draw area, then the axis
    // scales from that area, then the text positions.
    UpdateConvFactor(Canvas());
    UpdateScaling();
    TheTexts().Update();
    Invalidate();
}

void TvbkPlotSurface::RestoreFromPrint()
{
    // The plot goes back to the screen whether or not the printer accepts the end of the job. A
    // failure of EndDoc is passed on after that.
    try {
        Printer().EndDoc();
    } catch (...) {
        DonePrint();
        throw;
    }
    DonePrint();
}

// --- The printed page ---------------------------------------------------------

void TvbkPlotSurface::DrawFrame(TvbkCanvas& ACanvas, bool DoDrawFrame)
{
    ACanvas.Pen.Color = clBlack;
    ACanvas.Pen.Width = 1;
    ACanvas.Pen.Style = psSolid;
    const TPageSize_mm& p = PageSize_mm;
    // The margins count from the edge of the paper, but the canvas starts where the printer can
    // print, so FrameMargin takes off each side's gutter.
    const std::int32_t L = FrameMargin(PrintSettings().XLeft().IntValue(), p.LeftGutter, p.XPixPrUnit);
    const std::int32_t R = FrameMargin(PrintSettings().XRight().IntValue(), p.RightGutter, p.XPixPrUnit);
    const std::int32_t T = FrameMargin(PrintSettings().YTop().IntValue(), p.TopGutter, p.YPixPrUnit);
    const std::int32_t B = FrameMargin(PrintSettings().YBottom().IntValue(), p.BottomGutter, p.YPixPrUnit);
    const TDrawArea a = DrawArea();
    const std::int32_t W = a.DrawAreaHorz;
    const std::int32_t H = a.DrawAreaVert;
    if (FWaterMark && !FWaterMark->isNull()) {
        // The picture at the printer's resolution instead of the screen's.
        TvbkCanvas& screen = Canvas();
        // A picture 300 pixels wide made for a 96 dpi screen becomes 300 * 600 / 96 = 1875 pixels
        // on a 600 dpi printer and so keeps its size to the eye. The floor of 1 keeps a screen
        // that reports 0 from causing a division by zero.
        const std::int32_t w = Trunc(static_cast<double>(FWaterMark->width()) * ACanvas.PixelsPerInchX() /
                                     std::max(screen.PixelsPerInchX(), 1));
        const std::int32_t h = Trunc(static_cast<double>(FWaterMark->height()) * ACanvas.PixelsPerInchY() /
                                     std::max(screen.PixelsPerInchY(), 1));
        const TRect r = PlaceWaterMark(FWaterMarkPos, L, T, W - R, H - B, w, h);
        // Drawn into a bitmap of its own, which is stretched onto the page.
        ACanvas.StretchDraw(r, FWaterMark->convertToFormat(QImage::Format_RGB32));
    }
    // The frame is optional but the watermark is not tied to it. Drawn second, the frame's line
    // lies on top of the picture; the first corner is repeated to close the outline.
    if (DoDrawFrame) {
        ACanvas.Polyline({{L, T}, {W - R, T}, {W - R, H - B}, {L, H - B}, {L, T}});
    }
}

bool TvbkPlotSurface::CanPrintPage()
{
    // A plot never painted, or one without curves, is refused in silence; only a missing printer
    // brings a message. Print has its own message for the unpainted plot.
    if (!FirstDrawn) {
        return false;
    }
    if (Printer().PrinterCount() == 0) {
        vbkShowError(this, QString::fromLatin1(NoPrintersText));
        return false;
    }
    return HasCurves();
}

void TvbkPlotSurface::PrimitivePrint()
{
    if (!CanPrintPage()) {
        return;
    }
    // Neither opens a job nor switches the plot: it paints on the canvas in use, so
    // PrepareForPrint has to come before it and RestoreFromPrint after it.
    UpdateScaling();
    TheTexts().Update();
    PaintWithoutMarks(CurrentCanvas(), dtPrinter);
}

void TvbkPlotSurface::JustPrint(std::int32_t Copies)
{
    (void)Copies;
    vbkEventBoundary(this, [&] {
        if (!CanPrintPage()) {
            return;
        }
        try {
            PrepareForPrint();
            TvbkCanvas& page = CurrentCanvas();
            UpdateScaling();
            // The scales depend on the margins. When an axis reports a change, they are worked out
            // again before the texts are placed and the page is painted.
            if (CheckMargins(page)) {
                UpdateScaling();
            }
            TheTexts().Update();
            PaintWithoutMarks(page, dtPrinter);
        } catch (...) {
            // The job is dropped and the plot is back on the screen before
            // the error is shown.
            if (Printer().Printing()) {
                // The error may have come before BeginDoc, when there is no job to abort.
                Printer().Abort();
            }
            DonePrint();
            throw;
        }
        // Stands outside the try block because RestoreFromPrint calls DonePrint itself when EndDoc
        // fails.
        RestoreFromPrint();
    });
}

void TvbkPlotSurface::Print()
{
    vbkEventBoundary(this, [&] {
        if (!FirstDrawn) {
            vbkShowError(this, QString::fromLatin1(NoCurvesText));
            return;
        }
        if (Printer().PrinterCount() == 0) {
            vbkShowError(this, QString::fromLatin1(NoPrintersText));
            return;
        }
        std::int32_t copies = 1;
        if (SystemDialogs().ExecutePrint(this, copies)) {
            JustPrint(copies);
        }
    });
}

void TvbkPlotSurface::PrintSetup()
{
    vbkEventBoundary(this, [&] {
        if (Printer().PrinterCount() == 0) {
            vbkShowError(this, QString::fromLatin1(NoPrintersText));
            return;
        }
        SystemDialogs().ExecutePrinterSetup(this);
        // The answer of the dialog is not looked at: in page mode the host sets up the page again
        // even after a cancel, since another printer can bring another page size.
        if (WysiwygMode() && FHost != nullptr) {
            FHost->RestoreWysiwygMode();
        }
    });
}

bool TvbkPlotSurface::PageSetup()
{
    return vbkEventBoundary(this, [&] {
        if (!FirstDrawn) {
            vbkShowError(this, QString::fromLatin1(NoCurvesText));
            return false;
        }
        TvbkPagePrintSetupDlg dialog(this);
        dialog.SetHelp(PlotHelpFile, PrintHelp);
        dialog.SetPrintSettings(PrintSettings());
        // A cancelled dialog leaves the print settings as they were and returns false, so the
        // caller can tell whether anything was taken over.
        if (dialog.ShowModal() != QDialog::Accepted) {
            return false;
        }
        dialog.GetPrintSettings(PrintSettings());
        if (WysiwygMode() && FHost != nullptr) {
            FHost->RestoreWysiwygMode();
        }
        return true;
    });
}

// --- Clipboard and pictures ---------------------------------------------------

void TvbkPlotSurface::CopyToClipboard()
{
    vbkEventBoundary(this, [&] {
        if (!FirstDrawn) {
            vbkShowError(this, QString::fromLatin1(NoCurvesText));
            return;
        }
        if (!HasCurves()) {
            return;
        }
        const TDrawArea area = DrawArea();
        // A QImage with a side of 0 is null and cannot be painted on, hence at least one pixel
        // each way.
        QImage image(std::max(area.DrawAreaHorz, 1), std::max(area.DrawAreaVert, 1), QImage::Format_RGB32);
        // QImage wants dots per metre: 96 dpi / 0.0254 gives 3780. UpdateConvFactor later derives
        // the pixels per millimetre from the canvas.
        image.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
        image.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
        image.fill(vbkToQColor(clWindow));
        const TBackToScreen back{*this};
        {
            // The inner block ends the canvas before the image goes to the clipboard; the guard
            // above it outlives the canvas and then measures the screen again.
            TvbkQPainterCanvas canvas(image);
            FillControlColor(canvas, image.width(), image.height());
            PrepareCanvas(canvas);
            PaintWithoutMarks(canvas, dtClipBoard);
        }
        QGuiApplication::clipboard()->setImage(image);
    });
}

void TvbkPlotSurface::SaveImage()
{
    vbkEventBoundary(this, [&] {
        if (!FirstDrawn) {
            vbkShowError(this, QString::fromLatin1(NoCurvesText));
            return;
        }
        if (!HasCurves()) {
            return;
        }
        const std::vector<TvbkPictureFormat> formats = vbkWritablePictureFormats();
        TvbkSaveDialogData d;
        d.Title = "Save";
        for (const TvbkPictureFormat& f : formats) {
            if (!d.Filter.empty()) {
                d.Filter += '|';
            }
            d.Filter += f.Description + " (*." + f.Extension + ")|*." + f.Extension;
        }
        // Filter indexes count from 1, so the third format gets 3. A remembered extension that is
        // not among the formats selects the first one.
        const auto offered = std::find_if(formats.begin(), formats.end(),
                                          [&](const TvbkPictureFormat& f) { return f.Extension == FSaveExt; });
        d.FilterIndex = offered != formats.end() ? static_cast<std::int32_t>(offered - formats.begin()) + 1 : 1;
        d.DefaultExt = FSaveExt;
        d.OverwritePrompt = true;
        d.PathMustExist = true;
        if (!SystemDialogs().ExecuteSave(this, d)) {
            return;
        }
        // Brings the dialog's answer into range before it becomes an index from 0: with six
        // formats, 0 picks the first and 9 the last.
        const std::size_t i = static_cast<std::size_t>(std::clamp<std::int32_t>(d.FilterIndex, 1,
                                                                                 static_cast<std::int32_t>(formats.size()))) - 1;
        const std::string ext = formats[i].Extension;
        // The type follows the chosen filter, not the ending typed in the file name, and is
        // offered first the next time.
        FSaveExt = ext;
        SaveImageAs(d.FileName, ext);
    });
}

void TvbkPlotSurface::SaveImageAs(const std::string& FileName, const std::string& Ext)
{
    vbkEventBoundary(this, [&] {
        const std::string ext = Lower(Ext);
        // Tested before anything is measured or asked, so an unknown type touches neither the file
        // nor the plot.
        if (!vbkIsWritablePictureFormat(ext)) {
            vbkShowError(this, QString::fromStdString("Pictures of the type \"" + Ext + "\" cannot be written."));
            return;
        }
        const TDrawArea area = DrawArea();
        const int w = std::max(area.DrawAreaHorz, 1);
        const int h = std::max(area.DrawAreaVert, 1);
        const int dpiX = logicalDpiX();
        const int dpiY = logicalDpiY();
        const TBackToScreen back{*this};
        {
            if (ext == "svg" || ext == "pdf") {
                // Vector pictures keep the geometry of the last screen paint.
                vbkWritePictureFile(FileName, [&](QIODevice& Out) {
                    auto paint = [&](QPaintDevice& Device) {
                        // The canvas ends with this lambda, while the generator and its output
                        // device still exist.
                        TvbkQPainterCanvas canvas(Device);
                        // Painted for clWindow as well, unlike FillControlColor, because no bitmap
                        // fill has gone before.
                        canvas.Brush.Style = bsSolid;
                        canvas.Brush.Color = FColor;
                        canvas.Pen.Style = psClear;
                        canvas.Rectangle(-1, -1, w + 1, h + 1);
                        canvas.Pen.Style = psSolid;
                        PaintWithoutMarks(canvas, dtFile);
                    };
                    if (ext == "svg") {
                        QSvgGenerator svg;
                        svg.setOutputDevice(&Out);
                        svg.setResolution(dpiX);
                        svg.setSize(QSize(w, h));
                        svg.setViewBox(QRect(0, 0, w, h));
                        svg.setTitle(QStringLiteral("Plot"));
                        paint(svg);
                    } else {
                        QPdfWriter pdf(&Out);
                        pdf.setResolution(dpiX);
                        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
                        // The page is the plot in millimetres: 960 pixels at 96 dpi are 254 mm.
                        // With the resolution set to the screen's, one unit of the writer is one
                        // plot pixel. ExactMatch keeps Qt from taking a standard paper size that
                        // is merely close.
                        pdf.setPageSize(QPageSize(QSizeF(w * 25.4 / dpiX, h * 25.4 / dpiY), QPageSize::Millimeter,
                                                  QString(), QPageSize::ExactMatch));
                        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
                        paint(pdf);
                    }
                });
                return;
            }
            QImage image(w, h, QImage::Format_RGB32);
            image.setDotsPerMeterX(qRound(dpiX / 0.0254));
            image.setDotsPerMeterY(qRound(dpiY / 0.0254));
            image.fill(vbkToQColor(clWindow));
            {
                // A canvas of its own, ended before the dialog opens, so that no painter stays
                // active on the image while the user decides.
                TvbkQPainterCanvas fill(image);
                FillControlColor(fill, w, h);
            }
            {
                TvbkResolutionDlg dialog(this);
                // Selects the dialog's variant: 1 for JPEG, 2 for PNG and 0 for the other formats.
                dialog.DlgType(ext == "jpg" || ext == "jpeg" ? 1 : (ext == "png" ? 2 : 0));
                dialog.SetResolution(FResolution);
                dialog.SetQuality(FQuality);
                dialog.SetProgressiveEncoding(FProgressiveEncoding);
                dialog.SetCompressionLevel(static_cast<std::uint8_t>(FCompressionLevel));
                dialog.SetInterlaceMethod(FInterlaceMethod == piAdam7 ? 1 : 0);
                dialog.ShowModal();
                // Whatever closed it, its settings count.
                FResolution = dialog.Resolution();
                FQuality = dialog.Quality();
                FProgressiveEncoding = dialog.ProgressiveEncoding();
                FCompressionLevel = dialog.CompressionLevel();
                FInterlaceMethod = dialog.InterlaceMethod() == 1 ? piAdam7 : piNone;
            }
            {
                TvbkQPainterCanvas canvas(image);
                PrepareCanvas(canvas);
                PaintWithoutMarks(canvas, dtFile);
            }
            // The plot is painted in full colour and brought to the chosen depth afterwards, so
            // the drawing steps need not know about palettes.
            const int bits = DepthOf(FResolution);
            const QImage picture = vbkPictureOfDepth(image, bits);
            QByteArray bytes;
            if (ext == "bmp") {
                bytes = vbkEncodeBmp(picture, bits);
            } else if (ext == "png") {
                bytes = vbkEncodePng(picture, bits, FCompressionLevel, FInterlaceMethod == piAdam7);
            } else if (ext == "jpg" || ext == "jpeg") {
                bytes = vbkEncodeJpeg(picture, FQuality, FProgressiveEncoding, FResolution == sJpegGray);
            } else {
                bytes = vbkEncodePicture(picture, ext);
            }
            // The picture is complete in memory by now, so an encoder that throws does so before
            // the file is opened. A short write, as on a full disk, is raised as an error.
            vbkWritePictureFile(FileName, [&](QIODevice& Out) {
                if (Out.write(bytes) != bytes.size()) {
                    throw EInOutError("Cannot write \"" + FileName + "\": " + Out.errorString().toStdString());
                }
            });
        }
    });
}
