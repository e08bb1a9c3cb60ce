#include "DefaultCompressorSource.h"

#include "CRefrigWrapper.h"
#include "Zav.Base.MultiCurveFit.h"
#include "Zav.Base.StringList.h"
#include "Zav.Compressor.Polynomial.DelimitedText.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.TestCondition.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

const std::string& Field(const TSourceRow& Row, const char* Name)
{
    static const std::string empty;
    auto it = Row.find(Name);
    return it == Row.end() ? empty : it->second;
}

// A number of the table; an empty field gives Default.
double Number(const TSourceRow& Row, const char* Name, double Default)
{
    const std::string& s = Field(Row, Name);
    if (s.empty())
        return Default;
    std::size_t used = 0;
    const double v = std::stod(s, &used);
    if (used != s.size() || !std::isfinite(v))
        throw std::runtime_error(std::string("not a number in column ") + Name + ": " + s);
    return v;
}

bool HasNumber(const TSourceRow& Row, const char* Name)
{
    return !Field(Row, Name).empty();
}

// The column of coefficient I + 1: "C1" .. "C10". Appended piece by piece,
// which the optimised build's restrict check accepts.
std::string CoefficientName(int I)
{
    std::string name(1, 'C');
    name += std::to_string(I + 1);
    return name;
}

TCoeffArray Coefficients(const TSourceRow& Row)
{
    TCoeffArray c{};
    for (int i = 0; i < 10; ++i) {
        const std::string name = CoefficientName(i);
        c[i] = Number(Row, name.c_str(), 0.0);
    }
    return c;
}

// The last row of a regime and quantity in a unit and a second variable,
// with temperatures in degrees Celsius; nullptr when there is none.
const TSourceRow* FindRow(const std::vector<TSourceRow>& Rows, const char* Regime, const char* Quantity,
                          const char* Unit, const char* X2)
{
    const TSourceRow* found = nullptr;
    for (const TSourceRow& r : Rows)
        if (Field(r, "regime") == Regime && Field(r, "quantity") == Quantity && Field(r, "unit") == Unit &&
            Field(r, "x2_variable") == X2 && Field(r, "temp_unit") == "degC")
            found = &r;
    return found;
}

bool Contains(const std::string& Text, const char* Part)
{
    return Text.find(Part) != std::string::npos;
}

// The product line that the source's name gives (the EnergyPlus names of
// Copeland compressors carry it), written as the series of the record.
std::string SeriesFromId(const std::string& Id)
{
    static const std::pair<const char*, const char*> kLines[] = {
        {"EP-COPELAND-DISCUS-", "Discus"},
        {"EP-COPELAND-SCROLL-", "Scroll"},
        {"EP-COPELAND-COPELAWELD-", "Copelaweld"},
        {"EP-COPELAND-COPELAMETIC-", "Copelametic"},
        {"EP-CARLYLE-06D", "06D"},
        {"EP-CARLYLE-06E", "06E"},
    };
    for (const auto& [prefix, series] : kLines)
        if (Id.rfind(prefix, 0) == 0)
            return series;
    return {};
}

// The record's name: the model, and for Carlyle, whose models the source
// gives once per temperature class (06DR820 low and medium), the class from
// the id's end, so that each curve set has an identity of its own.
std::string RecordName(const TSourceRow& First)
{
    const std::string& model = Field(First, "model");
    if (!Contains(Field(First, "manufacturer"), "Carlyle"))
        return model;
    static const std::pair<const char*, const char*> kClasses[] = {
        {"-LOW", "low temperature"}, {"-MED", "medium temperature"}, {"-HIGH", "high temperature"}};
    const std::string& id = Field(First, "id");
    for (const auto& [suffix, name] : kClasses) {
        const std::string end(suffix);
        if (id.size() > end.size() && id.compare(id.size() - end.size(), end.size(), end) == 0)
            return model + " (" + name + ")";
    }
    return model;
}

// The manufacturer as the database shows it; one source names none and
// gives only the maker's model designation.
std::string ManufacturerName(const std::string& Text)
{
    if (Contains(Text, "Copeland"))
        return "Copeland";
    if (Contains(Text, "Bitzer"))
        return "Bitzer";
    return Text;
}

std::string ReferenceText(const TSourceRow& Row)
{
    const std::string& source = Field(Row, "source");
    std::string text = source;
    if (Contains(source, "EnergyPlus"))
        text +=
            " (Database developed by CDH Energy Corp., Cazenovia, NY, Used by permission; EnergyPlus, "
            "Copyright (c) 1996-2025, The Board of Trustees of the University of Illinois, The Regents of "
            "the University of California, through Lawrence Berkeley National Laboratory, Oak Ridge National "
            "Laboratory, managed by UT-Battelle, Alliance for Sustainable Energy, LLC, and other "
            "contributors; BSD-3-Clause)";
    else if (Contains(source, "Thermocycle"))
        text += " (MIT licence, Copyright (c) 2018 Thermodynamics Laboratory (University of Liege))";
    else if (Contains(source, "python-hvac"))
        text += " (MIT licence, Copyright (c) 2023 Tom Christiaens)";
    else if (Contains(source, "RefrigerationToolbox"))
        text += " (MIT licence, Copyright (c) 2026, Kai Liersch)";
    // A rating point the source does not state but the data's notes infer
    // is named as inferred, with the curve set's name in the source.
    const std::string& notes = Field(Row, "notes");
    if (Contains(notes, "rating point inferred")) {
        const std::string tag = "source name ";
        const std::size_t at = notes.find(tag);
        if (at != std::string::npos) {
            const std::size_t end = notes.find(';', at);
            text += "; " + notes.substr(at, end == std::string::npos ? std::string::npos : end - at);
        }
        text += "; rating point inferred from the fit, not stated in the source";
    }
    return text;
}

