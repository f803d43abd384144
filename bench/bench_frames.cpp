// Frame pacing and start-up of the board: the real qrc:/qml/main.qml with the real list
// model, controller and socket adapter, wired as the program wires them, in a 1920 x 1080
// window. Documents come from a loopback server through the adapter, as in the field.
//
//   bench_frames [--seconds N] [--reference-file FILE] [--cache-buffer PX] [--row-layers]
//                [--advert-span ROWS] [--label TEXT] [--p99-target MS] [--documents F1,F2,...]
//       the board; --cache-buffer sets the list's cache buffer before the first frame, to
//       compare; --row-layers draws each row into a layer of its own; --advert-span shows
//       the advert banner, ROWS rows high, after the rows; --label marks the rows
//       of a variant run (the options above mark their own); --p99-target is the scrolling
//       p99 target (18 ms); --documents gives the 1000-archer documents to send, as on the
//       wire (orvena-docgen ranking 1000 SEED --stream), sent in turn
//   bench_frames --reference [--seconds N]               a bare full-screen window, the floor
//
// Start-up is counted from ORVENA_BENCH_T0_NS (CLOCK_REALTIME in ns, set just before the
// program is started) when it is given, else from the process's start time.

#include "benchutil.h"
#include "boardhost.h"
#include "docgen.h"
#include "latestdocument.h"
#include "programidentity.h"
#include "scenegraphsetup.h"
#include "socketadapter.h"

#include <QFile>
#include <QGuiApplication>
#include <QHostAddress>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <ctime>
#include <unistd.h>

namespace
{

const int DocumentPeriodMs = 3000;
const int Archers = 1000;
// How long after a document's arrival its effects on the frames are looked for.
const double ArrivalWindowMs = 1000;

double realtimeMs()
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Milliseconds of real time from the process start to the moment `nowRealtimeMs`.
double sinceProcessStart(double nowRealtimeMs)
{
    bool ok = false;
    const qint64 t0 = qEnvironmentVariable("ORVENA_BENCH_T0_NS").toLongLong(&ok);
    if (ok && t0 > 0)
        return nowRealtimeMs - t0 / 1e6;
    // Start time in clock ticks since boot; boot time from the difference of two clocks.
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double startTicks = fields.value(19).toDouble();
    timespec boot {};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const double bootRealtimeMs = realtimeMs() - (boot.tv_sec * 1e3 + boot.tv_nsec / 1e6);
    return nowRealtimeMs - (bootRealtimeMs + startTicks * 1000.0 / sysconf(_SC_CLK_TCK));
}

// Intervals between successive frame times.
QVector<double> intervals(const QVector<double>& frames)
{
    QVector<double> result;
    for (int i = 1; i < frames.size(); ++i)
        result.append(frames.at(i) - frames.at(i - 1));
    return result;
}

int countOver(const QVector<double>& values, double limit)
{
    return static_cast<int>(std::count_if(values.begin(), values.end(), [limit](double v) { return v > limit; }));
}

// The scoring server, reduced to sending the next of its documents when asked.
class DocumentSender : public QObject
{
    Q_OBJECT

public:
    explicit DocumentSender(const QList<QByteArray>& documents)
        : _documents(documents)
    {
        connect(&_server, &QTcpServer::newConnection, this, [this] { _client = _server.nextPendingConnection(); });
    }

    quint16 listen()
    {
        _server.listen(QHostAddress::LocalHost, 0);
        return _server.serverPort();
    }

public slots:
    void sendNext()
    {
        if (!_client)
            return;
        _client->write(_documents.at(_next++ % _documents.size()));
    }

private:
    QList<QByteArray> _documents;
    QTcpServer _server { this }; // a child, so that it moves to the sender thread with it
    QTcpSocket* _client = nullptr;
    int _next = 0;
};

struct Reference {
    QMap<QString, double> values;
    // -1 when the reference run did not give the figure.
    double operator[](const QString& key) const { return values.value(key, -1); }

    static Reference read(const QString& fileName)
    {
        Reference reference;
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return reference;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QList<QByteArray> parts = line.split('=');
            if (parts.size() == 2)
                reference.values.insert(QString::fromUtf8(parts.at(0)), parts.at(1).toDouble());
        }
        return reference;
    }
};

struct Pacing {
    QVector<double> intervals;
    double cpuPercent = 0;
    // CPU time of the main thread (everything but the drawing, which has a thread of its
    // own), per frame shown.
    double mainThreadMsPerFrame = 0;
};

double threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Runs the event loop for `seconds` and returns the frame intervals and the CPU share.
Pacing measure(BoardHost& host, int seconds, const std::function<void()>& started = {})
{
    host.clearFrames();
    const double cpu = benchutil::cpuSeconds();
    const double mainThread = threadCpuMs();
    QElapsedTimer wall;
    wall.start();
    if (started)
        started();
    BoardHost::spin(seconds * 1000);
    Pacing pacing;
    pacing.intervals = intervals(host.frames());
    pacing.cpuPercent = 100.0 * (benchutil::cpuSeconds() - cpu) / (wall.nsecsElapsed() / 1e9);
    pacing.mainThreadMsPerFrame = (threadCpuMs() - mainThread) / qMax(1, pacing.intervals.size() + 1);
    return pacing;
}

const char* const ReferenceScene = R"(
import QtQuick 2.4
import QtQuick.Window 2.2
// The floor: a bare window whose whole surface moves every frame, one row of 30 px every
// 700 ms as the board does, with nothing to draw but a gradient.
Window {
    visible: true
    color: "black"
    Rectangle {
        width: parent.width
        height: parent.height + 30
        gradient: Gradient {
            GradientStop { position: 0; color: "#202020" }
            GradientStop { position: 1; color: "#000000" }
        }
        NumberAnimation on y { from: 0; to: -30; duration: 700; loops: Animation.Infinite }
    }
}
)";

