/*
 * Listens on a thread of its own for UDP announcements and emits the host and port each one
 * carries. The object is moved into its own thread, so the socket and timer signals run in run()'s
 * event loop. Binding tries the main port, then the fallback, and if both fail it retries after a
 * delay. When the loop ends, run() deletes the socket in that same thread.
 */
#include "hellolistener.h"

#include <QDebug>
#include <QHostAddress>
#include <QStringList>
#include <QUdpSocket>

namespace
{

const int MinimumFieldCount = 6;
const int HostField = 3;
const int PortField = 5;

} // namespace

bool HelloListener::parseAnnouncement(const QByteArray& datagram, QString* host, int* port)
{
    const int nul = datagram.indexOf('\0');
    // Without a NUL byte the whole datagram is decoded.
    const QString text = QString::fromUtf8(datagram.constData(), nul < 0 ? datagram.size() : nul);
    const QStringList fields = text.split(QLatin1Char(',')); // keeps empty fields
    // For example "a,b,c,host,e,5000" splits into six fields: the host is at index 3 and the port
    // is at index 5.
    if (fields.size() < MinimumFieldCount)
        return false;
    bool ok = false;
    // Base 10: an empty, signed-word or hexadecimal field fails.
    const int value = fields.at(PortField).toInt(&ok, 10);
    if (!ok)
        return false;
    *host = fields.at(HostField);
    *port = value;
    return true;
}

HelloListener::HelloListener()
{
    // Moving the object into its own thread makes its slots run in run()'s event loop rather than
    // in the creating thread.
    moveToThread(this);
    _rebindTimer.setSingleShot(true);
    // The timer must live in the thread that starts it, which is this one.
    _rebindTimer.moveToThread(this);
    connect(&_rebindTimer, SIGNAL(timeout()), this, SLOT(bindToSocket()));
    start();
}

HelloListener::~HelloListener()
{
    // main stops the thread first; this only covers an owner that did not.
    quit();
    // Blocks until run() has returned, so the socket is gone before the members are destroyed.
    wait();
}

void HelloListener::run()
{
    bindToSocket();
    exec();
    // The socket lives in this thread; release it here rather than from the destructor.
    _rebindTimer.stop();
    delete _udpSocket;
    _udpSocket = nullptr;
}

void HelloListener::bindToSocket()
{
    qDebug() << "Hello Listener: Binding to socket";
    if (_udpSocket) {
        _udpSocket->close();
        // deleteLater, because this slot can be running from the old socket's own disconnected()
        // signal.
        _udpSocket->deleteLater();
    }
    _udpSocket = new QUdpSocket();
    connect(_udpSocket, SIGNAL(readyRead()), this, SLOT(readPendingDatagrams()));
    connect(_udpSocket, SIGNAL(disconnected()), this, SLOT(bindToSocket()));

    if (_udpSocket->bind(AnnouncementPort))
        return;
    qWarning() << "Cannot init udp socket on port " << AnnouncementPort;
    if (_udpSocket->bind(FallbackAnnouncementPort))
        return;
    qWarning() << "Cannot init udp socket on port " << FallbackAnnouncementPort;
    // Both ports are taken, so another attempt is made 3000 ms later in this thread.
    _rebindTimer.start(RebindDelayMs);
}

void HelloListener::readPendingDatagrams()
{
    while (_udpSocket->hasPendingDatagrams()) {
        QByteArray datagram;
        // A negative pending size is clamped to zero, so the buffer size never goes negative.
        datagram.resize(static_cast<int>(qMax<qint64>(_udpSocket->pendingDatagramSize(), 0)));
        QHostAddress sender;
        quint16 senderPort = 0;
        const qint64 length = _udpSocket->readDatagram(datagram.data(), datagram.size(), &sender, &senderPort);
        if (length < 0)
            return;
        // Trims the buffer to the bytes actually read.
        datagram.resize(static_cast<int>(length));

        QString host;
        int port = 0;
        // A malformed announcement ends this pass; the socket reports the rest again.
        if (!parseAnnouncement(datagram, &host, &port))
            return;
        emit hello(host, port);
    }
}
