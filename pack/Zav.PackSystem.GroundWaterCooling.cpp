/*
 * Turns the ground-water settings into a pump power for single loads and into a yearly energy
 * balance. A run must begin with InitGw, which fixes the reference temperature, the water's
 * temperature rise and the flow constant; PowerConsumptionSI then only reads these, so it can be
 * called for any number of loads. ThermalBalance closes the run by reading the delivered cooling
 * energy from the results and adding its own figures to them. Divisions by settings go through
 * PositiveDivide, so an unusable setting ends as 0 and not as an infinity or a negative flow.
 */
#include "Zav.PackSystem.GroundWaterCooling.h"

#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.PackSystem.ResultsStore.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double WaterCp = 4180.0;       // J/(kg K)
constexpr double WaterDensity = 1000.0;  // kg/m³

// In SI units. The constructor starts from these values, and LoadPositive falls back to four of
// them. With both default temperatures the water warms by 289.15 - 282.15 = 7 K.
constexpr double DefaultEtaStorage = 0.8;
constexpr double DefaultTCoolOut = 289.15;
constexpr double DefaultDTHotOut = 1.0;
constexpr double DefaultDPFlow = 200000.0;
constexpr double DefaultEtaPump = 0.5;
constexpr double DefaultCOPBalanceCooler = 20.0;
constexpr double DefaultCustomTGround = 282.15;

// A / B, or 0 when B is not positive or the quotient is not finite.
double PositiveDivide(double A, double B)
{
    // Written as a negated comparison so that a NaN divisor is caught too; B <= 0.0 would let it
    // through.
    if (!(B > 0.0))
        return 0.0;
    const double q = A / B;
    return std::isfinite(q) ? q : 0.0;
}

// Loads Value under Key; a stored value of 0 or below gives the creation
// default back.
template <class T>
void LoadPositive(T& Value, double Default, TvbkBinaryIniFile& AIni, const std::string& Section,
                  const std::string& Key)
{
    Value.LoadFromIni(AIni, Section, Key);
    // The negated test also replaces a NaN by the default.
    if (!(Value.GetSIValue() > 0.0))
        Value.Assign(T(Default));
}

size_t MonthIndex(int Index)
{
    // The check has to come before the cast: index 0 would otherwise wrap to a huge unsigned
    // value. Month 12 gives slot 11.
    if (Index < 1 || Index > 12)
        throw EListError("Month out of range (" + std::to_string(Index) + ")");
    return static_cast<size_t>(Index - 1);
}

}  // namespace

// QeDim starts at 0, which makes the flow constant and so the pump power 0 until a design load is
// set. The reference temperature of 0 K is replaced by InitGw.
TvbkGroundWaterCooling::TvbkGroundWaterCooling()
    : Feta_storage(std::make_unique<TvbkNoUnit>(DefaultEtaStorage)),
      FT_gw_cool_out(std::make_unique<TvbkTemperature>(DefaultTCoolOut)),
      FDT_gw_hot_out(std::make_unique<TvbkTemperatureDiff>(DefaultDTHotOut)),
      FDP_gw_flow(std::make_unique<TvbkPressureDiff>(DefaultDPFlow)),
      Feta_pump(std::make_unique<TvbkNoUnit>(DefaultEtaPump)),
      FCOP_balance_cooler(std::make_unique<TvbkNoUnit>(DefaultCOPBalanceCooler)),
      FQeDim(std::make_unique<TvbkCoolingCapacity>(0.0)),
      FT_gw_reference(std::make_unique<TvbkTemperature>(0.0)),
      FCustomTGround(std::make_unique<TvbkTemperature>(DefaultCustomTGround))
{
}

TvbkGroundWaterCooling::~TvbkGroundWaterCooling() = default;

// Copies into the existing value objects and keeps the pointers, so references handed out by the
// accessors stay valid. The flow constant is not copied; InitGw has to run before the copy can
// give a pump power.
void TvbkGroundWaterCooling::Assign(const TvbkGroundWaterCooling& AGroundWaterCooling)
{
    if (&AGroundWaterCooling == this)
        return;
    const TvbkGroundWaterCooling& s = AGroundWaterCooling;
    Feta_storage->Assign(*s.Feta_storage);
    FT_gw_cool_out->Assign(*s.FT_gw_cool_out);
    FDT_gw_hot_out->Assign(*s.FDT_gw_hot_out);
    FDP_gw_flow->Assign(*s.FDP_gw_flow);
    Feta_pump->Assign(*s.Feta_pump);
    FCOP_balance_cooler->Assign(*s.FCOP_balance_cooler);
    FQeDim->Assign(*s.FQeDim);
    FT_gw_reference->Assign(*s.FT_gw_reference);
    FGW_Months = s.FGW_Months;
    FEnabled = s.FEnabled;
    FUseCustomTGround = s.FUseCustomTGround;
    FCustomTGround->Assign(*s.FCustomTGround);
}

bool TvbkGroundWaterCooling::GW_Month(int Index) const
{
    return FGW_Months[MonthIndex(Index)];
}

void TvbkGroundWaterCooling::SetGW_Month(int Index, bool Value)
{
    FGW_Months[MonthIndex(Index)] = Value;
}

