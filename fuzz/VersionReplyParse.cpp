// Fuzzes the version check's reply handler: the first byte picks the
// reply's media type, the rest is its body. Whatever comes, the handler
// gives a value only for JSON of at most the reply limit, the answer's
// members are read without a crash, and a download address is taken only
// inside the maker's site over https.
#include "UQuelvorVersionCheck.h"
#include "UQvrJsonApiManager.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

const char* const kContentTypes[] = {
    "application/json",
    "application/json; charset=utf-8",
    "APPLICATION/JSON ; charset=latin1",
    "text/plain",
    "application/jsonx",
    "",
    "application/json;",
    " application/json",
};
constexpr std::size_t kContentTypeCount = sizeof(kContentTypes) / sizeof(kContentTypes[0]);
const QString kHost = QStringLiteral("example.org");

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray contentType(kContentTypes[data[0] % kContentTypeCount]);
    const QByteArray body(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    const std::optional<QJsonDocument> value = JsonReplyValue(contentType, body);
    if (!value)
        return 0;
    if (body.size() > VersionReplyLimit || contentType.startsWith("text/"))
        std::abort();
    const std::optional<TLatestVersionAnswer> answer = ReadLatestVersionAnswer(*value);
    if (!answer)
        return 0;
    if (IsMakerDownloadUrl(answer->Url, kHost) && !answer->Url.startsWith("https://"))
        std::abort();
    if (IsMakerDownloadUrl(answer->Url, QString()))
        std::abort();
    return 0;
}
