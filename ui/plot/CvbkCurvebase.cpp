/*
 * Keeps a curve's points in a doubly linked list that owns its nodes. Appending goes through Add,
 * whose trend filter may keep the newest point outside the list until the slope changes or
 * LastStep stores it. Operations that take an index first turn it into a position counted from 1,
 * check that against the count and then walk to the node. Moment relies on Mean having set the
 * mean X and leaves its results in members for later reading. Loading and Assign also append
 * through Add, so this list's own filter settings decide which of the points become nodes.
 */
#include "CvbkCurvebase.h"

#include "CvbkMessageService.h"
#include "UvbkUntypedFile.h"
#include "Zav.Base.BinaryIniFile.h"

#include <QString>

#include <cmath>
#include <sstream>

namespace {

// Position is the place counted from 1, not the caller's index: with a Low of 0, a request for
// index 10 is reported as 11.
void ShowIndexError(const char* Text, std::int32_t Position)
{
    vbkShowError(nullptr, QString::fromLatin1(Text) + QString::number(Position));
}

// The slope between two points for the trend filter.
double FilterSlope(const TCoordinateSet& P, const TCoordinateSet& Q, double OldA)
{
    // Two points at the same place return the old slope, so a repeated point counts as lying on
    // the trend. A vertical step gets 1e100 in place of a division by zero.
    if (std::fabs(Q.x - P.x) < 1e-50) {
        return std::fabs(Q.y - P.y) < 1e-50 ? OldA : 1e100;
    }
    return (Q.y - P.y) / (Q.x - P.x);
}

// Measures a record by writing it to a memory stream, so the size follows the record format
// without a constant to maintain.
template <class T>
std::int64_t RecordSize(const T& Value)
{
    std::ostringstream s(std::ios::binary);
    Value.SaveToFile(s);
    return static_cast<std::int64_t>(s.str().size());
}

// The fewest bytes one point's record takes: X, Y and the five label
// records with an empty text.
std::int64_t MinPointRecordBytes()
{
    // The 16 bytes are the two doubles X and Y; the boolean record counts twice, for ShowLabel and
    // ShowPoint. A label record added to the point format must be added here too. The sum is
    // computed once, at the first call.
    static const std::int64_t bytes = 16 + 2 * RecordSize(TvbkBoolean()) + RecordSize(TvbkString()) +
                                      RecordSize(TDvbkFont()) + RecordSize(TDPointLabelDirection());
    return bytes;
}

}  // namespace

void TvbkCoordinate::AssignLabel(const TvbkCoordinate& Source)
{
    ShowLabel.Assign(Source.ShowLabel);
    ShowPoint.Assign(Source.ShowPoint);
    LabelText.Assign(Source.LabelText);
    LabelFont.Assign(Source.LabelFont);
    LabelDirection.Assign(Source.LabelDirection);
}

TCurveBase::~TCurveBase()
{
    Clear();
}

// The index base, the filter settings and the stored statistics survive; only the points, cursors
// and pending point go.
void TCurveBase::Clear()
{
    TvbkCoordinate* n = Front;
    while (n != nullptr) {
        // The link must be read before the delete, because it lives in the node being freed.
        TvbkCoordinate* next = n->Next;
        delete n;
        n = next;
    }
    Front = Rear = ForwardPtr = BackwardPtr = nullptr;
    Index = 0;
    FOldSetAssigned = false;
}

TvbkCoordinate* TCurveBase::Locate(std::int32_t P) const
{
    // P must lie in 1 .. Index, as nothing is checked here. With 10 nodes, P = 6 starts at the
    // rear and takes 4 steps back, while P = 5 starts at the front and takes 4 steps forward.
    if (Index / 2 < P) {
        TvbkCoordinate* n = Rear;
        for (std::int32_t k = Index - P; k > 0; --k) {
            n = n->Prev;
        }
        return n;
    }
    TvbkCoordinate* n = Front;
    for (std::int32_t k = 1; k < P; ++k) {
        n = n->Next;
    }
    return n;
}

