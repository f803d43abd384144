// Connection attempts of the socket adapter, run in the test's own network namespace so
// that fixed ports are free and a refused or unanswered port is under the test's control.
#include "linktest.h"
#include "socketadapter.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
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

QString failure(int port)
{
    return QStringLiteral("Délai dépassé pour se connecter à ORVENA serveur (hote=127.0.0.1, port=%1)").arg(port);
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

private:
    void connectTo(const QString& host, int port);
    void addFailureRows();

    std::unique_ptr<SocketAdapter> _adapter;
    std::unique_ptr<LinkReceiver> _receiver;
    QTcpServer _server;
    SilentPortHolder _silent;
};

void TestLinkConnection::initTestCase()
{
    LogCapture::install();
    qRegisterMetaType<QJsonDocument>();
    QVERIFY2(_silent.open(SilentPort), "cannot set up the port that never answers");
}

void TestLinkConnection::init()
{
    LogCapture::clear();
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
        std::fprintf(stderr, "log:\n%s\n", qPrintable(LogCapture::all().join(QLatin1Char('\n'))));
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

void TestLinkConnection::addFailureRows()
{
    QTest::newRow("refused") << int(ClosedPort);
    QTest::newRow("no answer within the time-out") << int(SilentPort);
}

void TestLinkConnection::attempt_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("succeeds");
    QTest::newRow("server listening") << int(ServerPort) << true;
    QTest::newRow("port taken modulo 65536") << int(ServerPort) + 65536 << true;
    QTest::newRow("refused") << int(ClosedPort) << false;
    QTest::newRow("no answer within the time-out") << int(SilentPort) << false;
}

void TestLinkConnection::attempt()
{
    QFETCH(int, port);
    QFETCH(bool, succeeds);

    connectTo(Loopback, port);
    QTRY_COMPARE(_receiver->connections + _receiver->disconnections.size(), 1);
    QCOMPARE(_receiver->connections, succeeds ? 1 : 0);
    QCOMPARE(_adapter->isConnected(), succeeds);
    QCOMPARE(_receiver->disconnections, succeeds ? QStringList() : QStringList { failure(port) });
    QCOMPARE(
        LogCapture::count(QStringLiteral("CRITICAL"), QStringLiteral("Cannot connect to ORVENA !")), succeeds ? 0 : 1);
    QVERIFY(succeeds ? accepted(_server) : nothingAccepted(_server));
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
    QTRY_COMPARE(_receiver->disconnections.size(), 1);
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
    QCOMPARE(LogCapture::count(QStringLiteral("DEBUG"), QStringLiteral("Disconnecting from server")), 1);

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
    QCOMPARE(LogCapture::count(QStringLiteral("DEBUG"), QStringLiteral("Closing SocketAdapter")), 1);
    QCOMPARE(_receiver->disconnections, connectedFirst ? QStringList { Disconnected } : QStringList());
    QVERIFY(!_adapter->isConnected());

    connectTo(Loopback, ServerPort);
    connectTo(QStringLiteral("localhost"), ServerPort);
    connectTo(Loopback, ClosedPort);
    QCoreApplication::processEvents();
    QCOMPARE(_receiver->connections, connectedFirst ? 1 : 0);
    QCOMPARE(_receiver->disconnections.size(), connectedFirst ? 1 : 0);
    QVERIFY(nothingAccepted(_server));
    QCOMPARE(LogCapture::count(QStringLiteral("CRITICAL"), QStringLiteral("Cannot connect")), 0);
}

int main(int argc, char* argv[])
{
    enterOwnNetworkNamespace(argc, argv);
    QCoreApplication app(argc, argv);
    TestLinkConnection test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_link_connection.moc"
