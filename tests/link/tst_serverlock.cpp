// The server lock: which announcements it passes on, what it stores, what the status line
// says, and, in the test's own network namespace, a locked board against an impostor.
#include "controller.h"
#include "hellolistener.h"
#include "linktest.h"
#include "serverlock.h"
#include "socketadapter.h"
#include "testsettings.h"

#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace
{

// Locked-server address for the tests that call the lock directly; nothing listens there, since
// those tests never open a link.
const QString Host = QStringLiteral("10.0.0.5");
const int Port = 7000;
const QString Loopback = QStringLiteral("127.0.0.1");
const int RealPort = 7000;
// Both announcers run on loopback in the test's own network namespace, told apart only by port.
const int ImpostorPort = 7001;
// Prefix of the DEBUG line the lock writes when it drops an announcement; the tests count captured
// lines that contain it.
const QString Ignoring = QStringLiteral("Server lock: ignoring the announcement of");

// orvena-sim announcing itself on loopback several times a second.
class Announcer
{
public:
    // A failed QTRY or QVERIFY returns from the test early, so the destructor is what keeps an
    // orvena-sim process from outliving it.
    ~Announcer() { stop(); }

    // Returns false when the simulator has not started within 5 s; the test checks this before
    // waiting on any link. The 200 ms announce period is the "five times a second" relied on
    // later.
    bool start(int port)
    {
        // Merged so output() sees "client connected" whichever channel the simulator writes it to.
        _process.setProcessChannelMode(QProcess::MergedChannels);
        _process.start(QStringLiteral(ORVENA_SIM),
            { QStringLiteral("--port"), QString::number(port), QStringLiteral("--announce-every"),
                QStringLiteral("200"), QStringLiteral("--interval"), QStringLiteral("1000"),
                QStringLiteral(ORVENA_TEST_SOURCE_DIR "/../samples/position.json") });
        return _process.waitForStarted(5000);
    }
    void stop()
    {
        // Calling stop() twice, explicitly and again from the destructor, does nothing the second
        // time.
        if (_process.state() == QProcess::NotRunning)
            return;
        _process.kill();
        _process.waitForFinished(5000);
    }
    // Its output so far: "client connected" whenever a board connected.
    QString output()
    {
        // readAll() drains what has arrived, so the text is kept in _output and later calls still
        // see earlier lines.
        _output += QString::fromLocal8Bit(_process.readAll());
        return _output;
    }

private:
    QProcess _process;
    QString _output;
};

// Everything the lock tells its surroundings, in the test thread.
class LockReceiver : public QObject
{
    Q_OBJECT

public:
    // Every host and port the adapter reported connected, in order; the impostor test reads its
    // size and last entry.
    QList<QPair<QString, int>> connections;

public slots:
    void connectedTo(QString host, int port) { connections.append(qMakePair(host, port)); }
};

} // namespace

class TestServerLock : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void passesOn_data();
    void passesOn();
    void lockFollowsTheConnection();
    void storedLock_data();
    void storedLock();
    void ignoredServerLoggedOncePerMinute();
    void madeUpServersStayBounded();
    void statusLineNamesTheLock();
    void impostorAfterTheLinkDrops_data();
    void impostorAfterTheLinkDrops();

private:
    std::unique_ptr<IsolatedSettings> _settings;
    std::unique_ptr<LogCapture> _log; // made once the test library has installed its handler
};

void TestServerLock::initTestCase()
{
    // Made here rather than in the constructor so the handler it saves and restores is the test
    // library's.
    _log.reset(new LogCapture);
    // Registered so signals carrying a QJsonDocument can be queued between the adapter's and
    // listener's threads and the test thread.
    qRegisterMetaType<QJsonDocument>();
}

void TestServerLock::init()
{
    // A fresh settings store for each test, since a ServerLock built on a stored lock starts
    // locked and would change the next test's outcome.
    _settings.reset(new IsolatedSettings);
    // Counts then cover only lines written by the current test.
    _log->clear();
}

void TestServerLock::passesOn_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("passed");

    QTest::newRow("unlocked, the current server") << false << Host << Port << true;
    QTest::newRow("unlocked, any other server") << false << QStringLiteral("10.0.0.66") << 7100 << true;
    QTest::newRow("locked, its server") << true << Host << Port << true;
    // 7000 + 65536 = 72536 passes, so a locked lock compares ports modulo 65536.
    QTest::newRow("locked, its server with the port given modulo 65536") << true << Host << Port + 65536 << true;
    QTest::newRow("locked, same host, other port") << true << Host << Port + 1 << false;
    QTest::newRow("locked, other host, same port") << true << QStringLiteral("10.0.0.6") << Port << false;
    QTest::newRow("locked, the host written otherwise") << true << QStringLiteral("010.0.0.5") << Port << false;
    QTest::newRow("locked, empty host") << true << QString() << Port << false;
}

