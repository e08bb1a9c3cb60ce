// A stand-in dispatcher for the tests of the outside-library fluid. It
// exports the entry REFP32, records every request and answers from simple
// canned models (an ideal gas with a fixed heat capacity, a vapour-pressure
// line, fixed critical data). Test code only.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// Each call of REFP32 leaves one record here: the inputs are copied before the request is
// answered, the outgoing mode after it, so a refused request is recorded too. The answers depend
// on state that outlives the call: the component count set by mode -1, the set of failing keys and
// the value placed in the quality slot. A test that needs a known start therefore calls the reset
// first, and sends mode -1 before any mixture request.
struct TFakeRequest {
    std::int32_t ModeIn;
    std::int32_t ModeOut;
    std::int32_t NIn;
    double XIn[100];
    std::string Text;
};

std::vector<TFakeRequest> FakeRequests;
std::set<int> FakeFailing;  // codes (and modes -1, -2) that fail
// Sizes the composition loops and shifts the output positions, so a stale count moves results to
// other slots.
int FakeNc = 1;
double FakeQ = 998.0;

constexpr double FakeR = 8.314;
constexpr double FakeCp = 30.0;

double FakeMolarMass(int I)
{
    return 20.0 + 30.0 * I;
}

std::string FakeText(const char16_t* CStr)
{
    std::string T;
    for (int I = 0; I < 255 && CStr[I] != 0; ++I)
        T.push_back(CStr[I] < 128 ? static_cast<char>(CStr[I]) : '?');
    return T;
}

// Fills exactly 255 units, padding with zeros; a text of 255 characters or more is cut and gets no
// terminator.
void FakeWrite(char16_t* CStr, const std::string& Text)
{
    for (int I = 0; I < 255; ++I)
        CStr[I] =
            I < static_cast<int>(Text.size()) ? static_cast<char16_t>(Text[static_cast<std::size_t>(I)]) : 0;
}

double FakePsat(double T)
{
    return std::exp(15.0 - 3000.0 / T);
}  // kPa
// Exact inverse of FakePsat: 300 K gives exp(15 - 10) = 148.4 kPa, and 3000 / (15 - 5) gives 300 K
// again.
double FakeTsat(double P)
{
    return 3000.0 / (15.0 - std::log(P));
}

// State block of an ideal gas at T (K) and P (kPa); molar volume in L/mol.
void FakeState(double* xOut, double T, double P, double MolarVolume)
{
    xOut[0] = T;
    xOut[1] = P;
    xOut[3] = MolarVolume;
    xOut[5] = FakeCp * T;
    // Cases 3 and 4 of FakeAnswer invert this entropy and the enthalpy above, so a change here
    // must be made there too.
    xOut[6] = FakeCp * std::log(T) - FakeR * std::log(P);
    xOut[7] = FakeCp - FakeR;
    xOut[8] = FakeCp;
    xOut[9] = 200.0;
    xOut[10] = FakeQ;
}

// XFrom is the 1-based position of the first fraction: 4 reads from xIn[3]. The factors make the
// two phases differ from the feed and from each other, so 0.5 gives 0.45 and 0.55; neither set is
// normalised.
void FakePhases(double* xOut, const double* xIn, int XFrom)
{
    for (int I = 1; I <= FakeNc; ++I) {
        xOut[FakeNc + 30 + I - 1] = xIn[XFrom + I - 2] * 0.9;
        xOut[2 * FakeNc + 45 + I - 1] = xIn[XFrom + I - 2] * 1.1;
    }
}

