// The pack result record: what a new one holds, what Assign copies and what
// ZeroEnergy clears, field by field, so that a field forgotten in either
// list shows by name.
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.CycleCalc.Results.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using TAccess = double& (*)(TvbkPackResults&);

// One row for each Double of the record, with what Assign and ZeroEnergy are expected to do to it.
// Get returns a reference, so the tests fill, change and read a field through the same row. A
// plain member pointer would not do, since it cannot reach nested fields such as EvapAmb.TAmb.
struct TField {
    const char* Name;
    TAccess Get;
    bool Assigned;  // copied by Assign
    bool Zeroed;    // set to 0 by ZeroEnergy
};

// The name is used twice, as text for the failure message and as the member in the lambda, so the
// two cannot drift apart. It may contain a dot: EvapAmb.TAmb becomes R.EvapAmb.TAmb. The lambda
// captures nothing, which is what lets it convert to the function pointer TAccess.
#define PR_FIELD(name, assigned, zeroed) \
    TField { #name, [](TvbkPackResults& R) -> double& { return R.name; }, assigned, zeroed }
// The common inputs are neither copied nor cleared, the common results are both. A field that
// behaves otherwise is written with PR_FIELD and its own flags, like Qe_parasitic, which is copied
// but not cleared.
#define PR_INPUT(name) PR_FIELD(name, false, false)
#define PR_RESULT(name) PR_FIELD(name, true, true)

// Every Double of the record, inputs first, in declaration order.
const std::vector<TField>& Fields()
{
    // Built once, at the first call. The position of a row is part of the value Fill gives it, so
    // the order must not change during a run. A new Double of the record has to be added here with
    // its flags, as the loops see just the listed fields.
    static const std::vector<TField> fields{
        PR_INPUT(TeK), PR_INPUT(TeItK), PR_INPUT(DTshSuc), PR_INPUT(DTshSucAdd), PR_INPUT(DTshEvi),
        PR_INPUT(DTshSucIT), PR_INPUT(DTshSucITAdd), PR_INPUT(DTshMax), PR_INPUT(pInjPaMax),
        PR_INPUT(DTshIhx), PR_INPUT(DTsc), PR_INPUT(DTpinchEcon), PR_INPUT(EtaT), PR_INPUT(Volt),
        PR_FIELD(TEndHrK, true, true), PR_INPUT(DTrefDesup), PR_INPUT(DpSuc), PR_INPUT(DpDisc),
        PR_INPUT(DpLiq), PR_INPUT(EvapAmb.TAmb), PR_INPUT(EvapAmb.Tdry), PR_INPUT(EvapAmb.Twb),
        PR_INPUT(EvapAmb.RH), PR_INPUT(EvapAmb.TDayMean), PR_INPUT(EvapAmb.TSupply), PR_INPUT(EvapAmb.TReturn),
        PR_INPUT(CondAmb.TAmb), PR_INPUT(CondAmb.Tdry), PR_INPUT(CondAmb.Twb), PR_INPUT(CondAmb.RH),
        PR_INPUT(CondAmb.TDayMean), PR_INPUT(CondAmb.TSupply), PR_INPUT(CondAmb.TReturn),
        PR_RESULT(VDisp), PR_RESULT(VSuc), PR_RESULT(mDotComp), PR_RESULT(mDotSuc), PR_RESULT(mDotInj),
        PR_RESULT(mDotEvap), PR_RESULT(mDotEvapLT), PR_RESULT(pSuc), PR_FIELD(pSucIT, false, false),
        PR_RESULT(pInj), PR_RESULT(pDisc), PR_RESULT(pLiq), PR_RESULT(pRatio), PR_RESULT(pInjOpt),
        PR_RESULT(WComp), PR_RESULT(Qe), PR_RESULT(Qc), PR_RESULT(QeStar), PR_RESULT(QComp),
        PR_RESULT(QDesup), PR_RESULT(QSubCool), PR_RESULT(QeSup), PR_RESULT(QLiqSubc),
        PR_FIELD(Qe_parasitic, true, false), PR_FIELD(Qe_liqBypass, true, false), PR_RESULT(QeSucAccum),
        PR_RESULT(f_Q), PR_RESULT(ICur), PR_RESULT(TDisc), PR_RESULT(TeCalc), PR_RESULT(TsucCalc),
        PR_RESULT(TdSatCalc), PR_RESULT(TcCalc), PR_FIELD(TAmbCalc, true, false), PR_RESULT(PgcCalc),
        PR_RESULT(TgoCalc), PR_RESULT(TLiquid), PR_RESULT(TInterm), PR_FIELD(hLiqCalc, false, false),
        PR_RESULT(EtaIs), PR_RESULT(EtaVol), PR_RESULT(EtaVolInj), PR_RESULT(COPCarnot), PR_RESULT(EtaHP),
        PR_RESULT(COP), PR_RESULT(COSP), PR_RESULT(COPStar), PR_RESULT(EER), PR_RESULT(EERS),
        PR_RESULT(EERStar), PR_RESULT(PackCompCap), PR_RESULT(DpLiqMax), PR_RESULT(EtaTCalc),
        PR_RESULT(WCondTot), PR_RESULT(WCondFan), PR_RESULT(WCondPump), PR_RESULT(WEvapTot),
        PR_RESULT(WEvapFan), PR_RESULT(WEvapPump), PR_FIELD(WBackupHeater, false, false), PR_RESULT(CondCap),
        PR_RESULT(EvapCap), PR_RESULT(QHeatRecovery), PR_RESULT(LG), PR_RESULT(LG_max), PR_RESULT(mWater),
        PR_RESULT(mwDesign), PR_RESULT(VAir), PR_RESULT(I_in), PR_RESULT(I_out), PR_RESULT(w_in),
        PR_RESULT(w_out), PR_RESULT(T_wi), PR_RESULT(T_wo), PR_RESULT(Ta_out), PR_RESULT(EtaSat),
        PR_RESULT(PackCompCap_it), PR_RESULT(EtaIs_it), PR_RESULT(EtaVol_it), PR_RESULT(VDisp_it),
        PR_RESULT(VSuc_it), PR_RESULT(f_q_it), PR_RESULT(WComp_it), PR_RESULT(QComp_it),
        PR_RESULT(mDotComp_it), PR_RESULT(Qe_it), PR_FIELD(QeStar_it, false, false), PR_RESULT(COP_it),
        PR_FIELD(COPStar_it, false, false), PR_FIELD(ICur_it, false, false), PR_RESULT(x_int), PR_RESULT(r),
        PR_RESULT(PLift), PR_RESULT(PEvap), PR_RESULT(EtaE), PR_RESULT(EtaE2021), PR_RESULT(HgcIn),
        PR_RESULT(HcPseudo), PR_RESULT(HgcOut), PR_RESULT(TgcIn), PR_RESULT(TcPseudo), PR_RESULT(TgcOut),
        PR_RESULT(TgcPP), PR_RESULT(HgcPP), PR_RESULT(TCondSupply), PR_RESULT(TCondReturn),
        PR_RESULT(dTinnerPP), PR_RESULT(TEvapSupply), PR_RESULT(TEvapReturn)};
    return fields;
}

// Every Double := Base + its position, state point i := Base + 1000 x point
// + i, the arrays of three entries, nIter Base.
void Fill(TvbkPackResults& R, double Base)
{
    // Distinct values make a mix-up of two fields visible: with Base 100 the first row gets 100
    // and the fifteenth, TEndHrK, 114.
    for (std::size_t i = 0; i < Fields().size(); ++i)
        Fields()[i].Get(R) = Base + static_cast<double>(i);
    // State points count from 1. The steps of 1000 keep the four arrays apart from each other and
    // from the Doubles: with Base 100, H[1] is 1101 and mDot[35] is 4135.
    for (int i = 1; i <= 35; ++i) {
        R.H[i] = Base + 1000.0 + i;
        R.T[i] = Base + 2000.0 + i;
        R.P[i] = Base + 3000.0 + i;
        R.mDot[i] = Base + 4000.0 + i;
    }
    R.CompCap = {Base, Base + 1, Base + 2};
    R.CompCap_it = {Base + 3, Base + 4, Base + 5};
    // The status values do not depend on Base, so two records filled with different bases hold the
    // same statuses.
    R.CompStatus = {1, 2, 0};
    R.CompStatus_it = {2, 0, 1};
    R.CompSpeed = {Base + 6, Base + 7, Base + 8};
    R.CompSpeed_it = {Base + 9, Base + 10, Base + 11};
    R.nIter = static_cast<int>(Base);
}

// Unset enthalpy, temperature and pressure hold -1e100, far outside any physical value, while an
// unset mass flow is a plain 0. What names the calling case in the failure message.
void ExpectStatePointsUnset(TvbkPackResults& R, const std::string& What)
{
    for (int i = 1; i <= 35; ++i) {
        EXPECT_EQ(R.H[i], -1e100) << What << " H[" << i << "]";
        EXPECT_EQ(R.T[i], -1e100) << What << " T[" << i << "]";
        EXPECT_EQ(R.P[i], -1e100) << What << " P[" << i << "]";
        EXPECT_EQ(R.mDot[i], 0.0) << What << " mDot[" << i << "]";
    }
}

}  // namespace

