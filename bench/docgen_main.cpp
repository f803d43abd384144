// Writes a generated result document: orvena-docgen [ranking|position|matches] ARCHERS [SEED] [--stream]
// (--stream appends the 0x04 terminator, as on the wire).

#include "docgen.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // The flag is taken out wherever it stands, so the positional arguments keep their order.
    const bool stream = args.removeAll(QStringLiteral("--stream")) > 0;
    bool ok = args.size() >= 2;
    // toInt clears `ok` on text that is not a number, and a negative count is refused next.
    const int archers = ok ? args.at(1).toInt(&ok) : 0;
    if (!ok || archers < 0 || !QStringList({ "ranking", "position", "matches" }).contains(args.at(0))) {
        std::fprintf(stderr, "usage: orvena-docgen ranking|position|matches ARCHERS [SEED] [--stream]\n");
        return 2;
    }
    // toUInt gives 0 on text that is not a number, so such a seed silently becomes 0.
    const quint32 seed = args.size() > 2 ? args.at(2).toUInt() : 1;
    const QJsonDocument document = docgen::document(args.at(0), archers, seed);
    const QByteArray bytes = stream ? docgen::streamBytes(document) : document.toJson(QJsonDocument::Indented);
    QFile out;
    // A QFile over the already open stdout lets the bytes be written without any text conversion.
    out.open(stdout, QIODevice::WriteOnly);
    out.write(bytes);
    return 0;
}
