// The rating-point result page: the caption column of each layout (golden
// lists), one written cell per caption row in every column for every
// system type and flag, the cell texts and their failures, the savings
// rows, a rebuild in other units from the stored results, a page shown
// offscreen and driven by real events, and its picture.
#include "CRPResultPage.h"
#include "CRatingpoints.h"
#include "CvbkSortStringGrid.h"
#include "QtTestSupport.h"
#include "RatingFrameTestSupport.h"
#include "Zav.CycleCalc.Results.h"
#include "Zav.Pack.Types.h"
#include "Zav.Units.BasicUnits.h"
#include "vbkGridUtil.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using ratingtest::TUnits;

// A result list of a type with Points points; the flags as the store sets
// them for a plain system of the type (no options).
std::unique_ptr<TRPResultList> List(TvbkSystemType Type, int Points = 3, const std::string& Name = "Rack")
{
    // Derives the flags from the type alone, so a test switches on options such as pumps and fans
    // itself, before it builds the page.
    auto l = std::make_unique<TRPResultList>();
    l->SystemType = Type;
    l->SystemName = Name;
    l->HasTwoStage = TwoPackSystemTypes.Contains(Type);
    l->HasTwoOneStage = Type == stTwoOneStage || Type == stTwoOneStageSubCool;
    l->HasTwoOneStageCommon = Type == stTwoOneStageCommon;
    l->HasBoilerOnly = Type == stBoiler;
    // A system is asked either for heating or for cooling capacity, so exactly one of these two
    // flags is set.
    l->HasQcReq = HeatingSystemTypes.Contains(Type);
    l->HasQeReq = !l->HasQcReq;
    l->HasParallelComp = ParallelSystemTypes.Contains(Type);
    l->HasTransCritCycle = TranscriticalSystemTypes.Contains(Type);
    l->HasEjector = Type == stOneStageTransEjector || Type == stTwoStageTransEjector ||
                    Type == stTwoStageTransEjectorParallel || Type == stOneStageTransEjectorParallel;
    for (int i = 0; i < Points; ++i) {
        l->Add(std::make_unique<TRPResult>());
    }
    return l;
}

// A grid, reference powers and the page that works on them. Members are created in the order of
// declaration, so Grid and Ref must stay above Page, whose constructor takes them. The result list
// is held by reference and must outlive this object.
struct TPage {
    TvbkSortStringGrid Grid;
    // One reference power per point, zero at first. The page sees later changes, so a test may
    // assign new values between construction and Build.
    std::vector<double> Ref;
    TRPResultList& L;
    TRPResultPage Page;
    TPage(TRPResultList& AList, bool ShowSavings = true)
        : Ref(static_cast<std::size_t>(AList.Count()), 0.0), L(AList), Page(Grid, AList, Ref, ShowSavings)
    {
    }
    // The captions and rows come first, then the values that are written into those rows.
    void Build()
    {
        Page.BuildResultPage();
        Page.DoFillResults();
    }
    std::vector<std::string> Captions() const
    {
        std::vector<std::string> c;
        for (int r = 0; r < Grid.RowCount(); ++r) {
            c.push_back(Grid.GetCells(0, r));
        }
        return c;
    }
    // The row of a caption (the first), -1 when absent.
    int RowOf(const std::string& Caption) const
    {
        // The whole caption is compared, with its four leading blanks and its unit, so a caption
        // built in other units is not found.
        for (int r = 0; r < Grid.RowCount(); ++r) {
            if (Grid.GetCells(0, r) == Caption) {
                return r;
            }
        }
        return -1;
    }
    std::string Cell(int Point, const std::string& Caption) const
    {
        const int r = RowOf(Caption);
        // Column 0 holds the captions, so point 0 is in column 1. A missing row returns a text
        // naming the caption, which makes a failed comparison readable and avoids reading row -1.
        return r < 0 ? "<no row " + Caption + ">" : Grid.GetCells(Point + 1, r);
    }
    bool IsHeader(int Row) const
    {
        // The grid keeps the section headers as a list of extra fixed rows.
        const auto& rows = Grid.CustomFixedRows();
        return std::find(rows.begin(), rows.end(), Row) != rows.end();
    }
};

// The expected column for a single-stage system with a condenser fan. The string is split before
// the C of the degree sign because C is a hexadecimal digit and would otherwise be taken into the
// escape.
const std::vector<std::string> OneStageCaptions{
    "Update diagram and state points",
    "Mechanical capacities",
    "    Delivered cooling capacity [kW]:",
    "    Cooling capacity fulfilment [%]",
    "    Pack capacity [%]:",
    "    Condenser capacity [kW]:",
    "Power consumption",
    "    Main Compressor [kW]:",
    "    Condenser fan [kW]:",
    "COP cooling",
    "    System cooling COP (COSP) [-]:",
    "Savings",
    "    Energy savings [kW]:",
    "    Energy savings [%]:",
    "Additional information",
    "    Evaporation temperature [\xC2\xB0" "C]:",
    "    Condensation temperature [\xC2\xB0" "C]:",
    "    Heat loss compressor [kW]:",
    "    Isentropic efficiency compressor [-]:",
    "    Volumetric efficiency compressor [-]:",
};

}  // namespace

