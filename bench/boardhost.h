#ifndef BENCH_BOARDHOST_H
#define BENCH_BOARDHOST_H

#include "boardengine.h"
#include "categoryfilter.h"
#include "controller.h"
#include "framelog.h"
#include "listmodel.h"
#include "resultage.h"
#include "serverlock.h"

#include <QElapsedTimer>
#include <QQuickWindow>
#include <QVector>

#include <atomic>

// The board as the program builds it: the real list model and controller published to the
// real qrc:/qml/main.qml, the window set to the size of the target's screen. Records the
// moment of every frame the window shows.
class BoardHost : public QObject
{
    Q_OBJECT

public:
    static const int Width = 1920;
    static const int Height = 1080;

    // `clock` must be started; frame times are read from it.
    explicit BoardHost(const QElapsedTimer& clock);
    ~BoardHost() override;

    // Publishes the model and the controller and loads the board; false if it failed.
    bool load();

    bool isLoaded() const { return _window != nullptr; }
    QQuickWindow* window() const { return _window; }
    QObject* scrollingList() const;

    ListModel model;
    Controller controller;
    // Linked and fed by the model, as on a board that receives documents.
    ResultAge resultAge;
    ServerLock serverLock;
    CategoryFilter categoryFilter;

    // Times of the frames shown so far, in ms on the clock; cleared by clearFrames().
    QVector<double> frames() const { return _frames.times(); }
    void clearFrames() { _frames.clear(); }
    // While tracking, every frame also records whether it showed every visible row complete
    // (no row delegate still loading); complete() runs parallel to frames().
    void setTrackCompleteness(bool track) { _trackCompleteness = track; }
    QVector<bool> complete() const { return _frames.complete(); }
    // True when every row in the visible part of the list has its delegate loaded.
    bool visibleRowsComplete() const;
    // Runs the event loop until the next frame has been shown (or `timeoutMs`); returns
    // its time on the clock, -1 on time-out.
    double waitForFrame(int timeoutMs = 5000);
    // Runs the event loop for `ms` milliseconds.
    static void spin(int ms);

private slots:
    void beforeSynchronizing();
    void frameSwapped();

private:
    // Before the engine: a render thread may still swap a frame while the window goes.
    FrameLog _frames;
    std::atomic<bool> _trackCompleteness { false };
    // Whether the frame being synchronised shows every visible row; read when it is swapped.
    std::atomic<bool> _syncedComplete { false };
    BoardEngine _engine;
    QQuickWindow* _window = nullptr;
};

// The software scene graph unless the caller chose another backend, drawn as the program
// draws it.
void preferSoftwareBackend();

#endif // BENCH_BOARDHOST_H
