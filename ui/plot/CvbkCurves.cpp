/*
 * Owns a plot's curves as heap copies in a vector and carries out the work on them: lookup,
 * editing, drawing, formatting, range finding, selection, storage and text export. Indexed access
 * resolves a 1-based number through Find, which passes on to the chained collection once the own
 * list is exhausted. Drawing, labelling, range finding and print preparation share
 * ForEachDrawable, which walks the own drawable curves and then recurses into the chain. The
 * curves are also linked by raw Next pointers, so a change to the vector that leaves curves in it
 * has to be followed by Relink. A traversal cursor, TPtr, is shared by StartTraverse, GetNext and
 * the removing methods.
 */
#include "CvbkCurves.h"

#include "CvbkMessageService.h"
#include "CvbkPlotSettings.h"
#include "CvbkPlotTarget.h"
#include "DvbkSeperatorDlg.h"
#include "UvbkUntypedFile.h"
#include "Zav.Base.AnsiCodePage.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Base.StringUtils.h"
#include "vbkGrphUtil.h"
#include "vbkMath.h"

#include <QString>

#include <algorithm>
#include <sstream>

namespace {

void ShowIndexError(const char* Text, std::int32_t Index)
{
    vbkShowError(nullptr, QString::fromLatin1(Text) + QString::number(Index));
}

const char* const DataFileFilter = "Data files (*.dat)|*.dat|All files (*.*)|*.*";

// The fewest bytes one curve's record takes (no points, empty texts).
std::int64_t MinCurveRecordBytes()
{
    // Measured once, on the first call, by saving an empty curve to memory, so the size follows
    // TvbkCurve's file format without a constant to maintain here.
    static const std::int64_t bytes = [] {
        std::ostringstream s(std::ios::binary);
        TvbkCurve().SaveToFile(s);
        return static_cast<std::int64_t>(s.str().size());
    }();
    return bytes;
}

}  // namespace

TvbkCurves::~TvbkCurves()
{
    Clear();
}

// Rebuilds the whole Next chain from the vector order and ends it with nullptr. Next is a raw
// pointer, so skipping this after a removal would leave a neighbour pointing at a destroyed curve.
void TvbkCurves::Relink()
{
    for (std::size_t i = 0; i < FCurves.size(); ++i) {
        FCurves[i]->Next = i + 1 < FCurves.size() ? FCurves[i + 1].get() : nullptr;
    }
}

void TvbkCurves::EraseAt(std::size_t I)
{
    FCurves.erase(FCurves.begin() + static_cast<std::ptrdiff_t>(I));
    // Keeps a running traversal in step. After GetNext has returned the curve at position 2, TPtr
    // is 3; erasing position 2 moves the following curve down into it, and TPtr drops to 2 so that
    // GetNext does not skip that curve.
    if (TPtr > I) {
        --TPtr;
    }
    Relink();
}

// The returned pointer stays valid while the list grows, because the vector holds pointers to
// separately allocated curves. It ends when the curve is removed or the list is cleared. Relink
// runs after Assign, so Next reflects this list whatever the source curve was linked to.
TvbkCurve* TvbkCurves::InsertCurve(TvbkPlotTarget* Parent, const TvbkCurve& ACurve)
{
    auto copy = std::make_unique<TvbkCurve>(Parent);
    copy->Assign(ACurve);
    FCurves.push_back(std::move(copy));
    Relink();
    return FCurves.back().get();
}

TvbkCurve* TvbkCurves::Find(std::int32_t AIndex) const
{
    if (AIndex < 1) {
        return nullptr;
    }
    // With 3 own curves, index 3 is the last own one and index 5 becomes index 2 of the chain. The
    // chain resolves it the same way, so chains of several collections work too.
    if (AIndex <= GetNumber()) {
        return FCurves[static_cast<std::size_t>(AIndex - 1)].get();
    }
    return FExtraCurves != nullptr ? FExtraCurves->Find(AIndex - GetNumber()) : nullptr;
}

TvbkCurve* TvbkCurves::GetCurve(std::int32_t AIndex) const
{
    TvbkCurve* c = Find(AIndex);
    if (c == nullptr) {
        ShowIndexError("Error in getting curve: ", AIndex);
    }
    return c;
}

std::int32_t TvbkCurves::GetNumElements(std::int32_t AIndex) const
{
    const TvbkCurve* c = Find(AIndex);
    if (c == nullptr) {
        ShowIndexError("Error getting number of elements in array: ", AIndex);
        return 0;
    }
    return c->GetNumber();
}

TCoordinateSet TvbkCurves::Get(std::int32_t AIndex, std::int32_t BIndex) const
{
    const TvbkCurve* c = Find(AIndex);
    if (c == nullptr) {
        ShowIndexError("Error in getting data from array: ", AIndex);
        return TCoordinateSet{0, 0};
    }
    return c->Get(BIndex);
}

