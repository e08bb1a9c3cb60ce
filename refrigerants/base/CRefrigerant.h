// TRefrigerant: the abstract fluid of the refrigerant property engine.
//
// Every refrigerant is one class derived from TRefrigerant, directly (fluids
// on their own equations) or through an equation-of-state family. A fluid
// supplies only its primary equations; the base derives every saturation,
// single-phase, two-phase and inverse property from them (CRefrigerant.cpp).
// All quantities are SI (K, Pa, m3/kg, J/kg, J/(kg K), Pa s, W/(m K), m/s).
//
// Writing a fluid class
// ---------------------
// 1. Derive through TRefrigerantClassIdentity, naming the fluid class itself
//    and its parent (TRefrigerant or an equation-of-state family):
//
//        class TRefrigR717 : public TRefrigerantClassIdentity<TRefrigR717> { ... };
//        class TRefrigR22 : public TRefrigerantClassIdentity<TRefrigR22, TMartinHou> { ... };
//
//    and give the class its class-level identity as static functions:
//
//        static std::string ClassRNumber();        // "R717"
//        static std::string ClassFormula();        // "NH3", or the composition text of a blend
//        static std::string ClassChemicalName();   // "Ammonia"
//        static TCategorySet ClassCategory();      // {TCategories::Pure, TCategories::Natural}
//        static TRefrigNameAliases ClassRNumberAliases();   // optional; empty by default
//
//    The template answers the instance operations RNumber(), Formula(),
//    ChemicalName(), Category() and RNumberAliases() from them, so identity
//    is reachable both without an instance and through any instance.
//
// 2. Register the class: RefrigerantClassOf<TRefrigR717>() returns the one
//    static descriptor (TRefrigerantClass) of the class, holding the five
//    identity functions and the factory Create. The refrigerant wrapper
//    keeps the registry, a table from internal number to descriptor, e.g.
//        { 17, &RefrigerantClassOf<TRefrigR717>() }
//    and reads every class's identity from it without creating a fluid. The
//    table is explicit (no self-registration by static objects, which the
//    linker drops from static libraries).
//
// 3. The default constructor is the virtual constructor's body: the base's
//    constructor (defaults below) and the family's run first; the fluid's
//    constructor then stores its constants: FInternalNumber, FTCK, FTMIN,
//    FTMax, FPCK, FPMax, FVCK, FRMOL, FRefTer, FRefFys, FRefGwp, FGWP,
//    FGWP_20, FAtmLifetimeYr, FChemicalType, FSafetyLevel, the three diagram
//    records, and where they apply FHRef/FSRef, FSupportLiq, FLiquidEos,
//    FTRef, FNumComponents and FConcentrations. FLiquidEos (true by default)
//    is false for a fluid whose equation of state does not give a sound
//    subcooled liquid: within 1 % of the latent heat of HBubT at 5 K
//    subcooling over its saturation range; FLiquidEosTMin (0 by default) is
//    the temperature from which a fluid's equation of state holds in the
//    liquid when it does so over part of its range only.
//
// 4. Override the primary equations (pure virtual here), itself or through
//    its family: PDewT, DPDewDT, PTV, HTV, STV, MuGasTP, CondGasTP, VBubT,
//    MuBubT, CondBubT. HTV must add FH0 and STV must add FS0, so that the
//    reference state applies to every derived property. Any other operation
//    has a working base body and may be replaced (e.g. PBubT, HBubT of a
//    blend); a replacement keeps the arguments, units and the not-defined
//    convention (NotDefValue). The gas-cooler operations throw
//    ERefrigerantAbstractError unless a fluid implements them.
//
// Conventions of the operations: xLiqGas = 0 selects the liquid root of the
// equation of state, any other value the vapour root; a guess (TGuess,
// VGuess, PGuess, HGuess, SGuess) counts only when greater than 0 (pass -1
// for none). An iteration that does not converge within MaxIter, and an
// operation whose input from another operation is NotDefValue, answer
// NotDefValue. Floating-point faults raise EMathError (Zav.Base.CheckedMath.h).
// A fluid object is used by one thread at a time.
#pragma once

#include "Refrig.CommonTypes.h"
#include "Zav.Base.CheckedMath.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

class TRefrigerant;