TvbkCoordinate* TCurveBase::Node(std::int32_t AIndex) const
{
    const std::int32_t p = Position(AIndex);
    return p >= 1 && p <= Index ? Locate(p) : nullptr;
}

// Links the node at the rear without asking the filter; FIsAdded tells the caller of Add that a
// node was made.
TvbkCoordinate* TCurveBase::Append(const TCoordinateSet& ACoordinateSet)
{
    auto* n = new TvbkCoordinate(ACoordinateSet);
    n->Prev = Rear;
    if (Rear != nullptr) {
        Rear->Next = n;
    } else {
        Front = n;
    }
    Rear = n;
    ++Index;
    FIsAdded = true;
    return n;
}

// N must be a node of this list; it is freed here, so pointers to it or to its pair become
// invalid.
void TCurveBase::Unlink(TvbkCoordinate* N)
{
    // A cursor on the node moves on in its own direction.
    if (ForwardPtr == N) {
        ForwardPtr = N->Next;
    }
    if (BackwardPtr == N) {
        BackwardPtr = N->Prev;
    }
    if (N->Prev != nullptr) {
        N->Prev->Next = N->Next;
    } else {
        Front = N->Next;
    }
    if (N->Next != nullptr) {
        N->Next->Prev = N->Prev;
    } else {
        Rear = N->Prev;
    }
    delete N;
    --Index;
}

// Example with FChange 10 and the points (0,0), (1,1), (2,2), (3,5): the first two are stored and
// give slope 1. (2,2) continues that slope and is held back. (3,5) has slope 3 from (2,2), off by
// 2 where 0.1 is allowed, so (2,2) and then (3,5) are appended.
TvbkCoordinate* TCurveBase::Add(const TCoordinateSet& ACoordinateSet)
{
    FIsAdded = false;
    FOldIsAdded = false;
    if (!FCheckChange || Index == 0) {
        return Append(ACoordinateSet);
    }
    // The second point has no trend to be compared with; it is stored and sets the reference
    // slope.
    if (Index == 1) {
        FOldA = FilterSlope(Front->CoordinateSet, ACoordinateSet, FOldA);
        return Append(ACoordinateSet);
    }
    // The slope is taken from the pending point when there is one, otherwise from the last node. A
    // newly held point replaces the earlier one, so at most one point is pending.
    const TCoordinateSet p = FOldSetAssigned ? FOldSet : Rear->CoordinateSet;
    const double c = FilterSlope(p, ACoordinateSet, FOldA);
    // The band is relative to the reference slope: slope 2 with FChange 10 allows a deviation of
    // 0.2. For a flat trend the band is zero, so only an equally flat step is held back. FOldA
    // stays unchanged while points are held.
    if (std::fabs(c - FOldA) <= std::fabs(FChange / 100 * FOldA)) {
        FOldSet = ACoordinateSet;
        FOldSetAssigned = true;
        return nullptr;
    }
    FOldA = c;
    // The held point is the corner where the old trend ended, so it must enter the list before the
    // new one. One call can thus add two nodes, and the returned node is the second.
    if (FOldSetAssigned) {
        Append(FOldSet);
        FOldSetAssigned = false;
        FOldAdded = true;
        FOldIsAdded = true;
        FOldCoordinate = FOldSet;
    }
    return Append(ACoordinateSet);
}

// True tells the caller that nothing is left to write, which includes a position below 1. With 3
// nodes, no filter and P = 5, two copies are appended and position 5 already holds the value.
bool TCurveBase::FilledUp(std::int32_t P, const TCoordinateSet& ACoordinateSet)
{
    if (P < 1) {  // below the index base: no position
        return true;
    }
    if (P <= Index) {
        return false;
    }
    // The trend filter may hold the copies back, which ends the filling.
    while (Index < P && Add(ACoordinateSet) != nullptr) {
    }
    return true;
}

