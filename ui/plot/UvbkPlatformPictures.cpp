/*
 * Turns pictures into the bytes of image files and writes files so that a failure leaves the old
 * one in place. For a palette file the picture goes through vbkPictureOfDepth first and then, with
 * the same depth, to vbkEncodeBmp or vbkEncodePng; a picture that is not indexed is written there
 * in 24-bit colour. BMP is put together byte by byte, PNG goes through libpng, and JPEG and other
 * formats through Qt's image writer. The encoders return their bytes in memory, while
 * vbkWritePictureFile lends a device to whatever function does the writing.
 */
#include "UvbkPlatformPictures.h"

#include "Zav.Base.PlatformExceptions.h"

#include <QBuffer>
#include <QImageWriter>
#include <QSaveFile>

#include <png.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdint>
#include <map>

namespace {

// The 16 standard colours of a 4-bit picture, in their usual order.
const std::array<QRgb, 16> Standard16 = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

// Takes the smallest squared distance in red, green and blue. On a tie the earlier entry wins:
// grey 160 is 3 * 32 * 32 = 3072 away from both 192 (index 7) and 128 (index 8) and becomes 192.
int Nearest16(QRgb C)
{
    int best = 0;
    // Negative means that nothing has been compared yet, since a real distance is at least 0.
    long bestDistance = -1;
    for (int i = 0; i < 16; ++i) {
        const long dr = qRed(C) - qRed(Standard16[i]);
        const long dg = qGreen(C) - qGreen(Standard16[i]);
        const long db = qBlue(C) - qBlue(Standard16[i]);
        const long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

// The result holds one index from 0 to 15 in each byte, as QImage has no 4-bit format; PackRow
// later puts two of them into a byte. The resolution is copied by hand because a newly made image
// does not take it from the source.
QImage To16Colours(const QImage& Picture)
{
    const QImage rgb = Picture.convertToFormat(QImage::Format_RGB32);
    QImage out(rgb.size(), QImage::Format_Indexed8);
    out.setDotsPerMeterX(rgb.dotsPerMeterX());
    out.setDotsPerMeterY(rgb.dotsPerMeterY());
    out.setColorTable(QList<QRgb>(Standard16.begin(), Standard16.end()));
    // Remembers the answer for each colour met, so the 16 comparisons run once per distinct colour
    // and not once per pixel.
    std::map<QRgb, int> known;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* dst = out.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            // The top byte is forced to 255 so that equal colours share one key in the map.
            const QRgb c = src[x] | 0xFF000000u;
            auto it = known.find(c);
            if (it == known.end()) {
                it = known.emplace(c, Nearest16(c)).first;
            }
            dst[x] = static_cast<uchar>(it->second);
        }
    }
    return out;
}

// The colour index of pixel x of line y of an indexed picture.
int IndexAt(const QImage& Picture, int X, int Y)
{
    return Picture.pixelIndex(X, Y);
}

// Low byte first, as BMP stores its numbers, whatever the byte order of the machine.
void PutLE16(QByteArray& B, std::uint16_t V)
{
    B.append(static_cast<char>(V & 0xFF));
    B.append(static_cast<char>(V >> 8));
}

// Also low byte first: 54 is written as 54, 0, 0, 0.
void PutLE32(QByteArray& B, std::uint32_t V)
{
    for (int i = 0; i < 4; ++i) {
        B.append(static_cast<char>((V >> (8 * i)) & 0xFF));
    }
}

// Pixels packed into bytes from the most significant bit on.
void PackRow(const QImage& Picture, int Y, int Bits, uchar* Row)
{
    // Bits must be 1, 4 or 8, and no index may need more bits than that, or it would spill into
    // its neighbours. Row needs room for the rounded-up byte count: 10 pixels of 1 bit take (10 +
    // 7) / 8 = 2 bytes.
    const int perByte = 8 / Bits;
    const int bytes = (Picture.width() * Bits + 7) / 8;
    std::fill(Row, Row + bytes, uchar{0});
    for (int x = 0; x < Picture.width(); ++x) {
        // With 4 bits, pixel 0 is shifted by 4 into the high half and pixel 1 by 0 into the low
        // half. The bits are only ORed in, which is why the row is cleared beforehand.
        const int shift = 8 - Bits * (x % perByte + 1);
        Row[x / perByte] = static_cast<uchar>(Row[x / perByte] | (IndexAt(Picture, x, Y) << shift));
    }
}

// Reaches PngWrite through libpng's user pointer; it and the array it points to must outlive the
// write calls.
struct TPngSink {
    QByteArray* Out;
};

// libpng calls this repeatedly with successive pieces of the file, so the data is appended.
void PngWrite(png_structp Png, png_bytep Data, png_size_t Length)
{
    auto* sink = static_cast<TPngSink*>(png_get_io_ptr(Png));
    sink->Out->append(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Length));
}

