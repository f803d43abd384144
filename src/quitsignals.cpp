/*
 * Routes the quit signals through a non-blocking socket pair. The handler writes one byte per
 * signal, and a QSocketNotifier on the read end turns each byte into a log line and, for the
 * first, quitRequested(). The descriptors live at file scope so the handler can reach them.
 * install() makes them once, and the destructor restores default handling before closing both
 * ends.
 */
#include "quitsignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{

const int QuitSignalNumbers[] = { SIGTERM, SIGINT, SIGHUP };

// Written by the handler, read by the notifier; -1 while no instance exists.
int writeEnd = -1;
int readEnd = -1;

// Only write() runs here, which may be called from a handler; errno is saved and restored so
// interrupted code sees its own value.
extern "C" void writeSignalNumber(int number)
{
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    // A full pair means a quit is already pending; losing this byte loses nothing.
    const ssize_t written = ::write(writeEnd, &byte, 1);
    (void)written;
    errno = savedErrno;
}

bool setCloseOnExecNonBlocking(int fd)
{
    // Non-blocking makes a full pair fail the write instead of stalling the handler; close-on-exec
    // keeps the ends out of child processes.
    return ::fcntl(fd, F_SETFD, FD_CLOEXEC) == 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK) == 0;
}

void setDisposition(int number, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // SA_RESTART resumes system calls the handler interrupts instead of failing them with EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(number, &action, nullptr);
}

} // namespace

bool QuitSignals::install()
{
    setDisposition(SIGPIPE, SIG_IGN);
    // A pair already made means the handlers are in place, so a second call, such as from the
    // constructor, succeeds without a new pair.
    if (readEnd != -1)
        return true;

    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) {
        qWarning("Cannot watch for quit signals");
        return false;
    }
    readEnd = pair[0];
    writeEnd = pair[1];
    setCloseOnExecNonBlocking(readEnd);
    setCloseOnExecNonBlocking(writeEnd);
    for (int number : QuitSignalNumbers)
        setDisposition(number, writeSignalNumber);
    return true;
}

QuitSignals::QuitSignals(QObject* parent)
    : QObject(parent)
{
    if (!install())
        return;
    _notifier = new QSocketNotifier(readEnd, QSocketNotifier::Read, this);
    connect(_notifier, SIGNAL(activated(int)), this, SLOT(readSignal()));
}

QuitSignals::~QuitSignals()
{
    if (!_notifier)
        return;
    for (int number : QuitSignalNumbers)
        setDisposition(number, SIG_DFL);
    delete _notifier;
    // writeEnd reads -1 before the close, so a signal arriving in between makes write() fail
    // rather than reach a reused descriptor number.
    const int oldWriteEnd = writeEnd;
    writeEnd = -1;
    ::close(oldWriteEnd);
    ::close(readEnd);
    readEnd = -1;
}

void QuitSignals::readSignal()
{
    unsigned char bytes[16];
    // Up to 16 bytes per activation; any more stay in the pair for a later one, and a failed read
    // returns -1, which skips the loop.
    const ssize_t count = ::read(readEnd, bytes, sizeof bytes);
    for (ssize_t i = 0; i < count; ++i) {
        const int number = bytes[i];
        if (_requested) {
            qDebug("Signal %d received, already quitting", number);
            continue;
        }
        qDebug("Signal %d received, quitting", number);
        _requested = true;
        emit quitRequested();
    }
}
