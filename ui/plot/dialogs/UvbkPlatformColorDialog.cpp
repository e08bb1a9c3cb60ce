/*
 * Lets the user pick a colour through the installed runner or, while that is empty, through
 * QColorDialog.
 */
#include "UvbkPlatformColorDialog.h"

#include <QColorDialog>

#include <utility>

namespace {

TvbkColorDialogRunner& InstalledRunner()
{
    static TvbkColorDialogRunner runner;
    return runner;
}

}  // namespace

TvbkColorDialogRunner vbkSetColorDialog(TvbkColorDialogRunner Runner)
{
    TvbkColorDialogRunner previous = std::move(InstalledRunner());
    InstalledRunner() = std::move(Runner);
    return previous;
}

bool vbkExecuteColorDialog(QWidget* Parent, TColor& Color)
{
    if (const TvbkColorDialogRunner& runner = InstalledRunner()) {
        return runner(Parent, Color);
    }
    const QColor chosen = QColorDialog::getColor(vbkToQColor(Color), Parent);
    // QColorDialog returns an invalid colour on Cancel, so Color is written only after a choice.
    if (!chosen.isValid()) {
        return false;
    }
    Color = vbkFromQColor(chosen);
    return true;
}