double TvbkCurves::GetLastY(std::int32_t AIndex) const
{
    const TvbkCurve* c = Find(AIndex);
    if (c == nullptr) {
        ShowIndexError("Error in getting data from array: ", AIndex);
        return 0;
    }
    return c->GetY(c->GetHigh());
}

void TvbkCurves::Put(TvbkPlotTarget* Parent, std::int32_t AIndex, std::int32_t BIndex,
                     const TCoordinateSet& ACoordinateSet)
{
    // Find covers the chain as well, so an existing chained curve is changed in place. An index
    // below 1 is ignored without a message.
    if (TvbkCurve* c = Find(AIndex)) {
        c->Put(BIndex, ACoordinateSet);
        return;
    }
    if (AIndex < 1) {
        return;
    }
    TvbkCurve templ(Parent);
    templ.Put(BIndex, ACoordinateSet);
    // Only the own list grows, even when a chain is set, and that shifts the chain's combined
    // indexes. With 2 own curves, 1 chained and AIndex 4, two curves are appended; the chained
    // curve that was number 3 is then number 5.
    while (GetNumber() < AIndex) {
        InsertCurve(Parent, templ);
    }
}

bool TvbkCurves::AddToCurve(TvbkPlotTarget* Parent, std::int32_t AIndex, const TCoordinateSet& ACoordinateSet)
{
    // Reset first, so that the paths below that never reach an own curve report no old coordinate.
    // FOldCoordinate is not reset and keeps its earlier value, so it has a meaning only while
    // OldIsAdded is true.
    FOldIsAdded = false;
    if (AIndex < 1) {
        return false;
    }
    if (AIndex > GetNumber()) {
        // Unlike Put, a set chain takes the point here and the own list does not grow. With 2 own
        // curves, index 5 goes to the chain as index 3.
        if (FExtraCurves != nullptr) {
            FExtraCurves->AddToCurve(Parent, AIndex - GetNumber(), ACoordinateSet);
            return true;
        }
        TvbkCurve templ(Parent);
        templ.Add(ACoordinateSet);
        while (GetNumber() < AIndex) {
            InsertCurve(Parent, templ);
        }
        return true;
    }
    TvbkCurve& c = *FCurves[static_cast<std::size_t>(AIndex - 1)];
    c.Add(ACoordinateSet);
    // Copied from the curve before the event is raised, so a handler can already read OldIsAdded
    // and OldCoordinate from the sender.
    FOldIsAdded = c.OldIsAdded();
    FOldCoordinate = c.OldCoordinate();
    if (c.ShouldDraw() && c.GetNumber() > 1 && OnTwoPointsAdded) {
        OnTwoPointsAdded(*this);
    }
    return c.IsAdded();
}

void TvbkCurves::RemoveData(std::int32_t AIndex, std::int32_t BIndex)
{
    if (TvbkCurve* c = Find(AIndex)) {
        c->DeleteCoordinate(BIndex);
    }
}

void TvbkCurves::RemoveCurve(std::int32_t AIndex)
{
    if (AIndex >= 1 && AIndex <= GetNumber()) {
        EraseAt(static_cast<std::size_t>(AIndex - 1));
        return;
    }
    // Find checks first that the chain really has the curve. Otherwise the chain would show the
    // error box itself, with its own smaller number instead of the combined index the caller used.
    if (FExtraCurves != nullptr && AIndex > GetNumber() && Find(AIndex) != nullptr) {
        FExtraCurves->RemoveCurve(AIndex - GetNumber());
        return;
    }
    ShowIndexError("Error in removing data from array: ", AIndex);
}

void TvbkCurves::RemoveCurveType(std::int32_t TypeIndex)
{
    std::erase_if(FCurves, [TypeIndex](const std::unique_ptr<TvbkCurve>& c) { return c->CurveType() == TypeIndex; });
    // Several curves at once may have gone, so the cursor is not adjusted as in EraseAt but put
    // back to the start.
    TPtr = 0;
    Relink();
}

// BackList receives copies, and the originals are destroyed when the vector is replaced, so
// pointers to moved curves become invalid while pointers to kept ones stay good. BackList must be
// a different collection: inserting into this one would change the vector while the loop walks it.
void TvbkCurves::RemoveCurves(TvbkPlotTarget* Parent, std::int32_t FromIndex, TvbkCurves& BackList)
{
    std::vector<std::unique_ptr<TvbkCurve>> keep;
    for (std::unique_ptr<TvbkCurve>& c : FCurves) {
        if (c->CurveType() >= FromIndex) {
            BackList.InsertCurve(Parent, *c);
        } else {
            // Leaves an empty pointer behind in FCurves until the assignment after the loop, so
            // nothing may use the own list in between.
            keep.push_back(std::move(c));
        }
    }
    FCurves = std::move(keep);
    TPtr = 0;
    Relink();
}

