// The installed font families and those that stand in for the families
// not installed here.
#pragma once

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