void TCurveBase::Insert(std::int32_t AIndex, const TCoordinateSet& ACoordinateSet)
{
    const std::int32_t p = Position(AIndex);
    if (FilledUp(p, ACoordinateSet)) {
        return;
    }
    // FilledUp returned false, so p lies within the list and Locate gives a node.
    TvbkCoordinate* at = Locate(p);
    auto* n = new TvbkCoordinate(ACoordinateSet);
    n->Next = at;
    n->Prev = at->Prev;
    if (at->Prev != nullptr) {
        at->Prev->Next = n;
    } else {
        Front = n;
    }
    at->Prev = n;
    ++Index;
}

void TCurveBase::Put(std::int32_t AIndex, const TCoordinateSet& ACoordinateSet)
{
    const std::int32_t p = Position(AIndex);
    if (!FilledUp(p, ACoordinateSet)) {
        Locate(p)->Put(ACoordinateSet);
    }
}

void TCurveBase::PutXY(std::int32_t AIndex, std::int32_t XY, double AVal)
{
    const std::int32_t p = Position(AIndex);
    if (FilledUp(p, TCoordinateSet{AVal, AVal})) {
        return;
    }
    TvbkCoordinate* n = Locate(p);
    if (XY == 1) {
        n->CoordinateSet.x = AVal;
    } else {
        n->CoordinateSet.y = AVal;
    }
}

// The (0, 0) returned for a bad index looks like a real point at the origin; Node can be used to
// test an index without a message.
TCoordinateSet TCurveBase::Get(std::int32_t AIndex) const
{
    const std::int32_t p = Position(AIndex);
    if (p < 1 || p > Index) {
        ShowIndexError("Error getting CoordinateSet: ", p);
        return TCoordinateSet{0, 0};
    }
    return Locate(p)->CoordinateSet;
}

void TCurveBase::DeleteCoordinate(std::int32_t AIndex)
{
    const std::int32_t p = Position(AIndex);
    if (p < 1 || p > Index) {
        ShowIndexError("Error deleting CoordinateSet: ", p);
        return;
    }
    Unlink(Locate(p));
    // Without a pending point the next Add measures its slope from the rear node again.
    FOldSetAssigned = false;
}

// Stops at the first node with a larger X, so it clears a whole range only when X ascends: with X
// values 1, 5, 2 and XVal 3, just the first node goes.
void TCurveBase::DeleteTo(double XVal)
{
    while (Front != nullptr && Front->CoordinateSet.x <= XVal) {
        Unlink(Front);
    }
}

void TCurveBase::DeleteFrom(double XVal)
{
    while (Rear != nullptr && Rear->CoordinateSet.x >= XVal) {
        Unlink(Rear);
    }
}

void TCurveBase::StartForward(std::int32_t Start)
{
    const std::int32_t p = Position(Start);
    ForwardPtr = nullptr;
    if (p < 1 || p > Index) {
        return;
    }
    TvbkCoordinate* n = Front;
    for (std::int32_t k = 1; k < p; ++k) {
        n = n->Next;
    }
    ForwardPtr = n;
}

void TCurveBase::StartBackward(std::int32_t Start)
{
    const std::int32_t p = Position(Start);
    BackwardPtr = p >= 1 && p <= Index ? Locate(p) : nullptr;
}

// The result points into the node itself, so writing through it changes the curve; it is valid
// until that node is removed.
PCoordinateSet TCurveBase::GetNext()
{
    if (ForwardPtr == nullptr) {
        return nullptr;
    }
    PCoordinateSet r = &ForwardPtr->CoordinateSet;
    ForwardPtr = ForwardPtr->Next;
    return r;
}

PCoordinateSet TCurveBase::GetPrev()
{
    if (BackwardPtr == nullptr) {
        return nullptr;
    }
    PCoordinateSet r = &BackwardPtr->CoordinateSet;
    BackwardPtr = BackwardPtr->Prev;
    return r;
}

