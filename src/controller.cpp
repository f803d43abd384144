/*
 * Keeps the board's display settings and the connection status lines that QML reads. The
 * constructor loads every setting from QSettings and runs a first status evaluation. Each setter
 * returns early on an equal value; otherwise it assigns, persists through store() and emits the
 * change signal, and the step slots move values by fixed amounts within bounds. connected() and
 * disconnected() set the flag and re-evaluate at once. While disconnected, each evaluation arms a
 * single-shot timer for the next, so the status is polled every 3000 ms until a connection opens.
 */
#include "controller.h"

#include "connectivity.h"
#include "storedsettings.h"

#include <QQmlEngine>

namespace
{

// Begins every status line.
const char* const VersionLabel = "v4.1";

// Period of the network check while no server connection is open.
const int StatusPollIntervalMs = 3000;

} // namespace

Controller::Controller(QObject* parent)
    : QObject(parent)
    , _marquee(defaultMarquee())
{
    // Keeps the QML engine from deleting this object when a script reference to it is dropped.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);

    // Members are assigned directly: the user interface does not exist yet, and going through
    // the setters would write back every value just read.
    _positionChecked = _settings.value(QStringLiteral("positionChecked"), _positionChecked).toBool();
    _progressChecked = _settings.value(QStringLiteral("progressChecked"), _progressChecked).toBool();
    _trendChecked = _settings.value(QStringLiteral("trendChecked"), _trendChecked).toBool();
    _clubChecked = _settings.value(QStringLiteral("clubChecked"), _clubChecked).toBool();
    // A ratio or speed of zero leaves nothing to draw; such a stored value is replaced.
    _fontRatio = StoredSettings::positiveInteger(_settings, QStringLiteral("fontRatio"), _fontRatio);
    _speed = StoredSettings::positiveInteger(_settings, QStringLiteral("speed"), _speed);
    _marquee = _settings.value(QStringLiteral("marquee"), _marquee).toString();
    _displayMarquee = _settings.value(QStringLiteral("displayMarquee"), _displayMarquee).toBool();

    // Single-shot: each evaluation re-arms the timer itself, so polling ends as soon as an
    // evaluation skips the restart.
    _statusTimer.setSingleShot(true);
    connect(&_statusTimer, SIGNAL(timeout()), this, SLOT(checkConnectionStatus()));

    // Gives message, status and busy their first values before any interface binds to them; the
    // signals emitted here have no receivers yet.
    checkConnectionStatus();
}

QString Controller::defaultMarquee()
{
    // The host comes from a build-time macro, so the default text is fixed per build.
    return QStringLiteral("Retrouvez les résultats en direct sur internet à l'adresse: ")
        + QStringLiteral(ORVENA_LIVE_RESULTS_HOST);
}

void Controller::store(const QString& key, const QVariant& value)
{
    // The one path by which every setting in this file is persisted.
    StoredSettings::write(_settings, key, value);
}

void Controller::setFontRatio(int fontRatio)
{
    // An equal value writes nothing and emits nothing.
    if (fontRatio == _fontRatio)
        return;
    _fontRatio = fontRatio;
    store(QStringLiteral("fontRatio"), _fontRatio);
    emit fontRatioChanged(_fontRatio);
}

void Controller::setSpeed(int speed)
{
    if (speed == _speed)
        return;
    _speed = speed;
    store(QStringLiteral("speed"), _speed);
    emit speedChanged(_speed);
}

void Controller::decFontRatio()
{
    // Steps of 5 that stop at 30: from the default 90 the presses give 85, 80, … 35, 30, and at 30
    // nothing happens.
    if (_fontRatio > 30)
        setFontRatio(_fontRatio - 5);
}

void Controller::incFontRatio()
{
    // From 90 the presses give 95 and then 100; at 100 the test fails and the ratio stays.
    if (_fontRatio <= 99)
        setFontRatio(_fontRatio + 5);
}

void Controller::decSpeed()
{
    // Steps of 10 that stop at 100: from the default 700, sixty presses reach 100.
    if (_speed > 100)
        setSpeed(_speed - 10);
}

