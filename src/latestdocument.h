#ifndef LATESTDOCUMENT_H
#define LATESTDOCUMENT_H

#include "boardcontent.h"

#include <QJsonDocument>
#include <QMutex>
#include <QObject>

class ListModel;

// The one document waiting for the main thread, already built into the board's rows. A
// sender faster than the board would otherwise fill the main thread's event queue with
// documents that are stale before they are drawn (at 200 documents a second, over 2 MB a
// second for good). A document that has not been handed on when a newer one arrives is
// dropped; the newest is never dropped. The rows are built in the thread that offers the
// document, so the main thread only swaps them in.
class LatestDocument : public QObject
{
    Q_OBJECT

public:
    explicit LatestDocument(QObject* parent = nullptr);

    // Connects the socket adapter's incomingJsonDocument(QJsonDocument) to offer(), builds
    // each document as `model` would, and connects contentReady(BoardContent) to the
    // model's showContent(BoardContent).
    void pass(const QObject* adapter, const ListModel* model);

    // Whether a document waits to be handed on.
    bool isWaiting() const;
    // Documents offered so far.
    int offeredCount() const;

public slots:
    // Called from one thread at a time (the adapter's), which may be any thread; builds the
    // document there and hands it on in this object's thread.
    void offer(const QJsonDocument& document);

signals:
    void contentReady(BoardContent content);

private slots:
    void handOn();

private:
    const ListModel* _model = nullptr; // set before any document is offered
    mutable QMutex _lock; // guards the members below: offer() runs in the adapter thread
    BoardContent _content;
    bool _waiting = false;
    int _skipped = 0;
    int _offered = 0;
};

#endif // LATESTDOCUMENT_H
