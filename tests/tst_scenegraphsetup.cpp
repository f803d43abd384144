/*
 * Checks when SceneGraphSetup::preferThreadedSoftwareRendering() chooses the threaded render loop,
 * for each mix of a backend set by the program, QMLSCENE_DEVICE, QT_QUICK_BACKEND and a
 * QSG_RENDER_LOOP the user set. Each row sets that state, then compares the returned flag and what
 * QSG_RENDER_LOOP holds afterwards. init clears the state before every row and cleanup after it,
 * so no row sees another's.
 */
#include "scenegraphsetup.h"

#include <QQuickWindow>
#include <QtTest>

class TestSceneGraphSetup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void renderLoop_data();
    void renderLoop();

private:
    static void setOrUnset(const char* name, const QString& value);
};

namespace
{

// Every variable the rows set or expect; init unsets each of them.
const char* const Variables[] = { "QSG_RENDER_LOOP", "QT_QUICK_BACKEND", "QMLSCENE_DEVICE" };

} // namespace

void TestSceneGraphSetup::init()
{
    for (const char* name : Variables)
        qunsetenv(name);
    // A null string resets the backend that an earlier row gave through programBackend.
    QQuickWindow::setSceneGraphBackend(QString());
}

void TestSceneGraphSetup::cleanup()
{
    init();
}

void TestSceneGraphSetup::setOrUnset(const char* name, const QString& value)
{
    // Null means unset, but an empty string sets the variable to empty; the "user set an empty
    // loop" row depends on this difference.
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value.toUtf8());
}

void TestSceneGraphSetup::renderLoop_data()
{
    QTest::addColumn<QString>("programBackend");
    QTest::addColumn<QString>("deviceVariable");
    QTest::addColumn<QString>("backendVariable");
    QTest::addColumn<QString>("userLoop");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QString>("loop");

    // Null, unlike QString(""), so setOrUnset leaves the variable unset.
    const QString none;
    const QString threaded = QStringLiteral("threaded");
    const QString software = QStringLiteral("software");
    QTest::newRow("nothing requested") << none << none << none << none << false << none;
    QTest::newRow("software by QT_QUICK_BACKEND") << none << none << software << none << true << threaded;
    QTest::newRow("software by QMLSCENE_DEVICE, old name")
        << none << QStringLiteral("softwarecontext") << none << none << true << threaded;
    QTest::newRow("software by the program") << software << none << none << none << true << threaded;
    QTest::newRow("user chose a loop") << none << none << software << QStringLiteral("basic") << false
                                       << QStringLiteral("basic");
    // An empty QSG_RENDER_LOOP still counts as the user's choice: false is returned and the
    // variable stays set but empty.
    QTest::newRow("user set an empty loop") << none << none << software << QString("") << false << QString("");
    QTest::newRow("another backend") << none << none << QStringLiteral("openvg") << none << false << none;
    // The device variable wins over QT_QUICK_BACKEND, and the program's choice over both.
    QTest::newRow("device variable first") << none << QStringLiteral("openvg") << software << none << false << none;
    QTest::newRow("program first") << QStringLiteral("openvg") << software << software << none << false << none;
}

void TestSceneGraphSetup::renderLoop()
{
    QFETCH(QString, programBackend);
    QFETCH(QString, deviceVariable);
    QFETCH(QString, backendVariable);
    QFETCH(QString, userLoop);
    QFETCH(bool, chosen);
    QFETCH(QString, loop);

    if (!programBackend.isNull())
        QQuickWindow::setSceneGraphBackend(programBackend);
    setOrUnset("QMLSCENE_DEVICE", deviceVariable);
    setOrUnset("QT_QUICK_BACKEND", backendVariable);
    setOrUnset("QSG_RENDER_LOOP", userLoop);

    QCOMPARE(SceneGraphSetup::preferThreadedSoftwareRendering(), chosen);
    // Only this check tells set-but-empty from unset, since qgetenv gives an empty value for both.
    QCOMPARE(qEnvironmentVariableIsSet("QSG_RENDER_LOOP"), !loop.isNull());
    QCOMPARE(QString::fromUtf8(qgetenv("QSG_RENDER_LOOP")), loop.isNull() ? QString() : loop);
}

QTEST_GUILESS_MAIN(TestSceneGraphSetup)

#include "tst_scenegraphsetup.moc"
