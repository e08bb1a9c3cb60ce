/*
 * Turns what is known about one pack in one hour into a single call of the subcritical solver, and
 * supplies the demand split, ambient and condensing temperatures around it. These steps do not
 * call each other: the caller chains them, and TAmb has to be filled before the shared-condenser
 * search reads it. Temperatures from the design fields arrive in K and are shifted to degC where
 * they meet ambient data or enter the solver's record. Results travel through reference parameters
 * or stay in the solver, while the shared-condenser search also changes the MT condenser control.
 */
#include "Zav.CondUnit.Pack.h"

#include "CRefrigWrapper.h"
#include "Zav.CondUnit.DischargeSide.h"
#include "Zav.CondUnit.SuctionSide.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Condenser.h"
#include "Zav.Pack.Calculation.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Properties.h"
#include "Zav.PackSystem.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double T0 = 273.15;

// Standard dimensioning values read here.
constexpr int StdTcMaxAirCooled = 4;
// These constants are positions for GetStandardDimValue, not the values themselves: the exponent
// is what entry 14 returns, not 14.
constexpr int StdEvapSpeedExponent = 14;
constexpr int StdTcMaxWaterCooled = 26;

// A property that failed comes back as the wrapper's not-defined value.
bool PropertyDefined(double Value)
{
    // The finite test rejects NaN and infinities, the lower bound a huge negative marker that is
    // itself a finite number.
    return std::isfinite(Value) && Value > -1e30;
}

}  // namespace

TBaseSystemTwoStageRefrigeration::TBaseSystemTwoStageRefrigeration(TvbkPackSystem* ASystem)
    : TZavSystemCalculator(ASystem)
{
}

TBaseSystemTwoStageRefrigeration::~TBaseSystemTwoStageRefrigeration() = default;

// The one-argument CreateQuelvor called here is inherited. The using declaration in the class
// keeps it visible, as these overloads would otherwise hide it.
void TBaseSystemTwoStageRefrigeration::CreateQuelvor(TvbkPackProperties& Properties,
                                                     std::unique_ptr<TvbkCompressorQuelvor>& Quelvor,
                                                     TvbkCompressorPackModel*& Pack, double& Volt) const
{
    Quelvor = CreateQuelvor(Properties);
    Pack = &Properties.Pack();
    Volt = Pack->NComp() > 0 ? Pack->GetCompressor(0).CompressorPoly().Voltage() : 0.0;
}

// Builds on the shorter form, so the solver, pack and voltage are obtained in one place. The sides
// point into Properties and are not owned by the caller.
void TBaseSystemTwoStageRefrigeration::CreateQuelvor(TvbkPackProperties& Properties,
                                                     std::unique_ptr<TvbkCompressorQuelvor>& Quelvor,
                                                     TvbkCompressorPackModel*& Pack, TvbkSuctionSide*& SucSide,
                                                     TvbkDischargeSide*& DiscSide, double& Volt) const
{
    CreateQuelvor(Properties, Quelvor, Pack, Volt);
    SucSide = &Properties.SuctionSide();
    DiscSide = &Properties.DischargeSide();
}

// The side accessors ask the stage's properties at each call and cache nothing.
TvbkDischargeSide& TBaseSystemTwoStageRefrigeration::DiscSideMT() const
{
    return PackPropertiesMT().DischargeSide();
}

TvbkDischargeSide& TBaseSystemTwoStageRefrigeration::DiscSideLT() const
{
    return PackPropertiesLT().DischargeSide();
}

TvbkDischargeSide& TBaseSystemTwoStageRefrigeration::DiscSideAC() const
{
    return PackPropertiesAC().DischargeSide();
}

TvbkSuctionSide& TBaseSystemTwoStageRefrigeration::SucSideMT() const
{
    return PackPropertiesMT().SuctionSide();
}

TvbkSuctionSide& TBaseSystemTwoStageRefrigeration::SucSideLT() const
{
    return PackPropertiesLT().SuctionSide();
}