void TestServerLock::passesOn()
{
    QFETCH(bool, locked);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(bool, passed);

    ServerLock lock;
    // Connecting first is required: lock() does nothing while no server is connected.
    lock.connectedTo(Host, Port);
    if (locked)
        lock.lock();
    // The drop puts the lock in the state where it waits for announcements, as after a lost link.
    lock.disconnected();
    QCOMPARE(lock.locked(), locked);
    QSignalSpy hellos(&lock, SIGNAL(hello(QString, int)));
    lock.takeHello(host, port);
    QCOMPARE(hellos.size(), passed ? 1 : 0);
    if (passed)
        QCOMPARE(hellos.first(), (QVariantList { host, port }));
    // One dropped announcement writes exactly one ignoring line; a passed one writes none.
    QCOMPARE(_log->count(QStringLiteral("DEBUG"), Ignoring), passed ? 0 : 1);
}

void TestServerLock::lockFollowsTheConnection()
{
    ServerLock lock;
    QSignalSpy locked(&lock, SIGNAL(lockedChanged(bool)));
    QSignalSpy available(&lock, SIGNAL(availableChanged(bool)));
    QSignalSpy server(&lock, SIGNAL(lockedServerChanged(QString)));
    QCOMPARE(lock.locked(), false);
    QCOMPARE(lock.available(), false);
    QCOMPARE(lock.host(), QString());
    QCOMPARE(lock.port(), 0);

    // Nothing to lock on while not connected.
    lock.lock();
    QCOMPARE(lock.locked(), false);
    QCOMPARE(locked.size(), 0);

    lock.connectedTo(Host, Port);
    QCOMPARE(lock.available(), true);
    QCOMPARE(lock.host(), Host);
    QCOMPARE(lock.port(), Port);
    // Connecting alone stores nothing; only lock() writes the settings.
    QCOMPARE(QSettings().contains(QStringLiteral("serverLocked")), false);

    lock.lock();
    QCOMPARE(lock.locked(), true);
    QCOMPARE(lock.lockedServer(), QStringLiteral("10.0.0.5:7000"));
    QCOMPARE(server.takeFirst(), QVariantList { QStringLiteral("10.0.0.5:7000") });
    {
        QSettings stored;
        QCOMPARE(stored.value(QStringLiteral("serverLocked")).toBool(), true);
        QCOMPARE(stored.value(QStringLiteral("serverHost")).toString(), Host);
        QCOMPARE(stored.value(QStringLiteral("serverPort")).toInt(), Port);
    }

    // Locked, the server stays named through a drop.
    lock.disconnected();
    QCOMPARE(lock.available(), false);
    QCOMPARE(lock.host(), Host);
    QCOMPARE(lock.port(), Port);

    // Unlocking forgets the server entirely: host and port go back to empty and 0, and the empty
    // name is emitted.
    lock.unlock();
    QCOMPARE(lock.locked(), false);
    QCOMPARE(lock.host(), QString());
    QCOMPARE(lock.port(), 0);
    QCOMPARE(server.takeFirst(), QVariantList { QString() });
    QCOMPARE(QSettings().value(QStringLiteral("serverLocked")).toBool(), false);
    // One change each way: locked on at lock() and off at unlock(), available true on connect and
    // false on the drop.
    QCOMPARE(locked.size(), 2);
    QCOMPARE(available.size(), 2);
}

void TestServerLock::storedLock_data()
{
    QTest::addColumn<QVariant>("locked");
    QTest::addColumn<QVariant>("host");
    QTest::addColumn<QVariant>("port");
    QTest::addColumn<bool>("taken");

    // QVariant columns let rows store text where a flag or a number is expected; "true" and "7000"
    // written as text are still taken.
    QTest::newRow("written by an installer")
        << QVariant(QStringLiteral("true")) << QVariant(Host) << QVariant(QStringLiteral("7000")) << true;
    QTest::newRow("host name") << QVariant(true) << QVariant(QStringLiteral("serveur-tir.local")) << QVariant(7000)
                               << true;
    QTest::newRow("not locked") << QVariant(false) << QVariant(Host) << QVariant(7000) << false;
    QTest::newRow("no host") << QVariant(true) << QVariant() << QVariant(7000) << false;
    QTest::newRow("port not a number") << QVariant(true) << QVariant(Host) << QVariant(QStringLiteral("abc")) << false;
    // A stored port of 0 or above 65535 is refused, unlike announcements, whose ports are only
    // compared modulo 65536.
    QTest::newRow("port 0") << QVariant(true) << QVariant(Host) << QVariant(0) << false;
    QTest::newRow("port over 65535") << QVariant(true) << QVariant(Host) << QVariant(70000) << false;
}

