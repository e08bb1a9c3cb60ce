// The one reader of picture files: a regular file inside the picture bound,
// whose size from its header is inside the pixel bound, else refused by
// name with what it is or "too large (W x H)" before it is decoded.
#include "UvbkPictureFile.h"

#include "NonFileInputs.h"
#include "TestSupport.h"
#include "Zav.Base.InputFile.h"

#include <QImage>

#include <gtest/gtest.h>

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