TTestApplication ApplicationOf(double Te)
{
    if (Te <= -20.0)
        return taLBP;
    if (Te < 5.0)
        return taMBP;
    return taHBP;
}

// The rating condition the polynomials refer to: the stated suction-gas
// temperature or superheat and the stated subcooling at the stated rating
// point. Where the standard's own condition is the same, the standard is
// named. Without any stated value the record keeps its default condition.
void SetRatingCondition(TvbkCompressorPolynomial& Comp, const TSourceRow& Row, const TSourceRow* RatingPoint)
{
    const bool stated = HasNumber(Row, "rating_superheat_K") || HasNumber(Row, "rating_suction_gas_temp_C") ||
                        HasNumber(Row, "rating_subcooling_K") || HasNumber(Row, "rating_liquid_temp_C");
    if (!stated)
        return;
    const TTestCondition current = Comp.TestCondition();
    double Te = current.Te;
    double Tc = current.Tc;
    if (RatingPoint) {
        Te = Number(*RatingPoint, "Te_C", Te);
        Tc = Number(*RatingPoint, "x2", Tc);
    }
    const double DTsh = Number(Row, "rating_superheat_K", -300.0);
    const double T1 = Number(Row, "rating_suction_gas_temp_C", -300.0);
    double DTsc = Number(Row, "rating_subcooling_K", -300.0);
    if (DTsc <= -273.0 && HasNumber(Row, "rating_liquid_temp_C"))
        DTsc = Tc - Number(Row, "rating_liquid_temp_C", Tc);
    if (DTsc <= -273.0)
        DTsc = 0.0;
    const TTestApplication app = ApplicationOf(Te);

    TTestCondition custom;
    MakeTestCondition(custom, "", tcCustom, app, Te, DTsh, T1, Tc, DTsc, false);
    TTestCondition standard;
    MakeTestCondition(standard, "", tcARI, app, -300.0, -300.0, -300.0, -300.0, -300.0, false);
    // The sources print the standard's temperatures rounded (18.3 for 65 F).
    auto close = [](double a, double b) { return std::fabs(a - b) < 0.05; };
    const bool isStandard = standard.TestApplication == app && close(standard.Te, Te) &&
                            close(standard.Tc, Tc) && close(standard.T1, T1) && close(standard.DTsh, DTsh) &&
                            close(standard.DTsc, DTsc);
    Comp.SetTestCondition(isStandard ? standard : custom);
}

struct TMotorKind {
    TCompressorType Type;
    TMotorConfiguration Motor;
};

bool MotorKindOf(const std::string& Text, TMotorKind& Kind)
{
    if (Contains(Text, "reciprocating")) {
        Kind.Type = ctReciprocating;
        if (Contains(Text, "semi-hermetic"))
            Kind.Motor = mcSemiHermetic;
        else if (Contains(Text, "hermetic"))
            Kind.Motor = mcHermetic;
        else if (Contains(Text, "open"))
            Kind.Motor = mcOpen;
        else
            Kind.Motor = mcSemiHermetic;
        return true;
    }
    if (Contains(Text, "scroll")) {
        // Refrigeration scroll compressors are hermetic; the sources give
        // only the word "scroll".
        Kind.Type = ctScroll;
        Kind.Motor = mcHermetic;
        return true;
    }
    return false;
}

// The identity and kind of a record from the compressor's first row:
// manufacturer, model, series, refrigerant, type and motor, source, date and
// mains frequency. False, with Reason, for a type or a frequency that a
// record cannot hold.
bool SetIdentity(TvbkCompressorPolynomial& Comp, const TSourceRow& First, std::string& Reason)
{
    TMotorKind kind{};
    if (Field(First, "type").empty()) {
        Reason = "the source states no compressor type";
        return false;
    }
    if (!MotorKindOf(Field(First, "type"), kind)) {
        Reason = "compressor type \"" + Field(First, "type") + "\" not known";
        return false;
    }
    Comp.SetManufacturer(ManufacturerName(Field(First, "manufacturer")));
    Comp.SetName(RecordName(First));
    Comp.SetCategory(SeriesFromId(Field(First, "id")));
    Comp.SetRNumber(Field(First, "refrigerant"));
    Comp.SetCompressorType(kind.Type);
    Comp.SetMotorConfiguration(kind.Motor);
    // No source states the number of cylinders.
    Comp.SetNCylinders(0);
    Comp.SetReference(ReferenceText(First));
    Comp.SetDataDate(DefaultDataDate);

    const std::string& hz = Field(First, "frequency_Hz");
    if (hz == "60") {
        Comp.SetFrequency(f60);
    } else if (hz == "50") {
        Comp.SetFrequency(f50);
    } else if (hz.empty()) {
        // No mains frequency and no drive stated: the identity carries no
        // frequency and the drive is unknown, not a built-in converter.
        Comp.SetIgnoreFrequency(true);
        Comp.SetDriveKnown(false);
    } else {
        Reason = "mains frequency " + hz + " Hz";
        return false;
    }
    return true;
}

