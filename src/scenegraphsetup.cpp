#include "scenegraphsetup.h"

#include <QQuickWindow>

namespace
{

const char* const RenderLoopVariable = "QSG_RENDER_LOOP";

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