TEST(RPResultPage, GoldenCaptionsOfTheLayouts)
{
    TUnits units;
    {
        auto l = List(stOneStage);
        // Set before Build, because the fan row exists only when the flag is set at the time the
        // rows are made.
        l->HasCondenserFan = true;
        TPage p(*l);
        p.Build();
        EXPECT_EQ(p.Captions(), OneStageCaptions);
        // The caption column and one column for each of the three points.
        EXPECT_EQ(p.Grid.ColCount(), 4);
        for (int r = 1; r < p.Grid.RowCount(); ++r) {
            // rfind at position 0 asks whether the caption starts with four blanks. A row is a
            // header exactly when it does not; row 0 is neither, so the loop starts at 1 and row 0
            // is checked by itself.
            EXPECT_EQ(p.IsHeader(r), p.Grid.GetCells(0, r).rfind("    ", 0) != 0) << r;
        }
        EXPECT_FALSE(p.IsHeader(0));
        EXPECT_EQ(p.Page.PageTitle(), "Rack");
        // The title reads the flag when it is called, so no rebuild is needed.
        l->ReferenceSystem = true;
        EXPECT_EQ(p.Page.PageTitle(), "Rack (reference)");
    }
    {
        auto l = List(stTwoStageTrans);
        l->HasCondenserFan = true;
        TPage p(*l);
        p.Build();
        // The texts must match to the letter, including the two blanks before the unit of the LT
        // heat loss.
        const std::vector<std::string> expected{
            "Update diagram and state points",
            "Mechanical capacities",
            "    Delivered cooling capacity LT [kW]:",
            "    Delivered cooling capacity MT [kW]:",
            "    Cooling capacity fulfilment LT [%]",
            "    Cooling capacity fulfilment MT [%]",
            "    Pack capacity LT [%]:",
            "    Pack capacity MT [%]:",
            "    Gas cooler capacity [kW]:",
            "Power consumption",
            "    Compressor LT [kW]:",
            "    Compressor MT [kW]:",
            "    Condenser fan [kW]:",
            "System cooling COP (COSP)",
            "    LT [-]:",
            "    MT [-]:",
            "    Total [-]:",
            "Savings",
            "    Energy savings [kW]:",
            "    Energy savings [%]:",
            "Additional information",
            "    Evaporation temperature LT [\xC2\xB0" "C]:",
            "    Evaporation temperature MT [\xC2\xB0" "C]:",
            "    Intermediate temperature [\xC2\xB0" "C]:",
            "    Gas cooler pressure [bar]:",
            "    Gas cooler outlet temperature [\xC2\xB0" "C]:",
            "    Heat loss LT compressor  [kW]:",
            "    Heat loss MT compressor [kW]:",
            "    Isentropic efficiency LT compressor [-]:",
            "    Isentropic efficiency MT compressor [-]:",
            "    Volumetric efficiency LT compressor [-]:",
            "    Volumetric efficiency MT compressor [-]:",
        };
        EXPECT_EQ(p.Captions(), expected);
    }
    {
        // The CO2 pump of the CO2 cascade holds the MT secondary pump.
        auto co2 = List(stTwoStageCascadeCO2);
        co2->HasIndirectMT = true;
        // Powers are stored in W and shown in kW, so 1234 becomes 1.23. It is set on the second
        // point, which also checks the column.
        co2->GetItem(1).WSecPumpMT = 1234.0;
        TPage p(*co2);
        p.Build();
        EXPECT_EQ(p.Cell(1, "    CO2 pump [kW]:"), "1.23");
        EXPECT_EQ(p.RowOf("    Secondary pump MT [kW]:"), -1);
        EXPECT_NE(p.RowOf("    Cascade capacity [kW]:"), -1);
        EXPECT_NE(p.RowOf("    Condensation temperature LT [\xC2\xB0" "C]:"), -1);
        // The same flag on a cascade without CO2 shows the pump under its secondary pump caption.
        auto cascade = List(stTwoStageCascade);
        cascade->HasIndirectMT = true;
        TPage q(*cascade);
        q.Build();
        EXPECT_EQ(q.RowOf("    CO2 pump [kW]:"), -1);
        EXPECT_NE(q.RowOf("    Secondary pump MT [kW]:"), -1);
    }
    {
        // One condenser for both packs: the sums.
        auto l = List(stTwoOneStageCommon);
        l->HasCondenserPump = true;
        l->HasCondenserFan = true;
        TRPResult& r = l->GetItem(0);
        // Stored per stage and shown as one sum: 4000 + 11000 W is 15.0 kW, the pumps 100 + 50 W
        // are 0.15 kW and the fans 300 + 200 W are 0.50 kW.
        r.QcDelTotLT = 4000.0;
        r.QcDelTotMT = 11000.0;
        r.WeightCalc().WCondPump = 100.0;
        r.WeightCalcLT().WCondPump = 50.0;
        r.WeightCalc().WCondFan = 300.0;
        r.WeightCalcLT().WCondFan = 200.0;
        TPage p(*l);
        p.Build();
        EXPECT_EQ(p.Cell(0, "    Condenser capacity [kW]:"), "15.0");
        EXPECT_EQ(p.Cell(0, "    Condenser pump [kW]:"), "0.15");
        EXPECT_EQ(p.Cell(0, "    Condenser fan [kW]:"), "0.50");
        const auto caps = p.Captions();
        // RowOf stops at the first match, so a second condenser row would go unnoticed without
        // this count.
        EXPECT_EQ(std::count(caps.begin(), caps.end(), "    Condenser capacity [kW]:"), 1);
        EXPECT_EQ(p.RowOf("    Condenser capacity LT [kW]:"), -1);
    }
    {
        // The boiler ends with its header.
        auto l = List(stBoiler);
        TPage p(*l);
        p.Build();
        // The last header has no value rows under it, so a header may be the final row of a page.
        EXPECT_EQ(p.Captions().back(), "Additional information");
        EXPECT_TRUE(p.IsHeader(p.Grid.RowCount() - 1));
        EXPECT_NE(p.RowOf("COP heating"), -1);
        EXPECT_NE(p.RowOf("    System heating COP (COSP) [-]:"), -1);
    }
    // In these two types the compressors are named main and parallel, and the row of an LT
    // compressor is absent.
    for (TvbkSystemType t : {stTwoStageTransParallelInjectEcon, stTwoStageTransParallelInjectFlash}) {
        auto l = List(t);
        TPage p(*l);
        p.Build();
        EXPECT_NE(p.RowOf("    Main Compressor [kW]:"), -1) << t;
        EXPECT_NE(p.RowOf("    Parallel compressor [kW]:"), -1) << t;
        EXPECT_EQ(p.RowOf("    Compressor LT [kW]:"), -1) << t;
        EXPECT_NE(p.RowOf("    Gas cooler pressure [bar]:"), -1) << t;
    }
}

