// Small analytic fluids for the base-class tests.
//
// TTestIdealFluid: ideal gas with constant cp, an Antoine-type dew-point
// pressure and a constant saturated-liquid volume.
// TTestVdWFluid: van der Waals equation of state with constant cv, so that
// the equation has a liquid root; its dew-point pressure is a reduced
// Clausius-Clapeyron form close to the van der Waals saturation curve.
#pragma once

#include "CRefrigerant.h"

#include <cmath>
#include <vector>

namespace reftest {

class TTestIdealFluid : public TRefrigerantClassIdentity<TTestIdealFluid> {
public:
    static constexpr double A = 22.0;
    static constexpr double B = 2400.0;
    static constexpr double C = -20.0;
    static constexpr double Cp = 1000.0;
    static constexpr double VLiq = 0.0008;

    static std::string ClassRNumber() { return "RTest"; }
    static std::string ClassFormula() { return "Tst"; }
    static std::string ClassChemicalName() { return "Test gas"; }
    static TCategorySet ClassCategory() { return {TCategories::Pure, TCategories::Synthetic}; }
    static TRefrigNameAliases ClassRNumberAliases() { return {"R-Test", "Testgas"}; }

    TTestIdealFluid()
    {
        FInternalNumber = 99;
        FTCK = 374.0;
        FTMIN = 170.0;
        FTMax = 450.0;
        FPCK = std::exp(A - B / (FTCK + C));
        FPMax = 7e6;
        FVCK = 0.002;
        FRMOL = 100.0;
    }

    // Counts and records the dew-point evaluations.
    std::vector<double> PDewCalls;
    bool RecordPDew = false;

    double Rgas() const { return Rs(); }
    double PDewT(double T) override
    {
        if (RecordPDew)
            PDewCalls.push_back(T);
        return std::exp(A - B / (T + C));
    }
    double DPDewDT(double T) override { return PDewT(T) * B / ((T + C) * (T + C)); }
    double PTV(double T, double V, std::uint8_t) override { return Divide(Rs() * T, V); }
    double HTV(double T, double, std::uint8_t) override { return Cp * (T - FTRef) + FH0; }
    double STV(double T, double V, std::uint8_t) override
    {
        return (Cp - Rs()) * Ln(T / FTRef) + Rs() * Ln(V / 0.1) + FS0;
    }
    double MuGasTP(double T, double) override { return 1e-5 + 4e-8 * (T - 273.15); }
    double CondGasTP(double T, double) override { return 0.012 + 8e-5 * (T - 273.15); }
    double VBubT(double) override { return VLiq; }
    double MuBubT(double) override { return 2.5e-4; }
    double CondBubT(double) override { return 0.09; }
};

class TTestVdWFluid : public TRefrigerantClassIdentity<TTestVdWFluid> {
public:
    static std::string ClassRNumber() { return "RVdW"; }
    static std::string ClassFormula() { return "VdW"; }
    static std::string ClassChemicalName() { return "Van der Waals test fluid"; }
    static TCategorySet ClassCategory() { return {TCategories::Pure}; }

    static constexpr double Cv = 900.0;
    static constexpr double Ar = 3.8;  // ln Pr = Ar (1 - 1/Tr)

    TTestVdWFluid()
    {
        FInternalNumber = 98;
        FTCK = 374.0;
        FTMIN = 200.0;
        FTMax = 450.0;
        FVCK = 0.002;
        FRMOL = 100.0;
        b = FVCK / 3.0;
        a = 27.0 * b * Rs() * FTCK / 8.0;
        FPCK = a / (27.0 * b * b);
        FPMax = 2.0 * FPCK;
        FSupportLiq = true;
    }

    double a = 0.0, b = 0.0;

