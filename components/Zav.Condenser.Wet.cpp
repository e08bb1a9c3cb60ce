// The evaporative condenser and the cooling tower.
#include "Zav.Condenser.h"

#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.SameValue.h"
#include "Zav.Condenser.QcFactor.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"
#include "Zav.Solver.NewtonRaphson.h"

#include <algorithm>
#include <cmath>

namespace {

// One value serves the nominal water flow, the Merkel integral and the heat balances, so all of
// them must keep using it for the design point to reproduce itself.
constexpr double CpWater = 4200.0;         // J/(kg K)
constexpr double LatentHeatSpray = 2406000.0;  // J/kg evaporated by an evaporative condenser

// The ambient of a wet model: it works against the wet bulb.
TvbkAmb WetBulbAmbient(TvbkAmb CondAmb)
{
    // CondAmb is a copy, so the caller's ambient keeps its values; Twb, Tdry and RH pass through
    // unchanged.
    CondAmb.TAmb = CondAmb.Twb;
    CondAmb.TSupply = CondAmb.Twb;
    CondAmb.TReturn = CondAmb.Twb;
    return CondAmb;
}

}  // namespace

// ---- TvbkEvaporativeCondenser -----------------------------------------------------

TvbkEvaporativeCondenser::TvbkEvaporativeCondenser()
{
    FHasPump = true;
    FHasFan = true;
}

void TvbkEvaporativeCondenser::Assign(const TBaseExternalHeatExchanger& ABaseExchanger)
{
    TvbkBasicCondenser::Assign(ABaseExchanger);
    // For a source of another class the cast gives null, and only the base part is assigned.
    if (const auto* source = dynamic_cast<const TvbkEvaporativeCondenser*>(&ABaseExchanger)) {
        DTNom = source->DTNom;
        TcNom = source->TcNom;
    }
}

void TvbkEvaporativeCondenser::InitExchanger()
{
    FInitialized = true;
}

void TvbkEvaporativeCondenser::Load(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    TvbkBasicCondenser::Load(AIni, Section);
    DTNom = AIni.ReadFloat(Section, "Evap_DTNom", StdValues().StdCondDTNomECSI);
    // The standard temperature is in kelvin and TcNom in degC; DTNom above is a difference and
    // needs no offset.
    TcNom = AIni.ReadFloat(Section, "Evap_TcNom", StdValues().StdCondTcNomECSI - 273.15);
}

void TvbkEvaporativeCondenser::Save(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    TvbkBasicCondenser::Save(AIni, Section);
    AIni.WriteFloat(Section, "Evap_DTNom", DTNom);
    AIni.WriteFloat(Section, "Evap_TcNom", TcNom);
}

void TvbkEvaporativeCondenser::SetCondenserDesignValues(double ATcNom, double ADTNom, double AQcNom,
                                                        double AWFanNom, double AWPumpNom)
{
    TcNom = ATcNom;
    DTNom = ADTNom;
    // TcNom and TwbNom form the reference point handed to QcFactor; 35 degC with a difference of
    // 12 K gives a wet bulb of 23 degC.
    TwbNom = ATcNom - ADTNom;
    FQNom = AQcNom;
    FWFanNom = AWFanNom;
    FWPumpNom = AWPumpNom;
    InitExchanger();
}

void TvbkEvaporativeCondenser::StandardCondenser(double NominalQc, double NominalTc, double, double)
{
    DTNom = StdValues().StdCondDTNomECSI;
    TcNom = NominalTc;
    TwbNom = NominalTc - DTNom;
    FQNom = NominalQc;
    // The standard value is a percentage of the heat flow: 1 percent of 200000 W gives 2000 W, and
    // a pump fraction of 0.25 splits it into 500 W pump and 1500 W fan power. Taking the fan as
    // the remainder keeps the sum equal to W.
    const double W = StdValues().StdCondWFanNomPctEC / 100.0 * NominalQc;
    FWPumpNom = W * FPumpPowerFraction;
    FWFanNom = W - FWPumpNom;
    InitExchanger();
}