TEST(RPResultPage, EveryColumnWritesOneCellPerCaptionRowForEveryTypeAndFlagPair)
{
    TUnits units;
    // Every flag a row depends on: the system's settings first, then those
    // the store derives from the type.
    bool TRPResultList::*flags[] = {
        &TRPResultList::HasHeatRecoveryMT, &TRPResultList::HasHeatRecoveryLT,  &TRPResultList::HasFreeCoolingMT,
        &TRPResultList::HasFreeCoolingLT,  &TRPResultList::HasGWCooling,       &TRPResultList::HasBackupBoiler,
        &TRPResultList::HasWaterUsage,     &TRPResultList::HasCondenserPump,   &TRPResultList::HasCondenserFan,
        &TRPResultList::HasFloodedMT,      &TRPResultList::HasFloodedLT,       &TRPResultList::HasIndirectMT,
        &TRPResultList::HasIndirectLT,     &TRPResultList::IsAdvancedCondenser, &TRPResultList::HasParallelComp,
        &TRPResultList::HasEjector,        &TRPResultList::HasTransCritCycle,  &TRPResultList::HasTwoOneStage,
        &TRPResultList::HasTwoOneStageCommon, &TRPResultList::HasBoilerOnly,   &TRPResultList::HasQcReq,
        &TRPResultList::HasQeReq,          &TRPResultList::HasTwoStage};
    const int nflags = static_cast<int>(std::size(flags));
    // The first fourteen entries of the array are the settings. The loops below rely on that
    // order, so a new setting goes among them and raises this number.
    const int nsettings = 14;
    // A combination: which flags are switched on over the flags the type
    // sets (Over true) or over none. All off and all on; every pair of the
    // settings (a flag with itself: alone), on the type's own flags; every
    // flag of the type switched alone.
    struct TCombination {
        // One entry per flag, in the order of the flags array.
        std::vector<bool> On;
        bool Over;
    };
    std::vector<TCombination> combinations;
    for (bool on : {false, true}) {
        combinations.push_back({std::vector<bool>(static_cast<std::size_t>(nflags), on), false});
    }
    for (int a = 0; a < nsettings; ++a) {
        // Starting at b = a includes each setting alone: 14 * 15 / 2 = 105 combinations. With all
        // off, all on and the nine type flags that makes 116 for a type.
        for (int b = a; b < nsettings; ++b) {
            std::vector<bool> c(static_cast<std::size_t>(nflags), false);
            c[static_cast<std::size_t>(a)] = true;
            c[static_cast<std::size_t>(b)] = true;
            combinations.push_back({c, true});
        }
    }
    // The flags a type sets are tried alone with everything else off, even where no type of the
    // program would have that mix.
    for (int f = nsettings; f < nflags; ++f) {
        std::vector<bool> c(static_cast<std::size_t>(nflags), false);
        c[static_cast<std::size_t>(f)] = true;
        combinations.push_back({c, false});
    }
    int pages = 0;
    // One grid serves all the pages, so rows left over from a longer page would be caught by the
    // row checks of the next one.
    TvbkSortStringGrid grid;
    for (int t = 0; t < SystemTypeCount; ++t) {
        // One list a type; each combination starts from the type's flags.
        auto l = List(static_cast<TvbkSystemType>(t), 2);
        // Kept aside before the first combination, because the loop below overwrites the flags in
        // the list.
        std::vector<bool> own;
        for (int f = 0; f < nflags; ++f) {
            own.push_back((*l).*flags[f]);
        }
        for (std::size_t k = 0; k < combinations.size(); ++k) {
            const TCombination& c = combinations[k];
            for (int f = 0; f < nflags; ++f) {
                const bool on = c.On[static_cast<std::size_t>(f)];
                (*l).*flags[f] = c.Over ? (own[static_cast<std::size_t>(f)] || on) : on;
            }
            std::vector<double> ref(2, 0.0);
            // Savings are shown for every other combination. The rows must be the same in number
            // either way, so both settings pass through the same checks.
            TRPResultPage page(grid, *l, ref, k % 2 == 0);
            page.BuildResultPage();
            page.DoFillResults();
            ++pages;
            int values = 0;
            const auto& fixed = grid.CustomFixedRows();
            for (int r = 1; r < grid.RowCount(); ++r) {
                ASSERT_FALSE(grid.GetCells(0, r).empty()) << t << " " << k << " row " << r;
                // Counts the rows that are not headers; these are the rows each point has to fill.
                values += std::find(fixed.begin(), fixed.end(), r) != fixed.end() ? 0 : 1;
            }
            // One count per point column. Writes are counted instead of filled cells, since an
            // empty text is a valid cell value and would hide a skipped row.
            ASSERT_EQ(page.WrittenCells(), (std::vector<std::int32_t>{values, values})) << t << " " << k;
            // The walk ended on the last row of the captions.
            ASSERT_EQ(page.CurRow(), grid.RowCount()) << t << " " << k;
            ASSERT_EQ(grid.ColCount(), 3);
            // The shape taken without the grid is the page's: its rows,
            // captions, headers and the rows of each column's values.
            const TRPPageShape shape = page.Shape();
            ASSERT_EQ(shape.RowCount, grid.RowCount()) << t << " " << k;
            std::vector<std::int32_t> valueRows;
            for (int r = 1; r < grid.RowCount(); ++r) {
                // The lists of the shape leave out row 0, so grid row r is entry r - 1.
                const std::size_t i = static_cast<std::size_t>(r - 1);
                const bool header = std::find(fixed.begin(), fixed.end(), r) != fixed.end();
                ASSERT_EQ(shape.Headers[i], header) << t << " " << k << " row " << r;
                const std::string caption = header ? shape.Captions[i] : "    " + std::string(shape.Captions[i]);
                // Tested as a prefix, because the grid adds the unit to the caption of the shape.
                ASSERT_EQ(grid.GetCells(0, r).rfind(caption, 0), 0u) << t << " " << k << " row " << r;
                if (!header) {
                    valueRows.push_back(r);
                }
            }
            // Holds row numbers of the grid, one list per point; both points must fill the same
            // rows.
            ASSERT_EQ(shape.ValueRows, (std::vector<std::vector<std::int32_t>>{valueRows, valueRows})) << t << " " << k;
        }
    }
    EXPECT_EQ(pages, SystemTypeCount * static_cast<int>(combinations.size()));
}

