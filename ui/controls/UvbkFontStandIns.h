// The installed font families and those that stand in for the families
// not installed here.
#pragma once

#include <QFont>
#include <QString>

// The installed family of that name (letter case ignored), or empty.
QString vbkInstalledFontFamily(const QString& AName);

// The family the font system draws for a stored family name: the family
// itself when it is installed, else its stand-in. The common Windows
// families stand in as their metric-compatible counterparts ("Times New
// Roman" as Liberation Serif, "Arial" as Liberation Sans, "Courier New" as
// Liberation Mono, "Tahoma" and "Verdana" as DejaVu Sans); any other
// missing family is what the font system substitutes. The stored name is
// never changed by this: dialogs show the drawn family, files keep the
// name they had.
QString vbkDrawnFontFamily(const QString& AName);

// The face of the fixed-layout texts (procedures, listings, copied tables):
// Liberation Mono, else DejaVu Sans Mono, the installed monospace families
// of both programs, with the monospace style hint, so that a machine with
// neither still draws a fixed-pitch face. The font system's own fixed font
// is not used: on some desktops it resolves to a face it does not report as
// fixed-pitch. A point size of 0 or less keeps the default size.
QFont vbkFixedPitchFont(int APointSize = 0);
