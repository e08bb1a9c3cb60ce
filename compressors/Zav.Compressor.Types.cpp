/*
 * Turns compressor vocabulary into texts and back, compares the data arrays of two compressor
 * elements, and computes how capacity and power change when a drive runs a compressor away from
 * mains speed. The speed part works in two steps: DriveCorrelation settles which correlation
 * applies to a kind of compressor, and SpeedCorrectionFactors then evaluates it, through a 19-term
 * polynomial where there is one. The comparison functions return sets of flags or a bool and
 * change none of their inputs. Everything here is stateless; the constant tables are shared and
 * tied by position to the enums and to the polynomial terms.
 */
#include "Zav.Compressor.Types.h"

#include "Zav.Base.SameValue.h"

#include <algorithm>

namespace {

// Rows k = 0..18 (terms), columns: ecRecip f50 capacity, power; ecRecip f60 capacity, power;
// ecScroll f50 capacity, power; ecScroll f60 capacity, power.
constexpr double kSpeedCoefficients[19][8] = {
    {0.9317547138, 0.6405447722, 0.749674593, 0.5415188748, -0.356329055, -0.1136388184, -0.2901281726, -0.07128760564},  // 0 1
    {0.0232453427, 0.001952531429, 0.01730863165, 0.002523868478, 0.005219963226, -0.008669961025, 0.004825127611, -0.005467427651},  // 1 Te
    {-0.0300935252, -0.01439294161, -0.02386324319, -0.01268754614, 0.007475895397, 0.00594267341, 0.005951615555, 0.003245182493},  // 2 Tc
    {-0.2627560734, -0.4716210566, -0.1919089886, -0.5152056729, 1.556990817, 0.855156033, 1.522091066, 0.7931477875},  // 3 r
    {0.0002261859235, -3.99101434e-06, 0.000141432796, -4.670568571e-06, -0.0001102239188, -0.0002094290527, -6.075657479e-05, -9.128864866e-05},  // 4 Te²
    {-0.000460985683, -0.0001019178577, -0.0003132752805, -0.0001118632541, 2.084971678e-05, 0.0002057707195, -9.183365255e-06, 0.0001120880981},  // 5 Te·Tc
    {-0.02125692135, -0.006630179943, -0.01925236182, -0.008636905267, -0.00879810432, 0.002262521874, -0.008233987875, -0.0001702892007},  // 6 Te·r
    {0.0002011370439, 8.050170751e-05, 0.0001527451221, 7.679484473e-05, -3.918064641e-05, -4.814715987e-05, -2.88982678e-05, -3.732133174e-06},  // 7 Tc²
    {0.03650006992, 0.02562476111, 0.03359069661, 0.0262530798, -0.01104161412, -0.0007546105464, -0.009890502392, 0.000793628339},  // 8 Tc·r
    {0.3324285637, 0.8367056678, 0.3960886944, 0.9661894853, -0.2150886739, 0.2192164821, -0.2542757693, 0.2532231982},  // 9 r²
    {1.219460135e-06, 4.92239594e-07, 7.297118118e-07, 1.956371513e-07, -3.028195755e-07, -1.941882218e-06, 1.249641568e-07, -2.562582167e-07},  // 10 Te³
    {-2.41045876e-06, -1.06417799e-06, -1.131745036e-06, -7.837827761e-07, 3.260281661e-07, 1.955343413e-06, -2.336002886e-07, 4.94100787e-07},  // 11 Te²·Tc
    {-9.397851608e-05, 6.888864316e-05, -8.952444011e-05, 4.793473539e-05, 8.697825682e-05, 8.455465087e-05, 6.532682175e-05, 6.098297155e-05},  // 12 Te²·r
    {1.026452463e-06, 3.565039211e-07, 3.109120379e-07, 4.757585823e-07, -1.228518907e-07, -4.254673771e-07, 1.613272031e-07, 7.595706247e-08},  // 13 Te·Tc²
    {0.0003417861584, 6.345500984e-05, 0.0003048663495, 8.405972746e-05, -1.031822189e-05, -0.000153401567, -9.898640827e-06, -0.000116522948},  // 14 Te·Tc·r
    {0.001134465309, 0.005844327169, 0.001377102815, 0.006552688984, 0.003297601145, 0.004813660838, 0.00381741344, 0.005569162546},  // 15 Te·r²
    {-1.989276012e-08, -2.050856418e-07, 2.096420171e-08, -1.83623782e-07, 1.611259174e-09, 6.045157028e-07, -1.185697722e-08, 2.668754078e-07},  // 16 Tc³
    {-0.0001938034079, -5.520805752e-05, -0.000168053978, -5.617907778e-05, 2.824805167e-05, -3.117177911e-05, 1.337945428e-05, -3.699920639e-05},  // 17 Tc²·r
    {-0.006745977836, -0.01206391665, -0.008034236741, -0.01392286566, 0.004406576916, -0.001965550812, 0.005204201294, -0.002180650108},  // 18 Tc·r²
};

// The position of each text is the value of its enumerator, in both directions of conversion, so a
// change in TCompressorType or TMotorConfiguration needs the same change here.
const char* const kCompressorTypeTexts[5] = {"Reciprocating", "Scroll", "Screw", "Centrifugal", "Rolling piston"};
const char* const kMotorConfigurationTexts[3] = {"Hermetic", "Semihermetic", "Open"};

// Evaluates one table column as a polynomial of third order in te and tc but of second order in
// the speed ratio r. The index passed to c is the row number of the table, so the order of the
// terms here and of the rows there must stay the same.
double SpeedPolynomial(int column, double te, double tc, double r)
{
    const auto c = [column](int k) { return kSpeedCoefficients[k][column]; };
    return c(0) + c(1) * te + c(2) * tc + c(3) * r + c(4) * te * te + c(5) * te * tc + c(6) * te * r +
           c(7) * tc * tc + c(8) * tc * r + c(9) * r * r + c(10) * te * te * te + c(11) * te * te * tc +
           c(12) * te * te * r + c(13) * te * tc * tc + c(14) * te * tc * r + c(15) * te * r * r +
           c(16) * tc * tc * tc + c(17) * tc * tc * r + c(18) * tc * r * r;
}

}  // namespace

