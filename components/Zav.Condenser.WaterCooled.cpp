// The water-cooled condenser and the zone model of a water-cooled
// condenser or gas cooler.
#include "Zav.Condenser.h"

#include "CRefrigWrapper.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.CheckedMath.h"
#include "Zav.Base.SameValue.h"
#include "Zav.HeatExchanger.Counterflow.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

constexpr double T0C = 273.15;
constexpr std::uint8_t Liquid = 0;
constexpr std::uint8_t Gas = 1;

// A refrigerant property the sizing cannot do without: a not-defined or
// non-finite answer fails the sizing like a floating-point fault.
double Defined(double X)
{
    if (IsNotDefValue(X) || !std::isfinite(X))
        throw EMathError(TMathErrorKind::InvalidOp, "refrigerant property not defined");
    return X;
}

// The penalty factor of a pinch DT below 1 K: 0 from 1 K, growing as the
// pinch shrinks below 0.8 K (0.5 at 0.5 K).
double PinchPenalty(double DT)
{
    // The factor goes on growing once the temperatures cross: a pinch of -1 K gives 2.
    return (1.0 - TBaseExternalHeatExchanger::Smooth(DT, 0.8, 1.0)) * (1.0 - DT);
}

// The water temperature at the boundary of the gas zone: the water has
// taken all but the gas zone's share QDesup / Qc of its rise.
double WaterAtGasZone(double Qc, double QDesup, const TvbkAmb& Amb)
{
    // With a fifth of the heat in the gas zone and water going from 30 to 40 degC, the boundary
    // lies at 38.
    return (1.0 - Divide(QDesup, Qc)) * (Amb.TSupply - Amb.TReturn) + Amb.TReturn;
}

}  // namespace

// ---- TvbkWaterCooledCondenser -----------------------------------------------------

TvbkWaterCooledCondenser::TvbkWaterCooledCondenser()
{
    FHasPump = true;
    FHasFan = false;
}

void TvbkWaterCooledCondenser::Assign(const TBaseExternalHeatExchanger& ABaseExchanger)
{
    TvbkBasicCondenser::Assign(ABaseExchanger);
    if (const auto* source = dynamic_cast<const TvbkWaterCooledCondenser*>(&ABaseExchanger))
        FDTNom = source->FDTNom;
}

// A zero design difference gives a UA of 0 and still counts as initialised; CalcCondenser and
// TcGuess test for that before they divide by it.
void TvbkWaterCooledCondenser::InitExchanger()
{
    FInitialized = true;
    FUANom = IsZero(FDTNom) ? 0.0 : FQNom / FDTNom;
}

void TvbkWaterCooledCondenser::Load(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    TvbkBasicCondenser::Load(AIni, Section);
    FDTNom = AIni.ReadFloat(Section, "Water_DTNom", StdValues().StdCondDTWaterSI);
    // UANom follows the loaded values at the next calculation.
    FInitialized = false;
}

void TvbkWaterCooledCondenser::Save(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    TvbkBasicCondenser::Save(AIni, Section);
    AIni.WriteFloat(Section, "Water_DTNom", FDTNom);
}

void TvbkWaterCooledCondenser::SetCondenserDesignValues(double ADTNom, double AQcNom, double AWPumpNom)
{
    FDTNom = ADTNom;
    FQNom = AQcNom;
    FWPumpNom = AWPumpNom;
    InitExchanger();
}

void TvbkWaterCooledCondenser::StandardCondenser(double NominalQc, double, double, double)
{
    const TvbkStdValues& s = StdValues();
    FQNom = NominalQc;
    FDTNom = s.StdCondDTWaterSI;
    FWFanNom = 0.0;
    FWPumpNom = s.StdCondWFanNomPctWC / 100.0 * NominalQc;
    InitExchanger();
}

