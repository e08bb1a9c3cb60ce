/*
 * Builds and fills the result table of one refrigeration system: captions in column 0, one further
 * column for each result in the list. The system's flags decide which rows exist, and a layout
 * method turns them into an ordered list of rows that carry a caption, a form, a unit and a
 * formatter. One pass over that list writes the captions, a second writes the values, and a third
 * reports the shape of the table without touching the grid. Nothing stores a row number, so the
 * passes agree only because they walk the same list from row 1. The captions must be built before
 * the values are filled, with the system's flags unchanged in between.
 */
#include "CRPResultPage.h"

#include "CRatingpoints.h"
#include "CvbkSortStringGrid.h"
#include "UvbkTranslate.h"
#include "Zav.Base.PlatformFormat.h"
#include "Zav.Condenser.h"
#include "Zav.CycleCalc.Results.h"
#include "Zav.Evaporator.h"
#include "Zav.Pack.Properties.h"
#include "Zav.Pack.Types.h"
#include "Zav.Units.BasicUnits.h"
#include "vbkResultTexts.h"

#include <cmath>
#include <exception>
#include <utility>

namespace {

// An absolute bound, applied to the denominator of a percentage exactly as it is passed in, before
// any unit conversion.
constexpr double kZero = 1e-12;
// Rows the grid has while its captions are written.
constexpr std::int32_t kInitialRows = 50;

bool IsZero(double X)
{
    // NaN compares false here and so counts as not zero. A percentage with a NaN denominator
    // therefore goes on to the division and ends as an empty cell, not as "-".
    return std::fabs(X) <= kZero;
}

// Rows keep their captions untranslated; the translation happens when a text is written to the
// grid or put into a title.
std::string Tr(const std::string& Text)
{
    return vbkTranslate(Text).toStdString();
}

bool ConversionFailed(double X)
{
    return vbkConversionFailed(X);
}

// X converted by From, in the table form with Digits decimals; empty when
// the conversion or the formatting fails.
std::string Converted(double (*From)(double), double X, std::int32_t Digits)
{
    // The try block spans both the unit conversion and the number formatting, so a failure in
    // either costs one cell and does not stop the page.
    try {
        // NaN and infinity are caught before the conversion, so From receives finite numbers only.
        // A ratio that overflowed in a caller also ends here as an empty text.
        if (!std::isfinite(X)) {
            return {};
        }
        const double v = From(X);
        return ConversionFailed(v) ? std::string() : vbkFormatNumber(v, Digits);
    } catch (const std::exception&) {
        return {};
    }
}

// Stands in for a unit conversion where the number has no unit, so that plain numbers and
// percentages get the same handling of non-finite values and exceptions as the quantities.
double Unconverted(double X)
{
    return X;
}

// The weighted results of the MT and of the LT stage.
const TvbkPackResults& W(const TRPResult& R)
{
    return R.WeightCalc();
}
const TvbkPackResults& WL(const TRPResult& R)
{
    return R.WeightCalcLT();
}

// The evaporator or condenser of a stage has a pump or a fan.
const TBaseExternalHeatExchanger& CondenserOf(const TvbkPackProperties& P)
{
    return P.Pack().Condenser().Condenser();
}
const TBaseExternalHeatExchanger& EvaporatorOf(const TvbkPackProperties& P)
{
    return P.Pack().Evaporator().Evaporator();
}

}  // namespace

// The rows of one layout as they are added: each helper names the form of
// a row, its unit and the formatter of its value. For the shape alone the
// units and the formatters are left out.
class TRPResultPage::TRows {
public:
    using TField = double (*)(const TRPResult& R);

    // Clears the target first, because the vector may be one that is used again and again; without
    // this a second layout would be appended to the first. The capacity survives the clear, so
    // repeated layouts into the same vector need no new allocation while they stay within it.
    TRows(const TRPResultPage& APage, std::vector<TRow>& ARows, bool AShapeOnly)
        : Rows(ARows), P(APage), ShapeOnly(AShapeOnly)
    {
        Rows.clear();
        Rows.reserve(128);
    }

    std::vector<TRow>& Rows;

