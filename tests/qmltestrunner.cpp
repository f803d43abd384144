// Runs the Qt Quick Test cases with the real listModel and controller published, as in the
// program, and with the settings store pointed at a temporary folder.
#include "categoryfilter.h"
#include "controller.h"
#include "listmodel.h"
#include "programidentity.h"

#include <QJsonDocument>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSettings>
#include <QTemporaryDir>
#include <QtQuickTest>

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
