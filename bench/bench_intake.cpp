// Main-thread intake: how long ListModel::processJsonDocument keeps the main thread, with
// the model alone and with the real board attached in a 1920 x 1080 window.

#include "benchutil.h"
#include "boardhost.h"
#include "docgen.h"
#include "programidentity.h"

#include <QGuiApplication>
#include <QMap>

namespace
{

const int Sizes[] = { 100, 1000, 5000 };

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

double parseMs(const QJsonDocument& document, int repeats)
{
    const QByteArray bytes = document.toJson(QJsonDocument::Indented);
    QElapsedTimer clock;
    QVector<double> runs;
    for (int r = 0; r < repeats; ++r) {
        clock.start();
        const QJsonDocument parsed = QJsonDocument::fromJson(bytes);
        runs.append(clock.nsecsElapsed() / 1e6);
        Q_UNUSED(parsed)
    }
    return benchutil::median(runs);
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
            QElapsedTimer clock;
            QVector<double> runs;
            for (int r = 0; r < repeatsFor(archers); ++r) {
                const QJsonDocument& document = documents[archers].at(r % 2);
                clock.start();
                model.processJsonDocument(document);
                runs.append(clock.nsecsElapsed() / 1e6);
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
    for (int archers : Sizes) {
        QVector<double> callMs;
        QVector<double> untilFrameMs;
        // The first intake of a size changes the row count and the scroll state; it is
        // measured too but the figures come from the ones that follow.
        for (int r = 0; r <= repeatsFor(archers) / 2; ++r) {
            const QJsonDocument& document = documents[archers].at(r % 2);
            board.clearFrames();
            const double start = clock.nsecsElapsed() / 1e6;
            board.model.processJsonDocument(document);
            const double returned = clock.nsecsElapsed() / 1e6;
            const double shown = board.waitForFrame();
            // Let the delegates of the cache buffer incubate before the next intake.
            BoardHost::spin(1200);
            if (r == 0 || shown < 0)
                continue;
            callMs.append(returned - start);
            untilFrameMs.append(shown - start);
        }
        benchutil::printRow(section, QStringLiteral("%1 archers, with board: call").arg(archers),
            benchutil::median(callMs), QStringLiteral("ms"), aloneMs[archers], QString(), benchutil::Verdict::None, 2);
        benchutil::printRow(section, QStringLiteral("%1 archers, with board: until next frame").arg(archers),
            benchutil::median(untilFrameMs), QStringLiteral("ms"), aloneMs[archers], QString(),
            benchutil::Verdict::None, 2);
    }
    return 0;
}
