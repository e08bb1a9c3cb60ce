// The two warning handlers: which flags give which warnings with which
// lines, the values as calculated before an hour is marked disregarded,
// the envelope warnings of the compressors that ran, the translated texts
// and the failure values of a conversion.
#include "CvbkCalcWarningHandler.h"

#include "TestSupport.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.CondUnit.SuctionSide.h"
#include "Zav.CycleCalc.Results.h"
#include "Zav.HeatPump.DischargeSide.h"
#include "Zav.HeatPump.Pack.h"
#include "Zav.HeatPump.SuctionSide.h"
#include "Zav.Pack.Model.h"
#include "Zav.PackSystem.h"
#include "Zav.Platform.GnuGettext.h"
#include "Zav.Units.BasicUnits.h"
#include "Zav.Units.StdConvs.h"

#include <gtest/gtest.h>

#include <libintl.h>

#include <clocale>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Reads the lines through the const accessor and returns them by value, so the caller's list stays
// as it was when the warning, its list or the handler changes later. Calling this is what counts
// as reading a warning in the tests below that compare read and unread ones.
Lines LinesOf(const TvbkCalcWarning& W)
{
    return W.WarnStringsL().Lines();
}

// Adds a compressor whose envelope is the square Te -40..0 degC, Tc 20..60
// degC (bar for a transcritical one) and evaluates it at (Te, Tc), after the
// pack has sized itself with it.
void AddCompressorAt(TvbkCompressorPackModel& Pack, const std::string& Name, bool Transcritical, double Te,
                     double Tc)
{
    TvbkCompressorPolynomial poly;
    poly.SetManufacturer("Maker");
    poly.SetName(Name);
    poly.SetTranscritical(Transcritical);
    // The envelope check is switched on before the polynomial goes to the compressor;
    // SetCompressorPoly is given the finished polynomial, so settings and points must be in place
    // by then.
    poly.SetCheckEnvelope(true);
    // The corners go round the square in order, so that consecutive points form its edges. Listed
    // crosswise they would describe a different shape.
    poly.Envelope().AddPoint(-40.0, 20.0);
    poly.Envelope().AddPoint(0.0, 20.0);
    poly.Envelope().AddPoint(0.0, 60.0);
    poly.Envelope().AddPoint(-40.0, 60.0);
    auto comp = std::make_unique<TvbkCompressorModel>();
    comp->SetCompressorPoly(poly);
    Pack.AddCompressor(std::move(comp));
    // The unique_ptr has been moved into the pack and is empty from here on, so the compressor is
    // fetched again from the pack, where the newest one has the last index.
    TvbkCompressorModel& added = Pack.GetCompressor(Pack.NComp() - 1);
    // Evaluating the efficiency is what leaves the point (Te, Tc) and its inside or outside result
    // in the compressor. The handlers get no Te or Tc from the tests and report what this call
    // left behind.
    added.CompEfficiency(Te, Tc, 100.0, 400.0);
    // Guards the tests' own setup: the stored flag must agree with the geometry. For (-10, 65.5)
    // the point is above the 60 edge, so both sides are true; for (-10, 40) both are false. A
    // failed ASSERT leaves only this helper, not the calling test.
    ASSERT_EQ(added.CompressorPoly().OutsideEnvelope(),
              !added.CompressorPoly().Envelope().PointInEnvelope(Te, Tc));
}

// Gives each test a fresh handler with an empty warning list, one set of results and plain pack
// and side objects. The two helper calls pass these to the handler, which both appends to the list
// and writes to Results, so successive calls within a test build on each other.
class CalcWarningHandler : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The unit system comes first because the settings below work on it. Temperature is then
        // switched to degC after the SI set has been chosen, which gives expected lines in W
        // together with °C.
        InitUnitSystem();
        SetSIUnits();
        SetCurrentUnit(TUnitQuantity::Temperature, tuDegreeCelsius);
        // A fixed separator keeps the expected numbers independent of the regional settings of the
        // machine that runs the tests.
        vbkSetUserDecimalSeparator('.');
        System.SetSystemName("S");
        Handler = std::make_unique<TvbkCalcWarningHandler>(System);
        TvbkCalcTimeHandler& time = Handler->TimeHandler();
        // The clock is set from coarse to fine: month and day first, then UpdateDateTime with the
        // hour. Warnings made afterwards carry 5 March, hour 7, and the year 2007.
        time.InitTime(1, 12);
        time.SetCurMonth(3);
        time.SetCurDay(5);
        time.UpdateDateTime(7);
        // Results are in SI units: 298.15 K is 25.0 °C in the lines, and the capacities are in W.
        Results.TAmbCalc = 298.15;
        Results.Qe = 8000.0;
        Results.Qc = 10000.0;
    }
    void TearDown() override
    {
        // Separator and units are settings outside the fixture, so they are put back here;
        // otherwise a test that chose a comma or American units would change the texts of the next
        // one.
        vbkSetUserDecimalSeparator('\0');
        SetEuropeanUnits();
    }

    const TvbkCalcWarningList& Warnings() const { return Handler->CalcWarnings(); }
    // Runs the refrigeration handler with a fixed demand of 9000 W against the 8000 W delivered. A
    // flag that disregards the hour leaves Qe at -1 in Results, so a later call that is to show a
    // real capacity needs Qe set again.
    void Refrigeration(TWarnings Flags, bool IsLT = false)
    {
        Handler->HandleRefrigerationWarnings(Results, Pack, SucSide, Flags, 9000.0, IsLT);
    }
    // Runs the heating handler with a fixed demand of 12000 W. A QeReq of -1 means there is no
    // evaporator demand, and Running false stands for a stage that was off in this hour.
    void Heating(TWarnings Flags, double QeReq = -1.0, bool Running = true, double QcBackupDel = 0.0)
    {
        Handler->HandleHeatingWarnings(Results, Pack, SucSideHP, DiscSideHP, Flags, 12000.0, QcBackupDel,
                                       QeReq, false, Running);
    }

    // Declared before the handler, which is constructed from it: members are destroyed in reverse
    // order, so the system outlives the handler.
    TvbkPackSystem System;
    std::unique_ptr<TvbkCalcWarningHandler> Handler;
    TvbkPackResults Results;
    TvbkCompressorPackModel Pack;
    TvbkSuctionSide SucSide{false};
    TvbkSuctionSideHP SucSideHP;
    TvbkDischargeSideHP DiscSideHP;
};