// The volumetric efficiency per m3/s of displacement at the rating point:
// the record's own evaluation with a displacement of 1 m3/s.
double RatingEtaVolPerDisplacement(TvbkCompressorPolynomial& Comp)
{
    const TTestCondition& tc = Comp.TestCondition();
    Comp.SetV_disp_cat(1.0);
    double DTsh = tc.DTsh;
    double Qe = 0, W = 0, fQ = 0, SpeedCur = 0, ICur = 0, CosPhi = 0, EtaIs = 0, EtaVol = 0, EtaVolInj = 0,
           VDisp = 0, Pf = 0, mDotSuc = 0, mDotInj = 0;
    Comp.CompEfficiency(tc.Te, tc.Tc, DTsh, tc.DTsc, Qe, W, fQ, SpeedCur, ICur, CosPhi, EtaIs, EtaVol,
                        EtaVolInj, VDisp, Pf, mDotSuc, mDotInj);
    Comp.SetV_disp_cat(0.0);
    if (!std::isfinite(EtaVol) || EtaVol <= 0.0 || !std::isfinite(mDotSuc) || mDotSuc <= 0.0 ||
        !std::isfinite(EtaIs) || EtaIs <= 0.0)
        return -1.0;
    return EtaVol;
}

// The catalogue displacement that gives the default volumetric efficiency
// at the rating point. False, with Reason, when the properties there fail.
bool SetRatingDisplacement(TvbkCompressorPolynomial& Comp, std::string& Reason)
{
    const double etaVolPerM3s = RatingEtaVolPerDisplacement(Comp);
    if (etaVolPerM3s <= 0.0) {
        Reason = "the properties of " + Comp.RNumber() + " are not available at the rating point";
        return false;
    }
    Comp.SetV_disp_cat(etaVolPerM3s / DefaultRatingEtaVol);
    return true;
}

// The envelope of a rectangular range (Tc in bar for a transcritical record).
void SetRectangleEnvelope(TvbkCompressorPolynomial& Comp, double TeMin, double TeMax, double TcMin,
                          double TcMax)
{
    TvbkCompressorEnvelope envelope;
    envelope.AddPoint(TeMin, TcMin);
    envelope.AddPoint(TeMax, TcMin);
    envelope.AddPoint(TeMax, TcMax);
    envelope.AddPoint(TeMin, TcMax);
    Comp.SetEnvelope(envelope);
}

// ---- transcritical records -----------------------------------------------------------

constexpr double kPaPerBar = 100000.0;
constexpr double kKelvin = 273.15;
// The spacing of the grid on which the mass flow is derived and fitted.
constexpr double kGridStepTe = 1.0;   // K
constexpr double kGridStepPgc = 1.0;  // bar
constexpr double kGridStepTc = 1.0;   // K
// The subcritical curves are taken up to this far below the critical
// temperature: nearer to it the saturated liquid's enthalpy rises so
// steeply that the mass flows derived from the curves turn up again.
constexpr double kSubcriticalMarginK = 2.0;
// A subcritical point needs this much lift (condensing above evaporating
// temperature) to be an operating point of a compressor.
constexpr double kMinLiftK = 5.0;
// The transcritical points end at this gas-cooler pressure: up to the
// 120 bar limit of some curves the derived mass flow bends at the 100 bar
// outlet state more than a cubic in the pressure follows together with the
// subcritical curves.
constexpr double kTranscriticalMaxBar = 100.0;
// The reweighted fits of a transcritical record's mass flow and power.
constexpr int kLawsonPasses = 80;

// The gas-cooler outlet states on which the limits of the transcritical
// curves lie: every enthalpy limit that the capacity curves print is the
// source's tabulated enthalpy of one of these states, and the power curves
// span the same pressures (data/compressors/README.md, "Reference state of
// the transcritical capacity curves"). Between them the outlet temperature
// is taken linear in the pressure.
struct TGasCoolerOutletState {
    double hSource;  // J/kg, as the curves print it
    double pBar;
    double TC;
};
constexpr TGasCoolerOutletState kOutletStates[] = {
    {291650.0, 75.0, 30.0}, {313040.0, 100.0, 40.0}, {336410.0, 120.0, 50.0}};
constexpr int kOutletStateCount = static_cast<int>(std::size(kOutletStates));

// The state whose printed enthalpy and pressure these limits are; -1 when
// none is.
int OutletStateIndex(double hSource, double pBar)
{
    for (int i = 0; i < kOutletStateCount; ++i)
        if (std::fabs(kOutletStates[i].hSource - hSource) < 0.5 &&
            std::fabs(kOutletStates[i].pBar - pBar) < 1e-9)
            return i;
    return -1;
}