void TvbkCurves::Clear()
{
    FCurves.clear();
    TPtr = 0;
}

void TvbkCurves::ClearCurves()
{
    for (auto& c : FCurves) {
        c->Clear();
    }
}

void TvbkCurves::ClearCurveType(std::int32_t AType)
{
    for (auto& c : FCurves) {
        if (c->CurveType() == AType) {
            c->Clear();
        }
    }
}

void TvbkCurves::DeleteLast()
{
    for (auto& c : FCurves) {
        // An empty curve has no last point to delete.
        if (!c->Empty()) {
            c->DeleteCoordinate(c->GetHigh());
        }
    }
}

void TvbkCurves::RollList()
{
    for (auto& c : FCurves) {
        c->DeleteCoordinate(c->GetLow());
    }
}

void TvbkCurves::DeleteTo(double XVal)
{
    for (auto& c : FCurves) {
        c->DeleteTo(XVal);
        c->InvalidateStatistics();
    }
}

void TvbkCurves::DeleteFrom(double XVal)
{
    for (auto& c : FCurves) {
        c->DeleteFrom(XVal);
        c->InvalidateStatistics();
    }
}

// Positions the cursor for GetNext, which covers own curves only. StartTraverse(2) on 3 curves
// yields the second, the third and then nullptr; a start below 1 puts the cursor at the end, so
// the first GetNext already returns nullptr.
void TvbkCurves::StartTraverse(std::int32_t LStart)
{
    TPtr = LStart >= 1 ? static_cast<std::size_t>(LStart - 1) : FCurves.size();
}

TvbkCurve* TvbkCurves::GetNext()
{
    if (TPtr >= FCurves.size()) {
        return nullptr;
    }
    return FCurves[TPtr++].get();
}

std::int32_t TvbkCurves::IndexOf(const TvbkCurve* ACurve) const
{
    for (std::size_t i = 0; i < FCurves.size(); ++i) {
        if (FCurves[i].get() == ACurve) {
            return static_cast<std::int32_t>(i + 1);
        }
    }
    if (FExtraCurves != nullptr) {
        const std::int32_t k = FExtraCurves->IndexOf(ACurve);
        // The chain answers -1 for a curve it does not have, which must not be shifted by the own
        // count: with 3 own curves it would come out as 2, a valid index.
        if (k > 0) {
            return GetNumber() + k;
        }
    }
    return -1;
}

std::int32_t TvbkCurves::IndexOf(const std::string& AString) const
{
    for (std::size_t i = 0; i < FCurves.size(); ++i) {
        if (SameTextAscii(FCurves[i]->Name().Value(), AString)) {
            return static_cast<std::int32_t>(i + 1);
        }
    }
    if (FExtraCurves != nullptr) {
        const std::int32_t k = FExtraCurves->IndexOf(AString);
        if (k > 0) {
            return GetNumber() + k;
        }
    }
    return -1;
}

void TvbkCurves::ConvertOrdArrays(TvbkPlotTarget*, const std::vector<double>& XArray,
                                  const std::vector<double>& YArray, TvbkCurve& ACurve, std::int32_t CoordMax)
{
    // A negative CoordMax gives no points. With CoordMax 5, 4 x values and 3 y values, the limit
    // below brings the count down to 3.
    std::size_t count = CoordMax != 0 ? static_cast<std::size_t>(std::max(CoordMax, 0)) : XArray.size();
    // Never past the end of either array.
    count = std::min({count, XArray.size(), YArray.size()});
    for (std::size_t k = 0; k < count; ++k) {
        ACurve.PutOrdData(static_cast<std::int32_t>(k) + ACurve.GetLow(), XArray[k], YArray[k]);
    }
}

// A set OnShouldDraw decides alone, and the curve's own flag is not consulted. The event takes a
// mutable sender, hence the const_cast. Position is 1-based in this list and must lie within it,
// since the fallback indexes the vector without a check.
bool TvbkCurves::Drawable(TvbkPlotTarget* Parent, std::int32_t Position) const
{
    if (OnShouldDraw) {
        return OnShouldDraw(const_cast<TvbkCurves&>(*this), Parent, Position);
    }
    return FCurves[static_cast<std::size_t>(Position - 1)]->ShouldDraw();
}

