/*
 * Checks how ticking categories on and off shapes the board, using the real list model wired to a
 * category filter over an isolated settings folder. Each case feeds fixture documents to the
 * model, changes ticks through the filter, and compares the resulting rows, flattened to "type
 * name" lines, with the expected ones. The filter learns category names from each document the
 * model processes, keeps its names and unticked names in the settings file, and asks the model to
 * rebuild from its last accepted document whenever a tick changes. Content can also be built apart
 * from being shown, and is rebuilt if ticks changed in between.
 */
#include "categoryfilter.h"
#include "fixturedocument.h"
#include "listmodel.h"
#include "testsettings.h"

#include <QAbstractItemModelTester>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

namespace
{

// Two running categories A (cut after the first archer) and B, one category C that does not
// run, and two team categories, one of which shares its name with B.
const char* const Ranking = R"({"dataType": "ranking", "volleyIndex": 0,
    "ranking": [
        {"categName": "A", "runningCateg": true, "cut": 1, "archerList": [
            {"rank": "1", "archer": {"name": "Ann"}}, {"rank": "2", "archer": {"name": "Amy"}}]},
        {"categName": "C", "runningCateg": false, "archerList": [{"archer": {"name": "Cid"}}]},
        {"categName": "B", "runningCateg": true, "archerList": [{"rank": "1", "archer": {"name": "Bob"}}]}],
    "team": {"T": [{"rank": 1, "name": "Team T"}], "B": [{"rank": 1, "name": "Team B"}]}})";

// Target 3 has no archer list, so with X ticked it gives only a blank row and its title row.
const char* const Matches = R"({"dataType": "matches", "title": "Finale", "targetList": [
    {"target": 1, "categ": "X", "archerList": [{"name": "X1"}, {"name": "X2"}]},
    {"target": 2, "categ": "Y", "archerList": [{"name": "Y1"}, {"name": "Y2"}]},
    {"target": 3, "categ": "X"}]})";

// The last archer has no category: it is never left out.
const char* const Positions = R"({"dataType": "position", "title": "DEPART 1", "archerList": [
    {"name": "P1", "categ": "P"}, {"name": "Q1", "categ": "Q"}, {"name": "P2", "categ": "P"},
    {"name": "N1"}]})";

// The content rows, one line each: the row type and, when the row has one, its name.
QStringList rows(const ListModel& model)
{
    // Every row, from 0 to rowCount, is flattened to one line, so a hidden category is seen as
    // rows that are absent, not as rows that are emptied.
    QStringList lines;
    for (int index = 0; index < model.rowCount(); ++index) {
        const QString type = model.rowData(index, RowModel::RowTypeRole).toString();
        const QString name = model.rowData(index, RowModel::NameRole).toString();
        lines << (name.isEmpty() ? type : type + QLatin1Char(' ') + name);
    }
    return lines;
}

// The list model with a filter, as the program wires them.
struct FilteredModel {
    // The filter is attached only in the constructor body, once both members are built; a
    // ListModel built without this call, like the unfiltered one in documentRows, is never
    // filtered.
    FilteredModel() { model.setCategoryFilter(&filter); }
    ListModel model;
    CategoryFilter filter;
};

// Reads the settings file directly, not through the program's own settings object, to see what was
// written to disk.
QStringList storedList(const QString& path, const char* key)
{
    return QSettings(path, QSettings::NativeFormat).value(QLatin1String(key)).toStringList();
}

} // namespace

class TestCategoryFilter : public QObject
{
    Q_OBJECT

private slots:
    void documentRows_data();
    void documentRows();
    void namesInOrderFirstSeen();
    void ticksSurviveRestart();
    void tickRebuildsFromLastDocument();
    void contentBuiltBeforeATickIsBuiltAgain();
    void unknownDocumentIsNotRemembered();
    void demonstrationContentListsNothing();
    void listIsBounded();
};

