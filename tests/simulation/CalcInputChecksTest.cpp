// The calculation's input checks: a calculated pack with vapour-injection
// compressors is refused with a message that names the system, the pack
// and the compressors; packs the system type does not calculate are not
// checked; the messages of every system are collected.
#include "CvbkCalcInputChecks.h"

#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Pack.Model.h"
#include "Zav.PackSystem.h"
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Messages = std::vector<std::string>;

// Hands a new compressor over to the pack, on its parallel or its ordinary list. Manufacturer and
// name are set on the polynomial so that the expected message can spell them together, as in
// "Maker EVI 1".
void AddCompressor(TvbkCompressorPackModel& Pack, const std::string& Name, bool VapourInjection,
                   bool Parallel = false)
{
    auto c = std::make_unique<TvbkCompressorModel>();
    c->AutoCompressorModel(Name, ctScroll, false, "R404A", false, 263.15, 313.15, 0.0, 10000.0, false);
    c->CompressorPoly().SetManufacturer("Maker");
    c->CompressorPoly().SetName(Name);
    c->CompressorPoly().SetVapourInjection(VapourInjection);
    if (Parallel)
        Pack.AddParallelCompressor(std::move(c));
    else
        Pack.AddCompressor(std::move(c));
}

// The caller owns the system; its packs are reached through Properties() for MT and LTProperties()
// for LT.
std::unique_ptr<TvbkPackSystem> System(const std::string& Name, TvbkSystemType Type)
{
    auto s = std::make_unique<TvbkPackSystem>();
    s->SetSystemName(Name);
    s->SetSystemType(Type);
    return s;
}

// SetUp runs before each test, so the units and standard values are in place before a test creates
// its first compressor.
class CalcInputChecks : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitUnitSystem();
        InitStandardDimValues();
    }
};

}  // namespace

TEST_F(CalcInputChecks, APackWithVapourInjectionIsRefusedByName)
{
    auto s = System("Hall 2", stOneStage);
    // A pack with an ordinary compressor gives no message, so what follows is due to the vapour
    // injection alone.
    AddCompressor(s->Properties().Pack(), "Plain", false);
    EXPECT_EQ(CheckCalculationInputs(*s), Messages{});

    // One ordinary and one parallel compressor share a single message for the pack; "Plain" is not
    // listed in it.
    AddCompressor(s->Properties().Pack(), "EVI 1", true);
    AddCompressor(s->Properties().Pack(), "EVI 2", true, true);
    EXPECT_EQ(CheckCalculationInputs(*s),
              (Messages{"System \"Hall 2\", MT pack: vapour injection is not calculated (compressors with "
                        "vapour injection: Maker EVI 1, Maker EVI 2)."}));
}

TEST_F(CalcInputChecks, OnlyThePacksTheSystemTypeCalculatesAreChecked)
{
    // InMT selects the pack that gets the vapour-injection compressor, the other one gets none.
    // Refused tells whether exactly one message or none is expected.
    struct {
        TvbkSystemType Type;
        bool InMT;
        bool Refused;
    } cases[] = {
        {stOneStage, false, false},    // the LT pack of a one-pack system is not calculated
        {stTwoOneStage, false, true},  // that of a two-pack system is
        {stTwoStageCascade, false, true}, {stBoiler, true, false},  // the boiler runs no compressor
        {stOneStageHP, true, true},       {stOneStageTrans, true, true},
    };
    for (const auto& c : cases) {
        auto s = System("S", c.Type);
        AddCompressor((c.InMT ? s->Properties() : s->LTProperties()).Pack(), "V", true);
        const Messages m = CheckCalculationInputs(*s);
        // The size must stop the test on a mismatch, since m[0] is read next.
        ASSERT_EQ(m.size(), c.Refused ? 1u : 0u) << c.Type;
        if (c.Refused) {
            EXPECT_NE(m[0].find(c.InMT ? "MT pack" : "LT pack"), std::string::npos) << m[0];
        }
    }
}

// System A is refused for both packs, B not at all and C once: three messages, in list order with
// MT before LT.
TEST_F(CalcInputChecks, TheMessagesOfEverySystemAreCollected)
{
    TvbkPackSystemList list;
    auto a = System("A", stTwoOneStage);
    AddCompressor(a->Properties().Pack(), "M", true);
    AddCompressor(a->LTProperties().Pack(), "L", true);
    // The list takes the system over, so its packs are filled before the move.
    list.Add(std::move(a));
    auto b = System("B", stOneStage);
    AddCompressor(b->Properties().Pack(), "Plain", false);
    list.Add(std::move(b));
    auto c = System("C", stOneStage);
    AddCompressor(c->Properties().Pack(), "V", true);
    list.Add(std::move(c));

    const Messages m = CheckCalculationInputs(list);
    ASSERT_EQ(m.size(), 3u);
    // rfind with position 0 matches only at the start of the text, which makes this a prefix
    // check.
    EXPECT_EQ(m[0].rfind("System \"A\", MT pack:", 0), 0u) << m[0];
    EXPECT_EQ(m[1].rfind("System \"A\", LT pack:", 0), 0u) << m[1];
    EXPECT_EQ(m[2].rfind("System \"C\", MT pack:", 0), 0u) << m[2];
    // An empty list gives no message and raises nothing.
    EXPECT_EQ(CheckCalculationInputs(TvbkPackSystemList{}), Messages{});
}
