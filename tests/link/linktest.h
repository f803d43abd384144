#ifndef LINKTEST_H
#define LINKTEST_H

// Helpers shared by the server link tests: a log capture, a receiver in the test thread for
// the adapter's signals, and a private network namespace for tests that use fixed ports.

#include <QJsonDocument>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QStringList>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

// Keeps every log line, from whichever thread, as "LEVEL text".
class LogCapture
{
public:
    static void install()
    {
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
            const char* level = type == QtDebugMsg ? "DEBUG"
                : type == QtWarningMsg             ? "WARNING"
                : type == QtCriticalMsg            ? "CRITICAL"
                                                   : "OTHER";
            QMutexLocker locker(&mutex());
            lines().append(QLatin1String(level) + QLatin1Char(' ') + msg);
        });
    }
    static void clear()
    {
        QMutexLocker locker(&mutex());
        lines().clear();
    }
    static int count(const QString& level, const QString& text)
    {
        QMutexLocker locker(&mutex());
        int n = 0;
        for (const QString& line : lines())
            n += line.startsWith(level + QLatin1Char(' ')) && line.contains(text);
        return n;
    }
    static QStringList all()
    {
        QMutexLocker locker(&mutex());
        return lines();
    }

private:
    static QMutex& mutex()
    {
        static QMutex m;
        return m;
    }
    static QStringList& lines()
    {
        static QStringList l;
        return l;
    }
};

// Lives in the test thread, so the adapter's signals reach it queued, as they reach the
// controller and the list model in the program.
class LinkReceiver : public QObject
{
    Q_OBJECT

public:
    QList<QJsonDocument> documents;
    QStringList disconnections;
    int connections = 0;
    int closings = 0;

public slots:
    void document(QJsonDocument doc) { documents.append(doc); }
    void connected() { ++connections; }
    void disconnected(QString error) { disconnections.append(error); }
    void closed() { ++closings; }
};

// Runs this test program again inside a network namespace of its own with loopback up, so
// it can use fixed ports without touching the machine's. Exits with a message when that
// cannot be done: such a test must not fall back to the host's network.
inline void enterOwnNetworkNamespace(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet("ORVENA_TEST_NETNS"))
        return;
    setenv("ORVENA_TEST_NETNS", "1", 1);
    std::vector<char*> args;
    args.push_back(const_cast<char*>("unshare"));
    args.push_back(const_cast<char*>(geteuid() == 0 ? "-n" : "-rn"));
    args.push_back(const_cast<char*>("sh"));
    args.push_back(const_cast<char*>("-c"));
    args.push_back(const_cast<char*>("ip link set lo up || { echo 'cannot bring loopback up in the test network "
                                     "namespace' >&2; exit 1; }; exec \"$0\" \"$@\""));
    for (int i = 0; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    execvp("unshare", args.data());
    std::perror("cannot run unshare to make the test's own network namespace");
    std::exit(1);
}

#endif // LINKTEST_H