    // A header has neither unit nor formatter. Whoever evaluates the rows has to pass over it,
    // which WalkValues does.
    void Header(const char* Caption) { Rows.push_back({Caption, TForm::Header, nullptr, {}}); }
    // The common path of the value rows except the savings. F takes a result and returns the
    // finished cell text.
    template <class TFormat>
    void Text(const char* Caption, TForm Form, TUnit Unit, TFormat&& F)
    {
        // The form is kept even without a formatter, since it is what tells headers from value
        // rows. Both modes must add the same rows in the same order, or the reported shape would
        // no longer match the grid.
        if (ShapeOnly) {
            Rows.push_back({Caption, Form, nullptr, {}});
            return;
        }
        // The column index is dropped here because a cell normally depends on its own result
        // alone. The savings rows do need the index and therefore add themselves directly.
        Rows.push_back({Caption, Form, Unit, [F = std::forward<TFormat>(F)](TRPResult& R, std::int32_t) { return F(R); }});
    }
    void Cool(const char* Caption, TField F, bool LT = false)
    {
        // The formatter keeps a pointer to the page, so a row with a formatter must not outlive
        // the page that laid it out. F is a plain function pointer, which means that the field
        // lambdas of the layouts cannot capture anything and read solely from the result they are
        // handed.
        Text(Caption, TForm::Unit, CoolingCapacityUnitStr, [Pg = &P, F, LT](TRPResult& R) {
            return LT ? Pg->FormatCoolingCapacityLT(F(R), 1) : Pg->FormatCoolingCapacity(F(R), 1);
        });
    }
    void Heat(const char* Caption, TField F, bool LT = false, std::int32_t Digits = 1)
    {
        // The check for a second pack is made here and not through FormatHeatingCapacityLT,
        // because that method takes no number of decimals. As a result F is not evaluated at all
        // for an LT row without a second pack, whereas the other LT helpers read the field first
        // and blank the text afterwards.
        Text(Caption, TForm::Unit, HeatingCapacityUnitStr, [Pg = &P, F, LT, Digits](TRPResult& R) {
            return LT && !Pg->TwoPack() ? std::string() : Pg->FormatHeatingCapacity(F(R), Digits);
        });
    }
    void Power(const char* Caption, TField F, bool LT = false)
    {
        Text(Caption, TForm::Unit, PowerUnitStr, [Pg = &P, F, LT](TRPResult& R) {
            return LT ? Pg->FormatPowerLT(F(R), 2) : Pg->FormatPower(F(R), 2);
        });
    }
    void Temp(const char* Caption, TField F, bool LT = false)
    {
        Text(Caption, TForm::Unit, TemperatureUnitStr, [Pg = &P, F, LT](TRPResult& R) {
            return LT ? Pg->FormatTemperatureLT(F(R)) : Pg->FormatTemperature(F(R));
        });
    }
    void TempDiff(const char* Caption, TField F)
    {
        Text(Caption, TForm::Unit, TemperatureDiffUnitStr,
             [Pg = &P, F](TRPResult& R) { return Pg->FormatTemperatureDiff(F(R)); });
    }
    void Pressure(const char* Caption, TField F)
    {
        Text(Caption, TForm::Unit, PressureUnitStr, [Pg = &P, F](TRPResult& R) { return Pg->FormatPressure(F(R)); });
    }
    void MassFlow(const char* Caption, TField F)
    {
        Text(Caption, TForm::Unit, MassFlowUnitStr, [Pg = &P, F](TRPResult& R) { return Pg->FormatMassFlow(F(R)); });
    }
    void Number(const char* Caption, TField F, bool LT = false)
    {
        Text(Caption, TForm::Dimensionless, nullptr, [Pg = &P, F, LT](TRPResult& R) {
            return LT ? Pg->FormatNumberLT(F(R)) : Pg->FormatNumber(F(R));
        });
    }
    // A / C in per cent, as a percentage row or as a fulfilment.
    void Pct(const char* Caption, TField A, TField C, bool LT = false, TForm Form = TForm::Percent)
    {
        // Both operands are read from the result when the cell is filled. A value that is already
        // a percentage is passed with a denominator of 100, a fraction with a denominator of 1.
        Text(Caption, Form, nullptr, [Pg = &P, A, C, LT](TRPResult& R) {
            return LT ? Pg->FormatPctLT(A(R), C(R)) : Pg->FormatPct(A(R), C(R));
        });
    }
    void Fulfilment(const char* Caption, TField A, TField C, bool LT = false)
    {
        // The value is formatted like any percentage; the form differs because these captions
        // already contain "[%]" and must not get it a second time.
        Pct(Caption, A, C, LT, TForm::Fulfilment);
    }
    void Perf(const char* Caption, TField A, TField C, bool LT = false)
    {
        Text(Caption, TForm::Unit, COPUnitStr, [Pg = &P, A, C, LT](TRPResult& R) {
            return LT ? Pg->FormatCOPLT(A(R), C(R)) : Pg->FormatCOP(A(R), C(R));
        });
    }
    void Savings(const char* Caption, bool Percent)
    {
        // Both savings rows share one caption text, so the form has to tell them apart: one shows
        // a power unit, the other a per cent sign.
        const TForm form = Percent ? TForm::Percent : TForm::Unit;
        if (ShapeOnly) {
            Rows.push_back({Caption, form, nullptr, {}});
            return;
        }
        // Unlike the other rows this one passes the index on, since the reference consumption is
        // looked up by the position of the result in the list.
        Rows.push_back({Caption, form, Percent ? nullptr : PowerUnitStr,
                        [Pg = &P, Percent](TRPResult& R, std::int32_t Index) { return Pg->SavingsText(R, Index, Percent); }});
    }

private:
    const TRPResultPage& P;
    bool ShapeOnly;
};

// The page holds on to the grid and the result list it is given and owns neither, so both have to
// live as long as the page does.
TRPResultPage::TRPResultPage(TvbkSortStringGrid& Grid, TRPResultList& List, const std::vector<double>& RefTotList,
                             bool ShowSavings)
    : FSGResultGrid(Grid), FRPResultList(List), FRefTotList(RefTotList), FShowSavings(ShowSavings)
{
}

std::string RPPageTitle(const TRPResultList& List)
{
    if (List.ReferenceSystem) {
        return List.SystemName + " (" + Tr("reference") + ")";
    }
    return List.SystemName;
}

bool TRPResultPage::TwoPack() const
{
    // Decides whether LT cells show values, by the system type. The choice between the two layouts
    // uses the separate flag HasTwoStage, so LT rows can be present with empty cells when the type
    // is not in this set.
    return TwoPackSystemTypes.Contains(FRPResultList.SystemType);
}

bool TRPResultPage::Heating() const
{
    // Decides whether the evaporator's pump or fan gets a power row. It goes by the system type
    // and is independent of HasQcReq, which governs the rows for delivered heat.
    return HeatingSystemTypes.Contains(FRPResultList.SystemType);
}

// --- The row cursor -------------------------------------------------------------

std::int32_t TRPResultPage::NextRow()
{
    // Returns the row to use now and leaves the cursor on the one after it. MarkFixedRow depends
    // on this.
    return FCurRow++;
}

void TRPResultPage::MarkFixedRow()
{
    // The cursor has already moved on when a visitor runs, so the row just written is one below
    // it.
    FSGResultGrid.AddFixedRow(FCurRow - 1);
}

