// The connection status monitor and the address list on real network interfaces. The program
// runs itself again in a network namespace of its own before anything else, and builds each
// case there with `ip`: veth pairs, addresses, links up and down. Nothing outside is touched.
#include "connectivity.h"
#include "controller.h"
#include "logcapture.h"
#include "netns.h"
#include "testsettings.h"

#include <QElapsedTimer>
#include <QNetworkInterface>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

namespace
{

// The controller's texts are compared verbatim with these strings, so any change to a displayed
// text must be mirrored here, accents and line breaks included.
const QString NoNetworkMessage = QStringLiteral("Cet appareil n'est connecté à aucun réseau.\nVeuillez le connecter.");
const QString NoNetworkStatus = QStringLiteral("v4.1 | Aucun réseau détecté");
const QString WaitingStatus = QStringLiteral("v4.1 | En attente de ORVENA...");
const QString ConnectedStatus = QStringLiteral("v4.1 | Connecté au serveur ORVENA");

// The status timer's period is 3000 ms; these bound the waits around it.
const int LongerThanAPeriodMs = 4500;
// With a 3000 ms period, 6000 ms covers a poll that just missed a change plus the next one; 4500
// ms is one and a half periods, so a running timer would surely fire within it; 2500 ms leaves 500
// ms of slack below a full period when checking that one was restarted.
const int NextEvaluationTimeoutMs = 6000;
const int EarliestNextEvaluationMs = 2500;

QString waitingMessage(const QString& addresses)
{
    return QStringLiteral("Connecté au réseau\nIP: ") + addresses + QStringLiteral("\nEn attente de ORVENA...");
}

// The kernel's flags of a link, as `ip` prints them between angle brackets.
QStringList linkFlags(const QString& name, QString* error)
{
    // Runs `ip -o link show dev <name>`, which prints one line, and keeps the text between the
    // first '<' and the next '>'; e.g. "<NO-CARRIER,BROADCAST,MULTICAST,UP>" gives NO-CARRIER,
    // BROADCAST, MULTICAST, UP. On any failure the list is empty and error is set, so callers must
    // check error, not the list.
    QString output;
    if (!runIp(QStringLiteral("-o link show dev ") + name, error, &output))
        return {};
    const int open = output.indexOf(QLatin1Char('<'));
    const int close = output.indexOf(QLatin1Char('>'), open);
    // Checking open as well as close matters: with no '<', the search for '>' starts from a
    // negative index and could still find one.
    if (open < 0 || close < 0) {
        *error = QStringLiteral("no flags in: ") + output;
        return {};
    }
    return output.mid(open + 1, close - open - 1).split(QLatin1Char(','));
}

// The do/while(false) wrapper lets the macro stand as one statement after an if. QVERIFY2 returns
// from the enclosing void function on failure, so inside a helper it leaves only the helper;
// callers must then check QTest::currentTestFailed().
#define IP(arguments)                                                                                                  \
    do {                                                                                                               \
        QString ipError;                                                                                               \
        QVERIFY2(runIp(QStringLiteral(arguments), &ipError), qPrintable(ipError));                                     \
    } while (false)

// The three status signals of a controller, in the order they arrive.
class StatusLog : public QObject
{
public:
    // The spy is connected before the three lambdas. It counts busyChanged alone, and busyChanged
    // is the last of the three signals in an evaluation, so a successful wait means a whole
    // evaluation has been logged.
    explicit StatusLog(Controller& controller)
        : _evaluations(&controller, &Controller::busyChanged)
    {
        connect(&controller, &Controller::messageChanged, this,
            [this](const QString& message) { _entries.append(QStringLiteral("message: ") + message); });
        connect(&controller, &Controller::statusChanged, this,
            [this](const QString& status) { _entries.append(QStringLiteral("status: ") + status); });
        connect(&controller, &Controller::busyChanged, this,
            [this](bool busy) { _entries.append(QStringLiteral("busy: ") + QLatin1String(busy ? "true" : "false")); });
    }

