// TRefrigerantWrapper: the one entry to refrigerant properties.
//
// A caller creates its own wrapper, chooses a fluid (by R-number or alias,
// internal number, formula, chemical name or full name) and asks property
// questions. The wrapper owns the chosen fluid object, created through its
// registry of the 63 built-in fluid classes (internal numbers 1 to 63), or,
// after switching RefProp on, one of the 65 fluids of the outside property
// library.
//
// Units: every property operation converts its arguments from the wrapper's
// display units into SI, asks the fluid and converts the result back. A new
// wrapper has SI units (K, Pa, m3/kg, J/kg, J/(kg K), Pa s, W/(m K), m/s),
// where every conversion is the identity. Start values (TGuess, VGuess, ...)
// are always SI and never converted.
//
// Failures: no property operation throws. With no fluid chosen, or when the
// fluid's calculation raises or leaves a floating-point fault flagged, the
// result (or every output argument) is NotDefValue (-1.1e38). A not-defined
// value that the fluid returns itself passes through unconverted.
//
// Refusals: before it asks the fluid, the wrapper answers NotDefValue for an
// input that no fluid can answer: a non-finite argument, a temperature,
// pressure or volume at or below 0, an enthalpy of 1e8 J/kg or more in
// magnitude, an entropy of 1e6 J/(kg K) or more, and, for a saturation or
// two-phase operation, a temperature above the fluid's critical temperature
// or a pressure above its critical pressure. A temperature result outside
// the fluid's range (more than 1 K below TMIN or above 1.5 TMax) and a
// pressure, volume or latent heat result at or below 0 answer NotDefValue
// too. Limits a fluid does not have (0) are not checked.
//
// Values the wrapper does not pass on (GWP, safety class, lifetime, ...) are
// read from the public field Refrigerant directly, in SI.
//
// An instance is used by one thread at a time.
#pragma once

#include "CPropertyMemo.h"
#include "CRefrigerant.h"
#include "Refrig.CommonTypes.h"
#include "Zav.Base.StringList.h"
#include "vbkUnitConv.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

class TRefrigerantWrapper;

// Called with the wrapper as sender.
using TRefrigWrapperNotifyEvent = std::function<void(TRefrigerantWrapper* Sender)>;

// Number of built-in fluids and of rows in outside-library mode.
inline constexpr int RefrigWrapperBuiltInCount = 63;
inline constexpr int RefrigWrapperRefPropCount = 65;

// The registry: the class of built-in fluid N (1 to 63), nullptr for any
// other N. Class-level identity is read from it without creating a fluid.
const TRefrigerantClass* RefrigerantRegistryClass(int N);

class TRefrigerantWrapper {
public:
    // An empty wrapper with built-in fluids; no fluid chosen, Error true.
    TRefrigerantWrapper();
    // Mode IsRefProp, FluidsDir FDir and MixFile MFile (stored unchanged),
    // then ARNumber written to RNumber.
    TRefrigerantWrapper(const std::string& ARNumber, bool IsRefProp, const std::string& FDir,
                        const std::string& MFile);
    virtual ~TRefrigerantWrapper();
    TRefrigerantWrapper(const TRefrigerantWrapper&) = delete;
    TRefrigerantWrapper& operator=(const TRefrigerantWrapper&) = delete;

    // Copies FluidsDir, MixFile, the mode, the nine units and (when ARef has
    // a fluid) the fluid by R-number with its reference state. Events,
    // CheckVals and compositions are not copied.
    void Assign(const TRefrigerantWrapper& ARef);

