// Runs the Qt Quick Test cases with the real listModel, controller and resultAge published,
// as in the program, and with the settings store pointed at a temporary folder. The result
// age reads its time from `testClock`, which only moves when a test sets it.
#include "categoryfilter.h"
#include "controller.h"
#include "listmodel.h"
#include "programidentity.h"
#include "resultage.h"
#include "serverlock.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSettings>
#include <QTemporaryDir>
#include <QtQuickTest>

class TestClock : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QDateTime now READ now WRITE setNow NOTIFY nowChanged)

public:
    using QObject::QObject;

    QDateTime now() const { return _now; }
    void setNow(const QDateTime& now)
    {
        if (now == _now)
            return;
        _now = now;
        emit nowChanged(_now);
    }

signals:
    void nowChanged(QDateTime now);

private:
    QDateTime _now { QDate(2026, 6, 1), QTime(9, 0) };
};

// Lets a test hand the list model a result document written as JSON text, as the server link
// would; the engine passes no QJsonDocument from JavaScript.
class DocumentSender : public QObject
{
    Q_OBJECT

public:
    explicit DocumentSender(ListModel* listModel, QObject* parent)
        : QObject(parent)
        , _listModel(listModel)
    {
    }

    Q_INVOKABLE void send(const QString& json)
    {
        _listModel->processJsonDocument(QJsonDocument::fromJson(json.toUtf8()));
    }

private:
    ListModel* _listModel;
};

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        ProgramIdentity::apply();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _settingsDir.path());
    }

    // Each test file gets its own engine, and with it a fresh model and controller.
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        auto* listModel = new ListModel(engine);
        auto* controller = new Controller(engine);
        auto* categoryFilter = new CategoryFilter(engine);
        listModel->setCategoryFilter(categoryFilter);
        engine->rootContext()->setContextProperty(QStringLiteral("listModel"), listModel);
        engine->rootContext()->setContextProperty(QStringLiteral("controller"), controller);
        // Made before the clock it reads, so that it goes first when the engine goes.
        auto* resultAge = new ResultAge(engine);
        auto* clock = new TestClock(engine);
        resultAge->setTimeSource([clock] { return clock->now(); });
        resultAge->follow(listModel, controller);
        resultAge->connected();
        engine->rootContext()->setContextProperty(QStringLiteral("testClock"), clock);
        engine->rootContext()->setContextProperty(QStringLiteral("resultAge"), resultAge);
        engine->rootContext()->setContextProperty(QStringLiteral("serverLock"), new ServerLock(engine));
        engine->rootContext()->setContextProperty(QStringLiteral("categoryFilter"), categoryFilter);
        engine->rootContext()->setContextProperty(
            QStringLiteral("testDocuments"), new DocumentSender(listModel, engine));
        engine->rootContext()->setContextProperty(QStringLiteral("testSettingsPath"),
            QString(_settingsDir.path() + QStringLiteral("/ORVENA/ORVENAViewer.conf")));
    }

private:
    QTemporaryDir _settingsDir;
};

QUICK_TEST_MAIN_WITH_SETUP(orvena_qml, Setup)

#include "qmltestrunner.moc"