TEST(RPResultPage, EveryColumnWritesOneCellPerCaptionRowForEveryCombinationThatChangesRows)
{
    TUnits units;
    // The system's settings flags; the type's own flags stay as the store
    // sets them.
    bool TRPResultList::*flags[] = {
        &TRPResultList::HasHeatRecoveryMT, &TRPResultList::HasHeatRecoveryLT, &TRPResultList::HasFreeCoolingMT,
        &TRPResultList::HasFreeCoolingLT,  &TRPResultList::HasGWCooling,      &TRPResultList::HasBackupBoiler,
        &TRPResultList::HasWaterUsage,     &TRPResultList::HasCondenserPump,  &TRPResultList::HasCondenserFan,
        &TRPResultList::HasFloodedMT,      &TRPResultList::HasFloodedLT,      &TRPResultList::HasIndirectMT,
        &TRPResultList::HasIndirectLT,     &TRPResultList::IsAdvancedCondenser};
    constexpr int nflags = static_cast<int>(std::size(flags));
    // One bit for each of the 14 flags, all set: 2^14 - 1 = 16383.
    constexpr std::uint32_t all = (1u << nflags) - 1;
    TvbkSortStringGrid grid;
    const std::vector<double> ref(2, 0.0);
    std::int64_t walked = 0;
    // Reused for every walk, which saves allocations over a very large number of calls. The next
    // walk overwrites it.
    TRPPageShape s;
    std::vector<std::int32_t> valueRows;
    for (int t = 0; t < SystemTypeCount; ++t) {
        auto l = List(static_cast<TvbkSystemType>(t), 2);
        // Made once per type. The page reads the flags from the list at each Shape call, so
        // changing the list is enough and no grid is built.
        const TRPResultPage page(grid, *l, ref, true);
        // Bit f stands for flags[f]: On = 5 sets the entries 0 and 2, heat recovery MT and free
        // cooling MT, and clears the other twelve. The flags the type sets are not touched.
        const auto walk = [&](std::uint32_t On) {
            for (int f = 0; f < nflags; ++f) {
                (*l).*flags[f] = ((On >> f) & 1u) != 0;
            }
            ++walked;
            page.Shape(s);
        };
        // Returns a copy of the captions, because the next walk replaces those in s.
        const auto captions = [&](std::uint32_t On) {
            walk(On);
            return s.Captions;
        };
        // The flags that change rows for the type: switched on alone, or
        // off with all the others on.
        const std::vector<const char*> none = captions(0), every = captions(all);
        std::vector<int> changing;
        std::uint32_t others = 0;
        for (int f = 0; f < nflags; ++f) {
            // The captions are pointers and are compared as such, not letter by letter, so one
            // caption must come from the same literal each time. The second test finds a flag
            // whose effect shows up once others are on.
            if (captions(1u << f) != none || captions(all & ~(1u << f)) != every) {
                changing.push_back(f);
            } else {
                // Collected into one mask; that these flags change no row is checked below,
                // switched on together with each combination.
                others |= 1u << f;
            }
        }
        ASSERT_FALSE(changing.empty()) << t;
        // Every combination of them, each also with all the others on,
        // which changes no row.
        const std::uint32_t combinations = 1u << changing.size();
        for (std::uint32_t c = 0; c < combinations; ++c) {
            std::uint32_t on = 0;
            for (std::size_t b = 0; b < changing.size(); ++b) {
                // Spreads the bits of c over the flags that matter. With changing = {0, 7, 8}, c =
                // 5 has bits 0 and 2 set and gives the flags 0 and 8, so on = 1 + 256 = 257.
                on |= ((c >> b) & 1u) << changing[b];
            }
            std::vector<const char*> withOthers;
            if (others != 0) {
                // Must come before walk(on): the checks after it read s, which has to hold the
                // shape of the plain combination.
                withOthers = captions(on | others);
            }
            walk(on);
            ASSERT_EQ(s.Captions.size(), s.Headers.size());
            // The extra row is row 0, which the lists of the shape leave out.
            ASSERT_EQ(s.RowCount, static_cast<std::int32_t>(s.Captions.size()) + 1) << t << " " << on;
            valueRows.clear();
            bool captioned = true;
            for (std::size_t i = 0; i < s.Captions.size(); ++i) {
                // Collected into one flag and asserted after the loop, which keeps this inner loop
                // cheap. The null test comes before the character is read.
                captioned = captioned && s.Captions[i] != nullptr && *s.Captions[i] != '\0';
                if (!s.Headers[i]) {
                    valueRows.push_back(static_cast<std::int32_t>(i) + 1);
                }
            }
            ASSERT_TRUE(captioned) << t << " " << on;
            // Fatal before the two lists are indexed below.
            ASSERT_EQ(s.ValueRows.size(), 2u);
            ASSERT_EQ(s.ValueRows[0], valueRows) << t << " " << on;
            ASSERT_EQ(s.ValueRows[1], valueRows) << t << " " << on;
            if (others != 0) {
                ASSERT_EQ(withOthers, s.Captions) << t << " " << on;
            }
        }
    }
    // 29 types, most of the two-stage ones with all 14 flags changing rows.
    EXPECT_GT(walked, 250000);
}

