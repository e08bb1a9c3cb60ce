// Fuzzes the one reader of picture files (the report and splash logo, the
// system pictures) and the editor's envelope picture on top of it: any
// input decodes to a picture inside the picture bound or is refused with a
// message naming the file, never crashes, loops or allocates without
// bound; a picture above the bound is refused from its header before it
// is decoded.
#include "FuzzScratch.h"
#include "UEnvelopePicture.h"
#include "UvbkPictureFile.h"
#include "Zav.Base.InputFile.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto file = fuzzscratch::Write("PictureFileLoad", "logo.png", input);
    QString error;
    TvbkPictureRead outcome = TvbkPictureRead::Loaded;
    const std::optional<QImage> picture = vbkReadPictureFile(file.string(), error, outcome);
    if (picture) {
        if (picture->isNull() || vbkPictureTooLarge(picture->width(), picture->height()))
            std::abort();
    } else if (error.isEmpty() || !error.contains(QString::fromStdString(file.string()))) {
        std::abort();
    }
    QString envelopeError;
    const std::optional<QImage> envelope = ReadEnvelopePicture(QString::fromStdString(file.string()), envelopeError);
    if (envelope.has_value() != picture.has_value())
        std::abort();
    if (envelope && envelope->format() != QImage::Format_RGB32)
        std::abort();
    return 0;
}
