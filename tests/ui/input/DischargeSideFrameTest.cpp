// The discharge-side frame as a user works it: every model field through
// SetValues and GetValues, the groups and captions a click on a condenser
// type shows, the standard condenser and free cooler it sizes compared with
// a code-built copy of the pack, the enabling rules, the free-cooling
// warnings, a change of the unit system, bad input typed into an edit and
// screenshots of two frames.
#include "FDischargeSide.h"

#include "CvbkCheckCollapse.h"
#include "CvbkInputWarnings.h"
#include "CvbkNumInp.h"
#include "ProfileTestSupport.h"
#include "QtTestSupport.h"
#include "SideFrameTestSupport.h"
#include "SystemDiagramArt.h"
#include "TestMessageRecorder.h"
#include "Zav.CondUnit.DischargeSide.h"
#include "Zav.Condenser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using sidetest::MakeSystem;
using testsupport::TestMessageRecorder;

namespace {

// One model value flattened to a double, so that enums, flags and quantities go through the same
// comparison loop. Group and Name together are the key by which SizedFields is matched with
// Fields, so the spelling in both functions must stay the same.
struct TField {
    std::string Group;
    std::string Name;
    double Value;
};

// Every field the frame edits, in SI; Group names the design a field
// belongs to.
std::vector<TField> Fields(const TvbkDischargeSide& D)
{
    std::vector<TField> f;
    // Enum and bool arguments convert to double on the call; a flag is therefore compared as 0.0
    // or 1.0.
    auto add = [&](const std::string& G, const std::string& N, double V) { f.push_back({G, N, V}); };
    add("", "CondenserType", D.CondenserType());
    const TvbkCondenserCtrl& c = D.CondenserCtrl();
    add("", "TcCtrl", c.TcCtrl);
    add("", "TcConst", c.TcConst.GetSIValue());
    add("", "TcTAmbAlpha", c.TcTAmbAlpha.GetSIValue());
    add("", "TcTAmbBeta", c.TcTAmbBeta.GetSIValue());
    add("", "TcMin", c.TcMin.GetSIValue());
    add("", "DTsc", c.DTsc.GetSIValue());
    add("", "SpeedCtrlFans", c.SpeedCtrlFans);
    add("", "SpeedCtrlPump", c.SpeedCtrlPump);
    const TvbkGasCoolerCtrl& g = D.GasCoolerCtrl();
    // The prefix "G." keeps the gas-cooler values apart from the condenser values of the same
    // name. The water-cooled exception in the round-trip test looks for "G.SpeedCtrlFans" by this
    // exact spelling.
    add("", "G.TcTAmbAlpha", g.TcTAmbAlpha.GetSIValue());
    add("", "G.TcTAmbBeta", g.TcTAmbBeta.GetSIValue());
    add("", "G.TcMin", g.TcMin.GetSIValue());
    add("", "G.DTsc", g.DTsc.GetSIValue());
    add("", "G.SpeedCtrlFans", g.SpeedCtrlFans);
    add("", "G.SpeedCtrlPump", g.SpeedCtrlPump);
    add("", "T_tc_min", g.T_tc_min.GetSIValue());
    add("", "T_sc_max", g.T_sc_max.GetSIValue());
    add("", "TC_factor_1", g.TC_factor_1.GetSIValue());
    add("", "TC_factor_2", g.TC_factor_2.GetSIValue());
    add("", "DTgco_trans", g.DTgco_trans.GetSIValue());
    add("", "TcCtrlSc", g.TcCtrlSc);
    add("", "TgoCtrlTc", g.TgoCtrlTc);
    const TvbkFreeCooling& fc = D.FreeCooling();
    add("", "FreeCooling", fc.FreeCooling);
    add("", "FreeCoolType", fc.FreeCoolType);
    add("", "FreeCoolOn", fc.FreeCoolOn.GetSIValue());
    add("", "FreeCoolOnCont", fc.FreeCoolOnCont.GetSIValue());
    add("", "FreeCool100Cont", fc.FreeCool100Cont.GetSIValue());
    add("", "TSupply", fc.TSupply.GetSIValue());
    add("", "FC.SpeedCtrlFans", fc.SpeedCtrlFans);
    add("", "FC.SpeedCtrlPump", fc.SpeedCtrlPump);
    // The tick flag goes into a group of its own, "ACFlag" next to "AC" for example. When a test
    // skips the group of a sized design because its numbers are expected to change, the flag is
    // still compared. WPumpNom is not part of this lambda, because the air-cooled design is listed
    // without it; the callers add it for FC, DC and HC.
    auto air = [&](const std::string& G, const TvbkAirCooledCondenserDesign& d) {
        add(G + "Flag", "NonStandard", d.NonStandard);
        add(G, "DT_0", d.DT_0().GetSIValue());
        add(G, "Qc_0", d.Qc_0().GetSIValue());
        add(G, "DTNom", d.DTNom().GetSIValue());
        add(G, "QNom", d.QNom().GetSIValue());
        add(G, "WFanNom", d.WFanNom().GetSIValue());
    };
    air("FC", fc.FreeCoolerDesign());
    add("FC", "WPumpNom", fc.FreeCoolerDesign().WPumpNom().GetSIValue());
    air("AC", D.AirCooledCondenserDesign());
    air("DC", D.DryCoolerDesign());
    add("DC", "WPumpNom", D.DryCoolerDesign().WPumpNom().GetSIValue());
    // Same split as in the air lambda: "ECFlag" holds the tick and "EC" the nominal values. The
    // cooling tower design goes through here as well, with its LGNom added after the call.
    auto wet = [&](const std::string& G, const TvbkEvaporativeCondenserDesign& d) {
        add(G + "Flag", "NonStandard", d.NonStandard);
        add(G, "TcNom", d.TcNom().GetSIValue());
        add(G, "DTNom", d.DTNom().GetSIValue());
        add(G, "QNom", d.QNom().GetSIValue());
        add(G, "WFanNom", d.WFanNom().GetSIValue());
        add(G, "WPumpNom", d.WPumpNom().GetSIValue());
    };
    wet("EC", D.EvaporativeCondenserDesign());
    wet("CT", D.CoolingTowerDesign());
    add("CT", "LGNom", D.CoolingTowerDesign().LGNom().GetSIValue());
    const TvbkWaterCooledCondenserDesign& w = D.WaterCooledCondenserDesign();
    add("WCFlag", "NonStandard", w.NonStandard);
    add("WC", "DTNom", w.DTNom().GetSIValue());
    add("WC", "QNom", w.QNom().GetSIValue());
    add("WC", "WPumpNom", w.WPumpNom().GetSIValue());
    // The water profile has an empty group, so it must come back unchanged even when the
    // water-cooled design is sized and the "WC" values are skipped.
    add("", "WC.Profile.DimValue", w.Profile().DimValue().GetSIValue());
    add("", "WC.Profile.Constant", w.Profile().ConstantProfile());
    const TvbkHybridCoolerDesign& h = D.HybridCoolerDesign();
    air("HC", h);
    add("HC", "WPumpNom", h.WPumpNom().GetSIValue());
    add("HC", "TempEff", h.TempEff().GetSIValue());
    add("HC", "TambMin", h.TambMin().GetSIValue());
    add("HC", "VairNom", h.VairNom().GetSIValue());
    const TvbkHeatRecovery& r = D.HeatRecovery();
    add("", "HeatRecovery", r.HeatRecovery);
    add("", "HeatRecoveryType", r.HeatRecoveryType);
    add("", "HR_TRefrigOut", r.HR_TRefrigOut.GetSIValue());
    add("", "HR_TAmbStart", r.HR_TAmbStart.GetSIValue());
    add("", "HR_PStart", r.HR_PStart.GetSIValue());
    add("", "HR_TStart", r.HR_TStart.GetSIValue());
    add("", "HR_TAmbMax", r.HR_TAmbMax.GetSIValue());
    add("", "HR_PMax", r.HR_PMax.GetSIValue());
    add("", "HR_TMax", r.HR_TMax.GetSIValue());
    add("", "HR_PHighConst", r.HR_PHighConst.GetSIValue());
    add("", "HR_THighConst", r.HR_THighConst.GetSIValue());
    // GetHR_Month and SetHR_Month count the months from 1, unlike the frame's Months array, which
    // starts at 0.
    for (int m = 1; m <= 12; ++m) {
        add("", "HR_Month" + std::to_string(m), r.GetHR_Month(m));
    }
    return f;
}

// Distinct values within every edit's limits; K, W, Pa.
void Fill(TvbkDischargeSide& D, TvbkCondenserType Type, bool NonStandard)
{
    // Fill sets the design of the chosen type to the given NonStandard value and gives the other
    // designs fixed flags. Tests that need another state change single fields after this call and
    // before SetValues, since the frame reads the model there.
    D.SetCondenserType(Type);
    TvbkCondenserCtrl& c = D.CondenserCtrl();
    c.TcCtrl = cmCst;
    c.TcConst.SetSIValue(306.15);
    c.TcTAmbAlpha.SetSIValue(1.05);
    c.TcTAmbBeta.SetSIValue(9.5);
    c.TcMin.SetSIValue(293.65);
    c.DTsc.SetSIValue(2.5);
    // The fan flag depends on the type, because the frame clears it for a water-cooled condenser
    // and a stored true would not survive the round trip.
    c.SpeedCtrlFans = Type != ctWaterCooled;
    c.SpeedCtrlPump = true;
    TvbkGasCoolerCtrl& g = D.GasCoolerCtrl();
    g.TcTAmbAlpha.SetSIValue(0.95);
    g.TcTAmbBeta.SetSIValue(7.5);
    g.TcMin.SetSIValue(288.15);
    g.DTsc.SetSIValue(1.5);
    g.SpeedCtrlFans = Type != ctWaterCooled;
    g.SpeedCtrlPump = false;
    g.T_tc_min.SetSIValue(300.15);
    g.T_sc_max.SetSIValue(297.65);
    g.TC_factor_1.SetSIValue(2.75);
    g.TC_factor_2.SetSIValue(0.0125);
    g.DTgco_trans.SetSIValue(3.5);
    // Both methods have a button on the frame, so GetValues can write them back as they were.
    // Methods without a button are rewritten, which StoredMethodsWithoutAButtonAreRewritten
    // covers.
    g.TcCtrlSc = cmFanWithComp;
    g.TgoCtrlTc = cmTAmb;
    TvbkFreeCooling& fc = D.FreeCooling();
    // Free cooling is on here and heat recovery is off further down, because the frame lets just
    // one of the two be ticked. A test that wants heat recovery has to switch this one off as
    // well.
    fc.FreeCooling = Type != ctWaterCooled;
    fc.FreeCoolType = fcContinuous;
    fc.FreeCoolOn.SetSIValue(275.15);
    fc.FreeCoolOnCont.SetSIValue(281.15);
    fc.FreeCool100Cont.SetSIValue(276.65);
    fc.TSupply.SetSIValue(289.15);
    fc.SpeedCtrlFans = true;
    fc.SpeedCtrlPump = false;
    // Base spreads the values so that a mix-up between two designs shows up. With Base 12 the
    // air-cooled design gets DT_0 13, Qc_0 1200, DTNom 14, QNom 12000 and WFanNom 120, and
    // EditQcNomAC then shows 12.0 in kW.
    auto air = [](TvbkAirCooledCondenserDesign& d, bool Flag, double Base) {
        d.NonStandard = Flag;
        d.DT_0().SetSIValue(Base + 1.0);
        d.Qc_0().SetSIValue(Base * 100.0);
        d.DTNom().SetSIValue(Base + 2.0);
        d.QNom().SetSIValue(Base * 1000.0);
        d.WFanNom().SetSIValue(Base * 10.0);
        d.WPumpNom().SetSIValue(Base * 5.0);
    };
    air(fc.FreeCoolerDesign(), true, 11.0);
    // The chosen type follows the argument; otherwise this flag is true and the dry cooler's is
    // false, so the boxes of types that are not selected are tested both ticked and unticked.
    air(D.AirCooledCondenserDesign(), Type == ctAirCooled ? NonStandard : true, 12.0);
    air(D.DryCoolerDesign(), Type == ctDryCooler ? NonStandard : false, 13.0);
    // The lambda has just written a pump power of 60 W here. An air-cooled condenser has no pump
    // entry in Fields, so the value is put back to zero.
    D.AirCooledCondenserDesign().WPumpNom().SetSIValue(0.0);
    auto wet = [](TvbkEvaporativeCondenserDesign& d, bool Flag, double Base) {
        d.NonStandard = Flag;
        // Base 14 gives 304.55 K for the evaporative condenser and base 15 gives 304.65 K for the
        // cooling tower, so the two stay distinguishable.
        d.TcNom().SetSIValue(303.15 + Base / 10.0);
        d.DTNom().SetSIValue(Base / 2.0);
        d.QNom().SetSIValue(Base * 1000.0);
        d.WFanNom().SetSIValue(Base * 10.0);
        d.WPumpNom().SetSIValue(Base * 4.0);
    };
    wet(D.EvaporativeCondenserDesign(), Type == ctEvaporative ? NonStandard : true, 14.0);
    wet(D.CoolingTowerDesign(), Type == ctCoolingTower ? NonStandard : false, 15.0);
    D.CoolingTowerDesign().LGNom().SetSIValue(1.35);
    TvbkWaterCooledCondenserDesign& w = D.WaterCooledCondenserDesign();
    w.NonStandard = Type == ctWaterCooled ? NonStandard : true;
    w.DTNom().SetSIValue(6.5);
    w.QNom().SetSIValue(16000.0);
    w.WPumpNom().SetSIValue(160.0);
    w.Profile().DimValue().SetSIValue(298.15);
    TvbkHybridCoolerDesign& h = D.HybridCoolerDesign();
    air(h, Type == ctHybridCooler ? NonStandard : false, 17.0);
    h.TempEff().SetSIValue(0.65);
    h.TambMin().SetSIValue(290.15);
    h.VairNom().SetSIValue(12.0);
    TvbkHeatRecovery& r = D.HeatRecovery();
    r.HeatRecovery = false;
    r.HeatRecoveryType = hrConstant;
    r.HR_TRefrigOut.SetSIValue(296.15);
    r.HR_TAmbStart.SetSIValue(286.15);
    // Pressures and temperatures are stored side by side and share the same edits. EditHR_PStart
    // shows 65 bar for a transcritical system and the 23.5 °C of HR_TStart otherwise, so both
    // halves need a value that can be told apart.
    r.HR_PStart.SetSIValue(6.5e6);
    r.HR_TStart.SetSIValue(296.65);
    r.HR_TAmbMax.SetSIValue(269.15);
    r.HR_PMax.SetSIValue(9.5e6);
    r.HR_TMax.SetSIValue(314.15);
    r.HR_PHighConst.SetSIValue(8.5e6);
    r.HR_THighConst.SetSIValue(311.15);
    for (int m = 1; m <= 12; ++m) {
        // Months 3, 6, 9 and 12 are off and the other eight are on, so each quarter holds a
        // mixture and a shift by one month would be noticed.
        r.SetHR_Month(m, m % 3 != 0);
    }
}

const char* DesignGroup(TvbkCondenserType Type)
{
    // The returned tags are the groups used in Fields. The default branch stands for
    // ctHybridCooler, so a new condenser type would be reported as "HC" until it gets a case here.
    switch (Type) {
        case ctAirCooled:
            return "AC";
        case ctDryCooler:
            return "DC";
        case ctEvaporative:
            return "EC";
        case ctCoolingTower:
            return "CT";
        case ctWaterCooled:
            return "WC";
        default:
            return "HC";
    }
}

// The nominal values a sized condenser model gives the design of its type,
// named as in Fields.
std::vector<TField> SizedFields(TvbkCondenserType Type, const TvbkBasicCondenser& M)
{
    const std::string g = DesignGroup(Type);
    std::vector<TField> f;
    auto add = [&](const std::string& N, double V) { f.push_back({g, N, V}); };
    // The casts are to references, so a model whose class does not fit the type throws
    // std::bad_cast and fails the test instead of comparing wrong numbers. Temperatures that the
    // models hold in °C get 273.15 added, because Fields reports kelvin.
    switch (Type) {
        case ctAirCooled:
        case ctDryCooler:
        case ctHybridCooler: {
            // Dry and hybrid coolers are read through the air-cooled class as well. The pump power
            // is left out for the plain air-cooled type, matching the entries that Fields makes
            // for "AC".
            const auto& a = dynamic_cast<const TvbkAirCooledCondenser&>(M);
            add("DT_0", a.DT_0());
            add("Qc_0", a.Qc_0());
            add("DTNom", a.DTNom());
            add("QNom", a.QNom());
            add("WFanNom", a.WFanNom());
            if (Type != ctAirCooled) {
                add("WPumpNom", a.WPumpNom());
            }
            if (Type == ctHybridCooler) {
                const auto& h = dynamic_cast<const TvbkHybridCooler&>(M);
                // The name differs between the two sides: the model's SatEffNom is what the design
                // keeps as TempEff.
                add("TempEff", h.SatEffNom());
                add("TambMin", h.TambMin() + 273.15);
                add("VairNom", h.VairNom());
            }
            break;
        }
        case ctEvaporative: {
            const auto& e = dynamic_cast<const TvbkEvaporativeCondenser&>(M);
            add("TcNom", e.TcNom + 273.15);
            add("DTNom", e.DTNom);
            add("QNom", e.QNom());
            add("WFanNom", e.WFanNom());
            add("WPumpNom", e.WPumpNom());
            break;
        }
        case ctCoolingTower: {
            // The tower is cast to its own class rather than to the evaporative one, although both
            // give the same nominal values, since LGNom is read here too.
            const auto& t = dynamic_cast<const TvbkCoolingTower&>(M);
            add("TcNom", t.TcNom + 273.15);
            add("DTNom", t.DTNom);
            add("LGNom", t.LGNom);
            add("QNom", t.QNom());
            add("WFanNom", t.WFanNom());
            add("WPumpNom", t.WPumpNom());
            break;
        }
        // Reached for ctWaterCooled. Another type without a case would end here too and fail on
        // the cast.
        default: {
            const auto& w = dynamic_cast<const TvbkWaterCooledCondenser&>(M);
            add("DTNom", w.DTNom());
            add("QNom", w.QNom());
            add("WPumpNom", w.WPumpNom());
            break;
        }
    }
    return f;
}

double Near(double Expected)
{
    // A relative tolerance with a floor: 16000 allows 1.6e-5, while 0.0125 and 0 both allow 1e-9.
    // Without the floor an expected zero would demand an exact match.
    return 1e-9 * std::max(1.0, std::abs(Expected));
}

// Builds a frame on a hidden host for each test. Members are destroyed in reverse order, so Host
// goes before Db, Diagrams, Folders and Units; keep it declared after them, because the frame is
// handed Host, the handler from Folders and the path of Diagrams. Frame is a plain pointer and the
// fixture does not delete it.
class DischargeSideFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Pictures are made for the air-cooled type alone. EnablingRulesFollowTheClicks relies on
        // this when it selects the dry cooler and expects no picture. A failed ASSERT in SetUp
        // keeps the test body from running with a null Frame.
        for (bool hr : {false, true}) {
            ASSERT_TRUE(sysdiagrams::DrawDiagram(QStringLiteral("AC"), hr)
                            .save(QString::fromStdString((Diagrams.path() / (hr ? "AC_HR.bmp" : "AC.bmp")).string()),
                                  "BMP"));
        }
        Frame = TFrameDischargeSide::CreateVersion(&Host, *Folders.Handler);
        Frame->SetDiagramFolder(Diagrams.path().string());
    }

    // Needed before a test clicks, types or asks isVisible, because Qt reports a widget as visible
    // only when its ancestors are shown too. Tests that just load and read values do without it.
    void Show() { sidetest::ShowInHost(Host, *Frame); }


    sidetest::UnitsGuard Units;
    testsupport::ProfileFolders Folders;
    testsupport::TempDir Diagrams;
    TvbkManufacturerList Db;
    QWidget Host;
    TFrameDischargeSide* Frame = nullptr;
};

}  // namespace

