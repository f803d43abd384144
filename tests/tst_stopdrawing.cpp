// Run on a display: without one the render thread never loses its stop request.
#include "scenegraphsetup.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace
{

const int RepeatedWindows = 40;

} // namespace

class TestStopDrawing : public QObject
{
    Q_OBJECT

private slots:
    void windowsGo();
};

// Windows drawn by the software scene graph on its render thread, shown, drawn for a few
// frames and destroyed again and again, as the program does once at its end: each time the
// render thread has to stop. A lost stop request hangs the destructor, and the test with it
// (until the time limit of the test run).
void TestStopDrawing::windowsGo()
{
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

QTEST_MAIN(TestStopDrawing)

#include "tst_stopdrawing.moc"
