// The plot surface's commands that change its content through dialogs or
// confirmations: formatting curves, curve types, the plot, the axes and
// texts; deleting curves, points and texts; adding a point; closing a
// curve; curve text files; the logo corner. A command that needs a
// selection or a drawn plot refuses with an error box and changes nothing.
#include "CvbkPlotSurface.h"

#include "CvbkMessageService.h"
#include "CvbkPlotDialogFactory.h"
#include "DvbkColumnsDlg.h"
#include "DvbkSeperatorDlg.h"
#include "UvbkPlatformFileDialogs.h"

#include <QtGlobal>

#include <cmath>
#include <exception>
#include <limits>

namespace {

// Shows one of the fixed texts of the commands in an error box owned by Parent. The bytes are read
// as UTF-8, so a text with characters beyond ASCII must be stored that way.
void Refuse(QWidget* Parent, const char* Text)
{
    vbkShowError(Parent, QString::fromUtf8(Text));
}

const char* const SelectCurveFirst = "First select a curve";
const char* const SelectTextFirst = "First select text";
const char* const NoCurvesOnPlot = "No curves on plot";
const char* const FileError = "File error, could not open file!";

}  // namespace

// Gives the factory set in FDialogs, or the standard one when none is set. The commands ask for
// their dialogs through this method, so setting FDialogs is enough to replace the dialogs they
// show.
TvbkPlotDialogFactory& TvbkPlotSurface::Dialogs()
{
    return FDialogs != nullptr ? *FDialogs : vbkStdPlotDialogs();
}

// --- Curves -----------------------------------------------------------------

bool TvbkPlotSurface::FormatCurve()
{
    if (SelectedCurve == nullptr) {
        Refuse(this, SelectCurveFirst);
        return false;
    }
    // A copy of the curve as it was before the dialog. OnCurveFormat gets it next to the changed
    // curve and can compare the two; it is destroyed when the command returns, so a handler must
    // not keep the pointer.
    std::unique_ptr<TvbkCurve> old = GetCurve();
    old->Assign(*SelectedCurve);
    // The dialog works on copies of style, label, name and font. They are written back to the
    // curve only after it is accepted, so a cancelled dialog leaves the curve as it was.
    TvbkLineStyle style;
    style.Assign(SelectedCurve->CurveStyle());
    TvbkCurveLabel label;
    label.Assign(SelectedCurve->CurveLabel());
    TvbkString name;
    name.Assign(SelectedCurve->Name());
    TDvbkFont font;
    font.Assign(SelectedCurve->NameFont());
    bool onlyLabeled = false;
    const bool ok = Dialogs().CurveLabelStyle(this, PlotHelpFile, CurveHelp, false, "Edit selected curve", style,
                                              label, &name, &font, onlyLabeled);
    if (ok) {
        SelectedCurve->SetCurveStyle(style);
        SelectedCurve->SetCurveLabel(label);
        SelectedCurve->SetName(name);
        SelectedCurve->SetNameFont(font);
        if (OnCurveFormat) {
            // The handler's failure does not stop the command; it is logged.
            try {
                OnCurveFormat(this, old.get(), SelectedCurve);
            } catch (const std::exception& e) {
                qWarning("The handler of a formatted curve failed: %s", e.what());
            } catch (...) {
                qWarning("The handler of a formatted curve failed.");
            }
        }
    } else {
        DeselectCurve();
    }
    // Once the plot has been drawn, this sets SelectedCurve to null on the accepted path too. Code
    // that still needs the curve, such as the handler call, must therefore come before it.
    SetSelectCurveMode(false);
    Invalidate();
    return ok;
}

