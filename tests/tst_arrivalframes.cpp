// The real board, frame by frame after a document arrives: every row in view is drawn in
// every frame, and shows the values of the new document from the first frame on.
#include "boardengine.h"
#include "controller.h"
#include "listmodel.h"
#include "testsettings.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace
{

// A ranking of `archers` in one category; `seed` moves the scores and the order.
QJsonDocument ranking(int archers, int seed)
{
    QJsonArray list;
    for (int k = 0; k < archers; ++k) {
        const int who = (k * 7 + seed) % archers;
        list.append(QJsonObject { { QStringLiteral("rank"), QString::number(k + 1) },
            { QStringLiteral("archer"),
                QJsonObject { { QStringLiteral("name"), QStringLiteral("Archer %1").arg(who) },
                    { QStringLiteral("club"), QStringLiteral("Club %1").arg(who % 13) },
                    { QStringLiteral("position"), QStringLiteral("%1A").arg(who + 1) },
                    { QStringLiteral("volleyScore"), (who + seed) % 31 },
                    { QStringLiteral("total"), 300 - k + seed } } } });
    }
    return QJsonDocument(QJsonObject { { QStringLiteral("dataType"), QStringLiteral("ranking") },
        { QStringLiteral("volleyIndex"), seed },
        { QStringLiteral("ranking"),
            QJsonArray { QJsonObject { { QStringLiteral("runningCateg"), true },
                { QStringLiteral("categName"), QStringLiteral("Arc classique") }, { QStringLiteral("cut"), 3 },
                { QStringLiteral("archerList"), list } } } } });
}

QJsonDocument position(int archers)
{
    QJsonArray list;
    for (int k = 0; k < archers; ++k)
        list.append(QJsonObject { { QStringLiteral("name"), QStringLiteral("Tireur %1").arg(k) },
            { QStringLiteral("position"), QStringLiteral("%1B").arg(k + 1) } });
    return QJsonDocument(QJsonObject {
        { QStringLiteral("dataType"), QStringLiteral("position") }, { QStringLiteral("archerList"), list } });
}

} // namespace

class TestArrivalFrames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyFrameShowsTheNewDocument_data();
    void everyFrameShowsTheNewDocument();
    void documentWhileRowsAreBuilt_data();
    void documentWhileRowsAreBuilt();

private:
    // Called while a frame is synchronised, with the main thread blocked: what the frame
    // shows of the rows in view.
    void inspectFrame();
    QQuickItem* list() const;
    void waitForFrames(int count);

    std::unique_ptr<IsolatedSettings> _settings;
    std::unique_ptr<ListModel> _model;
    std::unique_ptr<Controller> _controller;
    std::unique_ptr<BoardEngine> _engine;
    QQuickWindow* _window = nullptr;
    // One entry per frame: empty when every row in view was drawn with the model's values,
    // else what was wrong.
    QStringList _frames;
    QMutex _framesLock;
};

void TestArrivalFrames::initTestCase()
{
    _settings.reset(new IsolatedSettings);
    _model.reset(new ListModel);
    _controller.reset(new Controller);
    _engine.reset(new BoardEngine);
    _engine->rootContext()->setContextProperty(QStringLiteral("listModel"), _model.get());
    _engine->rootContext()->setContextProperty(QStringLiteral("controller"), _controller.get());
    _engine->load(QUrl(QStringLiteral("qrc:/qml/main.qml")));
    QVERIFY(!_engine->rootObjects().isEmpty());
    _window = qobject_cast<QQuickWindow*>(_engine->rootObjects().first());
    QVERIFY(_window);
    _window->setGeometry(0, 0, 1920, 1080);
    _window->show();
    QVERIFY(QTest::qWaitForWindowExposed(_window));
    QVERIFY(list());
    // The board rises so slowly that no row comes into view during a case: only the
    // arrival can leave a row undrawn.
    list()->setProperty("duration", 3600 * 1000);
    connect(_window, &QQuickWindow::beforeSynchronizing, this, &TestArrivalFrames::inspectFrame, Qt::DirectConnection);
}

void TestArrivalFrames::cleanupTestCase()
{
    _engine.reset();
    _controller.reset();
    _model.reset();
    _settings.reset();
}

QQuickItem* TestArrivalFrames::list() const
{
    return _window->findChild<QQuickItem*>(QStringLiteral("scrollingList"));
}

void TestArrivalFrames::inspectFrame()
{
    QStringList faults;
    QQuickItem* view = list();
    auto* content = view->property("contentItem").value<QQuickItem*>();
    const qreal top = view->property("contentY").toReal();
    const qreal bottom = top + view->height();
    int rows = 0;
    const QList<QQuickItem*> delegates = content->childItems();
    for (QQuickItem* row : delegates) {
        QQmlContext* context = qmlContext(row);
        if (!context || !row->isVisible() || row->height() <= 0 || row->y() + row->height() <= top
            || row->y() >= bottom)
            continue;
        ++rows;
        const int index = context->contextProperty(QStringLiteral("index")).toInt();
        const QString type = _model->rowData(index, RowModel::RowTypeRole).toString();
        // 1 is Loader.Ready; a blank row loads nothing.
        const int status = row->property("status").toInt();
        if (type != QLatin1String("blank") && status != 1)
            faults << QStringLiteral("row %1 (%2) not drawn").arg(index).arg(type);
        for (const char* role : { "rowType", "name", "rank", "club" }) {
            const QVariant shown = context->contextProperty(QLatin1String(role));
            const QVariant wanted = _model->rowData(index, RowModel::roleNames().key(role));
            if (wanted.isValid() && shown != wanted)
                faults << QStringLiteral("row %1 shows %2 %3").arg(index).arg(QLatin1String(role), shown.toString());
        }
    }
    if (rows == 0)
        faults << QStringLiteral("no row in view");
    QMutexLocker locker(&_framesLock);
    _frames.append(faults.join(QStringLiteral("; ")));
}

