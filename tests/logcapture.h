#ifndef LOGCAPTURE_H
#define LOGCAPTURE_H

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Keeps every log line written while it lives, from whichever thread, as "LEVEL text"
// (DEBUG, WARNING, CRITICAL). With `passOn` each line also goes to the handler installed
// before, the test library's own, which prints it. One capture at a time.
class LogCapture
{
public:
    explicit LogCapture(bool passOn = false)
        : _passOn(passOn)
    {
        QMutexLocker locker(&mutex());
        current() = this;
        previous() = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(previous());
        QMutexLocker locker(&mutex());
        current() = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void clear()
    {
        QMutexLocker locker(&mutex());
        _lines.clear();
    }
    QStringList lines() const
    {
        QMutexLocker locker(&mutex());
        return _lines;
    }
    // The texts alone, without their level.
    QStringList messages() const
    {
        QStringList texts;
        for (const QString& line : lines())
            texts.append(line.mid(line.indexOf(QLatin1Char(' ')) + 1));
        return texts;
    }
    // Lines of the level given that contain the text.
    int count(const QString& level, const QString& text) const
    {
        int n = 0;
        for (const QString& line : lines())
            n += line.startsWith(level + QLatin1Char(' ')) && line.contains(text);
        return n;
    }

private:
    static QMutex& mutex()
    {
        static QMutex m;
        return m;
    }
    static LogCapture*& current()
    {
        static LogCapture* capture = nullptr;
        return capture;
    }
    static QtMessageHandler& previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        const char* level = type == QtDebugMsg ? "DEBUG"
            : type == QtWarningMsg             ? "WARNING"
            : type == QtCriticalMsg            ? "CRITICAL"
                                               : "OTHER";
        bool passOn = false;
        {
            QMutexLocker locker(&mutex());
            if (LogCapture* capture = current()) {
                capture->_lines.append(QLatin1String(level) + QLatin1Char(' ') + message);
                passOn = capture->_passOn;
            }
        }
        if (passOn && previous())
            previous()(type, context, message);
    }

    const bool _passOn;
    QStringList _lines;
};

#endif // LOGCAPTURE_H