// The bytes are already in memory. An empty function is passed because libpng would put its own
// flush, meant for a C file, in place of a null one.
void PngFlush(png_structp) {}

}  // namespace

// The list follows the image plugins Qt finds at run time, so it can differ between installations.
std::vector<TvbkPictureFormat> vbkWritablePictureFormats()
{
    const std::map<std::string, std::string> names = {
        {"bmp", "Bitmaps"},
        {"jpg", "JPEG Image File"},
        {"jpeg", "JPEG Image File"},
        {"png", "Portable Network Graphics"},
        {"pbm", "Portable Bitmap"},
        {"pgm", "Portable Graymap"},
        {"ppm", "Portable Pixmap"},
        {"xbm", "X11 Bitmap"},
        {"xpm", "X11 Pixmap"},
        {"tif", "TIFF Image File"},
        {"tiff", "TIFF Image File"},
        {"webp", "WebP Image File"},
    };
    std::vector<TvbkPictureFormat> out;
    for (const QByteArray& f : QImageWriter::supportedImageFormats()) {
        const std::string ext = f.toLower().toStdString();
        // Svg and pdf are added by hand below, so skipping them here prevents double entries
        // should Qt report them.
        if (ext == "ico" || ext == "cur" || ext == "svg" || ext == "pdf") {
            continue;
        }
        const auto name = names.find(ext);
        std::string upper = ext;
        std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
        // A format without an entry in the table is named after its extension, as in "WBMP Image
        // File".
        out.push_back({ext, name != names.end() ? name->second : upper + " Image File"});
    }
    out.push_back({"svg", "Scalable Vector Graphics"});
    out.push_back({"pdf", "Portable Document Format"});
    return out;
}

// The comparison is exact: the extension must be in lower case and without a dot, so "PNG" and
// ".png" are both refused.
bool vbkIsWritablePictureFormat(const std::string& Extension)
{
    const std::vector<TvbkPictureFormat> formats = vbkWritablePictureFormats();
    return std::any_of(formats.begin(), formats.end(),
                       [&](const TvbkPictureFormat& f) { return f.Extension == Extension; });
}

// Depths 1 and 8 use a threshold instead of dithering, so even areas do not break up into dot
// patterns. A depth not listed returns the picture as it is.
QImage vbkPictureOfDepth(const QImage& Picture, int BitsPerPixel)
{
    switch (BitsPerPixel) {
    case 1:
        return Picture.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither | Qt::AvoidDither);
    case 4:
        return To16Colours(Picture);
    case 8:
        return Picture.convertToFormat(QImage::Format_Indexed8,
                                       Qt::ColorOnly | Qt::ThresholdDither | Qt::AvoidDither);
    case 24:
        return Picture.convertToFormat(QImage::Format_RGB888);
    default:
        return Picture;
    }
}

