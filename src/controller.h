/*
 * Declares Controller, whose properties QML reads and observes through their NOTIFY signals.
 * Values change only through the public slots and the setters, and each setter emits the matching
 * signal. Settings persist in a QSettings member. Connection state stays private: a flag plus a
 * single-shot timer that drives checkConnectionStatus() while no server connection is open. The
 * message, status and busy properties are outputs of that evaluation, not settings.
 */
#ifndef CONTROLLER_H
#define CONTROLLER_H

#include <QObject>
#include <QSettings>
#include <QString>
#include <QTimer>

// The operator's display settings, persisted at every change, and the connection status
// shown on screen. Every change goes through a slot; properties are read-only to QML.
class Controller : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int fontRatio READ fontRatio NOTIFY fontRatioChanged)
    Q_PROPERTY(int speed READ speed NOTIFY speedChanged)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString marquee READ marquee NOTIFY marqueeChanged)
    Q_PROPERTY(bool displayMarquee READ displayMarquee NOTIFY displayMarqueeChanged)
    Q_PROPERTY(bool positionChecked READ positionChecked NOTIFY positionCheckedChanged)
    Q_PROPERTY(bool progressChecked READ progressChecked NOTIFY progressCheckedChanged)
    Q_PROPERTY(bool trendChecked READ trendChecked NOTIFY trendCheckedChanged)
    Q_PROPERTY(bool clubChecked READ clubChecked NOTIFY clubCheckedChanged)
    Q_PROPERTY(int screenMargin READ screenMargin NOTIFY screenMarginChanged)
    Q_PROPERTY(int alertAfter READ alertAfter NOTIFY alertAfterChanged)
    Q_PROPERTY(bool showUpdateTime READ showUpdateTime NOTIFY showUpdateTimeChanged)

public:
    explicit Controller(QObject* parent = nullptr);

    // Serves as the initial marquee and as the fallback when nothing is stored under "marquee".
    static QString defaultMarquee();

    // Bounds of the settings the panel steps, also applied to the stored values.
    static constexpr int ScreenMarginMin = 0;
    // Inclusive bounds, for example a margin from 0 to 10 per cent.
    static constexpr int ScreenMarginMax = 10;
    static constexpr int AlertAfterMin = 1;
    // Inclusive bounds, 1 to 60 minutes.
    static constexpr int AlertAfterMax = 60;

    int fontRatio() const { return _fontRatio; }
    int speed() const { return _speed; }
    // Multi-line text for the centre of the screen; cleared once the server connects.
    QString message() const { return _message; }
    // One-line status beginning with the version label.
    QString status() const { return _status; }
    // True only while a network is present and the server has not connected yet.
    bool busy() const { return _busy; }
    QString marquee() const { return _marquee; }
    bool displayMarquee() const { return _displayMarquee; }
    bool positionChecked() const { return _positionChecked; }
    bool progressChecked() const { return _progressChecked; }
    bool trendChecked() const { return _trendChecked; }
    bool clubChecked() const { return _clubChecked; }
    int screenMargin() const { return _screenMargin; }
    int alertAfter() const { return _alertAfter; }
    bool showUpdateTime() const { return _showUpdateTime; }

    // Plain members rather than slots, so QML cannot call them; the panel reaches them through the
    // step slots.
    void setFontRatio(int fontRatio);
    void setSpeed(int speed);
    void setScreenMargin(int screenMargin);
    void setAlertAfter(int alertAfter);

signals:
    void fontRatioChanged(int fontRatio);
    void messageChanged(QString message);
    void busyChanged(bool busy);
    void speedChanged(int speed);
    void marqueeChanged(QString marquee);
    void displayMarqueeChanged(bool displayMarquee);
    void positionCheckedChanged(bool positionChecked);
    void progressCheckedChanged(bool progressChecked);
    void trendCheckedChanged(bool trendChecked);
    void clubCheckedChanged(bool clubChecked);
    void needToQuit();
    void statusChanged(QString status);
    void screenMarginChanged(int screenMargin);
    void alertAfterChanged(int alertAfter);
    void showUpdateTimeChanged(bool showUpdateTime);

public slots:
    void decFontRatio();
    void incFontRatio();
    void decSpeed();
    void incSpeed();
    void setMarquee(const QString& marquee);
    void setDisplayMarquee(bool displayMarquee);
    void setPositionChecked(bool checked);
    void setProgressChecked(bool checked);
    void setTrendChecked(bool checked);
    void setClubChecked(bool checked);
    void connected();
    // The reason in msg is ignored by the implementation.
    void disconnected(const QString& msg);
    // "HOST:PORT" of the server the board is locked on; empty when it is not locked.
    void setLockedServer(const QString& server);
    void quit();
    void decScreenMargin();
    void incScreenMargin();
    void decAlertAfter();
    void incAlertAfter();
    void setShowUpdateTime(bool showUpdateTime);

private slots:
    // Private slot, run from the constructor, from the connection slots and from the timer.
    void checkConnectionStatus();

private:
    // Writes one key through StoredSettings::write.
    void store(const QString& key, const QVariant& value);
    void readVenueSettings();
    void showServerLock();

    // Default-constructed, so it uses the application's organisation and name set up in
    // QCoreApplication.
    QSettings _settings;
    // Default used when nothing is stored; the constructor also replaces a stored zero.
    int _fontRatio = 90;
    QString _message;
    QString _status;
    QTimer _statusTimer;
    bool _busy = false;
    // Set only by connected() and disconnected(); it decides whether the timer is re-armed.
    bool _connected = false;
    int _speed = 700;
    // Initialised from defaultMarquee() in the constructor, then overwritten by any stored value.
    QString _marquee;
    bool _displayMarquee = true;
    bool _positionChecked = true;
    bool _progressChecked = true;
    bool _trendChecked = true;
    // Off by default, unlike the three other column switches.
    bool _clubChecked = false;
    // Per cent of the screen left black on every side, for TVs that crop the picture.
    int _screenMargin = 0;
    // Minutes after which the results on screen are marked as old.
    int _alertAfter = 10;
    bool _showUpdateTime = false;
    QString _lockedServer;
};

#endif // CONTROLLER_H
