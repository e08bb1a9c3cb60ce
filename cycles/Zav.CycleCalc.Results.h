// The complete result of one operating point of one pack: the inputs the
// point was computed for (TPackInputs), the state points of the cycle, the
// flows, powers, heats and efficiencies, the condenser and evaporator
// figures and the status of every compressor. A cycle calculation copies its
// working fields into such a record; the operating-point solvers keep and
// blend several of them; the results store keeps them per hour.
//
// Units: absolute temperatures in K (fields ending in K and the result
// temperatures), temperature differences in K, pressures in Pa, enthalpies
// in J/kg, mass flows in kg/s, volume flows in m3/s, heat flows and powers
// in W, currents in A, capacities in %. The line pressure drops are drops of
// saturation temperature (K). A state point that no cycle has computed holds
// -1e100 (its mass flow 0).
#pragma once

#include "Zav.CycleCalc.CompressorValues.h"
#include "Zav.HeatExchanger.Types.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The state points of a cycle, indexed 1 to 35; an index outside raises
// EArgumentOutOfRangeException.
class TStatePoints {
public:
    static constexpr int Low = 1;
    static constexpr int High = 35;

    double& operator[](int Index) { return FValues[Slot(Index)]; }
    double operator[](int Index) const { return FValues[Slot(Index)]; }
    const std::array<double, High>& Values() const { return FValues; }
    // Every point := Value.
    void Fill(double Value) { FValues.fill(Value); }
    bool operator==(const TStatePoints&) const = default;

private:
    static std::size_t Slot(int Index)
    {
        if (Index < Low || Index > High) [[unlikely]]
            OutOfRange(Index);
        return static_cast<std::size_t>(Index - Low);
    }
    [[noreturn]] static void OutOfRange(int Index);
    std::array<double, High> FValues{};
};

// The mark of a state point that no cycle has computed.
inline constexpr double StatePointUnset = -1e100;

// The input part of a pack result; only as the base of TvbkPackResults.
class TPackInputs {
public:
    virtual ~TPackInputs() = default;

    double TeK = 0.0;           // evaporating temperature, K
    double TeItK = 0.0;         // evaporating temperature of the intermediate level, K
    double DTshSuc = 0.0;       // useful suction superheat
    double DTshSucAdd = 0.0;    // additional (non-useful) suction superheat
    double DTshEvi = 0.0;       // superheat of the vapour-injection gas
    double DTshSucIT = 0.0;     // useful superheat at the intermediate level
    double DTshSucITAdd = 0.0;  // additional superheat at the intermediate level
    double DTshMax = 0.0;       // largest admissible superheat
    double pInjPaMax = 0.0;     // highest admissible injection pressure, Pa
    double DTshIhx = 0.0;       // superheat added by the internal heat exchanger
    double DTsc = 0.0;          // subcooling
    double DTpinchEcon = 0.0;   // pinch of the economiser
    double EtaT = 0.0;          // effectiveness of the internal heat exchanger
    double Volt = 0.0;          // supply voltage of the compressors, V
    TvbkCompressorValues<double> CompCap;     // capacity of each main compressor in pack order, %
    TvbkCompressorValues<double> CompCap_it;  // capacity of each parallel compressor, %
    double TEndHrK = 0.0;       // gas temperature at the end of heat recovery, K
    double DTrefDesup = 0.0;    // temperature drop of the discharge gas in the desuperheater
    double DpSuc = 0.0;         // suction-line drop
    double DpDisc = 0.0;        // discharge-line drop
    double DpLiq = 0.0;         // liquid-line drop
    TvbkAmb EvapAmb;            // secondary conditions of the evaporator
    TvbkAmb CondAmb;            // secondary conditions of the condenser or gas cooler

protected:
    TPackInputs() = default;
    TPackInputs(const TPackInputs&) = default;
    TPackInputs& operator=(const TPackInputs&) = default;
};

class TvbkPackResults : public TPackInputs {
public:
    // Every number 0, every array empty, the state points unset.
    TvbkPackResults();
    // The stored copy of Source, made in place: the record that a new record
    // holds after Assign(Source).
    struct TStoredCopy {};
    TvbkPackResults(const TvbkPackResults& Source, TStoredCopy);

    // Records on the heap come from one pool of their own: a year stores
    // four to eight of them an hour.
    static void* operator new(std::size_t Size);
    static void operator delete(void* P, std::size_t Size) noexcept;

