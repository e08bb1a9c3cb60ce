/*
 * Routes requests to cycle objects built on one pack and reads their results back through a single
 * pointer to the active cycle. The accessors for the standard, gas-bypass and ejector cycles move
 * that pointer, and the result queries, ClearResults and StoreResults follow it, so a query
 * belongs after the calculation it asks about and before a call to another accessor.
 * CapacityAtDesign takes the same path: it runs the standard cycle with the envelope check off,
 * then reads the capacity through Qe.
 */
#include "Zav.CycleCalc.Delegate.h"

#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.TestCondition.h"
#include "Zav.CycleCalc.Standard.h"
#include "Zav.CycleCalc.TranscriticalEjector.h"
#include "Zav.CycleCalc.TranscriticalGbp.h"
#include "Zav.CycleCalc.TwoStageTransEvi.h"
#include "Zav.Pack.Model.h"

ZavCycleCalcDelegate::ZavCycleCalcDelegate(TvbkCompressorPackModel* APackModel) : FPackModel(APackModel)
{
    FStandardCycle = std::make_unique<ZavCycleCalcStandard>(APackModel);
    FTranscriticalGbp = std::make_unique<ZavCycleCalcTranscriticalGbp>(APackModel);
    FTwoStageTransEviCycle = std::make_unique<ZavCycleCalcTwoStageTransEvi>(APackModel);
    FTranscriticalEjector = std::make_unique<ZavCycleCalcTranscriticalEjector>(APackModel);
}

// Defined here because the header only forward-declares the cycle classes, and unique_ptr needs
// the complete types to delete them.
ZavCycleCalcDelegate::~ZavCycleCalcDelegate()
{
    FActiveCycleCalc = nullptr;
    FTwoStageTransEviCycle.reset();
    FTranscriticalGbp.reset();
    FStandardCycle.reset();
    FTranscriticalEjector.reset();
}

// Taking the reference is enough to switch the active cycle, even if the caller calculates nothing
// with it.
ZavCycleCalcStandard& ZavCycleCalcDelegate::Standard()
{
    FActiveCycleCalc = FStandardCycle.get();
    return *FStandardCycle;
}

ZavCycleCalcTranscriticalGbp& ZavCycleCalcDelegate::TranscriticalGbp()
{
    FActiveCycleCalc = FTranscriticalGbp.get();
    return *FTranscriticalGbp;
}

ZavCycleCalcTranscriticalEjector& ZavCycleCalcDelegate::TranscriticalEjector()
{
    FActiveCycleCalc = FTranscriticalEjector.get();
    return *FTranscriticalEjector;
}

// A result of 0 may also mean that no cycle is active; ActiveCycleCalc tells the two apart.
double ZavCycleCalcDelegate::Qe() const
{
    return FActiveCycleCalc ? FActiveCycleCalc->GetQe() : 0.0;
}

double ZavCycleCalcDelegate::Qc() const
{
    return FActiveCycleCalc ? FActiveCycleCalc->GetQc() : 0.0;
}

double ZavCycleCalcDelegate::mDotEvapMT() const
{
    return FActiveCycleCalc ? FActiveCycleCalc->GetmDotEvapMT() : 0.0;
}

double ZavCycleCalcDelegate::mDotDisc() const
{
    return FActiveCycleCalc ? FActiveCycleCalc->mDotDisc() : 0.0;
}

double ZavCycleCalcDelegate::mDotInj() const
{
    return FActiveCycleCalc ? FActiveCycleCalc->mDotInj() : 0.0;
}

double ZavCycleCalcDelegate::TsucCalcCurr() const
{
    return FActiveCycleCalc ? FActiveCycleCalc->TsucCalcCurr() : 0.0;
}

double ZavCycleCalcDelegate::PackCompCap_it() const
{
    return FActiveCycleCalc ? FActiveCycleCalc->PackCompCap_it() : 0.0;
}

double ZavCycleCalcDelegate::TDisc() const
{
    return FActiveCycleCalc ? FActiveCycleCalc->TDisc() : 0.0;
}

double ZavCycleCalcDelegate::TgcPP() const
{
    return FActiveCycleCalc ? FActiveCycleCalc->TgcPP() : 0.0;
}

double ZavCycleCalcDelegate::QDesup() const
{
    return FActiveCycleCalc ? FActiveCycleCalc->QDesup() : 0.0;
}

double ZavCycleCalcDelegate::QeSup() const
{
    return FActiveCycleCalc ? FActiveCycleCalc->QeSup() : 0.0;
}

double ZavCycleCalcDelegate::QSubCool() const
{
    return FActiveCycleCalc ? FActiveCycleCalc->QSubCool() : 0.0;
}

