#include "DefaultCompressorSource.h"

#include "Zav.Compressor.Polynomial.DelimitedText.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.TestCondition.h"

#include <algorithm>
#include <cmath>
#include <fstream>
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

TCoeffArray Coefficients(const TSourceRow& Row)
{
    TCoeffArray c{};
    for (int i = 0; i < 10; ++i) {
        const std::string name = "C" + std::to_string(i + 1);
        c[i] = Number(Row, name.c_str(), 0.0);
    }
    return c;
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
    };
    for (const auto& [prefix, series] : kLines)
        if (Id.rfind(prefix, 0) == 0)
            return series;
    return {};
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
        text += " (Database developed by CDH Energy Corp., Cazenovia, NY, Used by permission; EnergyPlus, "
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
    const bool isStandard = standard.TestApplication == app && close(standard.Te, Te) && close(standard.Tc, Tc) &&
                            close(standard.T1, T1) && close(standard.DTsh, DTsh) && close(standard.DTsc, DTsc);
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

// The volumetric efficiency per m3/s of displacement at the rating point:
// the record's own evaluation with a displacement of 1 m3/s.
double RatingEtaVolPerDisplacement(TvbkCompressorPolynomial& Comp)
{
    const TTestCondition& tc = Comp.TestCondition();
    Comp.SetV_disp_cat(1.0);
    double DTsh = tc.DTsh;
    double Qe = 0, W = 0, fQ = 0, SpeedCur = 0, ICur = 0, CosPhi = 0, EtaIs = 0, EtaVol = 0, EtaVolInj = 0,
           VDisp = 0, Pf = 0, mDotSuc = 0, mDotInj = 0;
    Comp.CompEfficiency(tc.Te, tc.Tc, DTsh, tc.DTsc, Qe, W, fQ, SpeedCur, ICur, CosPhi, EtaIs, EtaVol, EtaVolInj,
                        VDisp, Pf, mDotSuc, mDotInj);
    Comp.SetV_disp_cat(0.0);
    if (!std::isfinite(EtaVol) || EtaVol <= 0.0 || !std::isfinite(mDotSuc) || mDotSuc <= 0.0 ||
        !std::isfinite(EtaIs) || EtaIs <= 0.0)
        return -1.0;
    return EtaVol;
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
    const TSourceRow* capacity = nullptr;
    const TSourceRow* power = nullptr;
    const TSourceRow* current = nullptr;
    for (const TSourceRow& r : Rows) {
        if (Field(r, "regime") != "subcritical" || Field(r, "x2_variable") != "Tc" ||
            Field(r, "temp_unit") != "degC")
            continue;
        const std::string& q = Field(r, "quantity");
        const std::string& unit = Field(r, "unit");
        if (q == "capacity" && unit == "W")
            capacity = &r;
        else if (q == "power" && unit == "W")
            power = &r;
        else if (q == "current" && unit == "A")
            current = &r;
    }
    if (!capacity || !power) {
        Reason = "no capacity and power polynomial in saturated evaporating and condensing temperature";
        return nullptr;
    }
    const TSourceRow& first = *capacity;
    TMotorKind kind{};
    if (!MotorKindOf(Field(first, "type"), kind)) {
        Reason = "compressor type \"" + Field(first, "type") + "\" not known";
        return nullptr;
    }

    auto comp = std::make_unique<TvbkCompressorPolynomial>();
    comp->SetManufacturer(ManufacturerName(Field(first, "manufacturer")));
    comp->SetName(Field(first, "model"));
    comp->SetCategory(SeriesFromId(Field(first, "id")));
    comp->SetRNumber(Field(first, "refrigerant"));
    comp->SetCompressorType(kind.Type);
    comp->SetMotorConfiguration(kind.Motor);
    comp->SetReference(ReferenceText(first));
    comp->SetDataDate(DefaultDataDate);

    const std::string& hz = Field(first, "frequency_Hz");
    if (hz == "60") {
        comp->SetFrequency(f60);
    } else if (hz == "50") {
        comp->SetFrequency(f50);
    } else if (hz.empty()) {
        comp->SetIgnoreFrequency(true);
    } else {
        Reason = "mains frequency " + hz + " Hz";
        return nullptr;
    }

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
        TvbkCompressorEnvelope envelope;
        envelope.AddPoint(teMin, tcMin);
        envelope.AddPoint(teMax, tcMin);
        envelope.AddPoint(teMax, tcMax);
        envelope.AddPoint(teMin, tcMax);
        comp->SetEnvelope(envelope);
    }

    const double etaVolPerM3s = RatingEtaVolPerDisplacement(*comp);
    if (etaVolPerM3s <= 0.0) {
        Reason = "the properties of " + comp->RNumber() + " are not available at the rating point";
        return nullptr;
    }
    comp->SetV_disp_cat(etaVolPerM3s / DefaultRatingEtaVol);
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
    std::map<std::string, const TSourceRow*> ratingPoint;
    for (const TSourceRow& r : RatingChecks)
        if (Field(r, "x2_variable") == "Tc" && ratingPoint.find(Field(r, "id")) == ratingPoint.end())
            ratingPoint[Field(r, "id")] = &r;

    for (const std::string& id : order) {
        const auto rp = ratingPoint.find(id);
        std::string reason;
        std::unique_ptr<TvbkCompressorPolynomial> comp =
            MakeDefaultCompressor(byId[id], rp == ratingPoint.end() ? nullptr : rp->second, reason);
        if (!comp) {
            result.LeftOut.push_back({id, reason});
            continue;
        }
        for (const TSourceRow& r : byId[id])
            if (Field(r, "regime") == "transcritical") {
                result.TranscriticalCurvesLeftOut.push_back(id);
                break;
            }
        Database.AddCompressor(std::move(comp));
        ++result.Compressors;
    }
    return result;
}