void TRPResultPage::SkipRow()
{
    // Uses up a row without visiting it, which keeps the rows below a header on the same numbers
    // as their captions.
    ++FCurRow;
}

// --- Formatters -------------------------------------------------------------------

std::string TRPResultPage::FormatCoolingCapacity(double X, std::int32_t Digits) const
{
    return Converted(CoolingCapacityFromSI, X, Digits);
}

std::string TRPResultPage::FormatHeatingCapacity(double X) const
{
    return FormatHeatingCapacity(X, 1);
}

std::string TRPResultPage::FormatHeatingCapacity(double X, std::int32_t Digits) const
{
    return Converted(HeatingCapacityFromSI, X, Digits);
}

std::string TRPResultPage::FormatPower(double X, std::int32_t Digits) const
{
    return Converted(PowerFromSI, X, Digits);
}

std::string TRPResultPage::FormatTemperature(double X) const
{
    return Converted(TemperatureFromSI, X, 1);
}

std::string TRPResultPage::FormatTemperatureDiff(double X) const
{
    // A difference has its own conversion because the zero offset of a temperature scale must not
    // enter it: 10 K of difference is 18 degrees on the Fahrenheit scale, with no 32 added.
    return Converted(TemperatureDiffFromSI, X, 1);
}

std::string TRPResultPage::FormatPressure(double X) const
{
    return Converted(PressureFromSI, X, 1);
}

std::string TRPResultPage::FormatMassFlow(double X) const
{
    return Converted(MassFlowFromSI, X, 1);
}

std::string TRPResultPage::FormatNumber(double X) const
{
    return Converted(Unconverted, X, 2);
}

std::string TRPResultPage::FormatPct(double A, double C) const
{
    // A share of nothing has no value: "-" rather than a percentage.
    if (IsZero(C)) {
        return "-";
    }
    // With A = 45000 and C = 60000 the quotient 0.75 becomes 75, shown with one decimal and a per
    // cent sign.
    const std::string text = Converted(Unconverted, A / C * 100, 1);
    // An empty text means that the number could not be shown; adding the sign would leave a lone
    // "%" in the cell.
    return text.empty() ? text : text + "%";
}

std::string TRPResultPage::FormatCOP(double A, double C) const
{
    return vbkPerformanceRatioText(A, C);
}

std::string TRPResultPage::FormatCoolingCapacityLT(double X, std::int32_t Digits) const
{
    // The LT variants return an empty text when the system has no second pack, so the row stays in
    // the table and its cell is blank. The caller has by then already evaluated the number that is
    // passed in.
    return TwoPack() ? FormatCoolingCapacity(X, Digits) : std::string();
}

std::string TRPResultPage::FormatHeatingCapacityLT(double X) const
{
    return TwoPack() ? FormatHeatingCapacity(X) : std::string();
}

std::string TRPResultPage::FormatPowerLT(double X, std::int32_t Digits) const
{
    return TwoPack() ? FormatPower(X, Digits) : std::string();
}

std::string TRPResultPage::FormatTemperatureLT(double X) const
{
    return TwoPack() ? FormatTemperature(X) : std::string();
}

std::string TRPResultPage::FormatNumberLT(double X) const
{
    return TwoPack() ? FormatNumber(X) : std::string();
}

std::string TRPResultPage::FormatPctLT(double A, double C) const
{
    return TwoPack() ? FormatPct(A, C) : std::string();
}

std::string TRPResultPage::FormatCOPLT(double A, double C) const
{
    return TwoPack() ? FormatCOP(A, C) : std::string();
}

std::string TRPResultPage::SavingsText(TRPResult& R, std::int32_t Index, bool Percent) const
{
    // Without savings the cells stay blank, but the rows themselves remain, so the row numbers do
    // not depend on this setting. DE of the result is left untouched in this case and for the
    // reference system.
    if (!FShowSavings) {
        return {};
    }
    // The reference system would be compared with itself, hence a dash in both rows.
    if (FRPResultList.ReferenceSystem) {
        return "-";
    }
    // An index beyond the reference list gives a reference of 0. The percentage then has a zero
    // denominator and is shown as "-".
    const double ref =
        Index >= 0 && static_cast<std::size_t>(Index) < FRefTotList.size() ? FRefTotList[static_cast<std::size_t>(Index)]
                                                                          : 0.0;
    // Formatting has a side effect here: the difference is stored in the result, which is why the
    // formatters take a result they can change. With a reference of 50000 and a total of 40000, DE
    // is 10000 and the percentage 20. A negative DE means that the system uses more than the
    // reference.
    R.DE = ref - R.WTot;
    return Percent ? FormatPct(R.DE, ref) : FormatPower(R.DE, 1);
}

// --- The layouts ----------------------------------------------------------------

void TRPResultPage::SavingsRows(TRows& Rows) const
{
    // Added by both layouts without a condition; whether the cells show anything is decided later
    // in SavingsText.
    Rows.Header("Savings");
    Rows.Savings("Energy savings", false);
    Rows.Savings("Energy savings", true);
}

void TRPResultPage::EjectorAndPinchRows(TRows& Rows) const
{
    const TRPResultList& L = FRPResultList;
    // Both conditions come from the list as a whole, so these rows exist for all results of the
    // page or for none. Both layouts call this method last, which puts its rows at the end of the
    // table.
    if (L.HasEjector) {
        Rows.Number("Ejector entrainment ratio", [](const TRPResult& R) { return W(R).r; });
        Rows.Number("Ejector efficiency (2008)", [](const TRPResult& R) { return W(R).EtaE; });
        Rows.Number("Ejector efficiency (2021)", [](const TRPResult& R) { return W(R).EtaE2021; });
        Rows.Pressure("Ejector pressure lift", [](const TRPResult& R) { return W(R).PLift; });
    }
    if (L.IsAdvancedCondenser) {
        Rows.TempDiff(L.HasTransCritCycle ? "Gas cooler pinch temperature diff" : "Condenser pinch temperature diff",
                      [](const TRPResult& R) { return W(R).dTinnerPP; });
    }
}

