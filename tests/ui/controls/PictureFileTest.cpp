// The one reader of picture files: a regular file inside the picture bound,
// whose size from its header is inside the pixel bound, else refused by
// name with what it is or "too large (W x H)" before it is decoded.
#include "UvbkPictureFile.h"

#include "NonFileInputs.h"
#include "TestSupport.h"
#include "Zav.Base.InputFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(PictureFile, RefusesWhatIsNoFileAndPicturesAboveTheBoundFromTheirHeader)
{
    testsupport::TempDir dir;
    for (const auto& input : testsupport::MakeNonFileInputs(dir.path(), "logo", ".png")) {
        SCOPED_TRACE(input.Kind);
        QString error;
        TvbkPictureRead outcome = TvbkPictureRead::Loaded;
        EXPECT_FALSE(vbkReadPictureFile(input.Path.string(), error, outcome));
        EXPECT_TRUE(error.contains(QString::fromStdString(input.Path.string()))) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromStdString(input.Expected))) << error.toStdString();
        EXPECT_NE(outcome, TvbkPictureRead::Missing);
    }
    // A valid 9000 x 9000 picture (one bit a pixel: 10 MB to make) is too
    // large by its header, not "not a picture".
    const std::string huge = (dir / "huge.png").string();
    {
        QImage picture(9000, 9000, QImage::Format_Mono);
        picture.fill(1);
        ASSERT_TRUE(picture.save(QString::fromStdString(huge), "PNG"));
    }
    QString error;
    TvbkPictureRead outcome = TvbkPictureRead::Loaded;
    EXPECT_FALSE(vbkReadPictureFile(huge, error, outcome));
    EXPECT_EQ(outcome, TvbkPictureRead::TooLarge);
    EXPECT_TRUE(error.contains("too large (9000 x 9000)")) << error.toStdString();
    EXPECT_TRUE(error.contains("huge.png")) << error.toStdString();
    // One inside the bound is read as it was written.
    const std::string small = (dir / "small.png").string();
    {
        QImage picture(vbkMaxPictureSide, 3, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(QString::fromStdString(small), "PNG"));
    }
    const std::optional<QImage> read = vbkReadPictureFile(small, error, outcome);
    ASSERT_TRUE(read);
    EXPECT_EQ(outcome, TvbkPictureRead::Loaded);
    EXPECT_EQ(read->size(), QSize(vbkMaxPictureSide, 3));
    EXPECT_EQ(read->pixel(5, 1), QColor(Qt::red).rgb());
    // Not a picture at all.
    testsupport::WriteText(dir / "text.png", "no picture");
    EXPECT_FALSE(vbkReadPictureFile((dir / "text.png").string(), error, outcome));
    EXPECT_EQ(outcome, TvbkPictureRead::NotAPicture);
    EXPECT_TRUE(error.contains("could not be read as a picture")) << error.toStdString();
}

namespace {

// Bytes as the picture file Name below Dir.
std::string WritePicture(const testsupport::TempDir& Dir, const std::string& Name, const QByteArray& Bytes)
{
    const std::string file = (Dir / Name).string();
    testsupport::WriteBytes(file, std::vector<unsigned char>(Bytes.begin(), Bytes.end()));
    return file;
}

QByteArray Saved(const QImage& Picture, const char* Format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(Picture.save(&buffer, Format)) << Format;
    return bytes;
}

QImage Filled(int Width, int Height, QImage::Format Format)
{
    QImage picture(Width, Height, Format);
    if (Format == QImage::Format_Mono) {
        picture.setColorTable({QColor(Qt::black).rgb(), QColor(Qt::white).rgb()});
        picture.fill(1);
    } else {
        picture.fill(Qt::white);
    }
    return picture;
}

void ExpectDamaged(const std::string& File, int Width, int Height, qsizetype Bytes)
{
    QString error;
    TvbkPictureRead outcome = TvbkPictureRead::Loaded;
    EXPECT_FALSE(vbkReadPictureFile(File, error, outcome));
    EXPECT_EQ(outcome, TvbkPictureRead::Damaged);
    EXPECT_EQ(error.toStdString(), "The picture \"" + File + "\" is damaged: it declares " +
                                       std::to_string(Width) + " x " + std::to_string(Height) +
                                       " pixels but holds " + std::to_string(Bytes) + " bytes");
}

}  // namespace

// A header that declares more pixels than its file holds is refused from
// the header, before the image reader allocates them: uncompressed rows
// by their stored size, compressed ones by the most their coding can pack
// into a byte. Pictures written by Qt, however well they compress, load.
TEST(PictureFile, RefusesAHeaderThatDeclaresMorePixelsThanTheFileHolds)
{
    testsupport::TempDir dir;
    // 27 bytes: a bitmap file header, an OS/2 bitmap header of 8000 x 4000
    // pixels of 24 bits (inside the picture bound), one byte of pixels.
    QByteArray claim("BM", 2);
    const auto little = [&](unsigned value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            claim.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    little(27, 4), little(0, 4), little(26, 4);       // file size, reserved, pixel offset
    little(12, 4), little(8000, 2), little(4000, 2);  // header size, width, height
    little(1, 2), little(24, 2);                      // planes, bits a pixel
    claim.append('\0');
    ASSERT_EQ(claim.size(), 27);
    // The same bytes as the finding kept with the fuzz findings.
    const std::vector<unsigned char> finding = testsupport::ReadBytes(
        testsupport::Fixture("fuzz-findings/bmp-declares-more-pixels-than-it-holds.bmp"));
    EXPECT_EQ(
        QByteArray(reinterpret_cast<const char*>(finding.data()), static_cast<qsizetype>(finding.size())),
        claim);
    ExpectDamaged(WritePicture(dir, "claim.bmp", claim), 8000, 4000, 27);

    struct Case {
        const char* Format;
        QImage Picture;
        qsizetype Kept;  // bytes of the written file kept in the cut copy (negative: all but so many)
    };
    const Case cases[] = {
        {"BMP", Filled(1001, 7, QImage::Format_RGB32), -1},  // rows padded to 4 bytes
        {"BMP", Filled(13, 5, QImage::Format_Mono), -1},     // a colour table before the rows
        {"PBM", Filled(13, 5, QImage::Format_Mono), -1},
        {"PGM", Filled(8000, 3, QImage::Format_Grayscale8), -1},
        {"PPM", Filled(30, 20, QImage::Format_RGB32), -1},
        // One bit a pixel, all white: near the most deflate packs.
        {"PNG", Filled(8000, 4000, QImage::Format_Mono), 2000},
        {"JPEG", Filled(2048, 2048, QImage::Format_Grayscale8), 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Format);
        const QByteArray whole = Saved(c.Picture, c.Format);
        const std::string name = std::string("whole.") + c.Format;
        QString error;
        TvbkPictureRead outcome = TvbkPictureRead::Loaded;
        const std::optional<QImage> read = vbkReadPictureFile(WritePicture(dir, name, whole), error, outcome);
        ASSERT_TRUE(read) << error.toStdString();
        EXPECT_EQ(read->size(), c.Picture.size());
        EXPECT_EQ(read->pixel(0, 0), QColor(Qt::white).rgb());
        const QByteArray cut = whole.left(c.Kept < 0 ? whole.size() + c.Kept : c.Kept);
        ExpectDamaged(WritePicture(dir, std::string("cut.") + c.Format, cut), c.Picture.width(),
                      c.Picture.height(), cut.size());
    }
}
