// The rate limit of repeated log lines, on a clock the test moves by hand.
#include "logthrottle.h"

#include <QThread>
#include <QtTest>

#include <atomic>
#include <vector>

namespace
{

// "D a" for a written line of level debug and text a; reports are written the same way.
QString written(QtMsgType type, const QString& text)
{
    // Maps the level to the prefix the expected outputs use: warnings "W ", criticals "C ", any
    // other type "D ". So written(QtDebugMsg, "x") gives "D x".
    return QLatin1String(type == QtWarningMsg ? "W " : type == QtCriticalMsg ? "C " : "D ") + text;
}

// Builds the expected output of one line admitted count times; a count of 0 or less gives an empty
// list.
QStringList repeat(const QString& line, int count)
{
    QStringList lines;
    for (int k = 0; k < count; ++k)
        lines << line;
    return lines;
}

} // namespace

class TestLogThrottle : public QObject
{
    Q_OBJECT

private slots:
    void script_data();
    void script();
    void threadsShareTheLimit();
};

void TestLogThrottle::script_data()
{
    // Each event: "MS LEVEL COUNT TEXT" logs COUNT lines at time MS, "MS flush" takes the reports
    // of seconds that are over, "MS end" takes every report.
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QStringList>("output");

    // Three lines stay under the limit of ten, so all are written and nothing is counted.
    QTest::newRow("a few lines pass") << QStringList { "0 D 3 Reading from socket" }
                                      << repeat("D Reading from socket", 3);
    // With a limit of ten, 25 lines at time 0 write ten and count 15. That count must appear
    // exactly once across the flush at 999 and the end at 1000.
    QTest::newRow("ten a second, then counted")
        << QStringList { "0 D 25 Parsing error: 3 offset: 0", "999 flush", "1000 end" }
        << repeat("D Parsing error: 3 offset: 0", 10)
            + QStringList { "D 15 repeated lines left out: Parsing error: 3 offset: 0" };
    // Twelve lines at 0 write ten and count two. The count of that second is handed back by the
    // admit at 1500, before its own line is written.
    QTest::newRow("the count comes before the next line of a new second") << QStringList { "0 D 12 x",
        "1500 D 1 x" } << repeat("D x", 10) + QStringList { "D 2 repeated lines left out: x", "D x" };
    QTest::newRow("a steady flood: ten lines and one count a second")
        << QStringList { "0 D 100 x", "1000 D 100 x", "2000 end" }
        << repeat("D x", 10) + QStringList { "D 90 repeated lines left out: x" } + repeat("D x", 10)
            + QStringList { "D 90 repeated lines left out: x" };
    // Eleven lines leave one counted, and no later line is logged, so only the flushes can give
    // that count out, and they give it once.
    QTest::newRow("the count comes by itself once the flood stops") << QStringList { "0 D 11 x", "500 flush",
        "1000 flush" } << repeat("D x", 10) + QStringList { "D 1 repeated lines left out: x" };
    // Exactly ten lines reach the limit without passing it, so even the end gives no report.
    QTest::newRow("nothing left out, no count") << QStringList { "0 D 10 x", "5000 end" } << repeat("D x", 10);
    // Each text has its own limit, so c is still written after a and b have used ten each. At the
    // end their counts come in the order a, b.
    QTest::newRow("texts are counted apart") << QStringList { "0 D 11 a", "0 D 11 b", "0 D 1 c", "100 end" }
                                             << repeat("D a", 10) + repeat("D b", 10)
            + QStringList { "D c", "D 1 repeated lines left out: a", "D 1 repeated lines left out: b" };
    QTest::newRow("levels are counted apart") << QStringList { "0 D 10 x", "0 W 10 x", "0 C 1 x" }
                                              << repeat("D x", 10) + repeat("W x", 10) + QStringList { "C x" };
    QTest::newRow("a count keeps the level of its lines")
        << QStringList { "0 W 12 Receive buffer over", "2000 end" }
        << repeat("W Receive buffer over", 10) + QStringList { "W 2 repeated lines left out: Receive buffer over" };
}

void TestLogThrottle::script()
{
    QFETCH(QStringList, events);
    QFETCH(QStringList, output);

    qint64 now = 0;
    // Limit of ten a second. The clock lambda reads now by reference, so setting now before each
    // event moves the throttle's time.
    LogThrottle throttle(10, [&now] { return now; });
    QStringList lines;
    auto writeReports = [&lines](const QList<LogThrottle::LeftOut>& reports) {
        for (const LogThrottle::LeftOut& report : reports)
            lines << written(report.type, report.line);
    };
    for (const QString& event : events) {
        const QStringList fields = event.split(QLatin1Char(' '));
        // Fields are the time, then "flush" or "end", or else a level, a count and the text.
        now = fields.at(0).toLongLong();
        if (fields.at(1) == QLatin1String("flush") || fields.at(1) == QLatin1String("end")) {
            // Only "end" passes true, which takes every report; "flush" passes false.
            writeReports(throttle.takeReports(fields.at(1) == QLatin1String("end")));
            continue;
        }
        const QtMsgType type = fields.at(1) == QLatin1String("W") ? QtWarningMsg
            : fields.at(1) == QLatin1String("C")                  ? QtCriticalMsg
                                                                  : QtDebugMsg;
        // Rejoining from the fourth field keeps texts that contain spaces whole.
        const QString text = fields.mid(3).join(QLatin1Char(' '));
        for (int k = fields.at(2).toInt(); k > 0; --k) {
            // Reports from one admit are written before the line it admits, which gives the order
            // the expected outputs need.
            QList<LogThrottle::LeftOut> reports;
            const bool admitted = throttle.admit(type, text, &reports);
            writeReports(reports);
            if (admitted)
                lines << written(type, text);
        }
    }
    QCOMPARE(lines, output);
}

// The handler runs in every thread that logs: the limit holds for all of them together, and
// every line is either written or counted.
void TestLogThrottle::threadsShareTheLimit()
{
    // The clock is fixed at 0, so all 20000 calls from four threads of 5000 fall in the same
    // second.
    LogThrottle throttle(10, [] { return qint64(0); });
    std::atomic<int> admitted { 0 };
    std::vector<QThread*> threads;
    for (int t = 0; t < 4; ++t) {
        threads.push_back(QThread::create([&throttle, &admitted] {
            for (int k = 0; k < 5000; ++k) {
                QList<LogThrottle::LeftOut> reports;
                if (throttle.admit(QtDebugMsg, QStringLiteral("Reading from socket"), &reports))
                    ++admitted;
            }
        }));
        threads.back()->start();
    }
    for (QThread* thread : threads) {
        // Waits up to 60000 ms for each thread, then deletes it, since the threads have no parent.
        QVERIFY(thread->wait(60000));
        delete thread;
    }
    // Exactly ten admissions in total, however the threads interleave.
    QCOMPARE(admitted.load(), 10);
    const QList<LogThrottle::LeftOut> reports = throttle.takeReports(true);
    QCOMPARE(reports.size(), 1);
    // 20000 calls minus 10 admitted gives 19990 lines left out, all in a single report.
    QCOMPARE(reports.at(0).line, LogThrottle::reportLine(19990, QStringLiteral("Reading from socket")));
}

QTEST_GUILESS_MAIN(TestLogThrottle)

#include "tst_logthrottle.moc"