    // Copies the results of another record: every result field except
    // pSucIT, hLiqCalc, WBackupHeater, QeStar_it, COPStar_it and ICur_it;
    // the state points; the six per-compressor arrays (independent copies);
    // TEndHrK and nIter. The other input fields stay as they are.
    void Assign(const TvbkPackResults& APackResults);
    // The record of an hour in which the pack does not run: TAmbCalc :=
    // TCondAmb (taken as given), the flows, pressures, powers, heats,
    // temperatures, efficiencies, exchanger figures and TEndHrK 0, the state
    // points unset. Kept: pSucIT, Qe_parasitic, Qe_liqBypass, hLiqCalc,
    // WBackupHeater, QeStar_it, COPStar_it, ICur_it, the per-compressor
    // arrays, nIter and the other inputs.
    void ZeroEnergy(double TCondAmb);

    // Whether every field of Other holds the very bits of this record's
    // (a stored year keeps one copy of records that are equal so).
    bool SameBits(const TvbkPackResults& Other) const;
    // A hash of the bits of some fields: records with the same bits hash
    // the same.
    std::uint64_t BitsHash() const;
    // BitsHash of this record's stored copy, and whether this record holds
    // the very bits of Live's stored copy: a record is found among the
    // stored ones without making the copy.
    std::uint64_t StoredCopyBitsHash() const;
    bool SameBitsAsStoredCopy(const TvbkPackResults& Live) const;