// Raised when an operation that a fluid does not implement is called.
class ERefrigerantAbstractError : public std::logic_error {
public:
    explicit ERefrigerantAbstractError(const std::string& operation);
};

// Class-level identity and virtual constructor of one fluid class.
struct TRefrigerantClass {
    std::string (*RNumber)();
    TRefrigNameAliases (*RNumberAliases)();
    std::string (*Formula)();
    std::string (*ChemicalName)();
    TCategorySet (*Category)();
    std::unique_ptr<TRefrigerant> (*Create)();
};

class TRefrigerant {
public:
    virtual ~TRefrigerant() = default;

    // ---- properties --------------------------------------------------------
    int MaxIter() const { return FMaxIter; }
    void SetMaxIter(int Value)
    {
        FMaxIter = Value;
        StateChanged();
    }
    int InternalNumber() const { return FInternalNumber; }
    double TCK() const { return FTCK; }
    double TMIN() const { return FTMIN; }
    double TMax() const { return FTMax; }
    double PCK() const { return FPCK; }
    double PMax() const { return FPMax; }
    double VCK() const { return FVCK; }
    double RMOL() const { return FRMOL; }
    // PDewT at TMIN, computed on every read.
    double PMin();
    const std::string& RefTer() const { return FRefTer; }
    const std::string& RefFys() const { return FRefFys; }
    const std::string& RefGwp() const { return FRefGwp; }
    double GWP100() const { return FGWP; }
    // The larger of the 20-year and the 100-year value.
    double GWP20() const { return FGWP_20 > FGWP ? FGWP_20 : FGWP; }
    double AtmLifetimeYears() const { return FAtmLifetimeYr; }
    TInitDiagramVals InitDiagramVals() const { return FInitDiagramVals; }
    TInitDiagramValsTs InitDiagramValsTs() const { return FInitDiagramValsTs; }
    TInitDiagramValsHs InitDiagramValsHs() const { return FInitDiagramValsHs; }
    int NumComponents() const { return FNumComponents; }
    bool SupportLiq() const { return FSupportLiq; }
    // True when the equation of state holds in the subcooled liquid below
    // TCK; otherwise the liquid comes from the saturated liquid (see VLiqTP).
    bool LiquidEos() const { return FLiquidEos; }
    TRefCompositionSet ChemicalType() const { return FChemicalType; }
    TRefSafety SafetyLevel() const { return FSafetyLevel; }
    const TConcentrationVector& VapourComposition() const { return FVapourComposition; }
    void SetVapourComposition(const TConcentrationVector& Value)
    {
        FVapourComposition = Value;
        StateChanged();
    }
    const TConcentrationVector& LiquidComposition() const { return FLiquidComposition; }
    void SetLiquidComposition(const TConcentrationVector& Value)
    {
        FLiquidComposition = Value;
        StateChanged();
    }
    const TConcentrationVector& Concentrations() const { return FConcentrations; }
    void SetConcentrations(const TConcentrationVector& Value)
    {
        FConcentrations = Value;
        StateChanged();
    }
    const THSReferenceInfo& HSReferenceInfo() const { return FHSReferenceInfo; }
    // Names the fluid object and the state its setters left it in: a new
    // number, never used before in the process, with every setter that
    // can change an answer. Equal stamps give equal answers.
    std::uint64_t StateStamp() const { return FStateStamp; }
    // Takes a new state stamp without changing the fluid: whatever answers
    // it keeps are asked anew.
    void ForgetKeptAnswers() { StateChanged(); }

    // ---- accessors ---------------------------------------------------------
    // RNumber + ", " + Formula + ", " + ChemicalName.
    virtual std::string FullName() const;
    virtual void SetHRef(double Value);
    virtual void SetSRef(double Value);
    virtual void SetTRef(double Value);
    virtual double HRef() const;
    virtual double SRef() const;
    virtual double TRef() const;
    virtual void SetH0(double Value);
    virtual void SetS0(double Value);
    virtual double H0() const;
    virtual double S0() const;
    // Stores Value and applies the reference state: sets FH0 and FS0 from
    // the fluid's unshifted properties (hsDefault, hsNBP: both 0; hsASHRAE:
    // saturated liquid at 233.15 K gets h = 0, s = 0 if TCK > 233.15 K;
    // hsIIR: saturated liquid at 273.15 K gets 200000 J/kg, 1000 J/(kg K);
    // hsSatLiq: saturated liquid at Value.T gets Value.H, Value.S if
    // Value.T < TCK; hsTP: vapour-root state (Value.T, Value.P) gets Value.H,
    // Value.S). Never fails: an offset whose evaluation fails, is not
    // defined or exceeds 1e20 in magnitude is 0.
    virtual void SetHSReferenceInfo(const THSReferenceInfo& Value);

