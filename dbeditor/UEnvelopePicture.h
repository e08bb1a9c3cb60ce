// Where the envelope digitiser gets its picture of a manufacturer's
// envelope chart: a rectangle the user drags over a grab of the screen, or
// an image file. Picture files are outside input: they are read through
// the image reader with their size checked first.
#pragma once

#include "Zav.Base.InputFile.h"

#include <QImage>
#include <QString>

#include <optional>

class QWidget;

class TEnvelopePictureSource {
public:
    virtual ~TEnvelopePictureSource() = default;
    // The picture; nullopt when the user cancelled or nothing was taken.
    virtual std::optional<QImage> TakePicture(QWidget* Owner) = 0;
};

// The screen: the owner's top-level window is minimised, after 500 ms the
// screen is grabbed and shown full-screen, the user drags a rectangle
// (Escape or a click without a drag cancels), the window comes back and
// the rectangle's picture goes to the clipboard too. Needs an X11 desktop:
// elsewhere nullopt with a message.
class TScreenPictureSource : public TEnvelopePictureSource {
public:
    std::optional<QImage> TakePicture(QWidget* Owner) override;
};

// The largest picture read: the programs' picture bound.
constexpr int MaxPictureSide = vbkMaxPictureSide;
constexpr long long MaxPicturePixels = vbkMaxPicturePixels;

// Reads a picture file; nullopt with the reason in Error when it cannot be
// read or is too large.
std::optional<QImage> ReadEnvelopePicture(const QString& FileName, QString& Error);
