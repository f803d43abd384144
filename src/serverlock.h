#ifndef SERVERLOCK_H
#define SERVERLOCK_H

#include <QHash>
#include <QObject>
#include <QSettings>
#include <QString>

#include <functional>

// Keeps the board on one trusted server. Announcements pass through it on their way from
// discovery to the socket adapter: unlocked it passes every one on; locked it passes on only
// those naming the host and port it is locked on. The lock is taken on the server the board
// is connected to and kept in the settings ("serverLocked", "serverHost", "serverPort"), so
// an installer can write it before the first start.
class ServerLock : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool locked READ locked NOTIFY lockedChanged)
    Q_PROPERTY(bool available READ available NOTIFY availableChanged)
    Q_PROPERTY(QString host READ host NOTIFY hostChanged)
    Q_PROPERTY(int port READ port NOTIFY portChanged)

public:
    // An ignored server is named in the log at most once in this time.
    static constexpr int IgnoredLogIntervalMs = 60 * 1000;
    // Ignored servers remembered for that; beyond them, further ones are ignored unlogged.
    static constexpr int IgnoredServersKept = 100;

    explicit ServerLock(QObject* parent = nullptr);

    bool locked() const { return _locked; }
    // True while connected: the current server can be locked on.
    bool available() const { return _connected; }
    // The server locked on; unlocked, the server connected to (empty and 0 when none).
    QString host() const { return _host; }
    int port() const { return _port; }
    // "HOST:PORT" while locked, empty while unlocked.
    QString lockedServer() const;

    // Milliseconds of a monotonic clock, for the pacing of the log lines.
    void setClock(std::function<qint64()> clock);

signals:
    void lockedChanged(bool locked);
    void availableChanged(bool available);
    void hostChanged(QString host);
    void portChanged(int port);
    // An announcement passed on.
    void hello(QString host, int port);
    // "HOST:PORT" while locked, empty while unlocked.
    void lockedServerChanged(QString server);

public slots:
    void lock();
    void unlock();
    // An announcement heard by discovery.
    void takeHello(QString host, int port);
    // The socket adapter has connected to this server, or the connection has ended.
    void connectedTo(QString host, int port);
    void disconnected();

private:
    void setServer(const QString& host, int port);
    void setLocked(bool locked);
    bool logDue(const QString& server);

    QSettings _settings;
    bool _locked = false;
    bool _connected = false;
    QString _host;
    int _port = 0;
    QString _connectedHost;
    int _connectedPort = 0;
    std::function<qint64()> _clock;
    QHash<QString, qint64> _lastLogged; // ignored server -> when it was last named in the log
};

#endif // SERVERLOCK_H
