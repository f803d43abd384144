#include "storedsettings.h"

#include <QSettings>

#include <atomic>

namespace
{

// A stored value quoted in a log line is cut to this many characters: the file may be crafted.
const int QuotedValueLength = 40;

// Set while the store is known not to take writes, so the warning comes once per outage.
std::atomic<bool> writeFailing { false };

QString describe(const QVariant& value)
{
    const QString text = value.toString();
    if (value.canConvert<QString>() && !text.isEmpty()) {
        if (text.size() > QuotedValueLength)
            return QLatin1Char('"') + text.left(QuotedValueLength) + QStringLiteral("\"…");
        return QLatin1Char('"') + text + QLatin1Char('"');
    }
    return QString::fromLatin1(value.typeName());
}

} // namespace

int StoredSettings::positiveInteger(const QSettings& settings, const QString& key, int defaultValue)
{
    const QVariant stored = settings.value(key);
    if (!stored.isValid())
        return defaultValue;
    bool ok = false;
    const int value = stored.toInt(&ok);
    if (ok && value > 0)
        return value;
    qWarning("Stored setting %s holds %s, which the board cannot use: using %d", qPrintable(key),
        qPrintable(describe(stored)), defaultValue);
    return defaultValue;
}

bool StoredSettings::write(QSettings& settings, const QString& key, const QVariant& value)
{
    settings.setValue(key, value);
    settings.sync();
    if (settings.status() == QSettings::NoError) {
        writeFailing = false;
        return true;
    }
    if (!writeFailing.exchange(true))
        qWarning("Cannot write the settings file %s: changes made now are lost at the next start",
            qPrintable(settings.fileName()));
    return false;
}
