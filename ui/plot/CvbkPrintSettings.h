// The print settings of a plot surface: the page margins in millimetres
// from the paper edges, a frame around the page-true plot, the paper
// orientation, the pixels added to line widths while printing and
// black-only printing. Stored in the binary ini container, read from the
// crypt ini and written as a 107-byte plot-file record.
#pragma once

#include "vbkComType.h"

class TvbkPrintSettings {
public:
    TvbkPrintSettings();

    // Page margins in millimetres (10 each).
    const TvbkInteger& XLeft() const { return FXLeft; }
    void SetXLeft(const TvbkInteger& V) { FXLeft.Assign(V); }
    const TvbkInteger& XRight() const { return FXRight; }
    void SetXRight(const TvbkInteger& V) { FXRight.Assign(V); }
    const TvbkInteger& YTop() const { return FYTop; }
    void SetYTop(const TvbkInteger& V) { FYTop.Assign(V); }
    const TvbkInteger& YBottom() const { return FYBottom; }
    void SetYBottom(const TvbkInteger& V) { FYBottom.Assign(V); }
    // A frame is drawn around the page-true plot area.
    const TvbkBoolean& FramePlot() const { return FFramePlot; }
    void SetFramePlot(const TvbkBoolean& V) { FFramePlot.Assign(V); }
    // Edited and stored; nothing is drawn for it.
    const TvbkBoolean& IndicateHoles() const { return FIndicateHoles; }
    void SetIndicateHoles(const TvbkBoolean& V) { FIndicateHoles.Assign(V); }
    const TDvbkPrinterOrientation& PaperOrientation() const { return FPaperOrientation; }
    void SetPaperOrientation(const TDvbkPrinterOrientation& V) { FPaperOrientation.Assign(V); }
    // Pixels added to line widths while printing.
    const TvbkInteger& AddWidth() const { return FAddWidth; }
    void SetAddWidth(const TvbkInteger& V) { FAddWidth.Assign(V); }
    // Axes and curves are printed in black.
    const TvbkBoolean& AllBlack() const { return FAllBlack; }
    void SetAllBlack(const TvbkBoolean& V) { FAllBlack.Assign(V); }

    void Assign(const TvbkPrintSettings& Source);
    void SetMargins(const TvbkInteger& XL, const TvbkInteger& XR, const TvbkInteger& YT, const TvbkInteger& YB);
    // The owned margins themselves.
    void GetMargins(TvbkInteger*& XL, TvbkInteger*& XR, TvbkInteger*& YT, TvbkInteger*& YB);
    // The mode, or the scale, of the four margins.
    void SetWysiwygMode(bool AMode);
    void SetScale(double AScale);

    // Keys "XL", "XR", "YT", "YB", "FP", "IH", "PO", "AW", "AB".
    void SaveToIni(const std::string& Section, TvbkBinaryIniFile& Ini) const;
    void LoadFromIni(const std::string& Section, TvbkBinaryIniFile& Ini);
    void LoadFromIniCrypt(const std::string& Section, const TvbkIniFile& Ini);
    // A record with a scale that is no finite number is refused as damaged
    // (EInOutError).
    void SaveToFile(std::ostream& F) const;
    void LoadFromFile(std::istream& F);

private:
    TvbkInteger FXLeft{10};
    TvbkInteger FXRight{10};
    TvbkInteger FYTop{10};
    TvbkInteger FYBottom{10};
    TvbkBoolean FFramePlot{true};
    TvbkBoolean FIndicateHoles{true};
    TDvbkPrinterOrientation FPaperOrientation;
    TvbkInteger FAddWidth{0};
    TvbkBoolean FAllBlack{false};
};
