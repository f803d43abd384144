#ifndef LATESTDOCUMENT_H
#define LATESTDOCUMENT_H

#include <QJsonDocument>
#include <QMutex>
#include <QObject>

// The one document waiting for the main thread. A sender faster than the board would
// otherwise fill the main thread's event queue with documents that are stale before they are
// drawn (at 200 documents a second, over 2 MB a second for good). A document that has not
// been handed on when a newer one arrives is dropped; the newest is never dropped.
class LatestDocument : public QObject
{
    Q_OBJECT

public:
    explicit LatestDocument(QObject* parent = nullptr);

    // Connects the socket adapter's incomingJsonDocument(QJsonDocument) to offer() and
    // documentReady(QJsonDocument) to the list model's processJsonDocument(QJsonDocument).
    void pass(const QObject* adapter, const QObject* model);

    // Whether a document waits to be handed on.
    bool isWaiting() const;

public slots:
    // Safe to call from any thread; the document is handed on in this object's thread.
    void offer(const QJsonDocument& document);

signals:
    void documentReady(QJsonDocument document);

private slots:
    void handOn();

private:
    mutable QMutex _lock; // guards the three below: offer() runs in the adapter thread
    QJsonDocument _document;
    bool _waiting = false;
    int _skipped = 0;
};

#endif // LATESTDOCUMENT_H
