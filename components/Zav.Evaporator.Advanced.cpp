// The zone model of a water evaporator: a superheating zone and a
// two-phase zone in counterflow with the source water.
#include "Zav.Evaporator.h"

#include "CRefrigWrapper.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.CheckedMath.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Base.SameValue.h"
#include "Zav.HeatExchanger.Counterflow.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"

#include <algorithm>
#include <cmath>

namespace {

// The log-mean of two temperature differences; the difference itself when
// both are the same.
double LogMeanDT(double D1, double D2)
{
    // Equal differences would make the logarithm zero and the quotient undefined; their common
    // value is the limit. Differences of 10 and 5 K give 5 / ln 2 = 7.21 K.
    if (SameValue(D1, D2))
        return D1;
    return Divide(D1 - D2, Ln(Divide(D1, D2)));
}

// The effectiveness of the two-phase zone turned into its UA at the water
// rate Cw: -ln(1 - Eps) x Cw after the guard. The zone counts as
// infeasible when the water arrives at the evaporating temperature while
// it still has duty, as without duty when it has none.
double TwoPhaseUA(double Q2P, double Cw, double DT)
{
    // The capacity ratio is 0 because the evaporating refrigerant keeps its temperature. For 3000
    // W, 1000 W/K and 6 K the effectiveness is 0.5 and the UA about 693 W/K.
    return CounterflowUA(Q2P, Cw, 0.0, DT);
}

}  // namespace

TAdvancedWaterEvaporator::TAdvancedWaterEvaporator()
{
    FHasFan = false;
    FHasPump = true;
    FIsAdvanced = true;
}

void TAdvancedWaterEvaporator::Assign(const TBaseExternalHeatExchanger& ABaseExchanger)
{
    // A source of another class supplies only the base values; the water temperature drop here
    // then stays as it was.
    TvbkBasicEvaporator::Assign(ABaseExchanger);
    // A stored key, like DTNom.
    if (const auto* source = dynamic_cast<const TAdvancedWaterEvaporator*>(&ABaseExchanger))
        FDTsecNom = source->FDTsecNom;
}

// Sizes both zones from the nominal duty and temperatures. With TeNom 0, FDTNom 10, FDTsecNom 5,
// DTsup 6 and a superheat share of 0.1, the water runs 10, 9.5, 5. For 10 kW the gas zone gets
// 1000 W over 6.36 K, about 157 W/K, and the two-phase zone 9000 W over 7.01 K, about 1284 W/K.
void TAdvancedWaterEvaporator::InitExchanger()
{
    FInitialized = false;
    const double QG = std::max(QSupNomRatio * FQNom, 0.0);
    double Tin = TeNom + FDTNom;
    double Tout = Tin - FDTsecNom;
    // Water cools in proportion to the heat it gives up. The lambda captures by reference, so it
    // must be called again whenever Tin or Tout moves.
    auto midWater = [&] { return Tin - (Tin - Tout) * QSupNomRatio; };
    double Tmid = midWater();
    // The entering water must be warmer than the superheated gas leaving, or the log-mean has no
    // valid difference. TeNom 0, FDTNom 5 and DTsup 8 move Tin up to 8.1.
    if (Tin <= TeNom + DTsup) {
        Tin = TeNom + DTsup + 0.1;
        Tout = Tin - FDTsecNom;
        Tmid = midWater();
    }
    try {
        // The leaving water must stay above the evaporating temperature. Tin rises along with
        // Tout, so the correction above still holds; the stored design differences are not
        // changed.
        if (Tout <= TeNom) {
            Tout = TeNom + 0.1;
            Tin = Tout + FDTsecNom;
            Tmid = midWater();
        }
        const double cdotNom = Divide(FQNom, FDTsecNom);
        const double dmid = std::max(Tmid - TeNom, 0.001);
        const double din = Tin - (TeNom + DTsup);
        const double UAG = CheckFinite(Divide(QG, LogMeanDT(din, dmid)));
        const double dout = std::max(Tout - TeNom, 0.001);
        const double UA2P = CheckFinite(Divide(FQNom - QG, LogMeanDT(dmid, dout)));
        // Members are written only once every checked step has succeeded.
        FCdotSec_Nom = cdotNom;
        UA_G_Nom = UAG;
        UA_2P_Nom = UA2P;
        UANom = UA2P + UAG;
        FInitialized = true;
    } catch (const EMathError&) {
        // FInitialized stays false, so each later calculation tries the sizing again; the zero UAs
        // make TeGuess fall back to the nominal difference.
        UA_G_Nom = 0.0;
        UA_2P_Nom = 0.0;
        UANom = 0.0;
    }
}

