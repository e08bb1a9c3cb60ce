// The application envelope of a compressor: the polygon of operating points
// (evaporating temperature Te against condensing temperature Tc, or the
// gas-cooler pressure in bar for a transcritical compressor) where the
// maker allows it to run. The polygon is closed; an envelope without points
// places no restriction.
#pragma once

#include <string>
#include <vector>

class TvbkBinaryIniFile;

struct TvbkCompressorEnvelopeCoord {
    double Te = 0.0;
    double Tc = 0.0;
};
using TvbkCompressorEnvelopePoints = std::vector<TvbkCompressorEnvelopeCoord>;

class TvbkCompressorEnvelope {
public:
    const TvbkCompressorEnvelopePoints& Points() const { return FPoints; }
    // -300 without points; see MaxValue/MinValue.
    double TeMin() const { return MinValue(1); }
    double TeMax() const { return MaxValue(1); }
    double TcMin() const { return MinValue(2); }
    double TcMax() const { return MaxValue(2); }

    void AddPoint(double Te, double Tc);
    void Clear();
    int NumPoints() const { return static_cast<int>(FPoints.size()); }
    void Assign(const TvbkCompressorEnvelope& AEnvelope);
    // Inside or on an edge; always true without points.
    bool PointInEnvelope(double Te, double Tc) const;
    // The same closed polygon, possibly starting at another corner (each
    // coordinate within 0.1).
    bool SameEnvelope(const TvbkCompressorEnvelope& AEnvelope) const;
    // True when two edges of the closed polygon cross or touch other than
    // at the corner they share (a bow tie, an edge running back over
    // another): such an envelope has no inside. Edge i runs from point i to
    // the next (the last back to the first); EdgeA < EdgeB name the first
    // pair found. False for fewer than four points.
    bool EdgesCross(int& EdgeA, int& EdgeB) const;
    // Keys "NEvelope", "Te_"i and "Tc_"i. A count that the section cannot
    // hold (negative, above the number of keys present, or above 100000) is
    // damage and loads as an envelope without points.
    void Load(TvbkBinaryIniFile& AIni, const std::string& Section);
    void Save(TvbkBinaryIniFile& AIni, const std::string& Section) const;

private:
    // Component 1 is Te, 2 is Tc.
    double MaxValue(int Component) const;
    double MinValue(int Component) const;
    bool PointOnEdge(double Te, double Tc) const;

    // Edge i runs from point i to the next one (the last back to the first),
    // with the figures of its line that every test of a point on it needs;
    // made whenever the points change.
    struct TEdge {
        double X1 = 0.0, Y1 = 0.0, X2 = 0.0, Y2 = 0.0;
        bool Vertical = false;  // X1 and X2 the same within the default tolerance
        double M = 0.0;         // slope
        double B = 0.0;         // intercept
        double MB = 0.0;        // M * B
        double M2p1 = 0.0;      // M * M + 1
        double Root = 0.0;      // sqrt(M * M + 1)
    };
    static TEdge MakeEdge(const TvbkCompressorEnvelopeCoord& P1, const TvbkCompressorEnvelopeCoord& P2);

    TvbkCompressorEnvelopePoints FPoints;
    std::vector<TEdge> FEdges;
};