void TvbkCurves::ForEachDrawable(TvbkPlotTarget* Parent, const std::function<void(TvbkCurve&)>& Action)
{
    for (std::size_t i = 0; i < FCurves.size(); ++i) {
        if (Drawable(Parent, static_cast<std::int32_t>(i + 1))) {
            Action(*FCurves[i]);
        }
    }
    if (FExtraCurves != nullptr) {
        // The chain judges its curves with its own OnShouldDraw and its own positions, not with
        // the handler or the combined indexes of this collection.
        FExtraCurves->ForEachDrawable(Parent, Action);
    }
}

void TvbkCurves::DrawCurves(TvbkPlotTarget& Parent, TvbkCanvas& ACanvas, double Scale)
{
    ForEachDrawable(&Parent, [&](TvbkCurve& c) {
        // The scale is set only on curves about to be drawn, so hidden ones keep the scale they
        // had; SetScale reaches them all.
        c.SetScale(Scale);
        c.DrawCurve(Parent, ACanvas);
    });
}

void TvbkCurves::StepDraw(TvbkPlotTarget& Parent, TvbkCanvas& ACanvas)
{
    ForEachDrawable(&Parent, [&](TvbkCurve& c) { c.StepDraw(Parent, ACanvas); });
}

void TvbkCurves::WriteLabels(TvbkPlotTarget& Parent, bool AllTextInvisible)
{
    ForEachDrawable(&Parent, [&](TvbkCurve& c) { c.WriteCurveLabel(Parent, AllTextInvisible); });
}

// Switching on changes only labels of type ltNone, so other types survive. Switching off
// overwrites the type, so switching on again gives ltOnlyText whatever the label showed before.
void TvbkCurves::DisplayLabels(TvbkPlotTarget* Parent, bool Value)
{
    ForEachDrawable(Parent, [&](TvbkCurve& c) {
        TvbkCurveLabel& label = c.CurveLabel();
        if (!Value) {
            label.LabelType().SetValue(ltNone);
        } else if (label.LabelType().Value() == ltNone) {
            label.LabelType().SetValue(ltOnlyText);
        }
    });
}

void TvbkCurves::WriteLabels(TvbkPlotTarget& Parent, bool AllTextInvisible, std::vector<TRect>& Placed)
{
    ForEachDrawable(&Parent, [&](TvbkCurve& c) { c.WriteCurveLabel(Parent, AllTextInvisible, &Placed); });
}

// Shared by CurveNamesRect and DisplayCurveNames so that the reserved rectangle and the drawn rows
// agree. The column is as wide as the widest drawable name plus the gap L, in which the sample
// line is drawn. On false only Curves has been filled in.
bool TvbkCurves::LayOutCurveNames(TvbkPlotTarget& Parent, TvbkCanvas& ACanvas, TNameLayout& Layout)
{
    std::vector<TvbkCurve*>& drawable = Layout.Curves;
    ForEachDrawable(&Parent, [&](TvbkCurve& c) { drawable.push_back(&c); });
    std::int32_t W = 0;
    std::int32_t H = 0;
    for (TvbkCurve* c : drawable) {
        W = std::max(W, c->GetNameWidth(ACanvas));
        H = std::max(H, c->GetNameHeight(ACanvas));
    }
    const std::int32_t L = RoundHalfEven(10 * Parent.ConvFactor()[0]);
    // No drawable curve reported a name height, so a row still gets the height of a sample text.
    if (H == 0) {
        H = ACanvas.TextHeight("MM");
    }
    const std::int32_t column = W + L;
    if (column <= 0) {
        return false;  // nothing to lay out
    }
    const std::int32_t left = Parent.XLeft().MarginPix();
    const std::int32_t plotWidth = Parent.DrawArea().DrawAreaHorz - left - Parent.XRight().MarginPix();
    Layout.H = H;
    Layout.L = L;
    Layout.Column = column;
    // Without a whole column, one name per row.
    Layout.Columns = std::max(Div(plotWidth, column), 1);
    Layout.X0 = left + L;
    Layout.Y0 = Parent.YTop().MarginPix() + H;
    Layout.Left = left;
    Layout.Right = left + plotWidth;
    return true;
}

TRect TvbkCurves::CurveNamesRect(TvbkPlotTarget& Parent, TvbkCanvas& ACanvas)
{
    TNameLayout layout;
    if (!LayOutCurveNames(Parent, ACanvas, layout)) {
        return TRect{};
    }
    // Unnamed curves take up no place, just as DisplayCurveNames skips them, so the two must count
    // alike.
    std::int32_t named = 0;
    for (TvbkCurve* c : layout.Curves) {
        if (!c->Name().Value().empty()) {
            ++named;
        }
    }
    if (named == 0) {
        return TRect{};
    }
    // Rounds up: 5 names in 4 columns give (5 + 3) / 4 = 2 rows. With Y0 30 and H 12 the rectangle
    // then runs from 30 - 6 - 1 = 23 to 30 + 12 + 6 + 1 = 49.
    const std::int32_t rows = (named + layout.Columns - 1) / layout.Columns;
    // Each name is written centred on its row's line, half a row above and
    // below it.
    return TRect{layout.Left, layout.Y0 - layout.H / 2 - 1, layout.Right,
                 layout.Y0 + (rows - 1) * layout.H + layout.H / 2 + 1};
}