// Create is expected to throw with exactly this text. FAIL records the failure and returns, so it
// is not caught by the handler below.
TEST_F(DischargeSideFrameTest, CreateWithoutVersionHandlerIsRefused)
{
    try {
        TFrameDischargeSide::Create(nullptr);
        FAIL() << "Create must not make a frame";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Use CreateVersion instead");
    }
}

// Loads the model into the controls and reads it back without touching them, for 2 system types,
// MT and LT, 6 condenser types and both tick states, 48 combinations in all. A non-standard design
// must return its own numbers; a standard one must return what the pack's condenser model was
// sized to.
TEST_F(DischargeSideFrameTest, EveryFieldComesBackThroughTheControls)
{
    for (TvbkSystemType type : {stOneStage, stOneStageTrans}) {
        for (bool lt : {false, true}) {
            for (TvbkCondenserType ct :
                 {ctAirCooled, ctDryCooler, ctEvaporative, ctCoolingTower, ctWaterCooled, ctHybridCooler}) {
                for (bool nonStandard : {true, false}) {
                    SCOPED_TRACE(::testing::Message() << "type " << int(type) << (lt ? " LT" : " MT") << " condenser "
                                                      << int(ct) << (nonStandard ? " non-standard" : " standard"));
                    auto system = MakeSystem(type, 30000.0, 10000.0, Db);
                    // The reference has to belong to the same side as the flag given to SetValues,
                    // otherwise the test would fill one stage and load the other.
                    TvbkPackProperties& props = lt ? system->LTProperties() : system->Properties();
                    Fill(props.DischargeSide(), ct, nonStandard);
                    // Taken before SetValues, because loading may size a standard design and so
                    // change the model before GetValues is called.
                    const std::vector<TField> before = Fields(props.DischargeSide());
                    Frame->SetValues(*system, lt);
                    Frame->GetValues();
                    const std::vector<TField> after = Fields(props.DischargeSide());
                    ASSERT_EQ(before.size(), after.size());
                    // Empty for a non-standard design, so that nothing is skipped. For a standard
                    // dry cooler it is "DC": the entries of that group are passed over in the
                    // first loop and compared with the sized model in the second, while "DCFlag"
                    // remains in the first.
                    const std::string sized = nonStandard ? std::string() : DesignGroup(ct);
                    for (size_t i = 0; i < before.size(); ++i) {
                        if (!sized.empty() && after[i].Group == sized) {
                            continue;
                        }
                        double expected = before[i].Value;
                        // A water-cooled condenser has no free cooling, no
                        // heat recovery and no fans to control.
                        if (ct == ctWaterCooled && (before[i].Name == "FreeCooling" ||
                                                    before[i].Name == "SpeedCtrlFans" ||
                                                    before[i].Name == "G.SpeedCtrlFans")) {
                            // Fill already stores false in these three fields for this type; the
                            // expected zero is spelled out so that the rule does not depend on
                            // what Fill happens to write.
                            expected = 0.0;
                        }
                        EXPECT_NEAR(after[i].Value, expected, Near(expected)) << before[i].Group << "." << before[i].Name;
                    }
                    if (!sized.empty()) {
                        for (const TField& s : SizedFields(ct, props.Pack().Condenser().Condenser())) {
                            bool found = false;
                            for (const TField& a : after) {
                                if (a.Group == s.Group && a.Name == s.Name) {
                                    found = true;
                                    EXPECT_NEAR(a.Value, s.Value, Near(s.Value)) << s.Group << "." << s.Name;
                                }
                            }
                            // Without this check a name spelled differently in SizedFields and
                            // Fields would match nothing and the value would go uncompared.
                            EXPECT_TRUE(found) << s.Name;
                        }
                        // Rules out that the comparison above passed because neither side had been
                        // sized and both held zero.
                        EXPECT_GT(props.Pack().Condenser().Condenser().QNom(), 0.0);
                    }
                    // The high-pressure edits show pressures only for the transcritical type.
                    const TvbkHeatRecovery& hr = props.DischargeSide().HeatRecovery();
                    // GetValue returns the quantity in the current units, the ones the edit shows,
                    // while Fields uses SI throughout.
                    if (type == stOneStageTrans) {
                        EXPECT_NEAR(Frame->EditHR_PStart->Value(), hr.HR_PStart.GetValue(), 1e-9);
                        EXPECT_EQ(Frame->UnitLabel(Frame->EditHR_PMax)->text(), QStringLiteral("bar"));
                    } else {
                        EXPECT_NEAR(Frame->EditHR_PStart->Value(), hr.HR_TStart.GetValue(), 1e-9);
                        EXPECT_EQ(Frame->UnitLabel(Frame->EditHR_PMax)->text(), QStringLiteral("°C"));
                    }
                }
            }
        }
    }
}