TvbkAmb TvbkWaterCooledCondenser::CalcCondenser(double Tc, double Qc, TvbkAmb CondAmb, bool AllowCapAbove100)
{
    if (!FInitialized)
        InitExchanger();
    // The fraction of the nominal UA needed at the leaving water temperature: 25000 at Tc 40 and
    // 35 degC water needs 5000, which is 0.5 of a UA of 10000. Without a difference or a UA it is
    // 0, which avoids the division.
    if (!SameValue(Tc, CondAmb.TSupply) && !IsZero(FUANom))
        FCapacity = Qc / (Tc - CondAmb.TSupply) / FUANom;
    else
        FCapacity = 0.0;
    // A condensing temperature below the water gives a negative fraction, which counts as 0.
    if (FCapacity < 0.0)
        FCapacity = 0.0;
    if (!AllowCapAbove100 && FCapacity > 1.0)
        FCapacity = 1.0;
    CalcWaterPumpPower();
    CondAmb.TAmb = CondAmb.TSupply;
    return CondAmb;
}

double TvbkWaterCooledCondenser::QcCap100(double Tc, TvbkAmb CondAmb)
{
    if (!FInitialized)
        InitExchanger();
    // Overwrites the capacity of an earlier CalcCondenser, and the pump power is then worked out
    // anew.
    FCapacity = 1.0;
    const double result = FUANom * (Tc - CondAmb.TSupply);
    CalcWaterPumpPower();
    return result;
}

double TvbkWaterCooledCondenser::TcGuess(double Qc, const TvbkAmb& CondAmb, double)
{
    // Without a UA (never sized) the nominal difference is the best guess.
    if (IsZero(Qc) || !(FUANom > 0.0))
        return CondAmb.TSupply + FDTNom;
    return CondAmb.TSupply + Qc / FUANom;
}

// ---- TAdvancedWaterCooledCondenser ------------------------------------------------

TAdvancedWaterCooledCondenser::TAdvancedWaterCooledCondenser()
{
    FHasPump = true;
    FHasFan = false;
}

void TAdvancedWaterCooledCondenser::Assign(const TBaseExternalHeatExchanger& ABaseExchanger)
{
    TvbkAdvancedCondenser::Assign(ABaseExchanger);
    if (const auto* source = dynamic_cast<const TAdvancedWaterCooledCondenser*>(&ABaseExchanger)) {
        FDTNom = source->FDTNom;
        FDToutNom = source->FDToutNom;
    }
}

