/*
 * Translates unit descriptions through one installed function, held in an atomic for the whole
 * process.
 */
#include "Zav.Units.StdConvsConsts.h"

#include <atomic>

namespace {
std::atomic<TStdConvsTranslator> GStdConvsTranslator{nullptr};
}

void SetStdConvsTranslator(TStdConvsTranslator ATranslator)
{
    GStdConvsTranslator.store(ATranslator);
}

std::string StdConvsText(const std::string& AEnglish)
{
    // Loaded once, so the null test and the call use the same pointer.
    TStdConvsTranslator translator = GStdConvsTranslator.load();
    if (!translator)
        return AEnglish;
    std::string text = translator(AEnglish);
    return text.empty() ? AEnglish : text;
}