// A stored method may have no button on the frame. Loading such a value leaves the buttons as the
// previous load or click set them, and GetValues then stores the method of the checked button, so
// the outcome depends on the state before the load.
TEST_F(DischargeSideFrameTest, StoredMethodsWithoutAButtonAreRewritten)
{
    auto system = MakeSystem(stOneStage, 30000.0, 0.0, Db);
    TvbkDischargeSide& d = system->Properties().DischargeSide();
    Fill(d, ctAirCooled, true);
    Frame->SetValues(*system, false);
    // This first round trip is also the preparation: it leaves the constant button and the ambient
    // gas-cooler button checked, and the next load is expected to keep them.
    Frame->GetValues();
    EXPECT_EQ(d.CondenserCtrl().TcCtrl, cmCst);
    // A profile method leaves the buttons as they are: constant stays.
    d.CondenserCtrl().TcCtrl = cmProfile;
    d.GasCoolerCtrl().TgoCtrlTc = cmFanAllTime;
    Frame->SetValues(*system, false);
    EXPECT_TRUE(Frame->RBTcCst->isChecked());
    EXPECT_TRUE(Frame->RBTgoTAmbTc->isChecked());
    Frame->GetValues();
    EXPECT_EQ(d.CondenserCtrl().TcCtrl, cmCst);
    EXPECT_EQ(d.GasCoolerCtrl().TgoCtrlTc, cmTAmb);
    // With the fan button checked, a profile method reads as fans with the compressors.
    Show();
    sidetest::Click(*Frame->RBFanRunningWithCompressor);
    // Again a method without a button, but the checked button is now the fan one, so the same kind
    // of load ends in cmFanWithComp instead of cmCst.
    d.CondenserCtrl().TcCtrl = cmOptIntermP;
    Frame->SetValues(*system, false);
    Frame->GetValues();
    EXPECT_EQ(d.CondenserCtrl().TcCtrl, cmFanWithComp);
}