    // ---- identity (answered by the class, see TRefrigerantClassIdentity) ---
    virtual std::string RNumber() const = 0;
    virtual TRefrigNameAliases RNumberAliases() const;
    virtual std::string Formula() const = 0;
    virtual std::string ChemicalName() const = 0;
    virtual TCategorySet Category() const = 0;
    // The base class's (empty) alias list; fluid classes hide it with their own.
    static TRefrigNameAliases ClassRNumberAliases() { return {}; }

    // FConcentrations; the mixture model replaces it.
    virtual TConcentrationVector ConcentrationsWeight();

    // ---- primary equations (every fluid implements them) -------------------
    virtual double PDewT(double T) = 0;    // dew-point pressure
    virtual double DPDewDT(double T) = 0;  // slope of the dew-point curve, Pa/K
    virtual double PTV(double T, double V, std::uint8_t xLiqGas) = 0;
    virtual double HTV(double T, double V, std::uint8_t xLiqGas) = 0;  // includes FH0
    virtual double STV(double T, double V, std::uint8_t xLiqGas) = 0;  // includes FS0
    virtual double MuGasT(double T);  // dilute gas; base: NotDefValue
    virtual double MuGasTP(double T, double P) = 0;
    virtual double CondGasT(double T);  // dilute gas; base: NotDefValue
    virtual double CondGasTP(double T, double P) = 0;
    virtual double c0IntT_T(double T, std::uint8_t xLiqGas);     // base: NotDefValue
    virtual double c0IntDivT_T(double T, std::uint8_t xLiqGas);  // base: NotDefValue
    virtual double Energy_Antiderivative(double T, double V, std::uint8_t xLiqGas);   // base: NotDefValue
    virtual double Entropy_Antiderivative(double T, double V, std::uint8_t xLiqGas);  // base: NotDefValue
    virtual double PBubT(double T);  // base: PDewT
    virtual double VBubT(double T) = 0;
    virtual double MuBubT(double T) = 0;
    virtual double CondBubT(double T) = 0;

    // ---- saturation ----------------------------------------------------------
    virtual double RT(double T);  // latent heat by Clapeyron; zeotropic: NotDefValue
    virtual double TDewP(double P, double TGuess);
    virtual double VDewT(double T, double VGuess);
    virtual double VDewP(double P, double TGuess, double VGuess);
    virtual double HDewT(double T, double VGuess);
    virtual double HDewP(double P, double TGuess, double VGuess);
    virtual double SDewT(double T, double VGuess);
    virtual double SDewP(double P, double TGuess, double VGuess);
    virtual double TDewV(double V, double TGuess);
    virtual double CpDewT(double T);
    virtual double MuDewT(double T);
    virtual double CondDewT(double T);
    virtual void TPVDewS(double S, double& T, double& P, double& V, double TGuess);

    // ---- single phase ----------------------------------------------------------
    virtual void TVSP(double S, double P, double& T, double& V, std::uint8_t xLiqGas, double TGuess, double VGuess);
    virtual void TVHP(double H, double P, double& T, double& V, std::uint8_t xLiqGas, double TGuess, double VGuess);
    virtual void TVHS(double H, double S, double& T, double& V, std::uint8_t xLiqGas, double TGuess, double VGuess);
    virtual double TVP(double V, double P, std::uint8_t xLiqGas, double TGuess);
    virtual double TSV(double S, double V, std::uint8_t xLiqGas, double TGuess);
    virtual double THV(double H, double V, std::uint8_t xLiqGas, double TGuess);
    virtual double PHT(double H, double T, std::uint8_t xLiqGas, double PGuess);
    virtual double VTP(double T, double P, std::uint8_t xLiqGas, double VGuess);
    virtual double VTS(double T, double S, std::uint8_t xLiqGas, double VGuess);
    virtual double HTP(double T, double P, std::uint8_t xLiqGas, double VGuess);
    virtual double STP(double T, double P, std::uint8_t xLiqGas, double VGuess);
    virtual double CpGasTP(double T, double P, double VGuess);
    virtual double CvGasTV(double T, double V);
    virtual double SoundVelocityTVP(double T, double V, double P);
    virtual double IsentExpTV(double T, double V);