void ZavCycleCalcDelegate::ClearResults()
{
    if (FActiveCycleCalc)
        FActiveCycleCalc->ClearResults();
}

void ZavCycleCalcDelegate::StoreResults(TvbkPackResults& PackResults)
{
    if (FActiveCycleCalc)
        FActiveCycleCalc->StoreResults(PackResults);
}

TWarnings ZavCycleCalcDelegate::CalcStandardCycle(
    double Te, double DTsh, double DTshNonUse, double DTshSuction, double TsucCalc, double TdSat, double Tc,
    double TbLiqAccum, double DTsc, double DpSuc, double DpDisc, double DpLiq, double EtaT, double EtaSucAccum,
    double DTshIhx, double Volt, double Dummy, double QScCommonLiquidLine, double hDiscLT, double ltLoadPercent,
    TvbkAmb CondAmb, std::vector<double> Cap, bool CalcQDesup, bool CalcQSubCool, bool CalcQeSup,
    bool ConvSpeedCap, bool DpSucV, bool DpDiscV, bool DpLiqV, double TEndHR, bool CalcCondenser, double QcAdd)
{
    // Standard() switches the active cycle before CalcCycle runs, so it stays switched if the
    // calculation raises. The order differs from this method's own: CondAmb goes before
    // QScCommonLiquidLine here.
    return Standard().CalcCycle(Te, DTsh, DTshNonUse, DTshSuction, TsucCalc, TdSat, Tc, TbLiqAccum, DTsc, DpSuc,
                                DpDisc, DpLiq, EtaT, EtaSucAccum, DTshIhx, Volt, Dummy, CondAmb,
                                QScCommonLiquidLine, hDiscLT, ltLoadPercent, Cap, CalcQDesup, CalcQSubCool,
                                CalcQeSup, ConvSpeedCap, DpSucV, DpDiscV, DpLiqV, TEndHR, CalcCondenser, QcAdd);
}

namespace {

// Puts the pack's envelope check back when the calculation ends.
class TvbkEnvelopeCheckRestore {
public:
    explicit TvbkEnvelopeCheckRestore(TvbkCompressorPackModel& APack)
        : FPack(APack), FCheckEnvelope(APack.CheckEnvelope())
    {
    }
    // Runs on an exception too, so a failed calculation cannot leave the pack with its check off.
    ~TvbkEnvelopeCheckRestore() { FPack.SetCheckEnvelope(FCheckEnvelope); }
    // A copy would write the saved flag back a second time, at the end of its own life.
    TvbkEnvelopeCheckRestore(const TvbkEnvelopeCheckRestore&) = delete;
    TvbkEnvelopeCheckRestore& operator=(const TvbkEnvelopeCheckRestore&) = delete;

private:
    TvbkCompressorPackModel& FPack;
    bool FCheckEnvelope;
};

}  // namespace

TWarnings ZavCycleCalcDelegate::CapacityAtDesign(const std::vector<double>& Cap, double& AQe)
{
    // Must come before Compressor(0) is read below; the active cycle stays as it was.
    if (FPackModel->NComp() == 0) {
        AQe = 0.0;
        return {};
    }
    TTestCondition c;
    ResolveCondition(c, FPackModel->TestCondition(), FPackModel->DesignCondition());
    const double Te = c.Te;
    // A T1 above -273 counts as a given suction temperature and overrides DTsh: Te -10 and T1 20
    // give a superheat of 30 and TsucCalc 20. Otherwise c.DTsh applies, so Te -10 and DTsh 10 give
    // TsucCalc 0.
    const double DTsh = c.T1 > -273.0 ? c.T1 - c.Te : c.DTsh;
    const double TsucCalc = Te + DTsh;
    TvbkAmb amb;
    amb.SetConstTemp(30.0);
    // The first compressor's voltage is used for the whole pack.
    const double Volt = FPackModel->Compressor(0).CompressorPoly().Voltage();

    TWarnings warnings;
    {
        // Outside its envelope a compressor is evaluated from its data.
        const TvbkEnvelopeCheckRestore restore(*FPackModel);
        // The guard has to exist before this call, since it saves the flag as it finds it.
        FPackModel->SetCheckEnvelope(false);
        // Tc also serves as TdSat and TbLiqAccum, and the line drops are 0.
        warnings = CalcStandardCycle(Te, DTsh, 0.0, -1.0, TsucCalc, c.Tc, c.Tc, c.Tc, c.DTsc, 0.0, 0.0, 0.0, 0.0,
                                     0.0, 0.0, Volt, 0.0, 0.0, 0.0, 0.0, amb, Cap, false, false, false, false,
                                     false, false, false, -273.15, false, 0.0);
    }
    // Reads the standard cycle, made active by the call above; if that call raises, AQe keeps its
    // old value.
    AQe = Qe();
    return warnings;
}