TvbkAmb TvbkEvaporativeCondenser::CalcCondenser(double Tc, double Qc, TvbkAmb CondAmb, bool AllowCapAbove100)
{
    if (!FInitialized)
        InitExchanger();
    const TvbkAmb result = WetBulbAmbient(CondAmb);
    const double Qfull = FQNom * QcFactor(Tc, CondAmb.Twb, TcNom, TwbNom);
    // The load as a share of the full capacity at this Tc and wet bulb, not of FQNom; a model
    // without a nominal capacity gets 0 instead of a division by zero. It is set before
    // CalcAuxPower, which is not handed the load itself.
    FCapacity = IsZero(Qfull) ? 0.0 : Qc / Qfull;
    // The whole heat flow is taken to leave by evaporation: 240600 W needs 0.1 kg/s.
    FmWater = Qc / LatentHeatSpray;
    CalcAuxPower(AllowCapAbove100);
    return result;
}

double TvbkEvaporativeCondenser::QcCap100(double Tc, TvbkAmb CondAmb)
{
    if (!FInitialized)
        InitExchanger();
    FCapacity = 1.0;
    const double result = FQNom * QcFactor(Tc, CondAmb.Twb, TcNom, TwbNom);
    CalcAuxPower(true);
    return result;
}

double TvbkEvaporativeCondenser::TcGuess(double, const TvbkAmb& CondAmb, double)
{
    // Assumes the nominal difference to the wet bulb whatever the load: 20 degC and 12 K give 32
    // degC.
    return CondAmb.Twb + DTNom;
}

// ---- TvbkCoolingTower -------------------------------------------------------------

TvbkCoolingTower::TvbkCoolingTower()
{
    FHasPump = true;
    FHasFan = true;
    const TvbkStdValues& s = StdValues();
    TcNom = s.StdCondTcNomCTSI - 273.15;
    LGNom = s.StdCondLG;
    DTNom = s.StdCondDTNomCTSI;
    MFillNom = s.StdCondMFill;
    DTApproachNom = s.StdCondDTApproachTcTwiCTSI;
    DTwNom = s.StdCondDTWaterCTSI;
}

// FHumAir works in kelvin, the tower in degC, so the offset is added here; the humidity that
// IWsatT also returns is dropped.
double TvbkCoolingTower::HSat(double T) const
{
    double I = 0.0, w = 0.0;
    FHumAir.IWsatT(T + 273.15, I, w);
    return I;
}

void TvbkCoolingTower::Assign(const TBaseExternalHeatExchanger& ABaseExchanger)
{
    TvbkBasicCondenser::Assign(ABaseExchanger);
    if (const auto* source = dynamic_cast<const TvbkCoolingTower*>(&ABaseExchanger)) {
        TcNom = source->TcNom;
        LGNom = source->LGNom;
        MFillNom = source->MFillNom;
        DTNom = source->DTNom;
        DTApproachNom = source->DTApproachNom;
        DTwNom = source->DTwNom;
    }
    // The design flows and FCDesign are not copied but derived again from the nominal values.
    InitExchanger();
}

// Derives the design flows and the fill constant; call it after any change of FQNom or the nominal
// values. With 210000 W and a 5 K water range FmwDesign is 10 kg/s, and LGNom 1.25 gives 8 kg/s of
// air.
void TvbkCoolingTower::InitExchanger()
{
    FInitialized = true;
    FmwDesign = FQNom / (DTwNom * CpWater);
    const double Twb = TcNom - DTNom;
    const double Twi = TcNom - DTApproachNom;
    const double Two = Twi - DTwNom;
    const double Me0 = MerkelNumber(Twb, Twi, Two, LGNom);
    // Solves Me = FCDesign x LG ^ MFillNom for the constant, so that the fill curve passes through
    // the nominal point.
    FCDesign = Me0 * std::pow(LGNom, -MFillNom);
    FmaDesign = FmwDesign / LGNom;
    // The largest L/G of the nominal point, so that a full-capacity call
    // before any part-load one has a limit.
    FLG_max = SameValue(Twi, Two) ? 0.0 : (HSat(Twi) - HSat(Twb)) / ((Twi - Two) * CpWater);
    FLG_max = std::max(FLG_max, 0.1);
}

