// The coordinate list of every curve: a doubly linked list of nodes, each
// holding one X, Y pair and the settings of an optional label at that point.
//
// Indexes count from the index base Low (1 unless changed): index i is the
// node at position i - Low + 1, counted from 1 at the front. An index past
// the end shows an error box naming the position and changes nothing (Get
// then gives (0, 0)); writing past the end fills the list up to that
// position with the value written. Besides storage the list has two
// independent cursors, an optional trend filter that holds back points
// lying on the running slope, a stable sort by X, statistics of the Y
// values and its records in the binary ini container and on plot files.
#pragma once

#include "vbkComType.h"

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

class TvbkBinaryIniFile;

// One point of a curve with its label settings; owned by its list.
class TvbkCoordinate {
public:
    explicit TvbkCoordinate(const TCoordinateSet& ACoordinateSet) : CoordinateSet(ACoordinateSet) {}
    TvbkCoordinate(const TvbkCoordinate&) = delete;
    TvbkCoordinate& operator=(const TvbkCoordinate&) = delete;

    const TCoordinateSet& Get() const { return CoordinateSet; }
    void Put(const TCoordinateSet& ACoordinateSet) { CoordinateSet = ACoordinateSet; }
    // Copies the five label values of Source (each through its Assign).
    void AssignLabel(const TvbkCoordinate& Source);

    TCoordinateSet CoordinateSet;
    TvbkCoordinate* Next = nullptr;
    TvbkCoordinate* Prev = nullptr;
    // A label is drawn at this point, with a mark at the point when
    // ShowPoint is set, on the side LabelDirection names.
    TvbkBoolean ShowLabel;
    TvbkBoolean ShowPoint;
    TvbkString LabelText;
    TDvbkFont LabelFont;
    TDPointLabelDirection LabelDirection;
};

// The statistics of the last Moment.
struct TStatStore {
    bool Calculated = false;
    double Average = 0;
    double AverageDev = 0;
    double StandardDev = 0;
    double Variance = 0;
    double Skewness = 0;
    double Kurtosis = 0;
    double LinEst = 0;
    double Max = 0;
    double Min = 0;
    double MKT = 0;
};

class TCurveBase {
public:
    TCurveBase() = default;
    virtual ~TCurveBase();
    TCurveBase(const TCurveBase&) = delete;
    TCurveBase& operator=(const TCurveBase&) = delete;

    // Frees every node; both cursors and the pending point are dropped.
    void Clear();
    bool Empty() const { return Index == 0; }
    // Appends through the trend filter; nullptr when the point is held back.
    TvbkCoordinate* Add(const TCoordinateSet& ACoordinateSet);
    TvbkCoordinate* AddXY(double XVal, double YVal) { return Add(TCoordinateSet{XVal, YVal}); }
    // Inserts before the node at AIndex.
    void Insert(std::int32_t AIndex, const TCoordinateSet& ACoordinateSet);
    void Put(std::int32_t AIndex, const TCoordinateSet& ACoordinateSet);
    // XY 1 replaces X, any other value Y; past the end fills up with
    // (AVal, AVal).
    void PutXY(std::int32_t AIndex, std::int32_t XY, double AVal);
    void PutOrdData(std::int32_t AIndex, double X, double Y) { Put(AIndex, TCoordinateSet{X, Y}); }
    TCoordinateSet Get(std::int32_t AIndex) const;
    double GetX(std::int32_t AIndex) const { return Get(AIndex).x; }
    double GetY(std::int32_t AIndex) const { return Get(AIndex).y; }
    void SetX(std::int32_t AIndex, double Value) { PutXY(AIndex, 1, Value); }
    void SetY(std::int32_t AIndex, double Value) { PutXY(AIndex, 2, Value); }
    // Removes the node; drops the pending point.
    void DeleteCoordinate(std::int32_t AIndex);
    // Removes nodes from the front while their X <= XVal, or from the rear
    // while their X >= XVal.
    void DeleteTo(double XVal);
    void DeleteFrom(double XVal);

    // Cursors: on the node at index Start (nullptr for High + 1 and any
    // other index outside the list); GetNext and GetPrev give the pair under
    // the cursor (writable) and move on, nullptr past the end.
    void StartForward(std::int32_t Start);
    void StartBackward(std::int32_t Start);
    PCoordinateSet GetNext();
    PCoordinateSet GetPrev();