TvbkSuctionSide& TBaseSystemTwoStageRefrigeration::SucSideAC() const
{
    return PackPropertiesAC().SuctionSide();
}

// The shares are worked out first and the state is then read off them: a positive free or ground
// share makes it partly or only, depending on whether mechanical load remains. With free cooling
// enabled, ground water is not considered at all, even in an hour too warm for free cooling.
TvbkPackState TBaseSystemTwoStageRefrigeration::GetPackState(
    TvbkBasicCompressorQuelvor* /*Quelvor*/, TvbkSuctionSide* /*SucSide*/, TvbkDischargeSide* DiscSide,
    const TvbkAmb& CondAmb, bool GwCoolingOn, bool FullCompCap, double QeCondLT, double QeRequired,
    double& QeMech, double& QeFree, double& QeGround, double& WFreeCool, double& WGroundWater) const
{
    // The outputs are cleared first because the branches below write only the share and power that
    // apply.
    WFreeCool = 0.0;
    WGroundWater = 0.0;
    QeFree = 0.0;
    QeGround = 0.0;
    // Below 0.01 W the pack is idle and the sharing is skipped, so the tiny demand stays in
    // QeMech. FullCompCap keeps the pack on whatever the demand.
    TvbkPackState State = (QeRequired < 0.01 && !FullCompCap) ? psNoLoad : psOn;

    // Heat arriving from an LT pack is never taken by free cooling or
    // ground water.
    const double Q = QeCondLT > 0.01 ? QeRequired - QeCondLT : QeRequired;

    if (State == psOn && DiscSide != nullptr) {
        TvbkFreeCooling& FC = DiscSide->FreeCooling();
        const double Tdry = CondAmb.Tdry;
        if (!FC.FreeCooling) {
            TvbkGroundWaterCooling& Gw = System()->GWCooling();
            if (GwCoolingOn && Gw.Enabled())
                QeGround = std::min(Q, Gw.QeDim().GetSIValue());
        } else if (FC.FreeCoolType == fcOnOff) {
            // The switch temperature is stored in K and Tdry is in degC, hence the shift. At
            // exactly the switch temperature free cooling takes the whole share.
            if (Tdry <= FC.FreeCoolOn.GetSIValue() - T0)
                QeFree = Q;
        } else {
            const double TOn = FC.FreeCoolOnCont.GetSIValue() - T0;
            const double T100 = FC.FreeCool100Cont.GetSIValue() - T0;
            // Between the two limits the free share falls linearly: with TOn = 10, T100 = 2 and
            // Tdry = 4 it is 1 - 2 / 8 = 0.75 of Q. Testing T100 first means the division is
            // reached only with T100 < Tdry <= TOn, so its divisor is positive.
            if (Tdry <= TOn) {
                if (Tdry <= T100)
                    QeFree = Q;
                else
                    QeFree = Q * (1.0 - (Tdry - T100) / (TOn - T100));
            }
        }
    }

    // The LT heat always stays in this remainder: for 50 kW required, 20 kW of it from the LT
    // pack, full free cooling takes 30 kW, leaves QeMech = 20 kW and gives psFreeCoolPartly.
    QeMech = QeRequired - QeFree - QeGround;

    // A positive QeFree can only come from the block above, so DiscSide is not null here.
    if (QeFree > 0.0) {
        WFreeCool = DiscSide->FreeCooling().PowerConsumptionSI(QeFree, CondAmb);
        if (QeMech > 0.0) {
            State = psFreeCoolPartly;
        } else {
            State = psFreeCoolOnly;
            QeMech = 0.0;
        }
    } else if (QeGround > 0.0) {
        WGroundWater = System()->GWCooling().PowerConsumptionSI(QeGround);
        if (QeMech > 0.0) {
            State = psGroundWaterPartly;
        } else {
            State = psGroundWaterOnly;
            QeMech = 0.0;
        }
    }
    return State;
}