// Each case gives a document, the names to untick before it arrives, the rows expected, and
// whether the filter should report that nothing is shown.
void TestCategoryFilter::documentRows_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("nothingShown");

    const QStringList blockA { "blank", "categ A", "rank Ann", "cut", "rank Amy" };
    const QStringList blockB { "blank", "categ B", "rank Bob" };
    const QStringList teamB { "blank", "categ - B", "team Team B" };
    const QStringList teamT { "blank", "categ - T", "team Team T" };

    // All ticked: 5 rows for A, 3 for B, then the team sections, B before T, and nothing for C,
    // which does not run.
    QTest::newRow("ranking, all ticked") << QByteArray(Ranking) << QStringList() << blockA + blockB + teamB + teamT
                                         << false;
    QTest::newRow("ranking, a name the document lacks")
        << QByteArray(Ranking) << QStringList { "Z" } << blockA + blockB + teamB + teamT << false;
    QTest::newRow("ranking without A: heading, rows and cut line go")
        << QByteArray(Ranking) << QStringList { "A" } << blockB + teamB + teamT << false;
    QTest::newRow("ranking without B: its archers and its team section go")
        << QByteArray(Ranking) << QStringList { "B" } << blockA + teamT << false;
    QTest::newRow("ranking without the team category T")
        << QByteArray(Ranking) << QStringList { "T" } << blockA + blockB + teamB << false;
    QTest::newRow("ranking without the category that does not run")
        << QByteArray(Ranking) << QStringList { "C" } << blockA + blockB + teamB + teamT << false;
    // A, B and T unticked leave only C, which has no rows of its own, so the board is empty and
    // nothingShown is true.
    QTest::newRow("ranking with every category unticked")
        << QByteArray(Ranking) << QStringList { "A", "B", "T" } << QStringList() << true;
    QTest::newRow("ranking, only the category that does not run left")
        << QByteArray(Ranking) << QStringList { "B", "A", "T" } << QStringList() << true;

    const QStringList matchX1 { "blank", "title Cible 1 - X", "match X1", "match X2" };
    const QStringList matchY { "blank", "title Cible 2 - Y", "match Y1", "match Y2" };
    const QStringList matchX3 { "blank", "title Cible 3 - X" };
    // All ticked: 4 rows for target 1, 4 for target 2 and 2 for target 3, 10 rows in all.
    QTest::newRow("matches, all ticked") << QByteArray(Matches) << QStringList() << matchX1 + matchY + matchX3 << false;
    QTest::newRow("matches without X") << QByteArray(Matches) << QStringList { "X" } << matchY << false;
    QTest::newRow("matches without Y") << QByteArray(Matches) << QStringList { "Y" } << matchX1 + matchX3 << false;
    QTest::newRow("matches without X and Y")
        << QByteArray(Matches) << QStringList { "Y", "X" } << QStringList() << true;

    QTest::newRow("positions, all ticked")
        << QByteArray(Positions) << QStringList()
        << QStringList { "position P1", "position Q1", "position P2", "position N1" } << false;
    QTest::newRow("positions without P") << QByteArray(Positions) << QStringList { "P" }
                                         << QStringList { "position Q1", "position N1" } << false;
    QTest::newRow("positions without P and Q: the archer without category stays")
        << QByteArray(Positions) << QStringList { "P", "Q" } << QStringList { "position N1" } << false;
}

// The rows that the real model builds from a document with some categories unticked.
void TestCategoryFilter::documentRows()
{
    QFETCH(QByteArray, json);
    QFETCH(QStringList, hidden);
    QFETCH(QStringList, expected);
    QFETCH(bool, nothingShown);

    // The filter reads its stored ticks on creation, so each case needs its own empty settings
    // folder to start with every name ticked.
    IsolatedSettings settings;
    FilteredModel board;
    ListModel& model = board.model;
    CategoryFilter& filter = board.filter;
    // The tester checks every signal the model sends while it is filtered and rebuilt, and fails
    // the test on any inconsistency.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (const QString& name : qAsConst(hidden))
        filter.setShown(name, false);

    // Ticks are set before the document arrives, so the rows are built filtered from the start
    // rather than filtered afterwards.
    model.processJsonDocument(fixtureDocument(json));
    QCOMPARE(rows(model), expected);
    QCOMPARE(filter.nothingShown(), nothingShown);
    for (const QString& name : qAsConst(hidden))
        QVERIFY(!filter.isShown(name));

    // Ticking everything again gives the whole document back, from the last document alone.
    ListModel unfiltered;
    // A model with no filter gives the reference rows that showAll must bring back.
    unfiltered.processJsonDocument(fixtureDocument(json));
    filter.showAll();
    QCOMPARE(rows(model), rows(unfiltered));
    QVERIFY(!filter.nothingShown());
}

