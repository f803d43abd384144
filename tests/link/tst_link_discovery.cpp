// Server discovery: the reading of announcements, and the listener on the fixed ports 5433
// and 5434 of the test's own network namespace.
#include "hellolistener.h"
#include "linktest.h"

#include <QElapsedTimer>
#include <QUdpSocket>
#include <QtTest>

#include <memory>

namespace
{

using Hello = QPair<QString, int>;

// Lives in the test thread; the listener's signal reaches it queued.
class HelloReceiver : public QObject
{
    Q_OBJECT

public:
    QList<Hello> hellos;

public slots:
    void hello(QString host, int port) { hellos.append(qMakePair(host, port)); }
};

// A well-formed announcement whose host field is "end.mark". Its hello arriving after other
// datagrams is taken as the sign that those datagrams have been handled.
const QByteArray EndMark = "ORVENA,2,fin,end.mark,orvena-sim,1";

} // namespace

// Runs HelloListener::parseAnnouncement directly, then runs a live listener. The live listener is
// fed UDP datagrams on loopback from _sender, and its hello signals are read back through
// _receiver.
class TestLinkDiscovery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void parseAnnouncement_data();
    void parseAnnouncement();
    void datagrams_data();
    void datagrams();
    void sameAnnouncementEveryTime();
    void fallsBackTo5434();
    void rebindsWhileBothPortsAreHeld();

private:
    void startListener();
    bool send(const QByteArray& datagram, quint16 port);
    // Sends the end mark until it comes back: the listener is then bound to `port`.
    bool waitUntilListening(quint16 port);

    std::unique_ptr<HelloListener> _listener;
    HelloReceiver _receiver;
    QUdpSocket _sender;
    std::unique_ptr<LogCapture> _log; // made once the test library has installed its handler
};

// Runs once for the whole run; init only clears the capture, so each test counts only its own
// messages.
void TestLinkDiscovery::initTestCase()
{
    _log.reset(new LogCapture);
}

void TestLinkDiscovery::init()
{
    // Both the log counts and the hello list start empty, so the exact counts compared in each
    // test belong to that test alone.
    _log->clear();
    _receiver.hellos.clear();
}

void TestLinkDiscovery::cleanup()
{
    // Only tests that called startListener have a listener. It is stopped and waited on for up to
    // 10 s before it is destroyed, so it is never deleted while still running.
    if (_listener) {
        _listener->quit();
        QVERIFY(_listener->wait(10000));
        _listener.reset();
    }
}

void TestLinkDiscovery::startListener()
{
    // The tests make no further call after this, so binding starts on its own; a new listener per
    // test means each test sees its own binding attempts in the log.
    _listener.reset(new HelloListener);
    // The slot runs only when the test thread's event loop turns, which is why every wait below
    // goes through qWait or a QTRY macro.
    connect(_listener.get(), SIGNAL(hello(QString, int)), &_receiver, SLOT(hello(QString, int)));
}

bool TestLinkDiscovery::send(const QByteArray& datagram, quint16 port)
{
    // Counts as sent only when the whole datagram was written to localhost.
    return _sender.writeDatagram(datagram, QHostAddress::LocalHost, port) == datagram.size();
}

bool TestLinkDiscovery::waitUntilListening(quint16 port)
{
    QElapsedTimer clock;
    clock.start();
    // Datagrams sent before the listener is bound are lost, so the end mark is resent every 50 ms
    // for up to 10 s. qWait lets the queued hello signals in between sends. The loop returns false
    // on a failed send or on timeout.
    while (clock.elapsed() < 10000) {
        if (!send(EndMark, port))
            return false;
        QTest::qWait(50);
        if (!_receiver.hellos.isEmpty() && _receiver.hellos.last().first == QLatin1String("end.mark")) {
            // Drops the end-mark hellos, possibly several from earlier sends, so the test starts
            // with an empty list.
            _receiver.hellos.clear();
            return true;
        }
    }
    return false;
}