void TestServerLock::storedLock()
{
    QFETCH(QVariant, locked);
    QFETCH(QVariant, host);
    QFETCH(QVariant, port);
    QFETCH(bool, taken);

    {
        QSettings settings;
        settings.setValue(QStringLiteral("serverLocked"), locked);
        // In the "no host" row the key is left out entirely rather than stored empty.
        if (host.isValid())
            settings.setValue(QStringLiteral("serverHost"), host);
        settings.setValue(QStringLiteral("serverPort"), port);
    }
    // The constructor reads the stored lock, so a taken lock is locked but not available until a
    // connection is made.
    ServerLock lock;
    QCOMPARE(lock.locked(), taken);
    QCOMPARE(lock.available(), false);
    if (taken) {
        QCOMPARE(lock.host(), host.toString());
        QCOMPARE(lock.port(), port.toInt());
        QSignalSpy hellos(&lock, SIGNAL(hello(QString, int)));
        // The announcement from another host is dropped and the stored one passed, hence exactly
        // one hello.
        lock.takeHello(QStringLiteral("10.9.9.9"), port.toInt());
        lock.takeHello(host.toString(), port.toInt());
        QCOMPARE(hellos.size(), 1);
    } else {
        QCOMPARE(lock.host(), QString());
        // The warning appears only when the store asked for a lock that could not be taken; "not
        // locked" gives none.
        const bool meantToLock = locked.toBool();
        QCOMPARE(_log->count(QStringLiteral("WARNING"), QStringLiteral("Server lock not taken")), meantToLock ? 1 : 0);
    }
}

void TestServerLock::ignoredServerLoggedOncePerMinute()
{
    qint64 now = 1000;
    ServerLock lock;
    // An injected clock lets the test move time by exact amounts without waiting.
    lock.setClock([&now]() { return now; });
    lock.connectedTo(Host, Port);
    lock.lock();

    const auto lines = [this](const QString& server) {
        return _log->count(QStringLiteral("DEBUG"), Ignoring + QLatin1Char(' ') + server);
    };
    // Fifty identical announcements within one interval write a single line.
    for (int i = 0; i < 50; ++i)
        lock.takeHello(QStringLiteral("10.0.0.66"), 7100);
    QCOMPARE(lines(QStringLiteral("10.0.0.66:7100")), 1);
    // The limit is per server: a different server gets its own line right after.
    lock.takeHello(QStringLiteral("10.0.0.67"), 7100);
    QCOMPARE(lines(QStringLiteral("10.0.0.67:7100")), 1);

    // One millisecond short of the interval, still silent; at exactly the interval, one more line
    // among the next fifty. The total 3 is two for .66 and one for .67.
    now += ServerLock::IgnoredLogIntervalMs - 1;
    lock.takeHello(QStringLiteral("10.0.0.66"), 7100);
    QCOMPARE(lines(QStringLiteral("10.0.0.66:7100")), 1);
    now += 1;
    for (int i = 0; i < 50; ++i)
        lock.takeHello(QStringLiteral("10.0.0.66"), 7100);
    QCOMPARE(lines(QStringLiteral("10.0.0.66:7100")), 2);
    QCOMPARE(_log->count(QStringLiteral("DEBUG"), Ignoring), 3);
}

// A sender making up a new server for every datagram gets a bounded number of lines a minute,
// and the lock a bounded table.
void TestServerLock::madeUpServersStayBounded()
{
    qint64 now = 0;
    ServerLock lock;
    lock.setClock([&now]() { return now; });
    lock.connectedTo(Host, Port);
    lock.lock();

    for (int minute = 0; minute < 3; ++minute) {
        _log->clear();
        for (int i = 0; i < 5000; ++i)
            lock.takeHello(QStringLiteral("10.1.%1.%2").arg(i / 250).arg(i % 250), 7000 + minute);
        QCOMPARE(_log->count(QStringLiteral("DEBUG"), Ignoring), ServerLock::IgnoredServersKept);
        now += ServerLock::IgnoredLogIntervalMs;
    }
}

