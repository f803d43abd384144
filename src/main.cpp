#include "boardengine.h"
#include "categoryfilter.h"
#include "controller.h"
#include "hellolistener.h"
#include "latestdocument.h"
#include "listmodel.h"
#include "logthrottle.h"
#include "programidentity.h"
#include "quitsignals.h"
#include "resultage.h"
#include "scenegraphsetup.h"
#include "serverlock.h"
#include "settingsfileguard.h"
#include "socketadapter.h"

#include <QGuiApplication>
#include <QQmlContext>
#include <QTime>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <cstdlib>

namespace
{

// Our own messages carry no source position; the field still has to read as something.
const char* const NoSourceFile = "(null)";

// How long shutdown waits for a worker thread. The quit path already went through the
// adapter thread, so it is idle by now; the bound only guards against a wedged thread.
const unsigned long ThreadStopTimeoutMs = 10000;

// Repeated lines beyond a few a second are counted instead of written. Test runs that count
// one line per document raise the limit with ORVENA_LOG_REPEATS_PER_SECOND. Never destroyed:
// the toolkit may still log while static objects are torn down.
LogThrottle& logThrottle()
{
    static LogThrottle* const throttle = [] {
        bool set = false;
        const int limit = qEnvironmentVariableIntValue("ORVENA_LOG_REPEATS_PER_SECOND", &set);
        return new LogThrottle(set && limit > 0 ? limit : LogThrottle::DefaultLinesPerSecond);
    }();
    return *throttle;
}

void writeLine(QtMsgType type, const char* file, unsigned line, const QString& msg)
{
    const QByteArray text = msg.toLocal8Bit();
    const QByteArray time = QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz")).toLocal8Bit();

    switch (type) {
    case QtDebugMsg:
        std::fprintf(stdout, "DEBUG|%s|%s,%u|%s\n", time.constData(), file, line, text.constData());
        std::fflush(stdout);
        break;
    case QtWarningMsg:
        std::fprintf(stdout, "WARNING|%s|%s,%u|%s\n", time.constData(), file, line, text.constData());
        std::fflush(stdout);
        break;
    case QtCriticalMsg:
        std::fprintf(stderr, "CRITICAL|%s|%s,%u|%s\n", time.constData(), file, line, text.constData());
        break;
    case QtFatalMsg:
        std::fprintf(stderr, "FATAL|%s|%s,%u|%s\n", time.constData(), file, line, text.constData());
        std::fflush(stderr);
        std::abort();
    default:
        break;
    }
    std::fflush(stderr);
}

void writeReports(const QList<LogThrottle::LeftOut>& reports)
{
    for (const LogThrottle::LeftOut& report : reports)
        writeLine(report.type, NoSourceFile, 0, report.line);
}

void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& msg)
{
    const char* file = context.file ? context.file : NoSourceFile;
    const unsigned line = static_cast<unsigned>(context.line);
    if (type == QtFatalMsg || type == QtInfoMsg) {
        writeLine(type, file, line, msg);
        return;
    }
    QList<LogThrottle::LeftOut> reports;
    const bool admitted = logThrottle().admit(type, msg, &reports);
    writeReports(reports);
    if (admitted)
        writeLine(type, file, line, msg);
}

void stopThread(QThread& thread, const char* name)
{
    if (thread.wait(ThreadStopTimeoutMs))
        return;
    qWarning("%s did not stop in time, terminating it", name);
    thread.terminate();
    thread.wait();
}

} // namespace

int main(int argc, char* argv[])
{
    qInstallMessageHandler(messageHandler);
    QuitSignals::install();
    SceneGraphSetup::preferThreadedSoftwareRendering();

    QGuiApplication app(argc, argv);
    ProgramIdentity::apply();
    SettingsFileGuard::ensureReadable();
    QuitSignals quitSignals;

    HelloListener helloListener;
    SocketAdapter socketAdapter;
    // Announcements reach the adapter through the server lock, which passes them all on
    // unless the board is locked on one server.
    ServerLock serverLock;
    QObject::connect(&helloListener, SIGNAL(hello(QString, int)), &serverLock, SLOT(takeHello(QString, int)));
    QObject::connect(&serverLock, SIGNAL(hello(QString, int)), &socketAdapter, SLOT(connectToServer(QString, int)));
    QObject::connect(&socketAdapter, SIGNAL(connectedTo(QString, int)), &serverLock, SLOT(connectedTo(QString, int)));
    QObject::connect(&socketAdapter, SIGNAL(disconnected(QString)), &serverLock, SLOT(disconnected()));

    ListModel listModel;
    Controller controller;
    ResultAge resultAge;
    resultAge.follow(&listModel, &controller);
    QObject::connect(&socketAdapter, SIGNAL(connected()), &resultAge, SLOT(connected()));
    QObject::connect(&socketAdapter, SIGNAL(disconnected(QString)), &resultAge, SLOT(disconnected()));
    // After the demonstration content: that is no document received, and lists no category.
    CategoryFilter categoryFilter;
    listModel.setCategoryFilter(&categoryFilter);

    // Only the newest document waits for the main thread.
    LatestDocument latestDocument;
    latestDocument.pass(&socketAdapter, &listModel);
    QObject::connect(&socketAdapter, SIGNAL(connected()), &controller, SLOT(connected()));
    QObject::connect(&socketAdapter, SIGNAL(disconnected(QString)), &controller, SLOT(disconnected(QString)));
    QObject::connect(&controller, SIGNAL(needToQuit()), &socketAdapter, SLOT(close()));
    QObject::connect(&socketAdapter, SIGNAL(closed()), &app, SLOT(quit()));
    QObject::connect(&serverLock, SIGNAL(lockedServerChanged(QString)), &controller, SLOT(setLockedServer(QString)));
    controller.setLockedServer(serverLock.lockedServer());
    // A service manager's stop or a Ctrl-C quits as Escape, Escape does.
    QObject::connect(&quitSignals, SIGNAL(quitRequested()), &controller, SLOT(quit()));

    // The adapter thread may already have connected or received a document before the
    // connections above existed.
    if (socketAdapter.isConnected()) {
        controller.connected();
        resultAge.connected();
    } else {
        controller.disconnected(QString());
        resultAge.disconnected();
    }
    listModel.processJsonDocument(socketAdapter.jsonDocument());

    BoardEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("listModel"), &listModel);
    engine.rootContext()->setContextProperty(QStringLiteral("controller"), &controller);
    engine.rootContext()->setContextProperty(QStringLiteral("resultAge"), &resultAge);
    engine.rootContext()->setContextProperty(QStringLiteral("serverLock"), &serverLock);
    engine.rootContext()->setContextProperty(QStringLiteral("categoryFilter"), &categoryFilter);
    engine.load(QUrl(QStringLiteral("qrc:/qml/main.qml")));

    // Counts of left-out lines appear within a second or two even when the flood stops.
    QTimer logReports;
    QObject::connect(&logReports, &QTimer::timeout, [] { writeReports(logThrottle().takeReports(false)); });
    logReports.start(1000);

    app.exec();
    SceneGraphSetup::stopDrawing();

    socketAdapter.quit();
    helloListener.quit();
    stopThread(socketAdapter, "SocketAdapter");
    stopThread(helloListener, "HelloListener");
    writeReports(logThrottle().takeReports(true));
    return 0;
}