// Sizes the gas, two-phase and liquid zones at the nominal point. The refrigerant states give the
// heat of each zone, the pinch fixes the water temperatures at the zone boundaries, and
// CounterflowUA gives each zone's UA. The ResUA_ methods compare the UA needed in operation with
// these values. TcNom, TdiscNom, TliqNom, FQNom and the design differences must be set beforehand.
void TAdvancedWaterCooledCondenser::InitExchanger()
{
    FInitialized = true;
    try {
        if (FRefrig == nullptr)
            throw EMathError(TMathErrorKind::InvalidOp, "no refrigerant");
        TRefrigerantWrapper& r = *FRefrig;
        const bool transcritical = TcNom + T0C > Defined(r.TCK());

        // Nominal states.
        double Pgc, h_in, h_out, hA, hB, Tm, Tv;
        if (transcritical) {
            Pgc = Defined(r.GetGasCoolerPseudoPc(TcNom + T0C));
            h_in = Defined(r.HTP(TdiscNom + T0C, Pgc, Gas, -1.0));
            h_out = Defined(r.HTP(TliqNom + T0C, Pgc, Gas, -1.0));
            // Held at or above the outlet enthalpy, so the heat of the liquid zone cannot become
            // negative.
            hB = std::max(h_out, Defined(r.HTP(TcNom + T0C, Pgc, Gas, -1.0)));
            // The slope passed in is the water's temperature rise per unit of refrigerant
            // enthalpy, for the search of the point where the gas curve comes closest to the water
            // line.
            const double pinch = Defined(r.GetGasCoolerPinch_DTDH_P(Divide(FDTsecNom, h_in - h_out), Pgc));
            // At least 1 K above TcNom, because the middle zone below divides by Tm - Tv.
            Tm = std::max(TcNom + 1.0, pinch - T0C);
            hA = Defined(r.HTP(Tm + T0C, Pgc, Gas, -1.0));
            Tv = TcNom;
        } else {
            Pgc = Defined(r.PDewT(TcNom + T0C));
            h_in = Defined(r.HTP(TdiscNom + T0C, Pgc, Gas, -1.0));
            Tm = TcNom;
            hA = Defined(r.HDewP(Pgc, -1.0, -1.0));
            hB = Defined(r.HBubP(Pgc, -1.0, -1.0));
            // For a mixture with glide the bubble temperature lies below the dew temperature
            // TcNom, so the liquid zone starts from a lower temperature than the two-phase zone.
            Tv = Defined(r.TBubP(Pgc, -1.0)) - T0C;
            h_out = Defined(r.HBubT(TliqNom + T0C, -1.0));
        }

        // Mass flow and zone heats.
        const double m = Divide(FQNom, h_in - h_out);
        // The three heats share the enthalpies at their boundaries, so together they make up
        // FQNom.
        const double QG = m * (h_in - hA);
        const double QL = m * (hB - h_out);
        const double Q2P = m * (hA - hB);

        // Water temperatures at the zone boundaries: T1 at the gas zone, T2
        // at the liquid zone, T0 entering.
        double T1 = Tm - FDTNom;
        double T0 = T1 - FDTsecNom * (1.0 - Divide(QG, FQNom));
        double T2 = T0 + FDTsecNom * QL / FQNom;
        // In the same example a TliqNom of 30 leaves only 3 K at the outlet, less than the 5 K
        // asked for. T0 then drops to 25, T2 to 25.5 and T1 to 33, which widens the approach at
        // the gas zone to 7 K.
        if (FDTNom > TliqNom - T0) {
            // The pinch lies at the liquid outlet.
            T0 = TliqNom - FDTNom;
            T2 = T0 + FDTsecNom * QL / FQNom;
            T1 = T0 + FDTsecNom * (QL + Q2P) / FQNom;
        }
        const double cdotNom = Divide(FQNom, FDTsecNom);

        // Gas zone.
        const double Cg = Divide(QG, TdiscNom - Tm);
        const double UAG = CounterflowUA(QG, Cg, Divide(Cg, cdotNom), TdiscNom - T1);

        // Two-phase zone (the middle gas-cooler zone when transcritical).
        double Cmin = cdotNom;
        double Cr = 0.0;
        if (transcritical) {
            const double C = Divide(Q2P, Tm - Tv);
            Cmin = std::min(C, cdotNom);
            Cr = Divide(Cmin, std::max(C, cdotNom));
        }
        const double UA2P = CounterflowUA(Q2P, Cmin, Cr, Tm - T2);

        // Liquid zone.
        const double CL = transcritical ? Divide(QL, Tv - TliqNom)
                                        : m * Defined(r.CpBubT((TliqNom + Tv) / 2.0 + T0C, -1.0));
        Cmin = cdotNom;
        Cr = 0.0;
        if (!IsZero(CL)) {
            Cmin = std::min(CL, cdotNom);
            Cr = Divide(Cmin, std::max(CL, cdotNom));
        }
        const double UAL = CounterflowUA(QL, Cmin, Cr, Tv - T0);

        // The members are written only once all zones have been worked out. After a failure
        // FCdotSec_Nom therefore keeps its former value, while the catch clears the UAs.
        FCdotSec_Nom = cdotNom;
        UA_G_Nom = UAG;
        UA_2P_Nom = UA2P;
        UA_L_Nom = UAL;
        UANom = UAL + UA2P + UAG;
    } catch (const std::exception&) {
        // Zero UAs let the residuals recognise an unsized exchanger, and clearing FInitialized
        // makes the next residual call try the sizing again.
        UA_G_Nom = 0.0;
        UA_2P_Nom = 0.0;
        UA_L_Nom = 0.0;
        UANom = 0.0;
        FInitialized = false;
    }
}

