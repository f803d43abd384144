#include "boardhost.h"

#include "scenegraphsetup.h"

#include <QEventLoop>
#include <QQmlContext>
#include <QQuickItem>
#include <QTimer>

BoardHost::BoardHost(const QElapsedTimer& clock)
    : _frames(clock)
{
    model.setCategoryFilter(&categoryFilter);
}

BoardHost::~BoardHost()
{
    // As the program ends.
    SceneGraphSetup::stopDrawing();
}

bool BoardHost::load()
{
    _engine.rootContext()->setContextProperty(QStringLiteral("listModel"), &model);
    _engine.rootContext()->setContextProperty(QStringLiteral("controller"), &controller);
    _engine.rootContext()->setContextProperty(QStringLiteral("categoryFilter"), &categoryFilter);
    _engine.load(QUrl(QStringLiteral("qrc:/qml/main.qml")));
    if (_engine.rootObjects().isEmpty())
        return false;
    _window = qobject_cast<QQuickWindow*>(_engine.rootObjects().first());
    if (!_window)
        return false;
    // Direct: with a threaded render loop the signals come from the render thread, and the
    // time a frame is swapped is the time we want. The items are read while the frame is
    // synchronised, when the main thread is blocked whichever loop runs.
    connect(_window, &QQuickWindow::beforeSynchronizing, this, &BoardHost::beforeSynchronizing, Qt::DirectConnection);
    connect(_window, &QQuickWindow::frameSwapped, this, &BoardHost::frameSwapped, Qt::DirectConnection);
    _window->setGeometry(0, 0, Width, Height);
    return true;
}

QObject* BoardHost::scrollingList() const
{
    return _window ? _window->findChild<QObject*>(QStringLiteral("scrollingList")) : nullptr;
}

void BoardHost::beforeSynchronizing()
{
    _syncedComplete = _trackCompleteness && visibleRowsComplete();
}

void BoardHost::frameSwapped()
{
    _frames.record(_syncedComplete);
}

bool BoardHost::visibleRowsComplete() const
{
    auto* list = qobject_cast<QQuickItem*>(scrollingList());
    if (!list)
        return false;
    auto* content = list->property("contentItem").value<QQuickItem*>();
    if (!content)
        return false;
    const qreal top = list->property("contentY").toReal();
    const qreal bottom = top + list->height();
    int rows = 0;
    const QList<QQuickItem*> delegates = content->childItems();
    for (QQuickItem* row : delegates) {
        if (!row->isVisible() || row->y() + row->height() <= top || row->y() >= bottom)
            continue;
        ++rows;
        // A row delegate is a loader: 1 is Loader.Ready, 0 a row that loads nothing (blank).
        const QVariant status = row->property("status");
        if (status.isValid() && status.toInt() != 0 && status.toInt() != 1)
            return false;
    }
    return rows > 0;
}

double BoardHost::waitForFrame(int timeoutMs)
{
    return _frames.waitForNext(_window, timeoutMs);
}

void BoardHost::spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void preferSoftwareBackend()
{
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    SceneGraphSetup::preferThreadedSoftwareRendering();
}
