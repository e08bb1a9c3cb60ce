/*
 * Finds which family is really drawn for a font name. The first question for a drawn family
 * registers substitutions from a fixed table with Qt; after that an installed name is answered as
 * the database spells it, and any other name by what Qt resolves it to. Answers are kept in a
 * hash, so a repeated name costs one lookup. The fixed-pitch font is chosen apart from this,
 * straight from the installed families.
 */
#include "UvbkFontStandIns.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>

#include <array>

namespace {

struct TStandIn {
    const char* Family;
    const char* StandIn;
};

// The metric-compatible stand-ins of the families the plots and forms of
// Windows systems name.
constexpr std::array<TStandIn, 12> cStandIns{{
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Microsoft Sans Serif", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Tahoma", "DejaVu Sans"},
    {"Verdana", "DejaVu Sans"},
    {"Segoe UI", "DejaVu Sans"},
}};

// Tells the font system the stand-ins of the missing families, once.
void RegisterStandIns()
{
    // The initialiser of a static local runs once, so later calls do nothing.
    static const bool registered = [] {
        for (const TStandIn& s : cStandIns) {
            const QString family = QString::fromLatin1(s.Family);
            const QString standIn = QString::fromLatin1(s.StandIn);
            if (vbkInstalledFontFamily(family).isEmpty() && !vbkInstalledFontFamily(standIn).isEmpty()) {
                QFont::insertSubstitution(family, standIn);
            }
        }
        return true;
    }();
    (void)registered;
}

}  // namespace

QString vbkInstalledFontFamily(const QString& AName)
{
    if (AName.isEmpty()) {
        return {};
    }
    for (const QString& family : QFontDatabase::families()) {
        if (family.compare(AName, Qt::CaseInsensitive) == 0) {
            return family;
        }
    }
    return {};
}

QString vbkDrawnFontFamily(const QString& AName)
{
    RegisterStandIns();
    // Main thread only, like every font use; the answers hold for the run.
    static QHash<QString, QString> drawn;
    // The key is case-sensitive: "arial" and "Arial" get separate entries.
    const auto found = drawn.constFind(AName);
    if (found != drawn.constEnd()) {
        return found.value();
    }
    QString family = vbkInstalledFontFamily(AName);
    if (family.isEmpty()) {
        // QFontInfo tells the family that was matched, with the substitutions applied;
        // QFont::family would give back the requested name.
        QFont font(AName);
        family = QFontInfo(font).family();
    }
    drawn.insert(AName, family);
    return family;
}

QFont vbkFixedPitchFont(int APointSize)
{
    QString family = vbkInstalledFontFamily(QStringLiteral("Liberation Mono"));
    if (family.isEmpty())
        family = vbkInstalledFontFamily(QStringLiteral("DejaVu Sans Mono"));
    QFont font(family.isEmpty() ? QStringLiteral("Monospace") : family);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    if (APointSize > 0)
        font.setPointSize(APointSize);
    return font;
}
