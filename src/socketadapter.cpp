#include "socketadapter.h"

#include "jsonreader.h"

#include <QDebug>
#include <QJsonParseError>
#include <QMutexLocker>

#include <cerrno>
#include <cstring>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace
{

const char LineFeed = 0x0a;
// Largest piece taken from the socket at once; the array is allocated once per adapter.
const int ReadChunkSize = 256 * 1024;

const char* findByte(const char* from, const char* to, char byte)
{
    return static_cast<const char*>(std::memchr(from, byte, static_cast<size_t>(to - from)));
}

// Largest piece copied into the receive buffer before its size is checked against the
// limit, so the buffer never holds more than the limit plus this.
const qint64 CopySlice = 64 * 1024;
// A buffer that grew past this after a large document gives its memory back.
const int KeptCapacity = 1024 * 1024;

// Appends the text between `from` and `to` to the buffer without its line feeds. Returns
// false, with the buffer emptied, when the buffer would go past `limit`.
bool appendText(QByteArray& buffer, const char* from, const char* to, int limit)
{
    while (from < to) {
        const qint64 slice = qMin<qint64>(to - from, CopySlice);
        const int start = buffer.size();
        buffer.resize(start + static_cast<int>(slice));
        char* out = buffer.data() + start;
        for (const char* in = from; in < from + slice; ++in) {
            *out = *in;
            out += *in != LineFeed;
        }
        buffer.resize(static_cast<int>(out - buffer.constData()));
        if (buffer.size() > limit) {
            buffer.clear();
            return false;
        }
        from += slice;
    }
    return true;
}

// Empties the buffer for the next document, keeping a moderate allocation for reuse.
void resetBuffer(QByteArray& buffer)
{
    if (buffer.capacity() > KeptCapacity)
        buffer.clear();
    else
        buffer.resize(0);
}

SocketAdapter::StreamEvent parseDocument(const QByteArray& text, qint64 remaining)
{
    SocketAdapter::StreamEvent event;
    event.remaining = remaining;
    QJsonParseError parseError;
    const QJsonDocument document = JsonReader::read(text, &parseError);
    if (document.isNull()) {
        event.kind = SocketAdapter::StreamEvent::ParseError;
        event.error = parseError.errorString();
        event.offset = parseError.offset;
    } else if (parseError.error != QJsonParseError::NoError) {
        event.kind = SocketAdapter::StreamEvent::DocumentWithError;
        event.error = parseError.errorString();
        event.offset = parseError.offset;
    } else {
        event.kind = SocketAdapter::StreamEvent::Document;
        event.document = document;
    }
    return event;
}

} // namespace

void SocketAdapter::takeBytes(
    QByteArray& buffer, bool& discarding, const char* data, qint64 size, QVector<StreamEvent>& events, int limit)
{
    limit = qBound(0, limit, ReceiveBufferLimit);
    const char* from = data;
    const char* const end = data + size;
    while (from < end) {
        const char* terminator = findByte(from, end, DocumentTerminator);
        const char* textEnd = terminator ? terminator : end;
        if (!discarding && !appendText(buffer, from, textEnd, limit)) {
            discarding = true;
            StreamEvent overflow;
            overflow.kind = StreamEvent::Overflow;
            events.append(overflow);
        }
        if (!terminator)
            return;
        from = terminator + 1;
        if (discarding) {
            // The terminator of the dropped document: the next one starts clean.
            discarding = false;
            resetBuffer(buffer);
            continue;
        }
        events.append(parseDocument(buffer, end - from));
        resetBuffer(buffer);
    }
}

SocketAdapter::SocketAdapter(int receiveBufferLimit)
    : _receiveBufferLimit(receiveBufferLimit)
    , _chunk(ReadChunkSize, Qt::Uninitialized)
{
    moveToThread(this);
    _socket.moveToThread(this);
    connect(&_socket, SIGNAL(disconnected()), this, SLOT(disconnectedFromServer()));
    connect(&_socket, SIGNAL(readyRead()), this, SLOT(read()));
    connect(&_socket, SIGNAL(connected()), this, SLOT(attemptSucceeded()));
    connect(&_socket, SIGNAL(error(QAbstractSocket::SocketError)), this, SLOT(attemptFailed()));
    _attemptTimer.setSingleShot(true);
    _attemptTimer.moveToThread(this);
    connect(&_attemptTimer, SIGNAL(timeout()), this, SLOT(attemptFailed()));
    // The timer belongs to this thread and must stop in it, even when the thread is asked to
    // leave in the middle of an attempt.
    connect(this, SIGNAL(finished()), &_attemptTimer, SLOT(stop()));
    start();
}

SocketAdapter::~SocketAdapter()
{
    // main stops the thread first; this only covers an owner that did not.
    quit();
    wait();
}

bool SocketAdapter::isConnected()
{
    QMutexLocker locker(&_stateLock);
    return _connected;
}

QJsonDocument SocketAdapter::jsonDocument() const
{
    QMutexLocker locker(&_stateLock);
    return _jsonDocument;
}

void SocketAdapter::setKeepAlive(const KeepAlive& keepAlive)
{
    _keepAlive = keepAlive;
}

