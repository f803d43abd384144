#include "scenegraphsetup.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>

namespace
{

const char* const RenderLoopVariable = "QSG_RENDER_LOOP";

// Ample time for a render thread to finish the pass it is in and fall asleep, even on a
// loaded processor; measured in microseconds when the processor is free.
const int RenderThreadSettleMs = 200;

} // namespace

// The software scene graph draws on the main thread by default, so each frame waits behind
// whatever the main thread is doing: a document being taken in, rows being built, the
// garbage collector. With its own render thread the board is drawn while the main thread
// works, and the scrolling keeps an even pace. An OpenGL scene graph keeps the toolkit's
// own choice of loop, which knows the drivers.
bool SceneGraphSetup::preferThreadedSoftwareRendering()
{
    if (qEnvironmentVariableIsSet(RenderLoopVariable))
        return false;
    const QByteArray backend = requestedBackend();
    if (backend != "software" && backend != "softwarecontext")
        return false;
    qputenv(RenderLoopVariable, "threaded");
    return true;
}

// In the toolkit's order of precedence.
QByteArray SceneGraphSetup::requestedBackend()
{
    const QString chosen = QQuickWindow::sceneGraphBackend();
    if (!chosen.isEmpty())
        return chosen.toUtf8();
    const QByteArray device = qgetenv("QMLSCENE_DEVICE");
    if (!device.isEmpty())
        return device;
    return qgetenv("QT_QUICK_BACKEND");
}

// The threaded software loop stops its render thread with a request that is lost when the
// thread takes it between two frames instead of while asleep; the window's destructor then
// waits for the thread forever (about one quit in thirty hung so). A hidden window is no
// longer drawn, so its render thread goes to sleep and is asleep when the stop request
// comes.
void SceneGraphSetup::stopDrawing()
{
    bool hidden = false;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible() && qobject_cast<QQuickWindow*>(window)) {
            window->hide();
            hidden = true;
        }
    }
    if (!hidden)
        return;
    QEventLoop settling;
    QTimer::singleShot(RenderThreadSettleMs, &settling, &QEventLoop::quit);
    settling.exec();
}
