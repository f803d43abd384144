/*
 * Checks at start-up that the settings store can be parsed, and otherwise gets the file out of the
 * way so that later QSettings objects start from the defaults.
 */
#include "settingsfileguard.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <new>

namespace
{

// Reading every value forces the full parse. A bad_alloc thrown during it turns into false; other
// exceptions are not caught here.
bool readsWhole()
{
    try {
        QSettings settings;
        const QStringList keys = settings.allKeys();
        for (const QString& key : keys)
            settings.value(key);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Points every default-constructed QSettings of this run at an empty folder.
void useEmptyStore()
{
    // Static, so the folder lasts until the program ends and QSettings can keep writing into it.
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/orvena-settings-XXXXXX"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
}

} // namespace

bool SettingsFileGuard::ensureReadable()
{
    if (readsWhole())
        return true;

    const QString path = QSettings().fileName();
    const QString aside = path + QStringLiteral(".broken");
    // An existing file at the target name would make the rename fail, so it is removed first.
    QFile::remove(aside);
    if (QFile::rename(path, aside)) {
        qWarning("Settings file %s cannot be read: moved aside to %s, starting with the defaults", qPrintable(path),
            qPrintable(aside));
        return false;
    }
    qWarning("Settings file %s cannot be read nor moved aside: starting with the defaults, changes are not kept",
        qPrintable(path));
    useEmptyStore();
    return false;
}
