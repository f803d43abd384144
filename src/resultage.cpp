#include "resultage.h"

#include "controller.h"
#include "listmodel.h"

#include <QQmlEngine>

namespace
{

// However far off the next alert is, the age is looked at again at least this often, so a
// wall clock set while the board runs (a board without a battery-backed clock gets its time
// from the network after start-up) shows within this delay.
const qint64 LongestCheckDelayMs = 60 * 1000;

} // namespace

ResultAge::ResultAge(QObject* parent)
    : QObject(parent)
    , _now([] { return QDateTime::currentDateTime(); })
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    _checkTimer.setSingleShot(true);
    connect(&_checkTimer, SIGNAL(timeout()), this, SLOT(refresh()));
}

void ResultAge::setTimeSource(TimeSource now)
{
    _now = std::move(now);
    refresh();
}

void ResultAge::follow(const ListModel* model, const Controller* controller)
{
    connect(model, SIGNAL(documentProcessed()), this, SLOT(documentArrived()));
    connect(controller, SIGNAL(alertAfterChanged(int)), this, SLOT(setAlertAfter(int)));
    connect(controller, SIGNAL(showUpdateTimeChanged(bool)), this, SLOT(setShowUpdateTime(bool)));
    _alertAfter = controller->alertAfter();
    _showUpdateTime = controller->showUpdateTime();
    refresh();
}

int ResultAge::nextCheckDelayMs() const
{
    return _checkTimer.isActive() ? _checkTimer.interval() : -1;
}

void ResultAge::documentArrived()
{
    _lastDocument = _now();
    // A document taken in while the link is already down (at start-up) is no fresher.
    _linkLostSinceDocument = !_linkUp;
    refresh();
}

void ResultAge::connected()
{
    _linkUp = true;
    refresh();
}

void ResultAge::disconnected()
{
    _linkUp = false;
    _linkLostSinceDocument = true;
    refresh();
}

void ResultAge::setAlertAfter(int minutes)
{
    if (minutes == _alertAfter)
        return;
    _alertAfter = minutes;
    refresh();
}

void ResultAge::setShowUpdateTime(bool show)
{
    if (show == _showUpdateTime)
        return;
    _showUpdateTime = show;
    refresh();
}

void ResultAge::refresh()
{
    _checkTimer.stop();

    bool alert = false;
    QString text;
    if (_lastDocument.isValid()) {
        const qint64 limitMs = qint64(_alertAfter) * 60 * 1000;
        const qint64 ageMs = _lastDocument.msecsTo(_now());
        alert = _linkLostSinceDocument || ageMs >= limitMs;
        const QString time = _lastDocument.toString(QStringLiteral("HH:mm"));
        if (alert)
            text = QStringLiteral("Résultats de %0").arg(time);
        else if (_showUpdateTime)
            text = QStringLiteral("Mis à jour à %0").arg(time);
        // A clock set back makes the age negative: the full delay is waited from now on.
        if (!alert)
            _checkTimer.start(int(qBound<qint64>(0, limitMs - qMax<qint64>(0, ageMs), LongestCheckDelayMs)));
    }

    const bool alertChanging = alert != _alert;
    const bool textChanging = text != _text;
    _alert = alert;
    _text = text;
    if (alertChanging)
        emit alertChanged(_alert);
    if (textChanging)
        emit textChanged(_text);
}