void TAdvancedWaterCooledCondenser::Load(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    TvbkAdvancedCondenser::Load(AIni, Section);
    FDTNom = AIni.ReadFloat(Section, "AdvWater_DTNom", StdValues().StdCondDTWaterSI);
    FDToutNom = AIni.ReadFloat(Section, "AdvWater_DToutNom", StdValues().StdCondDTWaterSI);
    // The zone UAs follow the loaded values at the next residual call.
    FInitialized = false;
}

void TAdvancedWaterCooledCondenser::Save(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    TvbkAdvancedCondenser::Save(AIni, Section);
    AIni.WriteFloat(Section, "AdvWater_DTNom", FDTNom);
    AIni.WriteFloat(Section, "AdvWater_DToutNom", FDToutNom);
}

// Does not set TcNom, TdiscNom or TliqNom, although InitExchanger reads them; they have to hold
// the nominal point before this call.
void TAdvancedWaterCooledCondenser::SetCondenserDesignValues(double ADTSecNom, double ADTNom, double ADToutNom,
                                                             double AQcNom, double AWPumpNom)
{
    FDTsecNom = ADTSecNom;
    FDTNom = ADTNom;
    FDToutNom = ADToutNom;
    FQNom = AQcNom;
    FWPumpNom = AWPumpNom;
    InitExchanger();
}

void TAdvancedWaterCooledCondenser::StandardCondenser(double NominalQc, double NominalTc, double NominalTdisc,
                                                      double NominalTliq)
{
    const TvbkStdValues& s = StdValues();
    FQNom = NominalQc;
    TcNom = NominalTc;
    TdiscNom = NominalTdisc;
    TliqNom = NominalTliq;
    FDTNom = s.StdCondDTWaterSI;
    FDToutNom = s.StdCondDTWaterSI;
    FWFanNom = 0.0;
    FWPumpNom = s.StdCondWFanNomPctWC / 100.0 * NominalQc;
    FDTsecNom = s.StdCondDTsecWaterHPSI;
    InitExchanger();
}

// Returns the water conditions unchanged and sets no capacity. The operating point of this model
// comes from the ResUA_ residuals, which set FCapacity and the pump power themselves.
TvbkAmb TAdvancedWaterCooledCondenser::CalcCondenser(double, double, TvbkAmb CondAmb, bool)
{
    return CondAmb;
}

double TAdvancedWaterCooledCondenser::QcCap100(double, TvbkAmb)
{
    return 0.0;
}

// The gas zone of InitExchanger at the actual load: the same rate and the same inlet difference,
// with the water temperature taken from the loop.
double TAdvancedWaterCooledCondenser::CalcUA_G(double Qc, const TvbkAmb& Amb, double Tdisc, double TcDew,
                                               double QDesup) const
{
    // A gas zone without heat needs no area (its rate would be 0 / 0 at a
    // saturated inlet).
    if (IsZero(QDesup))
        return 0.0;
    const double Cw = CdotSec(Qc, Amb);
    const double Cg = Divide(QDesup, Tdisc - TcDew);
    const double Tw = WaterAtGasZone(Qc, QDesup, Amb);
    return CounterflowUA(QDesup, Cg, Divide(Cg, Cw), Tdisc - Tw);
}

