// One free text of a plot: a string that the user or the program places
// anywhere on the plot, over the curves or in a margin, turned or not. It
// is anchored to data coordinates (it moves with zooming and axis changes
// while its point stays inside the axis ranges) or to the screen (its
// pixels are rescaled with the plot frame). It keeps the plot geometry in
// force when its position was taken (ScreenInfo), draws itself in one of
// six alignments with an optional frame and background, and stores itself
// in the binary ini container and the plot file.
#pragma once

#include "CvbkPlotTarget.h"
#include "vbkComType.h"

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

class TvbkBinaryIniFile;

class TvbkTextSettings {
public:
    // AOwner: the plot surface the text lies on.
    explicit TvbkTextSettings(TvbkPlotTarget* AOwner);

    const TvbkString& Text() const { return FText; }
    TvbkString& Text() { return FText; }
    void SetText(const TvbkString& V) { FText.Assign(V); }
    // 1 at creation; 0 or less: placed by the program, not selectable.
    std::int32_t TextType = 1;
    const TDvbkFont& TextFont() const { return FTextFont; }
    TDvbkFont& TextFont() { return FTextFont; }
    void SetTextFont(const TDvbkFont& V) { FTextFont.Assign(V); }
    // Radians; used by taAngular.
    const TvbkDouble& Angle() const { return FAngle; }
    TvbkDouble& Angle() { return FAngle; }
    void SetAngle(const TvbkDouble& V) { FAngle.Assign(V); }
    TTextAlignment TextAlignment = taNormal;
    const TDvbkTextAnchor& TextAnchor() const { return FTextAnchor; }
    TDvbkTextAnchor& TextAnchor() { return FTextAnchor; }
    void SetTextAnchor(const TDvbkTextAnchor& V) { FTextAnchor.Assign(V); }
    TTextFrame TextFrame = tfNone;
    // Drawn without background.
    const TvbkBoolean& TextInvisible() const { return FTextInvisible; }
    TvbkBoolean& TextInvisible() { return FTextInvisible; }
    void SetTextInvisible(const TvbkBoolean& V) { FTextInvisible.Assign(V); }

    // The pixel centre of the text box and its corners (top-left,
    // bottom-left, bottom-right, top-right).
    std::int32_t XCenter = 0;
    std::int32_t YCenter = 0;
    TTextBox TextBox{};
    TvbkPlotTarget* TheOwner = nullptr;
    // The geometry XPos and YPos refer to.
    TScreenInfo ScreenInfo;
    // Data coordinates (taCoordinates) or pixels (taScreen).
    double XPos = 0;
    double YPos = 0;

    // Text, type, font, angle, alignment, anchor, box, position, centre,
    // geometry and the background flag; not the frame kind, the WYSIWYG
    // state or the print placement.
    void Assign(const TvbkTextSettings& Source);
    void SetPosition(double X, double Y, const TScreenInfo& AScreenInfo);
    // Recomputes the text box; a position that does not convert leaves the
    // previous box.
    void Update();
    void SetScale(double AScale);
    // Re-bases the position when the mode changes: a text whose point lies
    // inside the axis ranges follows it, any other keeps its distances from
    // the frame edges (margin distances in pixels, distances inside the
    // frame scaled with it).
    void SetWysiwygMode(bool AMode);
    bool WysiwygMode() const { return FWysiwygMode; }
    // After a zoom or axis change: a coordinate text whose point has left
    // the ranges keeps its place on the screen and takes new coordinates.
    void NewMaxMin();
    // A stored pixel position on the current surface: in WYSIWYG mode the
    // whole draw area scales, otherwise the plot frame.
    void ScreenToScreen(double Xc, double Yc, std::int32_t& X, std::int32_t& Y) const;
    void WriteText(TvbkCanvas& ACanvas);
    // Distance from (X, Y) to the centre, rounded.
    std::int32_t GetMinDist(std::int32_t X, std::int32_t Y) const;
    // Selection squares at the four corners.
    void IndicateSelected();
    // A screen text in a margin keeps its millimetre distance from the frame
    // on the printed page; RestoreFromPrint puts it back.
    void PrepareForPrint();
    void RestoreFromPrint();
    bool PrnX() const { return FPrnX; }
    bool PrnY() const { return FPrnY; }

    // Keys "TX", "TF", "AG", "TI", "TA", "TT", "TL", "XP", "YP", "XC", "YC",
    // "TB_11" .. "TB_42", "SI_XLeftPix" .. "SI_ConvY".
    void SaveToIni(const std::string& Section, TvbkBinaryIniFile& Ini) const;
    void LoadFromIni(const std::string& Section, TvbkBinaryIniFile& Ini);
    // The geometry is an 80-byte block whose padding is written as zeros and
    // ignored when read.
    void SaveToFile(std::ostream& F) const;
    void LoadFromFile(std::istream& F);
    // The bytes of the shortest record (an empty text).
    static constexpr std::int64_t MinRecordBytes = 6 + 4 + 52 + 10 + 1 + 16 + 8 + 32 + 3 + 80 + 3;

private:
    // The anchor pixel under the current geometry; raises when the position
    // does not convert.
    void AnchorPixel(std::int32_t& X, std::int32_t& Y) const;
    void CalcTextBox();
    // The angle the box and frame turn by: that of an angular text, else 0.
    double BoxAngle() const;

    TvbkString FText;
    TDvbkFont FTextFont;
    TvbkDouble FAngle{0.0};
    TDvbkTextAnchor FTextAnchor;
    bool FWysiwygMode = false;
    bool FPrnX = false;
    bool FPrnY = false;
    double OldXPos = 0;
    double OldYPos = 0;
    TvbkBoolean FTextInvisible{false};
};