// Saturation block: bubble at (TB, PB), dew at (TD, PD).
void FakeSat(double* xOut, double TB, double PB, double TD, double PD)
{
    // The positions are written 1-based and then lowered by one; with one component the bubble
    // temperature lands in xOut[16] and the dew temperature in xOut[32].
    const int nc = FakeNc;
    xOut[nc + 16 - 1] = TB;
    xOut[nc + 17 - 1] = PB;
    xOut[nc + 19 - 1] = 0.08;
    xOut[nc + 21 - 1] = FakeCp * TB - 15000.0;
    xOut[nc + 22 - 1] = FakeCp * std::log(TB) - 50.0;
    xOut[2 * nc + 31 - 1] = TD;
    xOut[2 * nc + 32 - 1] = PD;
    xOut[2 * nc + 34 - 1] = FakeR * TD / PD;
    xOut[2 * nc + 36 - 1] = FakeCp * TD;
    xOut[2 * nc + 37 - 1] = FakeCp * std::log(TD) - FakeR * std::log(PD);
}

// Every refusal returns before xOut is written, so the caller sees the zeros set by REFP32.
bool FakeAnswer(std::int32_t Mode, const double* xIn, double* xOut, char16_t* CStr)
{
    if (Mode == -1) {
        FakeNc = static_cast<int>(xIn[0]);
        return true;
    }
    if (Mode == -2)
        return true;
    const int Code = static_cast<int>(xIn[0]);
    const int nc = FakeNc;
    switch (Code) {
        // Mass to mole fractions, with the mean molar mass after them. Two equal masses of 0.5
        // give 0.01 + 0.00625 = 0.01625, hence fractions of 0.615 and 0.385 and a molar mass of
        // 61.5.
        case 20: {
            double Sum = 0;
            for (int I = 1; I <= nc; ++I)
                Sum += xIn[I] / FakeMolarMass(I);
            for (int I = 1; I <= nc; ++I)
                xOut[I - 1] = xIn[I] / FakeMolarMass(I) / Sum;
            xOut[nc] = 1.0 / Sum;
            return true;
        }
        case 19: {
            double Sum = 0;
            for (int I = 1; I <= nc; ++I)
                Sum += xIn[I] * FakeMolarMass(I);
            for (int I = 1; I <= nc; ++I)
                xOut[I - 1] = xIn[I] * FakeMolarMass(I) / Sum;
            return true;
        }
        case 8:
            xOut[0] = 345.0;
            xOut[1] = 4900.0;
            xOut[2] = 6.3;
            return true;
        case 23:
            xOut[0] = 200.0;
            xOut[1] = 500.0;
            xOut[3] = 60000.0;
            return true;
        case 21: {
            const int I = static_cast<int>(xIn[1]);
            std::string Short = "COMP" + std::to_string(I);
            std::string Full = "Component number " + std::to_string(I);
            // Fixed widths put the long name at offset 12 whatever the number's length.
            Short.resize(12, ' ');
            Full.resize(80, ' ');
            FakeWrite(CStr, Short + Full);
            return true;
        }
        case 1:
        case 25: {
            const double T = xIn[1], P = xIn[2];
            if (T <= 0 || P <= 0)
                return false;
            // The phase flag follows the nc fractions that start at xIn[3]; code 1 has no flag and
            // is answered as gas.
            const bool Liquid = Code == 25 && static_cast<int>(xIn[nc + 3]) == 1;
            FakeState(xOut, T, P, Liquid ? 0.08 : FakeR * T / P);
            if (Code == 1)
                FakePhases(xOut, xIn, 4);
            return true;
        }
        case 2: {
            const double T = xIn[1], D = xIn[2];
            if (T <= 0 || D <= 0)
                return false;
            FakeState(xOut, T, D * FakeR * T, 1.0 / D);
            FakePhases(xOut, xIn, 4);
            return true;
        }
        case 3:
        case 4: {
            const double P = xIn[1];
            if (P <= 0)
                return false;
            // Solves FakeState for T: an enthalpy of 9000 gives 9000 / 30 = 300 K.
            const double T = Code == 3 ? xIn[2] / FakeCp : std::exp((xIn[2] + FakeR * std::log(P)) / FakeCp);
            FakeState(xOut, T, P, FakeR * T / P);
            FakePhases(xOut, xIn, 4);
            return true;
        }
        case 6: {
            const double T = xIn[1];
            if (T <= 0 || T >= 345.0)
                return false;
            const double P = FakePsat(T);
            // A mixture gets a bubble pressure 5 % above the dew pressure, so that the two lines
            // can be told apart.
            FakeSat(xOut, T, nc > 1 ? 1.05 * P : P, T, P);
            return true;
        }
        case 7: {
            const double P = xIn[1];
            if (P <= 0 || P >= 4900.0)
                return false;
            const double T = FakeTsat(P);
            FakeSat(xOut, nc > 1 ? T - 2 : T, P, nc > 1 ? T + 2 : T, P);
            return true;
        }
        case 9:
            xOut[0] = 12.0;
            xOut[1] = 0.015;
            return true;
        case 29:
            xOut[0] = xIn[1] < 0 ? 0.0 : xIn[1] > 1 ? 1.0 : xIn[1];
            return true;
        case 33: {
            const double T = xIn[1];
            // The derivative of FakePsat by T; at 300 K it is 148.4 * 3000 / 90000 = 4.95 kPa/K.
            xOut[0] = FakePsat(T) * 3000.0 / (T * T);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

extern "C" {

void REFP32(char16_t* CStr, std::int32_t* mode32, std::int32_t* nin32, double* xIn, std::int32_t* nOut32,
            double* xOut)
{
    (void)nOut32;
    TFakeRequest R{};
    R.ModeIn = *mode32;
    R.NIn = *nin32;
    // Copies all 100 values whatever nin32 says, so the caller's array must be that long.
    std::memcpy(R.XIn, xIn, sizeof R.XIn);
    // Must be read before the answer, which may overwrite the same buffer.
    R.Text = FakeText(CStr);
    // Negative modes are their own key; otherwise the code in xIn[0] is, and this matches what
    // FakeRefPropFail takes.
    const int Key = *mode32 < 0 ? *mode32 : static_cast<int>(xIn[0]);
    for (int I = 0; I < 100; ++I)
        xOut[I] = 0.0;
    // A key set to fail never reaches FakeAnswer, so a failing mode -1 leaves the component count
    // as it was.
    bool Ok = FakeFailing.count(Key) == 0 && FakeAnswer(*mode32, xIn, xOut, CStr);
    if (!Ok)
        FakeWrite(CStr, "[fake] request " + std::to_string(Key) + " refused");
    *mode32 = Ok ? 0 : 1;
    R.ModeOut = *mode32;
    FakeRequests.push_back(R);
}

void FakeRefPropReset()
{
    FakeRequests.clear();
    FakeFailing.clear();
    FakeNc = 1;
    FakeQ = 998.0;
}

void FakeRefPropFail(int Key, int Fail)
{
    if (Fail)
        FakeFailing.insert(Key);
    else
        FakeFailing.erase(Key);
}

void FakeRefPropSetQ(double Q)
{
    FakeQ = Q;
}

int FakeRefPropCount()
{
    return static_cast<int>(FakeRequests.size());
}

// Request I (from 0): its mode before and after the call, nIn, the 100
// inputs and the text sent (copied into Text, at most TextSize bytes).
void FakeRefPropRequest(int I, int* ModeIn, int* ModeOut, int* NIn, double* XIn, char* Text, int TextSize)
{
    // An index outside the recorded calls throws std::out_of_range.
    const TFakeRequest& R = FakeRequests.at(static_cast<std::size_t>(I));
    *ModeIn = R.ModeIn;
    *ModeOut = R.ModeOut;
    *NIn = R.NIn;
    std::memcpy(XIn, R.XIn, sizeof R.XIn);
    // Cuts a long text and still terminates it: a TextSize of 16 keeps 15 characters.
    std::snprintf(Text, static_cast<std::size_t>(TextSize), "%s", R.Text.c_str());
}
}