    // ---- saturated liquid --------------------------------------------------------
    virtual double HBubT(double T, double VGuess);  // zeotropic: NotDefValue
    virtual double HBubP(double P, double TGuess, double VGuess);
    virtual double SBubT(double T, double VGuess);  // zeotropic: NotDefValue
    virtual double SBubP(double P, double TGuess, double VGuess);
    virtual double TBubP(double P, double TGuess);
    virtual double VBubP(double P, double TGuess);
    virtual double TBubV(double V, double TGuess);
    virtual double TBubH(double H, double TGuess);
    virtual double TBubS(double S, double TGuess);
    // The compressed liquid. Below TCK a fluid whose equation of state does
    // not hold in the liquid (LiquidEos false) answers it from the saturated
    // liquid at the same temperature, as engineering property programs do:
    // v = VBubT(T), h = HBubT(T) + v (P - PBubT(T)), s = SBubT(T) (bubble
    // values for a zeotropic blend); HTP, STP, VTP with the liquid flag and
    // the liquid inversions (TVHP, TVSP, TVLiqSP, TVP, VTS, PHT) use and
    // invert the same functions. Otherwise, and at or above TCK, the liquid
    // root of the equation of state (LiquidRootTP).
    virtual double VLiqTP(double T, double P, double VGuess);
    // The liquid root of the equation of state by a damped Newton iteration
    // from the saturated-liquid volume (VCK above TCK, where only a fluid
    // with FSupportLiq has one).
    virtual double LiquidRootTP(double T, double P, double VGuess);
    virtual void TVLiqSP(double S, double P, double& T, double& V, double TGuess, double VGuess);
    virtual double CpBubT(double T, double VGuess);

    // The pressure P and the enthalpy (Entropy false) or the entropy Y of
    // the vapour root at (T, V), with their derivatives by T and V, from the
    // equation itself: the vapour inversions take their Newton steps from
    // them. False (the base) where a fluid does not give them; the searches
    // then take difference quotients.
    virtual bool StateDerivativesTV(double T, double V, bool Entropy, double& P, double& PT, double& PV, double& Y,
                                    double& YT, double& YV);

    // ---- partial derivatives (vapour flag, forward differences) ----------------
    virtual double DSDT(double T, double V);
    virtual double DSDV(double T, double V);
    virtual double DPDT(double T, double V);
    virtual double DPDV(double T, double V);
    virtual double DHDT(double T, double V);
    virtual double DHDV(double T, double V);

    // ---- gas cooler (carbon dioxide only; the base throws) ---------------------
    virtual double GetGasCoolerPinch_DTDH_P(double DTDHSink, double Pgc);
    virtual double GetGasCoolerPseudoTc(double Pgc);
    virtual double GetGasCoolerPseudoPc(double TcPseudo);

    // ---- two phase -------------------------------------------------------------
    virtual void TXPH(double P, double H, double& T, double& X, double TGuess);
    virtual void TXPS(double P, double S, double& T, double& X, double TGuess);
    virtual void PXTH(double T, double H, double& P, double& X);
    virtual double XTP(double T, double P);
    virtual double HPX(double P, double X, double HGuess);
    virtual double SPX(double P, double X, double SGuess);
    virtual double VPX(double P, double X, double VGuess);

    // ---- non-virtual -----------------------------------------------------------
    // HTV / STV at (TCK, VCK) on the vapour root.
    double HCK();
    double SCK();
    // exp(Y ln X), defined for X > 0 only (X = 0 raises division by zero,
    // X < 0 an invalid operation, whatever Y is); the engine's one power
    // function, also available without a fluid as ::Power.
    static double Power(double X, double Y) { return ::Power(X, Y); }
    // ln X * 0.434294481903; X <= 0 fails as in Power. Also ::Log10.
    static double Log10(double X) { return ::Log10(X); }

