#include "socketadapter.h"

// Placeholder until the server link lands.
SocketAdapter::SocketAdapter()
{
    moveToThread(this);
    _socket.moveToThread(this);
    start();
}

SocketAdapter::~SocketAdapter() = default;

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

void SocketAdapter::connectToServer(QString, int) { }
void SocketAdapter::disconnectedFromServer() { }
void SocketAdapter::read() { }
void SocketAdapter::close()
{
    emit closed();
}