// The value lines that follow from the SetUp results and the demand fixed in Refrigeration. Tests
// that change those values or the units spell out their own lines.
const std::string TAmbLine = "TAmb = 25.0 °C";
const std::string QeLine = "Qe_delivered = 8000.0 W";
const std::string DemandLine = "Qe_required_mech = 9000.0 W";

TEST_F(CalcWarningHandler, RefrigerationFlagsGiveTheirWarningsInOrder)
{
    // These flags have no refrigeration warning: nothing is added and the calculated capacity
    // stays untouched.
    Refrigeration({wPackOnOff, wFlashGas, wParallelCap, wResultsAccuracy});
    EXPECT_EQ(Warnings().Count(), 0);
    EXPECT_EQ(Results.Qe, 8000.0);

    // The flags are named in the opposite order to the warnings expected below, which shows that
    // the handler's order counts and not the caller's.
    Refrigeration({wTeNotFound, wCapTooLow});
    ASSERT_EQ(Warnings().Count(), 2);
    const TvbkCalcWarning& cap = *Warnings().Items(0);
    EXPECT_EQ(cap.CalcWarning, cwCapToLow);
    // The plant is named by the system name and the stage, "S" and "MT" here; the low-temperature
    // call further down gives "S.LT".
    EXPECT_EQ(LinesOf(cap), (Lines{"Required cooling capacity cannot be delivered by S.MT", TAmbLine, QeLine,
                                   DemandLine, "You need more compressor capacity"}));
    EXPECT_EQ(cap.Year, 2007);
    EXPECT_EQ(cap.Month, 3);
    EXPECT_EQ(cap.Day, 5);
    EXPECT_EQ(cap.Hour, 7);
    // 39083 is the serial of 1 January 2007. Adding 31 days of January, 28 of February and 4 more
    // gives 39146, which is 5 March.
    EXPECT_EQ(cap.Date, 39083 + 31 + 28 + 4);
    EXPECT_FALSE(cap.Transcritical);
    const TvbkCalcWarning& te = *Warnings().Items(1);
    EXPECT_EQ(te.CalcWarning, cwTeNotFound);
    // The delivered capacity as calculated, although the hour is now marked.
    EXPECT_EQ(LinesOf(te),
              (Lines{"Cannot find Te", TAmbLine, QeLine, DemandLine, "Calculation is disregarded."}));
    // Only wTeNotFound disregards the hour; the capacity warning alone would have left 8000. The
    // mark is written after both texts have taken their value.
    EXPECT_EQ(Results.Qe, -1.0);

    // Qe is still -1 from the call before, so only the heading is compared here and not the
    // capacity line.
    Refrigeration({wCapTooLow}, true);
    EXPECT_EQ(LinesOf(*Warnings().Last())[0], "Required cooling capacity cannot be delivered by S.LT");
}

