/*
 * Counts log lines per level and text in one-second windows held in a hash keyed by the pair.
 * Every public call holds the mutex, so the clock reading, the table and the sweep time change
 * together. admit() first sweeps ended windows, at most once a second, then opens, advances or
 * closes the window of the line at hand. endWindows() gathers the counts of left-out lines into
 * report lines, which the caller writes itself.
 */
#include "logthrottle.h"

#include <QElapsedTimer>
#include <QMutexLocker>

#include <algorithm>

namespace
{

const qint64 WindowMs = 1000;

// Beyond this many different texts in one second, lines are written without being counted:
// a stream of ever-new texts has nothing to repeat, and the table must stay small.
const int MaxTrackedTexts = 1000;

// Milliseconds since the first call; QElapsedTimer does not follow changes to the wall clock.
qint64 monotonicMs()
{
    static const QElapsedTimer timer = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return timer.elapsed();
}

} // namespace

LogThrottle::LogThrottle(int linesPerSecond, Clock clock)
    : _linesPerSecond(linesPerSecond)
    , _clock(clock ? clock : Clock(monotonicMs))
{
}

QString LogThrottle::reportLine(int count, const QString& text)
{
    return QStringLiteral("%1 repeated lines left out: %2").arg(count).arg(text);
}

bool LogThrottle::admit(QtMsgType type, const QString& text, QList<LeftOut>* reports)
{
    QMutexLocker locker(&_mutex);
    const qint64 now = _clock();
    // The full sweep runs at most once per window; between sweeps only this line's own window is
    // checked below.
    if (now - _lastSweep >= WindowMs) {
        endWindows(now, false, reports);
        _lastSweep = now;
    }

    const Key key(type, text);
    auto window = _windows.find(key);
    // This text's window may have run its second without a sweep yet, so it is closed here and its
    // count is reported before a new one opens.
    if (window != _windows.end() && now - window->start >= WindowMs) {
        if (window->leftOut > 0)
            reports->append({ type, reportLine(window->leftOut, text) });
        _windows.erase(window);
        window = _windows.end();
    }
    if (window == _windows.end()) {
        // With the table full the line is still written, just not counted.
        if (_windows.size() < MaxTrackedTexts)
            _windows.insert(key, Window { now, 1, 0 });
        return true;
    }
    if (window->written < _linesPerSecond) {
        ++window->written;
        return true;
    }
    ++window->leftOut;
    return false;
}

QList<LogThrottle::LeftOut> LogThrottle::takeReports(bool includeCurrent)
{
    QMutexLocker locker(&_mutex);
    QList<LeftOut> reports;
    endWindows(_clock(), includeCurrent, &reports);
    return reports;
}

// Reports come in the order their seconds began, then by text, so the log reads the same on
// every run.
void LogThrottle::endWindows(qint64 now, bool all, QList<LeftOut>* reports)
{
    QList<QPair<QPair<qint64, QString>, LeftOut>> ended;
    for (auto window = _windows.begin(); window != _windows.end();) {
        if (all || now - window->start >= WindowMs) {
            if (window->leftOut > 0) {
                const QString& text = window.key().second;
                ended.append({ { window->start, text },
                    { static_cast<QtMsgType>(window.key().first), reportLine(window->leftOut, text) } });
            }
            // erase() returns the next entry, so the loop advances without ++ here.
            window = _windows.erase(window);
        } else {
            ++window;
        }
    }
    std::sort(ended.begin(), ended.end(),
        [](const QPair<QPair<qint64, QString>, LeftOut>& a, const QPair<QPair<qint64, QString>, LeftOut>& b) {
            return a.first < b.first;
        });
    for (const auto& report : qAsConst(ended))
        reports->append(report.second);
}
