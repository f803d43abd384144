// Connection attempts of the socket adapter, run in the test's own network namespace so
// that fixed ports are free and a refused or unanswered port is under the test's control.
#include "linktest.h"
#include "socketadapter.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

#include <arpa/inet.h>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{

const QString Loopback = QStringLiteral("127.0.0.1");
const quint16 ServerPort = 7000;
const quint16 OtherServerPort = 7001;
const quint16 SilentPort = 7002;
const quint16 ClosedPort = 7003;
const QString Disconnected = QStringLiteral("Déconnecté de ORVENA serveur");
// An address routed into a veth whose other end is down, with its link address known: a
// connection request to it goes out and is never answered.
const QString UnreachableHost = QStringLiteral("10.66.0.2");
const quint16 FirstUnreachablePort = 7100;
const int BurstSize = 30;
// The two ends of a link the test cuts: this namespace's end and the peer's.
const QString NearAddress = QStringLiteral("10.77.0.1");
const QString PeerAddress = QStringLiteral("10.77.0.2");

// The server side of the adapter's connection, once accepted; the test server may have
// taken it in already while the test waited for a signal.
bool accepted(QTcpServer& server)
{
    QElapsedTimer clock;
    clock.start();
    while (!server.hasPendingConnections() && clock.elapsed() < 5000)
        QTest::qWait(10);
    return server.nextPendingConnection() != nullptr;
}

// Gives a connection that should not come a moment to show up anyway.
bool nothingAccepted(QTcpServer& server)
{
    QTest::qWait(200);
    return !server.hasPendingConnections();
}

QString failure(int port, const QString& host = QStringLiteral("127.0.0.1"))
{
    return QStringLiteral("Délai dépassé pour se connecter à ORVENA serveur (hote=%1, port=%2)").arg(host).arg(port);
}

// A port whose listen queue is full: the kernel drops further connection requests, so a
// client waits for an answer that never comes.
class SilentPortHolder
{
public:
    bool open(quint16 port)
    {
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        if (_listener < 0 || ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || ::listen(_listener, 0) != 0)
            return false;
        for (int& filler : _fillers) {
            filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
        }
        return true;
    }
    ~SilentPortHolder()
    {
        for (int filler : _fillers)
            if (filler >= 0)
                ::close(filler);
        if (_listener >= 0)
            ::close(_listener);
    }

private:
    int _listener = -1;
    int _fillers[3] = { -1, -1, -1 };
};

// Reads the adapter's connected flag at the moment connected() is emitted, in the adapter
// thread: what a receiver that checks the flag at once would see.
class FlagAtSignal : public QObject
{
    Q_OBJECT

public:
    explicit FlagAtSignal(SocketAdapter& adapter)
        : _adapter(adapter)
    {
    }
    QList<bool> seen() const
    {
        QMutexLocker locker(&_mutex);
        return _seen;
    }

public slots:
    void connected()
    {
        const bool flag = _adapter.isConnected();
        QMutexLocker locker(&_mutex);
        _seen.append(flag);
    }

private:
    SocketAdapter& _adapter;
    mutable QMutex _mutex;
    QList<bool> _seen;
};

} // namespace

class TestLinkConnection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void attempt_data();
    void attempt();
    void failedAttemptThenGoodOne_data();
    void failedAttemptThenGoodOne();
    void announcementWhileConnected();
    void serverGoesAwayThenReconnect();
    void noAttemptAfterClose_data();
    void noAttemptAfterClose();
    void flagIsSetBeforeConnectedIsEmitted();
    void onlyTheNewestRequestWaits();
    void serverReachedAfterABurst();
    void closeEndsAWaitingAttempt();
    void deadPeerIsNoticed_data();
    void deadPeerIsNoticed();

private:
    void connectTo(const QString& host, int port);
    void burstOfUnreachableRequests();
    void addFailureRows();

    std::unique_ptr<SocketAdapter> _adapter;
    std::unique_ptr<LinkReceiver> _receiver;
    QTcpServer _server;
    SilentPortHolder _silent;
    std::unique_ptr<LogCapture> _log; // made once the test library has installed its handler
};

void TestLinkConnection::initTestCase()
{
    _log.reset(new LogCapture);
    qRegisterMetaType<QJsonDocument>();
    QVERIFY2(_silent.open(SilentPort), "cannot set up the port that never answers");
    for (const char* command :
        { "link add u0 type veth peer name u1", "addr add 10.66.0.1/24 dev u0", "link set u0 up",
            "neigh add 10.66.0.2 lladdr 02:00:00:00:00:02 dev u0 nud permanent", "route add blackhole 10.55.0.0/24" }) {
        QString error;
        QVERIFY2(runIp(QLatin1String(command), &error), qPrintable(error));
    }
}