void TvbkGroundWaterCooling::InitGw(double TGround)
{
    if (FUseCustomTGround || !(TGround > 0.0))
        TGround = FCustomTGround->GetSIValue();
    // Overwrites whatever reference temperature was loaded or assigned. The temperature rise below
    // is taken from it, so this has to come first.
    FT_gw_reference->SetSIValue(TGround);
    FECool = 0.0;
    FEBalance = 0.0;
    FEPumpBalance = 0.0;
    FEFanBalance = 0.0;
    FDT_cool = FT_gw_cool_out->GetSIValue() - FT_gw_reference->GetSIValue();
    // The design mass flow over the square root of the design pressure drop.
    const double designFlow = PositiveDivide(FQeDim->GetSIValue(), FDT_cool * WaterCp);
    const double dp = FDP_gw_flow->GetSIValue();
    // For QeDim = 29260 W and a 7 K rise the design flow is 29260 / (7 * 4180) = 1 kg/s; at 200000
    // Pa the constant is 1 / 447.2 = 0.002236.
    FKpipe = dp > 0.0 ? PositiveDivide(designFlow, std::sqrt(dp)) : 0.0;
}

// Power follows the cube of the load. With the 1 kg/s design above and a pump efficiency of 0.5,
// full load needs 200000 * 0.001 / 0.5 = 400 W; half load has r * r = 50000 Pa and 0.0005 m³/s, so
// 50 W.
double TvbkGroundWaterCooling::PowerConsumptionSI(double QeGw) const
{
    const double Q = std::min(QeGw, FQeDim->GetSIValue());
    // A zero flow constant means InitGw found no usable design point; returning here also keeps
    // the division by FKpipe below valid.
    if (!(Q > 0.0) || !(FKpipe > 0.0))
        return 0.0;
    const double m = PositiveDivide(Q, FDT_cool * WaterCp);  // kg/s
    const double r = m / FKpipe;
    // The pressure drop grows with the square of the flow; times the
    // volume flow, over the pump efficiency.
    return PositiveDivide(r * r * (m / WaterDensity), Feta_pump->GetSIValue());
}

void TvbkGroundWaterCooling::ThermalBalance(TvbkSystemResultsStoreList& SysResults)
{
    if (!FEnabled)
        return;
    FECool = SysResults.EYearQeDelGround;
    const double dtCool = FT_gw_cool_out->GetSIValue() - FT_gw_reference->GetSIValue();
    // Energy over heat per kg gives kg, and the density turns that into m³: 29.26 GJ at a 7 K rise
    // is 1000 m³.
    FVYearCool = PositiveDivide(FECool, dtCool * WaterCp) / WaterDensity;
    FEBalance = Feta_storage->GetSIValue() * FECool;
    // The balance water is warmed by its own, usually different, difference: 0.8 * 29.26 GJ at 1 K
    // needs 5600 m³.
    FVYearBalance = PositiveDivide(FEBalance, FDT_gw_hot_out->GetSIValue() * WaterCp) / WaterDensity;
    // Volume times pressure drop is already an energy in J: 5600 m³ * 200000 Pa / 0.5 = 2.24 GJ.
    FEPumpBalance = PositiveDivide(FVYearBalance * FDP_gw_flow->GetSIValue(), Feta_pump->GetSIValue());
    FEFanBalance = PositiveDivide(FEBalance, FCOP_balance_cooler->GetSIValue());
    SysResults.AddBalance(FEBalance, FEPumpBalance, FEFanBalance, FVYearCool, FVYearBalance);
}

void TvbkGroundWaterCooling::LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    // These two are taken as stored, without a fallback: a storage share of 0 is a valid choice
    // and gives a balance of 0.
    Feta_storage->LoadFromIni(AIni, Section, "eta_storage");
    FT_gw_cool_out->LoadFromIni(AIni, Section, "T_gw_cool_out");
    LoadPositive(*FDT_gw_hot_out, DefaultDTHotOut, AIni, Section, "DT_gw_hot_out");
    LoadPositive(*FDP_gw_flow, DefaultDPFlow, AIni, Section, "DP_gw_flow");
    LoadPositive(*Feta_pump, DefaultEtaPump, AIni, Section, "eta_pump");
    LoadPositive(*FCOP_balance_cooler, DefaultCOPBalanceCooler, AIni, Section, "COP_balance_cooler");
    FQeDim->LoadFromIni(AIni, Section, "QeDim");
    FT_gw_reference->LoadFromIni(AIni, Section, "T_gw_reference");
    for (int i = 1; i <= 12; ++i)
        FGW_Months[static_cast<size_t>(i - 1)] = AIni.ReadBool(Section, "GW_Month_" + std::to_string(i), true);
    FEnabled = AIni.ReadBool(Section, "Enabled", false);
    FUseCustomTGround = AIni.ReadBool(Section, "UseCustomTGround", false);
    FCustomTGround->LoadFromIni(AIni, Section, "CustomTGround");
}

// The keys must match those in LoadFromIni. A new setting needs a line here, in LoadFromIni and in
// Assign.
void TvbkGroundWaterCooling::SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    Feta_storage->SaveToIni(AIni, Section, "eta_storage");
    FT_gw_cool_out->SaveToIni(AIni, Section, "T_gw_cool_out");
    FDT_gw_hot_out->SaveToIni(AIni, Section, "DT_gw_hot_out");
    FDP_gw_flow->SaveToIni(AIni, Section, "DP_gw_flow");
    Feta_pump->SaveToIni(AIni, Section, "eta_pump");
    FCOP_balance_cooler->SaveToIni(AIni, Section, "COP_balance_cooler");
    FQeDim->SaveToIni(AIni, Section, "QeDim");
    FT_gw_reference->SaveToIni(AIni, Section, "T_gw_reference");
    for (int i = 1; i <= 12; ++i)
        AIni.WriteBool(Section, "GW_Month_" + std::to_string(i), FGW_Months[static_cast<size_t>(i - 1)]);
    AIni.WriteBool(Section, "Enabled", FEnabled);
    AIni.WriteBool(Section, "UseCustomTGround", FUseCustomTGround);
    FCustomTGround->SaveToIni(AIni, Section, "CustomTGround");
}