TEST(RPResultPage, CellTextsConvertFormatAndFailOneByOne)
{
    TUnits units;
    auto l = List(stOneStage, 3);
    TRPResult& a = l->GetItem(0);
    // 12345600 W is shown as 12,345.6 kW with a thousands separator. The required capacity is
    // twice that, so the fulfilment is 50.0%.
    a.QeDelTotMT = 12345600.0;
    a.QeReqTotMT = 12345600.0 * 2;
    a.WCompMT = 1234.567;
    // 60 / 1 is above the cap of 50 and shows as "> 50". The second point has exactly 50, which is
    // still printed as a number.
    a.QeDelUseful = 60.0;
    a.WTot = 1.0;
    a.WeightCalc().TeCalc = 263.15;
    // A finite number of extreme size, for the conversion that fails; the second point uses NaN
    // for the value that is no number.
    a.WeightCalc().EtaIs = -2e307;
    TRPResult& b = l->GetItem(1);
    b.QeDelUseful = 50.0;
    b.WTot = 1.0;
    b.QeDelTotMT = std::numeric_limits<double>::quiet_NaN();
    TRPResult& c = l->GetItem(2);
    c.WeightCalc().PackCompCap = 75.0;
    TPage p(*l);
    p.Build();
    EXPECT_EQ(p.Cell(0, "    Delivered cooling capacity [kW]:"), "12,345.6");
    EXPECT_EQ(p.Cell(0, "    Main Compressor [kW]:"), "1.23");
    EXPECT_EQ(p.Cell(0, "    Cooling capacity fulfilment [%]"), "50.0%");
    EXPECT_EQ(p.Cell(0, "    System cooling COP (COSP) [-]:"), "> 50");
    // 263.15 K less 273.15 is -10.0 degrees.
    EXPECT_EQ(p.Cell(0, "    Evaporation temperature [\xC2\xB0" "C]:"), "-10.0");
    EXPECT_EQ(p.Cell(1, "    System cooling COP (COSP) [-]:"), "50.00");
    // Neither power nor capacity is set on the third point, so there is no ratio to show and the
    // cell gets a dash.
    EXPECT_EQ(p.Cell(2, "    System cooling COP (COSP) [-]:"), "-");
    EXPECT_EQ(p.Cell(2, "    Pack capacity [%]:"), "75.0%");
    // A required capacity of zero: no share.
    EXPECT_EQ(p.Cell(2, "    Cooling capacity fulfilment [%]"), "-");
    // A failed conversion and a value that is no number leave their cells
    // alone empty.
    EXPECT_EQ(p.Cell(0, "    Isentropic efficiency compressor [-]:"), "");
    EXPECT_EQ(p.Cell(0, "    Volumetric efficiency compressor [-]:"), "0.00");
    EXPECT_EQ(p.Cell(1, "    Delivered cooling capacity [kW]:"), "");
    // The next values of the same column are still written after a failed cell.
    EXPECT_EQ(p.Cell(1, "    Main Compressor [kW]:"), "0.00");

    // EER: 60 is about 204.7 and capped at 170.
    SetUseCOP(false);
    TPage q(*l);
    q.Build();
    EXPECT_EQ(q.Cell(0, "    System cooling EER (EERS) [BTU/(W\xC2\xB7h)]:"), "> 170");
    EXPECT_NE(q.RowOf("EER cooling"), -1);
    EXPECT_EQ(q.RowOf("COP cooling"), -1);
    // One W/W is about 3.412 BTU/(Wh), so 40 becomes 136.49, below the cap of 170.
    EXPECT_EQ(q.Page.FormatCOP(40.0, 1.0), "136.49");
    EXPECT_EQ(q.Page.FormatCOP(0.0, 0.0), "-");
    // Zero power with a positive capacity counts as beyond the cap, while zero over zero above
    // gives a dash.
    EXPECT_EQ(q.Page.FormatCOP(3.0, 0.0), "> 170");
    SetUseCOP(true);
    // The same page object follows the switch at once, without a rebuild.
    EXPECT_EQ(q.Page.FormatCOP(3.0, 0.0), "> 50");
    EXPECT_EQ(q.Page.FormatPct(5.0, 0.0), "-");
    // The share keeps its sign: -5 of 50 is -10.0%. A total of zero gives a dash, as in the line
    // above.
    EXPECT_EQ(q.Page.FormatPct(-5.0, 50.0), "-10.0%");
    // The product is beyond the range of a double, about 1.8e308, so the function receives minus
    // infinity and answers with an empty text.
    EXPECT_EQ(q.Page.FormatHeatingCapacity(-2e307 * 10), "");
    // The LT forms of a single-pack system are empty.
    EXPECT_EQ(q.Page.FormatPowerLT(1000.0, 2), "");
    EXPECT_EQ(q.Page.FormatPctLT(1.0, 2.0), "");
}