// The outlet temperature (degrees Celsius) at the gas-cooler pressure p
// (bar), linear between the two states around it.
double OutletTemperature(double pBar)
{
    int i = 0;
    while (i + 2 < kOutletStateCount && pBar > kOutletStates[i + 1].pBar)
        ++i;
    const TGasCoolerOutletState& a = kOutletStates[i];
    const TGasCoolerOutletState& b = kOutletStates[i + 1];
    return a.TC + (b.TC - a.TC) * (pBar - a.pBar) / (b.pBar - a.pBar);
}

// Evenly spaced values from Low to High, both included, at most Step apart.
std::vector<double> GridValues(double Low, double High, double Step)
{
    const int n = std::max(1, static_cast<int>(std::ceil((High - Low) / Step - 1e-9)));
    std::vector<double> values;
    for (int i = 0; i <= n; ++i)
        values.push_back(i == n ? High : Low + (High - Low) * i / n);
    return values;
}

std::string Fixed(double Value, int Decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", Decimals, Value);
    return text;
}

std::string GridPoint(double Te, double Pgc)
{
    return "Te " + Fixed(Te, 1) + " C, " + Fixed(Pgc, 1) + " bar";
}

// The gas-cooler outlet temperature of the rating as the rating check
// states it ("Tgco=25 C"); -300 when it does not.
double RatedOutletTemperature(const TSourceRow& RatingPoint)
{
    const std::string& basis = Field(RatingPoint, "basis");
    const std::size_t at = basis.find("Tgco=");
    if (at == std::string::npos)
        return -300.0;
    try {
        return std::stod(basis.substr(at + 5));
    } catch (const std::exception&) {
        return -300.0;
    }
}

// The suction enthalpy (J/kg) at Te (degrees Celsius) and the rating's
// superheat or suction gas temperature, as the evaluation takes it.
double RatingSuctionEnthalpy(TRefrigerantWrapper& Refrig, const TTestCondition& Rating, double Te)
{
    const double TeK = Te + kKelvin;
    const double pe = Refrig.PDewT(TeK);
    const double T1 = std::max(Rating.T1 > -273.0 ? Rating.T1 + kKelvin : TeK + Rating.DTsh, TeK);
    return Refrig.HTV(T1, Refrig.VTP(T1, pe, 1, -1.0), 1);
}

bool IsProperty(double X)
{
    return std::isfinite(X) && X > NotDefValue / 2.0;
}

// One point of the published curves of a transcritical record.
struct TSourcePoint {
    double Te;        // degrees Celsius
    double Pgc;       // bar: the gas-cooler pressure, or the saturation pressure of the condensing temperature
    double MassFlow;  // kg/h
    double Power;     // W
    bool Subcritical;
};

// The ten coefficients that minimise sum Weights[i] (poly(X[i]) - Y[i])^2:
// Householder reflections of the weighted design matrix, its columns scaled
// to unit length first (the cubes of the pressure are a million times the
// constant term). False when the terms are not independent on the points.
bool WeightedPolyLeastSquares(const std::vector<TCurveFitPoint>& X, const std::vector<double>& Y,
                              const std::vector<double>& Weights, std::vector<double>& A)
{
    constexpr int m = 10;
    const std::size_t n = X.size();
    std::vector<std::array<double, m>> q(n);
    std::vector<double> b(n);
    std::array<double, m> scale{};
    for (std::size_t i = 0; i < n; ++i) {
        const double w = std::sqrt(Weights[i]);
        PolyGradient(X[i], {}, m, q[i]);
        for (int k = 0; k < m; ++k) {
            q[i][k] *= w;
            scale[k] += q[i][k] * q[i][k];
        }
        b[i] = w * Y[i];
    }
    for (int k = 0; k < m; ++k) {
        if (!(scale[k] > 0.0))
            return false;
        scale[k] = std::sqrt(scale[k]);
        for (auto& row : q)
            row[k] /= scale[k];
    }
    for (int k = 0; k < m; ++k) {
        double norm = 0.0;
        for (std::size_t i = k; i < n; ++i)
            norm += q[i][k] * q[i][k];
        norm = std::sqrt(norm);
        if (!(norm > 1e-12))
            return false;
        const double alpha = q[k][k] > 0.0 ? -norm : norm;
        // v = column k below the diagonal minus alpha e_k, kept in place.
        q[k][k] -= alpha;
        double vv = 0.0;
        for (std::size_t i = k; i < n; ++i)
            vv += q[i][k] * q[i][k];
        for (int j = k + 1; j < m; ++j) {
            double dot = 0.0;
            for (std::size_t i = k; i < n; ++i)
                dot += q[i][k] * q[i][j];
            const double f = 2.0 * dot / vv;
            for (std::size_t i = k; i < n; ++i)
                q[i][j] -= f * q[i][k];
        }
        double dot = 0.0;
        for (std::size_t i = k; i < n; ++i)
            dot += q[i][k] * b[i];
        const double f = 2.0 * dot / vv;
        for (std::size_t i = k; i < n; ++i)
            b[i] -= f * q[i][k];
        q[k][k] = alpha;
    }
    A.assign(m, 0.0);
    for (int k = m - 1; k >= 0; --k) {
        double sum = b[k];
        for (int j = k + 1; j < m; ++j)
            sum -= q[k][j] * A[j];
        A[k] = sum / q[k][k];
    }
    for (int k = 0; k < m; ++k)
        A[k] /= scale[k];
    return std::all_of(A.begin(), A.end(), [](double v) { return std::isfinite(v); });
}

