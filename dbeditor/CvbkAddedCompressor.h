// A compressor shown on the editor's plots: its name and colour index, the
// curves it drew into the plots (each identified by the plot and the curve
// object the plot holds) and the 3D series it added (by chart and series
// key). Freeing it frees neither curves nor series; ClearCurves takes them
// out of their plots and charts.
#pragma once

#include "UvbkPlatformColors.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TvbkCurve;
class TvbkPlot;

// The colours of the added compressors, by their Color index.
inline constexpr std::array<TColor, 15> CurveColors = {clNavy,   clRed,    clGreen, clPurple, clTeal,
                                                       clBlue,   clGray,   clLime,  clAqua,   clFuchsia,
                                                       clSilver, clMaroon, clOlive, clYellow, clGray};

struct TvbkAddedCurve {
    TvbkPlot* Plot = nullptr;
    // The plot's own copy, never dereferenced: a curve of the plot is this
    // one when it is the same object and carries its compressor as DataObj
    // (a later curve at a freed one's address carries another).
    const TvbkCurve* Curve = nullptr;
};

struct TvbkAddedSurface {
    int Chart = 0;
    // A key that stays with the series when its chart replaces it.
    std::int64_t Series = 0;
};

class TvbkAddedCompressor {
public:
    TvbkAddedCompressor() = default;
    TvbkAddedCompressor(const TvbkAddedCompressor&) = delete;
    TvbkAddedCompressor& operator=(const TvbkAddedCompressor&) = delete;

    // Records a curve the plot already holds (and marks it as this
    // compressor's).
    void AddCurve(TvbkPlot& Plot, TvbkCurve* Curve);
    // Draws the curve into the plot (the plot keeps a copy) and records the
    // copy.
    void AddAndDrawCurve(TvbkPlot& Plot, TvbkCurve& Curve);
    void AddSurface(int Chart, std::int64_t Series);
    // Removes every recorded curve from its plot if the plot still holds it
    // (the plot frees it), hands every recorded series to FreeSurface, and
    // empties both lists.
    void ClearCurves(const std::function<void(const TvbkAddedSurface&)>& FreeSurface);

    std::string CompName;
    std::int32_t Color = 0;
    std::vector<TvbkAddedCurve> AddedCurves;
    std::vector<TvbkAddedSurface> AddedSurfaces;
};

using TvbkAddedCompressorList = std::vector<std::unique_ptr<TvbkAddedCompressor>>;