TEST_F(CalcWarningHandler, RefrigerationWarningKindsAndTexts)
{
    // The superheat and the user's efficiency are read from the suction side, the corrected
    // efficiency from Results. The three values differ, so a mix-up of source or position shows in
    // the text.
    SucSide.DTshTot.SetSIValue(10.0);
    SucSide.EtaT.SetSIValue(0.3);
    Results.EtaTCalc = 0.25;
    // Again listed in reverse, so that the expected table also checks the handler's own order.
    Refrigeration(
        {wEjectorLTflowIntoEjecSuc, wEjectorTLigNotSolved, wEjectorNotSolved, wEtaTCorrected, wTcNotFound});
    // Numbers in the efficiency texts are ten characters wide, hence the runs of blanks: 10.0 is
    // preceded by six padding blanks and the one of the sentence. The texts without a value block
    // show that not every kind lists temperatures and capacities.
    const std::vector<std::pair<TvbkCalculateWarning, Lines>> expected = {
        {cwTcNotFound,
         {"Cannot find Tc when max condenser capacity is 100%.", TAmbLine, QeLine, DemandLine,
          "You need more condenser capacity", "Calculation is disregarded."}},
        // The user's efficiency beside the superheat, the corrected one after it.
        {cwEtaTCorrected,
         {"Efficiency of suction gas heat exchanger, eta_T, corrected.",
          "For specified total superheat of       10.0 K the evaporator outlet will be two-phase for eta_T = "
          "      "
          "0.30.",
          "Corrected eta_T to       0.25 so evaporator outlet is saturated gas."}},
        {cwEjectorNotSolved,
         {"Maximum number of iterations was succeeded for the ejector efficiency/pressure lift/entrainment "
          "iterations"}},
        {cwEjectorTLigNotSolved,
         {"LT/MT liquid temperature not solved. LT liquid not equal to MT liquid of the flash gas receiver"}},
        {cwEjectorLTflowIntoEjecSuc,
         {"Reversed flow from the LT compressor into the ejector suction. May cause high MT suction "
          "temperatures"}},
    };
    // An ASSERT, because the loop uses the handler's count to index the expected table and would
    // run past its end if there were more warnings.
    ASSERT_EQ(Warnings().Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < Warnings().Count(); ++i) {
        EXPECT_EQ(Warnings().Items(i)->CalcWarning, expected[static_cast<std::size_t>(i)].first) << i;
        EXPECT_EQ(LinesOf(*Warnings().Items(i)), expected[static_cast<std::size_t>(i)].second) << i;
    }
    // wTcNotFound disregards the hour, although its own lines above still show the 8000 W.
    EXPECT_EQ(Results.Qe, -1.0);
}

TEST_F(CalcWarningHandler, CompressorsOutsideTheirEnvelopeGiveOneWarningEach)
{
    // Two compressors of which only the second is outside (65.5 is above 60). The number in the
    // text is the position in the pack counted from 1, so it must read 2 even though it is the
    // first one reported.
    AddCompressorAt(Pack, "Inside", false, -10.0, 40.0);
    AddCompressorAt(Pack, "Hot", false, -10.0, 65.5);
    // No flags at all: the envelope check depends on the compressors in the pack and not on the
    // flags.
    Refrigeration({});
    ASSERT_EQ(Warnings().Count(), 1);
    const TvbkCalcWarning& w = *Warnings().First();
    EXPECT_EQ(w.CalcWarning, cwOutsideEnvelope);
    EXPECT_EQ(LinesOf(w), (Lines{"Calculation outside application envelope for compressor 2:", "   Maker Hot",
                                 "Te = -10.0 °C", "Tc = 65.5 °C"}));
    // The point is also kept as plain numbers beside the rounded text, together with a copy of the
    // envelope, so the warning can be drawn as well as read.
    EXPECT_DOUBLE_EQ(w.Te, -10.0);
    EXPECT_DOUBLE_EQ(w.Tc, 65.5);
    EXPECT_FALSE(w.Transcritical);
    EXPECT_TRUE(w.Envelope().SameEnvelope(Pack.GetCompressor(1).CompressorPoly().Envelope()));

    // A transcritical compressor shows the gas-cooler pressure in the
    // display unit; here its point lies outside at -45 degC and 90 bar.
    TvbkCompressorPackModel trans;
    // Te -45 lies left of the -40 edge and 90 lies above the 60 edge. For a transcritical
    // compressor the second coordinate is a pressure in bar.
    AddCompressorAt(trans, "Trans", true, -45.0, 90.0);
    // European units show the pressure in bar, so the stored 90 must come out as 90.0.
    SetEuropeanUnits();
    Handler->HandleRefrigerationWarnings(Results, trans, SucSide, {wCapTooLow}, 9000.0, false);
    // One warning from the first call, then the capacity warning and the envelope warning of this
    // call. The envelope warning comes after those of the flags, which is why Last() finds it.
    ASSERT_EQ(Warnings().Count(), 3);
    const TvbkCalcWarning& t = *Warnings().Last();
    EXPECT_EQ(t.CalcWarning, cwOutsideEnvelope);
    EXPECT_TRUE(t.Transcritical);
    EXPECT_EQ(LinesOf(t), (Lines{"Calculation outside application envelope for compressor 1:",
                                 "   Maker Trans", "Te = -45.0 °C", "Pgc = 90.0 bar"}));
    EXPECT_DOUBLE_EQ(t.Tc, 90.0);
}