void TCurveBase::Assign(const TCurveBase& Source)
{
    // Clear would otherwise empty the source before it is copied.
    if (&Source == this) {
        return;
    }
    Clear();
    for (const TvbkCoordinate* s = Source.Front; s != nullptr; s = s->Next) {
        if (TvbkCoordinate* n = Add(s->CoordinateSet)) {
            n->AssignLabel(*s);
        }
    }
}

// Labels are not copied, and the filter of ACurve may hold pairs back. A Count beyond the end
// stops at the last node.
void TCurveBase::CopyTo(std::int32_t iStart, std::int32_t Count, TCurveBase& ACurve) const
{
    const std::int32_t p = Position(iStart);
    if (p < 1 || p > Index) {
        return;
    }
    const TvbkCoordinate* n = Locate(p);
    for (std::int32_t k = 0; k < Count && n != nullptr; ++k, n = n->Next) {
        ACurve.AddXY(n->CoordinateSet.x, n->CoordinateSet.y);
    }
}

// A bubble sort from the rear: pass k brings the smallest remaining X to position k. X values 3,
// 1, 2 become 1, 3, 2 and then 1, 2, 3. The effort grows with the square of the count.
void TCurveBase::SortX()
{
    for (std::int32_t k = 1; k <= Index - 1; ++k) {
        // The backward cursor serves as the walking pointer, so a backward traversal must be
        // restarted after sorting.
        BackwardPtr = Rear;
        for (std::int32_t pos = Index; pos >= k + 1; --pos) {
            TvbkCoordinate* prev = BackwardPtr->Prev;
            // The strict comparison leaves pairs of equal X in their order, which makes the sort
            // stable.
            if (BackwardPtr->CoordinateSet.x < prev->CoordinateSet.x) {
                std::swap(BackwardPtr->CoordinateSet, prev->CoordinateSet);
            }
            BackwardPtr = prev;
        }
    }
}

void TCurveBase::LastStep()
{
    if (FOldSetAssigned) {
        Append(FOldSet);
    }
}

double TCurveBase::Mean()
{
    double sx = 0;
    double sy = 0;
    for (const TvbkCoordinate* n = Front; n != nullptr; n = n->Next) {
        sx += n->CoordinateSet.x;
        sy += n->CoordinateSet.y;
    }
    if (Index <= 0) {
        FMeanX = 0;
        return 0;
    }
    FMeanX = sx / Index;
    return sy / Index;
}