// Lays out a system with an LT and an MT stage. The order of the calls is the order of the rows in
// the grid. Conditions may depend on the result list alone, never on a single result, because all
// columns share the same captions.
void TRPResultPage::TwoStageLayout(TRows& Rows) const
{
    const TRPResultList& L = FRPResultList;
    const TvbkSystemType type = L.SystemType;
    const bool cascade = CascadeSystemTypes.Contains(type);
    constexpr bool LT = true;
    // Denominators for Pct, which multiplies by 100. A pack capacity of 65 over 100 gives 65 %,
    // and a heater share of 0.4 over 1 gives 40 %. Swapping the two would put a row off by a
    // factor of 100.
    auto hundred = [](const TRPResult&) { return 100.0; };
    auto one = [](const TRPResult&) { return 1.0; };

    Rows.Header("Mechanical capacities");
    if (L.HasQeReq) {
        Rows.Cool("Delivered cooling capacity LT", [](const TRPResult& R) { return R.QeDelTotLT; }, LT);
        Rows.Cool("Delivered cooling capacity MT", [](const TRPResult& R) { return R.QeDelMTOnly; });
        Rows.Fulfilment("Cooling capacity fulfilment LT [%]", [](const TRPResult& R) { return R.QeDelTotLT; },
                        [](const TRPResult& R) { return R.QeReqTotLT; }, LT);
        // The fulfilment is the MT total over the MT requirement. The capacity row above shows a
        // different field, QeDelMTOnly, so the percentage cannot be recomputed from the figure
        // displayed there.
        Rows.Fulfilment("Cooling capacity fulfilment MT [%]", [](const TRPResult& R) { return R.QeDelTotMT; },
                        [](const TRPResult& R) { return R.QeReqTotMT; });
    }
    if (L.HasQcReq) {
        Rows.Heat("Delivered heating capacity", [](const TRPResult& R) { return R.QcDelTotMT; });
        Rows.Fulfilment("Heating capacity fulfilment [%]", [](const TRPResult& R) { return R.QcDelTotMT; },
                        [](const TRPResult& R) { return R.QcReqTotMT; });
    }
    Rows.Pct("Pack capacity LT", [](const TRPResult& R) { return WL(R).PackCompCap; }, hundred, LT);
    Rows.Pct("Pack capacity MT", [](const TRPResult& R) { return W(R).PackCompCap; }, hundred);
    if (L.HasParallelComp) {
        Rows.Pct("Parallel pack capacity", [](const TRPResult& R) { return W(R).PackCompCap_it; }, hundred);
    }
    if (L.HasBackupBoiler) {
        Rows.Pct("Auxiliary heater", [](const TRPResult& R) { return R.BackupBoilerCap; }, one);
    }
    // With a heating demand QcDelTotMT already stands above as the delivered heating capacity, so
    // no condenser row follows. Otherwise exactly one branch applies, and the transcritical cycle
    // takes precedence. Separate condensers get a row for each stage, while a common condenser
    // gets the sum: 30 kW from LT and 70 kW from MT show as 100 kW.
    if (!L.HasQcReq) {
        if (L.HasTransCritCycle) {
            Rows.Heat("Gas cooler capacity", [](const TRPResult& R) { return R.QcDelTotMT; });
        } else if (L.HasTwoOneStage) {
            Rows.Heat("Condenser capacity LT", [](const TRPResult& R) { return R.QcDelTotLT; }, LT);
            Rows.Heat("Condenser capacity MT", [](const TRPResult& R) { return R.QcDelTotMT; });
        } else if (L.HasTwoOneStageCommon) {
            Rows.Heat("Condenser capacity", [](const TRPResult& R) { return R.QcDelTotLT + R.QcDelTotMT; });
        } else {
            Rows.Heat("Condenser capacity", [](const TRPResult& R) { return R.QcDelTotMT; });
        }
    }
    if (!L.HasQeReq) {
        Rows.Cool("Cooling capacity", [](const TRPResult& R) { return R.QeDelTotLT; }, LT);
    }
    if (cascade) {
        // The heat the LT stage gives off into the cascade.
        Rows.Heat("Cascade capacity", [](const TRPResult& R) { return R.QcDelTotLT; }, LT);
    }
    // Free cooling or groundwater cooling splits the cooling into parts, so the mechanical part is
    // listed as well once either is present. Heat recovery alone needs the header but not those
    // mechanical rows.
    const bool freeOrGround = L.HasFreeCoolingLT || L.HasFreeCoolingMT || L.HasGWCooling;
    if (freeOrGround || L.HasHeatRecoveryLT || L.HasHeatRecoveryMT) {
        Rows.Header("Auxiliary capacities");
    }
    if (L.HasFreeCoolingLT) {
        Rows.Cool("Free cooling LT", [](const TRPResult& R) { return R.QeDelFreeLT; }, LT);
    }
    if (L.HasFreeCoolingMT) {
        Rows.Cool("Free cooling MT", [](const TRPResult& R) { return R.QeDelFreeMT; });
    }
    if (L.HasGWCooling) {
        Rows.Cool("Groundwater cooling LT", [](const TRPResult& R) { return R.QeDelGroundLT; }, LT);
        Rows.Cool("Groundwater cooling MT", [](const TRPResult& R) { return R.QeDelGroundMT; });
    }
    if (freeOrGround) {
        Rows.Cool("Mechanical cooling LT", [](const TRPResult& R) { return R.QeDelMechLT; }, LT);
        Rows.Cool("Mechanical cooling MT", [](const TRPResult& R) { return R.QeDelMechMT; });
    }
    if (L.HasHeatRecoveryLT) {
        Rows.Heat("Heat recovery LT", [](const TRPResult& R) { return R.QHRLT; }, LT);
    }
    if (L.HasHeatRecoveryMT) {
        Rows.Heat("Heat recovery MT", [](const TRPResult& R) { return R.QHRMT; });
    }

    Rows.Header("Power consumption");
    Rows.Power("Compressor LT", [](const TRPResult& R) { return R.WCompLT; }, LT);
    Rows.Power("Compressor MT", [](const TRPResult& R) { return R.WCompMT; });
    if (L.HasParallelComp) {
        Rows.Power("Parallel compressor", [](const TRPResult& R) { return R.WCompMT_pc; });
    }
    // Two separate condensers may be equipped differently, so pump and fan are asked of each
    // stage's own condenser. The other systems rely on the flags of the list.
    if (L.HasTwoOneStage) {
        const TBaseExternalHeatExchanger& lt = CondenserOf(L.LTProperties());
        const TBaseExternalHeatExchanger& mt = CondenserOf(L.Properties());
        if (lt.HasPump()) {
            Rows.Power("Condenser pump LT", [](const TRPResult& R) { return WL(R).WCondPump; }, LT);
        }
        if (lt.HasFan()) {
            Rows.Power("Condenser fan LT", [](const TRPResult& R) { return WL(R).WCondFan; }, LT);
        }
        if (mt.HasPump()) {
            Rows.Power("Condenser pump MT", [](const TRPResult& R) { return W(R).WCondPump; });
        }
        if (mt.HasFan()) {
            Rows.Power("Condenser fan MT", [](const TRPResult& R) { return W(R).WCondFan; });
        }
    } else {
        // A common condenser has its pump and fan power spread over the weighted results of both
        // stages, and the row shows the sum. The lambdas have distinct types; the casts to TField
        // give both branches the one type that Power takes.
        const bool common = L.HasTwoOneStageCommon;
        if (L.HasCondenserPump) {
            Rows.Power("Condenser pump",
                       common ? TRows::TField([](const TRPResult& R) { return WL(R).WCondPump + W(R).WCondPump; })
                              : TRows::TField([](const TRPResult& R) { return W(R).WCondPump; }));
        }
        if (L.HasCondenserFan) {
            Rows.Power("Condenser fan",
                       common ? TRows::TField([](const TRPResult& R) { return WL(R).WCondFan + W(R).WCondFan; })
                              : TRows::TField([](const TRPResult& R) { return W(R).WCondFan; }));
        }
    }
    if (L.HasFloodedLT) {
        Rows.Power("Forced circulation pump LT", [](const TRPResult& R) { return R.WRefPumpLT; }, LT);
    }
    if (L.HasFloodedMT) {
        Rows.Power("Forced circulation pump MT", [](const TRPResult& R) { return R.WRefPumpMT; });
    }
    if (L.HasIndirectLT) {
        Rows.Power("Secondary pump LT", [](const TRPResult& R) { return R.WSecPumpLT; }, LT);
    }
    // Both branches show the same field, WSecPumpMT, under different names. The else keeps it from
    // appearing twice when a CO2 cascade also has HasIndirectMT set.
    if (type == stTwoStageCascadeCO2) {
        Rows.Power("CO2 pump", [](const TRPResult& R) { return R.WSecPumpMT; });
    } else if (L.HasIndirectMT) {
        Rows.Power("Secondary pump MT", [](const TRPResult& R) { return R.WSecPumpMT; });
    }
    if (Heating()) {
        // WEvapLT and WEvapMT are single figures for the stage's evaporator, so there is one row
        // at most per stage. It is called a fan when there is a fan and no pump; with both present
        // the caption says pump.
        const TBaseExternalHeatExchanger& lt = EvaporatorOf(L.LTProperties());
        const TBaseExternalHeatExchanger& mt = EvaporatorOf(L.Properties());
        if (lt.HasPump() || lt.HasFan()) {
            Rows.Power(lt.HasFan() && !lt.HasPump() ? "Evaporator fan LT" : "Evaporator pump LT",
                       [](const TRPResult& R) { return R.WEvapLT; }, LT);
        }
        if (mt.HasPump() || mt.HasFan()) {
            Rows.Power(mt.HasFan() && !mt.HasPump() ? "Evaporator fan MT" : "Evaporator pump MT",
                       [](const TRPResult& R) { return R.WEvapMT; });
        }
    }
    if (L.HasFreeCoolingLT) {
        Rows.Power("Free cooling LT", [](const TRPResult& R) { return R.WFreeLT; }, LT);
    }
    if (L.HasFreeCoolingMT) {
        Rows.Power("Free cooling MT", [](const TRPResult& R) { return R.WFreeMT; });
    }
    if (L.HasGWCooling) {
        Rows.Power("Groundwater cooling LT", [](const TRPResult& R) { return R.WGroundLT; }, LT);
        Rows.Power("Groundwater cooling MT", [](const TRPResult& R) { return R.WGroundMT; });
    }
    if (L.HasBackupBoiler) {
        Rows.Power("Auxiliary heater", [](const TRPResult& R) { return R.WBackupBoiler; });
    }
    if (L.HasWaterUsage) {
        Rows.Header("Water consumption");
        Rows.MassFlow("Condenser", [](const TRPResult& R) { return W(R).mWater; });
    }
    if (L.HasQeReq) {
        Rows.Header(UseCOP() ? "System cooling COP (COSP)" : "System cooling EER (EERS)");
        Rows.Perf("LT", [](const TRPResult& R) { return R.QeDelTotLT; }, [](const TRPResult& R) { return R.WTotLT; },
                  LT);
        Rows.Perf("MT", [](const TRPResult& R) { return R.QeDelTotMT; }, [](const TRPResult& R) { return R.WTotMT; });
        // The total is formed from the useful cooling and the whole consumption. It is neither the
        // sum nor the mean of the two stage ratios above.
        Rows.Perf("Total", [](const TRPResult& R) { return R.QeDelUseful; }, [](const TRPResult& R) { return R.WTot; });
    }
    if (L.HasQcReq) {
        Rows.Header("System heating COP (COSP)");
        Rows.Perf("LT", [](const TRPResult& R) { return R.QcDelTotLT; }, [](const TRPResult& R) { return R.WTotLT; },
                  LT);
        Rows.Perf("MT", [](const TRPResult& R) { return R.QcDelTotMT; }, [](const TRPResult& R) { return R.WTotMT; });
        Rows.Perf("Total", [](const TRPResult& R) { return R.QcDelUseful; }, [](const TRPResult& R) { return R.WTot; });
    }
    SavingsRows(Rows);

    Rows.Header("Additional information");
    Rows.Temp("Evaporation temperature LT", [](const TRPResult& R) { return WL(R).TeCalc; }, LT);
    Rows.Temp("Evaporation temperature MT", [](const TRPResult& R) { return W(R).TeCalc; });
    // A flooded MT stage gets no intermediate temperature although its cycle is transcritical; the
    // gas cooler rows below do not depend on that.
    if (L.HasTransCritCycle && !L.HasFloodedMT) {
        Rows.Temp("Intermediate temperature", [](const TRPResult& R) { return W(R).TInterm; });
    }
    if (L.HasTransCritCycle) {
        Rows.Pressure("Gas cooler pressure", [](const TRPResult& R) { return W(R).PgcCalc; });
        Rows.Temp("Gas cooler outlet temperature", [](const TRPResult& R) { return W(R).TgoCalc; });
    } else if (L.HasTwoOneStage || cascade) {
        Rows.Temp("Condensation temperature LT", [](const TRPResult& R) { return WL(R).TcCalc; }, LT);
        Rows.Temp("Condensation temperature MT", [](const TRPResult& R) { return W(R).TcCalc; });
    } else {
        Rows.Temp("Condensation temperature", [](const TRPResult& R) { return W(R).TcCalc; });
    }
    Rows.Heat("Heat loss LT compressor ", [](const TRPResult& R) { return WL(R).QComp; }, LT, 2);
    // The false merely fills the LT position so that the number of decimals can be given: two here
    // in place of the default one.
    Rows.Heat("Heat loss MT compressor", [](const TRPResult& R) { return W(R).QComp; }, false, 2);
    if (L.HasParallelComp) {
        Rows.Heat("Heat loss parallel compressor", [](const TRPResult& R) { return W(R).QComp_it; }, false, 2);
    }
    Rows.Number("Isentropic efficiency LT compressor", [](const TRPResult& R) { return WL(R).EtaIs; }, LT);
    Rows.Number("Isentropic efficiency MT compressor", [](const TRPResult& R) { return W(R).EtaIs; });
    if (L.HasParallelComp) {
        Rows.Number("Isentropic efficiency parallel compressor", [](const TRPResult& R) { return W(R).EtaIs_it; });
    }
    Rows.Number("Volumetric efficiency LT compressor", [](const TRPResult& R) { return WL(R).EtaVol; }, LT);
    Rows.Number("Volumetric efficiency MT compressor", [](const TRPResult& R) { return W(R).EtaVol; });
    if (L.HasParallelComp) {
        Rows.Number("Volumetric efficiency parallel compressor", [](const TRPResult& R) { return W(R).EtaVol_it; });
    }
    EjectorAndPinchRows(Rows);
}

