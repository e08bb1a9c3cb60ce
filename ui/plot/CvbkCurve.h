// The curve as the application sees it: a drawable coordinate list with a
// name and its font, a curve type that groups curves for formatting,
// selection and deletion, a type name, a curve label, the text widths and
// decimals of its X and Y values, and the link to the next curve of a
// collection.
#pragma once

#include "CvbkACurve.h"
#include "vbkGrphUtil.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

class TvbkColumn;

class TvbkCurve : public TvbkACurve {
public:
    explicit TvbkCurve(TvbkPlotTarget* AParent = nullptr);
    ~TvbkCurve() override = default;

    // The plot's values and settings of Source; DataObj and Next stay.
    void Assign(const TvbkCurve& Source);
    // Fills the points from two columns: pairs up to the shorter one; the
    // widths and decimals from the columns; with ChangeName the Y column's
    // name lines joined by blanks become the name.
    void AssignCols(const TvbkColumn& XCol, const TvbkColumn& YCol, bool ChangeName);

    void SetWysiwygMode(bool AMode);
    void SetScale(double AScale);

    // Sets the pen (the labelled width when the curve has a label) and
    // moves point 2 of a DrawRight curve to the end of the X axis first.
    void StepDraw(TvbkPlotTarget& Parent, TvbkCanvas& ACanvas) override;
    void DrawCurve(TvbkPlotTarget& Parent, TvbkCanvas& ACanvas) override;
    // A DrawRight curve reports the X range Min .. Min.
    bool GetXMaxMin(TvbkPlotTarget& Parent, double& XkMax, double& XkMin) override;
    bool GetYMaxMin(TvbkPlotTarget& Parent, double& YkMax, double& YkMin) override;
    bool GetMaxMin(TvbkPlotTarget& Parent, double& kMax, double& kMin, char AType) override;

    // Writes the curve label next to the curve as the last drawing left it
    // (inside along the curve, kept off the frame by sliding along it, or
    // outside beyond a tick where the curve meets the frame), then the
    // point labels through the target. A placement that fails writes no
    // curve label.
    void WriteCurveLabel(TvbkPlotTarget& Parent, bool AllTextInvisible);
    // The same, with a label inside the plot kept off the rectangles of
    // Placed (pixels): where its place meets one, it moves to the first node
    // of the curve, from its end inwards, where it meets none and stays
    // inside the frame (it stays where it was when there is none). Its own
    // rectangle joins Placed.
    void WriteCurveLabel(TvbkPlotTarget& Parent, bool AllTextInvisible, std::vector<TRect>* Placed);
    // The pixel rectangle of the label as last placed, at Xpos, Ypos.
    TRect LabelRect(TvbkCanvas& ACanvas) const;

    // The pixel size of the name in its font.
    std::int32_t GetNameWidth(TvbkCanvas& ACanvas) const;
    std::int32_t GetNameHeight(TvbkCanvas& ACanvas) const;

    // For printing: the width grows by AddWidth; with AllBlack line and
    // label colours become black; the point size, tick length and tick space
    // become millimetres (the larger of the two directions' values).
    // RestoreFromPrint gives everything back.
    void PrepareForPrint(const TConvFactor& Factor, std::int32_t AddWidth, bool AllBlack);
    void RestoreFromPrint(std::int32_t AddWidth, bool AllBlack);

