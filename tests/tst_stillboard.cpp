// The application view with the real model and controller, fed documents that fit on the
// screen (the board stands still) and documents that do not (it scrolls).
#include "categoryfilter.h"
#include "controller.h"
#include "listmodel.h"
#include "programidentity.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

#include <memory>

namespace
{

QStringList capturedLog;
QtMessageHandler previousHandler = nullptr;

void captureMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    capturedLog.append(message);
    if (previousHandler)
        previousHandler(type, context, message);
}

QJsonObject archer(int number)
{
    return QJsonObject { { "name", QStringLiteral("ARCHER %1").arg(number) }, { "club", "Archers du Lac" },
        { "position", QStringLiteral("%1A").arg(number) }, { "categ", "CLD" }, { "trispot", false },
        { "volleyScore", 27 }, { "score0", 270 }, { "total", 540 } };
}

QJsonDocument positionDocument(int archers)
{
    QJsonArray list;
    for (int i = 0; i < archers; ++i)
        list.append(archer(i + 1));
    return QJsonDocument(QJsonObject { { "dataType", "position" }, { "title", "DEPART 1" }, { "archerList", list } });
}

// One category per name, each of the given number of archers.
QJsonDocument rankingDocument(const QStringList& categories, int archers)
{
    QJsonArray ranking;
    for (const QString& name : categories) {
        QJsonArray list;
        for (int i = 0; i < archers; ++i)
            list.append(QJsonObject { { "rank", QString::number(i + 1) }, { "archer", archer(i + 1) } });
        ranking.append(QJsonObject { { "runningCateg", true }, { "categName", name }, { "archerList", list } });
    }
    return QJsonDocument(QJsonObject { { "dataType", "ranking" }, { "volleyIndex", 3 }, { "ranking", ranking } });
}

QJsonDocument matchDocument(int targets)
{
    QJsonArray list;
    for (int i = 0; i < targets; ++i) {
        const QJsonObject volleys { { "volleyList", QJsonArray { 28, 27 } }, { "score", 4 } };
        QJsonObject first = volleys;
        first.insert("name", "ARCHER A");
        QJsonObject second = volleys;
        second.insert("name", "ARCHER B");
        list.append(QJsonObject { { "target", i + 1 }, { "categ", "Poulies Hommes" }, { "winner", 0 },
            { "markerList", QJsonArray { 0, 1 } }, { "archerList", QJsonArray { first, second } } });
    }
    return QJsonDocument(QJsonObject { { "dataType", "matches" }, { "title", "1/8" }, { "targetList", list } });
}

// The program's view in a window of its own, as main.qml holds it.
class Board
{
public:
    Board()
    {
        _view.rootContext()->setContextProperty(QStringLiteral("listModel"), &_model);
        _view.rootContext()->setContextProperty(QStringLiteral("controller"), &_controller);
        _model.setCategoryFilter(&_categoryFilter);
        _view.rootContext()->setContextProperty(QStringLiteral("categoryFilter"), &_categoryFilter);
        _view.resize(800, 600);
        QQmlComponent component(_view.engine());
        component.setData("import QtQuick 2.4\nimport \"qrc:/qml\"\nAppView {}\n", QUrl());
        _root.reset(qobject_cast<QQuickItem*>(component.create(_view.rootContext())));
        if (!_root)
            qWarning() << component.errorString();
        else
            _root->setParentItem(_view.contentItem());
        _view.show();
    }

    bool ready() { return _root && QTest::qWaitForWindowExposed(&_view); }
    ListModel& model() { return _model; }
    QQuickItem* part(const char* objectName) const { return _root->findChild<QQuickItem*>(QLatin1String(objectName)); }

    // The subtitle as the spectators see it: empty while its bar is hidden.
    QString shownSubtitle() const
    {
        const QQuickItem* bar = part("subtitleHeader");
        return bar->isVisible() ? bar->property("text").toString() : QString();
    }