    std::int32_t GetNumber() const { return Index; }
    void SetLow(std::int32_t ALow) { IndexStart = ALow; }
    std::int32_t GetLow() const { return IndexStart; }
    std::int32_t GetHigh() const { return Index + IndexStart - 1; }
    // The node at AIndex; nullptr outside the list (no message).
    TvbkCoordinate* Node(std::int32_t AIndex) const;
    TvbkCoordinate* GetFront() const { return Front; }
    TvbkCoordinate* GetRear() const { return Rear; }

    // Clear, then every point of Source through Add; a node that Add
    // returns takes the source node's label values.
    void Assign(const TCurveBase& Source);
    // Appends up to Count pairs from index iStart on to ACurve (AddXY).
    void CopyTo(std::int32_t iStart, std::int32_t Count, TCurveBase& ACurve) const;
    // Stable sort by ascending X; only the pairs move, the label values
    // stay with their positions.
    void SortX();
    // Appends a held-back point without the filter.
    void LastStep();

    // Mean of Y (ΣY / n, 0 for an empty list); sets MeanX.
    double Mean();
    double MeanX() const { return FMeanX; }
    // Statistics of the Y values: DH activation energy in kJ/mol, DT the
    // offset that turns Y into kelvin, TMin the least smoothed Y counted in
    // the mean kinetic temperature, Tau the smoothing time constant in X
    // units (none when <= 0). An empty list leaves StandardDev, Max and Min
    // as passed.
    void Moment(double& Average, double& AverageDev, double& StandardDev, double& Variance, double& Skewness,
                double& Kurtosis, double& LinEst, double& Max, double& Min, double& MKT, double DH, double DT,
                double TMin, double Tau);
    // The same, keeping only the stored results.
    void Moment(double DH, double DT, double TMin, double Tau);
    // Slope and scatter of up to Count points from iStart; 1e100 for what
    // cannot be computed (no point, one point, all X equal).
    void Stationary(std::int32_t iStart, std::int32_t Count, double& LinEst, double& StdDev) const;
    const TStatStore& StatStore() const { return FStatStore; }
    // The stored statistics no longer describe the points.
    void InvalidateStatistics() { FStatStore.Calculated = false; }
    double StoredMKT() const { return FStoredMKT; }
    double StoredMean() const { return FStoredMean; }

    // The trend filter: tolerance in per cent of the running slope.
    double Change() const { return FChange; }
    void SetChange(double Value) { FChange = Value; }
    bool CheckChange() const { return FCheckChange; }
    void SetCheckChange(bool Value) { FCheckChange = Value; }
    bool IsAdded() const { return FIsAdded; }
    bool OldIsAdded() const { return FOldIsAdded; }
    const TCoordinateSet& OldCoordinate() const { return FOldCoordinate; }

    // Ini keys "NO" and per point i "NOx"i, "NOy"i, "SLx"i, "SPx"i, "LTx"i,
    // "LFx"i, "LDx"i. Loading appends and ends at the first point stored
    // with neither X nor Y.
    void SaveToIni(const std::string& Section, TvbkBinaryIniFile& AIni) const;
    void LoadFromIni(const std::string& Section, TvbkBinaryIniFile& AIni);
    // int32 count, then per point X, Y and the five label records. Loading
    // appends; a count that cannot fit into the rest of the file is refused
    // (EInOutError) before any point is made.
    void SaveToFile(std::ostream& F) const;
    void LoadFromFile(std::istream& F);

protected:
    // The node at position P (1 .. count), walked from the nearer end.
    TvbkCoordinate* Locate(std::int32_t P) const;
    std::int32_t Position(std::int32_t AIndex) const { return AIndex - IndexStart + 1; }
    TvbkCoordinate* Append(const TCoordinateSet& ACoordinateSet);
    // Writing at position P: false when P lies within the list; otherwise
    // the list is filled up to P (nothing below position 1) and true.
    bool FilledUp(std::int32_t P, const TCoordinateSet& ACoordinateSet);
    void Unlink(TvbkCoordinate* N);

    TCoordinateSet FOldSet;
    double FOldA = 0;
    double FChange = 0;
    bool FCheckChange = false;
    bool FOldSetAssigned = false;
    bool FIsAdded = false;
    bool FOldIsAdded = false;
    TCoordinateSet FOldCoordinate;
    double FStoredMKT = 0;
    double FStoredMean = 0;
    double FMeanX = 0;
    std::int32_t Index = 0;
    TvbkCoordinate* BackwardPtr = nullptr;
    std::int32_t IndexStart = 1;
    // The filter appended a pending point first; step drawing consumes it.
    bool FOldAdded = false;
    TvbkCoordinate* Front = nullptr;
    TvbkCoordinate* Rear = nullptr;
    TvbkCoordinate* ForwardPtr = nullptr;
    TStatStore FStatStore;
};