TEST_F(CalcWarningHandler, HeatingValueBlock)
{
    // The delivered line is the sum of the calculated capacity and the auxiliary heat: 6000 + 2000
    // = 8000 W. The auxiliary share is then repeated on a line of its own.
    Results.Qc = 6000.0;
    const Lines qcLines = {"Qc_delivered = 8000.0 W", "Qc_delivered_aux = 2000.0 W",
                           "Qc_required = 12000.0 W"};
    const std::string tail = "You need more compressor or auxiliary heater capacity";
    const std::string head = "Required capacity cannot be delivered by S.MT";

    // No evaporator demand: no evaporator lines; a demand of 0 is one.
    Heating({wCapTooLow}, -1.0, true, 2000.0);
    Lines expected = {head, TAmbLine};
    expected.insert(expected.end(), qcLines.begin(), qcLines.end());
    expected.push_back(tail);
    EXPECT_EQ(LinesOf(*Warnings().Last()), expected);

    // Zero counts as a real demand, so the limit lies between -1 and 0: both evaporator lines
    // appear, and the second reads 0.0 W.
    Heating({wCapTooLow}, 0.0, true, 2000.0);
    expected = {head, TAmbLine};
    expected.insert(expected.end(), qcLines.begin(), qcLines.end());
    expected.insert(expected.end(), {QeLine, "Qe_required = 0.0 W", tail});
    EXPECT_EQ(LinesOf(*Warnings().Last()), expected);

    // Ground and air sources show the calculated ambient, the others the
    // dry-bulb temperature of the source record.
    Results.EvapAmb.Tdry = -5.0;
    const std::pair<TvbkEvaporatorType, std::string> sources[] = {
        {etGroundEvaporator, TAmbLine},
        {etAirEvaporator, TAmbLine},
        {etCascade, "TAmb = -5.0 °C"},
        {etAdvancedWaterEvaporator, "TAmb = -5.0 °C"}};
    // Warnings pile up over the passes, so each pass looks at the newest one. Index 1 is the
    // ambient line, straight after the heading.
    for (const auto& [type, line] : sources) {
        SucSideHP.EvaporatorType = type;
        Heating({wCapTooLow});
        EXPECT_EQ(LinesOf(*Warnings().Last())[1], line) << type;
    }
}

TEST_F(CalcWarningHandler, HeatingFlagsAndTheHoursTheyDisregard)
{
    // The final subcooling is the difference of these two: 318.15 - 315.15 = 3.00 K. A difference
    // of temperatures must not be shifted by 273.15 when shown in another unit.
    Results.TcCalc = 318.15;
    Results.TLiquid = 315.15;
    Results.dTinnerPP = 1.25;
    // One row for each flag: the expected kind, the lines before and after the shared value block,
    // whether that block appears, and whether the flag marks the hour. A row with cwNone stands
    // for a flag without a warning.
    const struct {
        TWarning Flag;
        TvbkCalculateWarning Kind;
        Lines Head;  // the lines before the value block, or all lines
        bool Block;
        Lines Tail;
        bool Disregards;
    } cases[] = {
        {wCapTooLow,
         cwCapToLow,
         {"Required capacity cannot be delivered by S.MT"},
         true,
         {"You need more compressor or auxiliary heater capacity"},
         false},
        {wTeNotFound, cwTeNotFound, {"Cannot find Te"}, true, {"Calculation is disregarded."}, true},
        {wTcNotFound,
         cwTcNotFound,
         {"Cannot find Tc."},
         true,
         {"You need more condenser capacity", "Calculation is disregarded."},
         true},
        {wDTscNotSolved,
         cwDTscNotSolved,
         {"Liquid subcooling did not converge while iterating liquid mass flow rate",
          "Final liquid subcooling =       3.00 K."},
         false,
         {},
         false},
        {wInnerPinchNotSolved,
         cwInnerPinchNotSolved,
         {"Internal pinch calculation failed", "Final pinch temperature =       1.25 K."},
         false,
         {},
         false},
        {wInnerPinchTooLow,
         cwInnerPinchTooLow,
         {"Internal pinch temperature too low, try to increase DT and/or DTgo, or dimensioning capacity",
          "Final pinch temperature =       1.25 K."},
         false,
         {},
         false},
        {wTcAndCapNotFound,
         cwTcAndCapNotFound,
         {"Cannot find Tc and variable speed drive capacity."},
         true,
         {"Calculation is disregarded."},
         true},
        {wTeAndDriveNotFound,
         cwTeAndDriveNotFound,
         {"Cannot find Te and variable speed drive capacity"},
         true,
         {"Calculation is disregarded."},
         true},
        {wPackOnOff, cwNone, {}, false, {}, false},
    };
    // The evaporator lines are absent because Heating passes -1 for that demand by default, and
    // the auxiliary heat is 0.0 W.
    const Lines block = {TAmbLine, "Qc_delivered = 10000.0 W", "Qc_delivered_aux = 0.0 W",
                         "Qc_required = 12000.0 W"};
    for (const auto& c : cases) {
        // A disregarding row leaves both capacities at -1, so they are set again before each flag;
        // otherwise the next row would start from the marked values.
        Results.Qc = 10000.0;
        Results.Qe = 8000.0;
        const int before = Warnings().Count();
        Heating({c.Flag});
        EXPECT_EQ(Results.Qc, c.Disregards ? -1.0 : 10000.0) << c.Flag;
        EXPECT_EQ(Results.Qe, c.Disregards ? -1.0 : 8000.0) << c.Flag;
        // Such a flag must leave the list as it was. The rest of the loop looks at Last(), which
        // would be the warning of an earlier row.
        if (c.Kind == cwNone) {
            EXPECT_EQ(Warnings().Count(), before) << c.Flag;
            continue;
        }
        ASSERT_EQ(Warnings().Count(), before + 1) << c.Flag;
        Lines expected = c.Head;
        if (c.Block)
            expected.insert(expected.end(), block.begin(), block.end());
        expected.insert(expected.end(), c.Tail.begin(), c.Tail.end());
        EXPECT_EQ(Warnings().Last()->CalcWarning, c.Kind) << c.Flag;
        EXPECT_EQ(LinesOf(*Warnings().Last()), expected) << c.Flag;
    }

    // Two disregarding flags in one call: both show the values as calculated.
    Results.Qc = 10000.0;
    // If the first flag marked the hour at once, the second warning would show -1.0 W. Index 2 is
    // the delivered capacity, after the heading and the ambient.
    Heating({wTeNotFound, wTcNotFound});
    EXPECT_EQ(LinesOf(*Warnings().Items(Warnings().Count() - 1))[2], "Qc_delivered = 10000.0 W");
    EXPECT_EQ(Results.Qc, -1.0);
}