// Fills the solver record from the two sides, then chooses the mode. The order counts: GetTc has
// to run before TdSat and TbLiq, which fall back on its Tc, and the mode choice comes last because
// it overrides fields set earlier.
void TBaseSystemTwoStageRefrigeration::CalculateSubcritical(
    TvbkCompressorQuelvor& Quelvor, TvbkCompressorPackModel& Pack, TvbkSuctionSide& SucSide,
    TvbkDischargeSide& DiscSide, double TeK, double TcMinK, double TcCstK, double Volt, bool Flooded,
    bool ForceSuctionSuperheat, bool TcKnown, bool CalcCondenser, bool LTInTwoStage, bool HrActive,
    bool FullCompCap, double QsubcCommonLiq, double hDiscLT, double ltLoadPercent, const TvbkAmb& CondAmb,
    TWarnings& Warnings, double QeTot, double TdSatVal, double TbLiqAccum)
{
    const TvbkSystemType SystemType = System()->SystemType();
    TSubcriticalSolveArgs A;
    A.Pack = &Pack;

    // The evaporator's UA at this part load: a speed-controlled fan or pump
    // lowers it with the load, down to 0.3^n of the nominal value.
    const TvbkAirEvaporatorDesign& Evap = SucSide.AirEvaporatorDesign();
    const double QNom = Evap.QNom().GetSIValue();
    double F = 1.0;
    // Without speed control, or with a nominal load of zero that could not be divided by, F stays
    // 1.
    if (SucSide.SpeedCtrlEvapFanPump && std::fabs(QNom) > 1e-12) {
        const double n = GetStandardDimValue(StdEvapSpeedExponent);
        // With n = 1 as an illustration, half load gives 0.5 * 0.95 + 0.05 = 0.525, and a tenth of
        // the load gives 0.145, which the next line lifts to 0.3. The inner max keeps a negative
        // load from reaching pow, which yields NaN for a negative base and a fractional exponent.
        F = std::pow(std::max(QeTot / QNom, 0.0), n) * 0.95 + 0.05;
        F = std::max(std::min(F, 1.0), std::pow(0.3, n));
    }
    const double DTNom = Evap.DTNom().GetSIValue();
    // A nominal 20,000 W at 8 K with F = 0.5 gives 1,250 W/K. A nominal difference of zero gives 0
    // instead of a division by zero.
    A.UAEvap = std::fabs(DTNom) > 1e-12 ? F * QNom / DTNom : 0.0;

    A.TSec = SucSide.TSupply.GetSIValue() - T0;
    A.Te = TeK - T0;
    A.TcMin = TcMinK - T0;

    if (!Flooded) {
        A.DTshNonUse = SucSide.DTshNonUse.GetSIValue();
        A.DTsh = SucSide.DTshTot.GetSIValue() - A.DTshNonUse;
    }

    // This value stays when no suction superheat is forced. A forced one is 0 K, or the injection
    // superheat for liquid injection; a low stage is never forced.
    A.DTshSuction = -999.0;
    if (ForceSuctionSuperheat && !SucSide.IsLowStage()) {
        A.DTshSuction = 0.0;
        if (SystemType == stTwoStageLiquidInjection) {
            A.DTshSuction = SucSide.DTshLiqInj.GetSIValue();
            // DTsh was already formed by subtracting the non-useful part, so clearing it here does
            // not add it back to DTsh.
            A.DTshNonUse = 0.0;
        }
    }

    A.EtaT = SucSide.EtaT.GetSIValue();
    A.EtaSucAccum = (OpenIntercoolerTransSystemTypes.Contains(SystemType) && !Flooded)
                        ? SucSide.EtaSucAccum.GetSIValue()
                        : 0.0;
    A.DTshIhx = SucSide.DTshIhx.GetSIValue();

    const bool ForceSubcooling = SystemType == stTwoStageClosedIntercooler ||
                                 SystemType == stTwoStageLiquidInjection ||
                                 CascadeSystemTypes.Contains(SystemType);
    // These are start values for GetTc, and the record takes them only after the call. The start
    // of TEndHR, -T0, is 0 K written in degC.
    double Tc = TcCstK - T0;
    double DTsc = 0.0;
    double TEndHR = -T0;
    DiscSide.GetTc(CondAmb, TcCstK - T0, TcMinK - T0, LTInTwoStage, HrActive, ForceSubcooling, Tc, DTsc, TEndHR);
    A.Tc = Tc;
    A.DTsc = DTsc;
    A.TEndHR = TEndHR;

    A.DTrefDesup = DiscSide.DtDesup.GetSIValue();
    A.CalcQDesup = A.DTrefDesup < 0.1;

    // Each missing temperature falls back on the one before it: with neither given and Tc = 35,
    // both become 35; with only TdSatVal = 303.15 K, both become 30. The test is made in K, before
    // the shift, so that a valid temperature below 0 degC is not mistaken for a missing one.
    A.TdSat = TdSatVal > 0.0 ? TdSatVal - T0 : Tc;
    A.TbLiq = TbLiqAccum > 1.0 ? TbLiqAccum - T0 : A.TdSat;

    A.QeCst = QeTot;
    A.Volt = Volt;
    A.QsubcCommonLiq = QsubcCommonLiq;
    A.hDiscLT = hDiscLT;
    A.ltLoadPercent = ltLoadPercent;
    A.CondAmb = CondAmb;
    A.CalcCondenser = CalcCondenser;

    TSubcriticalSolveMode Mode;
    // Te and Tc each known or unknown make four cases; FullCompCap splits only the one where both
    // are known.
    if (SucSide.TeKnown) {
        if (!TcKnown)
            Mode = TSubcriticalSolveMode::Find_CompCap_Tc_Given_Qe_Te_CondCap;
        else if (FullCompCap)
            Mode = TSubcriticalSolveMode::Find_Qe_CondCap_Given_Te_Tc_CompCap;
        else
            Mode = TSubcriticalSolveMode::Find_CompCap_CondCap_Given_Qe_Te_Tc;
    } else {
        // Te follows from the evaporator: no internal heat exchanger and no
        // desuperheater in these modes.
        A.DTshIhx = 0.0;
        // These override values read from the two sides above, so they must stay after those
        // assignments.
        A.DTrefDesup = 0.0;
        A.CalcQDesup = false;
        Mode = TcKnown ? TSubcriticalSolveMode::Find_CompCap_Te_CondCap_Given_Qe_UAevap_Tc
                       : TSubcriticalSolveMode::Find_CompCap_Te_Tc_Given_Qe_UAevap_CondCap;
    }
    Warnings = SolveSubcritical(Quelvor, Mode, A);
}

