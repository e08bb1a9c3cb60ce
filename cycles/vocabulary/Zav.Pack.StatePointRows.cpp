/*
 * Builds the state-point table as two parallel lists by appending blocks of point numbers in
 * display order. Each append fills both lists, one with the point and the other with 0, so they
 * keep equal length and Count() can rely on MT alone. The order of the calls within a case is the
 * row order.
 */
#include "Zav.Pack.StatePointRows.h"

namespace {

// M1 .. Mn.
std::vector<int> Range(int From, int To)
{
    std::vector<int> r;
    for (int i = From; i <= To; ++i) {
        r.push_back(i);
    }
    return r;
}

// The rows of the table: one (MT point, LT point) per row, 0 where the row
// takes its point from the other stage.
struct TRowLists : TvbkStatePointRows {
    void M(const std::vector<int>& Points)
    {
        for (int p : Points) {
            MT.push_back(p);
            LT.push_back(0);
        }
    }
    void L(const std::vector<int>& Points)
    {
        for (int p : Points) {
            MT.push_back(0);
            LT.push_back(p);
        }
    }
};

}  // namespace

TvbkStatePointRows vbkStatePointRows(TvbkSystemType Type, bool FloodedMT)
{
    // The order is deliberate data, not a sorted range: point 17 takes the third row, and 3 and 13
    // do not occur.
    const std::vector<int> trans{1, 2, 17, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 21};
    const std::vector<int> lowStage{6, 7, 8, 9, 1, 2};
    TRowLists r;
    switch (Type) {
        case stOneStage:
        case stOneStageHP:
            r.M(Range(1, 9));
            break;
        case stOneStageTrans:
            r.M(trans);
            break;
        case stTwoStageTrans:
            r.M(trans);
            r.L(lowStage);
            break;
        case stTwoStageOpenIntercooler:
        case stTwoStageClosedIntercooler:
        case stTwoStageLiquidInjection:
            // Flooding never alters the liquid injection rows. Both branches add 15 rows, 6 + 9 or
            // 8 + 7, so point 11 lands in row 16 either way.
            if (FloodedMT && Type != stTwoStageLiquidInjection) {
                r.M({1, 2, 3, 4, 6, 7});
                r.L({4, 4, 4, 6, 7, 8, 9, 1, 2});
            } else {
                r.M({1, 2, 3, 4, 6, 7, 8, 9});
                r.L({4, 6, 7, 8, 9, 1, 2});
            }
            r.M({11});
            break;
        case stOneStageTransParallel:
            r.M(trans);
            r.M({15, 16});
            break;
        case stTwoStageTransParallel:
            r.M(trans);
            r.L(lowStage);
            r.M({15, 16});
            break;
        case stOneStageTransEjector:
        case stOneStageTransHP:
            r.M(Range(1, 14));
            break;
        case stTwoStageTransEjector:
            r.M(Range(1, 14));
            r.L(lowStage);
            break;
        case stTwoStageTransEjectorParallel:
            r.M(Range(1, 14));
            r.L(lowStage);
            r.M({15, 16, 17});
            break;
        case stOneStageTransEjectorParallel:
            r.M(Range(1, 17));
            break;
        case stTwoStageTransOpenIntercooler:
            r.M(Range(1, 14));
            r.L({4, 6, 7, 8, 9, 1, 2});
            break;
        case stTwoStageTransOpenIntercoolerParallel:
            r.M(Range(1, 14));
            r.L({4, 6, 7, 8, 9, 1, 2});
            r.M({15, 16});
            break;
        // Types without a case return empty lists, hence a Count() of 0.
        default:
            break;
    }
    // Converting to the base type loses nothing, as TRowLists adds only functions.
    return r;
}

