/*
 * Keeps registry-like keys and values in an INI file, one per root, through QSettings. OpenKey
 * normalises a key path and stores it as the current key, and the value methods then prefix their
 * names with it; before a key is opened they work at the top level of the file. KeyExists and
 * DeleteKey take a full path and ignore the current key.
 */
#include "UvbkPlatformRegistry.h"

#include <QSettings>
#include <QStandardPaths>

TvbkRegistry::TvbkRegistry(TvbkRegRoot Root)
    : FSettings(std::make_unique<QSettings>(RootFileName(Root), QSettings::IniFormat))
{
}

TvbkRegistry::~TvbkRegistry() = default;

QString TvbkRegistry::RootFileName(TvbkRegRoot Root)
{
    QString folder;
    if (Root == TvbkRegRoot::HKEY_CURRENT_USER) {
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    } else {
        const QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
        folder = dirs.section(QLatin1Char(':'), 0, 0);
        // Covers an unset variable as well as a list that starts with a colon.
        if (folder.isEmpty())
            folder = QStringLiteral("/etc/xdg");
    }
    return folder + QStringLiteral("/Zav/Registry.ini");
}

QString TvbkRegistry::Group(const QString& Key)
{
    QString group = Key;
    // QSettings separates groups by a slash, so "\Software\Zav\" becomes "Software/Zav".
    group.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (group.startsWith(QLatin1Char('/')))
        group.remove(0, 1);
    while (group.endsWith(QLatin1Char('/')))
        group.chop(1);
    return group;
}

QString TvbkRegistry::ValuePath(const QString& Name) const
{
    return FCurrentKey.isEmpty() ? Name : FCurrentKey + QLatin1Char('/') + Name;
}

bool TvbkRegistry::KeyExists(const QString& Key) const
{
    const QString group = Group(Key);
    // An empty path means the root itself, which exists even without entries.
    if (group.isEmpty())
        return true;
    // The closing slash keeps "Software/Zav" from matching a key such as "Software/Zav2/Name".
    const QString prefix = group + QLatin1Char('/');
    for (const QString& key : FSettings->allKeys()) {
        if (key.startsWith(prefix))
            return true;
    }
    return false;
}

bool TvbkRegistry::OpenKey(const QString& Key, bool CanCreate)
{
    // A failed open leaves the previous key current, so the result must be checked before values
    // are used.
    if (!CanCreate && !KeyExists(Key))
        return false;
    FCurrentKey = Group(Key);
    return true;
}

void TvbkRegistry::DeleteKey(const QString& Key)
{
    const QString group = Group(Key);
    // QSettings takes an empty name as everything in the group, so removing the root is refused
    // here.
    if (!group.isEmpty())
        FSettings->remove(group);
}

bool TvbkRegistry::ValueExists(const QString& Name) const
{
    return FSettings->contains(ValuePath(Name));
}

QString TvbkRegistry::ReadString(const QString& Name) const
{
    // A missing value reads as an empty string; ValueExists tells the two apart.
    return FSettings->value(ValuePath(Name)).toString();
}

void TvbkRegistry::WriteString(const QString& Name, const QString& Value)
{
    FSettings->setValue(ValuePath(Name), Value);
}

bool TvbkRegistry::Sync()
{
    FSettings->sync();
    return FSettings->status() == QSettings::NoError;
}
