/*
 * Stores a closed polygon of Te/Tc points and answers geometric questions about it: bounds,
 * containment, equality with another polygon, and edges that cross. The points and a parallel list
 * of precomputed edges grow together in AddPoint, which keeps the outline closed after each point,
 * so the edge list must not be changed on its own. Load rebuilds both lists through AddPoint from
 * an ini section that Save writes. PointInEnvelope relies on PointOnEdge for the border, while
 * EdgesCross works on the points alone.
 */
#include "Zav.Compressor.Envelope.h"

#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.SameValue.h"

#include <algorithm>
#include <cmath>

namespace {

// Component 1 selects Te; every other number selects Tc.
double Component(const TvbkCompressorEnvelopeCoord& p, int component)
{
    return component == 1 ? p.Te : p.Tc;
}

// Deliberately coarse compared with the edge tests: a difference of up to 0.1 on each axis still
// counts as the same point.
bool Near(const TvbkCompressorEnvelopeCoord& a, const TvbkCompressorEnvelopeCoord& b)
{
    return std::fabs(a.Te - b.Te) <= 0.1 && std::fabs(a.Tc - b.Tc) <= 0.1;
}

// Strictly between the bounds, or equal to one of them within the default
// tolerance.
bool Within(double v, double a, double b)
{
    const double lo = std::min(a, b), hi = std::max(a, b);
    return (v > lo && v < hi) || SameValue(v, lo) || SameValue(v, hi);
}

constexpr int kMaxEnvelopePoints = 100000;

}  // namespace

void TvbkCompressorEnvelope::Assign(const TvbkCompressorEnvelope& AEnvelope)
{
    if (&AEnvelope != this) {
        FPoints = AEnvelope.FPoints;
        FEdges = AEnvelope.FEdges;
    }
}

TvbkCompressorEnvelope::TEdge TvbkCompressorEnvelope::MakeEdge(const TvbkCompressorEnvelopeCoord& P1,
                                                               const TvbkCompressorEnvelopeCoord& P2)
{
    TEdge e;
    e.X1 = P1.Te;
    e.Y1 = P1.Tc;
    e.X2 = P2.Te;
    e.Y2 = P2.Tc;
    // A vertical edge has no finite slope, so the line terms are computed only for the others and
    // PointOnEdge must check this flag before using them.
    e.Vertical = SameValue(e.X1, e.X2);
    if (!e.Vertical) {
        e.M = (e.Y2 - e.Y1) / (e.X2 - e.X1);
        e.B = e.Y2 - e.M * e.X2;
        e.MB = e.M * e.B;
        e.M2p1 = e.M * e.M + 1;
        e.Root = std::sqrt(e.M2p1);
    }
    return e;
}

void TvbkCompressorEnvelope::AddPoint(double Te, double Tc)
{
    FPoints.push_back({Te, Tc});
    // The edge into the new point, and the new closing edge.
    const size_t n = FPoints.size();
    // The last edge so far closed the polygon back to point 0; it now ends at the new point
    // instead. Edge i thus runs from point i to point i + 1, and there are as many edges as
    // points. A single point has one edge of zero length.
    if (n >= 2)
        FEdges.back() = MakeEdge(FPoints[n - 2], FPoints[n - 1]);
    FEdges.push_back(MakeEdge(FPoints[n - 1], FPoints[0]));
}

void TvbkCompressorEnvelope::Clear()
{
    FPoints.clear();
    FEdges.clear();
}

double TvbkCompressorEnvelope::MaxValue(int ComponentNo) const
{
    // This start value is also the result for an empty envelope and the lowest value that can be
    // returned.
    double result = -300;
    for (const auto& p : FPoints)
        if (!(result > Component(p, ComponentNo)))
            result = Component(p, ComponentNo);
    return result;
}

double TvbkCompressorEnvelope::MinValue(int ComponentNo) const
{
    if (FPoints.empty())
        return -300;
    double result = 1000;
    for (const auto& p : FPoints)
        if (!(result < Component(p, ComponentNo)))
            result = Component(p, ComponentNo);
    return result;
}

bool TvbkCompressorEnvelope::PointOnEdge(double Te, double Tc) const
{
    const size_t n = FPoints.size();
    // An envelope without points sets no limit, so every point is accepted.
    if (n == 0)
        return true;
    for (const TEdge& e : FEdges) {
        if (e.Vertical) {
            if (SameValue(Te, e.X1) && Within(Tc, e.Y1, e.Y2))
                return true;
            continue;
        }
        const double distance = std::fabs(e.M * Te - Tc + e.B) / e.Root;
        if (distance <= 1e-12) {
            // The foot of the perpendicular on the line decides whether the point lies within the
            // edge's ends. For the edge (0, 30) to (10, 50), M is 2, B 30, MB 60 and M2p1 5; the
            // point (4, 38) has distance 0 and xp = (4 + 76 - 60) / 5 = 4, which is within 0 to
            // 10.
            const double xp = (Te + e.M * Tc - e.MB) / e.M2p1;
            if (Within(xp, e.X1, e.X2))
                return true;
        }
    }
    return false;
}