// Makes ACurve the selection, with its mark and its index, and then runs FormatCurve on it. A null
// ACurve is allowed: the old selection is dropped and FormatCurve refuses with its usual message.
bool TvbkPlotSurface::FormatACurve(TvbkCurve* ACurve)
{
    if (SelectedCurve != nullptr) {
        UnmarkCurve(SelectedCurve);
        SetSelectCurveMode(false);
    }
    SelectedCurve = ACurve;
    if (ACurve != nullptr) {
        // DeleteCurve removes by SelCurveIndex and not by pointer, so the index has to change
        // together with SelectedCurve.
        SelCurveIndex = Curves().IndexOf(ACurve);
        ACurve->IndicateSelected(*this, Canvas(), PointIndex, true);
        update();
    }
    return FormatCurve();
}

// Takes the curve that GetCurveSettings returns for the type as the selection and lets
// FormatSelectedCurveType do the work. The found flag is not looked at; a null result is what
// leads to the refusal there.
void TvbkPlotSurface::FormatCurveType(std::int32_t AType)
{
    if (SelectedCurve != nullptr) {
        UnmarkCurve(SelectedCurve);
        SetSelectCurveMode(false);
    }
    bool found = false;
    SelectedCurve = Curves().GetCurveSettings(AType, found);
    FormatSelectedCurveType();
}

void TvbkPlotSurface::FormatSelectedCurveType()
{
    if (SelectedCurve == nullptr) {
        Refuse(this, "No curves selected or\n\rNo curves of this type");
        return;
    }
    // Only types from 1 upwards can be formatted as a type; a curve of type 0 or below is refused.
    if (SelectedCurve->CurveType() <= 0) {
        Refuse(this, "Selected curve can't be formated");
        return;
    }
    std::unique_ptr<TvbkCurve> old = GetCurve();
    old->Assign(*SelectedCurve);
    // The dialog starts from the selected curve itself, unless that curve has no label. Then the
    // settings curve of the same type, if there is one, supplies the style and label to start
    // from.
    TvbkCurve* source = SelectedCurve;
    if (source->CurveLabel().LabelType().Value() == ltNone) {
        bool found = false;
        if (TvbkCurve* settings = Curves().GetCurveSettings(SelectedCurve->CurveType(), found)) {
            source = settings;
        }
    }
    TvbkLineStyle style;
    style.Assign(source->CurveStyle());
    TvbkCurveLabel label;
    label.Assign(source->CurveLabel());
    // Taken from source, which may be the settings curve, so the later comparison is with the
    // label type the dialog opened with and not necessarily with that of the selected curve.
    const TCurveLabelType oldLabelType = source->CurveLabel().LabelType().Value();
    bool onlyLabeled = false;
    const std::int32_t type = source->CurveType();
    // Name and font are passed as null because they belong to a single curve, while this dialog
    // edits what the curves of a type share.
    if (Dialogs().CurveLabelStyle(this, PlotHelpFile, CurveHelp, true, "Edit curve-type: " + source->TypeName(),
                                  style, label, nullptr, nullptr, onlyLabeled)) {
        // The fourth argument tells whether the user changed the label type. If the dialog opened
        // with ltNone and comes back with another type it is true; if only the line style was
        // edited it is false.
        Curves().FormatCurves(type, style, label, label.LabelType().Value() != oldLabelType, onlyLabeled);
        if (OnCurveTypeFormat) {
            OnCurveTypeFormat(HostSender(), old.get(), SelectedCurve);
        }
    }
    SetSelectCurveMode(false);
    Invalidate();
}

// Removes the mark and forgets the curve, but leaves the select mode as it is. It may be called
// without a selection, since UnmarkCurve ignores null.
void TvbkPlotSurface::DeselectCurve()
{
    UnmarkCurve(SelectedCurve);
    SelectedCurve = nullptr;
}

void TvbkPlotSurface::DeselectText()
{
    if (SelectedText != nullptr) {
        SelectedText->IndicateSelected();
        SelectedText = nullptr;
    }
}

