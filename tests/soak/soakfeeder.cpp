// soakfeeder: a hostile stand-in for the scoring server, for the soak test. Announces itself
// on UDP 5433 in bursts mixed with malformed and misleading announcements, serves a long
// stream of result documents of every type over TCP in random splits with random line feeds,
// interleaved with malformed documents, restarts its server between sessions (sometimes in
// the middle of a document) and writes what the board must have made of it all.
//
// Usage: soakfeeder --documents N --sessions S --duration SECONDS --seed N --out FOLDER
//        [--board-log FILE [--lead N] [--stall SECONDS]] [--oversize]
// Sends at most N documents in about SECONDS, never more than `lead` documents ahead of the
// board when its log is given.
// FOLDER/expected-rows: the "# rows:" count of each document the board must take in, in order.
// FOLDER/summary: counts by kind, "key value" lines.
//
// soakfeeder --phases LIST --phase-seconds S --board-log FILE --out FOLDER
// plays the named phases in turn (see Day::play), each for about S seconds and each followed by
// a marker document the board must show within 30 s. FOLDER/phases gets one line per phase:
// "NAME START END shown|missed" (times in seconds since the epoch).
#include <QByteArray>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QScopedPointer>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUdpSocket>

#include <cstdio>
#include <functional>
#include <random>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{

const char Terminator = 0x04;
const quint16 AnnouncementPort = 5433;
const quint16 FirstServerPort = 7100;
const quint16 DeadPort = 7099; // nothing listens there
const quint16 SilentPort = 7098; // a listener that never completes a connection
const qint64 OversizeBytes = 65LL * 1024 * 1024; // past the board's 64 MiB receive buffer

