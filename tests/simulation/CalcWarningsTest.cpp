// The calculation warning and its list: the date serial, the copy that the
// warnings tree keeps after the run, and the order by kind and time.
#include "CvbkCalcWarnings.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

namespace {

TEST(CalcWarnings, CreateStampsTheDateAndOwnsEmptyParts)
{
    // A default warning is const here, so its empty list and envelope must be available without
    // anything being created through an editing accessor.
    const TvbkCalcWarning empty;
    EXPECT_EQ(empty.CalcWarning, cwNone);
    EXPECT_EQ(empty.Date, 0);
    EXPECT_EQ(empty.WarnStringsL().Count(), 0);
    EXPECT_EQ(empty.Envelope().NumPoints(), 0);

    // The serial counts days: 31 December is 39083 + 364 = 39447, and New Year follows with 39448.
    // From there 31 days of January and 29 of February lead to 39508, so the last row fails if the
    // leap day is missed.
    const struct {
        std::uint16_t Year, Month, Day;
        int Date;
    } cases[] = {{2007, 1, 1, 39083}, {2007, 12, 31, 39447}, {2008, 1, 1, 39448}, {2008, 3, 1, 39508}};
    for (const auto& c : cases) {
        const TvbkCalcWarning w(cwTcNotFound, c.Year, c.Month, c.Day, 23, true);
        EXPECT_EQ(w.Date, c.Date) << c.Year << "-" << c.Month << "-" << c.Day;
        EXPECT_EQ(w.Year, c.Year);
        EXPECT_EQ(w.Month, c.Month);
        EXPECT_EQ(w.Day, c.Day);
        EXPECT_EQ(w.Hour, 23);
        EXPECT_EQ(w.CalcWarning, cwTcNotFound);
        EXPECT_TRUE(w.Transcritical);
    }
}

TEST(CalcWarnings, AssignMakesAnIndependentCopy)
{
    // The constructor takes kind, year, month, day, hour and the transcritical flag, and works out
    // the date serial from them. Te, Tc, the lines and the envelope are filled in afterwards.
    TvbkCalcWarning source(cwOutsideEnvelope, 2007, 6, 15, 14, true);
    source.WarnStringsL().Add("line 1");
    source.WarnStringsL().Add("line 2");
    source.Envelope().AddPoint(-10.0, 50.0);
    source.Envelope().AddPoint(0.0, 90.0);
    source.Envelope().AddPoint(-30.0, 70.0);
    source.Te = -35.0;
    source.Tc = 95.5;

    TvbkCalcWarning copy;
    // The target is not empty, so a copy that appended instead of replacing would end up with
    // three lines.
    copy.WarnStringsL().Add("old line");
    copy.Assign(source);
    EXPECT_EQ(copy.Year, 2007);
    EXPECT_EQ(copy.Month, 6);
    EXPECT_EQ(copy.Day, 15);
    EXPECT_EQ(copy.Hour, 14);
    EXPECT_EQ(copy.Date, source.Date);
    EXPECT_EQ(copy.CalcWarning, cwOutsideEnvelope);
    EXPECT_TRUE(copy.Transcritical);
    EXPECT_EQ(copy.Te, -35.0);
    EXPECT_EQ(copy.Tc, 95.5);
    EXPECT_EQ(copy.WarnStringsL(), (TvbkStringList{"line 1", "line 2"}));
    EXPECT_TRUE(copy.Envelope().SameEnvelope(source.Envelope()));

    // The copy outlives changes to (and the end of) its source.
    source.WarnStringsL().Clear();
    source.Envelope().Clear();
    EXPECT_EQ(copy.WarnStringsL().Count(), 2);
    EXPECT_EQ(copy.Envelope().NumPoints(), 3);
}

TEST(CalcWarnings, SortOrdersByKindThenTime)
{
    using TKey = std::tuple<TvbkCalculateWarning, int, int, int, int>;
    // The rows mix all levels of the key: same kind in different years, consecutive days with
    // hours 23 and 0, and two entries that differ only in the hour.
    const std::vector<TKey> unsorted = {
        {cwTeNotFound, 2008, 1, 1, 0}, {cwCapToLow, 2007, 12, 31, 23},     {cwTeNotFound, 2007, 2, 1, 5},
        {cwCapToLow, 2008, 1, 1, 1},   {cwOutsideEnvelope, 2007, 1, 1, 1}, {cwCapToLow, 2007, 1, 2, 0},
        {cwTeNotFound, 2007, 2, 1, 4}, {cwCapToLow, 2007, 1, 1, 23},       {cwCapToLow, 2007, 12, 31, 22},
    };
    TvbkCalcWarningList list;
    for (const auto& [kind, y, m, d, h] : unsorted)
        list.Add(std::make_unique<TvbkCalcWarning>(kind, y, m, d, h, false));
    list.Sort();

    // The kind outranks time: the envelope warning of 1 January 2007 comes last although it is
    // among the earliest. Within a kind, 1 January hour 23 precedes 2 January hour 0, so the day
    // outranks the hour.
    const std::vector<TKey> expected = {
        {cwCapToLow, 2007, 1, 1, 23},   {cwCapToLow, 2007, 1, 2, 0},   {cwCapToLow, 2007, 12, 31, 22},
        {cwCapToLow, 2007, 12, 31, 23}, {cwCapToLow, 2008, 1, 1, 1},   {cwTeNotFound, 2007, 2, 1, 4},
        {cwTeNotFound, 2007, 2, 1, 5},  {cwTeNotFound, 2008, 1, 1, 0}, {cwOutsideEnvelope, 2007, 1, 1, 1},
    };
    ASSERT_EQ(list.Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < list.Count(); ++i) {
        const TvbkCalcWarning& w = *list.Items(i);
        EXPECT_EQ(TKey(w.CalcWarning, w.Year, w.Month, w.Day, w.Hour), expected[static_cast<std::size_t>(i)])
            << "position " << i;
    }

    EXPECT_EQ(CompareCalcWarnings(*list.Items(0), *list.Items(0)), 0);
    EXPECT_LT(CompareCalcWarnings(*list.Items(0), *list.Items(1)), 0);
    // Item 5 is from February 2007 and item 4 from January 2008. The result is still positive,
    // because their kinds are compared before their dates.
    EXPECT_GT(CompareCalcWarnings(*list.Items(5), *list.Items(4)), 0);
}

}  // namespace