TEST(RPResultPage, SavingsAgainstTheReference)
{
    TUnits units;
    auto ref = List(stOneStage, 2, "Reference");
    ref->ReferenceSystem = true;
    ref->GetItem(0).WTot = 10000.0;
    ref->GetItem(1).WTot = 20000.0;
    TPage pr(*ref);
    // Equal to the powers of the list itself, so the savings would come out as zero; a reference
    // system must show a dash instead.
    pr.Ref = {10000.0, 20000.0};
    pr.Build();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(pr.Cell(i, "    Energy savings [kW]:"), "-");
        EXPECT_EQ(pr.Cell(i, "    Energy savings [%]:"), "-");
    }

    auto other = List(stOneStage, 2, "Other");
    // Against 10000 W this saves 1000 W, 1.0 kW or 10.0%. The second point uses 1000 W more than
    // its 20000 W, so its savings are negative: -1.0 kW and -5.0%.
    other->GetItem(0).WTot = 9000.0;
    other->GetItem(1).WTot = 21000.0;
    TPage po(*other);
    po.Ref = {10000.0, 20000.0};
    po.Build();
    EXPECT_EQ(po.Cell(0, "    Energy savings [kW]:"), "1.0");
    EXPECT_EQ(po.Cell(0, "    Energy savings [%]:"), "10.0%");
    EXPECT_EQ(po.Cell(1, "    Energy savings [kW]:"), "-1.0");
    EXPECT_EQ(po.Cell(1, "    Energy savings [%]:"), "-5.0%");
    // Filling the page also stores the saving in the result, in W and not in the shown unit.
    EXPECT_DOUBLE_EQ(other->GetItem(0).DE, 1000.0);
    EXPECT_DOUBLE_EQ(other->GetItem(1).DE, -1000.0);

    // Without savings the rows stay, empty.
    other->GetItem(0).DE = 0.0;
    TPage hidden(*other, false);
    // The same reference powers as before, so the empty cells come from the ShowSavings argument
    // and not from missing data.
    hidden.Ref = {10000.0, 20000.0};
    hidden.Build();
    EXPECT_EQ(hidden.Captions(), po.Captions());
    EXPECT_EQ(hidden.Cell(0, "    Energy savings [kW]:"), "");
    EXPECT_EQ(hidden.Cell(0, "    Energy savings [%]:"), "");
    EXPECT_EQ(other->GetItem(0).DE, 0.0);
}

TEST(RPResultPage, ARebuildInAmericanUnitsChangesCaptionsAndValuesNotTheResults)
{
    TUnits units;
    auto l = List(stTwoStageTrans, 2);
    for (int i = 0; i < 2; ++i) {
        TRPResult& r = l->GetItem(i);
        // The points differ by one watt, so their snapshots are not alike.
        r.QeDelTotLT = 3000.0 + i;
        r.QeDelMTOnly = 8000.0;
        r.QcDelTotMT = 14000.0;
        r.WCompLT = 1200.0;
        r.WCompMT = 2500.0;
        r.WTot = 4000.0;
        r.WeightCalc().TeCalc = 263.15;
        r.WeightCalc().PgcCalc = 9e6;
        r.WeightCalcLT().QComp = 150.0;
    }
    std::vector<double TRPResult::*> fields{&TRPResult::QeDelTotLT, &TRPResult::QeDelMTOnly, &TRPResult::QcDelTotMT,
                                            &TRPResult::WCompLT,    &TRPResult::WCompMT,     &TRPResult::WTot,
                                            &TRPResult::DE};
    // Takes ten numbers per point, seven fields of the result and three from its calculations, in
    // SI units as stored.
    auto snapshot = [&] {
        std::vector<double> v;
        for (int i = 0; i < 2; ++i) {
            const TRPResult& r = l->GetItem(i);
            for (auto f : fields) {
                v.push_back(r.*f);
            }
            v.push_back(r.WeightCalc().TeCalc);
            v.push_back(r.WeightCalc().PgcCalc);
            v.push_back(r.WeightCalcLT().QComp);
        }
        return v;
    };
    TPage eu(*l);
    eu.Ref = {4400.0, 4400.0};
    eu.Build();
    // Taken after the first Build, because filling writes DE: 4400 - 4000 = 400 W. The second
    // Build has the same reference powers and must arrive at the same numbers in spite of the
    // other units.
    const std::vector<double> stored = snapshot();
    const std::vector<std::string> euCaptions = eu.Captions();

    SetAmericanUnits();
    SavePreviousUnits();
    // A second page with a grid of its own, so the texts of the first stay available for
    // comparison after the units have changed.
    TPage us(*l);
    us.Ref = eu.Ref;
    us.Build();
    EXPECT_EQ(snapshot(), stored);
    const std::vector<std::string> usCaptions = us.Captions();
    // Fatal, because the rows found in the first page are used below as indexes into the second.
    ASSERT_EQ(usCaptions.size(), euCaptions.size());
    EXPECT_NE(usCaptions, euCaptions);
    // Looked up in the first page, whose captions still carry the metric units; the row number is
    // valid for both.
    const int te = eu.RowOf("    Evaporation temperature MT [\xC2\xB0" "C]:");
    ASSERT_GT(te, 0);
    EXPECT_EQ(usCaptions[te], "    Evaporation temperature MT [" + TemperatureUnitStr() + "]:");
    // 263.15 K is -10 degrees Celsius, and -10 * 1.8 + 32 = 14 degrees Fahrenheit.
    EXPECT_EQ(us.Grid.GetCells(1, te), "14.0");
    EXPECT_EQ(eu.Grid.GetCells(1, te), "-10.0");
    const int cool = eu.RowOf("    Delivered cooling capacity MT [kW]:");
    EXPECT_EQ(usCaptions[cool], "    Delivered cooling capacity MT [" + CoolingCapacityUnitStr() + "]:");
    EXPECT_NE(us.Grid.GetCells(1, cool), eu.Grid.GetCells(1, cool));
    EXPECT_EQ(usCaptions[eu.RowOf("    Heat loss LT compressor  [kW]:")],
              "    Heat loss LT compressor  [" + HeatingCapacityUnitStr() + "]:");
}