void say(const QString& line)
{
    std::fprintf(stdout, "soakfeeder: %s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
}

enum class Kind { Good, ParseError, UnknownType, RootEmpty };

struct Item {
    Kind kind = Kind::Good;
    QByteArray bytes;
    int rows = 0; // Good only
};

class Generator
{
public:
    explicit Generator(unsigned seed)
        : _random(seed)
    {
    }

    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(_random); }
    bool chance(int percent) { return between(1, 100) <= percent; }

    QString name()
    {
        static const char* const first[] = { "Lina", "Paul", "Élodie", "Jérôme", "Anaïs", "Zoé", "Mathis", "Inès" };
        static const char* const last[] = { "Forez", "Mire", "Dupré", "Lefèvre", "Garçon", "Nguyen", "O'Brien" };
        return QString::fromUtf8(first[between(0, 7)]) + QLatin1Char(' ') + QString::fromUtf8(last[between(0, 6)]);
    }
    QString club()
    {
        static const char* const clubs[] = { "Arc Club", "Les Flèches", "Cie d'Arc \"Nord\"", "ASPTT 🎯", "" };
        return QString::fromUtf8(clubs[between(0, 4)]);
    }

    // A well-formed document of one of the four kinds, with the rows the board makes of it.
    Item good()
    {
        Item item;
        QJsonObject root;
        switch (between(0, 3)) {
        case 0:
            root = position(&item.rows);
            break;
        case 1:
            root = ranking(&item.rows, false);
            break;
        case 2:
            root = ranking(&item.rows, true);
            break;
        default:
            root = matches(&item.rows);
            break;
        }
        item.bytes = QJsonDocument(root).toJson(chance(50) ? QJsonDocument::Indented : QJsonDocument::Compact);
        if (chance(30))
            item.bytes.replace("\n", "\r\n"); // the carriage return is JSON white space
        return item;
    }

    Item malformed(const Item& model)
    {
        Item item;
        item.kind = Kind::ParseError;
        switch (between(0, 8)) {
        case 0: // cut short anywhere before its closing brace
            item.bytes = model.bytes.left(between(1, model.bytes.lastIndexOf('}')));
            break;
        case 1: // binary noise
            for (int k = between(1, 600); k > 0; --k) {
                char byte = static_cast<char>(between(0, 255));
                item.bytes.append(byte == Terminator ? '#' : byte);
            }
            item.bytes[0] = '#';
            break;
        case 2: {
            static const char* const scalars[] = { "42", "\"text\"", "true", "null", "-1e999" };
            item.bytes = scalars[between(0, 4)];
            break;
        }
        case 3:
            item.bytes = model.bytes + " }";
            break;
        case 4:
            item.bytes = QByteArray("{\"dataType\":\"position\",\"title\":\"\xff\xfe\"}");
            break;
        case 5: // deeper than the parser accepts
            item.bytes = QByteArray(between(1100, 5000), '[') + QByteArray(10, ']');
            break;
        case 6: // nothing between two terminators
            break;
        case 7:
            item.bytes = QByteArray("{\"dataType\":\"position\"", 22) + QByteArray(1, '\0') + "}";
            break;
        default:
            item.bytes = model.bytes;
            item.bytes.replace(':', ';');
            break;
        }
        return item;
    }

    Item refused()
    {
        Item item;
        switch (between(0, 4)) {
        case 0:
            item.kind = Kind::UnknownType;
            item.bytes = "{\"dataType\":\"Ranking\",\"ranking\":[]}";
            break;
        case 1:
            item.kind = Kind::UnknownType;
            item.bytes = "{\"dataType\":5,\"title\":\"x\"}";
            break;
        case 2:
            item.kind = Kind::UnknownType;
            item.bytes = "{\"title\":\"sans type\"}";
            break;
        case 3:
            item.kind = Kind::RootEmpty;
            item.bytes = "{}";
            break;
        default:
            item.kind = Kind::RootEmpty;
            item.bytes = "[{\"dataType\":\"position\"}]";
            break;
        }
        return item;
    }

    // Line feeds anywhere, even inside texts and numbers: the board drops every one of them.
    QByteArray withLineFeeds(QByteArray bytes)
    {
        for (int k = between(0, 6); k > 0; --k)
            bytes.insert(between(0, bytes.size()), '\n');
        return bytes;
    }

private:
    QJsonObject position(int* rows)
    {
        QJsonArray archers;
        const int count = between(0, 40);
        for (int k = 0; k < count; ++k) {
            if (chance(3)) {
                archers.append(k); // not an object: still a row, of question marks
                continue;
            }
            QJsonObject archer { { "name", name() }, { "club", club() }, { "position", QString("%1A").arg(k + 1) },
                { "categ", chance(50) ? "CHF" : "SHH" } };
            archer.insert("trispot", chance(20) ? QJsonValue(1) : QJsonValue(chance(50)));
            archers.append(archer);
        }
        *rows = count;
        QJsonObject root { { "dataType", "position" }, { "archerList", archers } };
        if (chance(80))
            root.insert("title", QString("DEPART %1").arg(between(1, 4)));
        return root;
    }

    QJsonObject ranking(int* rows, bool withTeams)
    {
        *rows = 0;
        QJsonArray categs;
        for (int c = between(0, 5); c > 0; --c) {
            const int archerCount = between(0, 25);
            const int cut = between(0, archerCount + 2);
            const bool running = chance(80);
            QJsonArray archers;
            for (int j = 0; j < archerCount; ++j) {
                QJsonObject archer { { "name", name() }, { "club", club() }, { "position", QString("%1B").arg(j + 1) },
                    { "volleyScore", chance(20) ? QJsonValue(27.5) : QJsonValue(between(0, 30)) },
                    { "score0", chance(5) ? QJsonValue("236") : QJsonValue(between(0, 300)) },
                    { "total", between(0, 700) }, { "shift", between(-6, 6) }, { "trend", between(-2, 3) } };
                QJsonObject entry { { "rank", chance(10) ? QJsonValue("--") : QJsonValue(QString::number(j + 1)) },
                    { "currentRun", chance(70) }, { "archer", archer } };
                archers.append(entry);
            }
            QJsonObject categ { { "categName", QString::fromUtf8("Catégorie %1").arg(c) }, { "cut", cut },
                { "archerList", archers } };
            if (running || chance(50))
                categ.insert("runningCateg", running);
            categs.append(categ);
            if (running && archerCount > 0)
                *rows += 2 + archerCount + (cut >= 1 && cut <= archerCount ? 1 : 0);
        }
        QJsonObject root { { "dataType", "ranking" }, { "ranking", categs },
            { "volleyIndex", chance(80) ? QJsonValue(between(-1, 12)) : QJsonValue("2") }, { "heatIndex", 1 } };
        if (withTeams) {
            QJsonObject team;
            for (int t = between(0, 3); t > 0; --t) {
                const int teamCount = between(0, 6);
                QJsonArray teams;
                for (int k = 0; k < teamCount; ++k)
                    teams.append(QJsonObject { { "rank", k + 1 }, { "name", club() }, { "score", between(0, 2000) } });
                team.insert(QString::fromUtf8("Équipe %1").arg(t), teams);
                if (teamCount > 0)
                    *rows += 2 + teamCount;
            }
            root.insert("team", team);
        }
        return root;
    }

    QJsonObject matches(int* rows)
    {
        *rows = 0;
        QJsonArray targets;
        for (int m = between(0, 16); m > 0; --m) {
            const int archerCount = chance(85) ? 2 : (chance(50) ? 1 : 3);
            QJsonArray archers;
            for (int a = 0; a < archerCount; ++a) {
                QJsonArray volleys;
                for (int v = between(0, 6); v > 0; --v)
                    volleys.append(chance(10) ? QJsonValue(-1) : QJsonValue(between(15, 30)));
                QJsonObject archer { { "initialRank", between(1, 64) }, { "score", between(0, 6) },
                    { "volleyList", volleys } };
                if (chance(90))
                    archer.insert("name", name());
                archers.append(archer);
            }
            QJsonArray markers;
            for (int v = between(0, 5); v > 0; --v)
                markers.append(between(-1, 2));
            targets.append(QJsonObject { { "target", between(1, 40) }, { "categ", chance(90) ? "Femmes" : "" },
                { "markerList", markers }, { "winner", between(-1, 2) }, { "tieBreak", chance(20) },
                { "archerList", archers } });
            *rows += archerCount == 2 ? 4 : 2;
        }
        return QJsonObject { { "dataType", "matches" }, { "title", "1/8" }, { "targetList", targets } };
    }

    std::mt19937 _random;
};

