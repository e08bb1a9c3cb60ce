/*
 * Translates the solver's flags for one stage and hour into dated entries of the warning list.
 * Each handler call first invalidates the text check, then tests the flags in a fixed order; for a
 * flag that is set, Source packs the texts and display values, and AddWarning appends the entry
 * that receives them. Flags that void the hour also overwrite the delivered capacities with -1,
 * which is why the shown values are converted beforehand. Compressors outside their envelope are
 * found from the pack itself, not from the flags. The calendar must already stand at the hour
 * concerned, as AddWarning reads the date from it.
 */
#include "CvbkCalcWarningHandler.h"

#include "CvbkCalcWarningTexts.h"
#include "Zav.CondUnit.SuctionSide.h"
#include "Zav.CycleCalc.Results.h"
#include "Zav.HeatPump.DischargeSide.h"
#include "Zav.HeatPump.SuctionSide.h"
#include "Zav.Pack.Model.h"
#include "Zav.PackSystem.h"
#include "Zav.Units.BasicUnits.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

// The system is kept as a plain pointer, so it must outlive the handler.
TvbkCalcWarningHandler::TvbkCalcWarningHandler(TvbkPackSystem& ASystem)
    : FTimeHandler(std::make_unique<TvbkCalcTimeHandler>()),
      FSystem(&ASystem),
      FCalcWarnings(std::make_unique<TvbkCalcWarningList>())
{
}

TvbkCalcWarningHandler::~TvbkCalcWarningHandler() = default;

TvbkCalcWarning& TvbkCalcWarningHandler::AddWarning(TvbkCalculateWarning Kind, bool TransC)
{
    const TvbkCalcTimeHandler& time = *FTimeHandler;
    auto warning = std::make_unique<TvbkCalcWarning>(
        Kind, static_cast<std::uint16_t>(time.CurYear()), static_cast<std::uint16_t>(time.CurMonth()),
        static_cast<std::uint16_t>(time.CurDay()), static_cast<std::uint16_t>(time.CurHour()), TransC);
    // The reference is taken before the move, since the unique_ptr is empty afterwards; the
    // warning object itself stays where it is, now owned by the list.
    TvbkCalcWarning& added = *warning;
    FCalcWarnings->Add(std::move(warning));
    return added;
}

TvbkCalcWarningSource TvbkCalcWarningHandler::Source(TvbkCalculateWarning Kind, bool HeatPump, bool IsLT,
                                                     std::initializer_list<double> Values)
{
    if (!FTextsChecked) {
        // The last texts are handed over and come back unchanged if they still hold, so that
        // successive warnings share one set. Should the call throw, FTexts is empty and the flag
        // still false, and the next call builds a new set.
        FTexts = CurrentCalcWarningTexts(FSystem->SystemName(), std::move(FTexts));
        FTextsChecked = true;
    }
    TvbkCalcWarningSource source;
    source.Texts = FTexts;
    source.Kind = Kind;
    source.HeatPump = HeatPump;
    source.IsLT = IsLT;
    // The position of a value is its meaning: FormatCalcWarningLines reads the values by index for
    // each kind. A list longer than the array is cut off, and after a shorter one the remaining
    // entries keep their initial values.
    std::copy_n(Values.begin(), std::min(Values.size(), source.Values.size()), source.Values.begin());
    return source;
}

void TvbkCalcWarningHandler::AddEtaTCorrected(const TvbkPackResults& Results, double DTshTotK, double EtaT,
                                              bool TransC)
{
    // The values are, in order, the total superheat, the efficiency specified and the efficiency
    // it was corrected to. The lines of this kind name no stage, so HeatPump and IsLT are passed
    // as false for both kinds of pack.
    AddWarning(cwEtaTCorrected, TransC)
        .SetSource(
            Source(cwEtaTCorrected, false, false, {TemperatureDiffFromSI(DTshTotK), EtaT, Results.EtaTCalc}));
}