void TvbkCurves::DisplayCurveNames(TvbkPlotTarget& Parent, TvbkCanvas& ACanvas)
{
    TNameLayout layout;
    if (!LayOutCurveNames(Parent, ACanvas, layout)) {
        return;
    }
    const std::vector<TvbkCurve*>& drawable = layout.Curves;
    const std::int32_t H = layout.H;
    const std::int32_t L = layout.L;
    const std::int32_t column = layout.Column;
    const std::int32_t columns = layout.Columns;
    const std::int32_t x0 = layout.X0;
    std::int32_t y = layout.Y0;
    std::int32_t inRow = 0;
    for (TvbkCurve* c : drawable) {
        const std::string& name = c->Name().Value();
        if (name.empty()) {
            continue;
        }
        // The break comes before a name is placed, not after one, so a full last row does not open
        // an empty one.
        if (inRow == columns) {
            inRow = 0;
            y += H;
        }
        const std::int32_t x = x0 + inRow * column;
        ++inRow;
        // Set anew for each name, because the canvas is shared and the previous curve has left its
        // own style and font on it.
        c->CurveStyle().SetStyle(ACanvas, false);
        c->NameFont().SetFont(ACanvas);
        const std::int32_t tail = x - Div(L, 2);
        // Two lines one pixel apart make the sample 2 pixels thick. With x 100 and L 10 it runs
        // from 98 towards 95, inside the gap to the left of the name.
        for (std::int32_t dy = 0; dy < 2; ++dy) {
            ACanvas.MoveTo(x - 2, y + dy);
            ACanvas.LineTo(tail, y + dy);
        }
        if (c->PointsDraw()) {
            TvbkUnitValue size(2, c->CurveStyle().PointsSize().UnitType());
            double xc = 0;
            double yc = 0;
            try {
                // The symbol sits in the middle of the sample: for x 100 and L 10, (200 - 5 - 2) /
                // 2 gives 96. DrawSymbol is given plot coordinates, so the pixel place is
                // converted back first.
                Parent.ScreenToCoordinate(Div(2 * x - Div(L, 2) - 2, 2), y, xc, yc);
                Parent.DrawSymbol(ACanvas, xc, yc, c->Color(), size.ValuePix(Parent.ConvFactor()[0]),
                                  c->Symbol());
            } catch (const std::exception&) {
                // an axis that cannot map the place: no symbol
            }
        }
        TextOutLeftMiddle(x, y, ACanvas, name);
    }
}

// Runs without a surface, so an OnShouldDraw handler must accept a null Parent. RestoreFromPrint
// picks its curves by the same test; a curve whose drawability changes between the two calls would
// get only one of them.
void TvbkCurves::PrepareForPrint(const TConvFactor& Factor, std::int32_t AddWidth, bool AllBlack)
{
    ForEachDrawable(nullptr, [&](TvbkCurve& c) { c.PrepareForPrint(Factor, AddWidth, AllBlack); });
}

void TvbkCurves::RestoreFromPrint(std::int32_t AddWidth, bool AllBlack)
{
    ForEachDrawable(nullptr, [&](TvbkCurve& c) { c.RestoreFromPrint(AddWidth, AllBlack); });
}

void TvbkCurves::SetWysiwyg(bool AMode)
{
    for (auto& c : FCurves) {
        c->SetWysiwygMode(AMode);
    }
    if (FExtraCurves != nullptr) {
        FExtraCurves->SetWysiwyg(AMode);
    }
}

void TvbkCurves::SetScale(double AScale)
{
    for (auto& c : FCurves) {
        c->SetScale(AScale);
    }
    if (FExtraCurves != nullptr) {
        FExtraCurves->SetScale(AScale);
    }
}

void TvbkCurves::SetCurveSettings(std::int32_t AType, const TvbkLineStyle& AStyle, const TvbkCurveLabel& ALabel)
{
    for (auto& c : FCurves) {
        if (c->CurveType() == AType) {
            c->SetCurveStyle(AStyle);
            c->SetCurveLabel(ALabel);
        }
    }
}

void TvbkCurves::SetCurveTypeWidth(std::int32_t AType, std::int32_t AWidth)
{
    for (auto& c : FCurves) {
        if (c->CurveType() == AType) {
            c->SetWidth(AWidth);
        }
    }
}