// Fits the ten coefficients in (Te, bar) to one quantity of the points so
// that the largest relative deviation is made small: weighted least squares
// of the relative deviations (weights 1 / value^2), reweighted by Lawson's
// rule (each point's weight times its deviation), which tends to the fit
// of the smallest largest deviation; the best of the passes is kept.
// Residual takes the largest relative deviation of each regime. False,
// with Reason, when the terms cannot be fitted, when the fitted value is
// not positive at a point or when it deviates from a point by more than
// MaxTranscriticalFitResidual.
bool FitSourcePoints(const std::vector<TSourcePoint>& Points, double TSourcePoint::*Quantity, TCoeffArray& Coeff,
                     TFitResidual& Residual, const char* What, std::string& Reason)
{
    const std::size_t n = Points.size();
    std::vector<TCurveFitPoint> x;
    std::vector<double> y, lawson(n, 1.0 / static_cast<double>(n));
    for (const TSourcePoint& p : Points) {
        TCurveFitPoint v{};
        v[0] = p.Te;
        v[1] = p.Pgc;
        x.push_back(v);
        y.push_back(p.*Quantity);
    }
    std::vector<double> a, best;
    double bestLargest = 0.0;
    for (int pass = 0; pass < kLawsonPasses; ++pass) {
        std::vector<double> weights(n);
        for (std::size_t i = 0; i < n; ++i)
            weights[i] = lawson[i] / (y[i] * y[i]);
        if (!WeightedPolyLeastSquares(x, y, weights, a)) {
            if (pass == 0) {
                Reason = std::string("the ") + What + " cannot be fitted on the points";
                return false;
            }
            break;
        }
        double largest = 0.0, sum = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            const double r = std::fabs(PolyValue(x[i], a) - y[i]) / y[i];
            largest = std::max(largest, r);
            lawson[i] *= r;
            sum += lawson[i];
        }
        if (best.empty() || largest < bestLargest) {
            best = a;
            bestLargest = largest;
        }
        if (!(sum > 0.0))
            break;
        // No weight falls to nothing, so that every point stays in the fit.
        for (double& u : lawson)
            u = std::max(u / sum, 1e-9 / static_cast<double>(n));
    }
    a = best;
    std::copy(a.begin(), a.end(), Coeff.begin());
    Residual = TFitResidual{};
    for (const TSourcePoint& p : Points) {
        TCurveFitPoint v{};
        v[0] = p.Te;
        v[1] = p.Pgc;
        const double value = PolyValue(v, a);
        if (!(value > 0.0)) {
            Reason = std::string("the fitted ") + What + " is not positive at " + GridPoint(p.Te, p.Pgc);
            return false;
        }
        const double r = std::fabs(value - p.*Quantity) / (p.*Quantity);
        TFitResidualAt& at = p.Subcritical ? Residual.Subcritical : Residual.Transcritical;
        if (r > at.Residual)
            at = {r, p.Te, p.Pgc};
    }
    Residual.Largest = std::max(Residual.Subcritical.Residual, Residual.Transcritical.Residual);
    if (!(Residual.Largest <= MaxTranscriticalFitResidual)) {
        const TFitResidualAt& worst =
            Residual.Subcritical.Residual >= Residual.Transcritical.Residual ? Residual.Subcritical
                                                                             : Residual.Transcritical;
        Reason = std::string("the fitted ") + What + " deviates by " + Fixed(100.0 * worst.Residual, 3) +
                 " % from the published curves at " + GridPoint(worst.Te, worst.Pgc);
        return false;
    }
    return true;
}

}  // namespace

std::vector<TSourceRow> ReadSourceTable(const std::string& FileName)
{
    std::ifstream in(FileName, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + FileName);
    std::string line;
    std::vector<std::string> header;
    std::vector<TSourceRow> rows;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        std::vector<std::string> fields = SplitDelimitedLine(line, ',', '"');
        if (header.empty()) {
            header = std::move(fields);
            continue;
        }
        if (fields.size() != header.size())
            throw std::runtime_error(FileName + ": a row has " + std::to_string(fields.size()) +
                                     " fields, the header " + std::to_string(header.size()));
        TSourceRow row;
        for (std::size_t i = 0; i < header.size(); ++i)
            row[header[i]] = fields[i];
        rows.push_back(std::move(row));
    }
    if (header.empty())
        throw std::runtime_error(FileName + " is empty");
    return rows;
}

