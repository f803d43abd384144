// Runs the Qt Quick Test cases with the real listModel and controller published, as in the
// program, and with the settings store pointed at a temporary folder.
#include "controller.h"
#include "listmodel.h"
#include "programidentity.h"
#include "serverlock.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QSettings>
#include <QTemporaryDir>
#include <QtQuickTest>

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
        engine->rootContext()->setContextProperty(QStringLiteral("listModel"), listModel);
        engine->rootContext()->setContextProperty(QStringLiteral("controller"), controller);
        engine->rootContext()->setContextProperty(QStringLiteral("serverLock"), new ServerLock(engine));
        engine->rootContext()->setContextProperty(QStringLiteral("testSettingsPath"),
            QString(_settingsDir.path() + QStringLiteral("/ORVENA/ORVENAViewer.conf")));
    }

private:
    QTemporaryDir _settingsDir;
};

QUICK_TEST_MAIN_WITH_SETUP(orvena_qml, Setup)

#include "qmltestrunner.moc"
