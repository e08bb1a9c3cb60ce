// A fluid for the wrapper tests that records the name and the arguments of
// every property call and answers a fixed SI value, raises, leaves a
// floating-point fault flagged or answers NotDefValue.
#pragma once

#include "CRefrigerant.h"

#include <string>
#include <vector>

namespace wraptest {

// Rec looks at this value on each call, so a test can switch the behaviour of one fluid between
// calls. Raise leaves by an exception, while FlagFault and NotDefined return normally: the first
// shows only in the floating-point status, the second only in the returned number.
enum class TFluidMode { Answer, Raise, FlagFault, NotDefined };

// Stands in for a real fluid behind the wrapper. Each property override passes its own name and
// its inputs, in the order of its parameters, to Rec, either directly or through Out when there
// are two outputs. The arguments are stored exactly as they arrive, so a test sees what the
// wrapper made of the caller's units.
class TRecordingFluid : public TRefrigerantClassIdentity<TRecordingFluid> {
public:
    // Large enough that a conversion shows: 1000 Pa becomes 0.01 bar and 1000 K becomes 726.85 C.
    // It also differs from NotDefValue, so a discarded answer cannot be mistaken for a delivered
    // one.
    static constexpr double Result = 1000.0;

    static std::string ClassRNumber() { return "RRec"; }
    static std::string ClassFormula() { return "Rec"; }
    static std::string ClassChemicalName() { return "Recording fluid"; }
    static TCategorySet ClassCategory() { return {TCategories::Pure, TCategories::Synthetic}; }

    // The number is an inherited member, which an initializer list cannot name, so it is assigned
    // in the body.
    TRecordingFluid() { FInternalNumber = 99; }

    TFluidMode Mode = TFluidMode::Answer;
    // Only the latest call is kept. If an operation never reaches the fluid, the previous name
    // stays here, so a test that has to notice this clears the string first.
    std::string LastOp;
    // Inputs only: output parameters are left out, and integer arguments are stored as doubles so
    // that one vector type fits every operation.
    std::vector<double> LastArgs;

    // The common end of all overrides. It records first and acts on Mode afterwards, so the name
    // and the arguments are available even when the call ends in an exception. The arguments come
    // by value and are moved into LastArgs, which saves a second copy.
    double Rec(const char* Op, std::vector<double> Args)
    {
        LastOp = Op;
        LastArgs = std::move(Args);
        switch (Mode) {
            case TFluidMode::Raise:
                // Leaves through the override and, for operations with outputs, through Out as
                // well; the wrapper has to catch it.
                throw EMathError(TMathErrorKind::InvalidOp, "test");
            case TFluidMode::FlagFault: {
                // Volatile forces the division to run when the call is made. A constant expression
                // could be folded by the compiler, and then no divide-by-zero flag would be
                // raised.
                volatile double Zero = 0.0;
                volatile double Inf = 1.0 / Zero;
                (void)Inf;
                // The number looks like a good answer. A wrapper that did not read the status
                // flags would hand out 1000 converted, instead of NotDefValue.
                return Result;
            }
            case TFluidMode::NotDefined:
                // No exception and no flag go with this answer, so the wrapper can tell it from a
                // property value only by comparing the number.
                return NotDefValue;
            case TFluidMode::Answer:
                break;
        }
        return Result;
    }
    // Output arguments are written before a raise, so that the wrapper has
    // to overwrite them.
    void Out(const char* Op, std::vector<double> Args, double& A, double& B)
    {
        // Both outputs depend on the mode here because Rec's return value never reaches them. With
        // Raise they already hold 1000 when the exception leaves, which is what the wrapper must
        // replace.
        A = B = (Mode == TFluidMode::NotDefined) ? NotDefValue : Result;
        // Called for the record and for its effect, the exception or the raised flag; the returned
        // number is dropped.
        Rec(Op, std::move(Args));
    }

