// Stands in for the system's registry: two roots, the current user's and the
// local machine's, each a settings file of its own (the user's below
// $XDG_CONFIG_HOME, the machine's below the first folder of
// $XDG_CONFIG_DIRS, by default /etc/xdg), both "Zav/Registry.ini". A key
// path "Software\Zav\Quelvor" is a settings group; a value name is a key in
// that group. A root whose file cannot be written (the machine's for an
// ordinary user) fails its writes: Sync reports it, nothing is thrown.
#pragma once

#include <QString>

#include <memory>

class QSettings;

enum class TvbkRegRoot { HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE };

class TvbkRegistry {
public:
    explicit TvbkRegistry(TvbkRegRoot Root);
    ~TvbkRegistry();
    TvbkRegistry(const TvbkRegistry&) = delete;
    TvbkRegistry& operator=(const TvbkRegistry&) = delete;

    // The settings file of a root.
    static QString RootFileName(TvbkRegRoot Root);

    // Whether the key holds any value or subkey.
    bool KeyExists(const QString& Key) const;
    // Makes Key the current key. Without CanCreate a missing key gives
    // false; with it the key is created on its first write.
    bool OpenKey(const QString& Key, bool CanCreate);
    // Removes the key with everything below it.
    void DeleteKey(const QString& Key);

    // Values of the current key.
    bool ValueExists(const QString& Name) const;
    QString ReadString(const QString& Name) const;
    void WriteString(const QString& Name, const QString& Value);

    // Writes what changed to the file; false when it could not be written.
    bool Sync();

private:
    static QString Group(const QString& Key);
    QString ValuePath(const QString& Name) const;

    std::unique_ptr<QSettings> FSettings;
    QString FCurrentKey;
};