QByteArray vbkEncodeBmp(const QImage& Picture, int BitsPerPixel)
{
    // Both the depth and the pixel format must allow a palette; otherwise the depth asked for is
    // dropped and 24 bits are written. The indexes must fit the depth, as they do after
    // vbkPictureOfDepth with the same value.
    const bool indexed = (BitsPerPixel == 1 || BitsPerPixel == 4 || BitsPerPixel == 8) &&
                         (Picture.format() == QImage::Format_Indexed8 || Picture.format() == QImage::Format_Mono ||
                          Picture.format() == QImage::Format_MonoLSB);
    const int bits = indexed ? BitsPerPixel : 24;
    const QImage rgb = indexed ? Picture : Picture.convertToFormat(QImage::Format_RGB32);
    const int w = Picture.width();
    const int h = Picture.height();
    const std::uint32_t colours = indexed ? (1u << bits) : 0u;
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32
    // = 4 words, so 16 bytes of which 15 hold pixels.
    const std::uint32_t rowBytes = ((static_cast<std::uint32_t>(w) * bits + 31) / 32) * 4;
    // File header, info header and 4 bytes per palette entry: 54 for 24 bits, 54 + 16 * 4 = 118
    // for 4 bits.
    const std::uint32_t offset = 14 + 40 + colours * 4;
    const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(h);
    QByteArray b;
    b.reserve(static_cast<qsizetype>(offset + imageBytes));
    b.append("BM", 2);
    PutLE32(b, offset + imageBytes);
    PutLE32(b, 0);
    PutLE32(b, offset);
    PutLE32(b, 40);
    PutLE32(b, static_cast<std::uint32_t>(w));
    // A positive height tells readers that the bottom row comes first, which the row loop below
    // must match.
    PutLE32(b, static_cast<std::uint32_t>(h));
    PutLE16(b, 1);
    PutLE16(b, static_cast<std::uint16_t>(bits));
    PutLE32(b, 0);  // uncompressed
    PutLE32(b, imageBytes);
    PutLE32(b, static_cast<std::uint32_t>(std::max(Picture.dotsPerMeterX(), 0)));
    PutLE32(b, static_cast<std::uint32_t>(std::max(Picture.dotsPerMeterY(), 0)));
    PutLE32(b, colours);
    PutLE32(b, 0);
    const QList<QRgb> table = Picture.colorTable();
    // The full 2^bits entries are written, with black after the end of a shorter table, because
    // the pixel offset above counts them all.
    for (std::uint32_t i = 0; i < colours; ++i) {
        const QRgb c = i < static_cast<std::uint32_t>(table.size()) ? table[static_cast<qsizetype>(i)] : qRgb(0, 0, 0);
        b.append(static_cast<char>(qBlue(c)));
        b.append(static_cast<char>(qGreen(c)));
        b.append(static_cast<char>(qRed(c)));
        b.append('\0');
    }
    QByteArray row(static_cast<qsizetype>(rowBytes), '\0');
    auto* r = reinterpret_cast<uchar*>(row.data());
    for (int y = h - 1; y >= 0; --y) {
        row.fill('\0');
        if (indexed) {
            PackRow(rgb, y, bits, r);
        } else {
            const auto* src = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                // BMP wants blue, green, red in this order.
                r[3 * x] = static_cast<uchar>(qBlue(src[x]));
                r[3 * x + 1] = static_cast<uchar>(qGreen(src[x]));
                r[3 * x + 2] = static_cast<uchar>(qRed(src[x]));
            }
        }
        b.append(row);
    }
    return b;
}

