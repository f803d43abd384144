// The log handler and the choice of render loop live in the program's entry point, so they
// are tested from outside: the program runs as a child process and its two output streams
// are read back.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTime>
#include <QtTest>

#include <csignal>

namespace
{

const int WaitMs = 20000;

// Fields: level, time of day, source file and line, text.
const QString LinePattern = QStringLiteral("^%1\\|(\\d{2}:\\d{2}:\\d{2}\\.\\d{3})\\|([^|\\n]*),(\\d+)\\|%2$");

QRegularExpression linePattern(const QString& level, const QString& text)
{
    return QRegularExpression(LinePattern.arg(level, text), QRegularExpression::MultilineOption);
}

} // namespace

class TestLogOutput : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void debugAndWarningOnStandardOutput();
    void fatalOnStandardErrorAndAbort();
    void softwareRenderLoop_data();
    void softwareRenderLoop();
    void quitSignalEndsInOrder_data();
    void quitSignalEndsInOrder();
    void closedOutputDoesNotEnd();
    void unreadableSettingsMovedAside();

private:
    void start(const QStringList& arguments, const QProcessEnvironment& extra = QProcessEnvironment());
    void collect();
    void waitUntilRunning();
    void sendSignal(int signalNumber);
    // Starts the program, lets it run, sends it the signal and waits for its end.
    void runUntilSignal(int signalNumber);

    QTemporaryDir _configHome;
    QProcess _process;
    QString _out;
    QString _err;
};

void TestLogOutput::init()
{
    QVERIFY(_configHome.isValid());
    _out.clear();
    _err.clear();
}

void TestLogOutput::cleanup()
{
    if (_process.state() != QProcess::NotRunning) {
        _process.kill();
        _process.waitForFinished(WaitMs);
    }
}

void TestLogOutput::start(const QStringList& arguments, const QProcessEnvironment& extra)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Drawing is not under test; the software renderer needs no display.
    environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), _configHome.path());
    // Without it the toolkit warns on start-up, which gives a warning line to look for.
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.remove(QStringLiteral("QSG_RENDER_LOOP"));
    // In the sanitizer build: an allocation too large to make fails as in any other build
    // (the toolkit then throws), and the exit is not judged for leaks, since the offscreen
    // platform's render thread leaves its images behind at exit; leaks of the board's own
    // classes are checked by the tests that run them in-process.
    const QString sanitizerOptions = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
        sanitizerOptions + QStringLiteral(":allocator_may_return_null=1:detect_leaks=0"));
    for (const QString& name : extra.keys())
        environment.insert(name, extra.value(name));
    _process.setProcessEnvironment(environment);
    _process.start(QStringLiteral(VIEWER_PATH), arguments);
    QVERIFY2(_process.waitForStarted(WaitMs), qPrintable(_process.errorString()));
}

void TestLogOutput::runUntilSignal(int signalNumber)
{
    start({});
    if (QTest::currentTestFailed())
        return;
    waitUntilRunning();
    sendSignal(signalNumber);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(_process.waitForFinished(WaitMs));
    collect();
}

void TestLogOutput::collect()
{
    _out += QString::fromLocal8Bit(_process.readAllStandardOutput());
    _err += QString::fromLocal8Bit(_process.readAllStandardError());
}