void Controller::incSpeed()
{
    // From 1990 one press gives 2000, after which the speed no longer rises.
    if (_speed < 2000)
        setSpeed(_speed + 10);
}

void Controller::setMarquee(const QString& marquee)
{
    if (marquee == _marquee)
        return;
    _marquee = marquee;
    store(QStringLiteral("marquee"), _marquee);
    emit marqueeChanged(_marquee);
}

void Controller::setDisplayMarquee(bool displayMarquee)
{
    if (displayMarquee == _displayMarquee)
        return;
    _displayMarquee = displayMarquee;
    store(QStringLiteral("displayMarquee"), _displayMarquee);
    emit displayMarqueeChanged(_displayMarquee);
}

void Controller::setPositionChecked(bool checked)
{
    if (checked == _positionChecked)
        return;
    _positionChecked = checked;
    store(QStringLiteral("positionChecked"), _positionChecked);
    emit positionCheckedChanged(_positionChecked);
}

void Controller::setProgressChecked(bool checked)
{
    if (checked == _progressChecked)
        return;
    _progressChecked = checked;
    store(QStringLiteral("progressChecked"), _progressChecked);
    emit progressCheckedChanged(_progressChecked);
}

void Controller::setTrendChecked(bool checked)
{
    if (checked == _trendChecked)
        return;
    _trendChecked = checked;
    store(QStringLiteral("trendChecked"), _trendChecked);
    emit trendCheckedChanged(_trendChecked);
}

void Controller::setClubChecked(bool checked)
{
    if (checked == _clubChecked)
        return;
    _clubChecked = checked;
    store(QStringLiteral("clubChecked"), _clubChecked);
    emit clubCheckedChanged(_clubChecked);
}

void Controller::connected()
{
    qDebug("Connected to ORVENA");
    _connected = true;
    // The pending poll is dropped; the connected branch of the evaluation never re-arms the timer,
    // so no poll runs while connected.
    if (_statusTimer.isActive())
        _statusTimer.stop();
    checkConnectionStatus();
}

// The adapter's reason is deliberately not shown: the status lines say all the operator needs.
void Controller::disconnected(const QString& msg)
{
    Q_UNUSED(msg)
    qDebug("Disconnected from ORVENA");
    _connected = false;
    // Stopped so the evaluation runs now rather than at the next tick; the evaluation then arms a
    // fresh period.
    if (_statusTimer.isActive())
        _statusTimer.stop();
    checkConnectionStatus();
}

void Controller::quit()
{
    // Nothing is closed here; whatever is connected to needToQuit does the quitting.
    emit needToQuit();
}

// Every evaluation announces all three values, changed or not; while not connected the next
// evaluation is scheduled, so addresses gained or lost show without any event from the link.
void Controller::checkConnectionStatus()
{
    const QString version = QLatin1String(VersionLabel);

    if (_connected) {
        _message.clear();
        // The version label begins the line, for example "v4.1 | " followed by the text.
        _status = QStringLiteral("%0 | Connecté au serveur ORVENA").arg(version);
        _busy = false;
        emit messageChanged(_message);
        emit statusChanged(_status);
        emit busyChanged(_busy);
        // Returning before the timer starts is what stops the polling while connected.
        return;
    }

    const QStringList addresses = Connectivity::getIPAddressList();
    // An empty list means no network interface has an address, so the message asks for a network.
    if (addresses.isEmpty()) {
        _message = QStringLiteral("Cet appareil n'est connecté à aucun réseau.\nVeuillez le connecter.");
        _status = QStringLiteral("%0 | Aucun réseau détecté").arg(version);
        _busy = false;
    } else {
        _message = QStringLiteral("Connecté au réseau\nIP: %0\nEn attente de ORVENA...")
                       .arg(addresses.join(QLatin1Char(',')));
        _status = QStringLiteral("%0 | En attente de ORVENA...").arg(version);
        // Busy only in this case: a network is present but the server has not connected yet.
        _busy = true;
    }
    emit messageChanged(_message);
    emit statusChanged(_status);
    emit busyChanged(_busy);
    // The next evaluation comes 3000 ms later, unless connected() or disconnected() runs one
    // first.
    _statusTimer.start(StatusPollIntervalMs);
}
