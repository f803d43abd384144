#include "scenegraphsetup.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

class TestSceneGraphSetup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void renderLoop_data();
    void renderLoop();
    void windowsGoAfterStopDrawing();

private:
    static void setOrUnset(const char* name, const QString& value);
};

namespace
{

const int RepeatedWindows = 40;

const char* const Variables[] = { "QSG_RENDER_LOOP", "QT_QUICK_BACKEND", "QMLSCENE_DEVICE" };

} // namespace

void TestSceneGraphSetup::init()
{
    for (const char* name : Variables)
        qunsetenv(name);
    QQuickWindow::setSceneGraphBackend(QString());
}

void TestSceneGraphSetup::cleanup()
{
    init();
}

void TestSceneGraphSetup::setOrUnset(const char* name, const QString& value)
{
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
    QCOMPARE(qEnvironmentVariableIsSet("QSG_RENDER_LOOP"), !loop.isNull());
    QCOMPARE(QString::fromUtf8(qgetenv("QSG_RENDER_LOOP")), loop.isNull() ? QString() : loop);
}

// Windows drawn by the software scene graph on its render thread, shown, drawn for a few
// frames and destroyed again and again, as the program does once at its end: each time the
// render thread has to stop. A lost stop request hangs the destructor, and the test with it
// (until the time limit of the test run).
void TestSceneGraphSetup::windowsGoAfterStopDrawing()
{
    // Without a display the render thread never loses the request; the test suite runs this
    // case again on the virtual display.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("needs a display");
    qputenv("QT_QUICK_BACKEND", "software");
    QVERIFY(SceneGraphSetup::preferThreadedSoftwareRendering());
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick 2.4\n"
                      "import QtQuick.Window 2.2\n"
                      "Window {\n"
                      "    width: 200; height: 100; visible: true\n"
                      "    Rectangle {\n"
                      "        width: 50; height: 50; color: 'red'\n"
                      "        NumberAnimation on x { from: 0; to: 150; duration: 300; loops: Animation.Infinite }\n"
                      "    }\n"
                      "}\n",
        QUrl());
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));

    for (int round = 0; round < RepeatedWindows; ++round) {
        std::unique_ptr<QObject> root(component.create());
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        QVERIFY(window);
        int frames = 0;
        connect(
            window, &QQuickWindow::frameSwapped, this, [&frames] { ++frames; }, Qt::QueuedConnection);
        QTRY_VERIFY_WITH_TIMEOUT(frames >= 3, 5000);
        SceneGraphSetup::stopDrawing();
        QVERIFY(!window->isVisible());
        root.reset();
    }
}

QTEST_MAIN(TestSceneGraphSetup)

#include "tst_scenegraphsetup.moc"