void TestLinkDiscovery::parseAnnouncement_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");

    // A valid announcement has at least six comma-separated fields with an integer sixth field.
    // The fourth field becomes the host and the sixth the port.
    QTest::newRow("six fields") << QByteArray("ORVENA,2,Salle,10.0.0.5,serveur,5400") << true << "10.0.0.5" << 5400;
    QTest::newRow("extra fields ignored")
        << QByteArray("ORVENA,2,Salle,10.0.0.5,serveur,5400,x,y") << true << "10.0.0.5" << 5400;
    QTest::newRow("five fields") << QByteArray("ORVENA,2,Salle,10.0.0.5,5400") << false << QString() << 0;
    QTest::newRow("letters in field 6") << QByteArray("ORVENA,2,Salle,10.0.0.5,serveur,port") << false << QString()
                                        << 0;
    QTest::newRow("empty field 6") << QByteArray("ORVENA,2,Salle,10.0.0.5,serveur,") << false << QString() << 0;
    // An empty host field still counts as valid; only the port field is checked.
    QTest::newRow("empty host") << QByteArray("ORVENA,2,Salle,,serveur,5400") << true << QString() << 5400;
    QTest::newRow("host name passed on unchanged")
        << QByteArray("a,b,c, Serveur-Tir.local ,e,5400") << true << " Serveur-Tir.local " << 5400;
    QTest::newRow("UTF-8 host") << QByteArray("a,b,c,tir-\xc3\xa9t\xc3\xa9,e,7000") << true << QStringLiteral("tir-été")
                                << 7000;
    // The explicit lengths keep the bytes after the NUL. Here 31 bytes of text, then the NUL at
    // byte 32, then ",5400" make 37. The byte-array constructor without a length would stop at the
    // NUL.
    QTest::newRow("NUL byte ends the text before field 6")
        << QByteArray("ORVENA,2,Salle,10.0.0.5,serveur\0,5400", 37) << false << QString() << 0;
    // The 36 bytes of text, the NUL and "999,junk" make 45 bytes; the parser reads only the six
    // fields before the NUL.
    QTest::newRow("NUL byte after field 6 hides the rest")
        << QByteArray("ORVENA,2,Salle,10.0.0.5,serveur,5400\0999,junk", 45) << true << "10.0.0.5" << 5400;
    // The parser does no range check: 70000 and -1 come out as given.
    QTest::newRow("port out of range passed on") << QByteArray("a,b,c,h,e,70000") << true << "h" << 70000;
    QTest::newRow("negative port passed on") << QByteArray("a,b,c,h,e,-1") << true << "h" << -1;
    QTest::newRow("empty datagram") << QByteArray() << false << QString() << 0;
}

void TestLinkDiscovery::parseAnnouncement()
{
    QFETCH(QByteArray, datagram);
    QFETCH(bool, valid);
    QFETCH(QString, host);
    QFETCH(int, port);

    // Sentinel values show whether the parser writes its outputs. Invalid rows must leave both as
    // they were, and valid rows must overwrite both.
    QString readHost = QStringLiteral("untouched");
    int readPort = -12345;
    QCOMPARE(HelloListener::parseAnnouncement(datagram, &readHost, &readPort), valid);
    QCOMPARE(readHost, valid ? host : QStringLiteral("untouched"));
    QCOMPARE(readPort, valid ? port : -12345);
}

void TestLinkDiscovery::datagrams_data()
{
    QTest::addColumn<QList<QByteArray>>("burst");
    QTest::addColumn<QList<Hello>>("expected");

    QTest::newRow("one announcement") << QList<QByteArray> { "ORVENA,2,Salle,10.0.0.5,serveur,5400" }
                                      << QList<Hello> { { "10.0.0.5", 5400 } };
    QTest::newRow("burst in arrival order") << QList<QByteArray> { "a,b,c,first,e,1", "a,b,c,second,e,2",
        "a,b,c,third,e,3,extra" } << QList<Hello> { { "first", 1 }, { "second", 2 }, { "third", 3 } };
    // Of four datagrams, only the second and fourth are valid. The fourth yields an empty host
    // with port 2.
    QTest::newRow("malformed ones dropped, the valid ones still come") << QList<QByteArray> { "a,b,c,five,fields",
        "a,b,c,first,e,1", "a,b,c,letters,e,x", "a,b,c,,e,2" } << QList<Hello> { { "first", 1 }, { QString(), 2 } };
    // The 11 text bytes "a,b,c,h,e,9", the NUL and ",x" make 14 bytes.
    QTest::newRow("NUL byte inside") << QList<QByteArray> { QByteArray("a,b,c,h,e,9\0,x", 14) }
                                     << QList<Hello> { { "h", 9 } };
}

void TestLinkDiscovery::datagrams()
{
    QFETCH(QList<QByteArray>, burst);
    QFETCH(QList<Hello>, expected);

    startListener();
    QVERIFY(waitUntilListening(HelloListener::AnnouncementPort));
    for (const QByteArray& datagram : burst)
        QVERIFY(send(datagram, HelloListener::AnnouncementPort));
    // The end mark closes the burst; once its hello is last, all hellos of the burst have arrived
    // before it.
    QVERIFY(send(EndMark, HelloListener::AnnouncementPort));
    QTRY_VERIFY_WITH_TIMEOUT(
        !_receiver.hellos.isEmpty() && _receiver.hellos.last().first == QLatin1String("end.mark"), 10000);
    // Removes the end mark itself so only the burst's hellos are compared.
    _receiver.hellos.removeLast();
    QCOMPARE(_receiver.hellos, expected);
    // Malformed datagrams must be dropped without any warning.
    QCOMPARE(_log->count(QStringLiteral("WARNING"), QString()), 0);
}

