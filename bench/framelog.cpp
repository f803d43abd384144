/*
 * Records frame times in milliseconds on a shared started clock, each with a completeness flag, in
 * two parallel vectors that a mutex keeps in step, since recording can run on a render thread
 * while the main thread reads. Readers get copies taken under the lock. waitForNext runs a local
 * event loop until a frame past the current count is recorded or a timer fires.
 */
#include "framelog.h"

#include <QEventLoop>
#include <QMutexLocker>
#include <QQuickWindow>
#include <QTimer>

FrameLog::FrameLog(const QElapsedTimer& clock)
    : _clock(clock)
{
    // Room for minutes of frames, so that recording one never reallocates.
    _times.reserve(1 << 16);
    _complete.reserve(1 << 16);
}

void FrameLog::record(bool complete)
{
    // The time is read before taking the lock, so waiting for a reader cannot delay the stamp.
    const double now = _clock.nsecsElapsed() / 1e6;
    QMutexLocker locker(&_lock);
    _times.append(now);
    _complete.append(complete);
}

void FrameLog::clear()
{
    QMutexLocker locker(&_lock);
    _times.clear();
    _complete.clear();
}

int FrameLog::count() const
{
    QMutexLocker locker(&_lock);
    return _times.size();
}

QVector<double> FrameLog::times() const
{
    QMutexLocker locker(&_lock);
    return _times;
}

QVector<bool> FrameLog::complete() const
{
    QMutexLocker locker(&_lock);
    return _complete;
}

double FrameLog::waitForNext(QQuickWindow* window, int timeoutMs) const
{
    const int before = count();
    QEventLoop loop;
    // Queued: the frame may be swapped on the render thread.
    const QMetaObject::Connection done
        = QObject::connect(window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    // The count is checked again after connecting, so a frame swapped between the first count and
    // the connection still ends the wait without running the loop.
    if (count() == before)
        loop.exec();
    QObject::disconnect(done);
    // This returns the time of the first frame after `before`, even if several were recorded while
    // waiting.
    return count() > before ? times().at(before) : -1;
}
