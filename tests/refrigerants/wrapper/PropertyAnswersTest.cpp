// The answers of the volume searches and the two-variable inversions, kept in
// tests/data/refrigerants/property_answers.csv: every registered fluid over
// superheated, subcooled and supercritical states. Work on the speed of these
// searches must find the same roots, within the searches' own tolerances,
// and NotDefValue exactly where it was.
//
// The table is written by the disabled test below, from the searches as they
// were when it was made:
//   QUELVOR_WRITE_PROPERTY_ANSWERS=<file> refrigerant_wrapper_tests
//       --gtest_also_run_disabled_tests --gtest_filter='*WriteTable*'
#include "AnsweringFluids.h"
#include "CRefrigWrapper.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Which search a row holds: its inputs X1, X2 and its answers Out1, Out2.
enum TAnswerOp {
    opVTP = 0,   // (T, P) -> V
    opHTP = 1,   // (T, P) -> H
    opTVHP = 2,  // (H, P) -> T, V
    opTVSP = 3,  // (S, P) -> T, V
    opTVHS = 4,  // (H, S) -> T, V
};

struct TAnswerRow {
    int Fluid = 0;
    int Op = 0;
    int Phase = 1;  // the liquid-vapour flag of the call
    double X1 = 0, X2 = 0, Out1 = NotDefValue, Out2 = NotDefValue;
};

void Answer(TRefrigerantWrapper& W, TAnswerRow& R)
{
    const auto Phase = static_cast<std::uint8_t>(R.Phase);
    R.Out1 = R.Out2 = NotDefValue;
    switch (R.Op) {
    case opVTP: R.Out1 = W.VTP(R.X1, R.X2, Phase, -1); break;
    case opHTP: R.Out1 = W.HTP(R.X1, R.X2, Phase, -1); break;
    case opTVHP: W.TVHP(R.X1, R.X2, R.Out1, R.Out2, Phase, -1, -1); break;
    case opTVSP: W.TVSP(R.X1, R.X2, R.Out1, R.Out2, Phase, -1, -1); break;
    case opTVHS: W.TVHS(R.X1, R.X2, R.Out1, R.Out2, Phase, -1, -1); break;
    default: ADD_FAILURE() << "no search " << R.Op;
    }
}

bool Defined(double X)
{
    return X != NotDefValue && std::isfinite(X);
}

// The states of one fluid: on the dew isobars of four saturation
// temperatures, 5 K and 30 K superheated and 5 K subcooled, two
// supercritical states and four states at 1.2 PCK asked with the liquid
// flag; Extended, then half a kelvin above the dew line, and around the
// critical point as a gas cooler sees it (1.1 and 1.4 PCK from 0.98 to 1.08
// TCK, with the vapour flag and, at 1.4 PCK, the liquid flag); each as its
// volume and enthalpy at (T, P) and the inversions of its enthalpy and
// entropy.
std::vector<TAnswerRow> StatesOf(int Fluid, bool Extended)
{
    TRefrigerantWrapper W;
    W.SetInternalNumber(Fluid);
    std::vector<TAnswerRow> Rows;
    const double Tc = W.TCK(), Pc = W.PCK();
    const double TLow = std::max(W.TMin() + 5.0, 0.6 * Tc), THigh = Tc - 10.0;
    std::vector<std::pair<double, double>> Vapour, Liquid;  // (T, P)
    for (int I = 0; I < 4; ++I) {
        const double Ts = TLow + (THigh - TLow) * I / 3.0;
        const double Pd = W.PDewT(Ts), Pb = W.PBubT(Ts);
        if (Defined(Pd)) {
            Vapour.push_back({Ts + 5.0, Pd});
            Vapour.push_back({Ts + 30.0, Pd});
        }
        if (Defined(Pb))
            Liquid.push_back({Ts - 5.0, Pb});
    }
    Vapour.push_back({1.1 * Tc, 1.2 * Pc});
    Vapour.push_back({1.3 * Tc, 0.8 * Pc});
    // The liquid flag at a supercritical pressure: the compressed liquid
    // below TCK, just below and above it, and the gas cooler's fluid far
    // above it.
    for (const double T : {0.95 * Tc, Tc - 0.02, Tc + 1.0, 1.1 * Tc})
        Liquid.push_back({T, 1.2 * Pc});
    auto Add = [&](int Phase, double T, double P) {
        Rows.push_back({Fluid, opVTP, Phase, T, P});
        Rows.push_back({Fluid, opHTP, Phase, T, P});
        const double H = W.HTP(T, P, static_cast<std::uint8_t>(Phase), -1);
        const double S = W.STP(T, P, static_cast<std::uint8_t>(Phase), -1);
        if (Defined(H))
            Rows.push_back({Fluid, opTVHP, Phase, H, P});
        if (Defined(S))
            Rows.push_back({Fluid, opTVSP, Phase, S, P});
        if (Defined(H) && Defined(S) && Phase == 1)
            Rows.push_back({Fluid, opTVHS, Phase, H, S});
    };
    for (const auto& [T, P] : Vapour)
        Add(1, T, P);
    for (const auto& [T, P] : Liquid)
        Add(0, T, P);
    if (!Extended)
        return Rows;
    for (int I = 0; I < 4; ++I) {
        const double Ts = TLow + (THigh - TLow) * I / 3.0;
        const double Pd = W.PDewT(Ts);
        if (Defined(Pd))
            Add(1, Ts + 0.5, Pd);
    }
    for (const double Pr : {1.1, 1.4})
        for (const double Tr : {0.98, 1.03, 1.08})
            Add(1, Tr * Tc, Pr * Pc);
    for (const double Tr : {0.98, 1.03})
        Add(0, Tr * Tc, 1.4 * Pc);
    return Rows;
}


