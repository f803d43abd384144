// Signals that ask the process to end arrive as one Qt signal in the event loop.
#include "quitsignals.h"

#include <QSignalSpy>
#include <QtTest>

#include <csignal>

class TestQuitSignals : public QObject
{
    Q_OBJECT

private slots:
    void onceForTheFirstSignal_data();
    void onceForTheFirstSignal();
    void brokenPipeIgnored();
};

void TestQuitSignals::onceForTheFirstSignal_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");

    QTest::newRow("SIGTERM, then SIGINT") << int(SIGTERM) << int(SIGINT);
    QTest::newRow("SIGINT, then SIGHUP") << int(SIGINT) << int(SIGHUP);
    QTest::newRow("SIGHUP, then SIGTERM") << int(SIGHUP) << int(SIGTERM);
}

// The handler only writes a byte; the request comes from the event loop, once.
void TestQuitSignals::onceForTheFirstSignal()
{
    QFETCH(int, first);
    QFETCH(int, second);

    QuitSignals quitSignals;
    QVERIFY(quitSignals.isActive());
    QSignalSpy requests(&quitSignals, SIGNAL(quitRequested()));
    QCOMPARE(::raise(first), 0);
    QCOMPARE(requests.count(), 0);
    QVERIFY(requests.wait(10000));
    QCOMPARE(::raise(second), 0);
    QTest::qWait(200);
    QCOMPARE(requests.count(), 1);
}

void TestQuitSignals::brokenPipeIgnored()
{
    QuitSignals quitSignals;
    QCOMPARE(::raise(SIGPIPE), 0);
    QSignalSpy requests(&quitSignals, SIGNAL(quitRequested()));
    QTest::qWait(100);
    QCOMPARE(requests.count(), 0);
}

QTEST_GUILESS_MAIN(TestQuitSignals)

#include "tst_quitsignals.moc"