// Arguments go by position through long runs of doubles, so a swapped pair would compile
// unnoticed; check the order against the solver's declaration when a field is added.
TWarnings TBaseSystemTwoStageRefrigeration::SolveSubcritical(TvbkCompressorQuelvor& Quelvor,
                                                             TSubcriticalSolveMode Mode,
                                                             const TSubcriticalSolveArgs& A)
{
    switch (Mode) {
    case TSubcriticalSolveMode::Find_CompCap_Tc_Given_Qe_Te_CondCap:
        return Quelvor.Find_CompCap_Tc_Given_Qe_Te_CondCap(
            A.Pack, A.Te, A.DTsh, A.DTshNonUse, A.DTshSuction, A.DTsc, A.TcMin, A.EtaT, A.EtaSucAccum, A.DTshIhx,
            A.QeCst, A.Volt, A.DTrefDesup, A.QsubcCommonLiq, A.hDiscLT, A.ltLoadPercent, A.CondAmb, A.TEndHR,
            A.CalcCondenser, A.CalcQDesup);
    // This case and the next pass identical lists; only the solver method called differs.
    case TSubcriticalSolveMode::Find_Qe_CondCap_Given_Te_Tc_CompCap:
        return Quelvor.Find_Qe_CondCap_Given_Te_Tc_CompCap(
            A.Pack, A.Te, A.DTsh, A.DTshNonUse, A.DTshSuction, A.TdSat, A.Tc, A.TbLiq, A.DTsc, A.TcMin, A.EtaT,
            A.EtaSucAccum, A.DTshIhx, A.QeCst, A.Volt, A.DTrefDesup, A.QsubcCommonLiq, A.hDiscLT, A.ltLoadPercent,
            A.CondAmb, A.TEndHR, A.CalcCondenser, A.CalcQDesup);
    case TSubcriticalSolveMode::Find_CompCap_CondCap_Given_Qe_Te_Tc:
        return Quelvor.Find_CompCap_CondCap_Given_Qe_Te_Tc(
            A.Pack, A.Te, A.DTsh, A.DTshNonUse, A.DTshSuction, A.TdSat, A.Tc, A.TbLiq, A.DTsc, A.TcMin, A.EtaT,
            A.EtaSucAccum, A.DTshIhx, A.QeCst, A.Volt, A.DTrefDesup, A.QsubcCommonLiq, A.hDiscLT, A.ltLoadPercent,
            A.CondAmb, A.TEndHR, A.CalcCondenser, A.CalcQDesup);
    // UAEvap and TSec take the place of Te; the rest of the list matches the mode above.
    case TSubcriticalSolveMode::Find_CompCap_Te_CondCap_Given_Qe_UAevap_Tc:
        return Quelvor.Find_CompCap_Te_CondCap_Given_Qe_UAevap_Tc(
            A.Pack, A.UAEvap, A.TSec, A.DTsh, A.DTshNonUse, A.DTshSuction, A.TdSat, A.Tc, A.TbLiq, A.DTsc, A.TcMin,
            A.EtaT, A.EtaSucAccum, A.DTshIhx, A.QeCst, A.Volt, A.DTrefDesup, A.QsubcCommonLiq, A.hDiscLT,
            A.ltLoadPercent, A.CondAmb, A.TEndHR, A.CalcCondenser, A.CalcQDesup);
    case TSubcriticalSolveMode::Find_CompCap_Te_Tc_Given_Qe_UAevap_CondCap:
        return Quelvor.Find_CompCap_Te_Tc_Given_Qe_UAevap_CondCap(
            A.Pack, A.UAEvap, A.TSec, A.DTsh, A.DTshNonUse, A.DTshSuction, A.DTsc, A.TcMin, A.EtaT, A.EtaSucAccum,
            A.DTshIhx, A.QeCst, A.Volt, A.DTrefDesup, A.QsubcCommonLiq, A.hDiscLT, A.ltLoadPercent, A.CondAmb,
            A.TEndHR, A.CalcCondenser, A.CalcQDesup);
    }
    return {};
}