TEST_F(CalcWarningHandler, HeatingEtaTLinesUseTheUsersEfficiency)
{
    // The specified efficiency 0.50 comes from the heat pump's own suction side and the corrected
    // 0.42 from Results, as in the refrigeration case but through a different object.
    SucSideHP.DTshTot.SetSIValue(8.0);
    SucSideHP.EtaT.SetSIValue(0.5);
    Results.EtaTCalc = 0.42;
    Heating({wEtaTCorrected});
    ASSERT_EQ(Warnings().Count(), 1);
    EXPECT_EQ(
        LinesOf(*Warnings().First()),
        (Lines{"Efficiency of suction gas heat exchanger, eta_T, corrected.",
               "For specified total superheat of        8.0 K the evaporator outlet will be two-phase for "
               "eta_T =       0.50.",
               "Corrected eta_T to       0.42 so evaporator outlet is saturated gas."}));
}

TEST_F(CalcWarningHandler, AHeatPumpStageThatDidNotRunReportsNoEnvelope)
{
    AddCompressorAt(Pack, "Hot", false, -10.0, 65.0);
    Heating({}, -1.0, true);
    ASSERT_EQ(Warnings().Count(), 1);
    EXPECT_EQ(Warnings().First()->CalcWarning, cwOutsideEnvelope);

    // The compressor still holds that point, but the stage was off: its
    // flags are reported, the stale point is not.
    Heating({}, -1.0, false);
    Heating({wCapTooLow}, -1.0, false);
    ASSERT_EQ(Warnings().Count(), 2);
    EXPECT_EQ(Warnings().Last()->CalcWarning, cwCapToLow);
}

TEST_F(CalcWarningHandler, NumbersTakeTheUsersDecimalSeparator)
{
    vbkSetUserDecimalSeparator(',');
    // 298.45 K is 25.3 °C, a value with a decimal that is not zero. The capacity line shows that
    // there is no grouping of thousands: 8000,0.
    Results.TAmbCalc = 298.45;
    Refrigeration({wCapTooLow});
    EXPECT_EQ(LinesOf(*Warnings().First())[1], "TAmb = 25,3 °C");
    EXPECT_EQ(LinesOf(*Warnings().First())[2], "Qe_delivered = 8000,0 W");
}

TEST_F(CalcWarningHandler, FailedConversionsShowTheirFailureValues)
{
    // A thread without a unit system converts nothing.
    Lines lines;
    // Both the handling and the reading happen in the new thread, so no conversion can fall back
    // on the units set up in the test's thread. The join comes before the lines are used, so no
    // lock is needed.
    std::thread([&] {
        Refrigeration({wCapTooLow});
        lines = LinesOf(*Warnings().First());
    }).join();
    ASSERT_EQ(lines.size(), 5u);
    // A failed conversion gives the value -2E307 and a dash for the unit. The number is written
    // without decimals, and the line itself is kept.
    EXPECT_EQ(lines[1], "TAmb = -2E307 -");
    EXPECT_EQ(lines[2], "Qe_delivered = -2E307 -");
}

// ---- lines written when read ----------------------------------------------------------

// Every kind of both handlers, with a compressor outside its envelope in
// each stage (the heat pump's transcritical, its point a pressure).
void MakeEveryKind(TvbkCalcWarningHandler& Handler, TvbkPackResults& Results, TvbkCompressorPackModel& Pack,
                   TvbkCompressorPackModel& TransPack, TvbkSuctionSide& SucSide, TvbkSuctionSideHP& SucSideHP,
                   TvbkDischargeSideHP& DiscSideHP)
{
    // All inputs are set again on each call, because the handlers overwrite the capacities with
    // -1. Repeated calls therefore give the same warnings as long as units, separator and system
    // name are unchanged.
    Results.TAmbCalc = 298.45;
    Results.Qe = 8000.0;
    Results.Qc = 10000.0;
    Results.EtaTCalc = 0.25;
    Results.TcCalc = 318.15;
    Results.TLiquid = 315.15;
    Results.dTinnerPP = 1.25;
    SucSide.DTshTot.SetSIValue(10.0);
    SucSide.EtaT.SetSIValue(0.3);
    SucSideHP.DTshTot.SetSIValue(8.0);
    SucSideHP.EtaT.SetSIValue(0.5);
    Handler.HandleRefrigerationWarnings(
        Results, Pack, SucSide,
        {wCapTooLow, wTeNotFound, wTcNotFound, wEtaTCorrected, wEjectorNotSolved, wEjectorTLigNotSolved,
         wEjectorLTflowIntoEjecSuc, wNotCalculated},
        9000.0, true);
    // The refrigeration call has just marked Qe with -1. Without this line the heating warnings
    // would list that mark as the delivered evaporator capacity instead of 8.0 kW.
    Results.Qe = 8000.0;
    Handler.HandleHeatingWarnings(
        Results, TransPack, SucSideHP, DiscSideHP,
        {wCapTooLow, wTeNotFound, wTcNotFound, wEtaTCorrected, wDTscNotSolved, wInnerPinchNotSolved,
         wInnerPinchTooLow, wTcAndCapNotFound, wTeAndDriveNotFound, wNotCalculated},
        12000.0, 2000.0, 7000.0, false, true);
}