    // ---- choosing a fluid ----------------------------------------------------
    // The chosen fluid's internal number (1000 for an outside-library fluid),
    // NotDefInt when none. A write chooses that row of the name table.
    int InternalNumber() const;
    void SetInternalNumber(int Value);
    // R-number of the chosen fluid, "N/A" when none. A write chooses by
    // R-number or alias, ignoring case (blanks count).
    std::string RNumber() const;
    void SetRNumber(const std::string& Value);
    std::string Formula() const;
    void SetFormula(const std::string& Value);
    std::string ChemicalName() const;
    void SetChemicalName(const std::string& Value);
    // The fluid's own full name (uncut); a write chooses by full name, cut as
    // the name table holds it or uncut as read here.
    std::string FullName() const;
    void SetFullName(const std::string& Value);
    const std::string& FluidsDir() const { return FFluidsDir; }
    void SetFluidsDir(const std::string& Value) { FFluidsDir = Value; }
    const std::string& MixFile() const { return FMixFile; }
    void SetMixFile(const std::string& Value) { FMixFile = Value; }
    // False: built-in fluids; true: the outside library's fluids. Switching
    // on needs the folder FluidsDir and the file FluidsDir + MixFile; else
    // LoadedError is set and the mode stays. An accepted switch rebuilds the
    // name table, returns the units to SI and leaves no fluid chosen.
    bool RefProp() const { return FRefProp; }
    void SetRefProp(bool Value);

    // Outcome of the last selection: true when it named no fluid.
    bool Error() const { return FError; }
    // Row Index (1 to 65) of the R-number column; empty outside the table.
    std::string RefrigerantNumbers(int Index) const;

    const TRefrigWrapperNotifyEvent& OnRNumberChange() const { return FOnRNumberChange; }
    void SetOnRNumberChange(TRefrigWrapperNotifyEvent Value) { FOnRNumberChange = std::move(Value); }
    const TRefrigWrapperNotifyEvent& OnRefPropChange() const { return FOnRefPropChange; }
    void SetOnRefPropChange(TRefrigWrapperNotifyEvent Value) { FOnRefPropChange = std::move(Value); }

    // ---- name lists ------------------------------------------------------------
    // Append one text per row; the list's count afterwards, -1 when appending raised.
    int GetRNumbers(TvbkStringList& StrList) const;
    int GetFormulas(TvbkStringList& StrList) const;
    int GetChemicalNames(TvbkStringList& StrList) const;
    int GetFullNames(TvbkStringList& StrList) const;
    // Appends the full names sorted without regard to case; the length of
    // their comma text.
    int GetFullNamesSorted(TvbkStringList& StrList) const;
    // The comma text of the list (Windows-1252, zero-terminated) into AStr
    // when AStr is not null; its length in characters. Pass null first to
    // learn the length, then a buffer of at least length + 1.
    int GetRNumbers(char* AStr) const;
    int GetFormulas(char* AStr) const;
    int GetChemicalNames(char* AStr) const;
    int GetFullNames(char* AStr) const;
    int GetFullNamesSorted(char* AStr) const;
    // Rows whose category matches: BAnd true, the row's set contains
    // SearchCat or lies inside it; BAnd false, the sets share a member.
    void GetRNumbersByCategory(TvbkStringList& StrList, TCategorySet SearchCat, bool BAnd) const;
    void GetFormulasByCategory(TvbkStringList& StrList, TCategorySet SearchCat, bool BAnd) const;
    void GetChemicalNamesByCategory(TvbkStringList& StrList, TCategorySet SearchCat, bool BAnd) const;
    void GetFullNamesByCategory(TvbkStringList& StrList, TCategorySet SearchCat, bool BAnd) const;
    // The canonical R-numbers of the entries that name a fluid, once each,
    // ordered by their first number ("R22", "R404A", "R1234yf", ...).
    TvbkStringList FilterRNumbers(const TvbkStringList& RNumberList) const;
    // True when ARNumber is the chosen fluid's R-number or one of its aliases
    // (case-sensitive); "N/A" while no fluid is chosen.
    bool IsSelectedRNumber(const std::string& ARNumber) const;