void TAdvancedWaterEvaporator::Load(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    TvbkBasicEvaporator::Load(AIni, Section);
    const TvbkStdValues& s = StdValues();
    // Read after the base class has loaded, so this class's own key decides FDTNom. The default
    // water drop is a fraction of the default difference: 0.5 of 10 K would be 5 K.
    FDTNom = AIni.ReadFloat(Section, "EvapAdvWater_DTNom", s.StdEvapDTWaterHPSI);
    FDTsecNom = AIni.ReadFloat(Section, "EvapAdvWater_DTSourceNom", s.StdEvapTempEffHP * s.StdEvapDTWaterHPSI);
    // The zone UAs follow the loaded values at the next calculation.
    FInitialized = false;
}

void TAdvancedWaterEvaporator::Save(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    TvbkBasicEvaporator::Save(AIni, Section);
    AIni.WriteFloat(Section, "EvapAdvWater_DTNom", FDTNom);
    AIni.WriteFloat(Section, "EvapAdvWater_DTSourceNom", FDTsecNom);
}

void TAdvancedWaterEvaporator::SetEvaporatorDesignValues(double ADTNom, double AQeNom, double ADTSourceNom,
                                                         double AWPumpNom)
{
    FDTNom = ADTNom;
    FQNom = AQeNom;
    FDTsecNom = ADTSourceNom;
    FWPumpNom = AWPumpNom;
    // Evaporating temperature, superheat and superheat share are not parameters here; the sizing
    // uses those already held.
    InitExchanger();
}

void TAdvancedWaterEvaporator::StandardEvaporator(double NominalQe, double NominalTe, double NominalTLiq,
                                                  double NominalDTsup, double NominalQSupRatio)
{
    const TvbkStdValues& s = StdValues();
    FDTNom = s.StdEvapDTWaterHPSI;
    FDTsecNom = s.StdEvapTempEffHP * s.StdEvapDTWaterHPSI;
    FWFanNom = 0.0;
    // The standard value is a percentage of the duty: 2 percent of 10 kW would be 200 W.
    FWPumpNom = s.StdEvapWNomPctHP / 100.0 * NominalQe;
    FQNom = NominalQe;
    TeNom = NominalTe;
    TLiq = NominalTLiq;
    DTsup = NominalDTsup;
    QSupNomRatio = NominalQSupRatio;
    InitExchanger();
}

TvbkAmb TAdvancedWaterEvaporator::CalculateEvaporator(double, double, TvbkAmb, bool)
{
    throw Exception("Not implemented. Use CalculateAdvancedEvaporator instead");
}

double TAdvancedWaterEvaporator::QeCap100(double, TvbkAmb)
{
    throw Exception("The evaporator is advanced, you should not call this function");
}

double TAdvancedWaterEvaporator::TeGuess(double Qe, const TvbkAmb& EvapAmb)
{
    // Written as a negated comparison so that a NaN UA also takes the fallback. Otherwise the
    // whole UA works on one temperature difference: 10 kW over 2000 W/K with water at 12 gives 7.
    if (IsZero(Qe) || !(UANom > 0.0))
        return EvapAmb.TReturn - FDTNom;
    return EvapAmb.TReturn - Qe / UANom;
}

void TAdvancedWaterEvaporator::FullEvapCapacity()
{
    FWPump = FullLoadPower(FWPumpNom, FSpeedControlledPump);
    FCapacity = 1.0;
}

double TAdvancedWaterEvaporator::CrefSuperheat(double Te, double DTsh, double QSup, double mdot) const
{
    // Duty over superheat is the capacity rate, 600 W over 6 K being 100 W/K. Below 1 K that
    // quotient becomes unstable, so flow times specific heat at the middle of the superheat is
    // used instead.
    if (DTsh >= 1.0)
        return QSup / DTsh;
    if (FRefrig == nullptr)
        return 0.0;
    // Te is in degrees Celsius, while the refrigerant properties take kelvin.
    const double P = FRefrig->PDewT(Te + 273.15);
    if (IsNotDefValue(P))
        return 0.0;
    const double cp = FRefrig->CpGasTP(Te + DTsh / 2.0 + 273.15, P, -1.0);
    if (IsNotDefValue(cp) || !std::isfinite(cp))
        return 0.0;
    return mdot * cp;
}

