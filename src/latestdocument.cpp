#include "latestdocument.h"

#include "listmodel.h"

#include <QDebug>
#include <QMutexLocker>

#include <utility>

LatestDocument::LatestDocument(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<BoardContent>();
}

void LatestDocument::pass(const QObject* adapter, const ListModel* model)
{
    _model = model;
    // Direct: offer() runs in the adapter thread as the document is emitted, so only this
    // object's one queued call waits in the main thread, never the documents themselves.
    connect(
        adapter, SIGNAL(incomingJsonDocument(QJsonDocument)), this, SLOT(offer(QJsonDocument)), Qt::DirectConnection);
    connect(this, SIGNAL(contentReady(BoardContent)), model, SLOT(showContent(BoardContent)));
}

bool LatestDocument::isWaiting() const
{
    QMutexLocker locker(&_lock);
    return _waiting;
}

int LatestDocument::offeredCount() const
{
    QMutexLocker locker(&_lock);
    return _offered;
}

void LatestDocument::offer(const QJsonDocument& document)
{
    // Built outside the lock: the main thread may take the previous content meanwhile.
    const BoardContent content = _model ? _model->contentOf(document) : BoardContent::build(document, nullptr);
    {
        QMutexLocker locker(&_lock);
        _content = content;
        ++_offered;
        if (_waiting) {
            ++_skipped;
            return;
        }
        _waiting = true;
    }
    QMetaObject::invokeMethod(this, "handOn", Qt::QueuedConnection);
}

void LatestDocument::handOn()
{
    BoardContent content;
    int skipped = 0;
    {
        QMutexLocker locker(&_lock);
        std::swap(content, _content);
        skipped = _skipped;
        _skipped = 0;
        _waiting = false;
    }
    if (skipped > 0)
        qDebug() << skipped << "documents skipped";
    emit contentReady(content);
}
