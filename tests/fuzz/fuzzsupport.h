#ifndef FUZZSUPPORT_H
#define FUZZSUPPORT_H

#include "programidentity.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

// Shared set-up of the fuzz targets: an application object, settings in a private folder and
// a log handler that keeps the program's debug chatter off the fuzzer's output.
namespace fuzzsupport
{

inline void quietMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "FATAL|%s\n", msg.toLocal8Bit().constData());
        std::abort();
    }
    if (type == QtCriticalMsg)
        std::fprintf(stderr, "CRITICAL|%s\n", msg.toLocal8Bit().constData());
}

inline void initialise()
{
    qInstallMessageHandler(quietMessageHandler);
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = { name, nullptr };
    static QCoreApplication app(argc, argv);
    ProgramIdentity::apply();
    // Never the user's settings: a folder of our own for the whole run.
    static QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
}

// Stops the run on a broken invariant; libFuzzer records the input that led to it.
inline void check(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

} // namespace fuzzsupport

#endif // FUZZSUPPORT_H