TEST_F(DischargeSideFrameTest, TypeButtonsChooseGroupsAndCaptions)
{
    auto system = MakeSystem(stOneStage, 30000.0, 0.0, Db);
    TvbkDischargeSide& d = system->Properties().DischargeSide();
    Fill(d, ctAirCooled, true);
    // Heat recovery starts switched on, so that the check after the loop proves that choosing
    // water cooled clears it. Free cooling has to be off for that, since the two exclude each
    // other.
    d.FreeCooling().FreeCooling = false;
    d.HeatRecovery().HeatRecovery = true;
    Frame->SetValues(*system, false);
    Show();
    EXPECT_FALSE(Frame->CBSpeedCtrlPump->isVisible());
    EXPECT_TRUE(Frame->CBSpeedCtrlFans->isVisible());
    struct Case {
        QRadioButton* Button;
        TvbkCondenserType Type;
        TvbkCheckCollapse* Box;
        const char* Tc;
        const char* Tgo;
    };
    // The order matters. Air cooled is already selected at the start, so it comes later in the
    // list, where the click is a real change. Water cooled comes last, because the checks after
    // the loop look at the state it leaves behind.
    const Case cases[] = {
        {Frame->RBEvaporative, ctEvaporative, Frame->CGBEvaporative, "Tc = Twb +", "Tgo = Twb +"},
        {Frame->RBCoolingTower, ctCoolingTower, Frame->CGBCoolingTower, "Tc = Twb +", "Tgo = Twb +"},
        {Frame->RBHybridCooler, ctHybridCooler, Frame->CGBHybridCooler, "Tc = Twb +", "Tgo = Twb +"},
        {Frame->RBDryCooler, ctDryCooler, Frame->CGBDryCooler, "Tc = Tamb +", "Tgo = Tamb +"},
        {Frame->RBAirCooled, ctAirCooled, Frame->CGBAirCooled, "Tc = Tamb +", "Tgo = Tamb +"},
        {Frame->RBWaterCooled, ctWaterCooled, Frame->GBWaterCooled, "Tc = Tw +", "Tgo = Tw +"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Tc);
        sidetest::Click(*c.Button);
        // Lets Qt work off the pending show, hide and layout events before the visibility checks.
        QApplication::processEvents();
        // The click writes the type to the model at once; GetValues has not been called here.
        EXPECT_EQ(d.CondenserType(), c.Type);
        EXPECT_TRUE(c.Box->isVisible());
        // Exactly one of the six design boxes may be visible, so the other five are checked as
        // well as the expected one.
        for (TvbkCheckCollapse* other : {Frame->CGBAirCooled, Frame->CGBDryCooler, Frame->CGBEvaporative,
                                         Frame->CGBCoolingTower, Frame->GBWaterCooled, Frame->CGBHybridCooler}) {
            if (other != c.Box) {
                EXPECT_FALSE(other->isVisible()) << other->objectName().toStdString();
            }
        }
        EXPECT_EQ(Frame->RBTcTAmb->text().toStdString(), c.Tc);
        EXPECT_EQ(Frame->RBTcTAmbSc->text().toStdString(), c.Tc);
        EXPECT_EQ(Frame->RBTgoTAmbTc->text().toStdString(), c.Tgo);
        EXPECT_EQ(Frame->CBSpeedCtrlPump->isVisible(), c.Type != ctAirCooled);
        EXPECT_EQ(Frame->GBStandard->Caption(), QStringLiteral("Store MT"));
        EXPECT_FALSE(Frame->GBTranscritical->isVisible());
    }
    // Water cooled: no heat recovery, no free cooling, no fans.
    EXPECT_FALSE(Frame->CGBHeatRecovery->isVisible());
    EXPECT_FALSE(Frame->CGBFreeCool->isVisible());
    EXPECT_FALSE(Frame->CBSpeedCtrlFans->isVisible());
    EXPECT_FALSE(Frame->CBSpeedCtrlFans->isChecked());
    Frame->GetValues();
    // Fill and the line after it had stored true, so this shows that GetValues writes the cleared
    // state to the model and does not merely hide the box.
    EXPECT_FALSE(d.HeatRecovery().HeatRecovery);
    EXPECT_FALSE(d.FreeCooling().FreeCooling);
    EXPECT_FALSE(d.CondenserCtrl().SpeedCtrlFans);

    // A transcritical type shows the gas-cooler control under the pack's name.
    auto trans = MakeSystem(stOneStageTrans, 30000.0, 0.0, Db);
    // The same frame takes over another system without being created again, so the groups must
    // switch as part of SetValues.
    Frame->SetValues(*trans, false);
    QApplication::processEvents();
    EXPECT_TRUE(Frame->ShowsTranscritical());
    EXPECT_TRUE(Frame->GBTranscritical->isVisible());
    EXPECT_FALSE(Frame->GBStandard->isVisible());
    EXPECT_EQ(Frame->GBTranscritical->Caption(), QStringLiteral("Store MT"));
    // The design boxes are shared by both control groups, so the air-cooled box must now sit
    // inside the gas-cooler group.
    EXPECT_TRUE(Frame->GBTranscritical->isAncestorOf(Frame->CGBAirCooled));
    // The transcritical control parameters start folded to their header.
    Show();
    EXPECT_FALSE(Frame->GBCtrlParams->Expanded());
    // The two extra pixels leave room for a border around the folded header.
    EXPECT_LE(Frame->GBCtrlParams->height(), Frame->GBCtrlParams->HeaderHeight() + 2);
}

// The edits are shared between temperatures and pressures, and UpdateSystem has to swap both value
// and unit label. Fill stored 314.15 K and 9.5e6 Pa for the maximum, which appear as 41 °C and 95
// bar. Going back to 41 shows that the pressure did not overwrite the stored temperature.
TEST_F(DischargeSideFrameTest, SystemTypeChangeSwitchesTheHighPressureFields)
{
    auto system = MakeSystem(stOneStage, 30000.0, 0.0, Db);
    TvbkDischargeSide& d = system->Properties().DischargeSide();
    Fill(d, ctAirCooled, true);
    Frame->SetValues(*system, false);
    EXPECT_NEAR(Frame->EditHR_PMax->Value(), 41.0, 1e-9);
    system->SetSystemType(stOneStageTrans);
    Frame->UpdateSystem();
    EXPECT_TRUE(Frame->ShowsTranscritical());
    EXPECT_NEAR(Frame->EditHR_PMax->Value(), 95.0, 1e-9);
    EXPECT_NEAR(Frame->EditHR_PHighConst->Value(), 85.0, 1e-9);
    EXPECT_EQ(Frame->UnitLabel(Frame->EditHR_PStart)->text(), QStringLiteral("bar"));
    system->SetSystemType(stOneStage);
    Frame->UpdateSystem();
    EXPECT_NEAR(Frame->EditHR_PMax->Value(), 41.0, 1e-9);
    EXPECT_EQ(Frame->UnitLabel(Frame->EditHR_PStart)->text(), QStringLiteral("°C"));
}