    QStringList entries() const { return _entries; }
    void clear() { _entries.clear(); }

    // busyChanged closes every evaluation.
    bool waitForEvaluation(int timeoutMs) { return _evaluations.wait(timeoutMs); }

    // Expected entries of one evaluation in the order the controller emits them: message, then
    // status, then busy. The tests compare whole lists, so both the order and the count matter.
    static QStringList evaluation(const QString& message, const QString& status, bool busy)
    {
        return { QStringLiteral("message: ") + message, QStringLiteral("status: ") + status,
            QStringLiteral("busy: ") + QLatin1String(busy ? "true" : "false") };
    }

private:
    // Used only for wait(), which returns true only when busyChanged is emitted during that wait;
    // emissions recorded earlier do not satisfy it.
    QSignalSpy _evaluations;
    // Filled by the lambdas and emptied only by clear(), independently of the spy's record.
    QStringList _entries;
};

} // namespace

// QtTest runs initTestCase once, then each slot in declaration order, running cleanup after every
// test function and after every data row. That is why each case can build interfaces freely and
// still start from a namespace holding only lo.
class TestConnectionStatus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void addresses_data();
    void addresses();
    void statusFollowsTheNetwork();
    void connectedStopsPollingUntilDisconnected();
    void disconnectedRestartsThePeriod();

private:
    void setUpOneAddress();
};

// Guards every later command. If any interface besides lo is visible, the network is not a fresh
// namespace and the run stops before `ip` changes anything.
void TestConnectionStatus::initTestCase()
{
    // The commands below change the network: make sure it is the namespace's own, fresh one.
    QStringList names;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& networkInterface : interfaces)
        names.append(networkInterface.name());
    QVERIFY2(names == QStringList { QStringLiteral("lo") },
        qPrintable(QStringLiteral("refusing to change the network: this is not a fresh network namespace "
                                  "(interfaces: %1)")
                       .arg(names.join(QStringLiteral(", ")))));

    IP("link set lo up");
    const QNetworkInterface loopback = QNetworkInterface::interfaceFromName(QStringLiteral("lo"));
    QVERIFY(loopback.flags() & QNetworkInterface::IsUp);
    bool hasLocalhost = false;
    for (const QNetworkAddressEntry& entry : loopback.addressEntries())
        hasLocalhost = hasLocalhost || entry.ip() == QHostAddress(QHostAddress::LocalHost);
    QVERIFY2(hasLocalhost, "the loopback interface has no 127.0.0.1");
}

// Back to a namespace with only the loopback interface and its own addresses.
void TestConnectionStatus::cleanup()
{
    // Each pass deletes one non-loopback interface, then lists them again, because deleting one
    // end of a veth pair also removes its peer and a stale list would name an interface that no
    // longer exists. Ten passes bound the loop; anything left makes the final size check fail.
    for (int attempt = 0; attempt < 10; ++attempt) {
        QString others;
        const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
        for (const QNetworkInterface& networkInterface : interfaces) {
            if (!(networkInterface.flags() & QNetworkInterface::IsLoopBack))
                others = networkInterface.name();
        }
        if (others.isEmpty())
            break;
        QString error;
        QVERIFY2(runIp(QStringLiteral("link del ") + others, &error), qPrintable(error));
    }
    IP("addr flush dev lo scope global");
    QCOMPARE(QNetworkInterface::allInterfaces().size(), 1);
}

