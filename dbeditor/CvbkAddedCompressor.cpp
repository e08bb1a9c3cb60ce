/*
 * Records which curves and 3D series one compressor has put into the plots and charts, so that
 * ClearCurves can take exactly those out again.
 */
#include "CvbkAddedCompressor.h"

#include "CvbkCurve.h"
#include "CvbkCurves.h"
#include "CvbkPlot.h"

void TvbkAddedCompressor::AddCurve(TvbkPlot& Plot, TvbkCurve* Curve)
{
    if (Curve == nullptr)
        return;
    Curve->DataObj = this;
    AddedCurves.push_back({&Plot, Curve});
}

void TvbkAddedCompressor::AddAndDrawCurve(TvbkPlot& Plot, TvbkCurve& Curve)
{
    // The object DrawCurve returns is recorded, not the argument; AddCurve ignores a null result.
    AddCurve(Plot, Plot.DrawCurve(Curve));
}

void TvbkAddedCompressor::AddSurface(int Chart, std::int64_t Series)
{
    AddedSurfaces.push_back({Chart, Series});
}

void TvbkAddedCompressor::ClearCurves(const std::function<void(const TvbkAddedSurface&)>& FreeSurface)
{
    for (const TvbkAddedCurve& added : AddedCurves) {
        TvbkCurves& curves = added.Plot->Curves();
        // Curve numbers run from 1 to GetNumber(). A recorded curve that its plot has already
        // dropped finds no match and is passed over.
        for (std::int32_t i = curves.GetNumber(); i >= 1; --i) {
            const TvbkCurve* curve = curves.GetCurve(i);
            if (curve == added.Curve && curve->DataObj == this) {
                curves.RemoveCurve(i);
                break;
            }
        }
    }
    AddedCurves.clear();
    if (FreeSurface)
        for (const TvbkAddedSurface& surface : AddedSurfaces)
            FreeSurface(surface);
    AddedSurfaces.clear();
}
