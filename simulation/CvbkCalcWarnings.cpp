/*
 * Keeps one warning of a run and orders a list of them. A warning holds its source until someone
 * reads its lines; Lines() then formats them once through FormatCalcWarningLines and keeps the
 * result. SetSource drops kept lines, so the next read formats again. The list sorts by
 * CompareCalcWarnings.
 */
#include "CvbkCalcWarnings.h"

#include "CvbkCalcWarningTexts.h"
#include "Zav.Platform.DateUtils.h"

#include <cmath>
#include <utility>

TvbkCalcWarning::TvbkCalcWarning() = default;

TvbkCalcWarning::TvbkCalcWarning(TvbkCalculateWarning ACalcWarning, std::uint16_t AYear, std::uint16_t AMonth,
                                 std::uint16_t ADay, std::uint16_t AHour, bool TransC)
    : TvbkCalcWarning()
{
    CalcWarning = ACalcWarning;
    Year = AYear;
    Month = AMonth;
    Day = ADay;
    Hour = AHour;
    Transcritical = TransC;
    // The whole part is the day serial, so 1 January 1900 gives 2; the hour stays in Hour alone.
    Date = static_cast<int>(std::trunc(EncodeDate(AYear, AMonth, ADay)));
}

TvbkCalcWarning::~TvbkCalcWarning() = default;

void TvbkCalcWarning::Assign(const TvbkCalcWarning& ACalcWarning)
{
    // Without this return, clearing the lines below would empty the very list being copied.
    if (&ACalcWarning == this)
        return;
    Year = ACalcWarning.Year;
    Month = ACalcWarning.Month;
    Day = ACalcWarning.Day;
    Hour = ACalcWarning.Hour;
    FSource = ACalcWarning.FSource;
    if (ACalcWarning.FWarnStringsL) {
        if (!FWarnStringsL)
            FWarnStringsL = std::make_unique<TvbkStringList>();
        FWarnStringsL->Clear();
        for (const std::string& line : ACalcWarning.FWarnStringsL->Lines())
            FWarnStringsL->Add(line);
    } else {
        // Lines of an earlier content must go, or they would hide the source just taken over.
        FWarnStringsL.reset();
    }
    CalcWarning = ACalcWarning.CalcWarning;
    Date = ACalcWarning.Date;
    if (ACalcWarning.FEnvelope)
        Envelope().Assign(*ACalcWarning.FEnvelope);
    else
        FEnvelope.reset();
    Te = ACalcWarning.Te;
    Tc = ACalcWarning.Tc;
    Transcritical = ACalcWarning.Transcritical;
}

void TvbkCalcWarning::SetSource(TvbkCalcWarningSource Source)
{
    FSource = std::move(Source);
    FWarnStringsL.reset();
}

TvbkCompressorEnvelope& TvbkCalcWarning::Envelope()
{
    if (!FEnvelope)
        FEnvelope = std::make_unique<TvbkCompressorEnvelope>();
    return *FEnvelope;
}

const TvbkCompressorEnvelope& TvbkCalcWarning::Envelope() const
{
    // One empty envelope serves every warning without its own, so reading allocates nothing.
    static const TvbkCompressorEnvelope empty;
    return FEnvelope ? *FEnvelope : empty;
}

TvbkStringList& TvbkCalcWarning::Lines() const
{
    if (!FWarnStringsL) {
        // Filled before it is stored: if formatting raises, the member stays null and the next
        // read tries again.
        auto lines = std::make_unique<TvbkStringList>();
        if (FSource.Texts)
            FormatCalcWarningLines(FSource, *lines);
        FWarnStringsL = std::move(lines);
    }
    return *FWarnStringsL;
}

int CompareCalcWarnings(const TvbkCalcWarning& A, const TvbkCalcWarning& B)
{
    // The first differing key decides: cwCapToLow (1) in December comes before cwTeNotFound (2) in
    // January.
    const int keysA[] = {A.CalcWarning, A.Year, A.Month, A.Day, A.Hour};
    const int keysB[] = {B.CalcWarning, B.Year, B.Month, B.Day, B.Hour};
    for (int i = 0; i < 5; ++i)
        if (keysA[i] != keysB[i])
            return keysA[i] < keysB[i] ? -1 : 1;
    return 0;
}

void TvbkCalcWarningList::Sort()
{
    TvbkObjectList<TvbkCalcWarning>::Sort(
        [](const TvbkCalcWarning& A, const TvbkCalcWarning& B) { return CompareCalcWarnings(A, B) < 0; });
}