TEST_F(DischargeSideFrameTest, StandardCondenserMatchesACodeBuiltCopy)
{
    // MT frame of a common-condenser system: the LT condenser's capacity
    // is added to the MT stage's heat rejection.
    auto system = MakeSystem(stTwoOneStageCommon, 40000.0, 15000.0, Db);
    for (TvbkCondenserType ct : {ctAirCooled, ctDryCooler, ctEvaporative, ctCoolingTower, ctHybridCooler}) {
        Fill(system->Properties().DischargeSide(), ct, false);
        system->LTProperties().DischargeSide().SetCondenserType(ctAirCooled);
        // The copy is taken before SetValues, so it holds the inputs and not a result of the
        // frame. The expected sizing is then made directly on the pack, without any control
        // involved.
        TvbkPackSystem copy;
        copy.Assign(*system);
        // The LT condenser has to be sized first: its nominal capacity is the extra heat that goes
        // into the sizing of the MT condenser below. Passing zero means that nothing is added to
        // the LT stage itself.
        copy.LTProperties().StandardCondenser(0.0);
        const double extra = copy.LTProperties().Pack().Condenser().Condenser().QNom();
        ASSERT_GT(extra, 0.0);
        copy.Properties().StandardCondenser(extra);
        // Refers into copy, which lives until the end of this pass through the loop.
        const TvbkBasicCondenser& model = copy.Properties().Pack().Condenser().Condenser();

        Frame->SetValues(*system, false);
        SCOPED_TRACE(int(ct));
        switch (ct) {
            case ctAirCooled:
                // The edits show kW and the model holds W, hence the factor 1000. The tolerance is
                // relative here because the capacities are tens of thousands of watts.
                EXPECT_NEAR(Frame->EditQcNomAC->Value() * 1000.0, model.QNom(), 1e-6 * model.QNom());
                EXPECT_NEAR(Frame->EditDTNomAC->Value(), dynamic_cast<const TvbkAirCooledCondenser&>(model).DTNom(),
                            1e-9);
                EXPECT_NEAR(Frame->EditWFanNomAC->Value() * 1000.0, model.WFanNom(), 1e-6);
                EXPECT_NEAR(Frame->EditQc_0AC->Value() * 1000.0,
                            dynamic_cast<const TvbkAirCooledCondenser&>(model).Qc_0(), 1e-6);
                break;
            case ctDryCooler:
                EXPECT_NEAR(Frame->EditQcNomDC->Value() * 1000.0, model.QNom(), 1e-6 * model.QNom());
                EXPECT_NEAR(Frame->EditWPumpNomDC->Value() * 1000.0, model.WPumpNom(), 1e-6);
                break;
            case ctEvaporative:
                EXPECT_NEAR(Frame->EditQcNomEC->Value() * 1000.0, model.QNom(), 1e-6 * model.QNom());
                EXPECT_NEAR(Frame->EditTcNomEC->Value(), dynamic_cast<const TvbkEvaporativeCondenser&>(model).TcNom,
                            1e-9);
                EXPECT_NEAR(Frame->EditWPumpNomEC->Value() * 1000.0, model.WPumpNom(), 1e-6);
                break;
            case ctCoolingTower:
                EXPECT_NEAR(Frame->EditQcNomCT->Value() * 1000.0, model.QNom(), 1e-6 * model.QNom());
                EXPECT_NEAR(Frame->EditLGNomCT->Value(), dynamic_cast<const TvbkCoolingTower&>(model).LGNom, 1e-12);
                break;
            default:
                EXPECT_NEAR(Frame->EditQcNomHC->Value() * 1000.0, model.QNom(), 1e-6 * model.QNom());
                EXPECT_NEAR(Frame->EditTempEffHC->Value(), dynamic_cast<const TvbkHybridCooler&>(model).SatEffNom(),
                            1e-12);
                // The model's air flow is in SI and the edit shows display units, so the expected
                // value is converted, not the shown one.
                EXPECT_NEAR(Frame->EditVAirNomHC->Value(),
                            VolumeFlowFromSI(dynamic_cast<const TvbkHybridCooler&>(model).VairNom()), 1e-9);
                break;
        }
        // The LT capacity made the MT condenser larger than its own sizing.
        TvbkPackSystem alone;
        alone.Assign(*system);
        alone.Properties().StandardCondenser(0.0);
        // Sizes the MT condenser a second time without the LT heat. The margin is half of the
        // added capacity, not all of it, so the check does not demand that the nominal capacity
        // grows one to one with the extra heat.
        EXPECT_GT(model.QNom(), alone.Properties().Pack().Condenser().Condenser().QNom() + 0.5 * extra);
    }
}

// An unticked box is sized again whenever the capacity changes, and a ticked box keeps its
// contents. The steps build on each other: load, tick, type, enlarge the pack, untick, then the
// same idea for the free cooler.
TEST_F(DischargeSideFrameTest, TickedBoxKeepsTypedValuesAndFreeCoolerFollowsTheReference)
{
    auto system = MakeSystem(stOneStage, 30000.0, 0.0, Db);
    TvbkDischargeSide& d = system->Properties().DischargeSide();
    Fill(d, ctAirCooled, false);
    d.FreeCooling().FreeCoolerDesign().NonStandard = false;
    double reference = 40000.0;
    // The lambda captures the variable by reference, so assigning a new value to reference later
    // changes the answer the frame gets at its next CapacityChange.
    Frame->OnGetReferenceCooling = [&](QObject*, double& Q) { Q = reference; };
    Frame->SetValues(*system, false);
    Show();
    EXPECT_NEAR(Frame->EditQNomFC->Value(), 40.0, 1e-9);
    const double sized = Frame->EditQcNomAC->Value();

    // The capacity changes: an unticked box follows, a ticked one keeps what was typed.
    sidetest::ClickCheck(*Frame->CGBAirCooled);
    // Ticking by itself changes no number: the edits become enabled and still show the sized value
    // as a starting point for typing.
    ASSERT_TRUE(Frame->CGBAirCooled->Checked());
    EXPECT_TRUE(Frame->EditQcNomAC->isEnabled());
    EXPECT_NEAR(Frame->EditQcNomAC->Value(), sized, 1e-9);
    sidetest::TypeInto(*Frame->EditQcNomAC, QStringLiteral("55.5"));
    // Tab moves the focus on, which makes the edit take over the typed text.
    sidetest::PressTab(*Frame);
    // Doubles the cooling capacity from 30 kW to 60 kW and generates the pack again. The frame is
    // told about it by CapacityChange below.
    system->Properties().Pack().AutoQeDim().SetSIValue(60000.0);
    system->AutoGeneratePack(false, true, 2, 0, Db);
    reference = 25000.0;
    Frame->CapacityChange();
    EXPECT_NEAR(Frame->EditQcNomAC->Value(), 55.5, 1e-9);
    EXPECT_NEAR(Frame->EditQNomFC->Value(), 25.0, 1e-9);
    Frame->GetValues();
    EXPECT_TRUE(d.AirCooledCondenserDesign().NonStandard);
    EXPECT_NEAR(d.AirCooledCondenserDesign().QNom().GetSIValue(), 55500.0, 1e-6);

    // Unticked again: the box shows the sizing of the larger pack.
    sidetest::ClickCheck(*Frame->CGBAirCooled);
    // The load was doubled, so a fresh sizing must be well above the old one; 1.5 leaves room for
    // the catalogue choice not doubling exactly.
    EXPECT_GT(Frame->EditQcNomAC->Value(), 1.5 * sized);
    // A ticked free cooler keeps its values too.
    ASSERT_TRUE(Frame->CGBFreeCool->Checked());
    sidetest::ClickCheck(*Frame->CGBFreeCooler);
    ASSERT_TRUE(Frame->CGBFreeCooler->Checked());
    reference = 10000.0;
    Frame->CapacityChange();
    EXPECT_NEAR(Frame->EditQNomFC->Value(), 25.0, 1e-9);
}