    // ---- fluid-level values (not guarded; converted with the units) ------------
    double TCK() const;
    double TMin() const;
    double TMax() const;
    double PCK() const;
    double PMax() const;
    double PMin() const;  // the fluid's dew pressure at TMIN; an exception reaches the reader
    double VCK() const;
    double RMOL() const;  // kg/kmol, never converted
    std::string RefTer() const;
    std::string RefFys() const;
    // Unconverted; all-zero records when no fluid is chosen.
    TInitDiagramVals InitDiagramVals() const;
    TInitDiagramValsTs InitDiagramValsTs() const;
    TInitDiagramValsHs InitDiagramValsHs() const;
    TCategorySet Category() const;
    bool SupportLiq() const;
    int NumComponents() const;
    bool CheckVals() const;
    void SetCheckVals(bool Value);
    // Copied unconverted; zero vectors when no fluid is chosen, writes then ignored.
    TConcentrationVector Concentrations() const;
    void SetConcentrations(const TConcentrationVector& Value);
    TConcentrationVector VapourComposition() const;
    void SetVapourComposition(const TConcentrationVector& Value);
    TConcentrationVector LiquidComposition() const;
    void SetLiquidComposition(const TConcentrationVector& Value);
    TConcentrationVector ConcentrationsWeight() const;
    // H, S, T and P in the wrapper's units; a write hands the record in SI
    // to the fluid, which recomputes its offsets. Default record without fluid.
    THSReferenceInfo HSReferenceInfo() const;
    void SetHSReferenceInfo(const THSReferenceInfo& Value);
    double HRef() const;
    void SetHRef(double Value);
    double SRef() const;
    void SetSRef(double Value);
    double TRef() const;
    void SetTRef(double Value);

    // ---- units -----------------------------------------------------------------
    TTemperatureUnit TemperatureUnit() const { return FTemperatureUnit; }
    void SetTemperatureUnit(TTemperatureUnit Value);
    TPressureUnit PressureUnit() const { return FPressureUnit; }
    void SetPressureUnit(TPressureUnit Value);
    TVolumeUnit VolumeUnit() const { return FVolumeUnit; }
    void SetVolumeUnit(TVolumeUnit Value);
    TEnthalpyUnit EnthalpyUnit() const { return FEnthalpyUnit; }
    void SetEnthalpyUnit(TEnthalpyUnit Value);
    TEntropyUnit EntropyUnit() const { return FEntropyUnit; }
    void SetEntropyUnit(TEntropyUnit Value);
    TSpecificHeatUnit SpecificHeatUnit() const { return FSpecificHeatUnit; }
    void SetSpecificHeatUnit(TSpecificHeatUnit Value);
    TViscosityUnit ViscosityUnit() const { return FViscosityUnit; }
    void SetViscosityUnit(TViscosityUnit Value);
    TConductivityUnit ConductivityUnit() const { return FConductivityUnit; }
    void SetConductivityUnit(TConductivityUnit Value);
    TVelocityUnit VelocityUnit() const { return FVelocityUnit; }
    void SetVelocityUnit(TVelocityUnit Value);
    // Saves the nine settings and switches them to SI (a second SetSI before
    // RestoreUnitSystem keeps the first saved settings).
    void SetSI();
    // Brings back the settings saved by SetSI; nothing without a SetSI.
    void RestoreUnitSystem();

    TConversionFunc TToSI() const { return FTToSI; }
    TConversionFunc TFromSI() const { return FTFromSI; }
    TConversionFunc PToSI() const { return FPToSI; }
    TConversionFunc PFromSI() const { return FPFromSI; }
    TConversionFunc VToSI() const { return FVToSI; }
    TConversionFunc VFromSI() const { return FVFromSI; }
    TConversionFunc HToSI() const { return FHToSI; }
    TConversionFunc HFromSI() const { return FHFromSI; }
    TConversionFunc SToSI() const { return FSToSI; }
    TConversionFunc SFromSI() const { return FSFromSI; }
    TConversionFunc CToSI() const { return FCToSI; }
    TConversionFunc CFromSI() const { return FCFromSI; }
    TConversionFunc MuToSI() const { return FMuToSI; }
    TConversionFunc MuFromSI() const { return FMuFromSI; }
    TConversionFunc CondToSI() const { return FCondToSI; }
    TConversionFunc CondFromSI() const { return FCondFromSI; }
    TConversionFunc VelToSI() const { return FVelToSI; }
    TConversionFunc VelFromSI() const { return FVelFromSI; }

    // What the answers of the built-in fluid depend on besides the inputs:
    // the fluid object, its state stamp and every unit conversion. Two equal
    // states that are Pure answer equal inputs with equal values, so a
    // caller may keep an answer while the state stays equal. Not Pure with
    // no fluid chosen or under the outside library (its fluids keep state of
    // their own).
    struct TAnswerState {
        bool Pure = false;
        const TRefrigerant* Fluid = nullptr;
        std::uint64_t Stamp = 0;
        std::array<TConversionFunc, 18> Conversions{};
        bool operator==(const TAnswerState&) const = default;
    };
    TAnswerState AnswerState() const;