void TvbkCurves::SetCurveTypeLabeledWidth(std::int32_t AType, std::int32_t AWidth)
{
    for (auto& c : FCurves) {
        if (c->CurveType() == AType && c->CurveLabel().LabelType().Value() != ltNone) {
            c->SetWidth(AWidth);
        }
    }
}

// Restyles each curve of the type, here and in the chain. The label is replaced only if
// OnlyChangeLabeled is off or the curve already shows some label text; otherwise just the line
// style changes.
void TvbkCurves::FormatCurves(std::int32_t AType, const TvbkLineStyle& AStyle, const TvbkCurveLabel& ALabel,
                              bool ChangeLabelType, bool OnlyChangeLabeled)
{
    // The curve's label becomes ALabel with its own value (and type).
    auto apply = [&](TvbkCurve& c) {
        // The value and type are copied out first, because SetCurveLabel overwrites the label they
        // live in.
        TvbkDouble value;
        value.Assign(c.CurveLabel().LabelValue());
        TDvbkCurveLabelType type;
        type.Assign(c.CurveLabel().LabelType());
        c.SetCurveLabel(ALabel);
        c.CurveLabel().SetLabelValue(value);
        if (!ChangeLabelType) {
            c.CurveLabel().SetLabelType(type);
        }
    };
    for (auto& p : FCurves) {
        TvbkCurve& c = *p;
        if (c.CurveType() != AType) {
            continue;
        }
        TvbkCurveLabel& label = c.CurveLabel();
        if (!OnlyChangeLabeled || !label.LabelTextFront().Value().empty() ||
            !label.LabelTextBack().Value().empty()) {
            // The curve has front or back text, or all are to change, so it takes over the texts
            // of ALabel.
            apply(c);
        } else if (!label.OutText().empty()) {
            // The label puts out text although its front and back texts are empty. It takes the
            // look of ALabel, but its own texts are put back so that it does not gain a front or
            // back text.
            TvbkString front;
            front.Assign(label.LabelTextFront());
            TvbkString back;
            back.Assign(label.LabelTextBack());
            apply(c);
            c.CurveLabel().SetLabelTextFront(front);
            c.CurveLabel().SetLabelTextBack(back);
        }
        c.SetCurveStyle(AStyle);
    }
    if (FExtraCurves != nullptr) {
        FExtraCurves->FormatCurves(AType, AStyle, ALabel, ChangeLabelType, OnlyChangeLabeled);
    }
}

// Prefers the first own curve of the type that has a label, then the last own one without. The
// chain is asked only when no own curve has the type, so an unlabelled own curve wins over a
// labelled one in the chain.
TvbkCurve* TvbkCurves::GetCurveSettings(std::int32_t AType, bool& LabelFound) const
{
    TvbkCurve* last = nullptr;
    for (const auto& c : FCurves) {
        if (c->CurveType() != AType) {
            continue;
        }
        if (c->CurveLabel().LabelType().Value() != ltNone) {
            LabelFound = true;
            return c.get();
        }
        last = c.get();
    }
    if (last != nullptr) {
        LabelFound = false;
        return last;
    }
    if (FExtraCurves != nullptr) {
        return FExtraCurves->GetCurveSettings(AType, LabelFound);
    }
    LabelFound = false;
    return nullptr;
}

TColor TvbkCurves::GetCurveTypeColor(std::int32_t AType) const
{
    for (const auto& c : FCurves) {
        if (c->CurveType() == AType) {
            return c->Color();
        }
    }
    return FExtraCurves != nullptr ? FExtraCurves->GetCurveTypeColor(AType) : 0;
}

std::int32_t TvbkCurves::GetCurveTypeWidth(std::int32_t AType) const
{
    for (const auto& c : FCurves) {
        if (c->CurveType() == AType) {
            return c->Width();
        }
    }
    return FExtraCurves != nullptr ? FExtraCurves->GetCurveTypeWidth(AType) : 0;
}

std::int32_t TvbkCurves::GetCurveTypeLabeledWidth(std::int32_t AType) const
{
    for (const auto& c : FCurves) {
        if (c->CurveType() == AType && c->CurveLabel().LabelType().Value() != ltNone) {
            return c->Width();
        }
    }
    return FExtraCurves != nullptr ? FExtraCurves->GetCurveTypeLabeledWidth(AType) : 0;
}

void TvbkCurves::FindXMaxMin(TvbkPlotTarget& Parent, double& Xkmax, double& Xkmin)
{
    FindMaxMin(Parent, Xkmax, Xkmin, 'x');
}

void TvbkCurves::FindYMaxMin(TvbkPlotTarget& Parent, double& Ykmax, double& Ykmin)
{
    FindMaxMin(Parent, Ykmax, Ykmin, 'y');
}

