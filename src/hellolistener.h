#ifndef HELLOLISTENER_H
#define HELLOLISTENER_H

#include <QByteArray>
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
    static constexpr quint16 AnnouncementPort = 5433;
    static constexpr quint16 FallbackAnnouncementPort = 5434;
    static constexpr int RebindDelayMs = 3000;

    // Reads the server's host (field 4) and TCP port (field 6) from an announcement:
    // comma-separated UTF-8 text up to the first NUL byte, at least six fields, field 6 a
    // decimal integer. Returns false, leaving host and port alone, for anything else.
    static bool parseAnnouncement(const QByteArray& datagram, QString* host, int* port);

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
