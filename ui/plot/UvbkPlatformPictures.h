// Stands in for the platform's picture classes and its registry of picture
// formats as the plot library writes pictures: the types that can be
// written (Qt's image writers, SVG and PDF), colour reduction to 1, 4, 8 and
// 24 bits per pixel, encoders for bitmaps (indexed bitmaps by an own
// writer, so a 16-colour picture is a 4-bit file), PNG through libpng (the
// compression level and Adam7 interlacing reach it), JPEG with quality,
// progressive scan and grayscale, and every other raster type through Qt;
// and files written whole or not at all.
#pragma once

#include <QByteArray>
#include <QImage>

#include <functional>
#include <string>
#include <vector>

class QIODevice;

struct TvbkPictureFormat {
    std::string Extension;  // lower case, without "*."
    std::string Description;
};

// Every picture type that can be written, in the order a save dialog offers
// them: Qt's raster writers (no icons or cursors), then "svg" and "pdf".
std::vector<TvbkPictureFormat> vbkWritablePictureFormats();
bool vbkIsWritablePictureFormat(const std::string& Extension);

// The picture with its colours reduced: 1 bit (black and white), 4 bits
// (the 16 standard colours, nearest), 8 bits (indexed, up to 256 colours),
// 24 bits (RGB888); 0 keeps it as it is.
QImage vbkPictureOfDepth(const QImage& Picture, int BitsPerPixel);
// A BMP file: indexed pictures at BitsPerPixel 1, 4 or 8 with their colour
// table, anything else as 24-bit RGB.
QByteArray vbkEncodeBmp(const QImage& Picture, int BitsPerPixel);
// A PNG file: indexed pictures as a palette of BitsPerPixel 1, 4 or 8,
// others as 8-bit RGB; CompressionLevel 0 .. 9, Adam7 when Interlaced.
// Raises EInOutError when the encoder fails.
QByteArray vbkEncodePng(const QImage& Picture, int BitsPerPixel, int CompressionLevel, bool Interlaced);
// A JPEG file (quality 1 .. 100), 8-bit grayscale when Gray, else colour.
QByteArray vbkEncodeJpeg(const QImage& Picture, int Quality, bool Progressive, bool Gray);
// Any other raster type through Qt's writer of that format.
QByteArray vbkEncodePicture(const QImage& Picture, const std::string& Extension);

// Writes FileName through a file beside it that replaces it only once Write
// has succeeded: on any failure the file stays as it was and EInOutError
// (with the reason) is raised.
void vbkWritePictureFile(const std::string& FileName, const std::function<void(QIODevice&)>& Write);