    // ---- property operations (display units in and out; never throw) ------------
    double PDewT(double T);
    double DPDewDT(double T);  // pressure unit per kelvin
    double PBubT(double T);
    double TDewP(double P, double TGuess);
    double TBubP(double P, double TGuess);
    double RT(double T);
    double VDewT(double T, double VGuess);
    double VDewP(double P, double TGuess, double VGuess);
    double HDewT(double T, double VGuess);
    double HDewP(double P, double TGuess, double VGuess);
    double SDewT(double T, double VGuess);
    double SDewP(double P, double TGuess, double VGuess);
    double TDewV(double V, double TGuess);
    void TPVDewS(double S, double& T, double& P, double& V, double TGuess);
    double CpDewT(double T, double DumGuess);
    double MuDewT(double T, double DumGuess);
    double CondDewT(double T, double DumGuess);
    double VBubT(double T, double DumGuess);
    double MuBubT(double T, double DumGuess);
    double CondBubT(double T, double DumGuess);
    double HBubT(double T, double VGuess);
    double SBubT(double T, double VGuess);
    double HBubP(double P, double TGuess, double VGuess);
    double SBubP(double P, double TGuess, double VGuess);
    double VBubP(double P, double TGuess);
    double TBubV(double V, double TGuess);
    double TBubH(double H, double TGuess);
    double TBubS(double S, double TGuess);
    double CpBubT(double T, double VGuess);
    double PTV(double T, double V, std::uint8_t xLiqGas);
    double HTV(double T, double V, std::uint8_t xLiqGas);
    double STV(double T, double V, std::uint8_t xLiqGas);
    double VTP(double T, double P, std::uint8_t xLiqGas, double VGuess);
    double HTP(double T, double P, std::uint8_t xLiqGas, double VGuess);
    double STP(double T, double P, std::uint8_t xLiqGas, double VGuess);
    double VTS(double T, double S, std::uint8_t xLiqGas, double VGuess);
    double TVP(double V, double P, std::uint8_t xLiqGas, double TGuess);
    double TSV(double S, double V, std::uint8_t xLiqGas, double TGuess);
    double THV(double H, double V, std::uint8_t xLiqGas, double TGuess);
    double PHT(double H, double T, std::uint8_t xLiqGas, double PGuess);
    void TVSP(double S, double P, double& T, double& V, std::uint8_t xLiqGas, double TGuess, double VGuess);
    void TVHP(double H, double P, double& T, double& V, std::uint8_t xLiqGas, double TGuess, double VGuess);
    void TVHS(double H, double S, double& T, double& V, std::uint8_t xLiqGas, double TGuess, double VGuess);
    double VLiqTP(double T, double P, double VGuess);
    void TVLiqSP(double S, double P, double& T, double& V, double TGuess, double VGuess);
    double CpGasTP(double T, double P, double VGuess);
    double CvGasTV(double T, double V);
    double SoundVelocityTVP(double T, double V, double P);
    double IsentExpTV(double T, double V);  // unconverted
    double DPDT(double T, double V);
    double DPDV(double T, double V);
    double DHDT(double T, double V);
    double DHDV(double T, double V);
    double DSDT(double T, double V);
    double DSDV(double T, double V);
    double MuGasT(double T);
    double MuGasTP(double T, double P);
    double CondGasT(double T);
    double CondGasTP(double T, double P);
    double c0IntT_T(double T, std::uint8_t xLiqGas);
    double c0IntDivT_T(double T, std::uint8_t xLiqGas);
    double Energy_Antiderivative(double T, double V, std::uint8_t xLiqGas);
    double Entropy_Antiderivative(double T, double V, std::uint8_t xLiqGas);
    // X (vapour quality) is never converted.
    void TXPH(double P, double H, double& T, double& X, double TGuess);
    void TXPS(double P, double S, double& T, double& X, double TGuess);
    void PXTH(double T, double H, double& P, double& X);
    double XTP(double T, double P);
    double HPX(double P, double X, double HGuess);
    double SPX(double P, double X, double SGuess);
    double VPX(double P, double X, double VGuess);
    double HCK();
    double SCK();
    // Gas-cooler operations of carbon dioxide, SI in and out whatever the
    // units (K, Pa, dT/dh in K per J/kg); NotDefValue for every other fluid.
    double GetGasCoolerPinch_DTDH_P(double DTDHSink, double Pgc);
    double GetGasCoolerPseudoTc(double Pgc);
    double GetGasCoolerPseudoPc(double TcPseudo);

