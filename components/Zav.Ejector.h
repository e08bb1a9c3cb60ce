// The vapour ejector of a transcritical CO2 pack: the facade TZavEjector a
// pack owns, the model interface TZavBasicEjector and the one model
// TZavVapourEjector, whose efficiency over the volume-flow ratio (entrained
// volume flow at the suction inlet over motive volume flow at the motive
// inlet) is fitted through one nominal operating point.
//
// Units: SI throughout (K, Pa, J/kg, m3/kg, W); the entrainment ratio (mass
// flows) and the efficiency have none. Main thread only.
//
// A model that cannot be fitted (no refrigerant, a nominal entrainment
// ratio at or below 1e-5, a refrigerant property that is not defined at the
// nominal point) stays uninitialised, and its efficiency is 0 at every
// ratio; the ejector cycles report such an ejector as not solved.
#pragma once

#include "Zav.Ejector.Types.h"

#include <memory>

class TRefrigerantWrapper;

class TZavBasicEjector {
public:
    TZavBasicEjector() = default;
    virtual ~TZavBasicEjector() = default;
    TZavBasicEjector(const TZavBasicEjector&) = delete;
    TZavBasicEjector& operator=(const TZavBasicEjector&) = delete;

    // Copies the six nominal values only: the refrigerant, the fit and its
    // state stay as they were.
    virtual void Assign(const TZavBasicEjector& ABaseModel);
    // Fits the efficiency curve through the nominal point.
    virtual void Init() = 0;
    // Sizes the ejector for a pack's design point (W, K, Pa), then Init.
    virtual void StandardEjector(double NominalQe, double NominalQcLt, double NominalQeIt, double NominalTe,
                                 double NominalDTsh, double NominalTint, double NominalPgc,
                                 double NominalTgo) = 0;
    // The efficiency at the volume-flow ratio rv; also kept in Eff.
    virtual double CalculateEjector(double rv) = 0;

    // The owning pack's refrigerant; not owned.
    void SetRefrig(TRefrigerantWrapper* Value) { FRefrig = Value; }
    bool Initialized() const { return FInitialized; }
    double TeNom() const { return FTeNom; }
    double DTshNom() const { return FDTshNom; }
    double TintNom() const { return FTintNom; }
    double PgcNom() const { return FPgcNom; }
    double TgoNom() const { return FTgoNom; }
    double EntrainmentNom() const { return FEntrainmentNom; }
    void SetEntrainmentNom(double Value) { FEntrainmentNom = Value; }
    double EffNom() const { return FEffNom; }
    double Eff() const { return FEff; }

protected:
    bool FInitialized = false;
    TRefrigerantWrapper* FRefrig = nullptr;
    double FTeNom = 0.0;
    double FDTshNom = 0.0;
    double FTintNom = 0.0;
    double FPgcNom = 0.0;
    double FTgoNom = 0.0;
    double FEntrainmentNom = 0.0;
    double FEffNom = 0.0;
    double FEff = 0.0;

    friend class TZavEjector;
};

class TZavVapourEjector : public TZavBasicEjector {
public:
    TZavVapourEjector() = default;

    // The nominal efficiency from the isentropic enthalpy differences of
    // motive flow and mixture at the nominal point, and the fit constant of
    // the curve through (rv nominal, efficiency nominal). Nothing changes
    // without a refrigerant or with a nominal entrainment ratio at or below
    // 1e-5; a property that is not defined at the nominal point leaves the
    // model uninitialised.
    void Init() override;
    // The entrainment ratio at which the receiver returns the motive flow
    // as saturated vapour, scaled by the share of the evaporator load the
    // ejector lifts; the power-law curve when the parallel load NominalQeIt
    // is zero, else the polynomial.
    void StandardEjector(double NominalQe, double NominalQcLt, double NominalQeIt, double NominalTe,
                         double NominalDTsh, double NominalTint, double NominalPgc,
                         double NominalTgo) override;
    // Not clipped; a ratio at or below 1e-5 counts as 0; 0 while the model
    // cannot be initialised.
    double CalculateEjector(double rv) override;
    // Stores the six nominal values (SI), then Init; the fit curve is kept.
    void SetDesignValues(double ATeNom, double ADTshNom, double ATintNom, double APgcNom, double ATgoNom,
                         double AEntrainmentNom);

    double FitConstant() const { return FFitConstant; }
    TZavEjectorFitCurve FitCurve() const { return FFitCurve; }

private:
    double FFitConstant = 0.0;
    TZavEjectorFitCurve FFitCurve = TZavEjectorFitCurve::Polynomial;
};

// The ejector of a pack: one model, chosen by the ejector type.
class TZavEjector {
public:
    // A vapour ejector.
    TZavEjector();
    ~TZavEjector();
    TZavEjector(const TZavEjector&) = delete;
    TZavEjector& operator=(const TZavEjector&) = delete;

    TZavBasicEjector& Ejector() { return *FEjector; }
    const TZavBasicEjector& Ejector() const { return *FEjector; }
    TZavEjectorType EjectorType() const { return FEjectorType; }
    // Nothing when Value is the current type; otherwise a fresh,
    // uninitialised vapour model without refrigerant (both types use it).
    void SetEjectorType(TZavEjectorType Value);
    double EntrainmentNom() const { return GetEntrainmentNom(); }
    double GetEntrainmentNom() const { return FEjector->FEntrainmentNom; }

    // The source's type, then the model's Assign.
    void Assign(const TZavEjector& AEjector);
    void StandardEjector(double NominalQe, double NominalQcLt, double NominalQeIt, double NominalTe,
                         double NominalDTsh, double NominalTint, double NominalPgc, double NominalTgo);
    double CalculateEjector(double rv);

private:
    std::unique_ptr<TZavBasicEjector> FEjector;
    TZavEjectorType FEjectorType = VapourEjector;
};
