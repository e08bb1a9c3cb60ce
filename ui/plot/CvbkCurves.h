// The curves of one plot: an ordered, 1-based list of its own copies of the
// curves it is given, optionally chained to a second collection
// (ExtraCurves, not owned) whose curves count after its own in every
// combined index and take part in drawing, selection and ranges.
//
// A curve is drawable when the collection's OnShouldDraw (if set) says so
// for its position, else when its own ShouldDraw is set; drawing, labels,
// selection, ranges, print preparation and the plain text export consider
// drawable curves only. An index beyond both lists shows an error box
// naming it and gives a neutral result.
#pragma once

#include "CvbkCurve.h"

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class TvbkBinaryIniFile;
class TvbkPlotTarget;
class TvbkSeperatorDlg;

class TvbkCurves {
public:
    // Sender, the surface (may be nullptr), the position in Sender.
    using TShouldDrawEvent = std::function<bool(TvbkCurves& Sender, TvbkPlotTarget* Parent, std::int32_t Index)>;
    using TCurvesNotifyEvent = std::function<void(TvbkCurves& Sender)>;

    TvbkCurves() = default;
    ~TvbkCurves();
    TvbkCurves(const TvbkCurves&) = delete;
    TvbkCurves& operator=(const TvbkCurves&) = delete;

    // Appends a copy of ACurve (made with Parent); the caller keeps ACurve.
    TvbkCurve* InsertCurve(TvbkPlotTarget* Parent, const TvbkCurve& ACurve);
    // Combined indexes from here on.
    TvbkCurve* GetCurve(std::int32_t AIndex) const;
    // Own curves only.
    std::int32_t GetNumber() const { return static_cast<std::int32_t>(FCurves.size()); }
    std::int32_t GetNumElements(std::int32_t AIndex) const;
    bool Empty() const { return FCurves.empty(); }
    TCoordinateSet Get(std::int32_t AIndex, std::int32_t BIndex) const;
    // Beyond both lists the own list is filled up with curves holding
    // BIndex copies of the point.
    void Put(TvbkPlotTarget* Parent, std::int32_t AIndex, std::int32_t BIndex, const TCoordinateSet& ACoordinateSet);
    // Adds through the curve's trend filter; beyond the own list the chain
    // takes it, or without one curves of this one point are appended up to
    // AIndex. OnTwoPointsAdded follows an add to a curve with ShouldDraw set
    // that then holds more than one point.
    bool AddToCurve(TvbkPlotTarget* Parent, std::int32_t AIndex, const TCoordinateSet& ACoordinateSet);
    bool AddToCurveXY(TvbkPlotTarget* Parent, std::int32_t AIndex, double X, double Y)
    {
        return AddToCurve(Parent, AIndex, TCoordinateSet{X, Y});
    }
    void RemoveData(std::int32_t AIndex, std::int32_t BIndex);
    void RemoveCurve(std::int32_t AIndex);
    // Own curves only, from here on.
    void RemoveCurveType(std::int32_t TypeIndex);
    // Moves every curve of a type >= FromIndex, in order, into BackList.
    void RemoveCurves(TvbkPlotTarget* Parent, std::int32_t FromIndex, TvbkCurves& BackList);
    void Clear();
    void ClearCurves();
    void ClearCurveType(std::int32_t AType);
    void DeleteLast();
    void RollList();
    void DeleteTo(double XVal);
    void DeleteFrom(double XVal);
    double GetLastY(std::int32_t AIndex) const;
    void StartTraverse(std::int32_t LStart);
    TvbkCurve* GetNext();
    // The combined index, -1 when in neither list; by name ignoring the
    // case of ASCII letters.
    std::int32_t IndexOf(const TvbkCurve* ACurve) const;
    std::int32_t IndexOf(const std::string& AString) const;
    std::int32_t FindCurve(const std::string& AName) const { return IndexOf(AName); }
    // PutOrdData(k + 1, X[k], Y[k]) for k up to CoordMax - 1 (all of XArray
    // when 0; never past either array).
    void ConvertOrdArrays(TvbkPlotTarget* Parent, const std::vector<double>& XArray,
                          const std::vector<double>& YArray, TvbkCurve& ACurve, std::int32_t CoordMax);

    // Drawable curves, own first, then the chain.
    void DrawCurves(TvbkPlotTarget& Parent, TvbkCanvas& ACanvas, double Scale);
    void StepDraw(TvbkPlotTarget& Parent, TvbkCanvas& ACanvas);
    void WriteLabels(TvbkPlotTarget& Parent, bool AllTextInvisible);
    // The same, each inside label kept off the rectangles of Placed and of
    // the labels written before it (which join Placed).
    void WriteLabels(TvbkPlotTarget& Parent, bool AllTextInvisible, std::vector<TRect>& Placed);
    // The plot writes the labels so (with the rows of curve names among the
    // rectangles they keep off): no label lies over another. Not stored.
    bool AvoidLabelOverlap = false;
    // The pixel rectangle of the rows of curve names as DisplayCurveNames
    // lays them out, across the plot's width; empty when no curve has a name.
    TRect CurveNamesRect(TvbkPlotTarget& Parent, TvbkCanvas& ACanvas);
    // The rectangle of the curve names the labels last kept off.
    TRect KeptOffNamesRect;
    void DisplayLabels(TvbkPlotTarget* Parent, bool Value);
    // The legend: a sample line (and symbol) and the name of each drawable
    // named curve, in rows of as many columns as fit the plot width.
    void DisplayCurveNames(TvbkPlotTarget& Parent, TvbkCanvas& ACanvas);
    void PrepareForPrint(const TConvFactor& Factor, std::int32_t AddWidth, bool AllBlack);
    void RestoreFromPrint(std::int32_t AddWidth, bool AllBlack);
    // Every curve, drawable or not.
    void SetWysiwyg(bool AMode);
    void SetScale(double AScale);