void TestServerLock::statusLineNamesTheLock()
{
    Controller controller;
    // The status before any lock, kept to compare against once the lock is cleared.
    const QString waiting = controller.status();
    QVERIFY(!waiting.contains(QStringLiteral("Verrouillé")));
    const QString locked = QStringLiteral("v4.1 | Verrouillé sur 10.0.0.5:7000");

    controller.setLockedServer(QStringLiteral("10.0.0.5:7000"));
    QCOMPARE(controller.status(), locked);
    // Connecting and disconnecting leave a locked status unchanged and set no message.
    controller.connected();
    QCOMPARE(controller.status(), locked);
    QCOMPARE(controller.message(), QString());
    controller.disconnected(QString());
    QCOMPARE(controller.status(), locked);

    // With the name cleared the status returns to waiting, and a connection then shows the
    // connected text.
    controller.setLockedServer(QString());
    QCOMPARE(controller.status(), waiting);
    controller.connected();
    QCOMPARE(controller.status(), QStringLiteral("v4.1 | Connecté au serveur ORVENA"));
}

void TestServerLock::impostorAfterTheLinkDrops_data()
{
    QTest::addColumn<bool>("locked");
    QTest::newRow("unlocked: the board follows whoever announces") << false;
    QTest::newRow("locked: only the locked server") << true;
}

// Two servers announce on the network; the board connected to the real one first. The real
// one goes away while the impostor keeps announcing, then comes back.
void TestServerLock::impostorAfterTheLinkDrops()
{
    QFETCH(bool, locked);

    HelloListener listener;
    SocketAdapter adapter;
    ServerLock lock;
    LockReceiver receiver;
    // As the program wires them.
    connect(&listener, SIGNAL(hello(QString, int)), &lock, SLOT(takeHello(QString, int)));
    connect(&lock, SIGNAL(hello(QString, int)), &adapter, SLOT(connectToServer(QString, int)));
    connect(&adapter, SIGNAL(connectedTo(QString, int)), &lock, SLOT(connectedTo(QString, int)));
    connect(&adapter, SIGNAL(disconnected(QString)), &lock, SLOT(disconnected()));
    connect(&adapter, SIGNAL(connectedTo(QString, int)), &receiver, SLOT(connectedTo(QString, int)));

    Announcer real;
    QVERIFY(real.start(RealPort));
    // The real server must be connected before the impostor starts, so it is the one the lock is
    // taken on.
    QTRY_VERIFY_WITH_TIMEOUT(lock.available(), 15000);
    QCOMPARE(receiver.connections, (QList<QPair<QString, int>> { { Loopback, RealPort } }));
    Announcer impostor;
    QVERIFY(impostor.start(ImpostorPort));
    if (locked)
        lock.lock();
    QCOMPARE(lock.locked(), locked);

    // Unlocked, the board may be on the impostor again before a check of the state could
    // see the drop: the change itself is what shows it.
    QSignalSpy availability(&lock, SIGNAL(availableChanged(bool)));
    real.stop();
    // Waits for the change to unavailable, not for a state that may already have flipped back.
    QTRY_VERIFY_WITH_TIMEOUT(availability.contains(QVariantList { false }), 10000);
    // The impostor announces five times a second meanwhile.
    QTest::qWait(3000);
    // A new simulator on the real server's port stands for the real server coming back.
    Announcer back;
    QVERIFY(back.start(RealPort));
    // The second connection is either the impostor or the returned real server, depending on the
    // row.
    QTRY_COMPARE_WITH_TIMEOUT(receiver.connections.size(), 2, 15000);

    if (locked) {
        QCOMPARE(receiver.connections.last(), qMakePair(Loopback, RealPort));
        // Locked, the impostor never saw a client, and its announcements over these seconds wrote
        // one line, as the per-server interval allows.
        QVERIFY2(!impostor.output().contains(QStringLiteral("client connected")), qPrintable(impostor.output()));
        QCOMPARE(_log->count(QStringLiteral("DEBUG"), Ignoring + QStringLiteral(" 127.0.0.1:7001")), 1);
    } else {
        // Unlocked, the board followed the impostor's announcements while the real server was
        // away.
        QCOMPARE(receiver.connections.last(), qMakePair(Loopback, ImpostorPort));
        QTRY_VERIFY_WITH_TIMEOUT(impostor.output().contains(QStringLiteral("client connected")), 5000);
    }

    // Both threads are stopped and waited for before their objects go out of scope at the end of
    // the test.
    adapter.quit();
    listener.quit();
    QVERIFY(adapter.wait(10000));
    QVERIFY(listener.wait(10000));
}

int main(int argc, char* argv[])
{
    // First, before QCoreApplication: it replaces the process with netns.sh running this program
    // again, and returns only in the rerun inside the namespace, where ORVENA_TEST_NETNS is set.
    enterOwnNetworkNamespace(argc, argv);
    QCoreApplication app(argc, argv);
    TestServerLock test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_serverlock.moc"