void TvbkCalcWarningHandler::CheckEnvelopes(const TvbkCompressorPackModel& Pack)
{
    for (int i = 0; i < Pack.NComp(); ++i) {
        if (!Pack.GetOutsideEnvelope(i))
            continue;
        const TvbkCompressorPolynomial& poly = Pack.GetCompressor(i).CompressorPoly();
        // The transcritical flag comes from the compressor's own polynomial here, whereas the
        // other warnings take it from the pack.
        const bool transcritical = poly.Transcritical();
        const TOutsideEnvelopeTeTc point = Pack.GetOutsideEnvelopeTeTc(i);
        TvbkCalcWarning& warning = AddWarning(cwOutsideEnvelope, transcritical);
        // The point holds degrees Celsius, and for a transcritical compressor a pressure in bar as
        // its second value. Both go to SI units before the conversion to display units: -10
        // becomes 263.15 K, and 90 bar becomes 9 000 000 Pa.
        warning.Te = TemperatureFromSI(point[0] + 273.15);
        warning.Tc =
            transcritical ? PressureFromSI(point[1] * 100000.0) : TemperatureFromSI(point[1] + 273.15);
        warning.Envelope().Assign(poly.Envelope());
        TvbkCalcWarningSource source = Source(cwOutsideEnvelope, false, false, {warning.Te, warning.Tc});
        // Compressors are numbered from 1 in the text, while the pack counts from 0.
        source.CompressorNo = i + 1;
        source.Compressor = "   " + poly.Manufacturer() + " " + poly.Name();
        source.Transcritical = transcritical;
        warning.SetSource(std::move(source));
    }
}

void TvbkCalcWarningHandler::HandleRefrigerationWarnings(TvbkPackResults& Results,
                                                         const TvbkCompressorPackModel& Pack,
                                                         const TvbkSuctionSide& SucSide, TWarnings Warnings,
                                                         double QeMech, bool IsLT)
{
    // Makes the first warning of this call compare the texts again, as the units or the system
    // name may have changed since the last one. Later warnings of the same call skip the
    // comparison.
    FTextsChecked = false;
    if (!Warnings.Empty()) {
        // The values taken before any flag marks the result, so that every
        // warning of the hour shows them as calculated.
        const double tambShown = TemperatureFromSI(Results.TAmbCalc);
        const double qeShown = CoolingCapacityFromSI(Results.Qe);
        const double demandShown = CoolingCapacityFromSI(QeMech);
        const bool transC = Pack.Transcritical();
        auto add = [&](TvbkCalculateWarning Kind) {
            AddWarning(Kind, transC).SetSource(Source(Kind, false, IsLT, {tambShown, qeShown, demandShown}));
        };

        // The tests are independent: an hour with several flags gets one warning for each, in this
        // order. A capacity that is too low leaves Results.Qe as calculated, because the hour
        // still counts.
        if (Warnings.Contains(wCapTooLow))
            add(cwCapToLow);
        if (Warnings.Contains(wTeNotFound)) {
            add(cwTeNotFound);
            Results.Qe = -1;
        }
        if (Warnings.Contains(wTcNotFound)) {
            add(cwTcNotFound);
            Results.Qe = -1;
        }
        if (Warnings.Contains(wEtaTCorrected))
            AddEtaTCorrected(Results, SucSide.DTshTot.GetSIValue(), SucSide.EtaT.GetSIValue(), transC);
        if (Warnings.Contains(wEjectorNotSolved))
            add(cwEjectorNotSolved);
        if (Warnings.Contains(wEjectorTLigNotSolved))
            add(cwEjectorTLigNotSolved);
        if (Warnings.Contains(wEjectorLTflowIntoEjecSuc))
            add(cwEjectorLTflowIntoEjecSuc);
        if (Warnings.Contains(wNotCalculated)) {
            add(cwNotCalculated);
            Results.Qe = -1;
        }
    }
    // Stands outside the flag test, because a compressor can lie outside its envelope in an hour
    // without any flag.
    CheckEnvelopes(Pack);
}