TEST(RPResultPage, AShownPageIsReadOnlyAndItsSelectionMovesByArrowKeys)
{
    TUnits units;
    auto l = List(stTwoStageTrans, 3, "Booster");
    for (int i = 0; i < 3; ++i) {
        TRPResult& r = l->GetItem(i);
        r.QeDelTotLT = 4000.0 * (i + 1);
        r.QeReqTotLT = 4000.0 * (i + 1);
        r.QeDelMTOnly = 20000.0 * (i + 1);
        r.QeDelTotMT = 24000.0 * (i + 1);
        r.QeReqTotMT = 25000.0 * (i + 1);
        r.QcDelTotMT = 33000.0 * (i + 1);
        r.WCompLT = 1500.0 * (i + 1);
        r.WCompMT = 8000.0 * (i + 1);
        r.WTotLT = 1600.0 * (i + 1);
        r.WTotMT = 9100.0 * (i + 1);
        // Adds up to 10700 W for the first point and the same multiple for the others, which the
        // savings checked near the end rely on.
        r.WTot = r.WTotLT + r.WTotMT;
        r.QeDelUseful = r.QeDelTotLT + r.QeDelTotMT - 5500.0 * (i + 1);
        r.WeightCalc().PackCompCap = 60.0 + 10 * i;
        r.WeightCalcLT().PackCompCap = 45.0 + 15 * i;
        r.WeightCalc().WCondFan = 700.0;
        r.WeightCalc().TeCalc = 263.15;
        r.WeightCalcLT().TeCalc = 240.15;
        r.WeightCalc().TInterm = 270.15;
        r.WeightCalc().PgcCalc = 7.5e6 + 1e6 * i;
        r.WeightCalc().TgoCalc = 303.15 + 2 * i;
        r.WeightCalc().QComp = 500.0;
        r.WeightCalcLT().QComp = 90.0;
        r.WeightCalc().EtaIs = 0.62;
        r.WeightCalcLT().EtaIs = 0.58;
        r.WeightCalc().EtaVol = 0.85;
        r.WeightCalcLT().EtaVol = 0.8;
    }
    l->HasCondenserFan = true;
    TPage p(*l);
    // 12000 W per step against 10700 W used, so each of the three points saves the same share.
    p.Ref = {12000.0, 24000.0, 36000.0};
    p.Build();
    SetGridColors(p.Grid);
    // Follows Build, since the widths are fitted to the texts in the cells.
    AutoSizeGridColumns(p.Grid, false);
    // One alignment entry per column: the captions get one setting, the value columns the other.
    for (int c = 0; c < p.Grid.ColCount(); ++c) {
        p.Grid.GetColumnAlign().Add(c == 0 ? "0" : "1");
    }
    // Sums the column widths so that the whole page fits without scrolling; the pixel checks below
    // need the last column in view.
    int width = p.Grid.ColCount() + 4;
    for (int c = 0; c < p.Grid.ColCount(); ++c) {
        width += p.Grid.GetColWidths(c);
    }
    p.Grid.resize(width + 20, p.Grid.RowCount() * p.Grid.GetRowHeights(0) + p.Grid.RowCount() + 8);
    p.Grid.show();
    // Fatal, because the mouse and key events and the picture below need a window that is really
    // shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.Grid));

    // Cell texts column by column; the second reading below uses the same order, so the two lists
    // can be compared directly.
    const std::vector<std::string> before = [&] {
        std::vector<std::string> all;
        for (int c = 0; c < p.Grid.ColCount(); ++c) {
            for (int r = 0; r < p.Grid.RowCount(); ++r) {
                all.push_back(p.Grid.GetCells(c, r));
            }
        }
        return all;
    }();
    const int row = p.RowOf("    Compressor MT [kW]:");
    ASSERT_GT(row, 0);
    // The cell is selected first, so the keys sent below act on a value and not on a caption.
    p.Grid.SetRow(row);
    p.Grid.SetCol(1);
    // A double click and typing on a value cell change nothing.
    const QRect cell = p.Grid.CellRect(1, row);
    // Tries the ways into an editor one after the other: a double click, plain typing closed by
    // Return, then F2 with typing and Return.
    QTest::mouseDClick(&p.Grid, Qt::LeftButton, {}, cell.center());
    QTest::keyClicks(&p.Grid, "123");
    QTest::keyClick(&p.Grid, Qt::Key_Return);
    QTest::keyClick(&p.Grid, Qt::Key_F2);
    QTest::keyClicks(&p.Grid, "9");
    QTest::keyClick(&p.Grid, Qt::Key_Return);
    std::vector<std::string> after;
    for (int c = 0; c < p.Grid.ColCount(); ++c) {
        for (int r = 0; r < p.Grid.RowCount(); ++r) {
            after.push_back(p.Grid.GetCells(c, r));
        }
    }
    EXPECT_EQ(after, before);
    // The arrows move the selection.
    p.Grid.SetRow(row);
    // The position is set again, since the keys sent above may have moved the selection.
    p.Grid.SetCol(1);
    QTest::keyClick(&p.Grid, Qt::Key_Right);
    EXPECT_EQ(p.Grid.Col(), 2);
    QTest::keyClick(&p.Grid, Qt::Key_Down);
    EXPECT_EQ(p.Grid.Row(), row + 1);
    QTest::keyClick(&p.Grid, Qt::Key_Left);
    // Left and Up undo the Right and Down above, so the selection must be back where it started.
    QTest::keyClick(&p.Grid, Qt::Key_Up);
    EXPECT_EQ(p.Grid.Col(), 1);
    EXPECT_EQ(p.Grid.Row(), row);
    // The third point uses 3 * 10700 = 32100 W against 36000 W: 3900 / 36000 is 10.8%.
    EXPECT_EQ(p.Cell(2, "    Energy savings [%]:"), "10.8%");
    // The section headers are shaded like fixed cells, the values are not.
    const QImage shown = p.Grid.grab().toImage();
    const int header = p.RowOf("Power consumption");
    // A header row has no text in the value columns, so its centre shows the plain background.
    const QPoint inHeader = p.Grid.CellRect(3, header).center();
    // Three pixels in from the corner, to miss the grid line and the digits. The cell is in
    // another row and column than the selected one, whose colour would spoil the comparison.
    const QPoint inValue = p.Grid.CellRect(3, row + 1).topLeft() + QPoint(3, 3);
    EXPECT_NE(shown.pixel(inHeader), shown.pixel(inValue));
    testsupport::SaveScreenshot(p.Grid, "TwoStageTransPage");
}