// The counterpart for systems with one stage. That stage is held in the MT fields and in the MT
// weighted results, so the captions drop the suffix and no row is marked LT.
void TRPResultPage::SingleStageLayout(TRows& Rows) const
{
    const TRPResultList& L = FRPResultList;
    auto hundred = [](const TRPResult&) { return 100.0; };
    auto one = [](const TRPResult&) { return 1.0; };

    Rows.Header("Mechanical capacities");
    if (L.HasQeReq) {
        Rows.Cool("Delivered cooling capacity", [](const TRPResult& R) { return R.QeDelTotMT; });
        Rows.Fulfilment("Cooling capacity fulfilment [%]", [](const TRPResult& R) { return R.QeDelTotMT; },
                        [](const TRPResult& R) { return R.QeReqTotMT; });
    }
    if (L.HasQcReq) {
        Rows.Heat("Delivered heating capacity", [](const TRPResult& R) { return R.QcDelTotMT; });
        Rows.Fulfilment("Heating capacity fulfilment [%]", [](const TRPResult& R) { return R.QcDelTotMT; },
                        [](const TRPResult& R) { return R.QcReqTotMT; });
    }
    Rows.Pct("Pack capacity", [](const TRPResult& R) { return W(R).PackCompCap; }, hundred);
    if (L.HasParallelComp) {
        Rows.Pct("Parallel pack capacity", [](const TRPResult& R) { return W(R).PackCompCap_it; }, hundred);
    }
    if (!L.HasQcReq) {
        Rows.Heat(L.HasTransCritCycle ? "Gas cooler capacity" : "Condenser capacity",
                  [](const TRPResult& R) { return R.QcDelTotMT; });
    }
    if (!L.HasQeReq && L.HasBackupBoiler) {
        Rows.Pct("Auxiliary heater", [](const TRPResult& R) { return R.BackupBoilerCap; }, one);
    }
    if (!L.HasQeReq) {
        Rows.Cool("Cooling capacity", [](const TRPResult& R) { return R.QeDelTotMT; });
    }
    // The same rule as in the two-stage layout: the mechanical share is listed once another source
    // of cooling stands beside it.
    const bool freeOrGround = L.HasFreeCoolingMT || L.HasGWCooling;
    if (freeOrGround || L.HasHeatRecoveryMT) {
        Rows.Header("Auxiliary capacities");
    }
    if (L.HasFreeCoolingMT) {
        Rows.Cool("Free cooling", [](const TRPResult& R) { return R.QeDelFreeMT; });
    }
    if (L.HasGWCooling) {
        Rows.Cool("Groundwater cooling", [](const TRPResult& R) { return R.QeDelGroundMT; });
    }
    if (freeOrGround) {
        Rows.Cool("Mechanical cooling", [](const TRPResult& R) { return R.QeDelMechMT; });
    }
    if (L.HasHeatRecoveryMT) {
        Rows.Heat("Heat recovery", [](const TRPResult& R) { return R.QHRMT; });
    }

    Rows.Header("Power consumption");
    Rows.Power("Main Compressor", [](const TRPResult& R) { return R.WCompMT; });
    if (L.HasParallelComp) {
        Rows.Power("Parallel compressor", [](const TRPResult& R) { return R.WCompMT_pc; });
    }
    if (L.HasCondenserPump) {
        Rows.Power("Condenser pump", [](const TRPResult& R) { return W(R).WCondPump; });
    }
    if (L.HasCondenserFan) {
        Rows.Power("Condenser fan", [](const TRPResult& R) { return W(R).WCondFan; });
    }
    if (L.HasFloodedMT) {
        Rows.Power("Forced circulation pump", [](const TRPResult& R) { return R.WRefPumpMT; });
    }
    if (L.HasIndirectMT) {
        Rows.Power("Secondary pump", [](const TRPResult& R) { return R.WSecPumpMT; });
    }
    if (Heating()) {
        const TBaseExternalHeatExchanger& e = EvaporatorOf(L.Properties());
        if (e.HasPump() || e.HasFan()) {
            Rows.Power(e.HasFan() && !e.HasPump() ? "Evaporator fan" : "Evaporator pump",
                       [](const TRPResult& R) { return R.WEvapMT; });
        }
    }
    if (L.HasFreeCoolingMT) {
        Rows.Power("Free cooling", [](const TRPResult& R) { return R.WFreeMT; });
    }
    if (L.HasGWCooling) {
        Rows.Power("Groundwater cooling", [](const TRPResult& R) { return R.WGroundMT; });
    }
    if (L.HasQcReq && L.HasBackupBoiler) {
        Rows.Power("Auxiliary heater", [](const TRPResult& R) { return R.WBackupBoiler; });
    }
    if (L.HasWaterUsage) {
        Rows.Header("Water consumption");
        Rows.MassFlow("Condenser", [](const TRPResult& R) { return W(R).mWater; });
    }
    const bool cop = UseCOP();
    if (L.HasQeReq) {
        Rows.Header(cop ? "COP cooling" : "EER cooling");
        Rows.Perf(cop ? "System cooling COP (COSP)" : "System cooling EER (EERS)",
                  [](const TRPResult& R) { return R.QeDelUseful; }, [](const TRPResult& R) { return R.WTot; });
    }
    if (L.HasQcReq) {
        Rows.Header("COP heating");
        Rows.Perf(cop ? "System heating COP (COSP)" : "System heating EER (EERS)",
                  [](const TRPResult& R) { return R.QcDelUseful; }, [](const TRPResult& R) { return R.WTot; });
    }
    SavingsRows(Rows);

    Rows.Header("Additional information");
    // A system with nothing but a boiler has no refrigerant cycle to describe. The page ends with
    // the bare header, and the ejector and pinch rows are passed over as well.
    if (L.HasBoilerOnly) {
        return;
    }
    Rows.Temp("Evaporation temperature", [](const TRPResult& R) { return W(R).TeCalc; });
    if (L.HasTransCritCycle) {
        Rows.Temp("Intermediate temperature", [](const TRPResult& R) { return W(R).TInterm; });
        Rows.Pressure("Gas cooler pressure", [](const TRPResult& R) { return W(R).PgcCalc; });
        Rows.Temp("Gas cooler outlet temperature", [](const TRPResult& R) { return W(R).TgoCalc; });
    } else {
        Rows.Temp("Condensation temperature", [](const TRPResult& R) { return W(R).TcCalc; });
    }
    Rows.Heat("Heat loss compressor", [](const TRPResult& R) { return W(R).QComp; }, false, 2);
    if (L.HasParallelComp) {
        Rows.Heat("Heat loss parallel compressor", [](const TRPResult& R) { return W(R).QComp_it; }, false, 2);
    }
    Rows.Number("Isentropic efficiency compressor", [](const TRPResult& R) { return W(R).EtaIs; });
    if (L.HasParallelComp) {
        Rows.Number("Isentropic efficiency parallel compressor", [](const TRPResult& R) { return W(R).EtaIs_it; });
    }
    Rows.Number("Volumetric efficiency compressor", [](const TRPResult& R) { return W(R).EtaVol; });
    if (L.HasParallelComp) {
        Rows.Number("Volumetric efficiency parallel compressor", [](const TRPResult& R) { return W(R).EtaVol_it; });
    }
    EjectorAndPinchRows(Rows);
}