std::unique_ptr<TvbkCompressorPolynomial> MakeDefaultCompressor(const std::vector<TSourceRow>& Rows,
                                                                const TSourceRow* RatingPoint,
                                                                std::string& Reason)
{
    Reason.clear();
    const TSourceRow* capacity = FindRow(Rows, "subcritical", "capacity", "W", "Tc");
    const TSourceRow* power = FindRow(Rows, "subcritical", "power", "W", "Tc");
    const TSourceRow* current = FindRow(Rows, "subcritical", "current", "A", "Tc");
    if (!capacity || !power) {
        Reason = "no capacity and power polynomial in saturated evaporating and condensing temperature";
        return nullptr;
    }
    const TSourceRow& first = *capacity;
    auto comp = std::make_unique<TvbkCompressorPolynomial>();
    if (!SetIdentity(*comp, first, Reason))
        return nullptr;

    SetRatingCondition(*comp, first, RatingPoint);

    comp->DefineCapacitySteps(1, 100.0, 100.0);
    comp->QeElement().SetDataFactor(1);
    comp->QeElement().DefineCoeff(1, Coefficients(*capacity));
    comp->WElement().SetDataFactor(1);
    comp->WElement().DefineCoeff(1, Coefficients(*power));
    if (current)
        comp->IElement().DefineCoeff(1, Coefficients(*current));

    if (HasNumber(first, "Te_min") && HasNumber(first, "Te_max") && HasNumber(first, "Tc_min") &&
        HasNumber(first, "Tc_max")) {
        double teMin = Number(first, "Te_min", 0.0), teMax = Number(first, "Te_max", 0.0);
        double tcMin = Number(first, "Tc_min", 0.0), tcMax = Number(first, "Tc_max", 0.0);
        // The maker rates the compressor at its rating point, so the range
        // holds it: the high-temperature Copeland ratings lie at 54.4 C
        // condensing, above the printed range of 48.9 C, and the polynomials
        // reproduce them there.
        if (RatingPoint) {
            const double te = Number(*RatingPoint, "Te_C", teMin), tc = Number(*RatingPoint, "x2", tcMin);
            teMin = std::min(teMin, te);
            teMax = std::max(teMax, te);
            tcMin = std::min(tcMin, tc);
            tcMax = std::max(tcMax, tc);
        }
        SetRectangleEnvelope(*comp, teMin, teMax, tcMin, tcMax);
    }

    if (!SetRatingDisplacement(*comp, Reason))
        return nullptr;
    return comp;
}