void TestLinkConnection::init()
{
    _log->clear();
    _receiver.reset(new LinkReceiver);
    _adapter.reset(new SocketAdapter);
    connect(_adapter.get(), SIGNAL(connected()), _receiver.get(), SLOT(connected()));
    connect(_adapter.get(), SIGNAL(disconnected(QString)), _receiver.get(), SLOT(disconnected(QString)));
    connect(_adapter.get(), SIGNAL(closed()), _receiver.get(), SLOT(closed()));
    QVERIFY(_server.listen(QHostAddress::LocalHost, ServerPort));
}

void TestLinkConnection::cleanup()
{
    if (QTest::currentTestFailed())
        std::fprintf(stderr, "log:\n%s\n", qPrintable(_log->lines().join(QLatin1Char('\n'))));
    _adapter->quit();
    QVERIFY(_adapter->wait(10000));
    _adapter.reset();
    _server.close();
}

// Runs one connectToServer in the adapter thread and returns when it has finished; the
// signals it emitted are then delivered.
void TestLinkConnection::connectTo(const QString& host, int port)
{
    QVERIFY(QMetaObject::invokeMethod(
        _adapter.get(), "connectToServer", Qt::BlockingQueuedConnection, Q_ARG(QString, host), Q_ARG(int, port)));
    QCoreApplication::processEvents();
}

void TestLinkConnection::burstOfUnreachableRequests()
{
    for (int i = 0; i < BurstSize; ++i)
        QVERIFY(QMetaObject::invokeMethod(_adapter.get(), "connectToServer", Qt::QueuedConnection,
            Q_ARG(QString, UnreachableHost), Q_ARG(int, FirstUnreachablePort + i)));
}

void TestLinkConnection::addFailureRows()
{
    QTest::newRow("refused") << int(ClosedPort);
    QTest::newRow("no answer within the time-out") << int(SilentPort);
}

void TestLinkConnection::attempt_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("succeeds");
    QTest::newRow("server listening") << Loopback << int(ServerPort) << true;
    QTest::newRow("port taken modulo 65536") << Loopback << int(ServerPort) + 65536 << true;
    QTest::newRow("refused") << Loopback << int(ClosedPort) << false;
    QTest::newRow("no answer within the time-out") << Loopback << int(SilentPort) << false;
    QTest::newRow("no route to the host") << QStringLiteral("10.55.0.1") << int(ServerPort) << false;
    QTest::newRow("name that does not resolve") << QStringLiteral("serveur.invalid") << int(ServerPort) << false;
}

void TestLinkConnection::attempt()
{
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(bool, succeeds);

    connectTo(host, port);
    QTRY_COMPARE_WITH_TIMEOUT(_receiver->connections + _receiver->disconnections.size(), 1, 10000);
    QCOMPARE(_receiver->connections, succeeds ? 1 : 0);
    QCOMPARE(_adapter->isConnected(), succeeds);
    QCOMPARE(_receiver->disconnections, succeeds ? QStringList() : QStringList { failure(port, host) });
    QCOMPARE(_log->count(QStringLiteral("CRITICAL"), QStringLiteral("Cannot connect to ORVENA !")), succeeds ? 0 : 1);
    QVERIFY(succeeds ? accepted(_server) : nothingAccepted(_server));
    // Nothing more comes of the attempt.
    QTest::qWait(200);
    QCOMPARE(_receiver->connections + _receiver->disconnections.size(), 1);
}

void TestLinkConnection::failedAttemptThenGoodOne_data()
{
    QTest::addColumn<int>("port");
    addFailureRows();
}

void TestLinkConnection::failedAttemptThenGoodOne()
{
    QFETCH(int, port);

    connectTo(Loopback, port);
    QTRY_COMPARE_WITH_TIMEOUT(_receiver->disconnections.size(), 1, 10000);
    connectTo(Loopback, ServerPort);
    QTRY_COMPARE(_receiver->connections, 1);
    QVERIFY(_adapter->isConnected());
    QVERIFY(accepted(_server));
}