    double PDewT(double T) override { return FPCK * Exp(Ar * (1.0 - FTCK / T)); }
    double DPDewDT(double T) override { return PDewT(T) * Ar * FTCK / (T * T); }
    double PTV(double T, double V, std::uint8_t) override { return Divide(Rs() * T, V - b) - a / (V * V); }
    double HTV(double T, double V, std::uint8_t) override
    {
        return Cv * T - 2.0 * a / V + Rs() * T * V / (V - b) + FH0;
    }
    double STV(double T, double V, std::uint8_t) override
    {
        return Cv * Ln(T / 273.15) + Rs() * Ln((V - b) / 0.1) + FS0;
    }
    double MuGasTP(double, double) override { return 1.2e-5; }
    double CondGasTP(double, double) override { return 0.015; }
    // Liquid root of the equation at the dew-point pressure: Newton from
    // just above the co-volume, where the pressure falls and is convex.
    double VBubT(double T) override
    {
        const double P = PDewT(T);
        double V = 1.02 * b;
        for (int i = 0; i < 200; ++i) {
            const double f = PTV(T, V, 0) - P;
            const double d = -Rs() * T / ((V - b) * (V - b)) + 2.0 * a / (V * V * V);
            const double Vn = V - f / d;
            if (std::fabs(Vn - V) < 1e-14)
                return Vn;
            V = Vn;
        }
        return V;
    }
    double MuBubT(double) override { return 2e-4; }
    double CondBubT(double) override { return 0.08; }
};

// The ideal fluid as a zeotropic blend computed on classic equations: the
// base refuses its latent heat and saturated-liquid properties.
class TTestZeotropicFluid : public TRefrigerantClassIdentity<TTestZeotropicFluid, TTestIdealFluid> {
public:
    static std::string ClassRNumber() { return "RTestZ"; }
    static std::string ClassFormula() { return "Tst/Tst2 (50/50)"; }
    static std::string ClassChemicalName() { return "Zeotropic test blend"; }
    static TCategorySet ClassCategory() { return {TCategories::Mixture, TCategories::Zeotropic}; }
};

// A fitted zeotropic blend: bubble line 5 K below the dew line at the same
// pressure, its own saturated-liquid enthalpy and entropy.
class TTestFittedBlend : public TRefrigerantClassIdentity<TTestFittedBlend, TTestIdealFluid> {
public:
    static constexpr double Glide = 5.0;
    static constexpr double Latent = 200000.0;
    static std::string ClassRNumber() { return "RTestF"; }
    static std::string ClassFormula() { return "Tst/Tst3 (50/50)"; }
    static std::string ClassChemicalName() { return "Fitted test blend"; }
    static TCategorySet ClassCategory()
    {
        return {TCategories::Mixture, TCategories::Zeotropic, TCategories::CalcAsFit};
    }
    double PBubT(double T) override { return PDewT(T + Glide); }
    double HBubT(double T, double) override { return Cp * (T - FTRef) - Latent + FH0; }
    double SBubT(double T, double) override { return STV(T, 0.05, 1) - Latent / T; }
};

// A fitted pure fluid (the fitted branch of the two-phase operations).
class TTestFittedPure : public TRefrigerantClassIdentity<TTestFittedPure, TTestIdealFluid> {
public:
    static std::string ClassRNumber() { return "RTestP"; }
    static std::string ClassFormula() { return "Tst"; }
    static std::string ClassChemicalName() { return "Fitted test fluid"; }
    static TCategorySet ClassCategory() { return {TCategories::Pure, TCategories::CalcAsFit}; }
};

// The ideal fluid with switchable faults.
class TTestFaultyFluid : public TRefrigerantClassIdentity<TTestFaultyFluid, TTestIdealFluid> {
public:
    static std::string ClassRNumber() { return "RTestX"; }
    static std::string ClassFormula() { return "Tst"; }
    static std::string ClassChemicalName() { return "Faulty test fluid"; }
    static TCategorySet ClassCategory() { return {TCategories::Pure}; }

    bool ThrowInSTV = false;     // STV raises an invalid operation
    bool ThrowInHTV = false;     // HTV raises a division by zero
    double PDewNotDefAbove = 1e9;  // PDewT is not defined above this temperature
    bool FlatPDew = false;       // PDewT constant below FlatBelow, then linear
    double FlatBelow = -1.0;
    double FlatP = 200000.0;

    double PDewT(double T) override
    {
        if (RecordPDew)
            PDewCalls.push_back(T);
        if (T > PDewNotDefAbove)
            return NotDefValue;
        if (FlatPDew)
            return T < FlatBelow ? FlatP : FlatP + 10000.0 * (T - FlatBelow);
        return std::exp(A - B / (T + C));
    }
    double HTV(double T, double V, std::uint8_t x) override
    {
        if (ThrowInHTV)
            throw EMathError(TMathErrorKind::ZeroDivide, "test");
        return TTestIdealFluid::HTV(T, V, x);
    }
    double STV(double T, double V, std::uint8_t x) override
    {
        if (ThrowInSTV)
            throw EMathError(TMathErrorKind::InvalidOp, "test");
        return TTestIdealFluid::STV(T, V, x);
    }
};

// A fluid whose critical temperature lies below -40 deg C.
class TTestColdFluid : public TRefrigerantClassIdentity<TTestColdFluid, TTestIdealFluid> {
public:
    static std::string ClassRNumber() { return "RTestC"; }
    static std::string ClassFormula() { return "Tst"; }
    static std::string ClassChemicalName() { return "Cold test fluid"; }
    static TCategorySet ClassCategory() { return {TCategories::Pure, TCategories::Natural}; }
    TTestColdFluid()
    {
        FTCK = 200.0;
        FTMIN = 100.0;
    }
};

}  // namespace reftest