void TestLinkDiscovery::sameAnnouncementEveryTime()
{
    startListener();
    QVERIFY(waitUntilListening(HelloListener::AnnouncementPort));
    const QByteArray announcement = "ORVENA,2,Salle,10.0.0.5,serveur,5400";
    // Each send waits for its own hello before the next, so a repeat that is filtered out would
    // show up as a timeout at that step.
    for (int i = 1; i <= 3; ++i) {
        QVERIFY(send(announcement, HelloListener::AnnouncementPort));
        QTRY_COMPARE_WITH_TIMEOUT(_receiver.hellos.size(), i, 10000);
    }
    QCOMPARE(_receiver.hellos, QList<Hello>({ { "10.0.0.5", 5400 }, { "10.0.0.5", 5400 }, { "10.0.0.5", 5400 } }));
}

void TestLinkDiscovery::fallsBackTo5434()
{
    QUdpSocket holder;
    // Holds port 5433 exclusively so the listener's bind there fails.
    QVERIFY(holder.bind(HelloListener::AnnouncementPort, QUdpSocket::DontShareAddress));
    startListener();
    QVERIFY(waitUntilListening(HelloListener::FallbackAnnouncementPort));
    // A single failed bind on 5433 and a single binding attempt: the fallback to 5434 happens
    // within that same attempt.
    QCOMPARE(_log->count(QStringLiteral("WARNING"), QStringLiteral("Cannot init udp socket on port ")), 1);
    QCOMPARE(_log->count(QStringLiteral("WARNING"), QStringLiteral("5433")), 1);
    QCOMPARE(_log->count(QStringLiteral("DEBUG"), QStringLiteral("Hello Listener: Binding to socket")), 1);
}

void TestLinkDiscovery::rebindsWhileBothPortsAreHeld()
{
    // Held through pointers so that the socket on 5434 can be released partway through the test.
    std::unique_ptr<QUdpSocket> first(new QUdpSocket);
    std::unique_ptr<QUdpSocket> second(new QUdpSocket);
    QVERIFY(first->bind(HelloListener::AnnouncementPort, QUdpSocket::DontShareAddress));
    QVERIFY(second->bind(HelloListener::FallbackAnnouncementPort, QUdpSocket::DontShareAddress));

    const QString binding = QStringLiteral("Hello Listener: Binding to socket");
    QElapsedTimer clock;
    clock.start();
    startListener();
    // With both ports held, one attempt logs two bind failures, one per port, and one binding
    // message.
    QTRY_COMPARE_WITH_TIMEOUT(_log->count(QStringLiteral("WARNING"), QStringLiteral("Cannot init")), 2, 5000);
    QCOMPARE(_log->count(QStringLiteral("DEBUG"), binding), 1);
    // A second binding message means a retry. At least 2800 ms after the listener started shows
    // the retry waits about 3000 ms.
    QTRY_COMPARE_WITH_TIMEOUT(_log->count(QStringLiteral("DEBUG"), binding), 2, 10000);
    // The timer may fire a little early (coarse timers), never much.
    QVERIFY2(clock.elapsed() >= 2800, qPrintable(QString::number(clock.elapsed())));
    // The retry fails on both ports as well, bringing the failures to four.
    QTRY_COMPARE_WITH_TIMEOUT(_log->count(QStringLiteral("WARNING"), QStringLiteral("Cannot init")), 4, 5000);

    // One port frees up: the next attempt, at most 3000 ms later, takes it.
    second.reset();
    clock.restart();
    QVERIFY(waitUntilListening(HelloListener::FallbackAnnouncementPort));
    // The bound allows up to 3000 ms until the next attempt, plus up to 3000 ms for that attempt
    // and the end-mark round trip.
    QVERIFY2(clock.elapsed() < 3000 + 3000, qPrintable(QString::number(clock.elapsed())));
    const int attempts = _log->count(QStringLiteral("DEBUG"), binding);
    // Each failed attempt logs two warnings and the successful one logs one (5433 fails, 5434
    // binds). For example, three attempts give 2 + 2 + 1 = 5 = 2 * 3 - 1.
    QCOMPARE(_log->count(QStringLiteral("WARNING"), QStringLiteral("Cannot init")), 2 * attempts - 1);
}

int main(int argc, char* argv[])
{
    // Called before the application and any socket exist, so every socket of the run is made after
    // it.
    enterOwnNetworkNamespace(argc, argv);
    QCoreApplication app(argc, argv);
    TestLinkDiscovery test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_link_discovery.moc"
