// Main-thread intake: how long ListModel::processJsonDocument keeps the main thread, with
// the model alone, and with the real board attached in a 1920 x 1080 window how long the
// main thread's share (ListModel::showContent, the rows being built in the adapter thread as
// the program does it) takes, and how much main-thread time passes from the arrival to the
// first frame in which every row in view is drawn with the new values. Each figure stands
// next to QJsonDocument::fromJson of the same document, measured in the same run.
//
// --archers N runs that size alone (100, 1000 or 5000). Under callgrind, the arrivals that
// give the figures are the calls of arriveOnBoard():
//   valgrind --tool=callgrind --toggle-collect='*arriveOnBoard*' bench_intake --archers 1000
// --scroll-duration MS sets the time the rising board takes per row. A program running many
// times slower (under callgrind) would otherwise scroll many rows while it waits for a frame
// and count the building of the rows that come into view as part of the arrival.

#include "benchutil.h"
#include "boardhost.h"
#include "docgen.h"
#include "programidentity.h"

#include <QGuiApplication>
#include <QMap>
#include <QQmlEngine>
#include <QQmlIncubationController>

#include <ctime>

namespace
{

const int Sizes[] = { 100, 1000, 5000 };

// CPU time of the calling thread, in ms.
double threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Main-thread CPU time of QJsonDocument::fromJson on the document's text, in ms (median).
double parseMs(const QJsonDocument& document, int repeats)
{
    const QByteArray bytes = document.toJson(QJsonDocument::Indented);
    QVector<double> runs;
    for (int r = 0; r < repeats; ++r) {
        const double start = threadCpuMs();
        const QJsonDocument parsed = QJsonDocument::fromJson(bytes);
        runs.append(threadCpuMs() - start);
        Q_UNUSED(parsed)
    }
    return benchutil::median(runs);
}

int repeatsFor(int archers)
{
    return archers <= 100 ? 20 : archers <= 1000 ? 10 : 5;
}

// Two documents per size that differ in scores, so that every intake is a real change.
QMap<int, QList<QJsonDocument>> makeDocuments(const QList<int>& sizes)
{
    QMap<int, QList<QJsonDocument>> documents;
    for (int archers : sizes)
        documents[archers] = { docgen::ranking(archers, 1), docgen::ranking(archers, 2) };
    return documents;
}

// Main-thread figures of one arrival on the board, in ms; negative ones when no frame came.
struct Arrival {
    double callMs = -1;
    double callCpuMs = -1;
    double shownMs = -1;
    double completeCpuMs = -1;
    double completeMs = -1;
};

// Hands the rows built from a document to the board's model and runs the event loop until the
// first frame in which every row in view is complete. Not inlined, so that a profiler can
// count it alone.
Q_NEVER_INLINE Arrival arriveOnBoard(BoardHost& board, const BoardContent& content, const QElapsedTimer& clock)
{
    Arrival arrival;
    board.clearFrames();
    const double startCpu = threadCpuMs();
    const double start = clock.nsecsElapsed() / 1e6;
    board.model.showContent(content);
    arrival.callMs = clock.nsecsElapsed() / 1e6 - start;
    arrival.callCpuMs = threadCpuMs() - startCpu;
    const double shown = board.waitForFrame();
    // Frames until the first one that shows every row in view complete.
    double completeAt = -1;
    for (int frame = 0; frame < 600 && completeAt < 0; ++frame) {
        const QVector<bool> complete = board.complete();
        const QVector<double> times = board.frames();
        for (int k = 0; k < complete.size() && completeAt < 0; ++k) {
            if (complete.at(k))
                completeAt = times.at(k);
        }
        if (completeAt < 0 && board.waitForFrame() < 0)
            break;
    }
    arrival.completeCpuMs = threadCpuMs() - startCpu;
    if (shown >= 0)
        arrival.shownMs = shown - start;
    if (completeAt >= 0)
        arrival.completeMs = completeAt - start;
    return arrival;
}

// Lets the delegates that the last intake left to build (the rows near the view, built by
// incubation) finish before the next intake: 1.2 s, and longer while any is still building,
// as under a profiler.
void settle(const BoardHost& board)
{
    BoardHost::spin(1200);
    QQmlEngine* engine = qmlEngine(board.window());
    QQmlIncubationController* incubation = engine ? engine->incubationController() : nullptr;
    for (int wait = 0; incubation && incubation->incubatingObjectCount() > 0 && wait < 600; ++wait)
        BoardHost::spin(100);
}

} // namespace