class Feeder
{
public:
    Feeder(Generator& generator)
        : _generator(generator)
    {
    }

    QByteArray announcement(quint16 port) const
    {
        return QByteArray("ORVENA,2,Soak,127.0.0.1,soakfeeder,") + QByteArray::number(port);
    }

    // A burst of announcements: malformed ones, misleading ones, and ours among them.
    void announceBurst(quint16 port, bool misleading)
    {
        QList<QByteArray> burst;
        for (int k = _generator.between(10, 40); k > 0; --k) {
            switch (_generator.between(0, 5)) {
            case 0:
                burst.append("ORVENA,2,Soak,127.0.0.1,soakfeeder"); // five fields
                break;
            case 1:
                burst.append("ORVENA,2,Soak,127.0.0.1,soakfeeder,port");
                break;
            case 2:
                burst.append(QByteArray("ORVENA,2\0,Soak,127.0.0.1,x,7100", 31)); // cut at the NUL
                break;
            case 3:
                burst.append(QByteArray(_generator.between(0, 1400), ','));
                break;
            case 4: {
                QByteArray noise;
                for (int n = _generator.between(0, 500); n > 0; --n)
                    noise.append(static_cast<char>(_generator.between(0, 255)));
                burst.append(noise);
                break;
            }
            default:
                burst.append(announcement(port));
                break;
            }
        }
        if (misleading)
            burst.prepend(announcement(DeadPort)); // one refused attempt, then ours
        burst.append(announcement(port));
        for (const QByteArray& datagram : qAsConst(burst))
            _udp.writeDatagram(datagram, QHostAddress::LocalHost, AnnouncementPort);
        _announcements += burst.size();
    }

    bool waitForBoard(QTcpServer& server, quint16 port)
    {
        for (int attempt = 0; attempt < 60; ++attempt) {
            announceBurst(port, attempt == 0 && _sessions % 2 == 1);
            if (server.waitForNewConnection(500))
                return true;
        }
        return false;
    }

    // Writes the bytes in pieces of random size, as a slow or busy network would deliver them.
    bool writeSplit(QTcpSocket* socket, const QByteArray& bytes)
    {
        int from = 0;
        while (from < bytes.size()) {
            const int size = _generator.chance(30) ? bytes.size() - from : _generator.between(1, 1500);
            const int piece = qMin(size, bytes.size() - from);
            socket->write(bytes.constData() + from, piece);
            from += piece;
            if (_generator.chance(20) && !flush(socket))
                return false;
        }
        return true;
    }

