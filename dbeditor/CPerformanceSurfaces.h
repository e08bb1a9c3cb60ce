// The points of the 3D performance charts of one compressor: capacity,
// power, heat rejected, both efficiencies and COP over evaporation and
// condensing temperature (or gas-cooler pressure) at every whole degree of
// the envelope, and the isentropic efficiency over the pressure ratio; and
// the regular grid a surface is drawn from. No widget.
#pragma once

#include <array>
#include <vector>

class TRefrigerantWrapper;
class TvbkCompressorModel;
class TvbkCompressorPolynomial;

// X across, Y the value, Z the depth (Tc, or Pgc in bar).
struct TSurfacePoint {
    double X = 0;
    double Y = 0;
    double Z = 0;
    bool operator==(const TSurfacePoint&) const = default;
};
using TSurfacePointSet = std::vector<TSurfacePoint>;

// In chart order: 0 Qe [kW], 1 W [kW], 2 Qc [kW], 3 eta_vol, 4 eta_is
// (each over Te), 5 eta_is over the pressure ratio, 6 COP.
inline constexpr int PerformanceChartCount = 7;
using TPerformanceSurfaces = std::array<TSurfacePointSet, PerformanceChartCount>;

// Switches the record's envelope test on and loads it into Model. Every
// whole Te and Tc (or Pgc) of the envelope is evaluated with the catalogue
// values at Cap percent; points with Qe not positive are left out. Chart 5
// runs the pressure ratio by 0.1 from the smallest to the largest seen, at
// each Tc, with Te the dew point at the condensing pressure (the gas-cooler
// pressure of a transcritical record) divided by the ratio.
TPerformanceSurfaces PerformanceSurfacePoints(TvbkCompressorModel& Model, TvbkCompressorPolynomial& Comp,
                                              double Cap);

// The evaporation temperature in °C of pressure ratio R at Tc: the dew
// point at the condensing pressure (for a transcritical compressor the
// gas-cooler pressure, Tc in bar) divided by R; NaN where the refrigerant
// has none.
double PressureRatioTe(TRefrigerantWrapper& Refrigerant, bool Transcritical, double Tc, double R);

// The rows of a surface: the points of equal Z that follow each other form
// a row; every row gets as many points as the longest, evenly spaced in X
// from its own first to its own last point, Y interpolated linearly between
// the two points around; a row of one point repeats it.
std::vector<std::vector<TSurfacePoint>> SurfaceGrid(const TSurfacePointSet& Points);