    // By curve type.
    void SetCurveSettings(std::int32_t AType, const TvbkLineStyle& AStyle, const TvbkCurveLabel& ALabel);
    void SetCurveTypeWidth(std::int32_t AType, std::int32_t AWidth);
    void SetCurveTypeLabeledWidth(std::int32_t AType, std::int32_t AWidth);
    void FormatCurves(std::int32_t AType, const TvbkLineStyle& AStyle, const TvbkCurveLabel& ALabel,
                      bool ChangeLabelType, bool OnlyChangeLabeled);
    TvbkCurve* GetCurveSettings(std::int32_t AType, bool& LabelFound) const;
    TColor GetCurveTypeColor(std::int32_t AType) const;
    std::int32_t GetCurveTypeWidth(std::int32_t AType) const;
    std::int32_t GetCurveTypeLabeledWidth(std::int32_t AType) const;

    // The range of the drawable curves of 2 points or more; 10 and 0 when
    // there is none.
    void FindXMaxMin(TvbkPlotTarget& Parent, double& Xkmax, double& Xkmin);
    void FindYMaxMin(TvbkPlotTarget& Parent, double& Ykmax, double& Ykmin);
    void FindMaxMin(TvbkPlotTarget& Parent, double& kMax, double& kMin, char AType);
    // The drawable curve of a matching type nearest to (X, Y), redrawn as
    // selected; nullptr when there is none or its type is 0 or less.
    TvbkCurve* SetSelection(TvbkPlotTarget& Parent, TvbkCanvas& ACanvas, std::int32_t X, std::int32_t Y,
                            std::int32_t ACurveType, TLessEqGreat LesEqGreat, std::int32_t& SelectIndex,
                            std::int32_t& PointIndex);

    // "NC" and one section Section_i per own curve; the chain is never
    // written. Loading clears first.
    void SaveToIni(const std::string& Section, TvbkBinaryIniFile& AIni) const;
    void LoadFromIni(TvbkPlotTarget* Parent, const std::string& Section, TvbkBinaryIniFile& AIni);
    void SaveToFile(std::ostream& F) const;
    void LoadFromFile(TvbkPlotTarget* AParent, std::istream& F);

    // X of the first drawable curve and Y of every drawable curve per line,
    // each value followed by the separator. False when writing failed (the
    // previous file then kept); true after Cancel.
    bool SaveToDisk(TvbkPlotTarget* Parent, TvbkSeperatorDlg& SaveDlg);
    // Every own curve: a header of quoted "<name>.x" and "<name>.y" titles,
    // then the points side by side, empty fields for missing ones. Raises
    // when writing failed (the previous file then kept).
    bool SaveAllToDisk(TvbkPlotTarget* Parent, TvbkSeperatorDlg& SaveDlg);

    TvbkCurves* ExtraCurves() const { return FExtraCurves; }
    // Hands the chain this collection's OnTwoPointsAdded.
    void SetExtraCurves(TvbkCurves* AValue);
    bool OldIsAdded() const { return FOldIsAdded; }
    const TCoordinateSet& OldCoordinate() const { return FOldCoordinate; }
    // The first own curve (the others follow through Next).
    TvbkCurve* CurveList() const { return FCurves.empty() ? nullptr : FCurves.front().get(); }

    TShouldDrawEvent OnShouldDraw;
    TCurvesNotifyEvent OnTwoPointsAdded;

private:
    // The curve at a combined index without a message; nullptr outside.
    TvbkCurve* Find(std::int32_t AIndex) const;
    bool Drawable(TvbkPlotTarget* Parent, std::int32_t Position) const;
    // The layout of the curve names: the drawable curves, the name height
    // and column width, the columns per row and the first name's place.
    struct TNameLayout {
        std::vector<TvbkCurve*> Curves;
        std::int32_t H = 0, L = 0, Column = 0, Columns = 1, X0 = 0, Y0 = 0, Left = 0, Right = 0;
    };
    bool LayOutCurveNames(TvbkPlotTarget& Parent, TvbkCanvas& ACanvas, TNameLayout& Layout);
    // Own drawable curves, then the chain's.
    void ForEachDrawable(TvbkPlotTarget* Parent, const std::function<void(TvbkCurve&)>& Action);
    void Relink();
    void EraseAt(std::size_t I);
    // The export dialog prepared and shown; false after Cancel.
    static bool ShowExportDialog(TvbkSeperatorDlg& SaveDlg);

    std::vector<std::unique_ptr<TvbkCurve>> FCurves;
    std::size_t TPtr = 0;
    TvbkCurves* FExtraCurves = nullptr;
    bool FOldIsAdded = false;
    TCoordinateSet FOldCoordinate;
};