// For these system types the frame must leave the stored numbers alone, although the boxes are
// unticked and a reference cooling of 40 kW is on offer. The expected 12.0 and 11.0 kW are the
// values Fill wrote with bases 12 and 11.
TEST_F(DischargeSideFrameTest, HeatPumpTypesSizeNothing)
{
    for (TvbkSystemType type : {stOneStageHP, stBoiler}) {
        SCOPED_TRACE(int(type));
        auto system = MakeSystem(type, 30000.0, 0.0, Db);
        TvbkDischargeSide& d = system->Properties().DischargeSide();
        Fill(d, ctAirCooled, false);
        d.FreeCooling().FreeCoolerDesign().NonStandard = false;
        Frame->OnGetReferenceCooling = [](QObject*, double& Q) { Q = 40000.0; };
        Frame->SetValues(*system, false);
        Frame->CapacityChange();
        EXPECT_NEAR(Frame->EditQcNomAC->Value(), 12.0, 1e-9);
        EXPECT_NEAR(Frame->EditQNomFC->Value(), 11.0, 1e-9);
    }
}

TEST_F(DischargeSideFrameTest, EnablingRulesFollowTheClicks)
{
    auto system = MakeSystem(stOneStage, 30000.0, 0.0, Db);
    TvbkDischargeSide& d = system->Properties().DischargeSide();
    Fill(d, ctAirCooled, true);
    // These start values make the first click on each control a real change; with Fill's own
    // values the fan box would already be checked and the first click would clear it.
    d.CondenserCtrl().SpeedCtrlFans = false;
    d.FreeCooling().FreeCooling = false;
    d.FreeCooling().FreeCoolType = fcOnOff;
    d.HeatRecovery().HeatRecovery = false;
    d.HeatRecovery().HeatRecoveryType = hrAmbient;
    // Just one month of the second quarter is on, so the first click on the quarter button meets a
    // mixed state.
    for (int m = 1; m <= 12; ++m) {
        d.HeatRecovery().SetHR_Month(m, m == 4);
    }
    Frame->SetValues(*system, false);
    Show();
    EXPECT_EQ(Frame->DiagramFile(), (Diagrams.path() / "AC.bmp").string());
    EXPECT_FALSE(Frame->ImageCond->pixmap().isNull());

    // Condenser control.
    sidetest::Click(*Frame->RBTcTAmb);
    EXPECT_TRUE(Frame->EditTcTAmbBeta->isEnabled());
    EXPECT_FALSE(Frame->EditTcCst->isEnabled());
    sidetest::Click(*Frame->CBSpeedCtrlFans);
    ASSERT_TRUE(Frame->CBSpeedCtrlFans->isChecked());
    // The box was checked a moment ago on purpose: choosing fans that run with the compressors
    // must both disable it and remove the tick. Going back to a constant temperature enables it
    // again.
    sidetest::Click(*Frame->RBFanRunningWithCompressor);
    EXPECT_FALSE(Frame->CBSpeedCtrlFans->isEnabled());
    EXPECT_FALSE(Frame->CBSpeedCtrlFans->isChecked());
    EXPECT_FALSE(Frame->EditTcTAmbBeta->isEnabled());
    sidetest::Click(*Frame->RBTcCst);
    EXPECT_TRUE(Frame->EditTcCst->isEnabled());
    EXPECT_TRUE(Frame->CBSpeedCtrlFans->isEnabled());

    // Free cooling modes.
    EXPECT_FALSE(Frame->EditFreeCoolOn->isEnabled());
    // Ticking the group enables the edits of the current mode alone, here on/off. Choosing the
    // continuous mode swaps the enabled edits, and the caption label follows its edit.
    sidetest::ClickCheck(*Frame->CGBFreeCool);
    ASSERT_TRUE(Frame->CGBFreeCool->Checked());
    EXPECT_TRUE(Frame->EditFreeCoolOn->isEnabled());
    EXPECT_TRUE(Frame->CaptionLabel(Frame->EditFreeCoolOn)->isEnabled());
    EXPECT_FALSE(Frame->EditFreeCoolOnCont->isEnabled());
    EXPECT_FALSE(Frame->EditFreeCool100Cont->isEnabled());
    sidetest::Click(*Frame->RBFreeCoolCont);
    EXPECT_FALSE(Frame->EditFreeCoolOn->isEnabled());
    EXPECT_TRUE(Frame->EditFreeCoolOnCont->isEnabled());
    EXPECT_TRUE(Frame->EditFreeCool100Cont->isEnabled());
    EXPECT_FALSE(Frame->CaptionLabel(Frame->EditFreeCoolOn)->isEnabled());

    // Heat recovery and free cooling exclude each other; the diagram follows.
    sidetest::ClickCheck(*Frame->CGBHeatRecovery);
    EXPECT_TRUE(Frame->CGBHeatRecovery->Checked());
    EXPECT_FALSE(Frame->CGBFreeCool->Checked());
    EXPECT_EQ(Frame->DiagramFile(), (Diagrams.path() / "AC_HR.bmp").string());
    // The model was loaded with the ambient method, so the maximum is editable and the constant
    // value is not. The click on RBHRConst turns this round.
    EXPECT_FALSE(Frame->EditHR_PHighConst->isEnabled());
    EXPECT_TRUE(Frame->EditHR_PMax->isEnabled());
    sidetest::Click(*Frame->RBHRConst);
    EXPECT_TRUE(Frame->EditHR_PHighConst->isEnabled());
    EXPECT_FALSE(Frame->EditHR_PMax->isEnabled());
    EXPECT_FALSE(Frame->EditHR_TAmbStart->isEnabled());
    sidetest::ClickCheck(*Frame->CGBFreeCool);
    EXPECT_TRUE(Frame->CGBFreeCool->Checked());
    EXPECT_FALSE(Frame->CGBHeatRecovery->Checked());
    EXPECT_EQ(Frame->DiagramFile(), (Diagrams.path() / "AC.bmp").string());

    // Quarters.
    sidetest::ClickCheck(*Frame->CGBHeatRecovery);
    // A quarter with any month checked is cleared first: April alone is on, so this click switches
    // off April to June, and the next one switches all three on.
    QTest::mouseClick(Frame->BtnQ2, Qt::LeftButton);
    for (int m = 4; m <= 6; ++m) {
        EXPECT_FALSE(Frame->FHRScheduleGUI.Months[static_cast<size_t>(m - 1)]->isChecked()) << m;
    }
    QTest::mouseClick(Frame->BtnQ2, Qt::LeftButton);
    for (int m = 4; m <= 6; ++m) {
        EXPECT_TRUE(Frame->FHRScheduleGUI.Months[static_cast<size_t>(m - 1)]->isChecked()) << m;
    }
    // Index 2 is March and index 6 is July, the neighbours of the quarter, which must stay as they
    // were.
    EXPECT_FALSE(Frame->FHRScheduleGUI.Months[2]->isChecked());
    EXPECT_FALSE(Frame->FHRScheduleGUI.Months[6]->isChecked());
    Frame->GetValues();
    EXPECT_TRUE(d.HeatRecovery().GetHR_Month(5));
    EXPECT_FALSE(d.HeatRecovery().GetHR_Month(7));

    // A missing picture: no picture, no message.
    sidetest::Click(*Frame->RBDryCooler);
    // SetUp drew no dry-cooler picture, so the frame must report no file and also drop the
    // air-cooled picture shown before.
    EXPECT_TRUE(Frame->DiagramFile().empty());
    EXPECT_TRUE(Frame->ImageCond->pixmap().isNull());
}

