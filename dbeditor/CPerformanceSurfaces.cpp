/*
 * Samples a compressor model over its envelope into seven point sets, and turns one such set into
 * a rectangular grid. The first pass walks Tc and Te in steps of one and fills the sets except
 * number 5, noting the smallest and largest pressure ratio on the way. The second pass runs
 * between those two bounds, so it has to come after; it gets its Te from PressureRatioTe.
 * SurfaceGrid relies on the order in which the passes append: points of one Tc stand together,
 * with X rising.
 */
#include "CPerformanceSurfaces.h"

#include "CRefrigWrapper.h"
#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.Polynomial.h"

#include <algorithm>
#include <cmath>

namespace {

// No loop of the evaluation takes more steps than this.
constexpr int MaxSteps = 100000;

}  // namespace

TPerformanceSurfaces PerformanceSurfacePoints(TvbkCompressorModel& Model, TvbkCompressorPolynomial& Comp,
                                              double Cap)
{
    TPerformanceSurfaces sets;
    Comp.SetCheckEnvelope(true);
    Model.SetCompressorPoly(Comp);
    const double volt = Comp.Voltage();
    const double teMin = Comp.GetTeMin();
    const double teMax = Comp.GetTeMax();
    const double tcMin = Comp.GetTcMin();
    const double tcMax = Comp.GetTcMax();
    struct TValues {
        double Qe = 0, W = 0, FQ = 0, Current = 0, CosPhi = 0, EtaIs = 0, EtaVol = 0, VDisp = 0, Pf = 0;
    };
    const auto evaluate = [&](double Te, double Tc) {
        TValues v;
        Model.CompEfficiency(Te, Tc, Cap, volt);
        Model.GetEssentialCat(v.Qe, v.W, v.FQ, v.Current, v.CosPhi, v.EtaIs, v.EtaVol, v.VDisp, v.Pf);
        return v;
    };

    // The bounds start reversed so that the first valid point replaces both. If no point is valid,
    // 10000 lies above 0, the ratio loop ends at once and set 5 stays empty.
    double rMin = 10000;
    double rMax = 0;
    int tcSteps = 0;
    for (double tc = tcMin; tc <= tcMax && tcSteps < MaxSteps; tc += 1, ++tcSteps) {
        int teSteps = 0;
        for (double te = teMin; te <= teMax && teSteps < MaxSteps; te += 1, ++teSteps) {
            const TValues v = evaluate(te, tc);
            // Negated so that a NaN capacity is skipped too.
            if (!(v.Qe > 0))
                continue;
            // FQ is the percentage of W that does not reach the rejected heat: Qe 10000, W 4000
            // and FQ 5 give 10000 + 4000 * 0.95 = 13800, stored as 13.8.
            const double qc = v.Qe + v.W * (1 - v.FQ / 100);
            sets[0].push_back({te, v.Qe / 1000, tc});
            sets[1].push_back({te, v.W / 1000, tc});
            sets[2].push_back({te, qc / 1000, tc});
            sets[3].push_back({te, v.EtaVol, tc});
            sets[4].push_back({te, v.EtaIs, tc});
            sets[6].push_back({te, v.Qe / v.W, tc});
            rMin = std::min(rMin, v.Pf);
            rMax = std::max(rMax, v.Pf);
        }
    }

    // The isentropic efficiency over the pressure ratio.
    TRefrigerantWrapper& refrigerant = Comp.GetRefrigerant();
    const bool transcritical = Comp.Transcritical();
    tcSteps = 0;
    for (double tc = tcMin; tc <= tcMax && tcSteps < MaxSteps; tc += 1, ++tcSteps)
        for (int k = 0; k < MaxSteps; ++k) {
            // Multiplied out from k, so that rounding errors do not add up from step to step.
            const double r = rMin + 0.1 * k;
            if (r > rMax + 1e-9)
                break;
            const double te = PressureRatioTe(refrigerant, transcritical, tc, r);
            if (std::isnan(te))
                continue;
            const TValues v = evaluate(te, tc);
            if (v.Qe > 0)
                sets[5].push_back({r, v.EtaIs, tc});
        }
    return sets;
}

double PressureRatioTe(TRefrigerantWrapper& Refrigerant, bool Transcritical, double Tc, double R)
{
    // A transcritical Tc is a pressure in bar, so 90 becomes 9e6 Pa.
    const double pc = Transcritical ? Tc * 1e5 : Refrigerant.PDewT(Tc + 273.15);
    if (!(pc > 0) || !std::isfinite(pc) || !(R > 0))
        return std::nan("");
    const double te = Refrigerant.TDewP(pc / R, -1) - 273.15;
    return std::isfinite(te) && te >= -273.15 ? te : std::nan("");
}

std::vector<std::vector<TSurfacePoint>> SurfaceGrid(const TSurfacePointSet& Points)
{
    std::vector<std::vector<TSurfacePoint>> rows;
    for (std::size_t i = 0; i < Points.size();) {
        std::size_t j = i;
        // The exact comparison works because the points of a row carry the very same tc value.
        while (j < Points.size() && Points[j].Z == Points[i].Z)
            ++j;
        rows.emplace_back(Points.begin() + static_cast<std::ptrdiff_t>(i),
                          Points.begin() + static_cast<std::ptrdiff_t>(j));
        i = j;
    }
    std::size_t n = 0;
    for (const auto& row : rows)
        n = std::max(n, row.size());
    std::vector<std::vector<TSurfacePoint>> grid;
    grid.reserve(rows.size());
    for (const auto& row : rows) {
        std::vector<TSurfacePoint> out;
        out.reserve(n);
        if (row.size() == 1) {
            out.assign(n, row.front());
        } else {
            const double x0 = row.front().X;
            const double x1 = row.back().X;
            std::size_t seg = 0;
            for (std::size_t k = 0; k < n; ++k) {
                // The ends exactly, the points between evenly.
                const double x = k == 0       ? x0
                                 : k + 1 == n ? x1
                                              : x0 + (x1 - x0) * static_cast<double>(k) / (n - 1);
                // x only rises, so seg never goes back; it stops at the last pair. For X = 0, 1, 2
                // stretched to four points, x = 1.333 moves seg to 1 and gives t = 0.333.
                while (seg + 2 < row.size() && row[seg + 1].X < x)
                    ++seg;
                const TSurfacePoint& a = row[seg];
                const TSurfacePoint& b = row[seg + 1];
                const double t = b.X != a.X ? (x - a.X) / (b.X - a.X) : 0;
                out.push_back({x, a.Y + (b.Y - a.Y) * std::clamp(t, 0.0, 1.0), row.front().Z});
            }
        }
        grid.push_back(std::move(out));
    }
    return grid;
}