void TestCategoryFilter::namesInOrderFirstSeen()
{
    IsolatedSettings settings;
    FilteredModel board;
    ListModel& model = board.model;
    CategoryFilter& filter = board.filter;
    // The string form of the signal is needed by this QSignalSpy constructor; the spy counts one
    // emission for each document that adds names.
    QSignalSpy changes(&filter, SIGNAL(categoriesChanged(QStringList)));

    model.processJsonDocument(fixtureDocument(Matches));
    QCOMPARE(filter.categories(), (QStringList { "X", "Y" }));
    model.processJsonDocument(fixtureDocument(Ranking));
    model.processJsonDocument(fixtureDocument(Positions));
    // Ranking categories in array order, running or not, then the team categories.
    const QStringList all { "X", "Y", "A", "C", "B", "T", "P", "Q" };
    QCOMPARE(filter.categories(), all);
    // Matches, Ranking and Positions each add new names, giving 3 emissions.
    QCOMPARE(changes.count(), 3);
    QCOMPARE(changes.last().first().toStringList(), all);
    QCOMPARE(storedList(settings.filePath(), "categories"), all);

    // Names already listed change nothing and write nothing.
    model.processJsonDocument(fixtureDocument(Ranking));
    QCOMPARE(changes.count(), 3);
}

void TestCategoryFilter::ticksSurviveRestart()
{
    IsolatedSettings settings;
    {
        FilteredModel board;
        ListModel& model = board.model;
        CategoryFilter& filter = board.filter;
        model.processJsonDocument(fixtureDocument(Matches));
        // The spy starts after the Matches document, so only tick changes are counted; unticking X
        // a second time changes nothing and emits nothing.
        QSignalSpy hiddenChanges(&filter, SIGNAL(hiddenCategoriesChanged(QStringList)));
        filter.setShown(QStringLiteral("X"), false);
        filter.setShown(QStringLiteral("X"), false);
        QCOMPARE(hiddenChanges.count(), 1);
        QCOMPARE(storedList(settings.filePath(), "hiddenCategories"), QStringList { "X" });
    }

    // A second board over the same settings folder acts as a restart: the names and the unticked X
    // are read back before any document arrives.
    FilteredModel board;
    ListModel& model = board.model;
    CategoryFilter& filter = board.filter;
    QCOMPARE(filter.categories(), (QStringList { "X", "Y" }));
    QCOMPARE(filter.hiddenCategories(), QStringList { "X" });
    // A document without X, then X comes back: still unticked.
    model.processJsonDocument(fixtureDocument(Positions));
    model.processJsonDocument(fixtureDocument(Matches));
    QCOMPARE(rows(model), (QStringList { "blank", "title Cible 2 - Y", "match Y1", "match Y2" }));

    filter.setShown(QStringLiteral("X"), true);
    QCOMPARE(storedList(settings.filePath(), "hiddenCategories"), QStringList());
    // With X ticked again the last Matches document is rebuilt in full: 4 + 4 + 2 = 10 rows.
    QCOMPARE(rows(model).size(), 10);
}

void TestCategoryFilter::tickRebuildsFromLastDocument()
{
    IsolatedSettings settings;
    FilteredModel board;
    ListModel& model = board.model;
    CategoryFilter& filter = board.filter;
    model.processJsonDocument(fixtureDocument(Ranking));
    // A document changes the rows in place: any row signal counts as a rebuild.
    int rebuilds = 0;
    const auto rebuilt = [&] { ++rebuilds; };
    connect(&model, &ListModel::modelReset, this, rebuilt);
    connect(&model, &ListModel::dataChanged, this, rebuilt);
    connect(&model, &ListModel::rowsInserted, this, rebuilt);
    connect(&model, &ListModel::rowsRemoved, this, rebuilt);
    QSignalSpy titles(&model, SIGNAL(titleChanged(QString)));
    QSignalSpy nothing(&filter, SIGNAL(nothingShownChanged(bool)));
    // The board is rebuilt by the time the change is announced.
    QStringList rowsAtAnnouncement;
    // The rows are captured inside the slot, so the test checks that the model was rebuilt before
    // hiddenCategoriesChanged went out, not just some time after.
    connect(&filter, &CategoryFilter::hiddenCategoriesChanged, this, [&] { rowsAtAnnouncement = rows(model); });

    filter.setShown(QStringLiteral("A"), false);
    QCOMPARE(rowsAtAnnouncement.mid(0, 2), (QStringList { "blank", "categ B" }));
    QVERIFY(rebuilds >= 1);
    QCOMPARE(titles.count(), 1);
    // The title still comes from the ranking's volleyIndex 0, shown as "Volée 1", after the
    // rebuild.
    QCOMPARE(model.title(), QStringLiteral("Volée 1"));

    filter.setShown(QStringLiteral("B"), false);
    filter.setShown(QStringLiteral("T"), false);
    // A, B and T unticked leave only C, which does not run, so no row is left and nothingShown
    // goes true once.
    QCOMPARE(rows(model), QStringList());
    QCOMPARE(nothing.count(), 1);
    QCOMPARE(nothing.last().first().toBool(), true);

    filter.showAll();
    // showAll rebuilds all 14 rows: 5 for A, 3 for B, 3 each for teams B and T.
    QCOMPARE(rows(model).size(), 14);
    QCOMPARE(nothing.count(), 2);
    QCOMPARE(filter.hiddenCategories(), QStringList());
    const int rebuildsBefore = rebuilds;
    // With nothing unticked, showAll must not rebuild, so the rebuild count stays the same.
    filter.showAll();
    QCOMPARE(rebuilds, rebuildsBefore);
}