// The two-phase zone gets the heat the other two leave. Its water enters at the liquid zone's
// boundary: with 5 percent subcooling and water from 27 to 37 degC that is 27.5. ResUA_Trans also
// uses it for the middle gas-cooler zone.
double TAdvancedWaterCooledCondenser::CalcUA_2P(double Tc, double Qc, const TvbkAmb& Amb, double TcDew,
                                                double QSubCool, double QDesup) const
{
    const double Cw = CdotSec(Qc, Amb);
    const double Q2P = Qc - QDesup - QSubCool;
    const double Tw = Divide(QSubCool, Qc) * (Amb.TSupply - Amb.TReturn) + Amb.TReturn;
    double Cmin = Cw;
    double Cr = 0.0;
    if (!IsZero(TcDew - Tc)) {
        // The glide gives the refrigerant a finite rate.
        const double Cr2P = Q2P / (TcDew - Tc);
        Cmin = std::min(Cw, Cr2P);
        Cr = Divide(Cmin, std::max(Cw, Cr2P));
    }
    return CounterflowUA(Q2P, Cmin, Cr, TcDew - Tw);
}

// The last zone of a gas cooler, from TcPseudo down to the outlet Tgo, against the entering water.
// Without a temperature drop the quotient has no value, and a tiny rate stands in for it.
double TAdvancedWaterCooledCondenser::CalcUA_TransL(double TcPseudo, double Cw, const TvbkAmb& Amb, double Tgo,
                                                    double QSubCool) const
{
    const double DT = TcPseudo - Tgo;
    const double CL = IsZero(DT) ? 1e-10 : QSubCool / DT;
    const double Cmin = std::min(Cw, CL);
    const double Cr = Divide(Cmin, std::max(Cw, CL));
    return CounterflowUA(QSubCool, Cmin, Cr, TcPseudo - Amb.TReturn);
}

// Zero when the zones need just the UA N, positive when they need more. 12000 against 10000 gives
// 0.2, and a pinch of 0.5 K raises that to 0.7. Dividing by N makes the result independent of the
// exchanger's size.
double TAdvancedWaterCooledCondenser::ScaledResidual(double UAsum, double DTPP, double N)
{
    if (IsZero(N))
        return 1.0;
    return (UAsum + PinchPenalty(DTPP) * N - N) / N;
}

void TAdvancedWaterCooledCondenser::SetFlowCapacity(double Cw)
{
    // A water flow against the loop's direction counts as none.
    FCapacity = std::max(CapacityFraction(Cw, FCdotSec_Nom), 0.0);
    CalcWaterPumpPower();
}

// Residual for the condensing temperature: zero when the gas and two-phase zones together need
// their nominal UA. The subcooling has its own residual in ResUA_L. The call also updates FDTPP,
// FCapacity and the pump power, so these belong to the last trial point.
double TAdvancedWaterCooledCondenser::ResUA_2P_G(double Tc, double Qc, const TvbkAmb& CondAmb, double Tdisc,
                                                 double TcDew, double QSubCool, double QDesup)
{
    if (!FInitialized)
        InitExchanger();
    const double N = UA_G_Nom + UA_2P_Nom;
    double result;
    double Cw;
    // At almost no load the shares of Qc lose their meaning. The residual is then zero at the mean
    // water temperature, which still gives a solver a root; FDTPP keeps its former value.
    if (std::fabs(Qc) <= 0.1) {
        result = N * (Tc - (CondAmb.TSupply + CondAmb.TReturn) / 2.0);
        Cw = 0.0;
    } else {
        Cw = CdotSec(Qc, CondAmb);
        FDTPP = Tc - WaterAtGasZone(Qc, QDesup, CondAmb);
        const double UAsum = CalcUA_G(Qc, CondAmb, Tdisc, TcDew, QDesup) +
                             CalcUA_2P(Tc, Qc, CondAmb, TcDew, QSubCool, QDesup);
        result = ScaledResidual(UAsum, FDTPP, N);
    }
    SetFlowCapacity(Cw);
    return result;
}

