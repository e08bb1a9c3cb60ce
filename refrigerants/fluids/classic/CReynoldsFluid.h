// TReynoldsFluid: the layer of the fluids on a Reynolds family (P-2, P-3, P-4)
// whose critical data and environmental data are one TReynoldsCritical and
// one TReynoldsEnvironment record; it stores those records and the fitted
// equation of state, vapour pressure and liquid density of a fluid.
#pragma once

#include "CRefrigReynoldsCommon.h"
#include "CRefrigReynoldsConstants.h"
#include "CReynoldsEquationPTV2.h"
#include "CReynoldsEquationPTV3.h"
#include "CReynoldsEquationPTV4.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

// The ten constants of a fitted P-2 (Benedict-Webb-Rubin) equation of state.
struct TReynoldsP2Constants {
    double A0, B0, C0, D0, E0, a, b, c, d, Alfa;
};

template <class TFamily>
class TReynoldsFluid : public TFamily {
protected:
    TReynoldsFluid() = default;

    // Identity, critical data, limits, reference constants, the equations'
    // citation, transport and GWP citations (E.RefGwp nullptr: none stored,
    // the fluid stores its own), GWPs, lifetime, classes and the
    // compressed-liquid flag.
    void StoreFluidRecords(std::int32_t InternalNumber, const ReynoldsConstants::TReynoldsCritical& C,
                           const ReynoldsConstants::TReynoldsEnvironment& E)
    {
        this->FInternalNumber = InternalNumber;
        this->FTCK = C.TCK;
        this->FPCK = C.PCK;
        this->FVCK = C.VCK;
        this->FRMOL = C.RMOL;
        this->FTMIN = C.TMIN;
        this->FTMax = C.TMax;
        this->FPMax = C.PMax;
        this->FTRef = C.TRef;
        this->FHRef = C.HRef;
        this->FSRef = C.SRef;
        this->FRefTer = ReynoldsFluids::EquationsCitation;
        this->FRefFys = E.RefFys;
        if (E.RefGwp)
            this->FRefGwp = E.RefGwp;
        this->FGWP = E.GWP;
        this->FGWP_20 = E.GWP_20;
        this->FAtmLifetimeYr = E.AtmLifetimeYr;
        this->FChemicalType = E.ChemicalType;
        this->FSafetyLevel = E.SafetyLevel;
        this->FSupportLiq = E.SupportLiq;
    }

    // StoreFluidRecords, then the fluid's diagram defaults.
    void StoreFluidRecords(std::int32_t InternalNumber, const ReynoldsConstants::TReynoldsCritical& C,
                           const ReynoldsConstants::TReynoldsEnvironment& E,
                           const ReynoldsConstants::TReynoldsDiagramDefaults& D)
    {
        StoreFluidRecords(InternalNumber, C, E);
        ReynoldsFluids::ApplyDiagramDefaults(D, this->FInitDiagramVals, this->FInitDiagramValsTs,
                                             this->FInitDiagramValsHs);
    }

    // A fitted equation of state (RGas, Gamma, all of A), vapour pressure
    // (all of FS, with Shape: Alpha of the P-4 form, Tp of the P-3 series) and
    // liquid density (DL[0] = 1/VCK, DL[1] .. DL[5] fitted), each marked as
    // given. Called after the critical data are stored.
    template <std::size_t NA, std::size_t NFS>
    void StoreFittedEquation(double RGas, double Gamma, double Shape, const double (&FitA)[NA],
                             const double (&FitFS)[NFS], const double (&FitDL)[5])
    {
        static_assert(NA == std::tuple_size_v<decltype(this->A)> && NFS == std::tuple_size_v<decltype(this->FS)>);
        this->RGas = RGas;
        this->Gamma = Gamma;
        if constexpr (std::is_base_of_v<TReynoldsEquationPTV4, TFamily>)
            this->Alpha = Shape;
        else
            this->Tp = Shape;
        this->DL[0] = 1.0 / this->FVCK;
        for (std::size_t i = 0; i < NA; ++i)
            this->A[i] = FitA[i];
        for (std::size_t i = 0; i < NFS; ++i)
            this->FS[i] = FitFS[i];
        for (int i = 0; i < 5; ++i)
            this->DL[i + 1] = FitDL[i];
        this->FHasEquation = this->FHasVapourPressure = this->FHasLiquidDensity = true;
    }

    // A fitted P-2 equation of state (RGas, Gamma and its ten constants), vapour
    // pressure (FS with its reference temperature Tp) and liquid density
    // (DL[0] = 1/VCK, DL[1] .. DL[5] fitted), each marked as given. Called
    // after the critical data are stored.
    void StoreFittedP2Equation(double RGas, double Gamma, double Tp, const TReynoldsP2Constants& X,
                               const double (&FitFS)[8], const double (&FitDL)[5])
    {
        static_assert(std::is_base_of_v<TReynoldsEquationPTV2, TFamily>);
        this->RGAS = RGas;
        this->Gamma = Gamma;
        this->TP = Tp;
        this->A0 = X.A0;
        this->B0 = X.B0;
        this->C0 = X.C0;
        this->D0 = X.D0;
        this->E0 = X.E0;
        this->a = X.a;
        this->b = X.b;
        this->c = X.c;
        this->d = X.d;
        this->Alfa = X.Alfa;
        this->DL[0] = 1.0 / this->FVCK;
        for (int i = 0; i < 8; ++i)
            this->FS[i] = FitFS[i];
        for (int i = 0; i < 5; ++i)
            this->DL[i + 1] = FitDL[i];
        this->FHasEquation = this->FHasVapourPressure = this->FHasLiquidDensity = true;
    }

    // The ideal-gas heat capacity: G[0 .. N-1] as given (the rest stay zero),
    // marked as given.
    template <std::size_t N>
    void StoreIdealGas(const double (&FitG)[N])
    {
        static_assert(N <= std::tuple_size_v<decltype(this->G)>);
        for (std::size_t i = 0; i < N; ++i)
            this->G[i] = FitG[i];
        this->FHasIdealGas = true;
    }

    // As StoreIdealGas, with the temperature Beta of the Planck-Einstein term
    // of the P-4 form.
    template <std::size_t N>
    void StoreIdealGas(const double (&FitG)[N], double Beta)
    {
        static_assert(std::is_base_of_v<TReynoldsEquationPTV4, TFamily>);
        StoreIdealGas(FitG);
        this->Beta = Beta;
    }
};