TEST_F(CalcWarningHandler, LinesStayAsTheRunMadeThem)
{
    AddCompressorAt(Pack, "Hot", false, -10.0, 65.5);
    TvbkCompressorPackModel trans;
    AddCompressorAt(trans, "Trans", true, -45.0, 90.0);
    SetEuropeanUnits();
    vbkSetUserDecimalSeparator(',');
    System.SetSystemName("Plant");

    // Read at once, as they were written during the run before.
    MakeEveryKind(*Handler, Results, Pack, trans, SucSide, SucSideHP, DiscSideHP);
    const int n = Warnings().Count();
    std::vector<Lines> atOnce;
    for (int i = 0; i < n; ++i)
        atOnce.push_back(LinesOf(*Warnings().Items(i)));
    std::vector<TvbkCalculateWarning> kinds;
    for (int i = 0; i < n; ++i)
        kinds.push_back(Warnings().Items(i)->CalcWarning);
    // Nine warnings of the refrigeration stage and eleven of the heating stage, twenty in all,
    // each group ending with its envelope warning. The fixed indices used next rest on this: 9 is
    // the first heating warning, 13 the subcooling and 19 the last envelope.
    ASSERT_EQ(kinds, (std::vector<TvbkCalculateWarning>{cwCapToLow,
                                                        cwTeNotFound,
                                                        cwTcNotFound,
                                                        cwEtaTCorrected,
                                                        cwEjectorNotSolved,
                                                        cwEjectorTLigNotSolved,
                                                        cwEjectorLTflowIntoEjecSuc,
                                                        cwNotCalculated,
                                                        cwOutsideEnvelope,
                                                        cwCapToLow,
                                                        cwTeNotFound,
                                                        cwTcNotFound,
                                                        cwEtaTCorrected,
                                                        cwDTscNotSolved,
                                                        cwInnerPinchNotSolved,
                                                        cwInnerPinchTooLow,
                                                        cwTcAndCapNotFound,
                                                        cwTeAndDriveNotFound,
                                                        cwNotCalculated,
                                                        cwOutsideEnvelope}));
    EXPECT_EQ(atOnce[0], (Lines{"Required cooling capacity cannot be delivered by Plant.LT", "TAmb = 25,3 °C",
                                "Qe_delivered = 8,0 kW", "Qe_required_mech = 9,0 kW",
                                "You need more compressor capacity"}));
    // The delivered heat includes the auxiliary part: 10 + 2 = 12.0 kW. With an evaporator demand
    // of 7000 W both evaporator lines follow.
    EXPECT_EQ(atOnce[9], (Lines{"Required capacity cannot be delivered by Plant.MT", "TAmb = 25,3 °C",
                                "Qc_delivered = 12,0 kW", "Qc_delivered_aux = 2,0 kW",
                                "Qc_required = 12,0 kW", "Qe_delivered = 8,0 kW", "Qe_required = 7,0 kW",
                                "You need more compressor or auxiliary heater capacity"}));
    EXPECT_EQ(atOnce[13][1], "Final liquid subcooling =       3,00 K.");
    EXPECT_EQ(atOnce[19], (Lines{"Calculation outside application envelope for compressor 1:",
                                 "   Maker Trans", "Te = -45,0 °C", "Pgc = 90,0 bar"}));

    // The same again, unread; some copied unread.
    MakeEveryKind(*Handler, Results, Pack, trans, SucSide, SucSideHP, DiscSideHP);
    ASSERT_EQ(Warnings().Count(), 2 * n);
    std::vector<std::unique_ptr<TvbkCalcWarning>> copies;
    for (int i = 0; i < n; ++i) {
        copies.push_back(std::make_unique<TvbkCalcWarning>());
        // The line put in beforehand must disappear: Assign replaces the target's lines, even when
        // those of the source have not been read yet.
        copies.back()->WarnStringsL().Add("old line");
        copies.back()->Assign(*Warnings().Items(n + i));
    }

    // Another unit system, separator and name after the run: the run's
    // lines are those it made, while a warning made now shows the change.
    SetAmericanUnits();
    vbkSetUserDecimalSeparator('.');
    System.SetSystemName("Renamed");
    for (int i = 0; i < n; ++i) {
        // Originals and copies are both read here for the first time, after units, separator and
        // name have changed. Lines built from the current settings would differ from the
        // reference.
        EXPECT_EQ(LinesOf(*Warnings().Items(n + i)), atOnce[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(LinesOf(*copies[static_cast<std::size_t>(i)]), atOnce[static_cast<std::size_t>(i)]) << i;
    }
    Results.TAmbCalc = 298.45;
    const int before = Warnings().Count();
    Refrigeration({wCapTooLow}, true);
    // Taken by index and not with Last(), because the compressor outside its envelope adds a
    // second warning after the capacity one.
    const Lines now = LinesOf(*Warnings().Items(before));
    EXPECT_EQ(now[0], "Required cooling capacity cannot be delivered by Renamed.LT");
    EXPECT_NE(now[1], atOnce[0][1]);

    // A copy needs neither the handler nor the system that made it.
    MakeEveryKind(*Handler, Results, Pack, trans, SucSide, SucSideHP, DiscSideHP);
    TvbkCalcWarning copy;
    copy.Assign(*Warnings().Items(Warnings().Count() - 1));
    // Destroys the handler together with its warning list while the copy is still unread, so
    // reading the copy below cannot lean on either of them.
    Handler.reset();
    EXPECT_EQ(LinesOf(copy)[1], "   Maker Trans");
    EXPECT_EQ(copy.Envelope().NumPoints(), 4);
}

TEST_F(CalcWarningHandler, OnlyEnvelopeWarningsHoldAnEnvelope)
{
    AddCompressorAt(Pack, "Hot", false, -10.0, 65.5);
    Refrigeration({wCapTooLow});
    ASSERT_EQ(Warnings().Count(), 2);
    // The capacity warning comes first and the envelope warning last, the order the next checks
    // rely on.
    const TvbkCalcWarning& cap = *Warnings().First();
    EXPECT_EQ(cap.Envelope().NumPoints(), 0);
    EXPECT_EQ(Warnings().Last()->Envelope().NumPoints(), 4);

    // Copying one over the other takes the envelope along or leaves none.
    TvbkCalcWarning copy;
    copy.Assign(*Warnings().Last());
    EXPECT_TRUE(copy.Envelope().SameEnvelope(Warnings().Last()->Envelope()));
    // The target still holds four points from the first Assign; taking over a warning without an
    // envelope must drop them.
    copy.Assign(cap);
    // The const view selects the const accessor, so the check looks at the envelope without asking
    // for one that can be edited.
    EXPECT_EQ(std::as_const(copy).Envelope().NumPoints(), 0);
    EXPECT_EQ(LinesOf(copy), LinesOf(cap));
}

TEST_F(CalcWarningHandler, AnEditedListStartsWithTheWrittenLines)
{
    Refrigeration({wTeNotFound});
    // Goes through the handler itself, since the fixture's Warnings() gives only const access. The
    // warning has not been read yet, so its five lines must be in the list before the note is
    // added behind them.
    TvbkCalcWarning& w = *Handler->CalcWarnings().First();
    w.WarnStringsL().Add("note");
    const Lines expected = {
        "Cannot find Te", TAmbLine, QeLine, DemandLine, "Calculation is disregarded.", "note"};
    EXPECT_EQ(LinesOf(w), expected);
    // The edit is the warning's lines from now on, and its copies' too.
    SetAmericanUnits();
    EXPECT_EQ(LinesOf(w), expected);
    TvbkCalcWarning copy;
    copy.Assign(w);
    EXPECT_EQ(LinesOf(copy), expected);
    // Emptying the source's list after the copy shows that the two share no lines.
    w.WarnStringsL().Clear();
    EXPECT_EQ(LinesOf(copy), expected);
}

// ---- translation ----------------------------------------------------------------------

// Writes a message catalogue (the GNU .mo layout, little-endian, originals
// sorted, no hash table) with a UTF-8 header.
void WriteCatalogue(const std::filesystem::path& File, std::map<std::string, std::string> Messages)
{
    // The map is passed by value, so the header entry goes into a private copy. It must be added
    // before the count is taken on the next line, and its charset lets texts with umlauts pass as
    // UTF-8.
    Messages[""] = "Content-Type: text/plain; charset=UTF-8\n";
    const auto n = static_cast<std::uint32_t>(Messages.size());
    std::string tables, strings;
    // The strings start after the seven header words (28 bytes) and two tables of 8 bytes per
    // message. With 3 entries that is 28 + 48 = 76.
    const std::uint32_t stringsStart = 28 + 16 * n;
    std::string originals, translations;
    // Appends a 32-bit number with the lowest byte first, whatever the byte order of the machine:
    // 0x950412de becomes de 12 04 95.
    auto put = [](std::string& To, std::uint32_t V) {
        for (int i = 0; i < 4; ++i)
            To += static_cast<char>((V >> (8 * i)) & 0xFF);
    };
    // Each table entry is a length and a file offset. The offset is taken before the string is
    // appended, and the length leaves out the closing zero byte that is written after it. The map
    // delivers the originals in sorted order, as the lookup needs.
    for (const auto& [id, text] : Messages) {
        put(originals, static_cast<std::uint32_t>(id.size()));
        put(originals, stringsStart + static_cast<std::uint32_t>(strings.size()));
        strings += id;
        strings += '\0';
    }
    // Same order as the first loop, so the entry at a given position in both tables belongs to one
    // message. The texts go behind the originals in the same string block, so the offsets simply
    // continue.
    for (const auto& [id, text] : Messages) {
        put(translations, static_cast<std::uint32_t>(text.size()));
        put(translations, stringsStart + static_cast<std::uint32_t>(strings.size()));
        strings += text;
        strings += '\0';
    }
    std::string header;
    // The header words are the magic number, revision, message count, the offsets of the two
    // tables, and an empty hash table. The translation table follows the originals at 28 + 8 * n,
    // which is 52 for 3 entries.
    for (std::uint32_t v : {0x950412deu, 0u, n, 28u, 28u + 8 * n, 0u, 0u})
        put(header, v);
    std::filesystem::create_directories(File.parent_path());
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before anyone binds to it. Binary mode keeps the offsets true where text mode would
    // alter line ends.
    std::ofstream(File, std::ios::binary) << header << originals << translations << strings;
}

// The messages of a catalogue bound to a language of its own for the
// length of a test; the domain, locale and language are restored after it.
class ScopedCatalogue {
public:
    // The old domain and locale are saved by the initialisers, before the body changes them.
    explicit ScopedCatalogue(const std::map<std::string, std::string>& Messages)
        : FOldDomain(vbkCurrentTextDomain()),
          FOldMessages(std::setlocale(LC_MESSAGES, nullptr)),
          FLanguage("LANGUAGE", std::string("xx"))
    {
        // Gettext looks for a catalogue at directory, language, LC_MESSAGES and domain name with
        // .mo, so this path must match both the LANGUAGE value and the domain bound next.
        WriteCatalogue(FDir.path() / "xx" / "LC_MESSAGES" / "warningtest.mo", Messages);
        EXPECT_TRUE(vbkBindTextDomain("warningtest", FDir.path().string()));
        ::textdomain("warningtest");
        // Gettext ignores LANGUAGE while the message locale is plain "C", so another locale has to
        // be active for the catalogue to be found.
        EXPECT_NE(std::setlocale(LC_MESSAGES, "C.UTF-8"), nullptr);
    }
    ~ScopedCatalogue()
    {
        std::setlocale(LC_MESSAGES, FOldMessages.c_str());
        ::textdomain(FOldDomain.c_str());
    }

private:
    // Members are destroyed in reverse order after the destructor body, so locale and domain are
    // back before the language setting and the directory are let go.
    testsupport::TempDir FDir;
    std::string FOldDomain;
    // A string of its own, because the pointer returned by setlocale may be overwritten by the
    // next call.
    std::string FOldMessages;
    testsupport::ScopedEnv FLanguage;
};

TEST_F(CalcWarningHandler, TextsAndLabelsAreTranslated)
{
    const ScopedCatalogue catalogue({
        {"Required cooling capacity cannot be delivered by", "Kälteleistung nicht lieferbar von"},
        {"MT", "NT"},
        {"TAmb", "TUmg"},
        {"Cannot find Te", "Te nicht gefunden"},
        {"Final liquid subcooling = %10.2f %s.", "Unterkühlung = %6.1f %s"},
        // A catalogue whose specifiers do not fit the arguments is not trusted with them.
        {"Corrected eta_T to %10.2f so evaporator outlet is saturated gas.", "Korrigiert %s %d"},
    });
    Refrigeration({wCapTooLow, wTeNotFound});
    ASSERT_EQ(Warnings().Count(), 2);
    // The sentence and the stage name are looked up separately: MT becomes NT, while the system
    // name S is no message and stays as it is.
    EXPECT_EQ(LinesOf(*Warnings().Items(0))[0], "Kälteleistung nicht lieferbar von S.NT");
    EXPECT_EQ(LinesOf(*Warnings().Items(0))[1], "TUmg = 25.0 °C");
    EXPECT_EQ(LinesOf(*Warnings().Items(0))[2], QeLine);  // not in the catalogue
    EXPECT_EQ(LinesOf(*Warnings().Items(1))[0], "Te nicht gefunden");

    // Again a subcooling of 318.15 - 315.15 = 3.0 K, shown below with the translated format, which
    // is narrower and has one decimal.
    Results.TcCalc = 318.15;
    Results.TLiquid = 315.15;
    Results.EtaTCalc = 0.25;
    Heating({wDTscNotSolved, wEtaTCorrected});
    ASSERT_EQ(Warnings().Count(), 4);
    // The catalogue's width and precision hold.
    EXPECT_EQ(LinesOf(*Warnings().Items(3))[1], "Unterkühlung =    3.0 K");
    // The efficiency warning precedes the subcooling one in the list although its flag is named
    // second. Its translated format asks for a string and an integer where a floating-point number
    // is passed, so the text is shown unformatted.
    EXPECT_EQ(LinesOf(*Warnings().Items(2))[2], "Korrigiert %s %d");
}

TEST_F(CalcWarningHandler, TranslationsAreThoseOfTheRun)
{
    {
        // The catalogue lives only for this block. The warning is made inside it and first read
        // outside, when the old domain and locale are active again, and still has to give the
        // translated lines.
        const ScopedCatalogue catalogue({{"Cannot find Te", "Te nicht gefunden"}, {"TAmb", "TUmg"}});
        Refrigeration({wTeNotFound});
    }
    EXPECT_EQ(LinesOf(*Warnings().First()), (Lines{"Te nicht gefunden", "TUmg = 25.0 °C", QeLine, DemandLine,
                                                   "Calculation is disregarded."}));
}

}  // namespace