void TCurveBase::Moment(double& Average, double& AverageDev, double& StandardDev, double& Variance,
                        double& Skewness, double& Kurtosis, double& LinEst, double& Max, double& Min,
                        double& MKT, double DH, double DT, double TMin, double Tau)
{
    constexpr double R = 0.0083144;  // kJ/(mol K)
    FStatStore.Calculated = true;
    // Mean also sets FMeanX, which the loop below needs for the slope.
    Average = Mean();
    AverageDev = Variance = Skewness = Kurtosis = MKT = LinEst = 0;
    if (Index > 0) {
        const double n = Index;
        Max = Min = Front->CoordinateSet.y;
        // Smoothing starts from the mean, and the first point leaves it there. The smoothed value
        // s feeds only the kinetic temperature; the other statistics use the raw y.
        double s = Average;
        double sumExp = 0;
        std::int32_t counted = 0;
        double sxx = 0;
        for (const TvbkCoordinate* p = Front; p != nullptr; p = p->Next) {
            const double x = p->CoordinateSet.x;
            const double y = p->CoordinateSet.y;
            if (Tau > 0) {
                if (p != Front) {
                    // The weight depends on the X distance, so uneven spacing is allowed. With a
                    // step of 1 and Tau 2, e is about 0.61 and the new y contributes about 39 per
                    // cent.
                    const double e = std::exp(-(x - p->Prev->CoordinateSet.x) / Tau);
                    s = e * s + (1 - e) * y;
                }
            } else {
                s = y;
            }
            Max = std::max(Max, y);
            Min = std::min(Min, y);
            if (s > TMin) {
                sumExp += std::exp(-DH / ((s + DT) * R));
                ++counted;
            }
            const double d = y - Average;
            const double e = x - FMeanX;
            AverageDev += std::fabs(d);
            LinEst += d * e;
            Variance += d * d;
            Skewness += d * d * d;
            Kurtosis += d * d * d * d;
            sxx += e * e;
        }
        // Inverts the averaged exponential. If s is 25 throughout and DT is 273.15, this gives
        // 298.15, and subtracting DT below returns 25. The test on sumExp avoids the logarithm of
        // zero when no point was counted or the exponentials underflow.
        MKT = sumExp > 0 && counted > 0 ? (-DH / R) / std::log(sumExp / counted) : 0;
        AverageDev = n < 1 ? 0 : AverageDev / n;
        // Divides by n - 1 as for a sample: Y values 1, 2, 3 give 2 / 2 = 1.
        Variance = n < 2 ? 0 : Variance / (n - 1);
        StandardDev = std::sqrt(Variance);
        // Least squares slope of Y over X; with practically no spread in X it is reported as 0.
        LinEst = std::fabs(sxx) <= 1e-12 ? 0 : LinEst / sxx;
        // Constant Y would divide by zero below. The 3 subtracted from the kurtosis brings a
        // normal distribution to about 0.
        if (Variance != 0) {
            Skewness = Skewness / (n * StandardDev * StandardDev * StandardDev);
            Kurtosis = Kurtosis / (n * Variance * Variance) - 3;
        } else {
            Skewness = Kurtosis = 0;
        }
    }
    MKT = MKT - DT;
    FStoredMKT = MKT;
    FStoredMean = Average;
    FStatStore.Average = Average;
    FStatStore.AverageDev = AverageDev;
    FStatStore.StandardDev = StandardDev;
    FStatStore.Variance = Variance;
    FStatStore.Skewness = Skewness;
    FStatStore.Kurtosis = Kurtosis;
    FStatStore.LinEst = LinEst;
    FStatStore.Max = Max;
    FStatStore.Min = Min;
    FStatStore.MKT = MKT;
}

void TCurveBase::Moment(double DH, double DT, double TMin, double Tau)
{
    // The zeros matter: an empty list leaves some of these untouched, and they are stored as they
    // are.
    double average = 0, averageDev = 0, standardDev = 0, variance = 0, skewness = 0, kurtosis = 0, linEst = 0,
           max = 0, min = 0, mkt = 0;
    Moment(average, averageDev, standardDev, variance, skewness, kurtosis, linEst, max, min, mkt, DH, DT, TMin,
           Tau);
}

// Points (0,1), (1,3), (2,5) give slope 2 and, with squared deviations summing to 8, a StdDev of
// sqrt(8 / 2) = 2. The scatter is taken about the mean of Y, not about the fitted line.
void TCurveBase::Stationary(std::int32_t iStart, std::int32_t Count, double& LinEst, double& StdDev) const
{
    LinEst = 1e100;
    StdDev = 1e100;
    const std::int32_t p = Position(iStart);
    if (p < 1 || p > Index || Count < 1) {
        return;
    }
    const TvbkCoordinate* first = Locate(p);
    std::int32_t n = 0;
    double sx = 0;
    double sy = 0;
    for (const TvbkCoordinate* q = first; q != nullptr && n < Count; q = q->Next, ++n) {
        sx += q->CoordinateSet.x;
        sy += q->CoordinateSet.y;
    }
    // n is the number of points actually found, at least 1 after the checks above, so the division
    // is defined.
    const double mx = sx / n;
    const double my = sy / n;
    double sxy = 0;
    double sxx = 0;
    double syy = 0;
    std::int32_t k = 0;
    for (const TvbkCoordinate* q = first; q != nullptr && k < n; q = q->Next, ++k) {
        const double dx = q->CoordinateSet.x - mx;
        const double dy = q->CoordinateSet.y - my;
        sxy += dx * dy;
        sxx += dx * dx;
        syy += dy * dy;
    }
    // Points of one X have no slope: the value of "no data" stays.
    if (sxx != 0) {
        LinEst = sxy / sxx;
    }
    if (n >= 2) {
        StdDev = std::sqrt(syy / (n - 1));
    }
}