    // Rows drawn in the free part of the screen, below the bars, each wholly; empty when
    // every row of the model is; otherwise what is wrong.
    QString rowsHidden() const
    {
        const QQuickItem* header = part("header");
        const QQuickItem* subtitle = part("subtitleHeader");
        qreal freeTop = header->mapRectToScene(QRectF(0, 0, header->width(), header->height())).bottom();
        if (subtitle->isVisible())
            freeTop = subtitle->mapRectToScene(QRectF(0, 0, subtitle->width(), subtitle->height())).bottom();
        const auto* list = part("scrollingList");
        const auto* content = list->property("contentItem").value<QQuickItem*>();
        int drawn = 0;
        for (const QQuickItem* row : content->childItems()) {
            // The rows are the delegates; the view keeps an item of its own among them.
            const QQmlContext* context = qmlContext(row);
            if (!context || !context->isValid())
                continue;
            const QRectF area = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
            if (row->height() <= 0 || area.bottom() <= 0 || area.top() >= _view.height())
                continue;
            if (area.top() < freeTop - 0.5 || area.bottom() > _view.height() + 0.5)
                return QStringLiteral("a row at %1..%2, the free area is %3..%4")
                    .arg(area.top())
                    .arg(area.bottom())
                    .arg(freeTop)
                    .arg(_view.height());
            ++drawn;
        }
        if (drawn != _model.rowCount())
            return QStringLiteral("%1 rows drawn of %2").arg(drawn).arg(_model.rowCount());
        return QString();
    }

private:
    CategoryFilter _categoryFilter;
    ListModel _model;
    Controller _controller;
    QQuickView _view;
    std::unique_ptr<QQuickItem> _root;
};

} // namespace

class TestStillBoard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyRowShows_data();
    void everyRowShows();
    void subtitleAfterStandingStill();
    void switchingBoardsLogsNoFault();
};

void TestStillBoard::initTestCase()
{
    ProgramIdentity::apply();
    previousHandler = qInstallMessageHandler(captureMessage);
}

void TestStillBoard::everyRowShows_data()
{
    QTest::addColumn<QJsonDocument>("document");
    QTest::addColumn<QStringList>("categories");
    QTest::newRow("position, one archer") << positionDocument(1) << QStringList();
    QTest::newRow("position, full screen") << positionDocument(19) << QStringList();
    QTest::newRow("ranking, two categories")
        << rankingDocument({ "Arc nu Hommes", "Poulies Dames" }, 3) << QStringList { "Arc nu Hommes", "Poulies Dames" };
    QTest::newRow("matches, two targets") << matchDocument(2) << QStringList();
}

// The demonstration content scrolls (its subtitle names its first category), then a
// document that fits arrives: the board stands still, shows every row below the header,
// and its subtitle names no category that is not in the document.
void TestStillBoard::everyRowShows()
{
    QFETCH(QJsonDocument, document);
    QFETCH(QStringList, categories);
    Board board;
    QVERIFY(board.ready());
    QVERIFY(board.model().scroll());
    QTRY_VERIFY_WITH_TIMEOUT(!board.shownSubtitle().isEmpty(), 10000);

    board.model().processJsonDocument(document);
    QVERIFY(!board.model().scroll());
    QTRY_COMPARE_WITH_TIMEOUT(board.rowsHidden(), QString(), 5000);
    QTest::qWait(200);
    QCOMPARE(board.rowsHidden(), QString());
    const QString subtitle = board.shownSubtitle();
    QVERIFY2(subtitle.isEmpty() || categories.contains(subtitle), qPrintable(subtitle));
}

// A board that stood still from its first row starts scrolling again with the same top
// row index: the subtitle names the new document's category, not one of before.
void TestStillBoard::subtitleAfterStandingStill()
{
    Board board;
    QVERIFY(board.ready());
    QVERIFY(board.model().scroll());
    QCOMPARE(board.shownSubtitle(), QStringLiteral("Arc classique Femmes"));
    board.model().processJsonDocument(positionDocument(2));
    QCOMPARE(board.shownSubtitle(), QString());
    board.model().processJsonDocument(rankingDocument({ "Poulies Dames", "Arc nu Hommes" }, 20));
    QVERIFY(board.model().scroll());
    QCOMPARE(board.shownSubtitle(), QStringLiteral("Poulies Dames"));
}

// Each switch between a scrolling and a still board resets the model while rows are being
// built; no warning may come of it.
void TestStillBoard::switchingBoardsLogsNoFault()
{
    Board board;
    QVERIFY(board.ready());
    capturedLog.clear();
    const QJsonDocument still = positionDocument(3);
    const QJsonDocument scrolling = rankingDocument({ "Arc classique Dames", "Arc nu Hommes" }, 20);
    for (int round = 0; round < 3; ++round) {
        board.model().processJsonDocument(still);
        QVERIFY(!board.model().scroll());
        QTest::qWait(300);
        board.model().processJsonDocument(scrolling);
        QVERIFY(board.model().scroll());
        QTest::qWait(300);
    }
    const QStringList faults = capturedLog.filter(QRegularExpression("DelegateModel|invalid context"));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

QTEST_MAIN(TestStillBoard)

#include "tst_stillboard.moc"