    // ---- public state ------------------------------------------------------------
    // The chosen fluid, owned by the wrapper; null when none is chosen.
    std::unique_ptr<TRefrigerant> Refrigerant;
    bool LoadedError = false;  // a switch to the outside library's fluids was refused
    bool RNumError = false;    // a written R-number did not change the selection
    std::string TriedRNum;     // the text of the last such write

private:
    enum TLookupKind { lkRNumber = 1, lkFormula = 2, lkChemicalName = 3, lkFullName = 4 };

    void CommonCreate();
    const TRefrigerantClass* GetRefrigerantClass(int N) const;
    void CreateRefrigerant(int N);
    // The row of Text, remembered for the next selection (FLastLookup);
    // FindRow searches the rows.
    int FindRefrigerant(const std::string& Text, TLookupKind Kind, bool& NotFound);
    int FindRow(const std::string& Text, TLookupKind Kind, bool& NotFound) const;
    void GetNamesByCategory(TvbkStringList& StrList, TCategorySet SearchCat, bool BAnd,
                            TLookupKind Kind) const;
    std::string RowText(int Row, TLookupKind Kind) const;
    std::string RowFullName(int Row) const;
    int AppendRows(TvbkStringList& StrList, TLookupKind Kind) const;
    int CommaTextTo(char* AStr, TLookupKind Kind, bool Sorted) const;
    void SelectFound(int Row, bool NotFound);

    // Op(fluid), with the floating-point faults it raises and its
    // exceptions answered by NotDefValue: Guarded for a result, GuardedOut
    // for the outputs Out that Op writes (all NotDefValue on a failure).
    template <class TOp>
    double Guarded(TOp&& Op);
    template <class TOp, class... TOut>
    void GuardedOut(TOp&& Op, TOut&... Out);
    // Clears the fault flags and tells whether one is raised: the built-in
    // fluids compute in double, the outside library may also use the x87
    // unit.
    void ClearFaults() const
    {
        if (FRefProp)
            ClearFloatFaults();
        else
            ClearDoubleFloatFaults();
    }
    bool FaultsRaised() const { return FRefProp ? FloatFaultsRaised() : DoubleFloatFaultsRaised(); }

    static double FromSIKeepNotDef(TConversionFunc F, double X);

    // The quantity of an input or a result, for the checks the wrapper makes
    // before and after it asks the fluid.
    enum class TQuantity : std::uint8_t { None, T, P, V, H, S, Transport };
    // The rule of one operation: the quantities of its results (A, and B for
    // an operation with two outputs), whether it is a saturation
    // operation, whose temperatures and pressures lie at or below the
    // critical ones, and whether its answers are kept. An operation the
    // fluids answer in closed form (the saturation pressures and the
    // saturated liquid's volume of a temperature) costs less than looking
    // its answer up: it is always asked.
    struct TOpRule {
        TQuantity A;
        TQuantity B;
        bool Saturation;
        bool Kept;
    };
    static constexpr TOpRule RulePlain{TQuantity::None, TQuantity::None, false, true};
    static constexpr TOpRule RuleOfT{TQuantity::T, TQuantity::None, false, true};
    static constexpr TOpRule RuleOfP{TQuantity::P, TQuantity::None, false, true};
    static constexpr TOpRule RuleOfV{TQuantity::V, TQuantity::None, false, true};
    static constexpr TOpRule RuleOfTV{TQuantity::T, TQuantity::V, false, true};
    static constexpr TOpRule RuleSat{TQuantity::None, TQuantity::None, true, true};
    static constexpr TOpRule RuleSatT{TQuantity::T, TQuantity::None, true, true};
    static constexpr TOpRule RuleSatP{TQuantity::P, TQuantity::None, true, true};
    static constexpr TOpRule RuleSatV{TQuantity::V, TQuantity::None, true, true};
    static constexpr TOpRule RuleSatPOfT{TQuantity::P, TQuantity::None, true, false};
    static constexpr TOpRule RuleSatVOfT{TQuantity::V, TQuantity::None, true, false};
    static constexpr TOpRule RuleTransport{TQuantity::Transport, TQuantity::None, false, true};
    static constexpr TOpRule RuleSatTransport{TQuantity::Transport, TQuantity::None, true, true};