    // ---- public fields ---------------------------------------------------------
    TInitDiagramVals FInitDiagramVals;
    TInitDiagramValsTs FInitDiagramValsTs;
    TInitDiagramValsHs FInitDiagramValsHs;
    bool CheckVals = true;  // read only by the outside-library fluid

protected:
    // Construction defaults: MaxIter 100, no compressed-liquid support,
    // CheckVals true, compositions zero except FConcentrations[1] = 1,
    // one component, FTRef 273.15 K; everything else 0 or empty.
    TRefrigerant();

    // Category tests used by the derived operations.
    bool IsZeotropic() const { return Category().Contains(TCategories::Zeotropic); }
    bool IsFitted() const { return Category().Contains(TCategories::CalcAsFit); }
    bool IsMixture() const { return Category().Contains(TCategories::Mixture); }
    // Specific gas constant 8314.3 / RMOL, J/(kg K), for ideal-gas start values.
    double Rs() const { return RefrigGasConstant / FRMOL; }
    // True when the liquid at T comes from the saturated liquid (see VLiqTP).
    bool LiquidFromSaturation(double T) const { return T < FTCK && (!FLiquidEos || T < FLiquidEosTMin); }
    // Enthalpy and entropy of the liquid from the saturated liquid at T.
    double SaturationLiquidH(double T, double P);
    double SaturationLiquidS(double T, double P);
    // The temperature below TCK at which Liquid(T) (rising with T) equals
    // Target: safeguarded Newton from TGuess, else the bubble temperature of
    // P, halving the bracket of the temperatures seen where the line steps
    // down; NotDefValue when no such temperature lies in [TMIN - 1, TCK).
    template <class TLiquid>
    double LiquidTemperature(TLiquid Liquid, double Target, double P, double TGuess);
    // TVHP, TVSP and TVLiqSP of a liquid below TCK: the temperature at which
    // HTP (or STP) with the liquid flag at P equals Y, and its volume.
    void LiquidTV(bool Entropy, double Y, double P, double& T, double& V, double TGuess);
    // The roots of a volume search: below TCK a vapour root denser than the
    // critical density (at a pressure below PCK), or a liquid root lighter
    // than it, is the other phase's root: NotDefValue.
    // Within 1 % of TCK the stored critical constants need not be the
    // equation's own, and both roots stay.
    double VapourRoot(double T, double P, double V) const
    {
        return (T < 0.99 * FTCK && P < FPCK && V < FVCK) ? NotDefValue : V;
    }
    double LiquidRoot(double T, double V) const { return (T < 0.99 * FTCK && V > FVCK) ? NotDefValue : V; }
    // The saturated vapour's volume at T: the vapour root at PDewT(T), none
    // below 0.99 TCK where that root is denser than the critical density.
    double DewVolume(double T, double VGuess);
    // A latent heat L at T that is not positive below TCK: NotDefValue.
    double PositiveLatentHeat(double T, double L) const
    {
        return (!IsNotDefValue(L) && T < FTCK && !(L > 0.0)) ? NotDefValue : L;
    }

    // Stores the constants of step 3 above from a fluid's data record D
    // (fields InternalNumber, TCK, TMIN, TMax, PCK, PMax, VCK, RMOL, RefTer,
    // RefFys, RefGwp, AtmLifetimeYr, GWP_20, GWP, ChemicalType as
    // TRefCompositionSet bits, SafetyLevel and the three diagram records).
    template <class TData>
    void StoreFluidData(const TData& D)
    {
        FInternalNumber = D.InternalNumber;
        FTCK = D.TCK;
        FTMIN = D.TMIN;
        FTMax = D.TMax;
        FPCK = D.PCK;
        FPMax = D.PMax;
        FVCK = D.VCK;
        FRMOL = D.RMOL;
        FRefTer = D.RefTer;
        FRefFys = D.RefFys;
        FRefGwp = D.RefGwp;
        FAtmLifetimeYr = D.AtmLifetimeYr;
        FGWP_20 = D.GWP_20;
        FGWP = D.GWP;
        FChemicalType = TRefCompositionSet::FromBits(D.ChemicalType);
        FSafetyLevel = D.SafetyLevel;
        FInitDiagramVals = D.InitDiagramVals;
        FInitDiagramValsTs = D.InitDiagramValsTs;
        FInitDiagramValsHs = D.InitDiagramValsHs;
    }