void TRPResultPage::Layout(std::vector<TRow>& Into, bool ShapeOnly) const
{
    // Constructing the helper already empties the target, so whatever it held before is replaced
    // and not extended.
    TRows rows(*this, Into, ShapeOnly);
    if (FRPResultList.HasTwoStage) {
        TwoStageLayout(rows);
    } else {
        SingleStageLayout(rows);
    }
}

std::vector<TRPResultPage::TRow> TRPResultPage::Layout(bool ShapeOnly) const
{
    // For callers that need the rows once. Shape uses the overload above with a vector it keeps.
    std::vector<TRow> rows;
    Layout(rows, ShapeOnly);
    return rows;
}

// Turns a row into the text of column 0. Value rows are indented by four spaces to stand below
// their header. A temperature row, for example, becomes the indented caption, the unit in square
// brackets and a colon.
std::string TRPResultPage::Caption(const TRow& Row) const
{
    const std::string text = Tr(Row.Caption);
    switch (Row.Form) {
    case TForm::Header:
        return text;
    case TForm::Unit:
        // The unit is asked for when the caption is written, not when the row is laid out. After a
        // change of display unit the captions therefore have to be built again along with the
        // values.
        return "    " + text + " [" + (Row.Unit != nullptr ? Row.Unit() : std::string()) + "]:";
    case TForm::Percent:
        return "    " + text + " [%]:";
    case TForm::Dimensionless:
        return "    " + text + " [-]:";
    // These captions bring their own "[%]", so they get the indentation and nothing else.
    case TForm::Fulfilment:
        break;
    }
    return "    " + text;
}