    bool flush(QTcpSocket* socket)
    {
        while (socket->bytesToWrite() > 0)
            if (!socket->waitForBytesWritten(10000))
                return false;
        return true;
    }

    // 65 MiB without a terminator, then one: the board must drop it and go on.
    bool writeOversize(QTcpSocket* socket)
    {
        const QByteArray head("{\"dataType\":\"position\",\"title\":\"");
        const QByteArray block(1024 * 1024, 'x');
        socket->write(head);
        for (qint64 sent = head.size(); sent < OversizeBytes; sent += block.size()) {
            socket->write(block);
            if (!flush(socket))
                return false;
        }
        socket->write("\"}");
        socket->write(&Terminator, 1);
        return flush(socket);
    }

    int _sessions = 0;
    int _announcements = 0;

private:
    Generator& _generator;
    QUdpSocket _udp;
};

// Follows the board's log and counts the documents it has dealt with: one scroll decision per
// document taken in, plus those it skipped because a newer one had arrived (only the newest
// document waits for the board). The feeder stays at most a few documents ahead of that.
class BoardLog
{
public:
    explicit BoardLog(const QString& path)
        : _file(path)
    {
    }

    int decisions()
    {
        if (!_file.isOpen() && !_file.open(QIODevice::ReadOnly))
            return 0;
        _pending += _file.readAll();
        const QByteArray decision("# rows: ");
        const QByteArray skipped(" documents skipped");
        int from = 0;
        for (int end; (end = _pending.indexOf('\n', from)) >= 0; from = end + 1) {
            const QByteArray line = _pending.mid(from, end - from);
            const int found = line.indexOf(decision);
            if (found >= 0) {
                ++_count;
                const int start = found + decision.size();
                _lastRows = line.mid(start, line.indexOf(' ', start) - start).toInt();
                _seen.insert(_lastRows);
            } else if (line.endsWith(skipped)) {
                _count += line.mid(line.lastIndexOf('|') + 1).split(' ').first().toInt();
            }
        }
        _pending.remove(0, from);
        return _count;
    }

    // Whether a scroll decision for this row count was logged since forget().
    bool shown(int rows)
    {
        decisions();
        return _seen.contains(rows);
    }
    void forget()
    {
        decisions();
        _seen.clear();
    }

private:
    QFile _file;
    QByteArray _pending;
    int _count = 0;
    int _lastRows = -1;
    QSet<int> _seen;
};

// A day at the venue, compressed: phases of hostile and heavy traffic in turn, each followed
// by a marker document (a position document with a row count no other document has) that the
// board must show. The board's memory is sampled from outside (soak.sh --long).
class Day
{
public:
    Day(Generator& generator, BoardLog& boardLog, const QString& out, qint64 phaseMs)
        : _generator(generator)
        , _feeder(generator)
        , _boardLog(boardLog)
        , _phases(out + "/phases")
        , _phaseMs(phaseMs)
    {
        _phases.open(QIODevice::WriteOnly);
    }

    // Names, in the order given: steady, fast, repeated-keys, long-texts, drip, restarts,
    // garbage, announcements, terminators. Returns the number of markers the board did not show.
    int play(const QStringList& names)
    {
        const QMap<QString, std::function<bool()>> phases {
            { "steady", [this] { return sendAtRate(10, [this] { return ranking(100); }); } },
            { "fast", [this] { return sendAtRate(200, [this] { return ranking(100); }); } },
            { "repeated-keys", [this] { return sendAtRate(50, [this] { return repeatedKey(); }); } },
            { "long-texts", [this] { return sendAtRate(1, [this] { return longTexts(); }); } },
            { "drip", [this] { return drip(); } },
            { "restarts", [this] { return restarts(); } },
            { "garbage", [this] { return garbage(); } },
            { "announcements", [this] { return announcements(); } },
            { "terminators", [this] { return terminators(); } },
        };
        int missed = 0;
        for (const QString& name : names) {
            if (!phases.contains(name)) {
                say("unknown phase " + name);
                return -1;
            }
            if (!ensureConnected())
                return -1;
            const qint64 start = QDateTime::currentSecsSinceEpoch();
            say("phase " + name);
            _phaseClock.start();
            const bool sent = phases.value(name)();
            const bool shown = sent && ensureConnected() && showMarker();
            if (!shown)
                ++missed;
            say(QString("phase %1: marker %2").arg(name, shown ? "shown" : "missed"));
            _phases.write(QString("%1 %2 %3 %4\n")
                              .arg(name)
                              .arg(start)
                              .arg(QDateTime::currentSecsSinceEpoch())
                              .arg(shown ? "shown" : "missed")
                              .toUtf8());
            _phases.flush();
        }
        return missed;
    }

private:
    bool timeLeft() const { return _phaseClock.elapsed() < _phaseMs; }