// Every request is taken up on the next pass of the event loop; until then a newer one
// replaces it. A request for the server already being tried changes nothing.
void SocketAdapter::connectToServer(QString host, int port)
{
    if (_connected)
        return;
    if (_closing)
        return;
    if (_attempting && host == _attemptHost && port == _attemptPort) {
        _pending = false;
        return;
    }
    const bool scheduled = _pending;
    _pending = true;
    _pendingHost = host;
    _pendingPort = port;
    if (!scheduled)
        QMetaObject::invokeMethod(this, "startPendingAttempt", Qt::QueuedConnection);
}

// The newest request replaces an attempt still waiting for an answer.
void SocketAdapter::startPendingAttempt()
{
    if (!_pending || _connected || _closing) {
        _pending = false;
        return;
    }
    _pending = false;
    endAttempt();
    _attempting = true;
    _attemptHost = _pendingHost;
    _attemptPort = _pendingPort;
    _attemptTimer.start(ConnectTimeoutMs);
    _socket.connectToHost(_attemptHost, static_cast<quint16>(_attemptPort));
}

void SocketAdapter::attemptSucceeded()
{
    if (!_attempting)
        return;
    _attempting = false;
    _attemptTimer.stop();
    _pending = false;
    // Bytes of a document cut off by the end of an earlier connection are worthless here.
    _buffer.clear();
    _discarding = false;
    applyKeepAlive();
    {
        QMutexLocker locker(&_stateLock);
        _connected = true;
    }
    emit connected();
    emit connectedTo(_attemptHost, _attemptPort);
}

// Refused, unresolved, or no answer within the time-out.
void SocketAdapter::attemptFailed()
{
    if (!_attempting)
        return;
    qCritical() << "Cannot connect to ORVENA !";
    const QString host = _attemptHost;
    const int port = _attemptPort;
    endAttempt();
    emit disconnected(
        QStringLiteral("Délai dépassé pour se connecter à ORVENA serveur (hote=%0, port=%1)").arg(host).arg(port));
}

// Leaves the socket unconnected and closed. A failed socket still reports itself open
// (refused: unconnected but open; timed out: still connecting); abort() alone does nothing
// on an unconnected socket, close() ends the open mode.
void SocketAdapter::endAttempt()
{
    _attempting = false;
    _attemptTimer.stop();
    _socket.abort();
    _socket.close();
}

void SocketAdapter::applyKeepAlive()
{
    const int fd = static_cast<int>(_socket.socketDescriptor());
    const int on = 1;
    const int options[][3] = { { SOL_SOCKET, SO_KEEPALIVE, on }, { IPPROTO_TCP, TCP_KEEPIDLE, _keepAlive.idleSeconds },
        { IPPROTO_TCP, TCP_KEEPINTVL, _keepAlive.intervalSeconds }, { IPPROTO_TCP, TCP_KEEPCNT, _keepAlive.probes } };
    for (const auto& option : options) {
        if (::setsockopt(fd, option[0], option[1], &option[2], sizeof option[2]) != 0) {
            qWarning() << "Cannot watch the server connection with TCP keepalive:" << std::strerror(errno);
            return;
        }
    }
}

void SocketAdapter::disconnectedFromServer()
{
    qDebug() << "Disconnecting from server";
    _socket.close();
    {
        QMutexLocker locker(&_stateLock);
        _connected = false;
    }
    emit disconnected(QStringLiteral("Déconnecté de ORVENA serveur"));
}

void SocketAdapter::read()
{
    qDebug() << "Reading from socket";
    for (;;) {
        const qint64 available = _socket.bytesAvailable();
        if (available <= 0)
            return;
        qDebug() << available << "bytes are available in socket";
        const qint64 length = _socket.read(_chunk.data(), qMin<qint64>(available, _chunk.size()));
        if (length <= 0)
            return;
        _events.clear();
        takeBytes(_buffer, _discarding, _chunk.constData(), length, _events, _receiveBufferLimit);
        for (const StreamEvent& event : qAsConst(_events))
            handle(event);
    }
}

void SocketAdapter::handle(const StreamEvent& event)
{
    switch (event.kind) {
    case StreamEvent::Overflow:
        qWarning() << "Receive buffer over" << _receiveBufferLimit << "bytes: document dropped up to its terminator";
        return;
    case StreamEvent::ParseError:
        qDebug() << "Parsing error: " << event.error << " offset: " << event.offset;
        break;
    case StreamEvent::DocumentWithError:
        qDebug() << "Error while parsing json doc: " << event.error << " offset:" << event.offset;
        break;
    case StreamEvent::Document: {
        QMutexLocker locker(&_stateLock);
        _jsonDocument = event.document;
    }
        emit incomingJsonDocument(event.document);
        break;
    }
    if (event.remaining > 0)
        qDebug() << event.remaining + _socket.bytesAvailable() << "bytes are available in socket";
}

void SocketAdapter::close()
{
    qDebug() << "Closing SocketAdapter";
    _closing = true;
    _pending = false;
    if (_attempting)
        endAttempt();
    _socket.close();
    emit closed();
}
