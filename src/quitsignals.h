#ifndef QUITSIGNALS_H
#define QUITSIGNALS_H

#include <QObject>

class QSocketNotifier;

// Turns the signals that ask a process to end (SIGTERM from a service manager, SIGINT from a
// terminal, SIGHUP when the session goes) into one Qt signal in the thread that created it,
// so they take the same orderly path as a quit asked from the screen. SIGPIPE is ignored: a
// closed standard output must not end the board.
//
// A signal handler may only do async-signal-safe work, so it writes the signal number into
// a socket pair whose other end a QSocketNotifier watches in the event loop.
class QuitSignals : public QObject
{
    Q_OBJECT

public:
    // Installs the handlers, before the application object exists so that no early signal
    // is missed: one that arrives before an instance watches waits in the socket pair.
    // Returns false (and logs) when the socket pair cannot be made.
    static bool install();

    // Watches for the signals in this thread's event loop, installing the handlers if
    // install() has not run. Only one instance may exist at a time.
    explicit QuitSignals(QObject* parent = nullptr);
    ~QuitSignals() override;

    // True when the handlers are in place.
    bool isActive() const { return _notifier != nullptr; }

signals:
    // Emitted once, for the first of the signals; later ones are logged and ignored.
    void quitRequested();

private slots:
    void readSignal();

private:
    QSocketNotifier* _notifier = nullptr;
    bool _requested = false;
};

#endif // QUITSIGNALS_H