void TvbkCoolingTower::Load(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    TvbkBasicCondenser::Load(AIni, Section);
    const TvbkStdValues& s = StdValues();
    TcNom = AIni.ReadFloat(Section, "CT_TcNom", s.StdCondTcNomCTSI - 273.15);
    LGNom = AIni.ReadFloat(Section, "CT_LGNom", s.StdCondLG);
    DTNom = AIni.ReadFloat(Section, "CT_DTNom", s.StdCondDTNomCTSI);
    // Must follow the reads, since it needs FQNom from the base keys as well as the tower's own.
    InitExchanger();
}

void TvbkCoolingTower::Save(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    TvbkBasicCondenser::Save(AIni, Section);
    AIni.WriteFloat(Section, "CT_TcNom", TcNom);
    AIni.WriteFloat(Section, "CT_LGNom", LGNom);
    AIni.WriteFloat(Section, "CT_DTNom", DTNom);
}

void TvbkCoolingTower::SetCondenserDesignValues(double ATcNom, double ADTNom, double ALGNom, double AQcNom,
                                                double AWFanNom, double AWpumpNom)
{
    const TvbkStdValues& s = StdValues();
    TcNom = ATcNom;
    DTNom = ADTNom;
    LGNom = ALGNom;
    MFillNom = s.StdCondMFill;
    DTApproachNom = s.StdCondDTApproachTcTwiCTSI;
    DTwNom = s.StdCondDTWaterCTSI;
    FQNom = AQcNom;
    FWPumpNom = AWpumpNom;
    FWFanNom = AWFanNom;
    const double W = FWFanNom + FWPumpNom;
    // Keeps the pump share in step with the given powers, 500 W of 2000 W being 0.25, because
    // StandardCondenser splits its power with it.
    FPumpPowerFraction = IsZero(W) ? 0.0 : AWpumpNom / W;
    InitExchanger();
}

void TvbkCoolingTower::StandardCondenser(double NominalQc, double NominalTc, double, double)
{
    const TvbkStdValues& s = StdValues();
    FQNom = NominalQc;
    TcNom = NominalTc;
    const double W = s.StdCondWFanNomPctCT / 100.0 * NominalQc;
    FWPumpNom = W * FPumpPowerFraction;
    FWFanNom = W - FWPumpNom;
    LGNom = s.StdCondLG;
    DTApproachNom = s.StdCondDTApproachTcTwiCTSI;
    DTwNom = s.StdCondDTWaterCTSI;
    DTNom = s.StdCondDTNomCTSI;
    MFillNom = s.StdCondMFill;
    InitExchanger();
}

// Integrates CpWater dT / (hs - ha) over the water range with the four-point Chebyshev rule; water
// from 25 to 30 degC is sampled at 25.5, 27, 28 and 29.5 degC. Water above 100 degC is replaced
// before the saturation enthalpies are taken: 120 and 110 become 50 and 45.
double TvbkCoolingTower::MerkelNumber(double Twb, double Twi, double Two, double LG) const
{
    if (Twi > 100.0)
        Twi = 50.0;
    if (Two > 100.0)
        Two = Twi - 5.0;
    const double R = Twi - Two;
    if (R <= 0.0)
        return 0.0;
    const double ha_in = HSat(Twb);
    double sum = 0.0;
    for (double f : {0.1, 0.4, 0.6, 0.9}) {
        const double hs = HSat(Two + f * R);
        // Heat balance of the counterflow: from the cold-water end on, the air gains LG x CpWater
        // for each kelvin of water temperature.
        const double ha = ha_in + f * LG * CpWater * R;
        sum += 1.0 / (hs - ha);
    }
    return CpWater * R / 4.0 * sum;
}

// Positive when the fill offers more than the duty needs. FT_wb, FT_wi and FT_wo must be set
// first, and a corrected FT_wo stays for the next evaluation.
double TvbkCoolingTower::MerkelResidual(double LG)
{
    const double Mefill = LG > 0.0 ? FCDesign * std::pow(LG, MFillNom) : 0.0;
    const double hwi = HSat(FT_wi);
    const double hwb = HSat(FT_wb);
    // At this ratio the air leaves saturated at FT_wi: 21000 J/kg over a 5 K range gives 1.0.
    FLG_max = SameValue(FT_wi, FT_wo) ? 0.0 : (hwi - hwb) / ((FT_wi - FT_wo) * CpWater);
    FLG_max = std::max(FLG_max, 0.1);
    LG = std::min(LG, FLG_max);
    // Reached mainly when the floor of 0.1 lies above the true limit: 1680 J/kg over 5 K allows
    // 0.08, so at 0.1 the range shrinks to 4 K. The negated test also catches NaN.
    if (!(hwi > hwb + LG * CpWater * (FT_wi - FT_wo)))
        FT_wo = FT_wi - (hwi - hwb) / (LG * CpWater);  // the air would leave above saturation
    FT_wo = std::min(FT_wo, FT_wi);
    return Mefill - MerkelNumber(FT_wb, FT_wi, FT_wo, LG);
}