void TvbkCurves::FindMaxMin(TvbkPlotTarget& Parent, double& kMax, double& kMin, char AType)
{
    bool found = false;
    ForEachDrawable(&Parent, [&](TvbkCurve& c) {
        double hi = 0;
        double lo = 0;
        // Any AType other than 'x' means the y range.
        const bool has = AType == 'x' ? c.GetXMaxMin(Parent, hi, lo) : c.GetYMaxMin(Parent, hi, lo);
        if (!has) {
            return;
        }
        // The first range found is taken as it is. Comparing it with the caller's incoming values
        // would let stale limits widen the result.
        if (!found) {
            kMax = hi;
            kMin = lo;
            found = true;
        } else {
            kMax = std::max(kMax, hi);
            kMin = std::min(kMin, lo);
        }
    });
    if (!found) {
        kMax = 10;
        kMin = 0;
    }
}

// Keeps the nearest candidate over both lists; on equal distance the earlier one stays. When
// nothing matches, both index results are left untouched. When the nearest curve has a type of 0
// or less, they are set although nullptr is returned.
TvbkCurve* TvbkCurves::SetSelection(TvbkPlotTarget& Parent, TvbkCanvas& ACanvas, std::int32_t X, std::int32_t Y,
                                    std::int32_t ACurveType, TLessEqGreat LesEqGreat, std::int32_t& SelectIndex,
                                    std::int32_t& PointIndex)
{
    auto matches = [&](std::int32_t T) {
        switch (LesEqGreat) {
            // Despite the names, legLess and legGreater both include ACurveType itself.
            case legLess:
                return T <= ACurveType;
            case legEqual:
                return T == ACurveType;
            case legGreater:
                return T >= ACurveType;
        }
        return false;
    };
    try {
        TvbkCurve* best = nullptr;
        double bestDist = 0;
        std::int32_t combined = 0;
        // Own candidates, then the chain's, with their combined positions.
        std::function<void(TvbkCurves&, std::int32_t)> search = [&](TvbkCurves& List, std::int32_t Offset) {
            for (std::size_t i = 0; i < List.FCurves.size(); ++i) {
                const std::int32_t pos = static_cast<std::int32_t>(i + 1);
                TvbkCurve& c = *List.FCurves[i];
                if (!List.Drawable(&Parent, pos) || !matches(c.CurveType())) {
                    continue;
                }
                std::int32_t point = 0;
                const double d = c.GetMinDist(Parent, X, Y, point);
                if (best == nullptr || d < bestDist) {
                    best = &c;
                    bestDist = d;
                    combined = Offset + pos;
                    PointIndex = point;
                }
            }
            if (List.FExtraCurves != nullptr) {
                search(*List.FExtraCurves, Offset + List.GetNumber());
            }
        };
        search(*this, 0);
        if (best == nullptr) {
            return nullptr;
        }
        SelectIndex = combined;
        if (best->CurveType() <= 0) {
            return nullptr;
        }
        best->IndicateSelected(Parent, ACanvas, PointIndex, true);
        // An exception from measuring or from the selected redraw ends here and counts as no
        // selection, though PointIndex may already have been changed.
        return best;
    } catch (const std::exception&) {
        return nullptr;
    }
}

void TvbkCurves::SaveToIni(const std::string& Section, TvbkBinaryIniFile& AIni) const
{
    AIni.WriteInteger(Section, "NC", GetNumber());
    for (std::size_t i = 0; i < FCurves.size(); ++i) {
        FCurves[i]->SaveToIni(Section + "_" + std::to_string(i + 1), AIni);
    }
}

void TvbkCurves::LoadFromIni(TvbkPlotTarget* Parent, const std::string& Section, TvbkBinaryIniFile& AIni)
{
    Clear();
    const std::int32_t count = AIni.ReadInteger(Section, "NC", 0);
    TvbkCurve templ(Parent);
    for (std::int32_t i = 1; i <= count; ++i) {
        const std::string section = Section + "_" + std::to_string(i);
        if (!AIni.SectionExists(section)) {
            break;  // a count without its curves
        }
        templ.LoadFromIni(section, AIni);
        InsertCurve(Parent, templ);
        // InsertCurve has made its own copy, so the template can be emptied and reused for the
        // next section.
        templ.Clear();
    }
}

void TvbkCurves::SaveToFile(std::ostream& F) const
{
    vbkWriteI32(F, GetNumber());
    for (const auto& c : FCurves) {
        c->SaveToFile(F);
    }
}

void TvbkCurves::LoadFromFile(TvbkPlotTarget* AParent, std::istream& F)
{
    Clear();
    const std::int32_t count = vbkReadI32(F);
    // Checked before any curve is built, with the smallest size a record can have, because the
    // count comes from the file and drives the loop below.
    vbkCheckRecordCount(F, count, MinCurveRecordBytes());
    TvbkCurve templ(AParent);
    for (std::int32_t i = 1; i <= count; ++i) {
        templ.LoadFromFile(F);
        InsertCurve(AParent, templ);
        templ.Clear();
    }
}