std::unique_ptr<TvbkCompressorPolynomial> MakeDefaultTranscriticalCompressor(
    const std::vector<TSourceRow>& Rows, const TSourceRow* RatingPoint, TTranscriticalFit& Fit,
    std::string& Reason)
{
    Reason.clear();
    Fit = TTranscriticalFit{};
    const TSourceRow* capacity = FindRow(Rows, "transcritical", "capacity", "W", "h_gco_J_per_kg");
    const TSourceRow* power = FindRow(Rows, "transcritical", "power", "W", "p_gc_Pa");
    if (!capacity || !power) {
        Reason =
            "no transcritical capacity curve in gas-cooler outlet enthalpy and power curve in gas-cooler "
            "pressure";
        return nullptr;
    }
    const TSourceRow* subCapacity = FindRow(Rows, "subcritical", "capacity", "W", "Tc");
    const TSourceRow* subPower = FindRow(Rows, "subcritical", "power", "W", "Tc");
    if (!subCapacity || !subPower) {
        Reason = "no subcritical capacity and power polynomial beside the transcritical curves";
        return nullptr;
    }
    Fit.Id = Field(*capacity, "id");
    auto comp = std::make_unique<TvbkCompressorPolynomial>();
    if (!SetIdentity(*comp, *capacity, Reason))
        return nullptr;
    comp->SetName(Field(*capacity, "model") + TranscriticalNameSuffix);
    comp->SetTranscritical(true);
    comp->SetQeContainsM(true);

    // The ranges: the evaporating temperatures that both regimes' curves
    // cover, the condensing temperatures of the subcritical curves below the
    // critical point, and the gas-cooler pressures between the outlet states
    // that the transcritical limits lie on.
    for (const TSourceRow* r : {capacity, power})
        for (const char* column : {"Te_min", "Te_max", "x2_min", "x2_max"})
            if (!HasNumber(*r, column)) {
                Reason = std::string("the transcritical curves state no ") + column;
                return nullptr;
            }
    for (const TSourceRow* r : {subCapacity, subPower})
        for (const char* column : {"Te_min", "Te_max", "Tc_min", "Tc_max"})
            if (!HasNumber(*r, column)) {
                Reason = std::string("the subcritical curves state no ") + column;
                return nullptr;
            }
    double teMin = -1e300, teMax = 1e300;
    for (const TSourceRow* r : {capacity, power, subCapacity, subPower}) {
        teMin = std::max(teMin, Number(*r, "Te_min", 0.0));
        teMax = std::min(teMax, Number(*r, "Te_max", 0.0));
    }

    const int low =
        OutletStateIndex(Number(*capacity, "x2_min", 0.0), Number(*power, "x2_min", 0.0) / kPaPerBar);
    const int high =
        OutletStateIndex(Number(*capacity, "x2_max", 0.0), Number(*power, "x2_max", 0.0) / kPaPerBar);
    if (low < 0 || high <= low || !(teMax > teMin)) {
        Reason = "the limits of the transcritical curves lie on no known gas-cooler outlet states";
        return nullptr;
    }
    const double pTransMin = kOutletStates[low].pBar;
    const double pMax = std::min(kOutletStates[high].pBar, kTranscriticalMaxBar);

    TRefrigerantWrapper& refrig = comp->GetRefrigerant();
    const double tCritical = refrig.TCK() - kKelvin;
    const double tcMin = std::max(Number(*subCapacity, "Tc_min", 0.0), Number(*subPower, "Tc_min", 0.0));
    const double tcMax = std::min({Number(*subCapacity, "Tc_max", 0.0), Number(*subPower, "Tc_max", 0.0),
                                   tCritical - kSubcriticalMarginK});
    if (!(tcMax > tcMin) || !(teMax > teMin)) {
        Reason = "the subcritical curves cover no condensing temperature below the critical point";
        return nullptr;
    }
    const double pMin = refrig.PDewT(tcMin + kKelvin) / kPaPerBar;
    if (!IsProperty(pMin) || !(pMin < pTransMin)) {
        Reason = "no saturation pressure at the lowest condensing temperature of the subcritical curves";
        return nullptr;
    }

    // The rating: evaporating temperature, gas-cooler pressure and outlet
    // temperature of the stated nominal values, at the curves' superheat.
    const double tgoRated = RatingPoint ? RatedOutletTemperature(*RatingPoint) : -300.0;
    const double DTsh = Number(*capacity, "rating_superheat_K", -300.0);
    const double T1 = Number(*capacity, "rating_suction_gas_temp_C", -300.0);
    if (!RatingPoint || tgoRated <= -273.0 || !HasNumber(*RatingPoint, "Te_C") ||
        !HasNumber(*RatingPoint, "x2") || (DTsh <= -273.0 && T1 <= -273.0)) {
        Reason = "no transcritical rating point with gas-cooler outlet temperature and superheat";
        return nullptr;
    }
    const double teRated = Number(*RatingPoint, "Te_C", 0.0);
    TTestCondition rating;
    MakeTestCondition(rating, "", tcCustom, ApplicationOf(teRated), teRated, DTsh, T1,
                      Number(*RatingPoint, "x2", 0.0) / kPaPerBar, tgoRated, true);
    comp->SetTestCondition(rating);
    comp->DefineCapacitySteps(1, 100.0, 100.0);
    SetRectangleEnvelope(*comp, teMin, teMax, pMin, pMax);

    // The source points, in evaporating temperature and gas-cooler or
    // condensing pressure (bar): the suction mass flow (kg/h), the published
    // capacity over the refrigerating effect from the rating suction state to
    // the liquid the curve refers to, and the published power.
    const double subDTsc = std::max(0.0, Number(*subCapacity, "rating_subcooling_K", 0.0));
    TvbkCompressorPolyElement transCapacity, transPower, subCapacityPoly, subPowerPoly;
    for (auto [element, row] : {std::pair{&transCapacity, capacity}, std::pair{&transPower, power},
                                std::pair{&subCapacityPoly, subCapacity}, std::pair{&subPowerPoly, subPower}}) {
        element->SetCapacitySteps(1);
        element->DefineCoeff(1, Coefficients(*row));
    }
    const std::vector<double> tes = GridValues(teMin, teMax, kGridStepTe);
    std::vector<double> hSuction;
    for (double te : tes) {
        hSuction.push_back(RatingSuctionEnthalpy(refrig, comp->TestCondition(), te));
        if (!IsProperty(hSuction.back())) {
            Reason = "no suction state at Te " + Fixed(te, 1) + " C";
            return nullptr;
        }
    }
    std::vector<TSourcePoint> points;
    for (double tc : GridValues(tcMin, tcMax, kGridStepTc)) {
        const double pc = refrig.PDewT(tc + kKelvin);
        const double hLiquid = refrig.HBubT(tc + kKelvin - subDTsc, -1.0);
        for (std::size_t i = 0; i < tes.size(); ++i) {
            if (tc < tes[i] + kMinLiftK)
                continue;
            const double q = comp->EvalPoly(tes[i], tc, 1, subCapacityPoly);
            const double w = comp->EvalPoly(tes[i], tc, 1, subPowerPoly);
            const double effect = hSuction[i] - hLiquid;
            if (!IsProperty(pc) || !IsProperty(hLiquid) || !(q > 0.0) || !(w > 0.0) || !(effect > 0.0)) {
                Reason = "the subcritical curves give no positive mass flow and power at Te " +
                         Fixed(tes[i], 1) + " C, Tc " + Fixed(tc, 1) + " C";
                return nullptr;
            }
            points.push_back({tes[i], pc / kPaPerBar, q / effect * 3600.0, w, true});
        }
    }
    Fit.SubcriticalPoints = static_cast<int>(points.size());
    for (double p : GridValues(pTransMin, pMax, kGridStepPgc)) {
        const double hOutlet = refrig.HTP(OutletTemperature(p) + kKelvin, p * kPaPerBar, 0, -1.0);
        for (std::size_t i = 0; i < tes.size(); ++i) {
            const double q = comp->EvalPoly(tes[i], hOutlet, 1, transCapacity);
            const double w = comp->EvalPoly(tes[i], p * kPaPerBar, 1, transPower);
            const double effect = hSuction[i] - hOutlet;
            if (!IsProperty(hOutlet) || !(q > 0.0) || !(w > 0.0) || !(effect > 0.0)) {
                Reason = "the transcritical curves give no positive mass flow and power at " +
                         GridPoint(tes[i], p);
                return nullptr;
            }
            points.push_back({tes[i], p, q / effect * 3600.0, w, false});
        }
    }
    Fit.TranscriticalPoints = static_cast<int>(points.size()) - Fit.SubcriticalPoints;

    TCoeffArray massFlowCoeff{}, powerCoeff{};
    if (!FitSourcePoints(points, &TSourcePoint::MassFlow, massFlowCoeff, Fit.MassFlow, "mass flow", Reason) ||
        !FitSourcePoints(points, &TSourcePoint::Power, powerCoeff, Fit.Power, "power", Reason))
        return nullptr;
    comp->QeElement().SetDataFactor(1);
    comp->QeElement().DefineCoeff(1, massFlowCoeff);
    comp->WElement().SetDataFactor(1);
    comp->WElement().DefineCoeff(1, powerCoeff);

    std::string states;
    for (int k = low; k <= high && kOutletStates[k].pBar <= pMax; ++k)
        states += (k == low ? "" : ", ") + Fixed(kOutletStates[k].TC, 0) + " C at " +
                  Fixed(kOutletStates[k].pBar, 0) + " bar";
    comp->SetReference(
        comp->Reference() +
        "; transcritical record fitted to both regimes of the published curves: suction mass flow (kg/h) "
        "= capacity / (suction enthalpy at the rating superheat - liquid or gas-cooler outlet enthalpy) "
        "and power, on " +
        std::to_string(Fit.SubcriticalPoints) + " points of the subcritical curves (Te " + Fixed(teMin, 1) +
        " to " + Fixed(teMax, 1) + " C, Tc " + Fixed(tcMin, 1) + " to " + Fixed(tcMax, 1) +
        " C as saturation pressure) and " + std::to_string(Fit.TranscriticalPoints) +
        " of the transcritical curves (" + Fixed(pTransMin, 0) + " to " + Fixed(pMax, 0) +
        " bar, the outlet " + states + ", linear between); largest residual of the mass flow " +
        Fixed(100.0 * Fit.MassFlow.Largest, 3) + " %, of the power " + Fixed(100.0 * Fit.Power.Largest, 3) +
        " %; envelope: the rectangle of the curves' published ranges (Te " + Fixed(teMin, 1) + " to " +
        Fixed(teMax, 1) + " C, " + Fixed(pMin, 2) + " to " + Fixed(pMax, 0) +
        " bar), not the manufacturer's application envelope");

    if (!SetRatingDisplacement(*comp, Reason))
        return nullptr;
    return comp;
}