// Apart from the returned ratio, the search leaves FT_wo and FLG_max behind, which CalcCondenser
// reads afterwards.
double TvbkCoolingTower::LG_Merkel(double Twb, double Twi, double Two)
{
    FT_wb = Twb;
    FT_wi = Twi;
    FT_wo = Two;
    double LG = 2.0;
    try {
        if (Brent1Obj(LG, 1e-6, 40, [this](double X) { return MerkelResidual(X); }, 0.1, 100.0))
            return LG;
    } catch (...) {
        // no root on [0.1, 100], too many steps or a fault of the residual
    }
    return LGNom;
}

TvbkAmb TvbkCoolingTower::CalcCondenser(double Tc, double Qc, TvbkAmb CondAmb, bool AllowCapAbove100)
{
    if (!FInitialized)
        InitExchanger();
    const double Twb = CondAmb.Twb;
    // Neither water temperature may fall below the wet bulb, the limit of evaporative cooling; Two
    // is held to it in the call below.
    const double Twi = std::max(Tc - DTApproachNom, Twb);
    const double Two = Twi - Qc / (FmwDesign * CpWater);
    double LG = LG_Merkel(Twb, Twi, std::max(Twb, Two));
    LG = std::max(std::min(LG, FLG_max), 0.1);
    FLG_new = LG;

    const double ma = FmwDesign / LG;
    // The water flow stays at its design value and only the air flow follows the load, so this
    // equals LGNom / LG: 1.25 / 2.5 gives 0.5.
    FCapacity = ma / FmaDesign;
    // Uses the FT_wo left by the search, so Q falls below Qc when the tower cannot carry the load.
    const double Q = FmwDesign * CpWater * (FT_wi - FT_wo);

    const double Tdry = CondAmb.Tdry + 273.15;
    FHumAir.IWTRH(Tdry, CondAmb.RH / 100.0, FI_in, Fw_in);
    // The air takes up Q and is assumed to leave saturated, which fixes its humidity and
    // temperature from the enthalpy alone.
    FI_out = (Q + ma * FI_in) / ma;
    Fw_out = FHumAir.WSatI(FI_out);
    // The evaporated water is the humidity gain of the air; a loss counts as 0.
    FmWater = std::max(ma * (Fw_out - Fw_in), 0.0);
    FTa_out = FHumAir.TSatW(Fw_out) - 273.15;
    FVAir = ma / FHumAir.RhoWetTW(Tdry, Fw_in);

    CalcAuxPower(AllowCapAbove100);
    return WetBulbAmbient(CondAmb);
}

double TvbkCoolingTower::QcCap100(double Tc, TvbkAmb CondAmb)
{
    if (!FInitialized)
        InitExchanger();
    FCapacity = 1.0;
    FT_wb = CondAmb.Twb;
    FT_wi = Tc - DTApproachNom;
    // At capacity 1 the ratio is LGNom, limited by the FLG_max of the last InitExchanger or
    // MerkelResidual.
    FLG_new = std::min(FmwDesign / (FCapacity * FmaDesign), FLG_max);
    // Lets the air leave saturated at FT_wi, so the heat is the air flow times the enthalpy
    // difference: 10 kg/s of water at a ratio of 1.25 and 30000 J/kg give 240000 W.
    FT_wo = FT_wi - (HSat(FT_wi) - HSat(FT_wb)) / (FLG_new * CpWater);
    const double result = FmwDesign * CpWater * (FT_wi - FT_wo);
    CalcAuxPower(true);
    return result;
}

double TvbkCoolingTower::TcGuess(double, const TvbkAmb& CondAmb, double)
{
    return CondAmb.Twb + DTNom;
}
