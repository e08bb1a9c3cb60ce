// The one reader of picture files (logo, envelope picture, system
// pictures): the file is opened as an outside picture (vbkOpenInputFile: a
// regular file no larger than the picture bound), its size is read from its
// header and a picture above the picture bound (vbkPictureTooLarge) is
// refused before it is decoded, as is one whose header declares more
// pixels than the file holds.
#pragma once

#include <QImage>
#include <QString>

#include <optional>
#include <string>

enum class TvbkPictureRead { Loaded, Missing, NotAFile, TooLarge, Damaged, NotAPicture };

// The picture of FileName, or nullopt with the outcome in Outcome and a
// translated message naming the file in Error: "The picture "..." is too
// large (W x H)", "The picture "..." is damaged: it declares W x H pixels
// but holds N bytes", "The file "..." could not be read as a picture", or the
// refusal of the file itself ("... is a folder, not a file").
std::optional<QImage> vbkReadPictureFile(const std::string& FileName, QString& Error, TvbkPictureRead& Outcome);
std::optional<QImage> vbkReadPictureFile(const std::string& FileName, QString& Error);
