#ifndef SOCKETADAPTER_H
#define SOCKETADAPTER_H

#include <QByteArray>
#include <QJsonDocument>
#include <QMutex>
#include <QString>
#include <QTcpSocket>
#include <QThread>

// The TCP client to the scoring server. Lives in its own thread, makes one connection
// attempt per announcement and turns the 0x04-terminated stream into JSON documents.
class SocketAdapter : public QThread
{
    Q_OBJECT

public:
    SocketAdapter();
    ~SocketAdapter() override;

    bool isConnected();
    QJsonDocument jsonDocument() const;

signals:
    void connected();
    void disconnected(QString error);
    void incomingJsonDocument(QJsonDocument jsonDoc);
    void closed();

public slots:
    void connectToServer(QString host = QString(), int port = 0);
    void disconnectedFromServer();
    void read();
    void close();

private:
    bool _connected = false;
    bool _closing = false;
    QTcpSocket _socket;
    QByteArray _buffer;
    QJsonDocument _jsonDocument;
    mutable QMutex _stateLock; // guards _connected and _jsonDocument, read from the main thread
};

#endif // SOCKETADAPTER_H