QByteArray vbkEncodePng(const QImage& Picture, int BitsPerPixel, int CompressionLevel, bool Interlaced)
{
    const bool indexed = (BitsPerPixel == 1 || BitsPerPixel == 4 || BitsPerPixel == 8) &&
                         (Picture.format() == QImage::Format_Indexed8 || Picture.format() == QImage::Format_Mono ||
                          Picture.format() == QImage::Format_MonoLSB);
    // PNG counts bits per sample, so 8 stands for 24 bits per pixel in the colour case.
    const int bits = indexed ? BitsPerPixel : 8;
    const QImage source = indexed ? Picture : Picture.convertToFormat(QImage::Format_RGB888);
    const int w = source.width();
    const int h = source.height();
    if (w <= 0 || h <= 0) {
        throw EInOutError("An empty picture cannot be written as PNG");
    }
    // Everything the encoder touches lives outside its jump buffer's scope.
    std::vector<QByteArray> rows(static_cast<std::size_t>(h));
    // These pointers lead into the buffers of rows, which must be neither resized nor changed
    // until the picture is written.
    std::vector<png_bytep> rowPointers(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        QByteArray& row = rows[static_cast<std::size_t>(y)];
        if (indexed) {
            row = QByteArray((w * bits + 7) / 8, '\0');
            PackRow(source, y, bits, reinterpret_cast<uchar*>(row.data()));
        } else {
            // Only the 3 * w pixel bytes are copied, since a QImage line can be longer because of
            // its alignment.
            row = QByteArray(reinterpret_cast<const char*>(source.constScanLine(y)), 3 * w);
        }
        rowPointers[static_cast<std::size_t>(y)] = reinterpret_cast<png_bytep>(row.data());
    }
    std::vector<png_color> palette;
    if (indexed) {
        const QList<QRgb> table = source.colorTable();
        // libpng rejects a palette with more entries than the bit depth can address, so 4 bits
        // allow at most 16.
        const int n = std::min<int>(static_cast<int>(table.size()), 1 << bits);
        for (int i = 0; i < n; ++i) {
            const QRgb c = table[i];
            palette.push_back({static_cast<png_byte>(qRed(c)), static_cast<png_byte>(qGreen(c)),
                               static_cast<png_byte>(qBlue(c))});
        }
        // A palette picture needs at least one entry, so an empty table becomes a single black.
        if (palette.empty()) {
            palette.push_back({0, 0, 0});
        }
    }
    QByteArray out;
    TPngSink sink{&out};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr) {
        png_destroy_write_struct(&png, &info);
        throw EInOutError("The PNG encoder could not be started");
    }
    // The first pass returns 0. A libpng error in a later call jumps back here with another value,
    // and the half-written output is dropped. The jump skips destructors, so no object that needs
    // one may be created between here and png_write_end.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        throw EInOutError("The PNG encoder failed");
    }
    png_set_write_fn(png, &sink, PngWrite, PngFlush);
    png_set_compression_level(png, std::clamp(CompressionLevel, 0, 9));
    // The header values come before the palette, because libpng checks the palette against their
    // colour type and depth.
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), bits,
                 indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB,
                 Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (indexed) {
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    }
    // The resolution is left out unless both directions are known.
    if (source.dotsPerMeterX() > 0 && source.dotsPerMeterY() > 0) {
        png_set_pHYs(png, info, static_cast<png_uint_32>(source.dotsPerMeterX()),
                     static_cast<png_uint_32>(source.dotsPerMeterY()), PNG_RESOLUTION_METER);
    }
    // Writes the chunks that precede the pixels, so the settings above have to be complete by now.
    png_write_info(png, info);
    // png_write_image runs the seven passes of an interlaced picture itself.
    png_write_image(png, rowPointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Both target formats are without alpha, which JPEG cannot store. Quality is held to 1 to 100, so
// 0 is written as 1.
QByteArray vbkEncodeJpeg(const QImage& Picture, int Quality, bool Progressive, bool Gray)
{
    const QImage source = Picture.convertToFormat(Gray ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(std::clamp(Quality, 1, 100));
    writer.setProgressiveScanWrite(Progressive);
    if (!writer.write(source)) {
        throw EInOutError("The JPEG encoder failed: " + writer.errorString().toStdString());
    }
    return out;
}

// The picture goes to Qt unconverted and with the writer's default settings; an extension Qt has
// no writer for ends in the exception.
QByteArray vbkEncodePicture(const QImage& Picture, const std::string& Extension)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, QByteArray::fromStdString(Extension));
    if (!writer.write(Picture)) {
        throw EInOutError("The picture could not be encoded as \"" + Extension +
                          "\": " + writer.errorString().toStdString());
    }
    return out;
}

// QSaveFile collects the data in a temporary file and replaces the target only on commit, so an
// existing file survives a failed write.
void vbkWritePictureFile(const std::string& FileName, const std::function<void(QIODevice&)>& Write)
{
    QSaveFile file(QString::fromStdString(FileName));
    if (!file.open(QIODevice::WriteOnly)) {
        throw EInOutError("Cannot write \"" + FileName + "\": " + file.errorString().toStdString());
    }
    try {
        Write(file);
    } catch (...) {
        // Discards the temporary data before the writer's own exception goes on to the caller.
        file.cancelWriting();
        throw;
    }
    // Commit also fails when an earlier write to the device did, for example on a full disk, so
    // that error surfaces here even if Write ignored it.
    if (!file.commit()) {
        throw EInOutError("Cannot write \"" + FileName + "\": " + file.errorString().toStdString());
    }
}