void TvbkCalcWarningHandler::HandleHeatingWarnings(TvbkPackResults& Results,
                                                   const TvbkCompressorPackModel& Pack,
                                                   const TvbkSuctionSideHP& SucSide,
                                                   const TvbkDischargeSideHP& /*DiscSide*/,
                                                   TWarnings Warnings, double QcReq, double QcBackupDel,
                                                   double QeReq, bool IsLT, bool PackRunning)
{
    FTextsChecked = false;
    if (!Warnings.Empty()) {
        // The values of the block, taken before any flag marks the result.
        const bool ambientSource =
            SucSide.EvaporatorType == etGroundEvaporator || SucSide.EvaporatorType == etAirEvaporator;
        // With a ground or air evaporator the calculated ambient temperature is shown. For other
        // types it is the dry-bulb temperature of the evaporator's surroundings, raised by 273.15
        // because TemperatureFromSI takes kelvin.
        const double tamb = ambientSource ? Results.TAmbCalc : Results.EvapAmb.Tdry + 273.15;
        // The order must match the indices 0 to 5 in the heat-pump block of
        // FormatCalcWarningLines. The delivered heat includes the backup heater: with Qc = 8000 W
        // and a backup of 2000 W the lines show 10 000 W delivered, 2000 W of it auxiliary, in the
        // user's unit. The list refers to an array that lives only as long as this variable, so
        // Source copies the values.
        const std::initializer_list<double> block = {TemperatureFromSI(tamb),
                                                     HeatingCapacityFromSI(Results.Qc + QcBackupDel),
                                                     HeatingCapacityFromSI(QcBackupDel),
                                                     HeatingCapacityFromSI(QcReq),
                                                     CoolingCapacityFromSI(Results.Qe),
                                                     CoolingCapacityFromSI(QeReq)};
        const bool transC = Pack.Transcritical();
        auto add = [&](TvbkCalculateWarning Kind, std::initializer_list<double> Values) {
            TvbkCalcWarningSource source = Source(Kind, true, IsLT, Values);
            // A demand of exactly 0 still shows the evaporator lines; only a negative one leaves
            // them out.
            source.WithEvaporator = QeReq >= 0;
            AddWarning(Kind, transC).SetSource(std::move(source));
        };
        // A heat pump delivers on both sides, so both capacities are marked. The temperatures read
        // by later warnings are left alone and remain as calculated.
        auto disregard = [&]() {
            Results.Qc = -1;
            Results.Qe = -1;
        };

        if (Warnings.Contains(wCapTooLow))
            add(cwCapToLow, block);
        if (Warnings.Contains(wTeNotFound)) {
            add(cwTeNotFound, block);
            disregard();
        }
        if (Warnings.Contains(wTcNotFound)) {
            add(cwTcNotFound, block);
            disregard();
        }
        if (Warnings.Contains(wEtaTCorrected))
            AddEtaTCorrected(Results, SucSide.DTshTot.GetSIValue(), SucSide.EtaT.GetSIValue(), transC);
        // The difference between the condensing and the liquid temperature is the subcooling
        // reached when the iteration ended. This kind has a single value and no block.
        if (Warnings.Contains(wDTscNotSolved))
            add(cwDTscNotSolved, {TemperatureDiffFromSI(Results.TcCalc - Results.TLiquid)});
        if (Warnings.Contains(wInnerPinchNotSolved))
            add(cwInnerPinchNotSolved, {TemperatureDiffFromSI(Results.dTinnerPP)});
        if (Warnings.Contains(wInnerPinchTooLow))
            add(cwInnerPinchTooLow, {TemperatureDiffFromSI(Results.dTinnerPP)});
        if (Warnings.Contains(wTcAndCapNotFound)) {
            add(cwTcAndCapNotFound, block);
            disregard();
        }
        if (Warnings.Contains(wTeAndDriveNotFound)) {
            add(cwTeAndDriveNotFound, block);
            disregard();
        }
        if (Warnings.Contains(wNotCalculated)) {
            add(cwNotCalculated, block);
            disregard();
        }
    }
    if (PackRunning)
        CheckEnvelopes(Pack);
}
