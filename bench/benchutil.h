#ifndef BENCH_BENCHUTIL_H
#define BENCH_BENCHUTIL_H

#include <QString>
#include <QVector>

// What every benchmark program shares: statistics, process figures and the result lines
// that scripts/bench.sh gathers into one table.
namespace benchutil
{

// The p-th percentile (0 to 100) by nearest rank; 0 for an empty list.
double percentile(QVector<double> values, double p);
double median(const QVector<double>& values);
double maximum(const QVector<double>& values);

// Peak resident set size of this process so far, in MB (VmHWM).
double peakRssMb();
// User plus system CPU time of this process so far, in seconds (all threads).
double cpuSeconds();

// Debug lines (the adapter writes one per read) cost nothing measurable in the product, but
// a terminal would; drop them and pass the rest to standard error.
void quietDebugMessages();

enum class Verdict { None, Met, Missed };

// One line of the result table:
//   ROW|section|measure|value|unit|reference|ratio|target|verdict
// A negative `reference` prints no reference; a zero one prints no ratio.
void printRow(const QString& section, const QString& measure, double value, const QString& unit, double reference = -1,
    const QString& target = QString(), Verdict verdict = Verdict::None, int decimals = 1);

Verdict atMost(double value, double limit);
Verdict atLeast(double value, double limit);

} // namespace benchutil

#endif // BENCH_BENCHUTIL_H
