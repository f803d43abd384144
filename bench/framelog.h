#ifndef BENCH_FRAMELOG_H
#define BENCH_FRAMELOG_H

#include <QElapsedTimer>
#include <QMutex>
#include <QVector>

class QQuickWindow;

// The moments at which a window showed its frames, on a shared clock. Frames are recorded
// by whichever thread swaps them (the render thread of a threaded render loop) and read by
// the main thread, so every access takes the lock.
class FrameLog
{
public:
    // `clock` must be started; frame times are read from it.
    explicit FrameLog(const QElapsedTimer& clock);

    // Records a frame shown now; `complete` tells whether it showed every visible row.
    void record(bool complete = false);
    void clear();

    int count() const;
    // Times of the frames recorded so far, in ms on the clock, and for each whether it was
    // complete.
    QVector<double> times() const;
    QVector<bool> complete() const;

    // Runs the event loop until `window` has shown a frame after those recorded so far (or
    // `timeoutMs`); returns the time of that frame, -1 on time-out.
    double waitForNext(QQuickWindow* window, int timeoutMs) const;

private:
    const QElapsedTimer& _clock;
    mutable QMutex _lock;
    QVector<double> _times;
    QVector<bool> _complete;
};

#endif // BENCH_FRAMELOG_H
