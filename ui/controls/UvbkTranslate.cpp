/*
 * Holds one program-wide translator; while it is empty, vbkTranslate decodes the input itself. The
 * size is passed along because a string_view need not end with a zero.
 */
#include "UvbkTranslate.h"

#include <utility>

namespace {

TvbkTranslator& CurrentTranslator()
{
    static TvbkTranslator translator;
    return translator;
}

}  // namespace

void vbkSetTranslator(TvbkTranslator Translator)
{
    CurrentTranslator() = std::move(Translator);
}

QString vbkTranslate(std::string_view Text)
{
    const TvbkTranslator& translator = CurrentTranslator();
    if (!translator) {
        return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
    }
    const std::string translated = translator(Text);
    return QString::fromUtf8(translated.data(), static_cast<qsizetype>(translated.size()));
}
