// The font lists of a font value in a formatting dialog remember the font
// they were filled with, so that lists the user did not touch give that
// font back as it was (a family that is not installed selects no entry and
// must not lose its name, character set or height).
#pragma once

#include "UvbkControlEvents.h"
#include "Zav.Base.FontData.h"

#include <QPointer>

class TvbkFontComboBox;

// The font of one font value in a font list with its linked size, style and
// colour lists.
class TvbkDialogFont {
public:
    // Box and its linked lists are owned by the dialog; Box's OnFontChange
    // is taken over (OnChange is raised after it).
    explicit TvbkDialogFont(TvbkFontComboBox* ABox);
    // Hands OnFontChange back (the lists may outlive it while their
    // dialog closes).
    ~TvbkDialogFont();
    TvbkDialogFont(const TvbkDialogFont&) = delete;
    TvbkDialogFont& operator=(const TvbkDialogFont&) = delete;

    // Shows the font; the lists count as untouched afterwards.
    void Fill(const TvbkFontData& AFont);
    // The font filled in while the user changed nothing; else the lists'
    // font, its height following its size.
    TvbkFontData Result() const;
    bool Changed() const { return FChanged; }

    // Raised when the user changed name, size, style or colour.
    TNotifyEvent OnChange;

private:
    QPointer<TvbkFontComboBox> FBox;
    TvbkFontData FFilled;
    bool FChanged = false;
    bool FFilling = false;
};
