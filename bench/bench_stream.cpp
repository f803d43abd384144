// Stream intake: documents through a loopback TCP connection into the product's own
// SocketAdapter, against a bulk read of the same bytes on the same kind of socket.

#include "benchutil.h"
#include "docgen.h"
#include "jsonreader.h"
#include "socketadapter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <atomic>

namespace
{

// Bytes pushed per figure: large enough for a steady rate, small enough to stay bounded.
const qint64 PayloadBytes = 48 * 1024 * 1024;
const int Repeats = 3;
const int TimeoutMs = 60000;

// Sends a payload to the first client that connects, then closes the connection. Lives in
// a thread of its own so that sending never waits for the receiving side's thread.
class Sender : public QObject
{
    Q_OBJECT

public:
    explicit Sender(const QByteArray& payload)
        : _payload(payload)
    {
    }

    quint16 listen()
    {
        _server.listen(QHostAddress::LocalHost, 0);
        connect(&_server, &QTcpServer::newConnection, this, &Sender::send);
        return _server.serverPort();
    }

private slots:
    void send()
    {
        QTcpSocket* client = _server.nextPendingConnection();
        client->write(_payload);
    }

private:
    QByteArray _payload;
    QTcpServer _server { this }; // a child, so that it moves to the sender thread with it
};

struct Payload {
    QByteArray bytes;
    int documents = 0;
};

Payload makePayload(int archers)
{
    // A few different documents, as the server sends them: same shape, moving scores.
    QList<QByteArray> documents;
    for (quint32 seed = 1; seed <= 4; ++seed)
        documents.append(docgen::streamBytes(docgen::ranking(archers, seed)));
    Payload payload;
    payload.bytes.reserve(static_cast<int>(PayloadBytes + documents.first().size()));
    while (payload.bytes.size() < PayloadBytes) {
        payload.bytes.append(documents.at(payload.documents % documents.size()));
        ++payload.documents;
    }
    return payload;
}

// Starts a sender thread for the payload; returns its port. The thread ends with `owner`.
quint16 startSender(const QByteArray& payload, QThread& thread)
{
    auto* sender = new Sender(payload);
    const quint16 port = sender->listen();
    sender->moveToThread(&thread);
    QObject::connect(&thread, &QThread::finished, sender, &QObject::deleteLater);
    thread.start();
    return port;
}

void stopThread(QThread& thread)
{
    thread.quit();
    thread.wait();
}

// Seconds from the adapter's connection until it has emitted every document; -1 on time-out.
double adapterSeconds(const Payload& payload)
{
    QThread senderThread;
    const quint16 port = startSender(payload.bytes, senderThread);

    QElapsedTimer clock;
    std::atomic<int> received { 0 };
    std::atomic<qint64> startNs { 0 };
    std::atomic<qint64> endNs { 0 };
    QEventLoop loop;

    double seconds = -1;
    {
        SocketAdapter adapter;
        // Both run in the adapter thread, as the adapter's own signals are emitted there.
        QObject::connect(
            &adapter, &SocketAdapter::connected, &adapter, [&] { startNs = clock.nsecsElapsed(); },
            Qt::DirectConnection);
        QObject::connect(
            &adapter, &SocketAdapter::incomingJsonDocument, &adapter,
            [&](const QJsonDocument&) {
                if (++received == payload.documents) {
                    endNs = clock.nsecsElapsed();
                    QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
                }
            },
            Qt::DirectConnection);
        clock.start();
        QMetaObject::invokeMethod(&adapter, "connectToServer", Qt::QueuedConnection,
            Q_ARG(QString, QStringLiteral("127.0.0.1")), Q_ARG(int, port));
        QTimer::singleShot(TimeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
        if (received == payload.documents)
            seconds = (endNs - startNs) / 1e9;
        else
            qWarning("adapter: %d of %d documents after %d ms", received.load(), payload.documents, TimeoutMs);
        QMetaObject::invokeMethod(&adapter, "close", Qt::QueuedConnection);
        adapter.quit();
        adapter.wait();
    }
    stopThread(senderThread);
    return seconds;
}

// Reads the same bytes with one plain socket in a thread of its own, as fast as they come.
class BulkReader : public QObject
{
    Q_OBJECT

public:
    BulkReader(qint64 expected, QElapsedTimer& clock)
        : _expected(expected)
        , _clock(clock)
        , _chunk(256 * 1024, Qt::Uninitialized)
    {
        connect(&_socket, &QTcpSocket::readyRead, this, &BulkReader::read);
    }

    std::atomic<qint64> startNs { 0 };
    std::atomic<qint64> endNs { 0 };

signals:
    void done();

public slots:
    void connectTo(quint16 port)
    {
        _socket.connectToHost(QHostAddress::LocalHost, port);
        if (_socket.waitForConnected(5000))
            startNs = _clock.nsecsElapsed();
    }

private slots:
    void read()
    {
        for (;;) {
            const qint64 length = _socket.read(_chunk.data(), _chunk.size());
            if (length <= 0)
                return;
            _received += length;
            if (_received >= _expected) {
                endNs = _clock.nsecsElapsed();
                emit done();
                return;
            }
        }
    }

private:
    qint64 _expected;
    qint64 _received = 0;
    QElapsedTimer& _clock;
    QByteArray _chunk;
    QTcpSocket _socket { this }; // a child, so that it moves to the reader thread with it
};

double bulkSeconds(const Payload& payload)
{
    QThread senderThread;
    const quint16 port = startSender(payload.bytes, senderThread);

    QElapsedTimer clock;
    clock.start();
    QThread readerThread;
    auto* reader = new BulkReader(payload.bytes.size(), clock);
    reader->moveToThread(&readerThread);
    QObject::connect(&readerThread, &QThread::finished, reader, &QObject::deleteLater);
    readerThread.start();

    QEventLoop loop;
    QObject::connect(reader, &BulkReader::done, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    QTimer::singleShot(TimeoutMs, &loop, &QEventLoop::quit);
    QMetaObject::invokeMethod(reader, "connectTo", Qt::QueuedConnection, Q_ARG(quint16, port));
    loop.exec();
    const double seconds = reader->endNs > 0 ? (reader->endNs - reader->startNs) / 1e9 : -1;
    stopThread(readerThread);
    stopThread(senderThread);
    return seconds;
}

double medianOf(double (*run)(const Payload&), const Payload& payload)
{
    QVector<double> runs;
    for (int r = 0; r < Repeats; ++r) {
        const double seconds = run(payload);
        if (seconds > 0)
            runs.append(seconds);
    }
    return benchutil::median(runs);
}

// Median ms of one parse of the document's text by `parse`.
template <typename Parse> double parseMs(const QByteArray& text, Parse parse)
{
    const int repeats = text.size() < 64 * 1024 ? 200 : 20;
    QVector<double> runs;
    QElapsedTimer clock;
    for (int r = 0; r < repeats; ++r) {
        clock.start();
        const QJsonDocument document = parse(text);
        runs.append(clock.nsecsElapsed() / 1e6);
        Q_UNUSED(document)
    }
    return benchutil::median(runs);
}

// The document reader the adapter uses against the bare Qt parser on the same text.
void compareReader(const QString& section, int archers)
{
    QByteArray text = docgen::streamBytes(docgen::ranking(archers, 1));
    text.chop(1); // the terminator
    const double reader = parseMs(text, [](const QByteArray& bytes) { return JsonReader::read(bytes); });
    const double parser = parseMs(text, [](const QByteArray& bytes) { return QJsonDocument::fromJson(bytes); });
    benchutil::printRow(section, QStringLiteral("%1 archers, document reader vs fromJson").arg(archers), reader,
        QStringLiteral("ms"), parser, QString(), benchutil::Verdict::None, 3);
}

} // namespace

int main(int argc, char* argv[])
{
    benchutil::quietDebugMessages();
    QCoreApplication app(argc, argv);

    const QString section = QStringLiteral("Stream intake");
    for (int archers : { 10, 100, 1000 })
        compareReader(section, archers);
    for (int archers : { 10, 100, 1000 }) {
        const Payload payload = makePayload(archers);
        const double mb = payload.bytes.size() / 1e6;
        const double adapter = medianOf(adapterSeconds, payload);
        const double bulk = medianOf(bulkSeconds, payload);
        if (adapter <= 0 || bulk <= 0) {
            qWarning("stream intake of %d archers did not complete", archers);
            continue;
        }
        const QString label = QStringLiteral("%1 archers (%2 KB/doc)")
                                  .arg(archers)
                                  .arg(payload.bytes.size() / payload.documents / 1024.0, 0, 'f', 1);
        benchutil::printRow(section, label + QStringLiteral(", throughput"), mb / adapter, QStringLiteral("MB/s"),
            mb / bulk, QStringLiteral(">= 50"), benchutil::atLeast(mb / adapter, 50));
        benchutil::printRow(section, label + QStringLiteral(", documents"), payload.documents / adapter,
            QStringLiteral("doc/s"), payload.documents / bulk, QString(), benchutil::Verdict::None, 0);
    }
    return 0;
}

#include "bench_stream.moc"