TEST(RPResultPage, PumpAndFanRowsFollowTheExchangersOfEachStage)
{
    TUnits units;
    struct TCase {
        bool Pump;
        bool Fan;
    };
    // The four mixes of pump and fan. Used for LT and MT in two nested loops they give 16 cases.
    const std::vector<TCase> settings{{false, false}, {true, false}, {false, true}, {true, true}};
    // Adds the indent and the unit, so the callers name just the part and its stage.
    auto has = [](const TPage& P, const std::string& Caption) { return P.RowOf("    " + Caption + " [kW]:") >= 0; };
    for (const TCase& lt : settings) {
        for (const TCase& mt : settings) {
            // Names the failing case by four digits: 1001 means LT with a pump and no fan, MT with
            // a fan and no pump.
            SCOPED_TRACE(std::to_string(lt.Pump) + std::to_string(lt.Fan) + std::to_string(mt.Pump) +
                         std::to_string(mt.Fan));
            // Two single-stage packs: one row per stage and exchanger part.
            auto two = List(stTwoOneStage, 2);
            // For two separate packs the rows follow the condenser of each stage, LT from
            // LTProperties and MT from Properties, and not the flags of the list.
            two->LTProperties().Pack().Condenser().Condenser().SetHasPump(lt.Pump);
            two->LTProperties().Pack().Condenser().Condenser().SetHasFan(lt.Fan);
            two->Properties().Pack().Condenser().Condenser().SetHasPump(mt.Pump);
            two->Properties().Pack().Condenser().Condenser().SetHasFan(mt.Fan);
            TPage p(*two);
            p.Build();
            EXPECT_EQ(has(p, "Condenser pump LT"), lt.Pump);
            EXPECT_EQ(has(p, "Condenser fan LT"), lt.Fan);
            EXPECT_EQ(has(p, "Condenser pump MT"), mt.Pump);
            EXPECT_EQ(has(p, "Condenser fan MT"), mt.Fan);
            // The caption without a stage belongs to a shared condenser and must not appear here.
            EXPECT_FALSE(has(p, "Condenser pump"));

            // A heat pump's evaporators: a pump row when it has a pump, a fan
            // row for a fan alone, none without either.
            auto hp = List(stTwoStageCascadeHP, 2);
            hp->LTProperties().Pack().Evaporator().Evaporator().SetHasPump(lt.Pump);
            hp->LTProperties().Pack().Evaporator().Evaporator().SetHasFan(lt.Fan);
            hp->Properties().Pack().Evaporator().Evaporator().SetHasPump(mt.Pump);
            hp->Properties().Pack().Evaporator().Evaporator().SetHasFan(mt.Fan);
            hp->GetItem(1).WEvapMT = 1234.0;
            TPage h(*hp);
            h.Build();
            EXPECT_EQ(has(h, "Evaporator pump LT"), lt.Pump);
            // The pump takes precedence: with both parts present there is a pump row and no fan
            // row.
            EXPECT_EQ(has(h, "Evaporator fan LT"), lt.Fan && !lt.Pump);
            EXPECT_EQ(has(h, "Evaporator pump MT"), mt.Pump);
            EXPECT_EQ(has(h, "Evaporator fan MT"), mt.Fan && !mt.Pump);
            // Without either part there is no row to read. Otherwise the one stored power, 1234 W,
            // appears as 1.23 under whichever caption is shown.
            if (mt.Pump || mt.Fan) {
                EXPECT_EQ(h.Cell(1, mt.Pump ? "    Evaporator pump MT [kW]:" : "    Evaporator fan MT [kW]:"), "1.23");
            }
        }
    }
    // One condenser for the system: its flags choose the rows, and a common
    // condenser sums both stages.
    for (const TCase& c : settings) {
        auto common = List(stTwoOneStageCommon, 1);
        // Here the flags of the list decide, in contrast to the two separate packs above.
        common->HasCondenserPump = c.Pump;
        common->HasCondenserFan = c.Fan;
        common->GetItem(0).WeightCalc().WCondPump = 100.0;
        common->GetItem(0).WeightCalcLT().WCondPump = 20.0;
        common->GetItem(0).WeightCalc().WCondFan = 300.0;
        common->GetItem(0).WeightCalcLT().WCondFan = 40.0;
        TPage p(*common);
        p.Build();
        EXPECT_EQ(has(p, "Condenser pump"), c.Pump);
        EXPECT_EQ(has(p, "Condenser fan"), c.Fan);
        if (c.Pump) {
            // 100 W of MT and 20 W of LT make 0.12 kW; for the fans below, 300 + 40 W make 0.34
            // kW. The amounts differ, so a missing stage or a mix-up of pump and fan changes the
            // text.
            EXPECT_EQ(p.Cell(0, "    Condenser pump [kW]:"), "0.12");
        }
        if (c.Fan) {
            EXPECT_EQ(p.Cell(0, "    Condenser fan [kW]:"), "0.34");
        }
    }
}