// Must follow the removal of a curve by a command. When the last curve has gone, FirstDrawn
// becomes false, and from then on the mouse modes and the commands that need a drawn plot do
// nothing or refuse until it is set again.
void TvbkPlotSurface::AfterCurveRemoved()
{
    if (Curves().Empty()) {
        FirstDrawn = false;
        FTwoPointsAdded = false;
    }
    Invalidate();
}

void TvbkPlotSurface::DeleteCurve()
{
    if (SelectedCurve == nullptr) {
        Refuse(this, SelectCurveFirst);
        return;
    }
    if (!SelectedCurve->CanDelete) {
        Refuse(this, "This curve cannot be deleted");
        DeselectCurve();
        return;
    }
    if (vbkAskYesNo(this, QStringLiteral("Are you sure you want to delete this curve?"))) {
        // Raised while the curve is still in the list, so the handler can read its data.
        // SelectedCurve is also still set at this point.
        if (OnBeforeDelete) {
            OnBeforeDelete(this, SelectedCurve);
        }
        const std::int32_t index = SelCurveIndex;
        // The mode has to be switched off before AfterCurveRemoved. If this was the last curve,
        // that method clears FirstDrawn, and the switch would then return without doing anything.
        SetSelectCurveMode(false);
        // Set here as well because SetSelectCurveMode leaves the selection alone before the first
        // paint. No pointer to the curve may remain once it is removed.
        SelectedCurve = nullptr;
        Curves().RemoveCurve(index);
        AfterCurveRemoved();
        return;
    }
    DeselectCurve();
    Invalidate();
}

// Deletes by index instead of by selection. The question comes before the lookup, so an index
// without a curve ends quietly after the user has answered.
void TvbkPlotSurface::DeleteACurve(std::int32_t AIndex)
{
    if (!vbkAskYesNo(this, QStringLiteral("Are you sure you want to delete this curve?"))) {
        return;
    }
    TvbkCurve* curve = Curves().GetCurve(AIndex);
    if (curve == nullptr) {
        return;
    }
    if (OnBeforeDelete) {
        OnBeforeDelete(this, curve);
    }
    // The curve may happen to be the selected one; the pointer is then dropped before the removal
    // so that it does not outlive the curve.
    if (curve == SelectedCurve) {
        SelectedCurve = nullptr;
    }
    Curves().RemoveCurve(AIndex);
    AfterCurveRemoved();
}

// Removes the curves of one type without asking and without raising OnBeforeDelete itself. A
// selection of that type is forgotten first, since its curve is about to go.
void TvbkPlotSurface::DeleteCurveType(std::int32_t TypeIndex)
{
    if (SelectedCurve != nullptr && SelectedCurve->CurveType() == TypeIndex) {
        SelectedCurve = nullptr;
    }
    Curves().RemoveCurveType(TypeIndex);
}

void TvbkPlotSurface::DeleteCurves(std::int32_t TypeIndex, TvbkCurves& BackList)
{
    // The selection goes for its own type and for higher ones: with TypeIndex 3 a selected curve
    // of type 3 or 5 is forgotten, while one of type 2 stays selected.
    if (SelectedCurve != nullptr && SelectedCurve->CurveType() >= TypeIndex) {
        SelectedCurve = nullptr;
    }
    Curves().RemoveCurves(this, TypeIndex, BackList);
}

