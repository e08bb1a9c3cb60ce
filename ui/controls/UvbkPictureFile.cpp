#include "UvbkPictureFile.h"

#include "UvbkTranslate.h"
#include "Zav.Base.InputFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <algorithm>
#include <cctype>

namespace {

unsigned ReadLittle(const QByteArray& Data, qsizetype At, int Bytes)
{
    unsigned value = 0;
    for (int i = Bytes - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(Data[At + i]);
    return value;
}

unsigned ReadBig(const QByteArray& Data, qsizetype At, int Bytes)
{
    unsigned value = 0;
    for (int i = 0; i < Bytes; ++i)
        value = (value << 8) | static_cast<unsigned char>(Data[At + i]);
    return value;
}

// The fewest bytes a file of Format with the header size Size must hold
// to hold its pixels, or 0 when its header gives no such bound.
// Uncompressed (BMP without run lengths, binary and plain PNM, XBM, XPM):
// its rows as stored. Compressed with a bounded ratio: PNG (deflate gives
// at most 1032 bytes a byte) and Huffman-coded JPEG (at least one bit for
// each 8 x 8 block). Others (run-length BMP, arithmetic JPEG, GIF, icons,
// vector pictures) are bounded by the image reader's allocation limit.
long long LeastFileBytes(const QByteArray& Data, const QByteArray& Format, const QSize& Size)
{
    const long long width = Size.width();
    const long long height = Size.height();
    const qsizetype n = Data.size();
    if (Format == "bmp") {
        if (n < 18 || !Data.startsWith("BM"))
            return 0;
        const unsigned header = ReadLittle(Data, 14, 4);
        unsigned bits = 0;
        unsigned compression = 0;
        if (header == 12 && n >= 26) {
            bits = ReadLittle(Data, 24, 2);
        } else if (header >= 40 && n >= 34) {
            bits = ReadLittle(Data, 28, 2);
            compression = ReadLittle(Data, 30, 4);
        } else {
            return 0;
        }
        // No compression, bit fields, alpha bit fields.
        if (compression != 0 && compression != 3 && compression != 6)
            return 0;
        // The rows start at the stored offset, never inside the headers.
        const long long offset =
            std::max<long long>(ReadLittle(Data, 10, 4), 14 + static_cast<long long>(header));
        const long long stride = (width * bits + 31) / 32 * 4;
        return offset + stride * height;
    }
    if (Format == "pbm" || Format == "pgm" || Format == "ppm") {
        if (n < 2 || Data[0] != 'P')
            return 0;
        const char type = Data[1];
        if (type == '1' || type == '2')
            return width * height;  // a character a pixel at least
        if (type == '3')
            return 3 * width * height;  // a character a sample
        if (type != '4' && type != '5' && type != '6')
            return 0;
        // The binary kinds: the header's numbers (width, height and, but
        // for bitmaps, the largest value), one white space, then the rows.
        qsizetype at = 2;
        long long largest = 1;
        for (int number = 0; number < (type == '4' ? 2 : 3); ++number) {
            while (at < n && (std::isspace(static_cast<unsigned char>(Data[at])) || Data[at] == '#')) {
                if (Data[at] == '#')
                    while (at < n && Data[at] != '\n' && Data[at] != '\r')
                        ++at;
                else
                    ++at;
            }
            long long value = 0;
            while (at < n && std::isdigit(static_cast<unsigned char>(Data[at])) && value < 1000000)
                value = value * 10 + (Data[at++] - '0');
            largest = value;
        }
        const long long header = at + 1;
        if (type == '4')
            return header + (width + 7) / 8 * height;
        const long long sample = largest > 255 ? 2 : 1;
        return header + (type == '5' ? 1 : 3) * sample * width * height;
    }
    if (Format == "xbm")
        return (width + 7) / 8 * height;
    if (Format == "xpm")
        return width * height;
    if (Format == "png") {
        // Signature, then the header chunk: length, "IHDR", width, height,
        // bit depth, colour type.
        if (n < 26 || Data.mid(12, 4) != "IHDR")
            return 0;
        const unsigned depth = static_cast<unsigned char>(Data[24]);
        int samples = 0;
        switch (static_cast<unsigned char>(Data[25])) {
            case 0:
                samples = 1;
                break;  // grey
            case 2:
                samples = 3;
                break;  // RGB
            case 3:
                samples = 1;
                break;  // palette
            case 4:
                samples = 2;
                break;  // grey and alpha
            case 6:
                samples = 4;
                break;  // RGBA
            default:
                return 0;
        }
        const long long stored = (width * depth * samples + 7) / 8 * height;
        return (stored + 1031) / 1032;
    }
    if (Format == "jpeg" || Format == "jpg") {
        // The first frame header: baseline, extended, progressive or
        // lossless with Huffman codes.
        qsizetype at = 2;
        while (at + 4 <= n && static_cast<unsigned char>(Data[at]) == 0xFF) {
            const unsigned marker = static_cast<unsigned char>(Data[at + 1]);
            if (marker == 0xFF) {
                ++at;
                continue;
            }
            if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2 || marker == 0xC3) {
                const long long blocks = ((width + 7) / 8) * ((height + 7) / 8);
                return (blocks + 7) / 8;
            }
            if ((marker >= 0xC5 && marker <= 0xCF && marker != 0xC8 && marker != 0xCC) || marker == 0xDA)
                return 0;
            at += 2 + ReadBig(Data, at + 2, 2);
        }
        return 0;
    }
    return 0;
}

}  // namespace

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
    // A header that declares more pixels than the file can hold: refused
    // before the image reader allocates them.
    if (size.isValid()) {
        const long long least = LeastFileBytes(data, reader.format(), size);
        if (least > data.size()) {
            Outcome = TvbkPictureRead::Damaged;
            Error =
                vbkTranslate("The picture \"%s\" is damaged: it declares %1 x %2 pixels but holds %3 bytes")
                    .arg(size.width())
                    .arg(size.height())
                    .arg(data.size())
                    .replace("%s", name);
            return std::nullopt;
        }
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