// --- Building and filling -------------------------------------------------------

template <class TVisit>
void TRPResultPage::WalkCaptions(const std::vector<TRow>& Rows, TVisit&& Visit)
{
    // Row 0 holds the title cell, so the layout starts at row 1. After the walk the cursor equals
    // the number of rows including the title: 40 layout rows end at 41.
    FCurRow = 1;
    for (const TRow& row : Rows) {
        Visit(NextRow(), row);
    }
}

// Numbers the rows exactly as WalkCaptions does but visits the value rows alone. For a header
// followed by two values the captions go to rows 1, 2 and 3 and the values to rows 2 and 3. A
// header must still use up its row, or each value below it would slip up by one.
template <class TVisit>
void TRPResultPage::WalkValues(const std::vector<TRow>& Rows, TVisit&& Visit)
{
    FCurRow = 1;
    for (const TRow& row : Rows) {
        if (row.Form == TForm::Header) {
            SkipRow();
            continue;
        }
        Visit(NextRow(), row);
    }
}

void TRPResultPage::BuildResultPage()
{
    TvbkSortStringGrid& g = FSGResultGrid;
    // Merged cells, alignments and fixed rows are cleared along with the contents, because an
    // earlier build may have had its headers on other rows.
    g.Clear();
    g.ClearMerged();
    g.ClearAlign();
    g.ClearFixed();
    // One column more than there are results, for the captions.
    g.SetColCount(FRPResultList.Count() + 1);
    g.SetCells(0, 0, Tr("Update diagram and state points"));
    g.SetRowCount(kInitialRows);
    // The visitor must not move the cursor itself; marking a header relies on the cursor standing
    // exactly one past the row being written.
    WalkCaptions(Layout(), [this, &g](std::int32_t Row, const TRow& R) {
        g.SetCells(0, Row, Caption(R));
        if (R.Form == TForm::Header) {
            MarkFixedRow();
        }
    });
    // Brings the grid to its real length, which was not known before the walk: the cursor now
    // counts the title row and all captions.
    g.SetRowCount(FCurRow);
}

