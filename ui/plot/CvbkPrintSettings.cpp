/*
 * Copies, scales, stores and restores the settings for a printed plot page by passing each
 * operation on to the value objects that hold the single settings. The ini methods find values by
 * key, so a save and a load agree as long as both use the same key strings. The stream methods
 * write no keys and depend on an identical field order on both sides. Only the stream load checks
 * the numbers it has read.
 */
#include "CvbkPrintSettings.h"

#include "Zav.Base.PlatformExceptions.h"

#include <cmath>

TvbkPrintSettings::TvbkPrintSettings() = default;

void TvbkPrintSettings::Assign(const TvbkPrintSettings& Source)
{
    SetXLeft(Source.FXLeft);
    SetXRight(Source.FXRight);
    SetYTop(Source.FYTop);
    SetYBottom(Source.FYBottom);
    SetFramePlot(Source.FFramePlot);
    SetIndicateHoles(Source.FIndicateHoles);
    SetPaperOrientation(Source.FPaperOrientation);
    SetAddWidth(Source.FAddWidth);
    SetAllBlack(Source.FAllBlack);
}

// Copies the four values into the owned margins, so the caller's objects stay independent. The
// added line width is left as it is.
void TvbkPrintSettings::SetMargins(const TvbkInteger& XL, const TvbkInteger& XR, const TvbkInteger& YT,
                                   const TvbkInteger& YB)
{
    FXLeft.Assign(XL);
    FXRight.Assign(XR);
    FYTop.Assign(YT);
    FYBottom.Assign(YB);
}

// The pointers lead into this object: a write through them changes the settings at once, and they
// must not be used after the object is gone.
void TvbkPrintSettings::GetMargins(TvbkInteger*& XL, TvbkInteger*& XR, TvbkInteger*& YT, TvbkInteger*& YB)
{
    XL = &FXLeft;
    XR = &FXRight;
    YT = &FYTop;
    YB = &FYBottom;
}

void TvbkPrintSettings::SetWysiwygMode(bool AMode)
{
    for (TvbkInteger* m : {&FXLeft, &FXRight, &FYTop, &FYBottom}) {
        m->SetWysiwygMode(AMode);
    }
}

// FAddWidth is left out here and in SetWysiwygMode, since it counts pixels and is no page margin.
void TvbkPrintSettings::SetScale(double AScale)
{
    for (TvbkInteger* m : {&FXLeft, &FXRight, &FYTop, &FYBottom}) {
        m->SetScale(AScale);
    }
}

void TvbkPrintSettings::SaveToIni(const std::string& Section, TvbkBinaryIniFile& Ini) const
{
    FXLeft.SaveToIni(Section, "XL", Ini);
    FXRight.SaveToIni(Section, "XR", Ini);
    FYTop.SaveToIni(Section, "YT", Ini);
    FYBottom.SaveToIni(Section, "YB", Ini);
    FFramePlot.SaveToIni(Section, "FP", Ini);
    FIndicateHoles.SaveToIni(Section, "IH", Ini);
    FPaperOrientation.SaveToIni(Section, "PO", Ini);
    FAddWidth.SaveToIni(Section, "AW", Ini);
    FAllBlack.SaveToIni(Section, "AB", Ini);
}

void TvbkPrintSettings::LoadFromIni(const std::string& Section, TvbkBinaryIniFile& Ini)
{
    FXLeft.LoadFromIni(Section, "XL", Ini);
    FXRight.LoadFromIni(Section, "XR", Ini);
    FYTop.LoadFromIni(Section, "YT", Ini);
    FYBottom.LoadFromIni(Section, "YB", Ini);
    FFramePlot.LoadFromIni(Section, "FP", Ini);
    FIndicateHoles.LoadFromIni(Section, "IH", Ini);
    FPaperOrientation.LoadFromIni(Section, "PO", Ini);
    FAddWidth.LoadFromIni(Section, "AW", Ini);
    FAllBlack.LoadFromIni(Section, "AB", Ini);
}

// Uses the same keys as SaveToIni but reads from the other ini class, which is taken as const.
void TvbkPrintSettings::LoadFromIniCrypt(const std::string& Section, const TvbkIniFile& Ini)
{
    FXLeft.LoadFromIniCrypt(Section, "XL", Ini);
    FXRight.LoadFromIniCrypt(Section, "XR", Ini);
    FYTop.LoadFromIniCrypt(Section, "YT", Ini);
    FYBottom.LoadFromIniCrypt(Section, "YB", Ini);
    FFramePlot.LoadFromIniCrypt(Section, "FP", Ini);
    FIndicateHoles.LoadFromIniCrypt(Section, "IH", Ini);
    FPaperOrientation.LoadFromIniCrypt(Section, "PO", Ini);
    FAddWidth.LoadFromIniCrypt(Section, "AW", Ini);
    FAllBlack.LoadFromIniCrypt(Section, "AB", Ini);
}

void TvbkPrintSettings::SaveToFile(std::ostream& F) const
{
    FXLeft.SaveToFile(F);
    FXRight.SaveToFile(F);
    FYTop.SaveToFile(F);
    FYBottom.SaveToFile(F);
    FFramePlot.SaveToFile(F);
    FIndicateHoles.SaveToFile(F);
    FPaperOrientation.SaveToFile(F);
    FAddWidth.SaveToFile(F);
    FAllBlack.SaveToFile(F);
}

// Must read in exactly the order SaveToFile writes; a field added or moved on one side shifts the
// values after it. The checks run after the whole record is read, so when one throws, the members
// already hold the rejected values.
void TvbkPrintSettings::LoadFromFile(std::istream& F)
{
    FXLeft.LoadFromFile(F);
    FXRight.LoadFromFile(F);
    FYTop.LoadFromFile(F);
    FYBottom.LoadFromFile(F);
    FFramePlot.LoadFromFile(F);
    FIndicateHoles.LoadFromFile(F);
    FPaperOrientation.LoadFromFile(F);
    FAddWidth.LoadFromFile(F);
    FAllBlack.LoadFromFile(F);
    for (const TvbkInteger* m : {&FXLeft, &FXRight, &FYTop, &FYBottom, &FAddWidth}) {
        if (!std::isfinite(m->Scale())) {
            throw EInOutError("Damaged print settings record: a scale is no finite number");
        }
        // Page margins in millimetres and the added line width.
        vbkRequireWithin(m->IntValue(), MaxStoredLength, "a page margin or line width");
        // The finite test comes first because a NaN compares false with any limit and could slip
        // through a plain range comparison.
        vbkRequireWithin(m->Scale(), MaxStoredScale, "a page margin's or line width's scale");
    }
}
