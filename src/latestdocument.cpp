#include "latestdocument.h"

#include <QDebug>
#include <QMutexLocker>

LatestDocument::LatestDocument(QObject* parent)
    : QObject(parent)
{
}

void LatestDocument::pass(const QObject* adapter, const QObject* model)
{
    // Direct: offer() runs in the adapter thread as the document is emitted, so only this
    // object's one queued call waits in the main thread, never the documents themselves.
    connect(
        adapter, SIGNAL(incomingJsonDocument(QJsonDocument)), this, SLOT(offer(QJsonDocument)), Qt::DirectConnection);
    connect(this, SIGNAL(documentReady(QJsonDocument)), model, SLOT(processJsonDocument(QJsonDocument)));
}

bool LatestDocument::isWaiting() const
{
    QMutexLocker locker(&_lock);
    return _waiting;
}

void LatestDocument::offer(const QJsonDocument& document)
{
    {
        QMutexLocker locker(&_lock);
        _document = document;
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
    QJsonDocument document;
    int skipped = 0;
    {
        QMutexLocker locker(&_lock);
        document = _document;
        _document = QJsonDocument();
        skipped = _skipped;
        _skipped = 0;
        _waiting = false;
    }
    if (skipped > 0)
        qDebug() << skipped << "documents skipped";
    emit documentReady(document);
}