void TestLinkConnection::announcementWhileConnected()
{
    QTcpServer other;
    QVERIFY(other.listen(QHostAddress::LocalHost, OtherServerPort));
    connectTo(Loopback, ServerPort);
    QTRY_COMPARE(_receiver->connections, 1);
    QVERIFY(accepted(_server));

    connectTo(Loopback, ServerPort);
    connectTo(Loopback, OtherServerPort);
    QCoreApplication::processEvents();
    QCOMPARE(_receiver->connections, 1);
    QCOMPARE(_receiver->disconnections, QStringList());
    QVERIFY(nothingAccepted(_server));
    QVERIFY(nothingAccepted(other));
    QVERIFY(_adapter->isConnected());
}

void TestLinkConnection::serverGoesAwayThenReconnect()
{
    connectTo(Loopback, ServerPort);
    QTRY_COMPARE(_receiver->connections, 1);
    QTRY_VERIFY_WITH_TIMEOUT(_server.hasPendingConnections(), 5000);
    QTcpSocket* peer = _server.nextPendingConnection();
    peer->disconnectFromHost();
    QTRY_COMPARE(_receiver->disconnections, QStringList { Disconnected });
    QVERIFY(!_adapter->isConnected());
    QCOMPARE(_log->count(QStringLiteral("DEBUG"), QStringLiteral("Disconnecting from server")), 1);

    connectTo(Loopback, ServerPort);
    QTRY_COMPARE(_receiver->connections, 2);
    QVERIFY(_adapter->isConnected());
    QCOMPARE(_receiver->disconnections.size(), 1);
}

void TestLinkConnection::noAttemptAfterClose_data()
{
    QTest::addColumn<bool>("connectedFirst");
    QTest::newRow("closed while idle") << false;
    QTest::newRow("closed while connected") << true;
}

void TestLinkConnection::noAttemptAfterClose()
{
    QFETCH(bool, connectedFirst);

    if (connectedFirst) {
        connectTo(Loopback, ServerPort);
        QTRY_COMPARE(_receiver->connections, 1);
        QVERIFY(accepted(_server));
    }
    QVERIFY(QMetaObject::invokeMethod(_adapter.get(), "close", Qt::BlockingQueuedConnection));
    QTRY_COMPARE(_receiver->closings, 1);
    QCOMPARE(_log->count(QStringLiteral("DEBUG"), QStringLiteral("Closing SocketAdapter")), 1);
    QCOMPARE(_receiver->disconnections, connectedFirst ? QStringList { Disconnected } : QStringList());
    QVERIFY(!_adapter->isConnected());

    connectTo(Loopback, ServerPort);
    connectTo(QStringLiteral("localhost"), ServerPort);
    connectTo(Loopback, ClosedPort);
    QCoreApplication::processEvents();
    QCOMPARE(_receiver->connections, connectedFirst ? 1 : 0);
    QCOMPARE(_receiver->disconnections.size(), connectedFirst ? 1 : 0);
    QVERIFY(nothingAccepted(_server));
    QCOMPARE(_log->count(QStringLiteral("CRITICAL"), QStringLiteral("Cannot connect")), 0);
}

void TestLinkConnection::flagIsSetBeforeConnectedIsEmitted()
{
    FlagAtSignal flag(*_adapter);
    connect(_adapter.get(), SIGNAL(connected()), &flag, SLOT(connected()), Qt::DirectConnection);
    connectTo(Loopback, ServerPort);
    QTRY_COMPARE(_receiver->connections, 1);
    QCOMPARE(flag.seen(), QList<bool> { true });
}

// A burst of requests for a host that never answers comes down to one attempt, for the
// newest, which fails once after the time-out.
void TestLinkConnection::onlyTheNewestRequestWaits()
{
    burstOfUnreachableRequests();
    QTRY_COMPARE_WITH_TIMEOUT(_receiver->disconnections.size(), 1, 3 * SocketAdapter::ConnectTimeoutMs);
    const QString newest = QStringLiteral("Délai dépassé pour se connecter à ORVENA serveur (hote=%1, port=%2)")
                               .arg(UnreachableHost)
                               .arg(FirstUnreachablePort + BurstSize - 1);
    QCOMPARE(_receiver->disconnections, QStringList { newest });
    QTest::qWait(SocketAdapter::ConnectTimeoutMs + 1000);
    QCOMPARE(_receiver->disconnections.size(), 1);
    QCOMPARE(_log->count(QStringLiteral("CRITICAL"), QStringLiteral("Cannot connect to ORVENA !")), 1);
    QCOMPARE(_receiver->connections, 0);
}