void TestArrivalFrames::waitForFrames(int count)
{
    for (int waited = 0; waited < 20000; waited += 20) {
        {
            QMutexLocker locker(&_framesLock);
            if (_frames.size() >= count)
                return;
        }
        _window->update();
        QTest::qWait(20);
    }
    QFAIL("the board showed no frame");
}

void TestArrivalFrames::everyFrameShowsTheNewDocument_data()
{
    QTest::addColumn<QJsonDocument>("before");
    QTest::addColumn<QJsonDocument>("arrival");

    QTest::newRow("new scores of a still board") << ranking(20, 1) << ranking(20, 2);
    QTest::newRow("new scores of a rising board") << ranking(300, 1) << ranking(300, 2);
    QTest::newRow("a still board starts rising") << ranking(20, 1) << ranking(300, 2);
    QTest::newRow("more archers") << ranking(10, 1) << ranking(25, 3);
    QTest::newRow("fewer archers") << ranking(25, 1) << ranking(8, 2);
    QTest::newRow("another kind of document") << ranking(20, 1) << position(30);
    QTest::newRow("back to a ranking") << position(30) << ranking(20, 4);
}

void TestArrivalFrames::everyFrameShowsTheNewDocument()
{
    QFETCH(QJsonDocument, before);
    QFETCH(QJsonDocument, arrival);

    {
        QMutexLocker locker(&_framesLock);
        _frames.clear();
    }
    _model->processJsonDocument(before);
    // Until the earlier document is fully drawn, however long the machine takes.
    for (int waited = 0;; waited += 20) {
        QVERIFY2(waited < 20000, "the earlier document was never fully drawn");
        {
            QMutexLocker locker(&_framesLock);
            if (!_frames.isEmpty() && _frames.last().isEmpty())
                break;
            _frames.clear();
        }
        _window->update();
        QTest::qWait(20);
    }

    {
        QMutexLocker locker(&_framesLock);
        _frames.clear();
    }
    _model->processJsonDocument(arrival);
    waitForFrames(4);
    QMutexLocker locker(&_framesLock);
    for (int frame = 0; frame < _frames.size(); ++frame)
        QVERIFY2(
            _frames.at(frame).isEmpty(), qPrintable(QStringLiteral("frame %1: %2").arg(frame).arg(_frames.at(frame))));
}

void TestArrivalFrames::documentWhileRowsAreBuilt_data()
{
    QTest::addColumn<QJsonDocument>("before");
    QTest::addColumn<QJsonDocument>("arrival");

    QTest::newRow("new scores") << ranking(40, 5) << ranking(40, 6);
    QTest::newRow("another kind of document") << ranking(40, 7) << position(40);
    QTest::newRow("back to a ranking") << position(40) << ranking(40, 8);
}

// A second document that comes before the rows of the first one are built (a sender that
// sends two at once): the rows in view are all drawn a few frames later, with the values of
// the second document, and stay so.
void TestArrivalFrames::documentWhileRowsAreBuilt()
{
    QFETCH(QJsonDocument, before);
    QFETCH(QJsonDocument, arrival);

    // A board of another kind first, so that every row in view gets a new delegate.
    _model->processJsonDocument(QJsonDocument(QJsonObject {
        { QStringLiteral("dataType"), QStringLiteral("matches") }, { QStringLiteral("targetList"), QJsonArray() } }));
    waitForFrames(2);
    {
        QMutexLocker locker(&_framesLock);
        _frames.clear();
    }
    _model->processJsonDocument(before);
    waitForFrames(2);
    // A reset makes the view build every row in view anew, by incubation over the frames
    // that follow (as when the window first shows); the second document comes meanwhile.
    const qreal stillTop = list()->property("stillTop").toReal();
    _model->setScrollAreaHeight(qMax(0, qRound(list()->height() - stillTop)));
    waitForFrames(1);
    _model->processJsonDocument(arrival);
    {
        QMutexLocker locker(&_framesLock);
        _frames.clear();
    }
    // However slowly the rows are built, in a bounded number of frames.
    const int frames = 120;
    waitForFrames(frames);
    QMutexLocker locker(&_framesLock);
    int firstComplete = -1;
    for (int frame = 0; frame < _frames.size() && firstComplete < 0; ++frame) {
        if (_frames.at(frame).isEmpty())
            firstComplete = frame;
    }
    QVERIFY2(firstComplete >= 0, qPrintable(QStringLiteral("frame %1: %2").arg(frames - 1).arg(_frames.last())));
    for (int frame = firstComplete; frame < _frames.size(); ++frame)
        QVERIFY2(
            _frames.at(frame).isEmpty(), qPrintable(QStringLiteral("frame %1: %2").arg(frame).arg(_frames.at(frame))));
}

QTEST_MAIN(TestArrivalFrames)
#include "tst_arrivalframes.moc"