// Each row gives `ip` commands run in order, optionally an interface that must be up without
// carrier, and the address list getIPAddressList must return.
void TestConnectionStatus::addresses_data()
{
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("upButNotRunning");
    QTest::addColumn<QStringList>("expected");

    const QString veth = QStringLiteral("link add v0 type veth peer name v1");
    // Joined with commas only to be split back into two commands where rows need both ends of the
    // pair up.
    const QString bothUp = QStringLiteral("link set v0 up,link set v1 up");

    QTest::newRow("only loopback") << QStringList() << QString() << QStringList();
    // An address outside 127/8 on lo is still left out, so the exclusion goes by the interface
    // being loopback, not by the address range.
    QTest::newRow("extra address on the loopback")
        << QStringList { QStringLiteral("addr add 10.50.0.1/32 dev lo") } << QString() << QStringList();
    QTest::newRow("one address on a veth")
        << (QStringList { veth, QStringLiteral("addr add 10.20.0.1/24 dev v0") } + bothUp.split(QLatin1Char(',')))
        << QString() << QStringList { QStringLiteral("10.20.0.1") };
    QTest::newRow("two addresses on one interface, in entry order")
        << (QStringList {
                veth, QStringLiteral("addr add 10.30.0.7/16 dev v0"), QStringLiteral("addr add 10.20.0.1/24 dev v0") }
               + bothUp.split(QLatin1Char(',')))
        << QString() << QStringList { QStringLiteral("10.30.0.7"), QStringLiteral("10.20.0.1") };
    // The first interface in the system's order has the later name, the higher address and
    // the address given last: only the interface order puts its address first.
    QTest::newRow("two interfaces, in interface order")
        << QStringList { QStringLiteral("link add z0 index 21 type veth peer name z1 index 22"),
               QStringLiteral("link add a0 index 31 type veth peer name a1 index 32"),
               QStringLiteral("addr add 10.20.0.1/24 dev a0"), QStringLiteral("addr add 10.40.0.1/24 dev z0"),
               QStringLiteral("link set z0 up"), QStringLiteral("link set z1 up"), QStringLiteral("link set a0 up"),
               QStringLiteral("link set a1 up") }
        << QString() << QStringList { QStringLiteral("10.40.0.1"), QStringLiteral("10.20.0.1") };
    // v0 is up but its peer v1 is down, giving NO-CARRIER; the address is still listed, so the
    // list depends on the up flag and not on the running flag.
    QTest::newRow("up but not running, its peer down")
        << QStringList { veth, QStringLiteral("addr add 10.20.0.1/24 dev v0"), QStringLiteral("link set v0 up") }
        << QStringLiteral("v0") << QStringList { QStringLiteral("10.20.0.1") };
    // Only the peer v1 is set up; v0 stays down, and its address is left out.
    QTest::newRow("interface down") << QStringList { veth, QStringLiteral("addr add 10.20.0.1/24 dev v0"),
        QStringLiteral("link set v1 up") }
                                    << QString() << QStringList();
    // nodad skips duplicate address detection, so the IPv6 address is usable at once; it is still
    // not listed, because only IPv4 addresses count.
    QTest::newRow("IPv6 only") << (QStringList { veth, QStringLiteral("-6 addr add fd00::1/64 dev v0 nodad") }
        + bothUp.split(QLatin1Char(',')))
                               << QString() << QStringList();
    // An IPv6 entry placed before the IPv4 one is skipped without displacing it.
    QTest::newRow("IPv6 before IPv4") << (QStringList { veth, QStringLiteral("-6 addr add fd00::1/64 dev v0 nodad"),
                                              QStringLiteral("addr add 10.20.0.1/24 dev v0") }
        + bothUp.split(QLatin1Char(',')))
                                      << QString() << QStringList { QStringLiteral("10.20.0.1") };
}

