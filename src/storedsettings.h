#ifndef STOREDSETTINGS_H
#define STOREDSETTINGS_H

#include <QString>
#include <QVariant>

class QSettings;

// Reading and writing single values of the settings store with the checks every owner of a
// setting needs: a stored value the board cannot draw with is replaced by its default, and a
// store that cannot be written is reported without stopping the board.
class StoredSettings
{
public:
    // The stored integer under key, or defaultValue (logged) when the stored value is not a
    // whole number or is zero or negative. Values outside the stepping bounds are kept.
    static int positiveInteger(const QSettings& settings, const QString& key, int defaultValue);

    // Stores value under key and flushes it to disk at once (the board may lose power at any
    // moment). A failed flush is logged as a warning once, until a later write succeeds
    // again; the value stays in effect for this run. Returns whether the value reached disk.
    static bool write(QSettings& settings, const QString& key, const QVariant& value);
};

#endif // STOREDSETTINGS_H