// The counterpart of ResUA_2P_G above the critical point, with all three zones against UANom.
// TgcPP takes the place of the dew temperature and TcPseudo that of Tc in the zone methods.
double TAdvancedWaterCooledCondenser::ResUA_Trans(double TcPseudo, double Qc, const TvbkAmb& CondAmb,
                                                  double Tdisc, double Tgo, double TgcPP, double QSubCool,
                                                  double QDesup)
{
    if (!FInitialized)
        InitExchanger();
    double result;
    double Cw;
    if (std::fabs(Qc) <= 0.1) {
        result = UANom * (TcPseudo - (CondAmb.TSupply + CondAmb.TReturn) / 2.0);
        Cw = 0.0;
    } else {
        Cw = CdotSec(Qc, CondAmb);
        FDTPP = TgcPP - WaterAtGasZone(Qc, QDesup, CondAmb);
        const double UAsum = CalcUA_G(Qc, CondAmb, Tdisc, TgcPP, QDesup) +
                             CalcUA_2P(TcPseudo, Qc, CondAmb, TgcPP, QSubCool, QDesup) +
                             CalcUA_TransL(TcPseudo, Cw, CondAmb, Tgo, QSubCool);
        result = ScaledResidual(UAsum, FDTPP, UANom);
    }
    SetFlowCapacity(Cw);
    return result;
}

// Residual for the liquid zone alone. Without subcooling no UA is needed, so a sized zone gives
// -1; an unsized one gives 1. FDTPPout, the approach at the liquid outlet, is set in either case.
double TAdvancedWaterCooledCondenser::ResUA_L(double Tc, double Qc, double QSubCool, double Tsc, double mdotRef,
                                              const TvbkAmb& CondAmb)
{
    if (!FInitialized)
        InitExchanger();
    FDTPPout = Tsc - CondAmb.TReturn;
    double UAL = 0.0;
    if (!IsZero(QSubCool)) {
        // The water rate of the loop, the nominal one without a rise.
        const double Cw = CdotSec(Qc, CondAmb);
        double cp = NotDefValue;
        if (FRefrig != nullptr)
            cp = FRefrig->CpBubT((Tc + Tsc) / 2.0 + T0C, -1.0);
        // Without the liquid's specific heat the rate is the least one.
        const double CL = IsNotDefValue(cp) || !std::isfinite(cp) ? 1e-10 : std::max(mdotRef * cp, 1e-10);
        const double UA = CounterflowUA(QSubCool, CL, Divide(CL, Cw), Tc - CondAmb.TReturn);
        // The penalty is scaled with the nominal UA: an approach of 0.5 K adds 0.5 to the
        // residual.
        UAL = UA + PinchPenalty(FDTPPout) * UA_L_Nom;
    }
    if (IsZero(UA_L_Nom))
        return 1.0;
    return (UAL - UA_L_Nom) / UA_L_Nom;
}