TEST_F(DischargeSideFrameTest, FreeCoolingWarnings)
{
    // Headers and Errors run in parallel, one entry for each expected warning, in the order in
    // which AddWarnings adds them. Without AnswerTe no evaporation temperature is supplied and the
    // checks that need it are expected to stay silent.
    struct Case {
        const char* Name;
        bool FreeCooling;
        TvbkFreeCoolingType Mode;
        double OnOff, Start, Full, Supply;  // °C
        bool AnswerTe;
        double Te;  // °C
        std::vector<std::string> Headers;
        std::vector<bool> Errors;
    };
    // On/off cases start at OnOff, continuous ones at Start. In the second case the supply at 7.5
    // is close to the start at 5, while Te 5 gives nothing: it is not below the start, and 2.5 K
    // to the supply is enough. In "all at once" supply 9 is close to start 8, Te 7.5 lies below
    // it, full 8.5 is not below it, and Te is 1.5 K from the supply, giving four entries in that
    // order.
    const Case cases[] = {
        {"continuous 8 and 8", true, fcContinuous, 3.0, 8.0, 8.0, 20.0, true, 10.0,
         {"Free cooling error"}, {true}},
        {"supply close to the start", true, fcOnOff, 5.0, 8.0, 4.0, 7.5, true, 5.0,
         {"Warning. Free cooling"}, {false}},
        {"Te -10 below the start 5", true, fcOnOff, 5.0, 8.0, 4.0, 20.0, true, -10.0,
         {"Warning. Free cooling"}, {false}},
        {"Te close to the supply", true, fcOnOff, 5.0, 8.0, 4.0, 20.0, true, 19.0,
         {"Warning. Free cooling"}, {false}},
        {"Te unanswered", true, fcOnOff, 5.0, 8.0, 4.0, 20.0, false, 0.0, {}, {}},
        {"all at once", true, fcContinuous, 5.0, 8.0, 8.5, 9.0, true, 7.5,
         {"Warning. Free cooling", "Warning. Free cooling", "Free cooling error", "Warning. Free cooling"},
         {false, false, true, false}},
        {"no free cooling", false, fcContinuous, 5.0, 8.0, 8.5, 9.0, true, 12.0, {}, {}},
    };
    auto system = MakeSystem(stOneStage, 30000.0, 0.0, Db);
    TvbkBalloonHint hint;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TvbkDischargeSide& d = system->Properties().DischargeSide();
        Fill(d, ctAirCooled, true);
        TvbkFreeCooling& fc = d.FreeCooling();
        fc.FreeCooling = c.FreeCooling;
        fc.FreeCoolType = c.Mode;
        // SetValue takes the display units, °C here, so the numbers of the table can be used as
        // they are. The callback below answers in kelvin and therefore adds 273.15.
        fc.FreeCoolOn.SetValue(c.OnOff);
        fc.FreeCoolOnCont.SetValue(c.Start);
        fc.FreeCool100Cont.SetValue(c.Full);
        fc.TSupply.SetValue(c.Supply);
        if (c.AnswerTe) {
            Frame->OnGetEvapTemp = [&](QObject*, double& Te) { Te = c.Te + 273.15; };
        } else {
            Frame->OnGetEvapTemp = nullptr;
        }
        Frame->SetValues(*system, false);
        TvbkInputWarningList list;
        Frame->AddWarnings(list, &hint);
        // Fatal on purpose, as the loop indexes Headers and Errors by the number of warnings
        // found.
        ASSERT_EQ(list.Count(), static_cast<int>(c.Headers.size()));
        for (int i = 0; i < list.Count(); ++i) {
            EXPECT_EQ(list.Items(i)->Header().toStdString(), c.Headers[static_cast<size_t>(i)]);
            EXPECT_EQ(list.Items(i)->IsError(), c.Errors[static_cast<size_t>(i)]);
            EXPECT_EQ(list.Items(i)->WarningDetails().size(), 1);
            EXPECT_EQ(list.Items(i)->BalloonHint(), &hint);
        }
    }
    // The texts and their arguments.
    TvbkDischargeSide& d = system->Properties().DischargeSide();
    Fill(d, ctAirCooled, true);
    d.FreeCooling().FreeCooling = true;
    d.FreeCooling().FreeCoolType = fcOnOff;
    d.FreeCooling().FreeCoolOn.SetValue(5.0);
    d.FreeCooling().TSupply.SetValue(7.25);
    // 278.15 K is 5 °C, equal to the start temperature and therefore not below it, which leaves
    // the supply warning as the single entry.
    Frame->OnGetEvapTemp = [](QObject*, double& Te) { Te = 278.15; };
    Frame->SetValues(*system, false);
    TvbkInputWarningList list;
    Frame->AddWarnings(list, &hint);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0)->Control(), Frame->EditSupplyTempFC);
    EXPECT_EQ(list.Items(0)->WarningDetails().at(0).toStdString(),
              "The supply temperature  (7.25 °C)  is very close to - or smaller than - the ambient temperature  "
              "(5.0 °C)  where free cooling starts");
    d.FreeCooling().TSupply.SetValue(20.0);
    d.FreeCooling().FreeCoolType = fcContinuous;
    d.FreeCooling().FreeCoolOnCont.SetValue(8.0);
    d.FreeCooling().FreeCool100Cont.SetValue(8.0);
    // 263.15 K is -10 °C, below the start at 8 °C, and start and 100% temperature are equal. That
    // gives a warning and then an error; the supply at 20 °C is far enough from both to add
    // nothing.
    Frame->OnGetEvapTemp = [](QObject*, double& Te) { Te = 263.15; };
    Frame->SetValues(*system, false);
    TvbkInputWarningList errors;
    Frame->AddWarnings(errors, &hint);
    ASSERT_EQ(errors.Count(), 2);
    EXPECT_EQ(errors.Items(0)->Control(), Frame->EditFreeCoolOnCont);
    EXPECT_EQ(errors.Items(0)->WarningDetails().at(0).toStdString(),
              "The ambient temperature where free cooling starts  (8.0 °C)  is larger than the specified "
              "evaporation temperature  (-10.0 °C) ");
    EXPECT_TRUE(errors.Items(1)->IsError());
    EXPECT_EQ(errors.Items(1)->WarningDetails().at(0).toStdString(),
              "The \"start temperature\"  (8 °C)  is smaller than - or equal to - the \"100%\" temperature  "
              "(8 °C) ");
}

