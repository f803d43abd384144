// orvena-sim: announces itself like the ORVENA scoring server and sends result documents
// over TCP, each ended by the byte 0x04, to every board that connects.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>

#include <cstdio>
#include <memory>

namespace
{

// Serves result documents to boards over TCP and advertises the server by UDP datagrams. main
// checks the options, loads every document into memory once, starts listening, and then announces
// the host and the listening port, repeating on a timer unless the interval is 0. Each accepted
// connection gets its own Client, which owns the socket, writes one document and the terminator
// byte per timer tick, and deletes itself when the peer disconnects. Everything runs on one event
// loop, and the server, the document list and the timers are captured by reference in main's
// lambdas, so they live as long as app.exec().
const char DocumentTerminator = 0x04;

// say writes to stdout and fail to stderr. Both flush at once, so log lines appear promptly even
// when output is piped.
void say(const QString& line)
{
    std::fprintf(stdout, "orvena-sim: %s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
}

void fail(const QString& line)
{
    std::fprintf(stderr, "orvena-sim: %s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

struct Document {
    QString name;
    QByteArray bytes;
};

// Reads the files given, taking the .json files of a folder in name order.
bool loadDocuments(const QStringList& paths, QList<Document>* documents)
{
    for (const QString& path : paths) {
        QStringList files;
        const QFileInfo info(path);
        if (info.isDir()) {
            const QDir dir(path);
            for (const QString& name : dir.entryList({ QStringLiteral("*.json") }, QDir::Files, QDir::Name))
                files.append(dir.filePath(name));
        } else {
            files.append(path);
        }
        for (const QString& file : files) {
            QFile in(file);
            if (!in.open(QIODevice::ReadOnly)) {
                fail(QStringLiteral("cannot read %1").arg(file));
                return false;
            }
            // The whole content is held in memory, and only the file name is kept, for log lines.
            documents->append({ QFileInfo(file).fileName(), in.readAll() });
        }
    }
    return !documents->isEmpty();
}

// One connected board: gets the documents one after the other, then keeps the connection.
class Client : public QObject
{
    Q_OBJECT

public:
    // The socket is reparented so that it is destroyed together with its Client. The first
    // document goes out during construction, and each later one follows one interval after the
    // previous was queued, because sendNext restarts the single-shot timer.
    Client(QTcpSocket* socket, const QList<Document>& documents, int intervalMs, bool loop)
        : _socket(socket)
        , _documents(documents)
        , _loop(loop)
    {
        _socket->setParent(this);
        _timer.setSingleShot(true);
        _timer.setInterval(intervalMs);
        connect(&_timer, &QTimer::timeout, this, &Client::sendNext);
        connect(_socket, &QTcpSocket::disconnected, this, &Client::gone);
        say(QStringLiteral("client connected from %1").arg(_socket->peerAddress().toString()));
        sendNext();
    }

private:
    void sendNext()
    {
        // Without --loop, nothing more is sent after the last document because the timer is not
        // restarted, but the connection stays open until the board closes it. With --loop, _next
        // wraps around: with three documents the order is 0, 1, 2, 0, 1 and so on.
        if (_next >= _documents.size()) {
            if (!_loop)
                return;
            _next = 0;
        }
        const Document& document = _documents.at(_next++);
        _socket->write(document.bytes);
        // The terminator follows each document directly, so a reader can split the stream at that
        // byte.
        _socket->write(&DocumentTerminator, 1);
        say(QStringLiteral("sent %1 (%2 bytes)").arg(document.name).arg(document.bytes.size()));
        _timer.start();
    }

    void gone()
    {
        say(QStringLiteral("client disconnected"));
        _timer.stop();
        // deleteLater is used because gone runs inside the socket's signal. The socket is deleted
        // along with the Client, as its child.
        deleteLater();
    }

    QTcpSocket* _socket;
    const QList<Document> _documents;
    const bool _loop;
    // Each Client keeps its own position, so a board that connects later still starts from the
    // first document.
    int _next = 0;
    QTimer _timer;
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvena-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Stand-in for the ORVENA scoring server. Announces itself by UDP, listens on TCP and sends\n"
                       "every board that connects the result documents given (files, or folders whose .json\n"
                       "files are taken in name order), each followed by the byte 0x04."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("documents"), QStringLiteral("Result document files or folders."),
        QStringLiteral("FILE|FOLDER..."));
    const QCommandLineOption portOption(QStringLiteral("port"),
        QStringLiteral("TCP port to listen on; 0 takes any free port (default 0)."), QStringLiteral("port"),
        QStringLiteral("0"));
    const QCommandLineOption listenOption(QStringLiteral("listen"),
        QStringLiteral("Address to listen on (default: every local address)."), QStringLiteral("address"));
    const QCommandLineOption announceToOption(QStringLiteral("announce-to"),
        QStringLiteral("Address the announcements are sent to (default 127.0.0.1)."), QStringLiteral("address"),
        QStringLiteral("127.0.0.1"));
    const QCommandLineOption announcePortOption(QStringLiteral("announce-port"),
        QStringLiteral("UDP port the announcements are sent to (default 5433)."), QStringLiteral("port"),
        QStringLiteral("5433"));
    const QCommandLineOption broadcastOption(QStringLiteral("broadcast"),
        QStringLiteral("Send the announcements to the broadcast address 255.255.255.255."));
    const QCommandLineOption everyOption(QStringLiteral("announce-every"),
        QStringLiteral("Milliseconds between two announcements; 0 announces once (default 3000)."),
        QStringLiteral("ms"), QStringLiteral("3000"));
    const QCommandLineOption serverHostOption(QStringLiteral("server-host"),
        QStringLiteral("Host written into the announcement for the board to connect to (default 127.0.0.1)."),
        QStringLiteral("host"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption intervalOption(QStringLiteral("interval"),
        QStringLiteral("Milliseconds between two documents sent to a board (default 5000)."), QStringLiteral("ms"),
        QStringLiteral("5000"));
    const QCommandLineOption loopOption(
        QStringLiteral("loop"), QStringLiteral("Start over after the last document instead of stopping there."));
    parser.addOptions({ portOption, listenOption, announceToOption, announcePortOption, broadcastOption, everyOption,
        serverHostOption, intervalOption, loopOption });
    parser.process(app);

    // Accepts only integers from 0 to maximum, and on failure names the option, after which main
    // exits with 2. The limit 24 * 3600 * 1000 caps the intervals at one day in milliseconds
    // (86,400,000), which fits in an int.
    auto number = [&](const QCommandLineOption& option, int maximum, int* value) {
        bool ok = false;
        *value = parser.value(option).toInt(&ok);
        if (ok && *value >= 0 && *value <= maximum)
            return true;
        fail(QStringLiteral("--%1: not a number from 0 to %2").arg(option.names().first()).arg(maximum));
        return false;
    };
    int port = 0;
    int announcePort = 0;
    int announceEvery = 0;
    int interval = 0;
    if (!number(portOption, 65535, &port) || !number(announcePortOption, 65535, &announcePort)
        || !number(everyOption, 24 * 3600 * 1000, &announceEvery)
        || !number(intervalOption, 24 * 3600 * 1000, &interval))
        return 2;

    QList<Document> documents;
    if (parser.positionalArguments().isEmpty()) {
        fail(QStringLiteral("no document given (see --help)"));
        return 2;
    }
    if (!loadDocuments(parser.positionalArguments(), &documents)) {
        fail(QStringLiteral("no document to send"));
        return 2;
    }

    QHostAddress listenAddress(QHostAddress::Any);
    if (parser.isSet(listenOption) && !listenAddress.setAddress(parser.value(listenOption))) {
        fail(QStringLiteral("--listen: not an address: %1").arg(parser.value(listenOption)));
        return 2;
    }
    // Announcements go to --announce-to unless --broadcast is set, in which case --broadcast wins
    // and the broadcast address is kept without parsing --announce-to.
    QHostAddress announceTo(QHostAddress::Broadcast);
    if (!parser.isSet(broadcastOption) && !announceTo.setAddress(parser.value(announceToOption))) {
        fail(QStringLiteral("--announce-to: not an address: %1").arg(parser.value(announceToOption)));
        return 2;
    }

    QTcpServer server;
    // With port 0 the system picks a free port. serverPort() then reports the port actually
    // chosen, and that is the value logged and announced.
    if (!server.listen(listenAddress, static_cast<quint16>(port))) {
        fail(QStringLiteral("cannot listen on port %1: %2").arg(port).arg(server.errorString()));
        return 1;
    }
    const bool loop = parser.isSet(loopOption);
    // Each signal drains every pending connection, because several may be queued before the
    // handler runs. Clients are not tracked here, since each one deletes itself when its board
    // disconnects.
    QObject::connect(&server, &QTcpServer::newConnection, [&]() {
        while (QTcpSocket* socket = server.nextPendingConnection())
            new Client(socket, documents, interval, loop);
    });
    say(QStringLiteral("listening on TCP port %1").arg(server.serverPort()));

    // Fields 4 and 6 are what a board reads; the others carry what a real server would.
    QString serverHost = parser.value(serverHostOption);
    serverHost.remove(QLatin1Char(','));
    const QByteArray announcement = QStringLiteral("ORVENA,2,Concours salle simulation,%1,orvena-sim,%2")
                                        .arg(serverHost)
                                        .arg(server.serverPort())
                                        .toUtf8();
    QUdpSocket udp;
    QTimer announceTimer;
    // The single-shot timer is restarted from its own handler, so with --announce-every 0 exactly
    // one datagram is sent. start(0) fires the first announcement as soon as the event loop runs.
    announceTimer.setSingleShot(true);
    QObject::connect(&announceTimer, &QTimer::timeout, [&]() {
        // A failed send is only reported, and the next announcement is still scheduled.
        if (udp.writeDatagram(announcement, announceTo, static_cast<quint16>(announcePort)) < 0)
            fail(QStringLiteral("cannot announce: %1").arg(udp.errorString()));
        if (announceEvery > 0)
            announceTimer.start(announceEvery);
    });
    say(QStringLiteral("announcing \"%1\" to %2 port %3")
            .arg(QString::fromUtf8(announcement), announceTo.toString())
            .arg(announcePort));
    announceTimer.start(0);

    return app.exec();
}

#include "main.moc"