    double PDewT(double T) override { return Rec("PDewT", {T}); }
    double DPDewDT(double T) override { return Rec("DPDewDT", {T}); }
    // The cast is required: a std::uint8_t variable inside the braces of a vector of doubles would
    // be a narrowing conversion, which does not compile. An X of 1 is recorded as 1.0.
    double PTV(double T, double V, std::uint8_t X) override { return Rec("PTV", {T, V, double(X)}); }
    double HTV(double T, double V, std::uint8_t X) override { return Rec("HTV", {T, V, double(X)}); }
    double STV(double T, double V, std::uint8_t X) override { return Rec("STV", {T, V, double(X)}); }
    double MuGasT(double T) override { return Rec("MuGasT", {T}); }
    double MuGasTP(double T, double P) override { return Rec("MuGasTP", {T, P}); }
    double CondGasT(double T) override { return Rec("CondGasT", {T}); }
    double CondGasTP(double T, double P) override { return Rec("CondGasTP", {T, P}); }
    double c0IntT_T(double T, std::uint8_t X) override { return Rec("c0IntT_T", {T, double(X)}); }
    double c0IntDivT_T(double T, std::uint8_t X) override { return Rec("c0IntDivT_T", {T, double(X)}); }
    double Energy_Antiderivative(double T, double V, std::uint8_t X) override
    {
        return Rec("Energy_Antiderivative", {T, V, double(X)});
    }
    double Entropy_Antiderivative(double T, double V, std::uint8_t X) override
    {
        return Rec("Entropy_Antiderivative", {T, V, double(X)});
    }
    double PBubT(double T) override { return Rec("PBubT", {T}); }
    // Takes the temperature alone, while the wrapper's VBubT has a second argument. The recorded
    // list therefore has one element, and the same holds for MuBubT, CondBubT, CpDewT, MuDewT and
    // CondDewT.
    double VBubT(double T) override { return Rec("VBubT", {T}); }
    double MuBubT(double T) override { return Rec("MuBubT", {T}); }
    double CondBubT(double T) override { return Rec("CondBubT", {T}); }
    double RT(double T) override { return Rec("RT", {T}); }
    double TDewP(double P, double G) override { return Rec("TDewP", {P, G}); }
    double VDewT(double T, double G) override { return Rec("VDewT", {T, G}); }
    double VDewP(double P, double G1, double G2) override { return Rec("VDewP", {P, G1, G2}); }
    double HDewT(double T, double G) override { return Rec("HDewT", {T, G}); }
    double HDewP(double P, double G1, double G2) override { return Rec("HDewP", {P, G1, G2}); }
    double SDewT(double T, double G) override { return Rec("SDewT", {T, G}); }
    double SDewP(double P, double G1, double G2) override { return Rec("SDewP", {P, G1, G2}); }
    double TDewV(double V, double G) override { return Rec("TDewV", {V, G}); }
    double CpDewT(double T) override { return Rec("CpDewT", {T}); }
    double MuDewT(double T) override { return Rec("MuDewT", {T}); }
    double CondDewT(double T) override { return Rec("CondDewT", {T}); }
    // Three outputs do not fit Out, so the body repeats its order: outputs first, then Rec.
    // Swapping the two lines would leave the outputs untouched on a raise, and the test would no
    // longer show that the wrapper overwrites them.
    void TPVDewS(double S, double& T, double& P, double& V, double G) override
    {
        T = P = V = (Mode == TFluidMode::NotDefined) ? NotDefValue : Result;
        Rec("TPVDewS", {S, G});
    }
    // The outputs stand in the middle of the parameter list but are skipped in the record, which
    // holds S, P, X, G1 and G2.
    void TVSP(double S, double P, double& T, double& V, std::uint8_t X, double G1, double G2) override
    {
        Out("TVSP", {S, P, double(X), G1, G2}, T, V);
    }
    void TVHP(double H, double P, double& T, double& V, std::uint8_t X, double G1, double G2) override
    {
        Out("TVHP", {H, P, double(X), G1, G2}, T, V);
    }
    void TVHS(double H, double S, double& T, double& V, std::uint8_t X, double G1, double G2) override
    {
        Out("TVHS", {H, S, double(X), G1, G2}, T, V);
    }
    double TVP(double V, double P, std::uint8_t X, double G) override
    {
        return Rec("TVP", {V, P, double(X), G});
    }
    double TSV(double S, double V, std::uint8_t X, double G) override
    {
        return Rec("TSV", {S, V, double(X), G});
    }
    double THV(double H, double V, std::uint8_t X, double G) override
    {
        return Rec("THV", {H, V, double(X), G});
    }
    double PHT(double H, double T, std::uint8_t X, double G) override
    {
        return Rec("PHT", {H, T, double(X), G});
    }
    double VTP(double T, double P, std::uint8_t X, double G) override
    {
        return Rec("VTP", {T, P, double(X), G});
    }
    double VTS(double T, double S, std::uint8_t X, double G) override
    {
        return Rec("VTS", {T, S, double(X), G});
    }
    double HTP(double T, double P, std::uint8_t X, double G) override
    {
        return Rec("HTP", {T, P, double(X), G});
    }
    double STP(double T, double P, std::uint8_t X, double G) override
    {
        return Rec("STP", {T, P, double(X), G});
    }
    double CpGasTP(double T, double P, double G) override { return Rec("CpGasTP", {T, P, G}); }
    double CvGasTV(double T, double V) override { return Rec("CvGasTV", {T, V}); }
    double SoundVelocityTVP(double T, double V, double P) override
    {
        return Rec("SoundVelocityTVP", {T, V, P});
    }
    double IsentExpTV(double T, double V) override { return Rec("IsentExpTV", {T, V}); }
    double HBubT(double T, double G) override { return Rec("HBubT", {T, G}); }
    double HBubP(double P, double G1, double G2) override { return Rec("HBubP", {P, G1, G2}); }
    double SBubT(double T, double G) override { return Rec("SBubT", {T, G}); }
    double SBubP(double P, double G1, double G2) override { return Rec("SBubP", {P, G1, G2}); }
    double TBubP(double P, double G) override { return Rec("TBubP", {P, G}); }
    double VBubP(double P, double G) override { return Rec("VBubP", {P, G}); }
    double TBubV(double V, double G) override { return Rec("TBubV", {V, G}); }
    double TBubH(double H, double G) override { return Rec("TBubH", {H, G}); }
    double TBubS(double S, double G) override { return Rec("TBubS", {S, G}); }
    double VLiqTP(double T, double P, double G) override { return Rec("VLiqTP", {T, P, G}); }
    void TVLiqSP(double S, double P, double& T, double& V, double G1, double G2) override
    {
        Out("TVLiqSP", {S, P, G1, G2}, T, V);
    }
    double CpBubT(double T, double G) override { return Rec("CpBubT", {T, G}); }
    double DSDT(double T, double V) override { return Rec("DSDT", {T, V}); }
    double DSDV(double T, double V) override { return Rec("DSDV", {T, V}); }
    double DPDT(double T, double V) override { return Rec("DPDT", {T, V}); }
    double DPDV(double T, double V) override { return Rec("DPDV", {T, V}); }
    double DHDT(double T, double V) override { return Rec("DHDT", {T, V}); }
    double DHDV(double T, double V) override { return Rec("DHDV", {T, V}); }
    double GetGasCoolerPinch_DTDH_P(double D, double P) override
    {
        return Rec("GetGasCoolerPinch_DTDH_P", {D, P});
    }
    double GetGasCoolerPseudoTc(double P) override { return Rec("GetGasCoolerPseudoTc", {P}); }
    double GetGasCoolerPseudoPc(double T) override { return Rec("GetGasCoolerPseudoPc", {T}); }
    // Here X is an output of type double, not the integer input of TVSP. It goes to Out as the
    // second output and is not recorded.
    void TXPH(double P, double H, double& T, double& X, double G) override { Out("TXPH", {P, H, G}, T, X); }
    void TXPS(double P, double S, double& T, double& X, double G) override { Out("TXPS", {P, S, G}, T, X); }
    void PXTH(double T, double H, double& P, double& X) override { Out("PXTH", {T, H}, P, X); }
    double XTP(double T, double P) override { return Rec("XTP", {T, P}); }
    // X is a double input here, so it enters the list without a cast and keeps its fraction, such
    // as 0.25.
    double HPX(double P, double X, double G) override { return Rec("HPX", {P, X, G}); }
    double SPX(double P, double X, double G) override { return Rec("SPX", {P, X, G}); }
    double VPX(double P, double X, double G) override { return Rec("VPX", {P, X, G}); }
};

}  // namespace wraptest