bool TvbkCompressorEnvelope::PointInEnvelope(double Te, double Tc) const
{
    const size_t n = FPoints.size();
    if (n == 0 || PointOnEdge(Te, Tc))
        return true;
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const auto& pi = FPoints[i];
        const auto& pj = FPoints[j];
        // Counts the edges crossed by a ray towards higher Te; an odd count means inside. The
        // half-open range counts a corner shared by a rising pair of edges once, and it skips
        // horizontal edges, so the division below never gets a zero divisor.
        if ((Tc >= pi.Tc && Tc < pj.Tc) || (Tc >= pj.Tc && Tc < pi.Tc)) {
            const double teX = (pj.Te - pi.Te) * (Tc - pi.Tc) / (pj.Tc - pi.Tc) + pi.Te;
            if (teX > Te)
                inside = !inside;
        }
    }
    return inside;
}

bool TvbkCompressorEnvelope::SameEnvelope(const TvbkCompressorEnvelope& AEnvelope) const
{
    const size_t n = FPoints.size();
    if (n != AEnvelope.FPoints.size())
        return false;
    if (n == 0)
        return true;
    // The same outline may start at a different point, so k is the other envelope's index of this
    // one's first point, and the comparison wraps round from there. Points listed in the opposite
    // direction do not match in general.
    size_t k = n;
    for (size_t i = 0; i < n; ++i)
        if (Near(AEnvelope.FPoints[i], FPoints[0])) {
            k = i;
            break;
        }
    if (k == n)
        return false;
    for (size_t j = 0; j < n; ++j)
        if (!Near(FPoints[j], AEnvelope.FPoints[(j + k) % n]))
            return false;
    return true;
}

void TvbkCompressorEnvelope::Load(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    Clear();
    const std::int32_t n = AIni.ReadInteger(Section, "NEvelope", 0);
    if (n <= 0)
        return;
    TvbkStringList keys;
    AIni.ReadSection(Section, keys);
    // Checked before reserving memory, so a corrupt count cannot cause a huge allocation; the
    // envelope stays empty.
    if (n > kMaxEnvelopePoints || n > keys.Count())
        return;  // damaged: the section cannot hold that many points
    FPoints.reserve(static_cast<size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) {
        const std::string idx = std::to_string(i);
        AddPoint(AIni.ReadFloat(Section, "Te_" + idx, 0), AIni.ReadFloat(Section, "Tc_" + idx, 0));
    }
}

void TvbkCompressorEnvelope::Save(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    // Load expects the key spelled exactly like this. Higher-numbered points left from a longer
    // envelope are not removed here, but Load stops at the count.
    AIni.WriteInteger(Section, "NEvelope", NumPoints());
    for (size_t i = 0; i < FPoints.size(); ++i) {
        const std::string idx = std::to_string(i);
        AIni.WriteFloat(Section, "Te_" + idx, FPoints[i].Te);
        AIni.WriteFloat(Section, "Tc_" + idx, FPoints[i].Tc);
    }
}

namespace {

// The sign of the turn from A over B to C.
int Orientation(const TvbkCompressorEnvelopeCoord& A, const TvbkCompressorEnvelopeCoord& B,
                const TvbkCompressorEnvelopeCoord& C)
{
    const double cross = (B.Te - A.Te) * (C.Tc - A.Tc) - (B.Tc - A.Tc) * (C.Te - A.Te);
    return cross > 0 ? 1 : (cross < 0 ? -1 : 0);
}

// C lies on the segment A-B, given the three are on one line.
bool WithinSegment(const TvbkCompressorEnvelopeCoord& A, const TvbkCompressorEnvelopeCoord& B,
                   const TvbkCompressorEnvelopeCoord& C)
{
    return std::min(A.Te, B.Te) <= C.Te && C.Te <= std::max(A.Te, B.Te) && std::min(A.Tc, B.Tc) <= C.Tc &&
           C.Tc <= std::max(A.Tc, B.Tc);
}

bool SegmentsMeet(const TvbkCompressorEnvelopeCoord& P1, const TvbkCompressorEnvelopeCoord& P2,
                  const TvbkCompressorEnvelopeCoord& Q1, const TvbkCompressorEnvelopeCoord& Q2)
{
    const int o1 = Orientation(P1, P2, Q1), o2 = Orientation(P1, P2, Q2);
    const int o3 = Orientation(Q1, Q2, P1), o4 = Orientation(Q1, Q2, P2);
    // A proper crossing: each segment's ends lie strictly on opposite sides of the other. Touching
    // and overlapping segments have a zero orientation and are handled below.
    if (o1 != o2 && o3 != o4 && o1 != 0 && o2 != 0 && o3 != 0 && o4 != 0)
        return true;
    return (o1 == 0 && WithinSegment(P1, P2, Q1)) || (o2 == 0 && WithinSegment(P1, P2, Q2)) ||
           (o3 == 0 && WithinSegment(Q1, Q2, P1)) || (o4 == 0 && WithinSegment(Q1, Q2, P2));
}

}  // namespace

bool TvbkCompressorEnvelope::EdgesCross(int& EdgeA, int& EdgeB) const
{
    const int n = NumPoints();
    // With fewer than four points, every pair of edges shares a point.
    if (n < 4)
        return false;
    const auto at = [this, n](int I) -> const TvbkCompressorEnvelopeCoord& {
        return FPoints[static_cast<std::size_t>(I % n)];
    };
    for (int i = 0; i < n; ++i)
        for (int j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1)
                continue;  // the last edge and the first share point 0
            // For the points (0, 0), (10, 10), (10, 0), (0, 10), edges 0 and 2 meet at (5, 5),
            // giving EdgeA 0 and EdgeB 2. Both outputs stay untouched when nothing meets.
            if (SegmentsMeet(at(i), at(i + 1), at(j), at(j + 1))) {
                EdgeA = i;
                EdgeB = j;
                return true;
            }
        }
    return false;
}