int main(int argc, char* argv[])
{
    benchutil::quietDebugMessages();
    preferSoftwareBackend();
    QGuiApplication app(argc, argv);
    ProgramIdentity::apply();
    const QStringList args = app.arguments();
    const int archersAt = args.indexOf(QStringLiteral("--archers"));
    QList<int> sizes;
    for (int archers : Sizes) {
        if (archersAt < 0 || args.value(archersAt + 1).toInt() == archers)
            sizes.append(archers);
    }
    if (sizes.isEmpty()) {
        qWarning("--archers takes one of 100, 1000, 5000");
        return 2;
    }
    const QMap<int, QList<QJsonDocument>> documents = makeDocuments(sizes);
    const QString section = QStringLiteral("Main-thread intake");

    QMap<int, double> aloneMs;
    {
        ListModel model;
        for (int archers : sizes) {
            QVector<double> runs;
            for (int r = 0; r < repeatsFor(archers); ++r) {
                const QJsonDocument& document = documents[archers].at(r % 2);
                const double start = threadCpuMs();
                model.processJsonDocument(document);
                runs.append(threadCpuMs() - start);
            }
            aloneMs[archers] = benchutil::median(runs);
            benchutil::printRow(section, QStringLiteral("%1 archers, model alone").arg(archers), aloneMs[archers],
                QStringLiteral("ms"), parseMs(documents[archers].first(), repeatsFor(archers)), QString(),
                benchutil::Verdict::None, 2);
        }
    }

    QElapsedTimer clock;
    clock.start();
    BoardHost board(clock);
    if (!board.load()) {
        qWarning("the board did not load");
        return 1;
    }
    const int durationAt = args.indexOf(QStringLiteral("--scroll-duration"));
    if (durationAt > 0 && board.scrollingList())
        board.scrollingList()->setProperty("duration", args.value(durationAt + 1).toInt());
    // Let the first frames and the demonstration content's delegates settle.
    BoardHost::spin(1500);
    board.setTrackCompleteness(true);
    for (int archers : sizes) {
        QVector<double> callMs;
        QVector<double> callCpuMs;
        QVector<double> untilFrameMs;
        QVector<double> untilCompleteCpuMs;
        QVector<double> untilCompleteMs;
        QVector<double> buildCpuMs;
        // The first intake of a size changes the row count and the scroll state; the figures
        // come from the ones that follow.
        board.model.showContent(board.model.contentOf(documents[archers].first()));
        settle(board);
        for (int r = 1; r <= repeatsFor(archers) / 2; ++r) {
            // The program builds the rows in the adapter thread; the main thread shows them.
            const double buildStart = threadCpuMs();
            const BoardContent content = board.model.contentOf(documents[archers].at(r % 2));
            const double buildCpu = threadCpuMs() - buildStart;
            const Arrival arrival = arriveOnBoard(board, content, clock);
            settle(board);
            if (arrival.shownMs < 0 || arrival.completeMs < 0)
                continue;
            buildCpuMs.append(buildCpu);
            callMs.append(arrival.callMs);
            callCpuMs.append(arrival.callCpuMs);
            untilFrameMs.append(arrival.shownMs);
            untilCompleteCpuMs.append(arrival.completeCpuMs);
            untilCompleteMs.append(arrival.completeMs);
        }
        const double parse = parseMs(documents[archers].first(), repeatsFor(archers));
        benchutil::printRow(section, QStringLiteral("%1 archers, rows built in the adapter thread").arg(archers),
            benchutil::median(buildCpuMs), QStringLiteral("ms"), parse, QString(), benchutil::Verdict::None, 2);
        benchutil::printRow(section, QStringLiteral("%1 archers, with board: call").arg(archers),
            benchutil::median(callMs), QStringLiteral("ms"), parse, QString(), benchutil::Verdict::None, 2);
        benchutil::printRow(section, QStringLiteral("%1 archers, with board: call, main-thread CPU").arg(archers),
            benchutil::median(callCpuMs), QStringLiteral("ms"), parse, QString(), benchutil::Verdict::None, 2);
        benchutil::printRow(section, QStringLiteral("%1 archers, with board: until next frame").arg(archers),
            benchutil::median(untilFrameMs), QStringLiteral("ms"), parse, QString(), benchutil::Verdict::None, 2);
        const double limit = archers <= 1000 ? 4 : 20;
        const double cpu = benchutil::median(untilCompleteCpuMs);
        benchutil::printRow(section,
            QStringLiteral("%1 archers, arrival to complete frame: main-thread CPU").arg(archers), cpu,
            QStringLiteral("ms"), parse, QStringLiteral("<= %1").arg(limit), benchutil::atMost(cpu, limit), 2);
        benchutil::printRow(section, QStringLiteral("%1 archers, arrival to complete frame: elapsed").arg(archers),
            benchutil::median(untilCompleteMs), QStringLiteral("ms"), parse, QString(), benchutil::Verdict::None, 2);
    }
    return 0;
}