std::string FrequencyToStr(TFrequency Frequency)
{
    // The test is against f50 alone, so any other value reads as 60 Hz, which matches
    // HzToFrequency.
    return Frequency == f50 ? "50Hz" : "60Hz";
}

TFrequency HzToFrequency(int Hz)
{
    return Hz == 50 ? f50 : f60;
}

int FrequencyToHz(TFrequency Frequency)
{
    return Frequency == f50 ? 50 : 60;
}

int StrToCompressorType(const std::string& Text)
{
    for (int i = 0; i < 5; ++i)
        if (Text == kCompressorTypeTexts[i])
            return i;
    // -1 is no enumerator, and as both enums are stored in an unsigned byte a cast would turn it
    // into 255; test for it before converting the result.
    return -1;
}

int StrToMotorConfiguration(const std::string& Text)
{
    for (int i = 0; i < 3; ++i)
        if (Text == kMotorConfigurationTexts[i])
            return i;
    return -1;
}

void CompressorTypeToStr(TCompressorType Type, std::string& Text)
{
    // ctUndefined is 5, one past the last text, so this bound also keeps the index inside the
    // table.
    if (Type < ctUndefined)
        Text = kCompressorTypeTexts[Type];
}

void MotorConfigurationToStr(TMotorConfiguration Config, std::string& Text)
{
    if (Config <= mcOpen)
        Text = kMotorConfigurationTexts[Config];
}

