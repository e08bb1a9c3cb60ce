#include "UvbkDialogFont.h"

#include "CvbkFontComboBox.h"
#include "UvbkPlatformGraphics.h"

TvbkDialogFont::TvbkDialogFont(TvbkFontComboBox* ABox) : FBox(ABox)
{
    FBox->OnFontChange = [this](QObject* Sender) {
        if (FFilling) {
            return;
        }
        FChanged = true;
        if (OnChange) {
            OnChange(Sender);
        }
    };
}

TvbkDialogFont::~TvbkDialogFont()
{
    if (FBox) {
        FBox->OnFontChange = nullptr;
    }
}

void TvbkDialogFont::Fill(const TvbkFontData& AFont)
{
    // Filling selects the colour in the linked colour list, which reports a
    // change of the font; that is no change of the user's.
    FFilling = true;
    FBox->SetSelectedFont(AFont);
    FFilling = false;
    FFilled = AFont;
    FChanged = false;
}

TvbkFontData TvbkDialogFont::Result() const
{
    if (!FChanged) {
        return FFilled;
    }
    TvbkFontData font = FBox ? FBox->SelectedFont() : FFilled;
    if (font.Name.empty()) {
        font.Name = FFilled.Name;
    }
    vbkSetFontSize(font, font.Size);
    return font;
}