double TAdvancedWaterEvaporator::ZoneUA(double Te, double Qe, double QSup, double Cref, double Cw, double TAmb,
                                        double Tw1) const
{
    const double Cmin = std::min(Cw, Cref);
    double UAG = 0.0;
    // A zero Cref, returned when no property is available, skips the gas zone here; its duty then
    // adds no UA, and the division by the larger rate is avoided.
    if (!IsZero(QSup) && !IsZero(Cmin))
        UAG = CounterflowUA(QSup, Cmin, Cmin / std::max(Cw, Cref), TAmb - Te);
    return UAG + TwoPhaseUA(Qe - QSup, Cw, Tw1 - Te);
}

TvbkAmb TAdvancedWaterEvaporator::CalculateAdvancedEvaporator(double Te, double DTsh, double Qe, double QSup,
                                                              double mdot, TvbkAmb EvapAmb, bool AllowCapAbove100)
{
    if (!FInitialized)
        InitExchanger();
    TvbkAmb result = EvapAmb;
    // Practically no duty: the water passes through unchanged, and dividing by Qe further down is
    // avoided.
    if (std::fabs(Qe) <= 0.1) {
        FCapacity = 1.0;
        result.TSupply = result.TReturn;
    } else {
        // Keeps the outlet at least 0.001 K above evaporation, so the requested supply temperature
        // may not be reached.
        FTWaterOut = std::max(EvapAmb.TSupply, Te + 0.001);
        const double Cw = CdotSec(Qe, EvapAmb.TReturn - FTWaterOut);
        const double Cref = CrefSuperheat(Te, DTsh, QSup, mdot);
        // Water temperature between the zones: entering at 12, leaving at 7 and with a tenth of
        // the duty in superheat, it is 11.5.
        const double Tw1 = EvapAmb.TAmb - (EvapAmb.TAmb - FTWaterOut) * QSup / Qe;
        const double UA = ZoneUA(Te, Qe, QSup, Cref, Cw, EvapAmb.TAmb, Tw1);
        FCapacity = CapacityFraction(UA, UA_G_Nom + UA_2P_Nom);
        result.TReturn = result.TAmb;
        result.TSupply = FTWaterOut;
    }
    ClampCapacity(AllowCapAbove100);
    CalcEvapPumpPower();
    return result;
}

// Residual for finding the evaporating temperature: zero when the required UA equals the nominal
// one, positive when the duty needs more. A need of 1500 against 1200 W/K gives 0.25. It also
// updates FTWaterOut and sets FCapacity from the water flow, not from the UA as
// CalculateAdvancedEvaporator does.
double TAdvancedWaterEvaporator::ResUA(double Te, double DTsh, double Qe, double QSup, double mdotSup,
                                       const TvbkAmb& EvapAmb)
{
    if (!FInitialized)
        InitExchanger();
    const double N = UA_G_Nom + UA_2P_Nom;
    // Without duty the balance lies where Te equals the water inlet; the sign still rises with Te,
    // as in the loaded case. FCapacity and FTWaterOut keep their earlier values.
    if (std::fabs(Qe) <= 0.1)
        return N * (Te - EvapAmb.TAmb);
    const double Cref = CrefSuperheat(Te, DTsh, QSup, mdotSup);
    const double Cw = CdotSec(Qe, EvapAmb.TReturn - EvapAmb.TSupply);
    FTWaterOut = EvapAmb.TSupply;
    const double Tw1 = IsZero(Cw) ? EvapAmb.TAmb : EvapAmb.TAmb - QSup / Cw;
    const double UA = ZoneUA(Te, Qe, QSup, Cref, Cw, EvapAmb.TAmb, Tw1);
    // Without nominal UAs (never sized) every duty is too much.
    const double result = IsZero(N) ? 1.0 : (UA - N) / N;

    // A negative source flow counts as none.
    FCapacity = std::max(CapacityFraction(Cw, FCdotSec_Nom), 0.0);
    CalcWaterPumpPower();
    return result;
}

double TAdvancedWaterEvaporator::UACap100(double Te, double DTsh, double Qe, double QSup, double mdotSup,
                                          const TvbkAmb& EvapAmb)
{
    TvbkAmb nominalFlow = EvapAmb;
    // Works on a copy, so the caller's supply temperature survives. Water returning at 12 with a
    // drop of 5 K is evaluated with a supply of 7; the member updates made by ResUA still take
    // place.
    nominalFlow.TSupply = EvapAmb.TReturn - DTsecCap100(Qe);
    return ResUA(Te, DTsh, Qe, QSup, mdotSup, nominalFlow);
}