    // A ranking of one running category: 2 + archers rows.
    QByteArray ranking(int archers)
    {
        QJsonArray list;
        for (int j = 0; j < archers; ++j) {
            const QJsonObject archer { { "name", _generator.name() }, { "club", "Les Flèches de la Vallée" },
                { "position", QString("%1B").arg(j + 1) }, { "volleyScore", _generator.between(0, 30) },
                { "score0", _generator.between(0, 300) }, { "score1", _generator.between(0, 300) },
                { "total", _generator.between(0, 700) }, { "shift", _generator.between(-6, 6) },
                { "trend", _generator.between(-2, 2) } };
            list.append(
                QJsonObject { { "rank", QString::number(j + 1) }, { "currentRun", true }, { "archer", archer } });
        }
        const QJsonObject categ { { "categName", "Arc classique Hommes" }, { "cut", 0 }, { "runningCateg", true },
            { "archerList", list } };
        return QJsonDocument(QJsonObject { { "dataType", "ranking" }, { "ranking", QJsonArray { categ } },
                                 { "volleyIndex", 2 }, { "heatIndex", 1 } })
            .toJson(QJsonDocument::Compact);
    }

    QByteArray position(int archers, const QString& title, const QString& name = QString())
    {
        QJsonArray list;
        for (int k = 0; k < archers; ++k)
            list.append(QJsonObject { { "name", name.isEmpty() ? _generator.name() : name }, { "club", "Arc Club" },
                { "position", QString("%1A").arg(k + 1) }, { "categ", "CHF" } });
        return QJsonDocument(QJsonObject { { "dataType", "position" }, { "title", title }, { "archerList", list } })
            .toJson(QJsonDocument::Compact);
    }

    // A key repeated, its first value a large array: about 21 KB, one row.
    QByteArray repeatedKey()
    {
        const QByteArray big = position(100, "x");
        const int from = big.indexOf("\"archerList\":");
        const QByteArray bigList = big.mid(from, big.lastIndexOf(']') + 1 - from);
        QByteArray doc = position(1, "Clés répétées");
        doc.insert(1, bigList + ",");
        return doc;
    }

    // A title and four names of a megabyte each.
    QByteArray longTexts()
    {
        const QString mega(1024 * 1024, QLatin1Char('W'));
        QByteArray doc = position(4, mega, mega);
        return doc;
    }

    bool send(const QByteArray& bytes)
    {
        if (!_socket || _socket->state() != QAbstractSocket::ConnectedState)
            return false;
        _socket->write(bytes);
        _socket->write(&Terminator, 1);
        return _feeder.flush(_socket);
    }

    bool sendAtRate(int perSecond, const std::function<QByteArray()>& make)
    {
        return sendUntil(_phaseMs, perSecond, make);
    }

    // Documents at the given rate until the phase clock reads untilMs or the phase is over.
    bool sendUntil(qint64 untilMs, int perSecond, const std::function<QByteArray()>& make)
    {
        const qint64 from = _phaseClock.elapsed();
        for (qint64 k = 0; timeLeft() && _phaseClock.elapsed() < untilMs; ++k) {
            if (!send(make()))
                return false;
            const qint64 due = from + k * 1000 / perSecond;
            if (_phaseClock.elapsed() < due)
                QThread::msleep(static_cast<unsigned long>(due - _phaseClock.elapsed()));
        }
        return true;
    }

