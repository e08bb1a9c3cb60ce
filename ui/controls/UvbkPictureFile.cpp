#include "UvbkPictureFile.h"

#include "UvbkTranslate.h"
#include "Zav.Base.InputFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

std::optional<QImage> vbkReadPictureFile(const std::string& FileName, QString& Error, TvbkPictureRead& Outcome)
{
    const QString name = QString::fromStdString(FileName);
    std::string bytes;
    try {
        bytes = vbkReadInputFile(FileName, TvbkInputFormat::Picture);
    } catch (const EInputFileError& e) {
        switch (e.Kind()) {
        case EInputFileError::TKind::Missing: Outcome = TvbkPictureRead::Missing; break;
        case EInputFileError::TKind::TooLarge: Outcome = TvbkPictureRead::TooLarge; break;
        default: Outcome = TvbkPictureRead::NotAFile; break;
        }
        Error = QString::fromStdString(e.what());
        return std::nullopt;
    }
    QByteArray data = QByteArray::fromStdString(bytes);
    bytes.clear();
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (size.isValid() && vbkPictureTooLarge(size.width(), size.height())) {
        Outcome = TvbkPictureRead::TooLarge;
        Error = vbkTranslate("The picture \"%s\" is").replace("%s", name) + " " +
                vbkTranslate("too large") + " (" + QString::number(size.width()) + " x " +
                QString::number(size.height()) + ")";
        return std::nullopt;
    }
    // Qt's own limit stays above the picture bound, so a picture inside the
    // bound is never refused by it (8 bytes a pixel at most).
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(static_cast<int>(vbkMaxPicturePixels * 8 / (1024 * 1024)) + 1);
    QImage image;
    const bool read = reader.read(&image);
    QImageReader::setAllocationLimit(limit);
    if (!read || image.isNull()) {
        Outcome = TvbkPictureRead::NotAPicture;
        Error = vbkTranslate("The file \"%s\" could not be read as a picture").replace("%s", name);
        return std::nullopt;
    }
    if (vbkPictureTooLarge(image.width(), image.height())) {
        Outcome = TvbkPictureRead::TooLarge;
        Error = vbkTranslate("The picture \"%s\" is").replace("%s", name) + " " + vbkTranslate("too large") +
                " (" + QString::number(image.width()) + " x " + QString::number(image.height()) + ")";
        return std::nullopt;
    }
    Outcome = TvbkPictureRead::Loaded;
    return image;
}

std::optional<QImage> vbkReadPictureFile(const std::string& FileName, QString& Error)
{
    TvbkPictureRead outcome = TvbkPictureRead::Loaded;
    return vbkReadPictureFile(FileName, Error, outcome);
}