// Only TAmb is written. A condenser type without a case leaves it as it came in.
void TBaseSystemTwoStageRefrigeration::UpdateCondAmb(const TvbkDischargeSide& DiscSide, TvbkAmb& CondAmb) const
{
    switch (DiscSide.CondenserType()) {
    case ctAirCooled:
    case ctDryCooler:
        CondAmb.TAmb = CondAmb.Tdry;
        break;
    case ctHybridCooler: {
        // Below its switch temperature the hybrid cooler runs dry.
        const TvbkHybridCoolerDesign& H = DiscSide.HybridCoolerDesign();
        // Wet operation closes part of the gap to the wet bulb: Tdry = 30, Twb = 20 and an
        // effectiveness of 0.7 give 30 - 0.7 * 10 = 23 degC. At exactly the switch temperature the
        // cooler counts as wet.
        if (H.TambMin().GetSIValue() - T0 > CondAmb.Tdry)
            CondAmb.TAmb = CondAmb.Tdry;
        else
            CondAmb.TAmb = CondAmb.Tdry - H.TempEff().GetSIValue() * (CondAmb.Tdry - CondAmb.Twb);
        break;
    }
    case ctWaterCooled:
        CondAmb.TAmb = CondAmb.TSupply;
        break;
    case ctEvaporative:
    case ctCoolingTower:
    case ctWaterCooledAdvanced:
        CondAmb.TAmb = CondAmb.Twb;
        break;
    }
}