    // An input of a property operation in the wrapper's unit, with its
    // conversion into SI and its quantity.
    struct TUnitInput {
        TConversionFunc ToSI;
        double Value;
        TQuantity Kind;
    };
    TUnitInput InT(double Value) const { return {FTToSI, Value, TQuantity::T}; }
    TUnitInput InP(double Value) const { return {FPToSI, Value, TQuantity::P}; }
    TUnitInput InV(double Value) const { return {FVToSI, Value, TQuantity::V}; }
    TUnitInput InH(double Value) const { return {FHToSI, Value, TQuantity::H}; }
    TUnitInput InS(double Value) const { return {FSToSI, Value, TQuantity::S}; }
    // True for an input (in SI) that no fluid can answer: not finite, a
    // temperature, pressure or volume at or below 0, an enthalpy or entropy
    // of absurd magnitude, and for a saturation operation a temperature or
    // pressure above the fluid's critical one (where the fluid has one).
    bool InputRefused(TQuantity Kind, double SI, bool Saturation) const;
    // True for a result (in SI) that no state of the fluid has: a
    // temperature outside the fluid's range (below TMIN by more than 1 K or
    // above 1.5 TMax), a pressure or volume at or below 0, a viscosity or
    // conductivity at or below 0. A not-defined value is never refused.
    bool ResultRefused(TQuantity Kind, double SI) const;
    // The input in SI; sets Refused when it is refused.
    double CheckedSI(const TUnitInput& Input, bool Saturation, bool& Refused) const;
    double CheckedSI(double Value, bool Saturation, bool& Refused) const;  // passed as is: finite only
    template <class TValue>
    TValue CheckedSI(TValue Value, bool, bool&) const
    {
        return Value;
    }
    // The fluid's operation Op, guarded, on Args (each TUnitInput converted
    // into SI, the other arguments as given) after the checks of Rule; its
    // result refused by Rule or converted back by FromSI unless it is a
    // not-defined value.
    template <TOpRule Rule, class... TParams, class... TArgs>
    double Forward(TConversionFunc FromSI, double (TRefrigerant::*Op)(TParams...),
                   const TArgs&... Args);
    // Forward and ForwardPair take a kept answer of inputs given in SI at
    // once; every other call goes the long way: the inputs converted and
    // checked, then the memo, then the fluid.
    template <TOpRule Rule, class... TParams, class... TArgs>
    double ForwardAsk(TConversionFunc FromSI, double (TRefrigerant::*Op)(TParams...),
                      const TArgs&... Args);
    template <TOpRule Rule, class... TParams, class... TArgs>
    void ForwardPairAsk(void (TRefrigerant::*Op)(TParams...), TUnitInput In1, TUnitInput In2,
                        double& A, TConversionFunc AFromSI, double& B, TConversionFunc BFromSI,
                        const TArgs&... Rest);
    template <TOpRule Rule, class TMemberOp, class... TArgs>
    bool SIMemoKey(TMemberOp Op, TPropertyMemo::TKey& Key, const TArgs&... Args) const;
    // An input's value as given, and whether that is its SI value.
    static double InputValue(const TUnitInput& Input) { return Input.Value; }
    template <class TValue>
    static double InputValue(TValue Value)
    {
        return static_cast<double>(Value);
    }
    static bool InputInSI(const TUnitInput& Input) { return Input.ToSI == &ConvIdentity; }
    template <class TValue>
    static bool InputInSI(TValue)
    {
        return true;
    }
    // The fluid's operation Op(In1, In2, A, B, Rest...) with both inputs in
    // SI, guarded and checked by Rule (Rest handed on as given), for an
    // operation with the results A and B; afterwards A is converted back by
    // AFromSI and B by BFromSI (B unconverted when BFromSI is null). Kept
    // like the answers of Forward.
    template <TOpRule Rule, class... TParams, class... TArgs>
    void ForwardPair(void (TRefrigerant::*Op)(TParams...), TUnitInput In1, TUnitInput In2,
                     double& A, TConversionFunc AFromSI, double& B, TConversionFunc BFromSI, const TArgs&... Rest);

