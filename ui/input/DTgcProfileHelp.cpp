/*
 * Supplies the picture that explains the temperature differences of a gas cooler. Figure() gathers
 * curves, marks and guide lines in one structure, which the constructor passes to the base dialog.
 */
#include "DTgcProfileHelp.h"

namespace {

// The water heats from 260 to 120 (px) over the capacity; the refrigerant
// cools without condensing along a bent line from 50 to 230.
TvbkExchangerHelpFigure Figure()
{
    TvbkExchangerHelpFigure f;
    f.Caption = "Tgc Profile";
    const int x0 = 130;
    const int x1 = 520;
    // Five points without a flat stretch, as nothing condenses here; at every bend the line stays
    // above the water line.
    f.Refrigerant = {
        {QPoint(x0, 230), QPoint(x0 + 90, 180), QPoint(x0 + 200, 150), QPoint(x0 + 300, 110), QPoint(x1, 50)},
        QColor(0xC0, 0x30, 0x30),
        "Refrigerant",
        "LblRefrigerant",
        QRect(x0 + 180, 110, 120, 20)};
    f.Secondary = {{QPoint(x0, 260), QPoint(x1, 120)},
                   QColor(0x1F, 0x5F, 0xBF),
                   "Secondary side",
                   "LblSecondary",
                   QRect(x0 + 220, 204, 130, 20)};
    // The marks repeat the curves' end values: DTgc spans 50 to 120 at the right, DTgo 230 to 260
    // at the left. Moving a curve end means moving its mark and guides.
    f.Marks = {
        {"DTgc", "LblDTgc", QPoint(x1 + 24, 50), QPoint(x1 + 24, 120), QRect(x1 + 30, 74, 50, 20)},
        {"DTgo", "LblDTgo", QPoint(x0 - 16, 230), QPoint(x0 - 16, 260), QRect(x0 - 56, 236, 38, 20)},
        {"DTsec", "LblDTsec", QPoint(x1 + 64, 120), QPoint(x1 + 64, 260), QRect(x1 + 70, 180, 50, 20)},
        {"Qgc", "LblQgc", QPoint(x0, 310), QPoint(x1, 310), QRect((x0 + x1) / 2 - 12, 286, 40, 20)},
    };
    f.Guides = {{QPoint(x0, 230), QPoint(x0 - 24, 230)}, {QPoint(x0, 260), QPoint(x1 + 72, 260)},
                {QPoint(x1, 50), QPoint(x1 + 32, 50)},   {QPoint(x1, 120), QPoint(x1 + 72, 120)},
                {QPoint(x0, 230), QPoint(x0, 318)},      {QPoint(x1, 50), QPoint(x1, 318)}};
    return f;
}

}  // namespace

TTgcProfileHelpDlg::TTgcProfileHelpDlg(QWidget* AOwner) : TvbkExchangerProfileHelpDlg(AOwner, Figure())
{
    setObjectName(QStringLiteral("TgcProfileHelpDlg"));
}