double TBaseSystemTwoStageRefrigeration::GetDTscAfterIntercooler(double Te, const TvbkSuctionSide& SucSideMT,
                                                                  const TvbkDischargeSide& /*DiscSideMT*/,
                                                                  double TcCst, double DTsc) const
{
    TRefrigerantWrapper& R = PackMT().Refrig();
    const double hTe = R.HBubT(Te, -1.0);
    // TcCst is taken as a dew temperature. Going through its pressure gives the bubble
    // temperature, which is lower for a blend with glide, and the condenser's subcooling is
    // counted from there.
    const double Tb = R.TBubP(R.PDewT(TcCst), -1.0);
    const double hSc = R.HBubT(Tb - DTsc, -1.0);
    const double Eta = SucSideMT.EtaInterm.GetSIValue();
    // The efficiency is the part of the enthalpy gap to liquid at Te that is closed: 250 and 200
    // kJ/kg with 0.8 give 210. At 0 the liquid leaves as it came, at 1 it reaches Te.
    const double h = hSc - Eta * (hSc - hTe);
    const double TLiq = R.TBubH(h, -1.0);
    // Without the properties the intercooler gains nothing.
    if (!PropertyDefined(hTe) || !PropertyDefined(Tb) || !PropertyDefined(hSc) || !PropertyDefined(TLiq))
        return DTsc;
    // The result counts from TcCst, not from the bubble temperature Tb, so any glide is included.
    return TcCst - TLiq;
}

// Brackets the temperature, then lets Brent's method find the zero of ResEq. The root itself is
// not returned: what remains of it is the state left by the last pass of ResEq.
bool TBaseSystemTwoStageRefrigeration::SolveCommonCondenserTc(const T1DResEq& ResEq, double& TcLow,
                                                              const TvbkAmb& CondAmb, double& TcHigh) const
{
    TvbkCondenserCtrl& Ctrl = DiscSideMT().CondenserCtrl();
    // Set before ResEq first runs, so that its passes see constant condensing; it stays set on
    // failure too.
    Ctrl.TcCtrl = cmCst;
    // 273.25 is the shift to K plus 0.1 K, which keeps the lower bound just above the ambient and
    // the subcooling: 30 degC and 2 K give 305.25 K.
    TcLow = std::max(TcLow, CondAmb.TAmb + Ctrl.DTsc.GetSIValue() + 273.25);

    const TvbkCondenserType CondType = DiscSideMT().CondenserType();
    // Hybrid, evaporative and cooling-tower condensers are not in this list and take the
    // air-cooled limit.
    const bool WaterSide = CondType == ctDryCooler || CondType == ctWaterCooled || CondType == ctWaterCooledAdvanced;
    const double TMax = GetStandardDimValue(WaterSide ? StdTcMaxWaterCooled : StdTcMaxAirCooled);
    // The upper bound also stays 2 K below the refrigerant's critical temperature, as no
    // condensing takes place above it.
    TcHigh = std::min(TMax, PackMT().Refrig().TCK() - 2.0);

    double X = TcLow + Ctrl.TcTAmbBeta.GetSIValue() + 2.0;
    try {
        // The residual is checked once more after convergence, and this extra pass also leaves the
        // packs calculated at X.
        if (Brent1(X, 0.01, 15, ResEq, TcLow, TcHigh))
            return std::fabs(ResEq(X)) <= 0.01;
        return false;
    } catch (const ESolutionNotBracketedException&) {
        // The inner try is needed because ResEq can throw again here, and the catch (...) further
        // down does not cover exceptions raised inside this handler.
        try {
            // Spare capacity even at the lowest temperature: the condenser
            // runs at full capacity there.
            if (ResEq(TcLow) < 0.0) {
                // A condenser at 0.8 of its capacity gives a residual of -0.2 and lands here. With
                // a residual of zero or more at TcLow the search fails instead.
                PackMT().Condenser().QcCap100(TcLow - T0, CondAmb);
                return true;
            }
        } catch (...) {
        }
        return false;
    } catch (...) {
        return false;
    }
}