// Returns the 1-based number of the point closest to a screen position, or 0 when the curve has no
// point that can be placed on the screen. Distances are in pixels, so the result follows what the
// user sees on linear and logarithmic axes alike. For a click at (10,10) and points at (13,14) and
// (10,12) the distances are 5 and 2, and the result is 2.
std::int32_t TvbkPlotSurface::NearestPoint(TvbkCurve& ACurve, std::int32_t X, std::int32_t Y)
{
    std::int32_t best = 0;
    double bestDist = std::numeric_limits<double>::infinity();
    for (std::int32_t i = 1; i <= ACurve.GetNumber(); ++i) {
        const TCoordinateSet p = ACurve.Get(i);
        std::int32_t px = 0, py = 0;
        try {
            CoordinateToScreen(p.x, p.y, px, py);
        } catch (const std::exception&) {
            // A point without a screen position, for which the conversion throws, cannot be the
            // nearest and is passed over.
            continue;
        }
        const double d = std::hypot(static_cast<double>(px - X), static_cast<double>(py - Y));
        // The strict comparison keeps the lower number when two points are equally far away.
        if (d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    return best;
}

// The common first half of DeletePoint and AddPoint. It converts the position, checks that it lies
// inside the plot, finds the curve there and then its nearest point. Null means that one of these
// steps failed, and the commands then do nothing and show no message. P is valid only with a curve
// returned.
TvbkCurve* TvbkPlotSurface::PointCommandCurve(std::int32_t X, std::int32_t Y, TCoordinateSet& Point,
                                              std::int32_t& P)
{
    try {
        ScreenToCoordinate(X, Y, Point.x, Point.y);
    } catch (const std::exception&) {
        return nullptr;
    }
    if (!CoordinatesInside(Point.x, Point.y)) {
        return nullptr;
    }
    // Local variables take the hit, so that SelCurveIndex and PointIndex of the lasting selection
    // are not overwritten by a point command.
    std::int32_t index = 0, segment = 0;
    TvbkCurve* curve = Curves().SetSelection(*this, Canvas(), X, Y, 0, legGreater, index, segment);
    if (curve == nullptr) {
        return nullptr;
    }
    // The point commands leave no selection behind, so the mark of the curve that was hit is
    // switched off.
    curve->IndicateSelected(*this, Canvas(), segment, false);
    update();
    P = NearestPoint(*curve, X, Y);
    return P > 0 ? curve : nullptr;
}

void TvbkPlotSurface::DeletePoint(std::int32_t X, std::int32_t Y)
{
    TCoordinateSet point;
    std::int32_t p = 0;
    if (TvbkCurve* curve = PointCommandCurve(X, Y, point, p)) {
        curve->DeleteCoordinate(p);
    }
}

// Inserts the clicked position so that X stays ascending, starting the search at the nearest
// point. With X values 1, 3, 5 and a click at 4 nearest to point 2, p moves on to 3 and the result
// is 1, 3, 4, 5. With a click at 2 nearest to point 2, p moves back to 1 and the new point goes in
// at 2.
void TvbkPlotSurface::AddPoint(std::int32_t X, std::int32_t Y)
{
    TCoordinateSet point;
    std::int32_t p = 0;
    TvbkCurve* curve = PointCommandCurve(X, Y, point, p);
    if (curve == nullptr) {
        return;
    }
    const double xc = point.x;
    // In ascending X: forward past the points left of the new one, or back
    // past those right of it.
    const std::int32_t n = curve->GetNumber();
    if (curve->GetX(p) < xc) {
        // The bound is tested before GetX, so the loop never reads past the last point. Leaving
        // with p above n means that the new point is the rightmost one and is appended.
        while (p <= n && curve->GetX(p) < xc) {
            ++p;
        }
        if (p > n) {
            curve->Add(point);
        } else {
            curve->Insert(p, point);
        }
        return;
    }
    // The loop may run down to 0 when the new point lies left of all those passed; p + 1 is then 1
    // and the point becomes the first. A point with the same X stays in front of the new one.
    while (p >= 1 && curve->GetX(p) > xc) {
        --p;
    }
    if (p + 1 > n) {
        curve->Add(point);
    } else {
        curve->Insert(p + 1, point);
    }
}

void TvbkPlotSurface::ConnectEnds()
{
    if (SelectedCurve == nullptr) {
        Refuse(this, SelectCurveFirst);
        return;
    }
    // Closes the curve by appending its first point again: a curve of 4 points then has 5, the
    // last equal to the first. An empty curve has no first point to read and is left empty.
    if (SelectedCurve->GetNumber() > 0) {
        SelectedCurve->Add(SelectedCurve->Get(1));
    }
    SetSelectCurveMode(false);
    Invalidate();
}

// --- Plot and axes ----------------------------------------------------------

bool TvbkPlotSurface::FormatPlot()
{
    if (!FirstDrawn) {
        Refuse(this, NoCurvesOnPlot);
        return false;
    }
    // FColor holds the current colour of the surface. It is copied into the settings so that the
    // dialog starts from it, and an accepted choice comes back through SetColor.
    PlotSettings().SetColor(FColor);
    QSize visible = size();
    if (FHost != nullptr) {
        if (const QWidget* host = qobject_cast<QWidget*>(FHost->AsSender())) {
            // The part of the surface that can be seen is no larger than its host, and boundedTo
            // takes the smaller value in each direction. A surface of 800 by 600 in a host of 500
            // by 700 gives 500 by 600.
            visible = visible.boundedTo(host->size());
        }
    }
    if (!Dialogs().PlotOptions(this, PlotHelpFile, PlotHelp, PlotSettings(), visible)) {
        return false;
    }
    SetColor(PlotSettings().Color());
    Invalidate();
    return true;
}

bool TvbkPlotSurface::FormatAxis(std::uint8_t Axis)
{
    if (!FirstDrawn) {
        Refuse(this, NoCurvesOnPlot);
        return false;
    }
    // The two ends of the axis are kept from before the dialog, so the squares on the cancel path
    // land on the same places as the first ones. For the X axis the ends are (XMin, YMin) and
    // (XMax, YMin).
    const double x0 = XMin(), y0 = YMin();
    const double endX = Axis == 0 ? XMax() : XMin();
    const double endY = Axis == 0 ? YMin() : YMax();
    DrawSquare(x0, y0);
    DrawSquare(endX, endY);
    TvbkLogLinAxis& axis = Axis == 0 ? XAxis() : YAxis();
    // The dialog edits the axis itself and not a copy, so the old limits must be read first.
    // OnFormatAxis receives them with the maximum before the minimum.
    const double oldMax = axis.cMax().Value();
    const double oldMin = axis.cMin().Value();
    if (!Dialogs().AxisOptions(this, PlotHelpFile, AxisHelp, axis)) {
        DrawSquare(x0, y0);
        DrawSquare(endX, endY);
        return false;
    }
    // Automatic limits win over limits entered in the dialog, and they must be found before
    // AutoUpdate puts the axis to use.
    if (axis.AutoMaxMin().Value()) {
        if (Axis == 0) {
            AutoXMaxMin();
        } else {
            AutoYMaxMin();
        }
    }
    AutoUpdate();
    if (OnFormatAxis) {
        OnFormatAxis(this, Axis, oldMax, oldMin);
    }
    return true;
}

bool TvbkPlotSurface::FormatXAxis()
{
    return FormatAxis(0);
}

bool TvbkPlotSurface::FormatYAxis()
{
    return FormatAxis(1);
}

// Sets an axis from code, without a dialog. 0 means the X axis and any other number the Y axis.
// The values are passed on unchecked, and the method calls neither Invalidate nor AutoUpdate
// itself.
void TvbkPlotSurface::AxisFormat(std::int32_t TheAxis, double Min, double Max, const std::string& Title,
                                 std::int32_t LabelNumDec, double MajorTickSpace, std::int32_t MinorTickPrMajor)
{
    TvbkLogLinAxis& axis = TheAxis == 0 ? XAxis() : YAxis();
    axis.cMin().SetValue(Min);
    axis.cMax().SetValue(Max);
    axis.Title().SetValue(Title);
    axis.LabelNumDec().SetValue(LabelNumDec);
    axis.MajorTickSpace().SetValue(MajorTickSpace);
    axis.MinorTickPrMajor().SetValue(MinorTickPrMajor);
}

// --- Texts and logo ---------------------------------------------------------

bool TvbkPlotSurface::FormatText()
{
    if (SelectedText == nullptr) {
        Refuse(this, SelectTextFirst);
        return false;
    }
    // The dialog gets the selected text itself, not a copy as for curves, so there is nothing to
    // write back; an accepted change only needs Update.
    const bool ok = Dialogs().FormatText(this, PlotHelpFile, TextHelp, *SelectedText);
    if (ok) {
        SelectedText->Update();
    } else {
        DeselectText();
    }
    SetSelectTextMode(false);
    Invalidate();
    return ok;
}

void TvbkPlotSurface::SetLogoCorner()
{
    // The dialog changes a local copy, and the logo keeps its corner when the user cancels.
    TCorner corner = LogoLines().LogoRectInfo.Corner;
    if (Dialogs().LogoCorner(this, corner)) {
        LogoLines().LogoRectInfo.Corner = corner;
        Invalidate();
    }
}

void TvbkPlotSurface::DeleteText()
{
    if (SelectedText == nullptr) {
        Refuse(this, SelectTextFirst);
        return;
    }
    if (vbkAskYesNo(this, QStringLiteral("Are you sure you want to delete text?"))) {
        const std::int32_t index = SelTextIndex;
        // Must come before Delete: SetSelectTextMode does nothing when there are no texts, so
        // after the last text had gone the mode would stay on.
        SetSelectTextMode(false);
        SelectedText = nullptr;
        TheTexts().Delete(index);
    } else {
        DeselectText();
    }
    Invalidate();
}

// --- Curve text files -------------------------------------------------------

void TvbkPlotSurface::LoadCurveFromDisk()
{
    // The file is read into a separate curve, and the plot changes only if that curve ends up with
    // at least one point.
    std::unique_ptr<TvbkCurve> curve = GetCurve();
    std::unique_ptr<TvbkOpenDialog> open = Dialogs().OpenDialog(this);
    open->Title = "Open";
    open->PathMustExist = true;
    open->FileMustExist = true;
    std::unique_ptr<TvbkColumnsDlg> columns = Dialogs().ColumnsDialog(this);
    // The message does not end the command. Points the curve holds in spite of the failure are
    // still drawn below.
    if (!curve->LoadFromDisk(*open, *columns)) {
        Refuse(this, "Wrong file format!");
    }
    if (curve->GetNumber() >= 1) {
        DrawCurve(*curve);
    }
}

void TvbkPlotSurface::SaveCurveToDisk()
{
    if (SelectedCurve == nullptr) {
        Refuse(this, SelectCurveFirst);
        return;
    }
    std::unique_ptr<TvbkSeperatorDlg> dialog = Dialogs().SeperatorDialog(this);
    if (!SelectedCurve->SaveToDisk(*dialog)) {
        Refuse(this, FileError);
    }
    // The selection ends whether or not the file could be written. The mark is removed first,
    // because switching the mode off only forgets the curve.
    DeselectCurve();
    SetSelectCurveMode(false);
}

void TvbkPlotSurface::SaveAllCurvesToDisk()
{
    std::unique_ptr<TvbkSeperatorDlg> dialog = Dialogs().SeperatorDialog(this);
    bool ok = false;
    // A save that throws is reported in the same way as one that returns false, so the user gets a
    // single message for either.
    try {
        ok = Curves().SaveAllToDisk(this, *dialog);
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok) {
        Refuse(this, FileError);
    }
}

// Handles failure as SaveAllCurvesToDisk does; the two differ only in the method of the curve list
// that does the writing.
void TvbkPlotSurface::SaveCurvesToDisk()
{
    std::unique_ptr<TvbkSeperatorDlg> dialog = Dialogs().SeperatorDialog(this);
    bool ok = false;
    try {
        ok = Curves().SaveToDisk(this, *dialog);
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok) {
        Refuse(this, FileError);
    }
}