    bool FError = true;
    // The latest answers of Forward and ForwardPair, made on the first property call.
    std::unique_ptr<TPropertyMemo> FMemo;
    std::array<std::string, RefrigWrapperRefPropCount + 1> RNumbers;               // [1..65]
    std::array<TRefrigNameAliases, RefrigWrapperBuiltInCount + 1> RNumberAliases;  // [1..63]
    std::array<std::string, RefrigWrapperRefPropCount + 1> Formulas;
    std::array<std::string, RefrigWrapperRefPropCount + 1> ChemicalNames;
    std::array<TCategorySet, RefrigWrapperRefPropCount + 1> Categories;
    // The uncut full name of each row (R-number, formula, chemical name as
    // the class answers them), so that a FullName read selects again.
    std::array<std::string, RefrigWrapperRefPropCount + 1> UncutFullNames;
    int NumRefrig = RefrigWrapperBuiltInCount;
    // The last row a selection found and what it was asked: a calculation
    // names its fluid again in every cycle it computes. Made void when the
    // rows are filled again.
    struct TLastLookup {
        bool Valid = false;
        TLookupKind Kind = lkRNumber;
        std::string Text;
        int Row = 0;
        bool NotFound = true;
    };
    TLastLookup FLastLookup;
    std::string NotDefStr = "N/A";
    bool FRefProp = false;
    std::string FFluidsDir;
    std::string FMixFile;
    TRefrigWrapperNotifyEvent FOnRefPropChange;

    TTemperatureUnit FTemperatureUnit = tuK;
    TPressureUnit FPressureUnit = TPressureUnit::puPa;
    TVolumeUnit FVolumeUnit = vuMKg;
    TEnthalpyUnit FEnthalpyUnit = euJKg;
    TEntropyUnit FEntropyUnit = euJKgK;
    TSpecificHeatUnit FSpecificHeatUnit = suJKgK;
    TViscosityUnit FViscosityUnit = vuPaS;
    TConductivityUnit FConductivityUnit = cuWmK;
    TVelocityUnit FVelocityUnit = vuMS;
    TTemperatureUnit TOld = tuK;
    TPressureUnit POld = TPressureUnit::puPa;
    TVolumeUnit VOld = vuMKg;
    TEnthalpyUnit HOld = euJKg;
    TEntropyUnit SOld = euJKgK;
    TSpecificHeatUnit COld = suJKgK;
    TViscosityUnit VisOld = vuPaS;
    TConductivityUnit CondOld = cuWmK;
    TVelocityUnit VelOld = vuMS;

    TConversionFunc FTToSI = &ConvIdentity, FTFromSI = &ConvIdentity;
    TConversionFunc FPToSI = &ConvIdentity, FPFromSI = &ConvIdentity;
    TConversionFunc FVToSI = &ConvIdentity, FVFromSI = &ConvIdentity;
    TConversionFunc FHToSI = &ConvIdentity, FHFromSI = &ConvIdentity;
    TConversionFunc FSToSI = &ConvIdentity, FSFromSI = &ConvIdentity;
    TConversionFunc FCToSI = &ConvIdentity, FCFromSI = &ConvIdentity;
    TConversionFunc FMuToSI = &ConvIdentity, FMuFromSI = &ConvIdentity;
    TConversionFunc FCondToSI = &ConvIdentity, FCondFromSI = &ConvIdentity;
    TConversionFunc FVelToSI = &ConvIdentity, FVelFromSI = &ConvIdentity;
    bool FSISet = false;
    TRefrigWrapperNotifyEvent FOnRNumberChange;
    int FRefPropRow = 0;  // table row of the chosen outside-library fluid
};