    const TvbkCurveLabel& CurveLabel() const { return FCurveLabel; }
    TvbkCurveLabel& CurveLabel() { return FCurveLabel; }
    void SetCurveLabel(const TvbkCurveLabel& AValue) { FCurveLabel.Assign(AValue); }
    std::int32_t CurveType() const { return FCurveType; }
    void SetCurveType(std::int32_t AValue) { FCurveType = AValue; }
    const std::string& TypeName() const { return FTypeName; }
    void SetTypeName(const std::string& AValue) { FTypeName = AValue; }
    const TvbkString& Name() const { return FName; }
    TvbkString& Name() { return FName; }
    void SetName(const TvbkString& AValue) { FName.Assign(AValue); }
    const TDvbkFont& NameFont() const { return FNameFont; }
    TDvbkFont& NameFont() { return FNameFont; }
    void SetNameFont(const TDvbkFont& AValue) { FNameFont.Assign(AValue); }
    // The writers only raise the values.
    std::int32_t XLen() const { return FXLen; }
    void SetXLen(std::int32_t AValue) { FXLen = std::max(FXLen, AValue); }
    std::int32_t XDec() const { return FXDec; }
    void SetXDec(std::int32_t AValue) { FXDec = std::max(FXDec, AValue); }
    std::int32_t YLen() const { return FYLen; }
    void SetYLen(std::int32_t AValue) { FYLen = std::max(FYLen, AValue); }
    std::int32_t YDec() const { return FYDec; }
    void SetYDec(std::int32_t AValue) { FYDec = std::max(FYDec, AValue); }

    // The coordinate record, "CS" line style, "CB" curve label, "NM" name,
    // "NF" name font, "CT" curve type, "TN" type name, "XL", "XD", "YL",
    // "YD".
    void SaveToIni(const std::string& Section, TvbkBinaryIniFile& AIni) const;
    void LoadFromIni(const std::string& Section, TvbkBinaryIniFile& AIni);
    void SaveToFile(std::ostream& F) const;
    void LoadFromFile(std::istream& F);

    // Values saved by PrepareForPrint.
    TColor OldLineColor = clBlack;
    TColor OldFontColor = clBlack;
    TvbkUnitValue OldTickLength;
    TvbkUnitValue OldTickSpace;
    TvbkUnitValue OldPointsSize;
    // The label anchor in pixels and its angle in radians.
    std::int32_t Xpos = 0;
    std::int32_t Ypos = 0;
    double Angle = 0;
    TCrossPoint MiddleCrossPoint;
    // The last label placement failed.
    bool AnExcept = false;
    // The pixel rectangle of the curve label as last written (Written false
    // when the last drawing wrote none).
    TRect WrittenLabelRect;
    bool LabelWritten = false;
    // The following curve of a collection (not owned).
    TvbkCurve* Next = nullptr;
    std::int32_t TagX = 0;
    std::int32_t TagY = 0;
    // Point 2 is moved to the right end of the X axis at each drawing.
    bool DrawRight = false;
    // Free for the application; neither owned nor copied.
    void* DataObj = nullptr;

protected:
    void SetPen(TvbkCanvas& ACanvas) const;
    // Label placement: false when there is nothing to write.
    bool PositionLabel(TvbkPlotTarget& Parent, TvbkCanvas& ACanvas);
    void ComputeMiddle(TvbkPlotTarget& Parent);
    // Angle of the label at record P.
    void LabelAngle(TvbkPlotTarget& Parent, const TCrossPoint& P);
    // The box of the text at the drawn angle (the angle kept upright).
    void TextBox(TvbkCanvas& ACanvas);
    void PlaceInside(TvbkPlotTarget& Parent, TvbkCanvas& ACanvas, TCrossPoint P);
    void PlaceOutside(TvbkPlotTarget& Parent, TvbkCanvas& ACanvas, const TCrossPoint& P);
    // Moves an inside label to the first node, from its end inwards, where
    // it meets none of Placed and stays in the frame; else leaves it.
    void FindFreeLabelPlace(TvbkPlotTarget& Parent, TvbkCanvas& ACanvas, const std::vector<TRect>& Placed);
    double DrawnAngle() const;
    TRotatedTextBox FBox;
    void StretchRight(TvbkPlotTarget& Parent);

    TvbkCurveLabel FCurveLabel;
    std::int32_t FCurveType = 1;
    std::string FTypeName;
    TvbkString FName;
    TDvbkFont FNameFont;
    std::int32_t FYLen = 0;
    std::int32_t FXDec = 0;
    std::int32_t FYDec = 0;
    std::int32_t FXLen = 0;
};