bool TvbkCurves::ShowExportDialog(TvbkSeperatorDlg& SaveDlg)
{
    SaveDlg.SetFilter(DataFileFilter);
    SaveDlg.FOverwritePrompt = true;
    SaveDlg.CheckSeperator(TSeperators::Space);
    return SaveDlg.ShowModal() == QDialog::Accepted;
}

bool TvbkCurves::SaveToDisk(TvbkPlotTarget* Parent, TvbkSeperatorDlg& SaveDlg)
{
    // Cancelling is not a failure, so it returns true as a completed export does; the caller
    // cannot tell the two apart.
    if (!ShowExportDialog(SaveDlg)) {
        return true;
    }
    // The drawable curves are chosen once, before writing, so each row uses the same set. The
    // chain is not exported.
    std::vector<TvbkCurve*> drawable;
    for (std::size_t i = 0; i < FCurves.size(); ++i) {
        if (Drawable(Parent, static_cast<std::int32_t>(i + 1))) {
            drawable.push_back(FCurves[i].get());
        }
    }
    const std::int32_t lines = FCurves.empty() ? 0 : FCurves.front()->GetNumber();
    try {
        vbkWriteFileReplacing(SaveDlg.FileName(), [&](std::ostream& F) {
            for (std::int32_t r = 1; r <= lines; ++r) {
                bool xWritten = false;
                for (TvbkCurve* c : drawable) {
                    const TvbkCoordinate* n = c->Node(c->GetLow() + r - 1);
                    if (n == nullptr) {
                        continue;
                    }
                    // The x value comes from the first drawable curve that has a point in this
                    // row; the other curves add only their y value.
                    if (!xWritten) {
                        SaveDlg.WriteToFile(F, n->CoordinateSet.x, false);
                        xWritten = true;
                    }
                    SaveDlg.WriteToFile(F, n->CoordinateSet.y, false);
                }
                SaveDlg.EndLine(F);
            }
        });
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TvbkCurves::SaveAllToDisk(TvbkPlotTarget*, TvbkSeperatorDlg& SaveDlg)
{
    if (!ShowExportDialog(SaveDlg)) {
        return true;
    }
    const std::string sep = SaveDlg.SeperatorText();
    std::string text;
    for (std::size_t i = 0; i < FCurves.size(); ++i) {
        const std::string& name = FCurves[i]->Name().Value();
        if (i > 0) {
            text += sep;
        }
        // Two curves named A and B with a semicolon as separator give "A.x";"A.y";"B.x";"B.y".
        text += "\"" + name + ".x\"" + sep + "\"" + name + ".y\"";
    }
    text += "\r\n";
    // The longest curve sets the number of rows; shorter ones are padded below.
    std::int32_t lines = 0;
    for (const auto& c : FCurves) {
        lines = std::max(lines, c->GetNumber());
    }
    for (std::int32_t r = 1; r <= lines; ++r) {
        for (std::size_t i = 0; i < FCurves.size(); ++i) {
            const TvbkCurve& c = *FCurves[i];
            if (i > 0) {
                text += sep;
            }
            if (const TvbkCoordinate* n = c.Node(c.GetLow() + r - 1)) {
                text += SaveDlg.FormatValue(n->CoordinateSet.x) + sep + SaveDlg.FormatValue(n->CoordinateSet.y);
            } else {
                // One separator stands for two empty fields. If A has 3 points and B has 1, row 2
                // with a semicolon reads like 1;2;; and keeps its 4 columns.
                text += sep;
            }
        }
        text += "\r\n";
    }
    // The whole text is built and converted before the file writer is called, so a failure up to
    // here happens before the target file is involved.
    const std::string bytes = Utf8ToAnsi(text);
    vbkWriteFileReplacing(SaveDlg.FileName(), [&](std::ostream& F) {
        F << bytes;
        // A stream records a failed write in its state and by default does not throw, so the state
        // is turned into an exception that leaves this method.
        if (!F) {
            throw EInOutError("Write error in the text file");
        }
    });
    return true;
}

// The handler is copied at this moment, so OnTwoPointsAdded has to be set before the chain; a
// later change does not reach it. Passing nullptr detaches the chain but leaves it the handler. A
// chain must not lead back to this collection, since the recursive lookups would then not end.
void TvbkCurves::SetExtraCurves(TvbkCurves* AValue)
{
    FExtraCurves = AValue;
    if (AValue != nullptr) {
        AValue->OnTwoPointsAdded = OnTwoPointsAdded;
    }
}