// Content is built where the document arrives, with the ticks of that moment; ticks changed
// before the main thread shows it must still hold.
void TestCategoryFilter::contentBuiltBeforeATickIsBuiltAgain()
{
    IsolatedSettings settings;
    FilteredModel board;
    ListModel& model = board.model;
    CategoryFilter& filter = board.filter;
    model.processJsonDocument(fixtureDocument(Positions));
    // contentOf builds rows for a document without showing them; the result remembers the ticks in
    // force when it was built.
    const BoardContent built = model.contentOf(fixtureDocument(Matches));
    QVERIFY(built.isCurrentFor(&filter));

    filter.setShown(QStringLiteral("X"), false);
    QVERIFY(!built.isCurrentFor(&filter));
    // The content was built with X ticked, so showing it builds it again with X unticked, and only
    // target 2 remains.
    model.showContent(built);
    QCOMPARE(rows(model), (QStringList { "blank", "title Cible 2 - Y", "match Y1", "match Y2" }));
    // After the content is shown, X and Y follow P and Q from the earlier Positions document.
    QCOMPARE(filter.categories(), (QStringList { "P", "Q", "X", "Y" }));

    // Built with the current ticks: shown as built.
    filter.setShown(QStringLiteral("Y"), false);
    model.showContent(model.contentOf(fixtureDocument(Matches)));
    QCOMPARE(rows(model), QStringList());
    QVERIFY(filter.nothingShown());
}

void TestCategoryFilter::unknownDocumentIsNotRemembered()
{
    IsolatedSettings settings;
    FilteredModel board;
    ListModel& model = board.model;
    CategoryFilter& filter = board.filter;
    model.processJsonDocument(fixtureDocument(Matches));
    // A dataType with a capital R and an empty document are not accepted: they add no names and do
    // not replace Matches as the document that rebuilds use.
    model.processJsonDocument(fixtureDocument(R"({"dataType": "Ranking", "ranking": [{"categName": "K"}]})"));
    model.processJsonDocument(QJsonDocument());
    QCOMPARE(filter.categories(), (QStringList { "X", "Y" }));

    filter.setShown(QStringLiteral("Y"), false);
    // The rebuild after unticking Y starts from Matches: title "Finale", targets 1 and 3, 4 + 2 =
    // 6 rows.
    QCOMPARE(model.title(), QStringLiteral("Finale"));
    QCOMPARE(rows(model).size(), 6);
}

void TestCategoryFilter::demonstrationContentListsNothing()
{
    IsolatedSettings settings;
    FilteredModel board;
    ListModel& model = board.model;
    CategoryFilter& filter = board.filter;
    QCOMPARE(filter.categories(), QStringList());
    // A tick before any document has been processed has no document to rebuild from, so no reset
    // happens and the 39 rows the model starts with stay.
    QSignalSpy resets(&model, SIGNAL(modelReset()));
    // No document received yet: a tick has nothing to rebuild.
    filter.setShown(QStringLiteral("A"), false);
    QCOMPARE(resets.count(), 0);
    QCOMPARE(model.rowCount(), 39);
}

void TestCategoryFilter::listIsBounded()
{
    IsolatedSettings settings;
    FilteredModel board;
    CategoryFilter& filter = board.filter;
    QJsonArray archers;
    // Five names more than the limit, K0 upward, all in one document.
    for (int k = 0; k < CategoryFilter::MaxCategories + 5; ++k)
        archers.append(QJsonObject { { "name", "n" }, { "categ", QStringLiteral("K%1").arg(k) } });
    // K1 is unticked before it is ever listed, so it is stored as hidden while the list of names
    // is still empty.
    filter.setShown(QStringLiteral("K1"), false);
    board.model.processJsonDocument(
        QJsonDocument(QJsonObject { { "dataType", "position" }, { "archerList", archers } }));

    const QStringList categories = filter.categories();
    QCOMPARE(categories.size(), int(CategoryFilter::MaxCategories));
    // The oldest ticked names made room; the unticked one stays listed.
    QCOMPARE(categories.mid(0, 2), (QStringList { "K1", "K6" }));
    QCOMPARE(categories.last(), QStringLiteral("K104"));
}

QTEST_MAIN(TestCategoryFilter)

#include "tst_categoryfilter.moc"
