#ifndef NETNS_H
#define NETNS_H

// The network namespaces of the tests: the test program's own (entered through netns.sh,
// which the shell tests use as well), a second one for a peer the test can cut off, and
// `ip` to build links between them.

#include <QProcess>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Runs this test program again through tests/netns.sh, inside a network namespace of its own
// with loopback up. Exits with a message when that cannot be done: such a test must never
// fall back to the machine's network. Call first thing in main().
inline void enterOwnNetworkNamespace(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet("ORVENA_TEST_NETNS"))
        return;
    char self[PATH_MAX] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) {
        std::perror("cannot find the test program to run it in its own network namespace");
        std::exit(1);
    }
    std::vector<char*> args { const_cast<char*>("sh"), const_cast<char*>(ORVENA_TEST_SOURCE_DIR "/netns.sh"), self };
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    execv("/bin/sh", args.data());
    std::perror("cannot run netns.sh to make the test's own network namespace");
    std::exit(1);
}

// Runs `ip` with the arguments given (split at spaces) in the calling thread's namespace.
inline bool runIp(const QString& arguments, QString* error, QString* output = nullptr)
{
    QProcess ip;
    ip.start(QStringLiteral("ip"), arguments.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    if (!ip.waitForStarted(5000)) {
        *error = QStringLiteral("cannot run ip: ") + ip.errorString();
        return false;
    }
    if (!ip.waitForFinished(10000)) {
        ip.kill();
        ip.waitForFinished(1000);
        *error = QStringLiteral("ip ") + arguments + QStringLiteral(": no answer within 10 s");
        return false;
    }
    if (ip.exitStatus() != QProcess::NormalExit || ip.exitCode() != 0) {
        *error = QStringLiteral("ip ") + arguments + QStringLiteral(": ")
            + QString::fromLocal8Bit(ip.readAllStandardError()).trimmed();
        return false;
    }
    if (output)
        *output = QString::fromLocal8Bit(ip.readAllStandardOutput());
    return true;
}

// A second, empty network namespace beside the test's own, for a peer at the other end of a
// veth pair: `ip link add v0 type veth peer name v1 netns ` + path(). It lives as long as
// this object.
class PeerNamespace
{
public:
    PeerNamespace() = default;
    PeerNamespace(const PeerNamespace&) = delete;
    PeerNamespace& operator=(const PeerNamespace&) = delete;
    ~PeerNamespace()
    {
        if (_fd >= 0)
            ::close(_fd);
    }

    // A thread of its own makes the namespace, so the rest of the program stays where it is.
    bool create(QString* error)
    {
        int failure = 0;
        std::thread maker([this, &failure]() {
            if (unshare(CLONE_NEWNET) != 0)
                failure = errno;
            else if ((_fd = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC)) < 0)
                failure = errno;
        });
        maker.join();
        if (failure)
            *error = QStringLiteral("cannot make a second network namespace: ")
                + QString::fromLocal8Bit(std::strerror(failure));
        return !failure;
    }

    int fd() const { return _fd; }
    QString path() const { return QStringLiteral("/proc/%1/fd/%2").arg(getpid()).arg(_fd); }

private:
    int _fd = -1;
};

// While it lives, the calling thread is in the peer's namespace: the sockets it makes and
// the programs it starts (`ip`, servers) belong there, and stay there afterwards.
class InsideNamespace
{
public:
    explicit InsideNamespace(const PeerNamespace& peer)
        : _home(::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC))
    {
        _inside = _home >= 0 && setns(peer.fd(), CLONE_NEWNET) == 0;
    }
    ~InsideNamespace()
    {
        if (_inside && setns(_home, CLONE_NEWNET) != 0) {
            std::perror("cannot go back to the test's network namespace");
            std::abort();
        }
        if (_home >= 0)
            ::close(_home);
    }
    InsideNamespace(const InsideNamespace&) = delete;
    InsideNamespace& operator=(const InsideNamespace&) = delete;

    bool inside() const { return _inside; }

private:
    int _home;
    bool _inside = false;
};

#endif // NETNS_H