// The starting state that the other tests build on. The stored copy in particular leaves the
// fields it does not copy at these zeros.
TEST(PackResultsTest, NewRecordHoldsZerosEmptyArraysAndUnsetStatePoints)
{
    TvbkPackResults r;
    for (const TField& f : Fields())
        EXPECT_EQ(f.Get(r), 0.0) << f.Name;
    ExpectStatePointsUnset(r, "new");
    EXPECT_TRUE(r.CompCap.empty());
    EXPECT_TRUE(r.CompCap_it.empty());
    EXPECT_TRUE(r.CompStatus.empty());
    EXPECT_TRUE(r.CompStatus_it.empty());
    EXPECT_TRUE(r.CompSpeed.empty());
    EXPECT_TRUE(r.CompSpeed_it.empty());
    EXPECT_EQ(r.nIter, 0);
}

// Source and target are filled from bases far enough apart that each value tells which record it
// came from. TeK, an input in the first row, must stay 500000, and TEndHrK in the fifteenth must
// become 100014.
TEST(PackResultsTest, AssignCopiesTheResultsAndLeavesTheOtherInputs)
{
    TvbkPackResults src;
    TvbkPackResults dst;
    Fill(src, 100000.0);
    Fill(dst, 500000.0);
    // One entry instead of three, so Assign has to change the length of the array as well as its
    // values.
    dst.CompCap = {9.0};
    dst.Assign(src);

    for (std::size_t i = 0; i < Fields().size(); ++i) {
        const TField& f = Fields()[i];
        const double expected = (f.Assigned ? 100000.0 : 500000.0) + static_cast<double>(i);
        EXPECT_EQ(f.Get(dst), expected) << f.Name << (f.Assigned ? " copied" : " kept");
    }
    for (int i = 1; i <= 35; ++i) {
        EXPECT_EQ(dst.H[i], src.H[i]) << i;
        EXPECT_EQ(dst.T[i], src.T[i]) << i;
        EXPECT_EQ(dst.P[i], src.P[i]) << i;
        EXPECT_EQ(dst.mDot[i], src.mDot[i]) << i;
    }
    EXPECT_EQ(dst.nIter, 100000);

    // The arrays are copies of three entries that do not follow the source.
    const std::vector<double> cap = src.CompCap, capIt = src.CompCap_it, speed = src.CompSpeed,
                              speedIt = src.CompSpeed_it;
    // Snapshots taken before the source is changed, since comparing with the source afterwards
    // would no longer tell what was copied.
    const std::vector<int> status = src.CompStatus, statusIt = src.CompStatus_it;
    // The source arrays are written to, lengthened and emptied in turn. An array shared with the
    // target would show at least one of these changes.
    src.CompCap[0] = -1.0;
    src.CompCap_it.push_back(-1.0);
    src.CompStatus[1] = 9;
    src.CompStatus_it.clear();
    src.CompSpeed[2] = -1.0;
    src.CompSpeed_it[0] = -1.0;
    EXPECT_EQ(dst.CompCap, cap);
    EXPECT_EQ(dst.CompCap_it, capIt);
    EXPECT_EQ(dst.CompStatus, status);
    EXPECT_EQ(dst.CompStatus_it, statusIt);
    EXPECT_EQ(dst.CompSpeed, speed);
    EXPECT_EQ(dst.CompSpeed_it, speedIt);
    EXPECT_EQ(dst.CompCap.size(), 3u);

    // Assigning a record to itself changes nothing.
    TvbkPackResults same;
    Fill(same, 7.0);
    // An Assign that cleared its target before reading the source would lose the arrays here,
    // because both are the same object.
    same.Assign(same);
    for (std::size_t i = 0; i < Fields().size(); ++i)
        EXPECT_EQ(Fields()[i].Get(same), 7.0 + static_cast<double>(i)) << Fields()[i].Name;
    EXPECT_EQ(same.CompCap, (std::vector<double>{7.0, 8.0, 9.0}));
}

