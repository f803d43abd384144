#include "socketadapter.h"

#include "jsonreader.h"

#include <QDebug>
#include <QJsonParseError>
#include <QMutexLocker>

#include <cstring>

namespace
{

const int ConnectTimeoutMs = 5000;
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

void SocketAdapter::connectToServer(QString host, int port)
{
    if (_socket.isOpen())
        return;
    if (_closing)
        return;

    _socket.abort();
    _socket.connectToHost(host, static_cast<quint16>(port));
    if (_socket.waitForConnected(ConnectTimeoutMs)) {
        emit connected();
        QMutexLocker locker(&_stateLock);
        _connected = true;
        return;
    }

    qCritical() << "Cannot connect to ORVENA !";
    // A failed socket still reports itself open (refused: unconnected but open; timed out:
    // still connecting) and would turn away every later announcement. abort() alone does
    // nothing on an unconnected socket, close() ends the open mode.
    _socket.abort();
    _socket.close();
    emit disconnected(
        QStringLiteral("Délai dépassé pour se connecter à ORVENA serveur (hote=%0, port=%1)").arg(host).arg(port));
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
    _socket.close();
    emit closed();
}