void TCurveBase::SaveToIni(const std::string& Section, TvbkBinaryIniFile& AIni) const
{
    AIni.WriteInteger(Section, "NO", Index);
    std::int32_t i = 0;
    for (const TvbkCoordinate* n = Front; n != nullptr; n = n->Next) {
        // Keys count from 1 at the front whatever Low is, so a changed index base does not affect
        // the stored record.
        const std::string k = std::to_string(++i);
        AIni.WriteFloat(Section, "NOx" + k, n->CoordinateSet.x);
        AIni.WriteFloat(Section, "NOy" + k, n->CoordinateSet.y);
        n->ShowLabel.SaveToIni(Section, "SLx" + k, AIni);
        n->ShowPoint.SaveToIni(Section, "SPx" + k, AIni);
        n->LabelText.SaveToIni(Section, "LTx" + k, AIni);
        n->LabelFont.SaveToIni(Section, "LFx" + k, AIni);
        n->LabelDirection.SaveToIni(Section, "LDx" + k, AIni);
    }
}

void TCurveBase::LoadFromIni(const std::string& Section, TvbkBinaryIniFile& AIni)
{
    const std::int32_t count = AIni.ReadInteger(Section, "NO", 0);
    for (std::int32_t i = 1; i <= count; ++i) {
        const std::string k = std::to_string(i);
        const double x = AIni.ReadFloat(Section, "NOx" + k, 0);
        const double y = AIni.ReadFloat(Section, "NOy" + k, 0);
        // A count beyond the stored points (a damaged record) ends here.
        if (!AIni.ValueExists(Section, "NOx" + k) && !AIni.ValueExists(Section, "NOy" + k)) {
            break;
        }
        if (TvbkCoordinate* n = AddXY(x, y)) {
            n->ShowLabel.LoadFromIni(Section, "SLx" + k, AIni);
            n->ShowPoint.LoadFromIni(Section, "SPx" + k, AIni);
            n->LabelText.LoadFromIni(Section, "LTx" + k, AIni);
            n->LabelFont.LoadFromIni(Section, "LFx" + k, AIni);
            n->LabelDirection.LoadFromIni(Section, "LDx" + k, AIni);
        }
    }
}

// The order of the fields must match LoadFromFile and the sum in MinPointRecordBytes. A point
// still held back by the filter is not written.
void TCurveBase::SaveToFile(std::ostream& F) const
{
    vbkWriteI32(F, Index);
    for (const TvbkCoordinate* n = Front; n != nullptr; n = n->Next) {
        vbkWriteF64(F, n->CoordinateSet.x);
        vbkWriteF64(F, n->CoordinateSet.y);
        n->ShowLabel.SaveToFile(F);
        n->ShowPoint.SaveToFile(F);
        n->LabelText.SaveToFile(F);
        n->LabelFont.SaveToFile(F);
        n->LabelDirection.SaveToFile(F);
    }
}

void TCurveBase::LoadFromFile(std::istream& F)
{
    const std::int32_t count = vbkReadI32(F);
    // Must come before the loop, so that a damaged count is refused before nodes are allocated.
    vbkCheckRecordCount(F, count, MinPointRecordBytes());
    for (std::int32_t i = 1; i <= count; ++i) {
        // The whole record is read into a temporary first, so the stream stands at the next point
        // even when Add holds this one back.
        TvbkCoordinate read(TCoordinateSet{});
        read.CoordinateSet.x = vbkReadF64(F);
        read.CoordinateSet.y = vbkReadF64(F);
        read.ShowLabel.LoadFromFile(F);
        read.ShowPoint.LoadFromFile(F);
        read.LabelText.LoadFromFile(F);
        read.LabelFont.LoadFromFile(F);
        read.LabelDirection.LoadFromFile(F);
        if (TvbkCoordinate* n = Add(read.CoordinateSet)) {
            n->AssignLabel(read);
        }
    }
}
