#ifndef SOCKETADAPTER_H
#define SOCKETADAPTER_H

#include <QByteArray>
#include <QJsonDocument>
#include <QMutex>
#include <QString>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QVector>

// The TCP client to the scoring server. Lives in its own thread, makes one connection
// attempt per announcement and turns the 0x04-terminated stream into JSON documents.
class SocketAdapter : public QThread
{
    Q_OBJECT

public:
    // Longest document text kept while waiting for its terminator; a longer one is dropped.
    static constexpr int ReceiveBufferLimit = 64 * 1024 * 1024;
    static constexpr char DocumentTerminator = 0x04;

    // What the stream assembly found in a chunk of bytes, in stream order.
    struct StreamEvent {
        enum Kind {
            Document, // a document parsed without error
            ParseError, // the text did not parse into an object or an array
            DocumentWithError, // the parser gave a document but also reported an error
            Overflow // the receive buffer went over its limit; the document is skipped
        };
        Kind kind = Document;
        QJsonDocument document;
        QString error;
        int offset = 0;
        qint64 remaining = 0; // bytes of the chunk left after the terminator
    };

    // Adds a chunk of received bytes to the receive buffer: line feeds are dropped and every
    // terminator closes the buffered text, which is parsed and the buffer emptied. Past
    // `limit` buffered bytes the partial document is dropped and the bytes up to the next
    // terminator are skipped (`discarding` carries that across chunks); `limit` is at most
    // ReceiveBufferLimit. Pure and deterministic: no socket, no signal, no log.
    static void takeBytes(QByteArray& buffer, bool& discarding, const char* data, qint64 size,
        QVector<StreamEvent>& events, int limit = ReceiveBufferLimit);

    // Longest wait for an answer from the server on a connection attempt.
    static constexpr int ConnectTimeoutMs = 5000;

    // TCP keepalive of an established connection: a peer that stops answering is given up
    // after idleSeconds of silence and `probes` unanswered probes intervalSeconds apart.
    struct KeepAlive {
        int idleSeconds = 10;
        int intervalSeconds = 5;
        int probes = 3;
    };

    explicit SocketAdapter(int receiveBufferLimit = ReceiveBufferLimit);
    ~SocketAdapter() override;

    // Keepalive timings of the connections made from now on; call before connecting.
    void setKeepAlive(const KeepAlive& keepAlive);

    bool isConnected();
    QJsonDocument jsonDocument() const;

signals:
    void connected();
    void disconnected(QString error);
    void incomingJsonDocument(QJsonDocument jsonDoc);
    void closed();
    // Emitted after connected(): the host and port of the request that led to the connection.
    void connectedTo(QString host, int port);

public slots:
    void connectToServer(QString host = QString(), int port = 0);
    void disconnectedFromServer();
    void read();
    void close();

private slots:
    void startPendingAttempt();
    void attemptSucceeded();
    void attemptFailed();

private:
    void handle(const StreamEvent& event);
    void endAttempt();
    void applyKeepAlive();

    bool _connected = false;
    bool _closing = false;
    QTcpSocket _socket;
    QByteArray _buffer;
    QJsonDocument _jsonDocument;
    mutable QMutex _stateLock; // guards _connected and _jsonDocument, read from the main thread
    const int _receiveBufferLimit;
    bool _discarding = false;
    QByteArray _chunk; // reused for every read from the socket
    QVector<StreamEvent> _events; // reused for every chunk

    // The attempt under way, and beside it at most one request waiting to replace it: the
    // newest. A request is taken up on the next pass of the event loop, so a burst of them
    // comes down to one attempt.
    bool _attempting = false;
    QString _attemptHost;
    int _attemptPort = 0;
    bool _pending = false;
    QString _pendingHost;
    int _pendingPort = 0;
    QTimer _attemptTimer;
    KeepAlive _keepAlive;
};

#endif // SOCKETADAPTER_H