int runReference(int seconds, const QElapsedTimer& clock, double mainRealtimeMs)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(ReferenceScene, QUrl());
    QObject* root = component.create();
    auto* window = qobject_cast<QQuickWindow*>(root);
    if (!window) {
        qWarning("reference scene: %s", qPrintable(component.errorString()));
        return 1;
    }
    window->setGeometry(0, 0, BoardHost::Width, BoardHost::Height);
    FrameLog frames(clock);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window, [&] { frames.record(); }, Qt::DirectConnection);
    const double firstFrame = frames.count() > 0 ? frames.times().first() : frames.waitForNext(window, 30000);
    std::printf(
        "startup.ms=%.1f\nstartup.rss=%.1f\n", sinceProcessStart(mainRealtimeMs + firstFrame), benchutil::peakRssMb());

    BoardHost::spin(1000);
    frames.clear();
    const double cpu = benchutil::cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    BoardHost::spin(seconds * 1000);
    const QVector<double> gaps = intervals(frames.times());
    std::printf("frame.rate=%.1f\nframe.median=%.2f\nframe.p95=%.2f\nframe.p99=%.2f\nframe.max=%.2f\nframe.over25=%d\n"
                "cpu=%.1f\nrss=%.1f\n",
        gaps.size() / double(seconds), benchutil::median(gaps), benchutil::percentile(gaps, 95),
        benchutil::percentile(gaps, 99), benchutil::maximum(gaps), countOver(gaps, 25),
        100.0 * (benchutil::cpuSeconds() - cpu) / (wall.nsecsElapsed() / 1e9), benchutil::peakRssMb());
    // The window goes first, while the log its render thread writes to still exists.
    SceneGraphSetup::stopDrawing();
    delete root;
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QElapsedTimer clock;
    clock.start();
    const double mainRealtimeMs = realtimeMs();
    benchutil::quietDebugMessages();
    preferSoftwareBackend();
    QGuiApplication app(argc, argv);
    ProgramIdentity::apply();

    const QStringList args = app.arguments();
    const int secondsAt = args.indexOf(QStringLiteral("--seconds"));
    const int seconds = secondsAt > 0 ? args.value(secondsAt + 1).toInt() : 30;
    if (args.contains(QStringLiteral("--reference")))
        return runReference(seconds, clock, mainRealtimeMs);
    const int referenceAt = args.indexOf(QStringLiteral("--reference-file"));
    const Reference reference = referenceAt > 0 ? Reference::read(args.value(referenceAt + 1)) : Reference();
    const int cacheBufferAt = args.indexOf(QStringLiteral("--cache-buffer"));
    const bool rowLayers = args.contains(QStringLiteral("--row-layers"));
    const int labelAt = args.indexOf(QStringLiteral("--label"));
    QStringList marks;
    if (cacheBufferAt > 0)
        marks.append(QStringLiteral("cacheBuffer %1").arg(args.value(cacheBufferAt + 1)));
    if (rowLayers)
        marks.append(QStringLiteral("a layer per row"));
    const int advertSpanAt = args.indexOf(QStringLiteral("--advert-span"));
    if (advertSpanAt > 0)
        marks.append(QStringLiteral("banner of %1 rows").arg(args.value(advertSpanAt + 1)));
    if (labelAt > 0)
        marks.append(args.value(labelAt + 1));
    const QString variant = marks.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(marks.join(QStringLiteral(", ")));
    const int p99At = args.indexOf(QStringLiteral("--p99-target"));
    const double p99Target = p99At > 0 ? args.value(p99At + 1).toDouble() : 18;

    // As the program does it: the adapter first, then the model and the controller, wired
    // alike, then the interface.
    SocketAdapter adapter;
    BoardHost board(clock);
    QVector<double> arrivals;
    // Made before the model's own connection, so it runs just before each intake.
    LatestDocument latest;
    QObject::connect(&latest, &LatestDocument::contentReady, &board,
        [&](const BoardContent&) { arrivals.append(clock.nsecsElapsed() / 1e6); });
    latest.pass(&adapter, &board.model);
    QObject::connect(&adapter, SIGNAL(connected()), &board.controller, SLOT(connected()));
    QObject::connect(&adapter, SIGNAL(disconnected(QString)), &board.controller, SLOT(disconnected(QString)));
    board.controller.disconnected(QString());
    board.model.processJsonDocument(adapter.jsonDocument());
    if (advertSpanAt > 0) {
        board.model.setAdvertLineCount(args.value(advertSpanAt + 1).toInt());
        board.model.setDisplayAdvert(true);
    }
    board.setTrackCompleteness(true);
    if (!board.load()) {
        qWarning("the board did not load");
        return 1;
    }
    QObject* list = board.scrollingList();
    if (list && cacheBufferAt > 0)
        list->setProperty("cacheBuffer", args.value(cacheBufferAt + 1).toInt());
    if (list && rowLayers)
        list->setProperty("rowLayers", true);

    // The first frame in which every visible row of the demonstration content is drawn.
    double firstFrame = -1;
    for (int f = 0; firstFrame < 0 && f < 1000; ++f) {
        const double shown = board.waitForFrame(30000);
        if (shown < 0)
            break;
        const QVector<double> frames = board.frames();
        if (board.complete().value(frames.indexOf(shown)))
            firstFrame = shown;
    }
    board.setTrackCompleteness(false);
    if (firstFrame < 0 || !list || list->property("count").toInt() == 0)
        qWarning("no frame showed the demonstration content");
    const QString startup = QStringLiteral("Start-up") + variant;
    const double startupMs = sinceProcessStart(mainRealtimeMs + firstFrame);
    benchutil::printRow(startup, QStringLiteral("process start to first frame with content"), startupMs,
        QStringLiteral("ms"), reference["startup.ms"]);
    benchutil::printRow(startup, QStringLiteral("peak RSS at first frame"), benchutil::peakRssMb(),
        QStringLiteral("MB"), reference["startup.rss"]);

    // Documents written beforehand by orvena-docgen keep the generator's own memory out of
    // the board's peak; without them they are made here.
    QList<QByteArray> documents;
    const int documentsAt = args.indexOf(QStringLiteral("--documents"));
    const QStringList files = documentsAt > 0 ? args.value(documentsAt + 1).split(QLatin1Char(',')) : QStringList();
    for (const QString& fileName : files) {
        QFile file(fileName);
        if (file.open(QIODevice::ReadOnly))
            documents.append(file.readAll());
    }
    if (documents.isEmpty()) {
        for (quint32 seed = 1; seed <= 3; ++seed)
            documents.append(docgen::streamBytes(docgen::ranking(Archers, seed)));
    }
    QThread senderThread;
    auto* sender = new DocumentSender(documents);
    const quint16 port = sender->listen();
    sender->moveToThread(&senderThread);
    QObject::connect(&senderThread, &QThread::finished, sender, &QObject::deleteLater);
    senderThread.start();
    QMetaObject::invokeMethod(&adapter, "connectToServer", Qt::QueuedConnection,
        Q_ARG(QString, QStringLiteral("127.0.0.1")), Q_ARG(int, port));
    BoardHost::spin(500);
    QMetaObject::invokeMethod(sender, "sendNext", Qt::QueuedConnection);
    for (int waited = 0; arrivals.isEmpty() && waited < 100; ++waited)
        BoardHost::spin(100);
    if (arrivals.isEmpty() || !board.model.scroll())
        qWarning("the first 1000-archer document was not taken in, or the board does not scroll");
    // The cache buffer fills by incubation over the next frames.
    BoardHost::spin(3000);

    const QString scrolling = QStringLiteral("Frame pacing, scrolling") + variant;
    const Pacing still = measure(board, seconds);
    const QVector<double>& gaps = still.intervals;
    benchutil::printRow(scrolling, QStringLiteral("frame rate over %1 s").arg(seconds), gaps.size() / double(seconds),
        QStringLiteral("fps"), reference["frame.rate"]);
    benchutil::printRow(
        scrolling, QStringLiteral("median frame interval"), benchutil::median(gaps), "ms", reference["frame.median"]);
    benchutil::printRow(
        scrolling, QStringLiteral("p95 frame interval"), benchutil::percentile(gaps, 95), "ms", reference["frame.p95"]);
    const double p99 = benchutil::percentile(gaps, 99);
    benchutil::printRow(scrolling, QStringLiteral("p99 frame interval"), p99, "ms", reference["frame.p99"],
        QStringLiteral("<= %1").arg(p99Target), benchutil::atMost(p99, p99Target));
    const double worst = benchutil::maximum(gaps);
    benchutil::printRow(scrolling, QStringLiteral("max frame interval"), worst, "ms", reference["frame.max"],
        QStringLiteral("<= 25"), benchutil::atMost(worst, 25));
    benchutil::printRow(scrolling, QStringLiteral("frames over 25 ms"), countOver(gaps, 25), QString(),
        reference["frame.over25"], QStringLiteral("0"), benchutil::atMost(countOver(gaps, 25), 0), 0);
    // At full speed the board's CPU is held against the bare window's; under a limit it is
    // the limit.
    const double cpuRatio = reference["cpu"] > 0 ? still.cpuPercent / reference["cpu"] : -1;
    if (labelAt > 0 || cpuRatio < 0)
        benchutil::printRow(scrolling, QStringLiteral("CPU"), still.cpuPercent, "%", reference["cpu"]);
    else
        benchutil::printRow(scrolling, QStringLiteral("CPU"), still.cpuPercent, "%", reference["cpu"],
            QStringLiteral("<= 3 x ref"), benchutil::atMost(cpuRatio, 3));
    benchutil::printRow(scrolling, QStringLiteral("main thread CPU per frame"), still.mainThreadMsPerFrame, "ms");

    // A new document every 3 s, the first 1.5 s in.
    const QString arriving = QStringLiteral("Frame pacing, document every 3 s") + variant;
    QTimer feed;
    feed.setInterval(DocumentPeriodMs);
    QObject::connect(&feed, &QTimer::timeout, sender, [sender] { sender->sendNext(); });
    arrivals.clear();
    board.setTrackCompleteness(true);
    const Pacing busy = measure(board, seconds, [&] {
        QTimer::singleShot(DocumentPeriodMs / 2, &feed, [&] {
            QMetaObject::invokeMethod(sender, "sendNext", Qt::QueuedConnection);
            feed.start();
        });
    });
    feed.stop();
    board.setTrackCompleteness(false);
    const QVector<double> frames = board.frames();
    const QVector<bool> complete = board.complete();
    QVector<double> worstAround;
    QVector<double> untilShown;
    for (double arrival : qAsConst(arrivals)) {
        double largest = 0;
        double shown = -1;
        for (int f = 1; f < frames.size(); ++f) {
            if (frames.at(f) > arrival && frames.at(f) <= arrival + ArrivalWindowMs)
                largest = qMax(largest, frames.at(f) - frames.at(f - 1));
            if (shown < 0 && frames.at(f) > arrival && complete.value(f))
                shown = frames.at(f) - arrival;
        }
        worstAround.append(largest);
        if (shown >= 0)
            untilShown.append(shown);
    }
    benchutil::printRow(arriving, QStringLiteral("documents taken in"), arrivals.size(), QString(), -1, QString(),
        benchutil::Verdict::None, 0);
    benchutil::printRow(arriving, QStringLiteral("largest interval around an arrival, median"),
        benchutil::median(worstAround), "ms", reference["frame.max"]);
    const double worstArrival = benchutil::maximum(worstAround);
    benchutil::printRow(arriving, QStringLiteral("largest interval around an arrival, max"), worstArrival, "ms",
        reference["frame.max"], QStringLiteral("<= 33"), benchutil::atMost(worstArrival, 33));
    benchutil::printRow(
        arriving, QStringLiteral("arrival to every visible row drawn, median"), benchutil::median(untilShown), "ms");
    benchutil::printRow(
        arriving, QStringLiteral("arrival to every visible row drawn, max"), benchutil::maximum(untilShown), "ms");
    benchutil::printRow(arriving, QStringLiteral("p99 frame interval"), benchutil::percentile(busy.intervals, 99), "ms",
        reference["frame.p99"]);
    benchutil::printRow(arriving, QStringLiteral("CPU"), busy.cpuPercent, "%", reference["cpu"]);
    benchutil::printRow(arriving, QStringLiteral("main thread CPU per frame"), busy.mainThreadMsPerFrame, "ms");

    const double rss = benchutil::peakRssMb();
    benchutil::printRow(QStringLiteral("Memory") + variant, QStringLiteral("peak RSS of the board, whole run"), rss,
        "MB", reference["rss"], QStringLiteral("< 80"),
        rss < 80 ? benchutil::Verdict::Met : benchutil::Verdict::Missed);

    QMetaObject::invokeMethod(&adapter, "close", Qt::QueuedConnection);
    adapter.quit();
    adapter.wait();
    senderThread.quit();
    senderThread.wait();
    return 0;
}

#include "bench_frames.moc"
