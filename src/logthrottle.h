#ifndef LOGTHROTTLE_H
#define LOGTHROTTLE_H

#include <QHash>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QtGlobal>

#include <functional>

// Keeps a flood of one log line from becoming a flood of log: a stream of bare document
// terminators wrote one "Parsing error" line per byte received (2 MB in, 48.5 MB of log in
// 20 s). Each text, per level, may be written a few times a second; the rest are counted
// and reported in one line when the second is over. Lines that do appear keep their text.
// Safe to call from every thread that logs.
class LogThrottle
{
public:
    // Milliseconds on a clock that never goes back.
    using Clock = std::function<qint64()>;

    struct LeftOut {
        QtMsgType type;
        QString line; // the text of the report line
    };

    static constexpr int DefaultLinesPerSecond = 10;

    explicit LogThrottle(int linesPerSecond = DefaultLinesPerSecond, Clock clock = Clock());

    // Whether a line of this level and text may be written now. Reports of lines left out
    // in seconds that are over are added to `reports`, to be written before this line.
    bool admit(QtMsgType type, const QString& text, QList<LeftOut>* reports);

    // Reports of lines left out in seconds that are over, for a periodic flush when the
    // flood has stopped; with includeCurrent also the second under way, for the end of the
    // program.
    QList<LeftOut> takeReports(bool includeCurrent);

    static QString reportLine(int count, const QString& text);

private:
    struct Window {
        qint64 start = 0;
        int written = 0;
        int leftOut = 0;
    };
    using Key = QPair<int, QString>;

    void endWindows(qint64 now, bool all, QList<LeftOut>* reports);

    const int _linesPerSecond;
    const Clock _clock;
    QMutex _mutex;
    QHash<Key, Window> _windows;
    qint64 _lastSweep = 0;
};

#endif // LOGTHROTTLE_H