// After a burst of forged announcements, the real server announcing every second is reached
// within 20 s.
void TestLinkConnection::serverReachedAfterABurst()
{
    burstOfUnreachableRequests();
    QTimer announcements;
    connect(&announcements, &QTimer::timeout, this, [this]() {
        QMetaObject::invokeMethod(
            _adapter.get(), "connectToServer", Qt::QueuedConnection, Q_ARG(QString, Loopback), Q_ARG(int, ServerPort));
    });
    announcements.start(1000);
    QTRY_COMPARE_WITH_TIMEOUT(_receiver->connections, 1, 20000);
    announcements.stop();
    QVERIFY(accepted(_server));
    QVERIFY(_adapter->isConnected());
}

// Escape, Escape while announcements of a host that never answers are waiting: the quit
// request ends the attempt instead of waiting behind it.
void TestLinkConnection::closeEndsAWaitingAttempt()
{
    burstOfUnreachableRequests();
    QTest::qWait(200);
    QVERIFY(QMetaObject::invokeMethod(_adapter.get(), "close", Qt::QueuedConnection));
    QTRY_COMPARE_WITH_TIMEOUT(_receiver->closings, 1, 8000);
    QCOMPARE(_log->count(QStringLiteral("DEBUG"), QStringLiteral("Closing SocketAdapter")), 1);
    QTest::qWait(SocketAdapter::ConnectTimeoutMs + 1000);
    QCOMPARE(_receiver->connections, 0);
    QCOMPARE(_receiver->disconnections, QStringList());
}

void TestLinkConnection::deadPeerIsNoticed_data()
{
    QTest::addColumn<int>("idle");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("probes");

    const SocketAdapter::KeepAlive shipped;
    QTest::newRow("quick timings") << 1 << 1 << 2;
    QTest::newRow("shipped timings") << shipped.idleSeconds << shipped.intervalSeconds << shipped.probes;
}

// The server's host vanishes without closing the connection: the link to it is cut at the
// far end, nothing more arrives. The board gives the connection up, then follows the next
// announcement.
void TestLinkConnection::deadPeerIsNoticed()
{
    QFETCH(int, idle);
    QFETCH(int, interval);
    QFETCH(int, probes);

    PeerNamespace peer;
    QString error;
    runIp(QStringLiteral("link del d0"), &error); // left over by a failed row
    QVERIFY2(peer.create(&error), qPrintable(error));
    QVERIFY2(
        runIp(QStringLiteral("link add d0 type veth peer name d1 netns ") + peer.path(), &error), qPrintable(error));
    QVERIFY2(runIp(QStringLiteral("addr add 10.77.0.1/24 dev d0"), &error), qPrintable(error));
    QVERIFY2(runIp(QStringLiteral("link set d0 up"), &error), qPrintable(error));
    QTcpServer peerServer;
    {
        InsideNamespace inside(peer);
        QVERIFY(inside.inside());
        QVERIFY2(runIp(QStringLiteral("addr add 10.77.0.2/24 dev d1"), &error), qPrintable(error));
        QVERIFY2(runIp(QStringLiteral("link set d1 up"), &error), qPrintable(error));
        QVERIFY(peerServer.listen(QHostAddress(PeerAddress), ServerPort));
    }

    SocketAdapter::KeepAlive keepAlive;
    keepAlive.idleSeconds = idle;
    keepAlive.intervalSeconds = interval;
    keepAlive.probes = probes;
    _adapter->setKeepAlive(keepAlive);
    connectTo(PeerAddress, ServerPort);
    QTRY_COMPARE_WITH_TIMEOUT(_receiver->connections, 1, 10000);
    QVERIFY(accepted(peerServer));

    {
        InsideNamespace inside(peer);
        QVERIFY2(runIp(QStringLiteral("link set d1 down"), &error), qPrintable(error));
    }
    // Idle time and every probe, with room to spare for a loaded machine.
    QTRY_COMPARE_WITH_TIMEOUT(_receiver->disconnections, QStringList { Disconnected }, 45000);
    QVERIFY(!_adapter->isConnected());

    connectTo(Loopback, ServerPort);
    QTRY_COMPARE_WITH_TIMEOUT(_receiver->connections, 2, 10000);
    QVERIFY(accepted(_server));
    QVERIFY2(runIp(QStringLiteral("link del d0"), &error), qPrintable(error));
}

int main(int argc, char* argv[])
{
    enterOwnNetworkNamespace(argc, argv);
    QCoreApplication app(argc, argv);
    TestLinkConnection test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_link_connection.moc"
