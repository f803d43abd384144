#ifndef HELLOLISTENER_H
#define HELLOLISTENER_H

#include <QString>
#include <QThread>
#include <QTimer>

class QUdpSocket;

// Listens in its own thread for the scoring server's UDP announcements and emits the
// host and TCP port each one carries.
class HelloListener : public QThread
{
    Q_OBJECT

public:
    HelloListener();
    ~HelloListener() override;

signals:
    void hello(QString host, int port);

private slots:
    void bindToSocket();
    void readPendingDatagrams();

protected:
    void run() override;

private:
    QUdpSocket* _udpSocket = nullptr;
    QTimer _rebindTimer;
};

#endif // HELLOLISTENER_H