// Length and content are judged separately, so a result can hold both a "more coefficients" flag
// and ecrCoefDiff. The factors are applied before comparing: a coefficient 2 with factor 10 equals
// a coefficient 20 with factor 1.
TElementCompareResults CompareCoefArrays(const std::vector<TCoeffArray>& Coef1,
                                         const std::vector<TCoeffArray>& Coef2, int Factor1, int Factor2)
{
    TElementCompareResults result;
    if (Coef1.size() > Coef2.size())
        result.Include(ecrMoreCoefInOriginal);
    else if (Coef1.size() < Coef2.size())
        result.Include(ecrMoreCoefInNew);
    try {
        // Steps beyond the shorter list have no partner; they show up through the length flags
        // alone.
        const size_t n = std::min(Coef1.size(), Coef2.size());
        for (size_t i = 0; i < n; ++i)
            for (size_t k = 0; k < 10; ++k)
                if (!SameValue(Coef1[i][k] * Factor1, Coef2[i][k] * Factor2)) {
                    result.Include(ecrCoefDiff);
                    // Leaves the loop over the ten coefficients only. The remaining steps are
                    // still visited, which cannot change the result because the flag is already in
                    // the set.
                    break;
                }
    } catch (...) {
        result.Include(ecrElementError);
    }
    return result;
}

bool CompareCapArrays(const std::vector<double>& Cap1, const std::vector<double>& Cap2)
{
    // Must come before the loop, which uses the length of Cap1 to index both vectors. Two empty
    // lists count as equal.
    if (Cap1.size() != Cap2.size())
        return false;
    for (size_t i = 0; i < Cap1.size(); ++i)
        if (!SameValue(Cap1[i], Cap2[i]))
            return false;
    return true;
}

TElementCompareResults CompareDefArrays(const std::vector<bool>& Def1, const std::vector<bool>& Def2)
{
    TElementCompareResults result;
    if (Def1.size() > Def2.size())
        result.Include(ecrMoreDefinedInOriginal);
    else if (Def1.size() < Def2.size())
        result.Include(ecrMoreDefinedInNew);
    // Only the common part is compared, so {true} against {true, false} gives ecrMoreDefinedInNew
    // without ecrDefinedDiff.
    const size_t n = std::min(Def1.size(), Def2.size());
    for (size_t i = 0; i < n; ++i)
        if (Def1[i] != Def2[i]) {
            result.Include(ecrDefinedDiff);
            break;
        }
    return result;
}

// An explicit choice, ecConstant included, passes through whatever the compressor type is; the
// type matters for ecDefault alone.
TEfficiencyCorrelation DriveCorrelation(TEfficiencyCorrelation Correlation, TCompressorType Type)
{
    if (Correlation != ecDefault)
        return Correlation;
    if (Type == ctReciprocating)
        return ecRecip;
    if (Type == ctScroll)
        return ecScroll;
    return ecDefault;
}

// Does not look at the compressor type, so an ecDefault has to go through DriveCorrelation first
// if a reciprocating or scroll compressor is to get its own polynomial. The polynomial results are
// returned as they come, without limits.
void SpeedCorrectionFactors(TEfficiencyCorrelation Correlation, double Te, double Tc, double Ratio,
                            TFrequency Frequency, double& CapacityFactor, double& PowerFactor)
{
    // Without a polynomial both factors follow the speed: a ratio of 1.2 gives 1.2 times the
    // capacity and 1.2 times the power.
    if (Correlation != ecRecip && Correlation != ecScroll) {
        CapacityFactor = Ratio;
        PowerFactor = Ratio;
        return;
    }
    // Each correlation owns four columns and each frequency two of them, capacity before power.
    // Scroll at 60 Hz gives 4 + 2 = 6, so capacity is read from column 6 and power from column 7.
    const int column = (Correlation == ecScroll ? 4 : 0) + (Frequency == f60 ? 2 : 0);
    // The fit does not return exactly 1 at mains speed: for reciprocating at 50 Hz with Te = Tc =
    // 0 and a ratio of 1 the capacity factor is 0.9318 - 0.2628 + 0.3324, about 1.0014.
    CapacityFactor = SpeedPolynomial(column, Te, Tc, Ratio);
    PowerFactor = SpeedPolynomial(column + 1, Te, Tc, Ratio);
}
