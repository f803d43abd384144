/*
 * Gives the benchmark programs nearest-rank statistics over sample lists, peak memory and CPU time
 * of the running process, a message handler that drops debug chatter, and the printer for
 * pipe-separated result rows with their met or missed verdicts. The statistics functions all
 * return 0 on an empty list, and the process figures are read fresh on each call.
 */
#include "benchutil.h"

#include <QFile>
#include <QTextStream>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace benchutil
{

// Taking the list by value lets the sort below reorder a private copy, not the caller's samples.
double percentile(QVector<double> values, double p)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    // Rank is ceil(p/100 × n), at least 1: for 5 values and p = 50, ceil(2.5) = 3 picks the third
    // smallest; p = 0 still picks the smallest.
    const int rank = std::max(1, static_cast<int>(std::ceil(p / 100.0 * values.size())));
    // The min keeps a p above 100 on the largest value instead of past the end.
    return values.at(std::min(rank, values.size()) - 1);
}

double median(const QVector<double>& values)
{
    // With an even count this is the lower of the two middle values, not their mean: for 4 values
    // ceil(2.0) = 2 picks the second smallest.
    return percentile(values, 50);
}

double maximum(const QVector<double>& values)
{
    return values.isEmpty() ? 0 : *std::max_element(values.begin(), values.end());
}

double peakRssMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray& line : lines) {
        // The kernel gives this figure in kB, as in "VmHWM:  204800 kB"; the number before the
        // unit divided by 1024 gives 200 MB.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    // Microseconds of both times are summed before the division, so a total above one million
    // simply adds whole seconds.
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

namespace
{

void dropDebug(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Categories other than the default one speak only when asked to (QT_LOGGING_RULES).
    const bool asked = context.category && qstrcmp(context.category, "default") != 0;
    // Warnings, criticals and fatals always go through; only debug and info from the default
    // category are dropped.
    if ((type == QtDebugMsg || type == QtInfoMsg) && !asked)
        return;
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    // A fatal message must still end the process once it has been printed.
    if (type == QtFatalMsg)
        std::abort();
}

} // namespace

void quietDebugMessages()
{
    qInstallMessageHandler(dropDebug);
}

void printRow(const QString& section, const QString& measure, double value, const QString& unit, double reference,
    const QString& target, Verdict verdict, int decimals)
{
    QString line
        = QStringLiteral("ROW|%1|%2|%3|%4|").arg(section, measure, QString::number(value, 'f', decimals), unit);
    // Value 30 against reference 20 prints "20.0|1.50 x|"; the ratio always has two decimals
    // whatever `decimals` is.
    if (reference > 0) {
        line += QString::number(reference, 'f', decimals) + QLatin1Char('|');
        line += QString::number(value / reference, 'f', 2) + QStringLiteral(" x|");
    } else if (reference == 0) {
        line += QString::number(reference, 'f', decimals) + QStringLiteral("|-|");
    } else {
        line += QStringLiteral("-|-|");
    }
    line += (target.isEmpty() ? QStringLiteral("-") : target) + QLatin1Char('|');
    line += verdict == Verdict::Met  ? QStringLiteral("met")
        : verdict == Verdict::Missed ? QStringLiteral("MISSED")
                                     : QStringLiteral("-");
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

Verdict atMost(double value, double limit)
{
    // The limit itself counts as met, here and in atLeast.
    return value <= limit ? Verdict::Met : Verdict::Missed;
}

Verdict atLeast(double value, double limit)
{
    return value >= limit ? Verdict::Met : Verdict::Missed;
}

} // namespace benchutil
