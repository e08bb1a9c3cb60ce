#include "CvbkCalcWarnings.h"

#include "Zav.Platform.DateUtils.h"

#include <cmath>

TvbkCalcWarning::TvbkCalcWarning()
    : FEnvelope(std::make_unique<TvbkCompressorEnvelope>()), FWarnStringsL(std::make_unique<TvbkStringList>())
{
}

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
    Date = static_cast<int>(std::trunc(EncodeDate(AYear, AMonth, ADay)));
}

TvbkCalcWarning::~TvbkCalcWarning() = default;

void TvbkCalcWarning::Assign(const TvbkCalcWarning& ACalcWarning)
{
    if (&ACalcWarning == this)
        return;
    Year = ACalcWarning.Year;
    Month = ACalcWarning.Month;
    Day = ACalcWarning.Day;
    Hour = ACalcWarning.Hour;
    FWarnStringsL->Clear();
    for (const std::string& line : ACalcWarning.WarnStringsL().Lines())
        FWarnStringsL->Add(line);
    CalcWarning = ACalcWarning.CalcWarning;
    Date = ACalcWarning.Date;
    FEnvelope->Assign(ACalcWarning.Envelope());
    Te = ACalcWarning.Te;
    Tc = ACalcWarning.Tc;
    Transcritical = ACalcWarning.Transcritical;
}

int CompareCalcWarnings(const TvbkCalcWarning& A, const TvbkCalcWarning& B)
{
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