    // A document a byte at a time, 5 ms apart.
    bool drip()
    {
        while (timeLeft()) {
            const QByteArray bytes = ranking(3) + Terminator;
            for (int k = 0; k < bytes.size() && timeLeft(); ++k) {
                _socket->write(bytes.constData() + k, 1);
                if (!_feeder.flush(_socket))
                    return false;
                QThread::msleep(5);
            }
        }
        return true;
    }

    // The server goes away, sometimes in the middle of a document, and comes back on another
    // port; a peer that accepts and then says nothing holds the line for a while.
    bool restarts()
    {
        for (int round = 0; timeLeft(); ++round) {
            if (!sendUntil(_phaseClock.elapsed() + 3000, 10, [this] { return ranking(20); }))
                return false;
            if (round % 2 == 0)
                _socket->write(ranking(20).left(_generator.between(1, 500)));
            else
                QThread::msleep(8000);
            _feeder.flush(_socket);
            closeServer();
            if (!ensureConnected())
                return false;
        }
        return true;
    }

    // 200 000 bare terminators at once, each an empty document the board cannot parse.
    bool terminators()
    {
        _socket->write(QByteArray(200 * 1000, Terminator));
        return _feeder.flush(_socket);
    }

    // Random bytes with terminators among them, and runs of bare terminators: 80 KB twice a
    // second, about what the board parses in that time.
    bool garbage()
    {
        while (timeLeft()) {
            QByteArray noise;
            for (int n = 64 * 1024; n > 0; --n)
                noise.append(static_cast<char>(_generator.between(0, 255)));
            noise.append(QByteArray(16 * 1024, Terminator));
            _socket->write(noise);
            if (!_feeder.flush(_socket))
                return false;
            QThread::msleep(500);
        }
        return true;
    }

    // Floods of announcements: of the real server while connected, then, with no server up,
    // of a port that never completes a connection; the real server, announcing twice a
    // second, must be reached again afterwards.
    bool announcements()
    {
        QUdpSocket udp;
        while (timeLeft()) {
            flood(udp, _feeder.announcement(_port), 2000);
            if (!send(ranking(10)))
                return false;
            closeServer();
            flood(udp, _feeder.announcement(SilentPort), 2000);
            QElapsedTimer back;
            back.start();
            if (!ensureConnected())
                return false;
            say(QString("reached again %1 ms after the flood").arg(back.elapsed()));
            sendUntil(_phaseClock.elapsed() + 5000, 10, [this] { return ranking(10); });
        }
        return true;
    }

    void flood(QUdpSocket& udp, const QByteArray& datagram, qint64 ms)
    {
        QElapsedTimer flood;
        flood.start();
        while (flood.elapsed() < ms) {
            udp.writeDatagram(datagram, QHostAddress::LocalHost, AnnouncementPort);
            QThread::usleep(500);
        }
    }

    // A document with a row count no other document has; shown when the board logs a scroll
    // decision for it.
    bool showMarker()
    {
        const int rows = 300 + 2 * _markers++;
        _boardLog.forget();
        QElapsedTimer wait;
        wait.start();
        // Sent again every few seconds: a document lost to a restart is no fault of the board.
        while (wait.elapsed() < 30000) {
            if (!ensureConnected() || !send(position(rows, "Repère")))
                continue;
            for (int k = 0; k < 50; ++k) {
                if (_boardLog.shown(rows))
                    return true;
                QThread::msleep(100);
            }
        }
        return false;
    }

    bool ensureConnected()
    {
        if (_socket && _socket->state() == QAbstractSocket::ConnectedState)
            return true;
        closeServer();
        _port = static_cast<quint16>(FirstServerPort + (_restarts++ % 3));
        _server.reset(new QTcpServer);
        if (!_server->listen(QHostAddress::LocalHost, _port)) {
            say(QString("cannot listen on %1").arg(_port));
            return false;
        }
        if (!_feeder.waitForBoard(*_server, _port)) {
            say("the board did not connect");
            return false;
        }
        _socket = _server->nextPendingConnection();
        return true;
    }

    void closeServer()
    {
        if (_socket) {
            _socket->abort();
            _socket = nullptr;
        }
        _server.reset();
    }

    Generator& _generator;
    Feeder _feeder;
    BoardLog& _boardLog;
    QFile _phases;
    const qint64 _phaseMs;
    QElapsedTimer _phaseClock;
    QScopedPointer<QTcpServer> _server;
    QTcpSocket* _socket = nullptr;
    quint16 _port = 0;
    int _restarts = 0;
    int _markers = 0;
};