TEST(PropertyAnswers, DISABLED_WriteTable)
{
    const char* File = std::getenv("QUELVOR_WRITE_PROPERTY_ANSWERS");
    ASSERT_NE(File, nullptr) << "set QUELVOR_WRITE_PROPERTY_ANSWERS to the table's path";
    std::string Text = "fluid,op,phase,x1,x2,out1,out2\n";
    char Line[256];
    for (const int N : AnsweringFluids()) {
        TRefrigerantWrapper W;
        W.SetInternalNumber(N);
        for (TAnswerRow R : StatesOf(N, true)) {
            Answer(W, R);
            std::snprintf(Line, sizeof Line, "%d,%d,%d,%.17g,%.17g,%.17g,%.17g\n", R.Fluid, R.Op, R.Phase, R.X1, R.X2,
                          R.Out1, R.Out2);
            Text += Line;
        }
    }
    testsupport::WriteText(File, Text);
}

// Kept answers that were no state of the fluid, which the searches now
// mend: each row stays in the table as it was written, the search answers
// the state listed here instead. The vapour's T(p, h) below the critical
// pressure keeps its volume above the critical volume; the old search could
// end on a dense root of the equation there.
struct TMendedRow {
    const char* Why;
    int Fluid, Op, Phase;
    double X1, X2;   // the row's inputs
    double Kept;     // its kept first answer
    double T, V;     // the state the search answers now
};

const TMendedRow MendedRows[] = {
    {"R508A at 39.6 bar, 0.5 K above the dew line: 355.66 K and 0.000628 m3/kg lie below the critical "
     "volume at a pressure below the critical one (the vapour at 355.66 K, 39.6 bar has 0.00615 m3/kg)",
     27, opTVHP, 1, 245035.9234550765, 3959494.3455245597, 355.65772416368691, 286.65, 0.0018835414989723026},
};

const TMendedRow* MendedRowOf(const TAnswerRow& R)
{
    for (const TMendedRow& M : MendedRows)
        if (M.Fluid == R.Fluid && M.Op == R.Op && M.Phase == R.Phase && M.X1 == R.X1 && M.X2 == R.X2)
            return &M;
    return nullptr;
}

