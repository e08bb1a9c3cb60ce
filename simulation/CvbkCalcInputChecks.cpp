/*
 * Turns forbidden pack contents into the messages that stop a calculation. The system type decides
 * which packs are looked at, the compressors with vapour injection are gathered from each such
 * pack, and a pack with at least one gives a single translated message. The list overload joins
 * the results of the single-system overload, so a system's MT message stands before its LT
 * message.
 */
#include "CvbkCalcInputChecks.h"

#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Properties.h"
#include "Zav.Pack.Types.h"
#include "Zav.PackSystem.h"
#include "Zav.Platform.GnuGettext.h"

namespace {

std::string Tr(const char* MsgId)
{
    return vbkGetText(MsgId);
}

// The manufacturer and name of every compressor of the pack, main and
// parallel, that injects vapour, separated by ", ".
std::string VapourInjectionCompressors(const TvbkCompressorPackModel& Pack)
{
    std::string names;
    const auto add = [&names](const TvbkCompressorModel& Comp) {
        if (!Comp.VapourInjection())
            return;
        const TvbkCompressorPolynomial& poly = Comp.CompressorPoly();
        if (!names.empty())
            names += ", ";
        // A compressor without a manufacturer is listed by its name alone, so that no stray blank
        // precedes it.
        names += poly.Manufacturer().empty() ? poly.Name() : poly.Manufacturer() + " " + poly.Name();
    };
    for (int i = 0; i < Pack.NComp(); ++i)
        add(Pack.GetCompressor(i));
    for (int i = 0; i < Pack.NComp_it(); ++i)
        add(Pack.GetCompressor_it(i));
    return names;
}

void CheckPack(const TvbkPackSystem& ASystem, const TvbkCompressorPackModel& Pack, bool IsLT,
               std::vector<std::string>& Messages)
{
    const std::string compressors = VapourInjectionCompressors(Pack);
    if (compressors.empty())
        return;
    // For a system "Shop" whose LT pack holds compressors A and B the English text reads: System
    // "Shop", LT pack: vapour injection is not calculated (compressors with vapour injection: A,
    // B).
    Messages.push_back(Tr("System") + " \"" + ASystem.SystemName() + "\", " +
                       Tr(IsLT ? "LT pack" : "MT pack") + ": " + Tr("vapour injection is not calculated") +
                       " (" + Tr("compressors with vapour injection") + ": " + compressors + ").");
}

}  // namespace

std::vector<std::string> CheckCalculationInputs(const TvbkPackSystem& ASystem)
{
    std::vector<std::string> messages;
    const TvbkSystemType type = ASystem.SystemType();
    if (type != stBoiler)
        CheckPack(ASystem, ASystem.Properties().Pack(), false, messages);
    // Tested apart from the boiler condition, so a two-pack system can return two messages.
    if (TwoPackSystemTypes.Contains(type))
        CheckPack(ASystem, ASystem.LTProperties().Pack(), true, messages);
    return messages;
}

std::vector<std::string> CheckCalculationInputs(const TvbkPackSystemList& ASystems)
{
    std::vector<std::string> messages;
    for (int i = 0; i < ASystems.Count(); ++i) {
        std::vector<std::string> own = CheckCalculationInputs(ASystems.GetItem(i));
        messages.insert(messages.end(), own.begin(), own.end());
    }
    return messages;
}