    TConcentrationVector FVapourComposition{};
    TConcentrationVector FLiquidComposition{};
    TConcentrationVector FConcentrations{};
    double FHRef = 0.0;   // reference constant of the fluid's own enthalpy equation
    double FSRef = 0.0;   // reference constant of the fluid's own entropy equation
    double FTRef = 273.15;  // reference temperature of the ideal-gas integrals, K
    double FH0 = 0.0;     // enthalpy offset of the reference state, J/kg
    double FS0 = 0.0;     // entropy offset of the reference state, J/(kg K)
    double FT0 = 0.0;     // further reference temperature (read by no operation)
    std::int32_t FInternalNumber = 0;
    double FTCK = 0.0;    // critical temperature, K
    double FTMIN = 0.0;   // lowest temperature of the equations, K
    double FTMax = 0.0;   // highest valid temperature, K
    double FPCK = 0.0;    // critical pressure, Pa
    double FPMax = 0.0;   // highest valid pressure, Pa
    double FVCK = 0.0;    // critical specific volume, m3/kg
    double FRMOL = 0.0;   // molar mass, kg/kmol
    std::string FRNumber;       // run-time identity (outside-library fluid only)
    std::string FFormula;
    std::string FChemicalName;
    std::string FRefTer;  // source of the thermodynamic equations
    std::string FRefFys;  // source of the transport properties
    std::string FRefGwp;  // source of the global warming potentials
    double FGWP = 0.0;          // 100-year GWP
    double FGWP_20 = 0.0;       // 20-year GWP (0 where none is given)
    double FAtmLifetimeYr = 0.0;
    TCategorySet FCategory;     // run-time category (outside-library fluid only)
    std::int32_t FNumComponents = 1;
    TRefCompositionSet FChemicalType;
    TRefSafety FSafetyLevel = TRefSafety::A1;
    bool FSupportLiq = false;   // equation of state holds in the compressed liquid above TCK
    bool FLiquidEos = true;     // equation of state holds in the subcooled liquid below TCK
    double FLiquidEosTMin = 0.0;  // ... from this temperature on; below it the liquid comes from saturation, K
    std::int32_t FMaxIter = 100;
    THSReferenceInfo FHSReferenceInfo;
    std::uint64_t FStateStamp = 0;

    // Takes a new state stamp: every setter that can change an answer
    // calls it.
    void StateChanged();

private:
    // The last defined answer of a saturation-temperature search, with the
    // state stamp it was found in. A cycle asks the saturation at the same
    // pressure several times in a row: for the dew or bubble enthalpy and
    // for the temperature itself.
    struct TKeptSaturationT {
        std::uint64_t Stamp = 0;
        double P = 0.0;
        double TGuess = 0.0;
        double T = 0.0;
    };
    TKeptSaturationT FKeptTDewP;
    TKeptSaturationT FKeptTBubP;
    double KeptSaturationT(TKeptSaturationT& Kept, bool Dew, double P, double TGuess);
};

// The descriptor of fluid class TFluid (see the header comment).
template <class TFluid>
const TRefrigerantClass& RefrigerantClassOf()
{
    static const TRefrigerantClass Descriptor{
        &TFluid::ClassRNumber,
        &TFluid::ClassRNumberAliases,
        &TFluid::ClassFormula,
        &TFluid::ClassChemicalName,
        &TFluid::ClassCategory,
        []() -> std::unique_ptr<TRefrigerant> { return std::make_unique<TFluid>(); },
    };
    return Descriptor;
}

// Answers the identity operations of an instance from the static class
// functions of TFluid. TParent is TRefrigerant or an equation-of-state family.
template <class TFluid, class TParent = TRefrigerant>
class TRefrigerantClassIdentity : public TParent {
public:
    using TParent::TParent;

    std::string RNumber() const override { return TFluid::ClassRNumber(); }
    TRefrigNameAliases RNumberAliases() const override { return TFluid::ClassRNumberAliases(); }
    std::string Formula() const override { return TFluid::ClassFormula(); }
    std::string ChemicalName() const override { return TFluid::ClassChemicalName(); }
    TCategorySet Category() const override { return TFluid::ClassCategory(); }
};
