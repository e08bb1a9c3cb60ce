// TLogPH: the property lines of a log p-h diagram of one refrigerant inside
// a window of pressure (pmin .. pmax) and enthalpy (hmin .. hmax): the
// saturation dome with its lines of constant vapour quality, the isotherms,
// the isochors and the isentropes. It draws nothing; each family comes back
// as a list of lines (TRecord) in SI units, each with its value and the
// place and kind of its labels.
//
// Every property is read through a refrigerant wrapper in SI units (Pa, K,
// J/kg, J/(kg K), m3/kg), which the caller owns. The window arrives in bar
// and kJ/kg. Call setRefrigerant and setPlotLimits first; the generators are
// independent of each other and append to the list they are given.
//
// Failures: a line ends at its last valid point when a property answers the
// wrapper's not-defined value or raises, so no record holds a coordinate of
// a failed evaluation. A window with pmin >= pmax (or not positive) or a
// step that is zero or no finite number leaves its families empty.
//
// Plain C++ (no Qt); main thread only.
#pragma once

#include "Refrig.CommonTypes.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TRefrigerantWrapper;

// The points of one line, indices 0 to 200.
using TDoubleArray = std::array<double, 201>;

// The places a label can take.
enum TLabelTypes : std::uint8_t { LblBubble, LblDew, LblBottom, LblRight, LblTop, LblNone };

// A set of label places in one byte (bit 0 LblBubble .. bit 5 LblNone). The
// generators always store a set with exactly one member.
struct TLabelTypesSet {
    std::uint8_t Bits = 0;

    static constexpr TLabelTypesSet Of(TLabelTypes T) { return {static_cast<std::uint8_t>(1U << T)}; }
    constexpr bool Contains(TLabelTypes T) const { return (Bits & (1U << T)) != 0; }
    bool operator==(const TLabelTypesSet&) const = default;
};

// One line of the diagram.
struct TRecord {
    TDoubleArray p{};  // pressure of each point, Pa
    TDoubleArray h{};  // specific enthalpy of each point, J/kg
    // The line's value: vapour quality (dome), temperature in degC
    // (isotherm), specific volume in m3/kg (isochor), specific entropy in
    // J/(kg K) (isentrope).
    double I = 0;
    double p_lbl = 0, h_lbl = 0;          // the line label, Pa and J/kg
    double p_lbl_sat = 0, h_lbl_sat = 0;  // the saturation label (isotherms only)
    TLabelTypesSet Type_lbl = TLabelTypesSet::Of(LblNone);
    TLabelTypesSet Type_lbl_sat = TLabelTypesSet::Of(LblNone);
    // The index of the last valid point: points 0 .. N are the line.
    std::int32_t N = 0;
};

using TRecordList = std::vector<TRecord>;

// The isochor mantissas: 12 rows of 91 values, chosen by NumIsochorInit (1
// to 12). Each row holds ascending mantissas from 1, the closing 10, then
// zeros.
using TIsochorMantissaRow = std::array<double, 91>;
extern const std::array<TIsochorMantissaRow, 12> IsochorMantissaSets;

class TLogPH {
public:
    // ARefrig: the property source, not owned.
    explicit TLogPH(TRefrigerantWrapper* ARefrig);
    ~TLogPH();
    TLogPH(const TLogPH&) = delete;
    TLogPH& operator=(const TLogPH&) = delete;

    // Selects the fluid on the wrapper and copies its compressed-liquid
    // support.
    void setRefrigerant(const std::string& RNumber);
    // The window (bar and kJ/kg) and a copy of the fluid's diagram set-up.
    void setPlotLimits(double LeftMin, double LeftMax, double BottomMin, double BottomMax,
                       const TInitDiagramVals& PHDiagramVals);

    // The dome: the bubble line (x = 0), the dew line (x = 1), then the
    // inner quality lines x = XDistInit, 2 XDistInit, ...
    void PlotEnvelope(TRecordList& XisoList);
    // The isotherms every TInitStep: the vapour-side lines from pmin up,
    // then the liquid-side lines from pmax down.
    void PlotIsotherms(TRecordList& TisoList);
    // The isochors of the mantissa row NumIsochorInit: v >= vc, then (pmax
    // above pc) those with v <= vc that start on the critical isotherm.
    void PlotIsochors(TRecordList& VisoList);
    // The isentropes every SInitStep with increasing s, then, for a fluid
    // without compressed liquid and pmax above pc, those that start on the
    // critical isotherm with decreasing s.
    void PlotIsentrops(TRecordList& SisoList);

    // The 201 pressures of the grid the isotherms, isochors and isentropes
    // share, even in lg p and split so that pc is a grid point when it lies
    // strictly inside the window; upwards from pmin, and downwards from
    // pmax. Empty when the window is no window.
    std::vector<double> PressureGrid() const;
    std::vector<double> PressureGridDown() const;
    // The grid index of pc (200 when the grid is even).
    std::int32_t CriticalGridIndex() const;

    double LeftMin() const { return FLeftMin; }
    double LeftMax() const { return FLeftMax; }
    double BottomMin() const { return FBottomMin; }
    double BottomMax() const { return FBottomMax; }
    const TInitDiagramVals& PHDiagramVals() const { return FPHDiagramVals; }

    // The selected fluid's equation covers compressed liquid.
    bool SupportLiq = false;

private:
    struct TGrid;
    // The window in SI (Pa, J/kg) and the fluid's critical point.
    struct TWindow {
        double pmin, pmax, hmin, hmax, pc, tc, vc;
    };
    TWindow Window() const;
    // The grid of the current window and fluid; false when the window is no
    // window.
    bool MakeGrid(TGrid& G) const;
    bool WindowValid() const;

    TRefrigerantWrapper* FRefrig;
    double FLeftMax = 0;
    double FLeftMin = 0;
    double FBottomMax = 0;
    double FBottomMin = 0;
    TInitDiagramVals FPHDiagramVals;
};