// Start value for the search of Tc. A transcritical cycle whose nominal point lies above the
// critical temperature iterates on the gas-cooler pinch; otherwise the effectiveness formula at
// the end is used.
double TAdvancedWaterCooledCondenser::TcGuess(double Qc, const TvbkAmb& CondAmb, double Te)
{
    const double dTw = CondAmb.TSupply - CondAmb.TReturn;
    const double TCK = FRefrig != nullptr ? FRefrig->TCK() : NotDefValue;
    if (IsTranscriticalCycle() && !IsNotDefValue(TCK) && TcNom + T0C > TCK) {
        TRefrigerantWrapper& r = *FRefrig;
        // The loop works in kelvin and keeps 1 K away from the critical temperature; only the
        // return converts to degC.
        const double Tlim = TCK + 1.0;
        double Tp = std::max((CondAmb.TSupply + CondAmb.TReturn) / 2.0 + T0C, Tlim);
        const double s = r.SDewT(Te + T0C, -1.0);
        const double h_e = r.HDewT(Te + T0C, -1.0);
        // Without the suction state (no Te) the passes cannot run: the
        // start value stays the mean water temperature, at least Tlim.
        if (!IsNotDefValue(s) && !IsNotDefValue(h_e)) {
            // Each pass takes the pressure at Tp, estimates the discharge enthalpy, finds the
            // pinch and compares its approach to the water with FDTNom. At most six passes run, as
            // only a start value is needed. An undefined property ends the loop with the Tp
            // reached so far.
            for (int pass = 0; pass < 6; ++pass) {
                const double Pgc = r.GetGasCoolerPseudoPc(Tp);
                if (IsNotDefValue(Pgc))
                    break;
                double T2s = NotDefValue;
                double V2s = NotDefValue;
                r.TVSP(s, Pgc, T2s, V2s, Gas, -1.0, -1.0);
                const double h2s = IsNotDefValue(T2s) || IsNotDefValue(V2s) ? NotDefValue : r.HTV(T2s, V2s, Gas);
                const double hgo = r.HTP(CondAmb.TReturn + FDToutNom + T0C, Pgc, Liquid, -1.0);
                if (IsNotDefValue(h2s) || IsNotDefValue(hgo))
                    break;
                // Assumes an isentropic efficiency of 0.65: an isentropic rise of 26 becomes 40.
                const double h2 = h_e + (h2s - h_e) / 0.65;
                if (IsZero(h2 - hgo))
                    break;
                const double Tpinch = std::max(Tp + 1.0, r.GetGasCoolerPinch_DTDH_P(dTw / (h2 - hgo), Pgc));
                const double hp = r.HTP(Tpinch, Pgc, Gas, -1.0);
                if (IsNotDefValue(hp))
                    break;
                // The water at the pinch has taken up the heat released between there and the
                // outlet, so its rise is that share of dTw.
                const double Tw = (hp - hgo) / (h2 - hgo) * dTw + CondAmb.TReturn + T0C;
                const double error = FDTNom - (Tpinch - Tw);
                if (!std::isfinite(error))
                    break;
                // An approach smaller than FDTNom raises Tp by what is missing, a larger one
                // lowers it. The loop ends once the step is below 1 K or Tp has reached the limit.
                Tp += error;
                if (std::fabs(error) < 1.0 || Tp <= Tlim)
                    break;
            }
        }
        return std::max(Tp, Tlim) - T0C;
    }
    if (IsZero(Qc))
        return CondAmb.TReturn + FDToutNom;
    // The water rate of the loop, the nominal one without a rise.
    const double Cw = CdotSec(Qc, dTw);
    if (IsZero(Cw))
        return CondAmb.TReturn + FDToutNom;
    // Without a given rise, the heat and the nominal water rate supply one.
    const double rise = IsZero(dTw) ? Qc / Cw : dTw;
    // Treats the condenser as one zone at constant temperature. With a rise of 10 K and a UA of
    // 1.609 times Cw the effectiveness is 0.8, so the guess lies 12.5 K above the entering water.
    const double guess = CondAmb.TReturn + rise / (1.0 - std::exp(-(UA_L_Nom + UA_2P_Nom + UA_G_Nom) / Cw));
    // Without zone UAs (never sized) the nominal outlet approach is the best guess.
    if (!std::isfinite(guess))
        return CondAmb.TReturn + FDToutNom;
    return guess;
}

// Start value for the subcooling, as a part of the difference between Tc and the entering water.
// Without heat or a water rate it is half of that difference.
double TAdvancedWaterCooledCondenser::DTscGuess(double Tc, double Qc, const TvbkAmb& CondAmb)
{
    const double x = Tc - CondAmb.TReturn;
    const double Cw = CdotSec(Qc, CondAmb);
    if (IsZero(Qc) || IsZero(Cw))
        return x / 2.0;
    // Takes the liquid's rate as a fifth of the water's. With UA_L_Nom at 0.2 of Cw the exponent
    // is -1, and a difference of 10 K gives about 6.3 K. For a positive water rate the guess does
    // not exceed the available difference.
    return x * (1.0 - std::exp(-UA_L_Nom / (Cw / 5.0)));
}