// Switches the units under a loaded frame and checks the shown values, the labels and the limits
// of an edit, then writes everything back. The hybrid cooler on a transcritical system is used
// because it brings the air flow, pressure and gas-cooler factor edits into one run.
TEST_F(DischargeSideFrameTest, UnitChangeConvertsEveryEdit)
{
    auto system = MakeSystem(stOneStageTrans, 30000.0, 0.0, Db);
    TvbkDischargeSide& d = system->Properties().DischargeSide();
    Fill(d, ctHybridCooler, true);
    Frame->SetValues(*system, false);
    const std::vector<TField> before = Fields(d);
    EXPECT_NEAR(Frame->EditT_tc_min->Min(), 20.0, 1e-9);
    EXPECT_NEAR(Frame->EditT_tc_min->Max(), 31.0, 1e-9);

    SetAmericanUnits();
    // The frame converts its edits between the change of units and SavePreviousUnits, so that the
    // old units are still known as the previous ones while it does so.
    Frame->UpdateUnits();
    SavePreviousUnits();
    // What the edits show is the model in the new units.
    EXPECT_NEAR(Frame->EditTcCst->Value(), d.CondenserCtrl().TcConst.GetValue(), 1e-9);
    EXPECT_NEAR(Frame->EditTcTAmbBeta->Value(), d.CondenserCtrl().TcTAmbBeta.GetValue(), 1e-9);
    EXPECT_NEAR(Frame->EditQcNomHC->Value(), d.HybridCoolerDesign().QNom().GetValue(), 1e-9);
    EXPECT_NEAR(Frame->EditWFanNomHC->Value(), d.HybridCoolerDesign().WFanNom().GetValue(), 1e-9);
    EXPECT_NEAR(Frame->EditVAirNomHC->Value(), d.HybridCoolerDesign().VairNom().GetValue(), 1e-9);
    EXPECT_NEAR(Frame->EditHR_PMax->Value(), d.HeatRecovery().HR_PMax.GetValue(), 1e-9);
    EXPECT_NEAR(Frame->EditTcFactor1->Value(), d.GasCoolerCtrl().TC_factor_1.GetValue(), 1e-12);
    // The cubic term converts by the same factor as the linear one.
    EXPECT_NEAR(Frame->EditTcFactor2->Value() / 0.0125, Frame->EditTcFactor1->Value() / 2.75, 1e-9);
    // These two are ratios without a unit, so the switch must leave them alone.
    EXPECT_NEAR(Frame->EditTempEffHC->Value(), 0.65, 1e-12);
    EXPECT_NEAR(Frame->EditLGNomCT->Value(), 1.35, 1e-12);
    // The limits have to move with the value: 20 °C is 68 °F and 31 °C is 87.8 °F.
    EXPECT_NEAR(Frame->EditT_tc_min->Min(), 68.0, 1e-9);
    EXPECT_NEAR(Frame->EditT_tc_min->Max(), 87.8, 1e-9);
    EXPECT_EQ(Frame->UnitLabel(Frame->EditTcCst)->text().toStdString(), TemperatureUnitStr());
    EXPECT_EQ(Frame->UnitLabel(Frame->EditTcTAmbBeta)->text().toStdString(), TemperatureDiffUnitStr());
    EXPECT_EQ(Frame->UnitLabel(Frame->EditQcNomHC)->text().toStdString(), HeatingCapacityUnitStr());
    EXPECT_EQ(Frame->UnitLabel(Frame->EditWFanNomHC)->text().toStdString(), PowerUnitStr());
    EXPECT_EQ(Frame->UnitLabel(Frame->EditVAirNomHC)->text().toStdString(), VolumeFlowUnitStr());
    EXPECT_EQ(Frame->UnitLabel(Frame->EditHR_PMax)->text().toStdString(), PressureUnitStr());
    EXPECT_EQ(Frame->UnitLabel(Frame->EditTcFactor1)->text().toStdString(), PressureDiffPerTemperatureDiffUnitStr());
    EXPECT_EQ(Frame->UnitLabel(Frame->EditTcFactor2)->text().toStdString(),
              PressureDiffPerTemperatureDiffSqrUnitStr());
    // Makes sure that the units really changed; otherwise the label comparisons above would also
    // pass with metric units.
    EXPECT_NE(TemperatureUnitStr(), "°C");
    // Written back in the new units, nothing changes.
    Frame->GetValues();
    const std::vector<TField> after = Fields(d);
    for (size_t i = 0; i < before.size(); ++i) {
        // Wider than Near, because each value has been converted to the new units and back, which
        // costs some digits.
        EXPECT_NEAR(after[i].Value, before[i].Value, 1e-7 * std::max(1.0, std::abs(before[i].Value)))
            << before[i].Group << "." << before[i].Name;
    }
}

TEST_F(DischargeSideFrameTest, BadInputKeepsTheLastValidValue)
{
    auto system = MakeSystem(stOneStageTrans, 30000.0, 0.0, Db);
    TvbkDischargeSide& d = system->Properties().DischargeSide();
    Fill(d, ctAirCooled, true);
    Frame->UpdateUseThemes(true, 0xEBFFFF, true);
    Frame->SetValues(*system, false);
    Show();
    // Created before the bad input is typed, so that the message about it is recorded and can be
    // examined.
    TestMessageRecorder recorder;
    // 35 is above the upper limit of 31 °C. Leaving the edit must give one error that names the
    // limit, and the focus must return to the edit so that the user can correct it.
    sidetest::TypeInto(*Frame->EditT_tc_min, QStringLiteral("35"));
    sidetest::PressTab(*Frame);
    ASSERT_EQ(recorder.Texts(TvbkMsgKind::mkError).size(), 1u);
    EXPECT_NE(recorder.Texts(TvbkMsgKind::mkError)[0].find("31"), std::string::npos);
    EXPECT_EQ(QApplication::focusWidget(), Frame->EditT_tc_min);
    Frame->GetValues();
    // 300.15 K is the 27 °C that Fill stored: neither the number out of range nor the text below
    // may reach the model.
    EXPECT_NEAR(d.GasCoolerCtrl().T_tc_min.GetSIValue(), 300.15, 1e-9);

    sidetest::TypeInto(*Frame->EditT_tc_min, QStringLiteral("abc"));
    sidetest::PressTab(*Frame);
    Frame->GetValues();
    EXPECT_NEAR(d.GasCoolerCtrl().T_tc_min.GetSIValue(), 300.15, 1e-9);
    sidetest::TypeInto(*Frame->EditT_tc_min, QStringLiteral("25.5"));
    sidetest::PressTab(*Frame);
    Frame->GetValues();
    // 25.5 °C lies within the limits and is taken over as 298.65 K, so the edit still works after
    // two refusals.
    EXPECT_NEAR(d.GasCoolerCtrl().T_tc_min.GetSIValue(), 298.65, 1e-9);
}

// Reads the picture files from the build folder, so they must have been generated before this test
// runs. Besides the size it checks that the heat-recovery drawing differs from the plain one for
// each code.
TEST_F(DischargeSideFrameTest, GeneratedDiagramsCoverEveryType)
{
    const std::filesystem::path folder = testsupport::BuildDir() / "System diagrams";
    for (const QString& code : sysdiagrams::CondenserCodes()) {
        for (bool hr : {false, true}) {
            const std::filesystem::path file = folder / sysdiagrams::DiagramFileName(code, hr).toStdString();
            QImage image;
            // Fatal, because the size of an image that could not be loaded would say nothing.
            ASSERT_TRUE(image.load(QString::fromStdString(file.string()))) << file;
            EXPECT_EQ(image.size(), QSize(sysdiagrams::DiagramWidth, sysdiagrams::DiagramHeight));
        }
        EXPECT_NE(sysdiagrams::DrawDiagram(code, false), sysdiagrams::DrawDiagram(code, true));
    }
}

TEST_F(DischargeSideFrameTest, Screenshots)
{
    auto system = MakeSystem(stOneStage, 30000.0, 0.0, Db);
    TvbkDischargeSide& d = system->Properties().DischargeSide();
    Fill(d, ctAirCooled, false);
    d.FreeCooling().FreeCoolerDesign().NonStandard = false;
    d.CondenserCtrl().TcCtrl = cmTAmb;
    Frame->OnGetReferenceCooling = [](QObject*, double& Q) { Q = 30000.0; };
    Frame->UpdateUseThemes(true, 0xEBFFFF, true);
    Frame->SetValues(*system, false);
    Show();
    testsupport::SaveScreenshot(*Frame, "type0-air-free-cooling");
    // Nothing of the shown groups overlaps.
    const QRect type = Frame->GBCondenserType->geometry();
    // geometry() is relative to the parent widget, so these rectangles can be compared with each
    // other only as long as the groups share one parent, and with Frame->rect() only while that
    // parent is the frame.
    const QRect shown = Frame->GBStandard->geometry();
    const QRect free = Frame->CGBFreeCool->geometry();
    const QRect heat = Frame->CGBHeatRecovery->geometry();
    EXPECT_FALSE(type.intersects(shown));
    EXPECT_FALSE(shown.intersects(free));
    EXPECT_FALSE(heat.intersects(shown));
    EXPECT_FALSE(heat.intersects(free));
    EXPECT_LE(free.left(), heat.right());
    EXPECT_GT(heat.top(), shown.top());
    EXPECT_TRUE(Frame->rect().contains(heat));

    auto trans = MakeSystem(stOneStageTrans, 30000.0, 0.0, Db);
    TvbkDischargeSide& t = trans->Properties().DischargeSide();
    Fill(t, ctAirCooled, true);
    // Free cooling goes off before heat recovery comes on, since Fill leaves it on and the two
    // exclude each other.
    t.FreeCooling().FreeCooling = false;
    t.HeatRecovery().HeatRecovery = true;
    t.HeatRecovery().HeatRecoveryType = hrAmbient;
    Frame->UpdateUseThemes(true, 0xEBFFFF, true);
    Frame->SetValues(*trans, false);
    Show();
    testsupport::SaveScreenshot(*Frame, "type1-heat-recovery");
    EXPECT_TRUE(Frame->GBCtrlParams->Expanded());
    EXPECT_EQ(Frame->UnitLabel(Frame->EditTcFactor1)->text(), QStringLiteral("bar/K"));
    EXPECT_EQ(Frame->UnitLabel(Frame->EditTcFactor2)->text(), QStringLiteral("bar/K²"));
    EXPECT_TRUE(Frame->UnitLabel(Frame->EditTcFactor2)->isVisible());
    EXPECT_TRUE(Frame->rect().contains(Frame->CGBHeatRecovery->geometry()));
}