void TestConnectionStatus::addresses()
{
    QFETCH(QStringList, commands);
    QFETCH(QString, upButNotRunning);
    QFETCH(QStringList, expected);

    for (const QString& command : commands) {
        QString error;
        QVERIFY2(runIp(command, &error), qPrintable(error));
    }
    // The kernel's flags and Qt's IsRunning are both checked, so the row really exercises an
    // interface that is up without carrier rather than one that merely failed to come up.
    if (!upButNotRunning.isEmpty()) {
        QString error;
        const QStringList flags = linkFlags(upButNotRunning, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY2(flags.contains(QStringLiteral("UP")) && flags.contains(QStringLiteral("NO-CARRIER")),
            qPrintable(flags.join(QLatin1Char(','))));
        QVERIFY(!(QNetworkInterface::interfaceFromName(upButNotRunning).flags() & QNetworkInterface::IsRunning));
    }

    QCOMPARE(Connectivity::getIPAddressList(), expected);

    // Declared before the controller so that it is destroyed after it, and the controller reads
    // and writes only the isolated store.
    IsolatedSettings isolated;
    Controller controller;
    // The constructor has already evaluated the status once, so the state is checked without
    // waiting for the timer.
    if (expected.isEmpty()) {
        QCOMPARE(controller.message(), NoNetworkMessage);
        QCOMPARE(controller.status(), NoNetworkStatus);
        QCOMPARE(controller.busy(), false);
    } else {
        QCOMPARE(controller.message(), waitingMessage(expected.join(QLatin1Char(','))));
        QCOMPARE(controller.status(), WaitingStatus);
        QCOMPARE(controller.busy(), true);
    }
}

void TestConnectionStatus::setUpOneAddress()
{
    IP("link add v0 type veth peer name v1");
    IP("addr add 10.20.0.1/24 dev v0");
    IP("link set v0 up");
    IP("link set v1 up");
}

// Addresses gained and lost show at the next poll, without any event from the server link.
void TestConnectionStatus::statusFollowsTheNetwork()
{
    // Built before any interface exists, so it starts with the no-network state and must pick up
    // later changes through polling alone.
    IsolatedSettings isolated;
    Controller controller;
    QCOMPARE(controller.message(), NoNetworkMessage);

    setUpOneAddress();
    // setUpOneAddress can fail only by returning from itself, so the failure is checked here
    // before waiting on a network that was never built.
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE_WITH_TIMEOUT(
        controller.message(), waitingMessage(QStringLiteral("10.20.0.1")), NextEvaluationTimeoutMs);
    QCOMPARE(controller.status(), WaitingStatus);
    QCOMPARE(controller.busy(), true);

    IP("addr add 10.20.0.2/24 dev v0");
    QTRY_COMPARE_WITH_TIMEOUT(
        controller.message(), waitingMessage(QStringLiteral("10.20.0.1,10.20.0.2")), NextEvaluationTimeoutMs);

    // Deleting v0 removes v1 too, so the list becomes empty and busy falls back to false.
    IP("link del v0");
    QTRY_COMPARE_WITH_TIMEOUT(controller.message(), NoNetworkMessage, NextEvaluationTimeoutMs);
    QCOMPARE(controller.status(), NoNetworkStatus);
    QCOMPARE(controller.busy(), false);
}

void TestConnectionStatus::connectedStopsPollingUntilDisconnected()
{
    // The network exists before the controller, so the controller starts in the waiting state with
    // its timer polling.
    setUpOneAddress();
    if (QTest::currentTestFailed())
        return;
    IsolatedSettings isolated;
    Controller controller;
    StatusLog status(controller);
    LogCapture log(true);
    const QStringList connected = StatusLog::evaluation(QString(), ConnectedStatus, false);
    const QString connectedLine = QStringLiteral("Connected to ORVENA");

    // Once the timer has fired, it is known to be running when the connection arrives.
    QVERIFY2(status.waitForEvaluation(NextEvaluationTimeoutMs), "no evaluation while not connected");
    // Drops the entries from the first poll so that only what connected() emits is compared.
    status.clear();

    // The call evaluates synchronously: all three signals are already logged when it returns.
    controller.connected();
    QCOMPARE(status.entries(), connected);
    QCOMPARE(controller.message(), QString());
    QCOMPARE(controller.status(), ConnectedStatus);
    QCOMPARE(controller.busy(), false);

    // The start-up catch-up call and the queued signal may both arrive.
    controller.connected();
    // A second call with nothing changed still emits the three signals and logs the line again; no
    // repeated call is filtered out.
    QCOMPARE(status.entries(), connected + connected);
    QCOMPARE(log.messages(), (QStringList { connectedLine, connectedLine }));
    status.clear();

    // Losing the network is not noticed while connected: nothing is polled.
    IP("link del v0");
    // If the timer were still running, an evaluation would land within 4500 ms; a timeout is
    // therefore evidence that polling stopped on connection.
    QVERIFY2(!status.waitForEvaluation(LongerThanAPeriodMs), "the status was evaluated while connected");
    QCOMPARE(status.entries(), QStringList());
    // The message is still empty although v0 is gone, because nothing re-read the addresses.
    QCOMPARE(controller.message(), QString());

    // The reason reaches no status entry, and the exact log comparison below shows that no extra
    // log line is written for it.
    const QString reason = QStringLiteral("Connexion refusée par 10.20.0.99 (délai dépassé)");
    controller.disconnected(reason);
    // The evaluation runs at once and sees the deleted interface, so it reports no network instead
    // of waiting.
    QCOMPARE(status.entries(), StatusLog::evaluation(NoNetworkMessage, NoNetworkStatus, false));
    QCOMPARE(log.messages(),
        (QStringList { connectedLine, connectedLine }) + QStringList { QStringLiteral("Disconnected from ORVENA") });
    status.clear();

    // A busyChanged within two periods shows that the timer was started again by the
    // disconnection.
    QVERIFY2(status.waitForEvaluation(NextEvaluationTimeoutMs), "polling did not resume after the disconnection");
    QCOMPARE(status.entries(), StatusLog::evaluation(NoNetworkMessage, NoNetworkStatus, false));
}

// A disconnection evaluates at once and starts a fresh period; an evaluation that changes
// nothing still emits all three signals.
void TestConnectionStatus::disconnectedRestartsThePeriod()
{
    setUpOneAddress();
    if (QTest::currentTestFailed())
        return;
    IsolatedSettings isolated;
    Controller controller;
    StatusLog status(controller);
    LogCapture log(true);
    const QStringList waiting = StatusLog::evaluation(waitingMessage(QStringLiteral("10.20.0.1")), WaitingStatus, true);

    // Halfway through the period the constructor started.
    QVERIFY(!status.waitForEvaluation(1500));

    const QString reason = QStringLiteral("Hôte injoignable: 10.20.0.99");
    // Started just before disconnected() so that elapsed() measures from the restart point.
    QElapsedTimer sinceDisconnection;
    sinceDisconnection.start();
    // About 1500 ms into the first period. The evaluation happens synchronously, and its entries
    // equal the constructor's because the network is unchanged.
    controller.disconnected(reason);
    QCOMPARE(status.entries(), waiting);
    status.clear();

    QVERIFY2(status.waitForEvaluation(NextEvaluationTimeoutMs), "no evaluation after the disconnection");
    // Without a restart, the old period would end about 1500 ms after the disconnection; a
    // restarted one ends about 3000 ms after it, which clears the 2500 ms bound.
    QVERIFY2(sinceDisconnection.elapsed() >= EarliestNextEvaluationMs,
        qPrintable(QStringLiteral("next evaluation %1 ms after the disconnection; the period was not restarted")
                       .arg(sinceDisconnection.elapsed())));
    // An evaluation that finds the same state still emits all three signals.
    QCOMPARE(status.entries(), waiting);

    QCOMPARE(log.messages(), QStringList { QStringLiteral("Disconnected from ORVENA") });
}

// The namespace switch comes first, before the application object and any test, since initTestCase
// refuses to run outside a fresh namespace and every case changes the network.
int main(int argc, char* argv[])
{
    enterOwnNetworkNamespace(argc, argv);
    QCoreApplication app(argc, argv);
    TestConnectionStatus test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_connectionstatus.moc"
