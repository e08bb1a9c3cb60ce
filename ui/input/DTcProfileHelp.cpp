/*
 * Supplies the picture that explains the temperature differences of a condenser. Figure() puts the
 * two curves, the marked differences and the guide lines into one structure, and the constructor
 * hands it to the base dialog.
 */
#include "DTcProfileHelp.h"

namespace {

// The water heats from 250 to 150 (px) over the capacity; the refrigerant
// enters superheated at 60, condenses at 110 and leaves subcooled at 140.
TvbkExchangerHelpFigure Figure()
{
    // Pixel y grows downwards, so a smaller y stands for a hotter point.
    TvbkExchangerHelpFigure f;
    f.Caption = "Tc Profile";
    const int x0 = 130;
    const int x1 = 520;
    f.Refrigerant = {{QPoint(x0, 140), QPoint(x0 + 50, 110), QPoint(x1 - 70, 110), QPoint(x1, 60)},
                     QColor(0xC0, 0x30, 0x30),
                     "Refrigerant",
                     "LblRefrigerant",
                     QRect(x0 + 160, 84, 120, 20)};
    f.Secondary = {{QPoint(x0, 250), QPoint(x1, 150)},
                   QColor(0x1F, 0x5F, 0xBF),
                   "Secondary side",
                   "LblSecondary",
                   QRect(x0 + 150, 214, 130, 20)};
    // Each difference mark spans the y values of the curve ends it compares: DTc runs from 110 to
    // 150 and DTsec from 150 to 250. A moved curve point needs its mark and guide lines moved too.
    f.Marks = {
        {"DTc", "LblDTc", QPoint(x1 + 24, 110), QPoint(x1 + 24, 150), QRect(x1 + 30, 120, 50, 20)},
        {"DTco", "LblDTco", QPoint(x0 - 16, 140), QPoint(x0 - 16, 250), QRect(x0 - 56, 186, 38, 20)},
        {"DTsec", "LblDTsec", QPoint(x1 + 64, 150), QPoint(x1 + 64, 250), QRect(x1 + 70, 190, 50, 20)},
        {"Qc", "LblQc", QPoint(x0, 310), QPoint(x1, 310), QRect((x0 + x1) / 2 - 10, 286, 40, 20)},
    };
    f.Guides = {{QPoint(x0, 140), QPoint(x0 - 24, 140)},
                {QPoint(x0, 250), QPoint(x0 - 24, 250)},
                {QPoint(x1 - 70, 110), QPoint(x1 + 32, 110)},
                {QPoint(x1, 150), QPoint(x1 + 72, 150)},
                {QPoint(x0, 250), QPoint(x1 + 72, 250)},
                {QPoint(x0, 140), QPoint(x0, 318)},
                {QPoint(x1, 60), QPoint(x1, 318)}};
    return f;
}

}  // namespace

TTcProfileHelpDlg::TTcProfileHelpDlg(QWidget* AOwner) : TvbkExchangerProfileHelpDlg(AOwner, Figure())
{
    setObjectName(QStringLiteral("TcProfileHelpDlg"));
}
