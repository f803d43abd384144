// Main-thread intake: how long ListModel::processJsonDocument keeps the main thread, with
// the model alone, and with the real board attached in a 1920 x 1080 window how long the
// main thread's share (ListModel::showContent, the rows being built in the adapter thread as
// the program does it) takes, and how much main-thread time passes from the arrival to the
// first frame in which every row in view is drawn with the new values. Each figure stands
// next to QJsonDocument::fromJson of the same document, measured in the same run.

#include "benchutil.h"
#include "boardhost.h"
#include "docgen.h"
#include "programidentity.h"

#include <QGuiApplication>
#include <QMap>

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
QMap<int, QList<QJsonDocument>> makeDocuments()
{
    QMap<int, QList<QJsonDocument>> documents;
    for (int archers : Sizes)
        documents[archers] = { docgen::ranking(archers, 1), docgen::ranking(archers, 2) };
    return documents;
}

} // namespace

int main(int argc, char* argv[])
{
    benchutil::quietDebugMessages();
    preferSoftwareBackend();
    QGuiApplication app(argc, argv);
    ProgramIdentity::apply();
    const QMap<int, QList<QJsonDocument>> documents = makeDocuments();
    const QString section = QStringLiteral("Main-thread intake");

    QMap<int, double> aloneMs;
    {
        ListModel model;
        for (int archers : Sizes) {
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
    // Let the first frames and the demonstration content's delegates settle.
    BoardHost::spin(1500);
    board.setTrackCompleteness(true);
    for (int archers : Sizes) {
        QVector<double> callMs;
        QVector<double> callCpuMs;
        QVector<double> untilFrameMs;
        QVector<double> untilCompleteCpuMs;
        QVector<double> untilCompleteMs;
        QVector<double> buildCpuMs;
        // The first intake of a size changes the row count and the scroll state; it is
        // measured too but the figures come from the ones that follow.
        for (int r = 0; r <= repeatsFor(archers) / 2; ++r) {
            const QJsonDocument& document = documents[archers].at(r % 2);
            // The program builds the rows in the adapter thread; the main thread shows them.
            const double buildStart = threadCpuMs();
            const BoardContent content = board.model.contentOf(document);
            const double buildCpu = threadCpuMs() - buildStart;
            board.clearFrames();
            const double startCpu = threadCpuMs();
            const double start = clock.nsecsElapsed() / 1e6;
            board.model.showContent(content);
            const double returned = clock.nsecsElapsed() / 1e6;
            const double callCpu = threadCpuMs() - startCpu;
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
            const double completeCpu = threadCpuMs() - startCpu;
            // Let the delegates of the cache buffer incubate before the next intake.
            BoardHost::spin(1200);
            if (r == 0 || shown < 0 || completeAt < 0)
                continue;
            buildCpuMs.append(buildCpu);
            callMs.append(returned - start);
            callCpuMs.append(callCpu);
            untilFrameMs.append(shown - start);
            untilCompleteCpuMs.append(completeCpu);
            untilCompleteMs.append(completeAt - start);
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