// Fills the record with non-zero values first, so a cleared field can be told from one that was
// left alone.
TEST(PackResultsTest, ZeroEnergyClearsTheRunningFiguresAndKeepsTheHoursOwnLoads)
{
    TvbkPackResults r;
    Fill(r, 100.0);
    r.ZeroEnergy(5.0);

    for (std::size_t i = 0; i < Fields().size(); ++i) {
        const TField& f = Fields()[i];
        // Handled ahead of the flags because it fits neither: the table marks it as not zeroed,
        // but it takes the argument instead of keeping its old value.
        if (std::string(f.Name) == "TAmbCalc")
            EXPECT_EQ(f.Get(r), 5.0) << "TAmbCalc takes the given value unconverted";
        else if (f.Zeroed)
            EXPECT_EQ(f.Get(r), 0.0) << f.Name << " zeroed";
        else
            EXPECT_EQ(f.Get(r), 100.0 + static_cast<double>(i)) << f.Name << " kept";
    }
    ExpectStatePointsUnset(r, "ZeroEnergy");
    // For capacities and speeds just the number of compressors is pinned and their values are left
    // open. The statuses must keep their values, and nIter stays at the 100 that Fill gave it.
    EXPECT_EQ(r.CompCap.size(), 3u);
    EXPECT_EQ(r.CompCap_it.size(), 3u);
    EXPECT_EQ(r.CompStatus, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(r.CompStatus_it, (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(r.CompSpeed.size(), 3u);
    EXPECT_EQ(r.CompSpeed_it.size(), 3u);
    EXPECT_EQ(r.nIter, 100);
}

// Writes both ends of the range and checks that a neighbour stays unset. Index 0 and 36 must
// throw, so a loop written from 0 fails at once instead of reading another state point.
TEST(PackResultsTest, StatePointsAreIndexedOneToThirtyFive)
{
    TvbkPackResults r;
    r.T[1] = 1.0;
    r.T[35] = 35.0;
    EXPECT_EQ(r.T[1], 1.0);
    EXPECT_EQ(r.T[35], 35.0);
    EXPECT_EQ(r.T[2], -1e100);
    EXPECT_THROW(r.T[0], EArgumentOutOfRangeException);
    EXPECT_THROW(r.mDot[36], EArgumentOutOfRangeException);
}

// The tagged constructor has to give the same bits as a new record followed by Assign. If one of
// the two learns a new field and the other does not, this test fails.
TEST(PackResultsTest, AStoredCopyIsTheRecordThatANewOneHoldsAfterAssign)
{
    TvbkPackResults src;
    Fill(src, 100000.0);
    TvbkPackResults assigned;
    assigned.Assign(src);
    // The tag selects the constructor that leaves the inputs out, which sets it apart from an
    // ordinary copy.
    const TvbkPackResults stored(src, TvbkPackResults::TStoredCopy{});

    EXPECT_TRUE(stored.SameBits(assigned));
    for (std::size_t i = 0; i < Fields().size(); ++i) {
        const TField& f = Fields()[i];
        // The table's accessors take a non-const record. The cast is used for reading alone, since
        // writing to an object declared const would be undefined.
        EXPECT_EQ(f.Get(const_cast<TvbkPackResults&>(stored)), f.Assigned ? f.Get(src) : 0.0) << f.Name;
    }
    EXPECT_EQ(stored.H, src.H);
    EXPECT_EQ(stored.mDot, src.mDot);
    EXPECT_EQ(stored.CompCap, (std::vector<double>{100000.0, 100001.0, 100002.0}));
    EXPECT_EQ(stored.CompStatus_it, (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(stored.nIter, 100000);
}

// Changes every state point, each per-compressor array and nIter of B in
// turn, and expects Same to answer false for each; B ends as it was.
void ExpectEveryOtherChangeTells(TvbkPackResults& B, const std::function<bool()>& Same)
{
    // Member pointers let one loop body serve all four arrays.
    for (TStatePoints TvbkPackResults::*points : {&TvbkPackResults::H, &TvbkPackResults::T,
                                                   &TvbkPackResults::P, &TvbkPackResults::mDot})
        for (int i = 1; i <= 35; ++i) {
            // The old value is saved and put back instead of subtracting 0.5, so the bits are
            // restored whatever the size of the value.
            const double kept = (B.*points)[i];
            (B.*points)[i] = kept + 0.5;
            EXPECT_FALSE(Same()) << "state point " << i;
            (B.*points)[i] = kept;
        }
    // These two are reached through TPackInputs and the speeds through TvbkPackResults. The
    // pointer types differ, so they need separate loops.
    for (TvbkCompressorValues<double> TPackInputs::*values : {&TPackInputs::CompCap, &TPackInputs::CompCap_it}) {
        (B.*values)[2] += 0.5;
        // Here 0.5 is taken off again, which restores the same bits for the values Fill gives. The
        // appended 0 tests the length alone, and the resize to 3 relies on a record filled by
        // Fill.
        EXPECT_FALSE(Same());
        (B.*values)[2] -= 0.5;
        (B.*values).push_back(0.0);
        EXPECT_FALSE(Same()) << "one compressor more";
        (B.*values).resize(3);
    }
    for (TvbkCompressorValues<double> TvbkPackResults::*values :
         {&TvbkPackResults::CompSpeed, &TvbkPackResults::CompSpeed_it}) {
        (B.*values)[0] += 0.5;
        EXPECT_FALSE(Same());
        (B.*values)[0] -= 0.5;
    }
    for (TvbkCompressorValues<int> TvbkPackResults::*values :
         {&TvbkPackResults::CompStatus, &TvbkPackResults::CompStatus_it}) {
        (B.*values)[1] += 1;
        EXPECT_FALSE(Same());
        (B.*values)[1] -= 1;
    }
    ++B.nIter;
    EXPECT_FALSE(Same()) << "nIter";
    --B.nIter;
    // Proves that B was restored. Without this, a change left behind by an early step would make
    // all later answers false for the wrong reason.
    EXPECT_TRUE(Same());
}

// A year finds the stored copy of a solver's record among the ones it holds
// without making the copy: the copied fields must match, the others not.
TEST(PackResultsTest, AStoredCopyIsFoundByTheRecordItWasMadeFrom)
{
    TvbkPackResults live;
    Fill(live, 100.0);
    const TvbkPackResults stored(live, TvbkPackResults::TStoredCopy{});
    // ASSERT, since the loops below test changes against a match and would mean nothing without
    // one to start from.
    ASSERT_TRUE(stored.SameBitsAsStoredCopy(live));
    // A lookup can hash the live record as if it were already copied and find the stored one under
    // that number. Equal hashes are needed for that, and SameBitsAsStoredCopy then confirms the
    // match.
    EXPECT_EQ(stored.BitsHash(), live.StoredCopyBitsHash());
    EXPECT_NE(live.BitsHash(), live.StoredCopyBitsHash()) << "the copy's ambient is a new record's";
    // The comparison is not symmetric: the record it is called on must itself have the uncopied
    // fields of a new record. After Fill the inputs of live are not 0, so it does not even match
    // itself.
    EXPECT_FALSE(live.SameBitsAsStoredCopy(live)) << "a record with inputs is no stored copy";

    for (const TField& f : Fields()) {
        const double kept = f.Get(live);
        f.Get(live) = kept + 0.5;
        // Changing a copied field such as Qe must break the match. Changing an input such as TeK
        // must not, because the stored copy would come out the same.
        EXPECT_EQ(stored.SameBitsAsStoredCopy(live), !f.Assigned) << f.Name;
        f.Get(live) = kept;
    }
    // The lambda captures by reference, so each call compares with live as it has just been
    // changed.
    ExpectEveryOtherChangeTells(live, [&] { return stored.SameBitsAsStoredCopy(live); });
}

// Unlike the comparison with a stored copy, this one counts all listed fields, so a change to an
// input makes the records differ too.
TEST(PackResultsTest, TheSameBitsAreTheSameBitsOfEveryField)
{
    TvbkPackResults a;
    TvbkPackResults b;
    Fill(a, 100.0);
    Fill(b, 100.0);
    ASSERT_TRUE(a.SameBits(b));
    EXPECT_EQ(a.BitsHash(), b.BitsHash());

    for (const TField& f : Fields()) {
        const double kept = f.Get(b);
        f.Get(b) = kept + 0.5;
        EXPECT_FALSE(a.SameBits(b)) << f.Name;
        f.Get(b) = kept;
    }
    ExpectEveryOtherChangeTells(b, [&] { return a.SameBits(b); });
    ASSERT_TRUE(a.SameBits(b));

    // Bits, not values: -0 is not 0.
    a.WComp = 0.0;
    b.WComp = -0.0;
    EXPECT_FALSE(a.SameBits(b));
}

// Goes beyond the three compressors of the other tests, with nine capacities and eight statuses in
// one record, so the arrays must keep their own lengths.
TEST(PackResultsTest, APackOfManyCompressorsKeepsAllTheirValues)
{
    TvbkPackResults src;
    Fill(src, 1.0);
    src.CompCap = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Fill left the statuses 1, 2, 0, and the resize adds five entries of 4 behind them.
    src.CompStatus.resize(8, 4);
    const TvbkPackResults copy(src, TvbkPackResults::TStoredCopy{});
    // Changes the last entry after the copy was made. The nine values expected of the copy show
    // that it holds its own storage to the end.
    src.CompCap[8] = -1.0;
    EXPECT_EQ(copy.CompCap, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(copy.CompStatus, (std::vector<int>{1, 2, 0, 4, 4, 4, 4, 4}));
    EXPECT_FALSE(copy.SameBits(src));
    src.CompCap[8] = 9.0;
    // The source still carries its inputs, so a second stored copy is made from it and the two
    // copies are compared.
    EXPECT_TRUE(copy.SameBits(TvbkPackResults(src, TvbkPackResults::TStoredCopy{})));
}