TDefaultDatabaseResult BuildDefaultDatabase(const std::vector<TSourceRow>& Coefficients,
                                            const std::vector<TSourceRow>& RatingChecks,
                                            TvbkManufacturerList& Database)
{
    Database.Clear();
    TDefaultDatabaseResult result;
    std::vector<std::string> order;
    std::map<std::string, std::vector<TSourceRow>> byId;
    for (const TSourceRow& r : Coefficients) {
        const std::string& id = Field(r, "id");
        if (byId.find(id) == byId.end())
            order.push_back(id);
        byId[id].push_back(r);
    }
    // The first rating check of each id in condensing temperature, and in
    // gas-cooler pressure for the transcritical curves.
    std::map<std::string, const TSourceRow*> ratingPoint;
    std::map<std::string, const TSourceRow*> transcriticalRatingPoint;
    for (const TSourceRow& r : RatingChecks) {
        const std::string& x2 = Field(r, "x2_variable");
        if (x2 == "Tc")
            ratingPoint.emplace(Field(r, "id"), &r);
        else if (x2 == "p_gc_Pa")
            transcriticalRatingPoint.emplace(Field(r, "id"), &r);
    }
    auto pointOf = [](const std::map<std::string, const TSourceRow*>& Points, const std::string& Id) {
        const auto it = Points.find(Id);
        return it == Points.end() ? nullptr : it->second;
    };

    for (const std::string& id : order) {
        std::string reason;
        std::unique_ptr<TvbkCompressorPolynomial> comp =
            MakeDefaultCompressor(byId[id], pointOf(ratingPoint, id), reason);
        if (comp) {
            Database.AddCompressor(std::move(comp));
            ++result.Compressors;
        } else {
            result.LeftOut.push_back({id, reason});
        }
        const bool transcritical = std::any_of(byId[id].begin(), byId[id].end(), [](const TSourceRow& r) {
            return Field(r, "regime") == "transcritical";
        });
        if (!transcritical)
            continue;
        TTranscriticalFit fit;
        comp =
            MakeDefaultTranscriticalCompressor(byId[id], pointOf(transcriticalRatingPoint, id), fit, reason);
        if (comp) {
            Database.AddCompressor(std::move(comp));
            ++result.Compressors;
            result.TranscriticalFits.push_back(fit);
        } else {
            result.TranscriticalLeftOut.push_back({id, reason});
        }
    }
    return result;
}
