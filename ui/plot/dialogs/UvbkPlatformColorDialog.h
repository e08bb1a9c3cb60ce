// Stands in for the platform's colour dialog of the formatting dialogs: it
// opens with a colour and gives the chosen one after OK. The dialog is
// replaceable (tests choose a colour without a window). Main thread only.
#pragma once

#include "UvbkPlatformColors.h"

#include <functional>

class QWidget;

// Runs the dialog with Color as its start; true after OK with the choice in
// Color, false (Color unchanged) after Cancel.
using TvbkColorDialogRunner = std::function<bool(QWidget* Parent, TColor& Color)>;

// Installs the dialog (an empty function: the system's QColorDialog) and
// returns the one installed before.
TvbkColorDialogRunner vbkSetColorDialog(TvbkColorDialogRunner Runner);

bool vbkExecuteColorDialog(QWidget* Parent, TColor& Color);
