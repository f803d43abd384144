#ifndef RESULTAGE_H
#define RESULTAGE_H

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class Controller;
class ListModel;

// What the header says about the age of the results on screen. Once a result document has
// arrived, the results are old when the link dropped since that document or when the
// document is older than the alert delay: `alert` is then true and `text` reads
// "Résultats de HH:MM". Otherwise, with the update time asked for, `text` reads
// "Mis à jour à HH:MM"; else it is empty. The demonstration content never counts as results.
class ResultAge : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(bool alert READ alert NOTIFY alertChanged)

public:
    // The wall clock; replaced by tests, which move time by hand.
    using TimeSource = std::function<QDateTime()>;

    explicit ResultAge(QObject* parent = nullptr);

    void setTimeSource(TimeSource now);
    // Takes the alert delay and the update-time switch from the controller, now and at every
    // change, and the arrivals from the model.
    void follow(const ListModel* model, const Controller* controller);

    QString text() const { return _text; }
    bool alert() const { return _alert; }
    // The delay, counted from the last look, after which the age is looked at again by
    // itself; -1 when nothing is pending.
    int nextCheckDelayMs() const;

public slots:
    void documentArrived();
    void connected();
    void disconnected();
    void setAlertAfter(int minutes);
    void setShowUpdateTime(bool show);
    // Looks at the age again, with the time source's present time.
    void refresh();

signals:
    void textChanged(QString text);
    void alertChanged(bool alert);

private:
    TimeSource _now;
    QTimer _checkTimer;
    QDateTime _lastDocument;
    bool _linkUp = false;
    bool _linkLostSinceDocument = false;
    int _alertAfter = 10;
    bool _showUpdateTime = false;
    QString _text;
    bool _alert = false;
};

#endif // RESULTAGE_H
