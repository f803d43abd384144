/*
 * Filters server announcements against a lock stored in QSettings. The constructor takes a stored
 * lock only when its host and port are valid. connectedTo and disconnected track the live
 * connection and, while unlocked, mirror it into the host and port properties. lock() and unlock()
 * persist the choice. takeHello passes on matching announcements and logs ignored ones at a paced
 * rate through logDue and the replaceable clock.
 */
#include "serverlock.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QMutableHashIterator>
#include <QQmlEngine>

namespace
{

const char* const LockedKey = "serverLocked";
const char* const HostKey = "serverHost";
const char* const PortKey = "serverPort";

// Gives the "HOST:PORT" form used in the log and by lockedServer(); for example, host and 8080
// give "host:8080".
QString serverText(const QString& host, int port)
{
    return host + QLatin1Char(':') + QString::number(port);
}

} // namespace

ServerLock::ServerLock(QObject* parent)
    : QObject(parent)
{
    // Kept out of QML's object ownership, so the engine never deletes this object.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    // A null clock installs the default monotonic one, so logDue always has a clock to call.
    setClock(nullptr);

    if (!_settings.value(QLatin1String(LockedKey), false).toBool())
        return;
    const QString host = _settings.value(QLatin1String(HostKey)).toString();
    bool portRead = false;
    const int port = _settings.value(QLatin1String(PortKey)).toInt(&portRead);
    // A stored lock with an empty host or a port outside 1 to 65535 is ignored, and the board
    // starts unlocked.
    if (host.isEmpty() || !portRead || port < 1 || port > 65535) {
        qWarning() << "Server lock not taken: the settings give no valid host and port";
        return;
    }
    _locked = true;
    _host = host;
    _port = port;
}

void ServerLock::setClock(std::function<qint64()> clock)
{
    if (clock) {
        _clock = clock;
        return;
    }
    // The timer starts here, so the default clock counts milliseconds since setClock was called.
    QElapsedTimer started;
    started.start();
    _clock = [started]() { return started.elapsed(); };
}

QString ServerLock::lockedServer() const
{
    return _locked ? serverText(_host, _port) : QString();
}

void ServerLock::lock()
{
    // Locking needs a live connection, because the lock is taken on the host and port currently
    // held.
    if (_locked || !_connected)
        return;
    setLocked(true);
}

void ServerLock::unlock()
{
    if (!_locked)
        return;
    setLocked(false);
    // Once unlocked, the held server falls back to the live connection, or to empty and 0 when
    // there is none.
    if (_connected)
        setServer(_connectedHost, _connectedPort);
    else
        setServer(QString(), 0);
}

void ServerLock::takeHello(QString host, int port)
{
    if (!_locked || (host == _host && static_cast<quint16>(port) == _port)) {
        emit hello(host, port);
        return;
    }
    const QString server = serverText(host, port);
    if (logDue(server))
        qDebug().noquote() << "Server lock: ignoring the announcement of" << server;
}

void ServerLock::connectedTo(QString host, int port)
{
    _connectedHost = host;
    _connectedPort = static_cast<quint16>(port);
    // While locked, the held server stays the locked one; the connection is only remembered for a
    // later unlock().
    if (!_locked)
        setServer(_connectedHost, _connectedPort);
    // availableChanged fires only on a real change, not on every repeated connection report.
    if (!_connected) {
        _connected = true;
        emit availableChanged(true);
    }
}

void ServerLock::disconnected()
{
    _connectedHost.clear();
    _connectedPort = 0;
    if (!_locked)
        setServer(QString(), 0);
    if (_connected) {
        _connected = false;
        emit availableChanged(false);
    }
}

void ServerLock::setServer(const QString& host, int port)
{
    // Each property signals only when its value actually changes.
    if (host != _host) {
        _host = host;
        emit hostChanged(_host);
    }
    if (port != _port) {
        _port = port;
        emit portChanged(_port);
    }
}

void ServerLock::setLocked(bool locked)
{
    _locked = locked;
    // Host and port are written only when locking. After unlocking they stay in the file, but the
    // false flag makes the constructor ignore them.
    _settings.setValue(QLatin1String(LockedKey), _locked);
    if (_locked) {
        _settings.setValue(QLatin1String(HostKey), _host);
        _settings.setValue(QLatin1String(PortKey), _port);
    }
    // Written out at once, rather than whenever QSettings next flushes.
    _settings.sync();
    // A new lock state restarts the pacing, so the first ignored announcement after it is always
    // logged.
    _lastLogged.clear();
    emit lockedChanged(_locked);
    emit lockedServerChanged(lockedServer());
}

// True when the server was not named in the last minute. The table of named servers stays
// small whatever a sender makes up: expired entries go when it is full, and while it is still
// full, new servers go unlogged.
bool ServerLock::logDue(const QString& server)
{
    const qint64 now = _clock();
    auto known = _lastLogged.find(server);
    if (known != _lastLogged.end()) {
        // With the 60000 ms interval, a server logged at time 1000 is logged again only at 61000
        // or later.
        if (now - known.value() < IgnoredLogIntervalMs)
            return false;
        known.value() = now;
        return true;
    }
    // At 100 entries the table is swept of expired ones. If every entry is still within the
    // minute, this server is neither logged nor recorded.
    if (_lastLogged.size() >= IgnoredServersKept) {
        QMutableHashIterator<QString, qint64> entry(_lastLogged);
        while (entry.hasNext()) {
            if (now - entry.next().value() >= IgnoredLogIntervalMs)
                entry.remove();
        }
        if (_lastLogged.size() >= IgnoredServersKept)
            return false;
    }
    _lastLogged.insert(server, now);
    return true;
}