    double VDisp = 0.0;        // displacement of the running main compressors
    double VSuc = 0.0;         // suction volume flow
    double mDotComp = 0.0;     // mass flow through the main compressors (suction plus injection)
    double mDotSuc = 0.0;      // suction mass flow
    double mDotInj = 0.0;      // injection mass flow
    double mDotEvap = 0.0;     // mass flow through all evaporators
    double mDotEvapLT = 0.0;   // part of mDotEvap that feeds the low-temperature stage
    double pSuc = 0.0;         // suction pressure
    double pSucIT = 0.0;       // suction pressure of the parallel compressors
    double pInj = 0.0;         // injection pressure
    double pDisc = 0.0;        // discharge pressure
    double pLiq = 0.0;         // liquid pressure
    double pRatio = 0.0;       // pDisc / pSuc
    double pInjOpt = 0.0;      // optimum injection pressure
    double WComp = 0.0;        // electric power of the main compressors
    double Qe = 0.0;           // useful cooling capacity
    double Qc = 0.0;           // heat rejected (after heat recovery)
    double QeStar = 0.0;       // refrigerating effect from the suction state
    double QComp = 0.0;        // heat lost by the compressors
    double QDesup = 0.0;       // heat available for desuperheating
    double QSubCool = 0.0;     // heat of the subcooling
    double QeSup = 0.0;        // heat taken up as superheat in the evaporator
    double QLiqSubc = 0.0;     // heat moved in the internal heat exchanger
    double Qe_parasitic = 0.0;  // parasitic cooling load
    double Qe_liqBypass = 0.0;  // cooling lost through a liquid bypass
    double QeSucAccum = 0.0;   // heat exchanged in the suction accumulator
    double f_Q = 0.0;          // compressor heat loss, % of WComp
    double ICur = 0.0;         // current of the main compressors
    double TDisc = 0.0;        // discharge temperature
    double TeCalc = 0.0;       // evaporating temperature used
    double TsucCalc = 0.0;     // compressor suction temperature
    double TdSatCalc = 0.0;    // saturated discharge temperature
    double TcCalc = 0.0;       // condensing temperature
    double TAmbCalc = 0.0;     // ambient (heat-sink) temperature
    double PgcCalc = 0.0;      // condensing or gas-cooler pressure
    double TgoCalc = 0.0;      // condenser or gas-cooler outlet temperature
    double TLiquid = 0.0;      // liquid temperature before expansion
    double TInterm = 0.0;      // intermediate (receiver) temperature
    double hLiqCalc = 0.0;     // liquid enthalpy
    double EtaIs = 0.0;        // isentropic efficiency of the pack
    double EtaVol = 0.0;       // volumetric efficiency of the pack
    double EtaVolInj = 0.0;    // volumetric efficiency of the injection port
    double COPCarnot = 0.0;    // Carnot COP from the secondary supply temperatures
    double EtaHP = 0.0;        // heat-pump efficiency relative to Carnot
    double COP = 0.0;          // Qe / WComp for refrigeration
    double COSP = 0.0;         // including condenser fans and pumps
    double COPStar = 0.0;      // QeStar / WComp
    double EER = 0.0;          // the energy-efficiency ratios: filled by the results store
    double EERS = 0.0;
    double EERStar = 0.0;
    double PackCompCap = 0.0;  // mean capacity of the main compressors, %
    double DpLiqMax = 0.0;     // largest liquid-line drop before flash gas forms
    double EtaTCalc = 0.0;     // internal heat-exchanger effectiveness used
    double WCondTot = 0.0;     // condenser auxiliary power: total, fans, pumps
    double WCondFan = 0.0;
    double WCondPump = 0.0;
    double WEvapTot = 0.0;     // evaporator auxiliary power: total, fans, pumps
    double WEvapFan = 0.0;
    double WEvapPump = 0.0;
    double WBackupHeater = 0.0;  // power of the backup heater
    double CondCap = 0.0;      // capacity fraction of the condenser model
    double EvapCap = 0.0;      // capacity fraction of the evaporator model
    TStatePoints H;            // state points: enthalpy, temperature, pressure, mass flow
    TStatePoints T;
    TStatePoints P;
    TStatePoints mDot;
    double QHeatRecovery = 0.0;  // heat taken from the discharge gas by heat recovery
    double LG = 0.0;           // cooling tower: water-to-air mass ratio in use
    double LG_max = 0.0;       // and its largest value
    double mWater = 0.0;       // water consumption of the condenser
    double mwDesign = 0.0;     // cooling tower: design water mass flow
    double VAir = 0.0;         // air volume flow of a cooling tower or hybrid cooler
    double I_in = 0.0;         // cooling tower: air enthalpy at inlet and outlet
    double I_out = 0.0;
    double w_in = 0.0;         // cooling tower: humidity ratio at inlet and outlet, kg/kg
    double w_out = 0.0;
    double T_wi = 0.0;         // cooling tower: water temperature at inlet and outlet
    double T_wo = 0.0;
    double Ta_out = 0.0;       // cooling tower: air outlet temperature
    double EtaSat = 0.0;       // hybrid cooler: saturation efficiency
    double PackCompCap_it = 0.0;  // mean capacity of the parallel compressors, %
    double EtaIs_it = 0.0;     // the same quantities for the parallel compressors
    double EtaVol_it = 0.0;
    double VDisp_it = 0.0;
    double VSuc_it = 0.0;
    double f_q_it = 0.0;
    double WComp_it = 0.0;
    double QComp_it = 0.0;
    double mDotComp_it = 0.0;
    double Qe_it = 0.0;
    double QeStar_it = 0.0;
    double COP_it = 0.0;
    double COPStar_it = 0.0;
    double ICur_it = 0.0;
    double x_int = 0.0;        // vapour quality at the intermediate level
    double r = 0.0;            // ejector: entrainment ratio
    double PLift = 0.0;        // ejector: pressure lift
    double PEvap = 0.0;        // ejector: suction pressure
    double EtaE = 0.0;         // ejector efficiency, classic definition
    double EtaE2021 = 0.0;     // ejector efficiency from the ejector model's curve
    double HgcIn = 0.0;        // gas cooler: enthalpy at inlet, pseudo-critical point, outlet
    double HcPseudo = 0.0;
    double HgcOut = 0.0;
    double TgcIn = 0.0;        // gas cooler: the corresponding temperatures
    double TcPseudo = 0.0;
    double TgcOut = 0.0;
    double TgcPP = 0.0;        // gas cooler: temperature and enthalpy at the pinch point
    double HgcPP = 0.0;
    double TCondSupply = 0.0;  // secondary supply and return temperature at the condenser, K
    double TCondReturn = 0.0;
    double dTinnerPP = 0.0;    // inner pinch of an advanced water-cooled condenser; -999 for any other
    double TEvapSupply = 0.0;  // secondary supply and return temperature at the evaporator, K
    double TEvapReturn = 0.0;
    TvbkCompressorValues<int> CompStatus;      // per main compressor: status code of its last evaluation
    TvbkCompressorValues<int> CompStatus_it;   // per parallel compressor
    TvbkCompressorValues<double> CompSpeed;    // per main compressor: current speed of each running one
    TvbkCompressorValues<double> CompSpeed_it;  // per parallel compressor
    int nIter = 0;             // iteration count of the solve that produced the point

private:
    std::uint64_t HashOfFields(double CondAmbTdry) const;

    // Records are copied with Assign or as stored copies only.
    TvbkPackResults(const TvbkPackResults&) = default;
    TvbkPackResults& operator=(const TvbkPackResults&) = default;
};