TEST(PropertyAnswers, SearchesFindTheKeptRoots)
{
    const testsupport::CsvTable Table = testsupport::ReadCsvTable(testsupport::Fixture("refrigerants/property_answers.csv"));
    ASSERT_GT(Table.Rows.size(), 1000u);
    TRefrigerantWrapper W;
    std::size_t Mended = 0;
    for (std::size_t I = 0; I < Table.Rows.size(); ++I) {
        TAnswerRow R;
        R.Fluid = static_cast<int>(Table.At(I, "fluid"));
        R.Op = static_cast<int>(Table.At(I, "op"));
        R.Phase = static_cast<int>(Table.At(I, "phase"));
        R.X1 = Table.At(I, "x1");
        R.X2 = Table.At(I, "x2");
        const double Kept1 = Table.At(I, "out1"), Kept2 = Table.At(I, "out2");
        if (W.InternalNumber() != R.Fluid)
            W.SetInternalNumber(R.Fluid);
        Answer(W, R);
        SCOPED_TRACE(W.RNumber() + ", search " + std::to_string(R.Op) + ", phase " + std::to_string(R.Phase) +
                     ", inputs " + std::to_string(R.X1) + ", " + std::to_string(R.X2));
        if (const TMendedRow* M = MendedRowOf(R)) {
            SCOPED_TRACE(M->Why);
            ++Mended;
            EXPECT_EQ(Kept1, M->Kept);
            EXPECT_NEAR(R.Out1, M->T, 0.01);
            EXPECT_TRUE(testsupport::NearRel(R.Out2, M->V, 1e-3));
            // the answer is the fluid's state at its temperature and pressure
            EXPECT_TRUE(testsupport::NearRel(W.VTP(R.Out1, R.X2, 1, -1), R.Out2, 1e-4));
            EXPECT_TRUE(testsupport::NearRel(W.HTP(R.Out1, R.X2, 1, -1), R.X1, 1e-3));
            continue;
        }
        EXPECT_EQ(Defined(R.Out1), Defined(Kept1)) << R.Out1 << " where " << Kept1 << " was";
        EXPECT_EQ(Defined(R.Out2), Defined(Kept2)) << R.Out2 << " where " << Kept2 << " was";
        if (!Defined(R.Out1) || !Defined(Kept1))
            continue;
        // The searches stop within 1e-4 of the pressure (volume), 0.01 K and 1e-4 of the
        // volume (inversions); an enthalpy follows its volume.
        switch (R.Op) {
        case opVTP:
        case opHTP: EXPECT_TRUE(testsupport::NearRel(R.Out1, Kept1, 1e-4)); break;
        default:
            EXPECT_NEAR(R.Out1, Kept1, 0.01);
            if (Defined(R.Out2) && Defined(Kept2)) {
                EXPECT_TRUE(testsupport::NearRel(R.Out2, Kept2, 1e-3));
            }
        }
    }
    EXPECT_EQ(Mended, std::size(MendedRows));
}

// Where the volume search keeps its Newton steps within the bracket of the
// volumes seen (the subcritical vapour, the dense supercritical fluid and
// the liquid of the equation of state below 0.99 TCK), it answers the root
// itself: its pressure within 1e-7, not only within the 1e-4 at which the
// search stops.
TEST(PropertyAnswers, VolumeSearchesAnswerTheRoot)
{
    for (const int N : AnsweringFluids()) {
        TRefrigerantWrapper W;
        W.SetInternalNumber(N);
        TRefrigerant& F = *W.Refrigerant;
        const double Tc = F.TCK(), Pc = F.PCK();
        for (const TAnswerRow& R : StatesOf(N, false)) {
            const double T = R.X1, P = R.X2;
            const bool Searched = R.Phase == 1 ? (T < 0.99 * Tc && P < Pc) || (P > 1.05 * Pc && T < 1.1 * Tc)
                                               : F.LiquidEos() && T < 0.99 * Tc;
            if (R.Op != opVTP || !Searched)
                continue;
            const double V = R.Phase == 1 ? F.VTP(T, P, 1, -1) : F.LiquidRootTP(T, P, -1);
            if (!Defined(V))
                continue;
            SCOPED_TRACE(W.RNumber() + ", phase " + std::to_string(R.Phase) + " at " + std::to_string(T) + " K, " +
                         std::to_string(P) + " Pa");
            EXPECT_NEAR(F.PTV(T, V, 1) / P, 1.0, 1e-7);
        }
    }
}

}  // namespace