// A listener whose backlog is full: connection attempts to it get no answer at all, as to a
// host that has vanished. Loopback only.
int silentListener()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(SilentPort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 0) != 0)
        return -1;
    // Fill the backlog from here; further attempts wait for a SYN-ACK that never comes.
    for (int k = 0; k < 3; ++k) {
        const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    return fd;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption documentsOption("documents", "Documents to send.", "n", "4000");
    const QCommandLineOption sessionsOption("sessions", "Server restarts plus one.", "n", "8");
    const QCommandLineOption durationOption("duration", "Seconds the sending should take.", "s", "90");
    const QCommandLineOption seedOption("seed", "Random seed.", "n", "1");
    const QCommandLineOption outOption("out", "Folder for expected-rows and summary.", "folder");
    const QCommandLineOption oversizeOption("oversize", "Also send one document past the receive buffer limit.");
    const QCommandLineOption boardLogOption("board-log", "The board's standard output, to keep pace with it.", "file");
    const QCommandLineOption leadOption("lead", "Documents the feeder may be ahead of the board.", "n", "40");
    const QCommandLineOption stallOption("stall", "Seconds without progress that count as a frozen board.", "s", "60");
    const QCommandLineOption phasesOption("phases", "Phases to play in turn instead of the document stream.", "list");
    const QCommandLineOption phaseSecondsOption("phase-seconds", "Seconds of each phase.", "s", "60");
    parser.addOptions({ documentsOption, sessionsOption, durationOption, seedOption, outOption, oversizeOption,
        boardLogOption, leadOption, stallOption, phasesOption, phaseSecondsOption });
    parser.process(app);

    if (parser.isSet(phasesOption)) {
        Generator generator(parser.value(seedOption).toUInt());
        BoardLog boardLog(parser.value(boardLogOption));
        const int silent = silentListener();
        if (silent < 0)
            say("no silent listener: announcements of it are refused at once");
        Day day(generator, boardLog, parser.value(outOption), parser.value(phaseSecondsOption).toLongLong() * 1000);
        const int missed = day.play(parser.value(phasesOption).split(','));
        if (silent >= 0)
            ::close(silent);
        say(QString("done: %1 markers missed").arg(missed));
        return missed == 0 ? 0 : 1;
    }
    const int documentCount = qMax(1, parser.value(documentsOption).toInt());
    const int sessionCount = qMax(1, parser.value(sessionsOption).toInt());
    const qint64 durationMs = parser.value(durationOption).toLongLong() * 1000;
    const QString out = parser.value(outOption);

    Generator generator(parser.value(seedOption).toUInt());

    // The whole plan first: which document goes in which session, and what the board makes of it.
    QList<Item> items;
    int previousRows = -1;
    for (int k = 0; k < documentCount; ++k) {
        if (k > 0 && generator.chance(12)) {
            items.append(
                generator.malformed(items.constLast().kind == Kind::Good ? items.constLast() : generator.good()));
        } else if (k > 0 && generator.chance(4)) {
            items.append(generator.refused());
        } else {
            Item item = generator.good();
            // Neighbours differ in row count, so a lost or repeated document shows in the sequence.
            while (item.rows == previousRows)
                item = generator.good();
            previousRows = item.rows;
            items.append(item);
        }
    }

    QFile expectedFile(out + "/expected-rows");
    if (!expectedFile.open(QIODevice::WriteOnly)) {
        say("cannot write " + expectedFile.fileName());
        return 2;
    }
    int good = 0, parseErrors = 0, unknownTypes = 0, rootEmpty = 0, cuts = 0, lineFeeds = 0;

    Feeder feeder(generator);
    BoardLog boardLog(parser.value(boardLogOption));
    const bool followBoard = parser.isSet(boardLogOption);
    const int lead = parser.value(leadOption).toInt();
    const qint64 stallMs = parser.value(stallOption).toLongLong() * 1000;
    const int decisionsBefore = boardLog.decisions();
    QElapsedTimer clock;
    clock.start();
    int sent = 0;
    for (int session = 0; session < sessionCount; ++session) {
        const quint16 port = FirstServerPort + static_cast<quint16>(session % 3);
        QTcpServer server;
        if (!server.listen(QHostAddress::LocalHost, port)) {
            say(QString("cannot listen on %1: %2").arg(port).arg(server.errorString()));
            return 1;
        }
        feeder._sessions = session;
        if (!feeder.waitForBoard(server, port)) {
            say(QString("the board did not connect for session %1").arg(session));
            return 1;
        }
        QTcpSocket* socket = server.nextPendingConnection();
        say(QString("session %1: board connected on port %2").arg(session).arg(port));

        if (session == 1 && parser.isSet(oversizeOption)) {
            if (!feeder.writeOversize(socket)) {
                say("oversize document not written");
                return 1;
            }
            say("oversize document sent");
        }

        // Each session gets an equal share of the time; the run ends when the time or the
        // documents run out, whichever comes first.
        const qint64 sessionEnd = durationMs * (session + 1) / sessionCount;
        for (; sent < items.size() && clock.elapsed() < sessionEnd; ++sent) {
            Item& item = items[sent];
            switch (item.kind) {
            case Kind::Good:
                ++good;
                expectedFile.write(QByteArray::number(item.rows) + '\n');
                break;
            case Kind::ParseError:
                ++parseErrors;
                break;
            case Kind::UnknownType:
                ++unknownTypes;
                break;
            case Kind::RootEmpty:
                ++rootEmpty;
                break;
            }
            QByteArray bytes = item.bytes;
            if (generator.chance(30)) {
                bytes = generator.withLineFeeds(bytes);
                ++lineFeeds;
            }
            if (!feeder.writeSplit(socket, bytes + Terminator)) {
                say("the board stopped reading");
                return 1;
            }
            if (generator.chance(1))
                feeder.announceBurst(port, false); // ignored: a connection is open
            // Keep to the planned pace, and never more than `lead` documents ahead of the board:
            // the queue between its threads stays short, and a frozen board is noticed.
            const qint64 due = durationMs * (sent + 1) / items.size();
            if (clock.elapsed() < due)
                QThread::msleep(static_cast<unsigned long>(due - clock.elapsed()));
            if (followBoard) {
                QElapsedTimer stall;
                stall.start();
                int taken = boardLog.decisions() - decisionsBefore;
                while (good - taken > lead) {
                    if (stall.elapsed() > stallMs) {
                        say(QString("the board is stuck at %1 of %2 documents").arg(taken).arg(good));
                        return 1;
                    }
                    QThread::msleep(20);
                    const int now = boardLog.decisions() - decisionsBefore;
                    if (now != taken)
                        stall.restart();
                    taken = now;
                }
            }
        }
        const bool last = session == sessionCount - 1;
        if (!last && session % 3 == 2 && sent < items.size() && items[sent].kind == Kind::Good) {
            // The server goes away in the middle of a document. The board drops what it got of
            // it with the connection; the next session sends that document whole.
            const QByteArray& next = items[sent].bytes;
            socket->write(next.left(generator.between(1, next.lastIndexOf('}'))));
            ++cuts;
        }
        if (!feeder.flush(socket)) {
            say("the board stopped reading");
            return 1;
        }
        socket->disconnectFromHost();
        if (socket->state() != QAbstractSocket::UnconnectedState)
            socket->waitForDisconnected(10000);
        server.close();
        say(QString("session %1 ended after document %2").arg(session).arg(sent));
    }
    expectedFile.close();

    QFile summary(out + "/summary");
    if (!summary.open(QIODevice::WriteOnly))
        return 2;
    summary.write(QString("documents %1\ngood %2\nparse_errors %3\nunknown_types %4\nroot_empty %5\n"
                          "cuts %6\nwith_line_feeds %7\nannouncements %8\nsessions %9\noversize %10\n")
                      .arg(sent)
                      .arg(good)
                      .arg(parseErrors)
                      .arg(unknownTypes)
                      .arg(rootEmpty)
                      .arg(cuts)
                      .arg(lineFeeds)
                      .arg(feeder._announcements)
                      .arg(sessionCount)
                      .arg(parser.isSet(oversizeOption) ? 1 : 0)
                      .toUtf8());
    say(QString("done: %1 documents in %2 ms").arg(sent).arg(clock.elapsed()));
    return 0;
}