void TestLogOutput::debugAndWarningOnStandardOutput()
{
    start({});
    if (QTest::currentTestFailed())
        return;

    const QRegularExpression rowsLine = linePattern(
        QStringLiteral("DEBUG"), QStringLiteral("# rows: 39  rowHeight: 30  areaHeight: 9999  surface: 1170"));
    const QRegularExpression stopLine
        = linePattern(QStringLiteral("DEBUG"), QStringLiteral("It is scrolling => stop scroll !"));
    const QRegularExpression runtimeWarning
        = linePattern(QStringLiteral("WARNING"), QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set.*"));
    QTRY_VERIFY2_WITH_TIMEOUT(
        (collect(), _out.contains(rowsLine) && _out.contains(stopLine) && _out.contains(runtimeWarning)),
        qPrintable(QStringLiteral("standard output:\n") + _out + QStringLiteral("\nstandard error:\n") + _err), WaitMs);
    _process.kill();
    QVERIFY(_process.waitForFinished(WaitMs));
    collect();

    // Our own messages carry no source position: the marker and line 0.
    const QRegularExpressionMatch match = rowsLine.match(_out);
    QVERIFY(QTime::fromString(match.captured(1), QStringLiteral("hh:mm:ss.zzz")).isValid());
    QCOMPARE(match.captured(2), QStringLiteral("(null)"));
    QCOMPARE(match.captured(3), QStringLiteral("0"));
    QVERIFY(_out.indexOf(rowsLine) < _out.indexOf(stopLine));
    QVERIFY(QTime::fromString(runtimeWarning.match(_out).captured(1), QStringLiteral("hh:mm:ss.zzz")).isValid());

    QVERIFY2(!_err.contains(QLatin1String("XDG_RUNTIME_DIR")), qPrintable(_err));
    QVERIFY2(
        !_err.contains(QRegularExpression(QStringLiteral("^(DEBUG|WARNING)\\|"), QRegularExpression::MultilineOption)),
        qPrintable(_err));
}

void TestLogOutput::fatalOnStandardErrorAndAbort()
{
    start({ QStringLiteral("-platform"), QStringLiteral("bogus") });
    if (QTest::currentTestFailed())
        return;
    QVERIFY(_process.waitForFinished(WaitMs));
    collect();

    QCOMPARE(_process.exitStatus(), QProcess::CrashExit);
    const QRegularExpression fatalLine = linePattern(QStringLiteral("FATAL"), QStringLiteral("\\S.*"));
    QVERIFY2(_err.contains(fatalLine), qPrintable(_err));
    QVERIFY(QTime::fromString(fatalLine.match(_err).captured(1), QStringLiteral("hh:mm:ss.zzz")).isValid());
    QVERIFY2(!_out.contains(QLatin1String("FATAL")), qPrintable(_out));
}

void TestLogOutput::softwareRenderLoop_data()
{
    QTest::addColumn<QString>("userLoop");
    QTest::addColumn<QString>("expectedLine");
    QTest::addColumn<QString>("unexpectedLine");

    // A frame drawn by each loop, looked for once a frame is drawn.
    const QString threaded = QStringLiteral("RT - rendering done");
    const QString basic = QStringLiteral("Frame rendered with 'software' renderloop in .*");
    QTest::newRow("no choice: a render thread") << QString() << threaded << basic;
    QTest::newRow("the user's choice stands") << QStringLiteral("basic") << basic << threaded;
}

// The software scene graph draws on a thread of its own unless the user chose otherwise.
void TestLogOutput::softwareRenderLoop()
{
    QFETCH(QString, userLoop);
    QFETCH(QString, expectedLine);
    QFETCH(QString, unexpectedLine);

    QProcessEnvironment extra;
    extra.insert(QStringLiteral("QT_LOGGING_RULES"),
        QStringLiteral("qt.scenegraph.renderloop=true;qt.scenegraph.time.renderloop=true"));
    if (!userLoop.isEmpty())
        extra.insert(QStringLiteral("QSG_RENDER_LOOP"), userLoop);
    start({}, extra);
    if (QTest::currentTestFailed())
        return;

    const QRegularExpression expected = linePattern(QStringLiteral("DEBUG"), expectedLine);
    QTRY_VERIFY2_WITH_TIMEOUT((collect(), _out.contains(expected)), qPrintable(_out + _err), WaitMs);
    QVERIFY2(!_out.contains(linePattern(QStringLiteral("DEBUG"), unexpectedLine)), qPrintable(_out));
}

// Once the rows are laid out, the event loop runs and every handler is in place.
void TestLogOutput::waitUntilRunning()
{
    const QRegularExpression running = linePattern(QStringLiteral("DEBUG"), QStringLiteral("# rows: .*"));
    QTRY_VERIFY2_WITH_TIMEOUT((collect(), _out.contains(running)), qPrintable(_out + _err), WaitMs);
}

// Only to the running child: a process id of 0 would signal the whole process group.
void TestLogOutput::sendSignal(int signalNumber)
{
    QVERIFY2(_process.state() == QProcess::Running, qPrintable(_out + _err));
    const qint64 pid = _process.processId();
    QVERIFY(pid > 0);
    QVERIFY(::kill(static_cast<pid_t>(pid), signalNumber) == 0);
}

void TestLogOutput::quitSignalEndsInOrder_data()
{
    QTest::addColumn<int>("signalNumber");

    QTest::newRow("SIGTERM, as a service manager stops it") << int(SIGTERM);
    QTest::newRow("SIGINT, as Ctrl-C in a terminal") << int(SIGINT);
    QTest::newRow("SIGHUP, as the session ends") << int(SIGHUP);
}

// A signal to stop takes the path of Escape, Escape: the link closes and the program ends
// with status 0.
void TestLogOutput::quitSignalEndsInOrder()
{
    QFETCH(int, signalNumber);

    runUntilSignal(signalNumber);
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(_process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(_process.exitCode(), 0);
    QVERIFY2(
        _out.contains(linePattern(QStringLiteral("DEBUG"), QStringLiteral("Closing SocketAdapter"))), qPrintable(_out));
}

// A reader of the log that goes away (`orvena-viewer | head -1`) does not take the board with it.
void TestLogOutput::closedOutputDoesNotEnd()
{
    QProcess head;
    _process.setStandardOutputProcess(&head);
    head.start(QStringLiteral("head"), { QStringLiteral("-n"), QStringLiteral("1") });
    start({});
    if (QTest::currentTestFailed())
        return;
    QVERIFY(head.waitForFinished(WaitMs));
    // Stopping logs lines, which now go to a pipe nobody reads.
    sendSignal(SIGTERM);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(_process.waitForFinished(WaitMs));
    collect();

    QCOMPARE(_process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(_process.exitCode(), 0);
}

// A value that makes the settings reader run out of memory at every start: a list claiming
// two billion entries. The board moves the file aside and starts with its defaults.
void TestLogOutput::unreadableSettingsMovedAside()
{
    const QString folder = _configHome.path() + QStringLiteral("/ORVENA");
    const QString settingsFile = folder + QStringLiteral("/ORVENAViewer.conf");
    QVERIFY(QDir().mkpath(folder));
    {
        QFile file(settingsFile);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[General]\nrowHeight=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n");
    }

    runUntilSignal(SIGTERM);
    if (QTest::currentTestFailed())
        return;
    const QString aside = settingsFile + QStringLiteral(".broken");
    const bool movedAside = QFile::exists(aside);
    QDir(folder).removeRecursively();

    QCOMPARE(_process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(_process.exitCode(), 0);
    QVERIFY(movedAside);
    QVERIFY2(_out.contains(linePattern(QStringLiteral("WARNING"),
                 QStringLiteral("Settings file %1 cannot be read: moved aside to %2, starting with the defaults")
                     .arg(QRegularExpression::escape(settingsFile), QRegularExpression::escape(aside)))),
        qPrintable(_out));
    QVERIFY2(_out.contains(linePattern(QStringLiteral("DEBUG"), QStringLiteral("# rows: 39  rowHeight: 30 .*"))),
        qPrintable(_out));
}

QTEST_GUILESS_MAIN(TestLogOutput)

#include "tst_logoutput.moc"