// Writes values and nothing else, so it relies on BuildResultPage having set the columns, the row
// count and the captions for the same list.
void TRPResultPage::DoFillResults()
{
    // One layout serves all columns, since its rows depend on the list and each formatter receives
    // the result to be shown.
    const std::vector<TRow> layout = Layout();
    // The counters restart with each fill, one per result.
    FWritten.assign(static_cast<std::size_t>(FRPResultList.Count()), 0);
    for (std::int32_t i = 0; i < FRPResultList.Count(); ++i) {
        // Taken by non-const reference because the savings rows store DE in the result while they
        // are being formatted.
        TRPResult& result = FRPResultList.GetItem(i);
        WalkValues(layout, [this, &result, i](std::int32_t Row, const TRow& R) {
            std::string text;
            try {
                // Reading a field can raise as well, before any formatter with its own handler is
                // reached. Catching here limits the loss to one empty cell, and the rest of the
                // column is still written.
                text = R.Value(result, i);
            } catch (const std::exception&) {
                text.clear();
            }
            FSGResultGrid.SetCells(i + 1, Row, text);
            // Counts cells written, including those left empty by a failure, so the count ends at
            // the number of value rows in the layout.
            ++FWritten[static_cast<std::size_t>(i)];
        });
    }
}

// Reports captions, headers and row numbers as a build and a fill would use them, but from the
// bare shape of the rows. The separate walker is needed because both walks reset the cursor, and
// this page's own cursor must stay where it is.
void TRPResultPage::Shape(TRPPageShape& Into) const
{
    // A copy walks: same grid and list, its own cursor; neither is written.
    TRPResultPage walker(FSGResultGrid, FRPResultList, FRefTotList, FShowSavings);
    // The rows are laid out into a kept vector to reuse its memory. In this mode they have no
    // formatters, so no pointer to the page remains in it.
    Layout(FShapeRows, true);
    Into.Captions.clear();
    Into.Headers.clear();
    walker.WalkCaptions(FShapeRows, [&Into](std::int32_t, const TRow& R) {
        Into.Captions.push_back(R.Caption);
        Into.Headers.push_back(R.Form == TForm::Header);
    });
    // Has to be read before the value walks below, which start the same cursor again at 1.
    Into.RowCount = walker.FCurRow;
    // One list of rows per result, as the fill writes one column per result. All of them come out
    // equal, and an empty result list leaves none.
    Into.ValueRows.resize(static_cast<std::size_t>(FRPResultList.Count()));
    for (std::vector<std::int32_t>& rows : Into.ValueRows) {
        // The lists may still hold the rows of an earlier call, since resizing keeps the existing
        // elements.
        rows.clear();
        walker.WalkValues(FShapeRows, [&rows](std::int32_t Row, const TRow&) { rows.push_back(Row); });
    }
}
