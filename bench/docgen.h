#ifndef BENCH_DOCGEN_H
#define BENCH_DOCGEN_H

#include <QByteArray>
#include <QJsonDocument>
#include <QString>

// Realistic result documents of any size, for the benchmarks. The same seed gives the
// same document; a different seed changes scores, ranks and trends but keeps the shape,
// the way the scoring server's successive documents do.
namespace docgen
{

// A "ranking" document with `archers` archers spread over categories of 8 to 60, every
// category running, about half of them with a qualification cut, and a "team" object.
// Rows: blank, categ, rank, cut and team.
QJsonDocument ranking(int archers, quint32 seed = 1);

// A "position" document: one archer per target position, some on triple-spot faces.
QJsonDocument position(int archers, quint32 seed = 1);

// A "matches" document with `archers` / 2 matches, some finished, some with a tie-break.
QJsonDocument matches(int archers, quint32 seed = 1);

// The document as the scoring server puts it on the wire: indented UTF-8 JSON (so with line
// feeds the adapter has to drop) followed by the 0x04 terminator.
QByteArray streamBytes(const QJsonDocument& document);

// The type names accepted by document(): "ranking", "position", "matches".
QJsonDocument document(const QString& type, int archers, quint32 seed = 1);

} // namespace docgen

#endif // BENCH_DOCGEN_H
