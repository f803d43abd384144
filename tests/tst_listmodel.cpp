/*
 * Tests ListModel, the board's row model: the demonstration content it shows at start, the title
 * and rows each kind of document gives, the refusal of bad documents, in-place row updates, the
 * scroll decision that doubles the row sequence, and the row-height and advert settings it reads
 * from and writes to settings. Before every test function and data row, init gives the model fresh
 * isolated settings, and most tests wrap the model in QAbstractItemModelTester so that each signal
 * it emits is checked for consistency. The helpers render each row as a string built from its row
 * type and every valid role. A whole sequence can then be compared as a string list, and a view
 * can be rebuilt from the change signals alone.
 */
#include "fixturedocument.h"
#include "listmodel.h"
#include "rowdescription.h"
#include "testsettings.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QJsonDocument>
#include <QPoint>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>

namespace
{

// A position document with `count` archers: exactly `count` content rows.
QJsonDocument positionDocument(int count, const QString& title = QStringLiteral("DEPART 1"))
{
    // Each archer gets the name "Archer k" and the position "k+1" followed by A, so two documents
    // of the same count are identical row for row.
    QJsonArray archers;
    for (int k = 0; k < count; ++k) {
        QJsonObject archer;
        archer.insert(QStringLiteral("name"), QStringLiteral("Archer %1").arg(k));
        archer.insert(QStringLiteral("position"), QStringLiteral("%1A").arg(k + 1));
        archers.append(archer);
    }
    QJsonObject root;
    root.insert(QStringLiteral("dataType"), QStringLiteral("position"));
    root.insert(QStringLiteral("title"), title);
    root.insert(QStringLiteral("archerList"), archers);
    return QJsonDocument(root);
}

// Row at `index` of the displayed sequence, in the form of rowdescription.h.
QString describeAt(const ListModel& model, int index)
{
    // Gives "<invalid>" when the row type is not valid, for example at a negative index or past
    // the end of the sequence. Otherwise it lists the type, then "role=value" for each role from
    // NameRole to MatchMarker5Role that holds a valid value.
    const QVariant rowType = model.rowData(index, RowModel::RowTypeRole);
    if (!rowType.isValid())
        return QStringLiteral("<invalid>");
    QStringList parts { rowType.toString() };
    // The roles are walked as integers, so every role numbered between these two is included.
    for (int role = RowModel::NameRole; role <= RowModel::MatchMarker5Role; ++role) {
        const QVariant value = model.rowData(index, role);
        if (value.isValid())
            parts << QString::fromLatin1(RowModel::roleNames().value(role)) + QLatin1Char('=') + describeValue(value);
    }
    return parts.join(QLatin1Char(' '));
}

QStringList describeRange(const ListModel& model, int from, int to)
{
    // The range is half-open: from is included and to is not.
    QStringList rows;
    for (int index = from; index < to; ++index)
        rows << describeAt(model, index);
    return rows;
}

QStringList blanks(int count)
{
    // A blank row has no valid role besides its type, so describeAt renders it as the bare word
    // "blank".
    return QStringList(QVector<QString>(count, QStringLiteral("blank")).toList());
}

QString advertRow(int span, const QString& location = QString())
{
    // The advertBlock and advertFile tests compare this string with describeAt's output for the
    // banner row, where span and location are the only valid roles.
    return QStringLiteral("advert span=%1 location=\"%2\"").arg(span).arg(location);
}

} // namespace

class TestListModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void demonstrationContent();
    void storedRowHeightReadAfterDemoContent_data();
    void storedRowHeightReadAfterDemoContent();
    void demoFileFailures_data();
    void demoFileFailures();
    void demoFileOtherDocument();

    void titleRules_data();
    void titleRules();
    void refusedDocuments_data();
    void refusedDocuments();
    void identicalDocumentsChangeNoRow();
    void inPlaceChanges_data();
    void inPlaceChanges();

    void doubledSequence();
    void scrollBoundary_data();
    void scrollBoundary();
    void rowHeightStartsScrolling();
    void sameHeightTwice();
    void rowHeightBounds_data();
    void rowHeightBounds();
    void subtitle_data();
    void subtitle();

    void advertBlock_data();
    void advertBlock();
    void advertChangeDoesNotDecideScroll();
    void advertStepping_data();
    void advertStepping();
    void evenCountMadeOddWhenShown();
    void displayAdvertAlwaysCarriedOut();
    void advertFileAlwaysCarriedOut();
    void advertFileAtStart_data();
    void advertFileAtStart();

    void settingsOnDiskAndAcrossInstances();

private:
    std::unique_ptr<IsolatedSettings> _settings;
};

void TestListModel::init()
{
    // A fresh set of isolated settings for each test function and data row, so that stored
    // heights, counts and files from one case do not reach the next.
    _settings.reset(new IsolatedSettings);
}

void TestListModel::cleanup()
{
    // Drops the isolated settings after each test.
    _settings.reset();
}

void TestListModel::demonstrationContent()
{
    // The constructor logs while it builds the demonstration content, so the expected messages are
    // set up before the model exists. The surface is 39 × 30 = 1170, below the area of 9999, so
    // the model stays still.
    QTest::ignoreMessage(QtDebugMsg, "# rows: 39  rowHeight: 30  areaHeight: 9999  surface: 1170");
    QTest::ignoreMessage(QtDebugMsg, "It is scrolling => stop scroll !");
    ListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    QCOMPARE(model.title(), QStringLiteral("Écran de réglage"));
    QCOMPARE(model.rowCount(), 39);
    QCOMPARE(model.scroll(), false);
    QCOMPARE(model.rowHeight(), 30);
    QCOMPARE(model.subtitle(), QString());

    // Blocks start at each blank row.
    QList<int> blockSizes;
    QStringList headings;
    QStringList positions;
    QStringList ranks;
    QSet<bool> currentRounds;
    // Each blank row opens a new block. The QVERIFY fails if the sequence does not begin with a
    // blank row.
    for (int index = 0; index < model.rowCount(); ++index) {
        const QString rowType = model.rowData(index, RowModel::RowTypeRole).toString();
        if (rowType == QLatin1String("blank"))
            blockSizes << 0;
        QVERIFY(!blockSizes.isEmpty());
        ++blockSizes.last();
        if (rowType == QLatin1String("categ"))
            headings << model.rowData(index, RowModel::NameRole).toString();
        if (rowType == QLatin1String("rank")) {
            positions << model.rowData(index, RowModel::PositionRole).toString();
            ranks << model.rowData(index, RowModel::RankRole).toString();
            currentRounds << model.rowData(index, RowModel::CurrentRoundRole).toBool();
            QCOMPARE(model.rowData(index, RowModel::VolleyRole), QVariant(28));
            QCOMPARE(model.rowData(index, RowModel::ScoreRole), QVariant(236));
            QCOMPARE(model.rowData(index, RowModel::OverallScoreRole), QVariant(384));
        }
    }
    // The six blocks add up to 12 + 6 + 5 + 7 + 4 + 5 = 39 rows.
    QCOMPARE(blockSizes, (QList<int> { 12, 6, 5, 7, 4, 5 }));
    QCOMPARE(headings.size(), 6);
    // Only the last two of the six headings start with "- ".
    for (int k = 0; k < 6; ++k)
        QCOMPARE(headings.at(k).startsWith(QLatin1String("- ")), k >= 4);
    QCOMPARE(ranks.count(QStringLiteral("--")), 1);
    // The rank rows carry both values of the current-round flag.
    QCOMPARE(currentRounds.size(), 2);
    QStringList expectedPositions;
    // Positions run four to a target: k = 0 gives 1A, k = 3 gives 1D, k = 4 gives 2A, and the
    // last, k = 21, gives 6B.
    for (int k = 0; k < 22; ++k)
        expectedPositions << QString::number(k / 4 + 1) + QLatin1Char("ABCD"[k % 4]);
    QCOMPARE(positions, expectedPositions);
    // Five of the last nine rows have a description that contains "team ".
    QCOMPARE(describeRange(model, 30, 39).filter(QStringLiteral("team ")).size(), 5);
}

void TestListModel::storedRowHeightReadAfterDemoContent_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("rowHeight");

    // Stored heights outside the range that the step slots keep to are still taken as they stand;
    // only values that cannot be used fall back to 30.
    QTest::newRow("large height used unchanged") << QVariant(300) << 300;
    QTest::newRow("height below the step range used unchanged") << QVariant(3) << 3;
    QTest::newRow("text that is not a number gives the default") << QVariant(QStringLiteral("tall")) << 30;
    // No row can be drawn with these.
    QTest::newRow("zero gives the default") << QVariant(0) << 30;
    QTest::newRow("negative height gives the default") << QVariant(-20) << 30;
    QTest::newRow("a point gives the default") << QVariant(QPoint(1, 2)) << 30;
}

// The first decision runs with the initial height 30: 39 rows of 300 pixels would scroll.
void TestListModel::storedRowHeightReadAfterDemoContent()
{
    QFETCH(QVariant, stored);
    QFETCH(int, rowHeight);
    // The height is stored before the model is built, because the constructor reads it.
    _settings->store(QStringLiteral("rowHeight"), stored);
    ListModel model;
    QCOMPARE(model.rowHeight(), rowHeight);
    QCOMPARE(model.scroll(), false);
    QCOMPARE(model.rowCount(), 39);
}

void TestListModel::demoFileFailures_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("warning");

    // An empty content means no file is written, which produces the missing-file case.
    QTest::newRow("missing file") << QByteArray() << QStringLiteral("^Cannot open file$");
    QTest::newRow("not JSON") << QByteArray("{\"dataType\": ") << QStringLiteral("^Error while parsing json:  \\S.*$");
    QTest::newRow("empty file") << QByteArray("\n") << QStringLiteral("^Error while parsing json:  \\S.*$");
}

// A demonstration file that fails leaves the built-in content in place: no reset, no title signal,
// 39 rows and the setup title.
void TestListModel::demoFileFailures()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, warning);
    ListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(&model, &ListModel::modelReset);
    QSignalSpy titles(&model, &ListModel::titleChanged);

    QTemporaryDir dir;
    const QString fileName = dir.path() + QStringLiteral("/document.json");
    // Writes the file only when there is content.
    if (!content.isEmpty()) {
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // The warning is matched by a pattern because the parser's message text varies; "\\S.*"
    // requires some non-blank text after the two spaces.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    model.displayDemoContent(fileName);
    QCOMPARE(resets.count(), 0);
    QCOMPARE(titles.count(), 0);
    QCOMPARE(model.rowCount(), 39);
    QCOMPARE(model.title(), QStringLiteral("Écran de réglage"));
}

// A readable file holding any accepted document replaces the demonstration rows and title with
// that document's.
void TestListModel::demoFileOtherDocument()
{
    ListModel model;
    QTemporaryDir dir;
    const QString fileName = dir.path() + QStringLiteral("/document.json");
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(positionDocument(2, QStringLiteral("DEPART 2")).toJson());
    file.close();
    model.displayDemoContent(fileName);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.title(), QStringLiteral("DEPART 2"));
}

void TestListModel::titleRules_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("rows");

    // One running category with one empty archer gives three rows, as the first row below shows.
    const QByteArray ranking = R"(, "ranking": [{"runningCateg": true, "categName": "A", "archerList": [{}]}])";
    // The title shows the volley index plus one.
    QTest::newRow("volley index 0 is volley 1")
        << QByteArray(R"({"dataType": "ranking", "volleyIndex": 0)" + ranking + "}") << QStringLiteral("Volée 1") << 3;
    QTest::newRow("volley index 4") << QByteArray(R"({"dataType": "ranking", "volleyIndex": 4})")
                                    << QStringLiteral("Volée 5") << 0;
    // The largest int plus one is shown as 2147483648, so adding one must not wrap to a negative
    // number.
    QTest::newRow("largest volley index") << QByteArray(R"({"dataType": "ranking", "volleyIndex": 2147483647})")
                                          << QStringLiteral("Volée 2147483648") << 0;
    // With a volley index that is not a whole, non-negative int, a ranking keeps the setup title
    // already shown.
    const QString setup = QStringLiteral("Écran de réglage");
    QTest::newRow("fractional volley index")
        << QByteArray(R"({"dataType": "ranking", "volleyIndex": 2.5})") << setup << 0;
    QTest::newRow("volley index as text") << QByteArray(R"({"dataType": "ranking", "volleyIndex": "2"})") << setup << 0;
    QTest::newRow("negative volley index") << QByteArray(R"({"dataType": "ranking", "volleyIndex": -3})") << setup << 0;
    QTest::newRow("huge volley index") << QByteArray(R"({"dataType": "ranking", "volleyIndex": 1e30})") << setup << 0;
    QTest::newRow("ranking ignores its title member")
        << QByteArray(R"({"dataType": "ranking", "title": "Finale")" + ranking + "}") << setup << 3;
    // The team member adds three rows after the three ranking rows.
    QTest::newRow("ranking rows come before team rows")
        << QByteArray(R"({"dataType": "ranking", "volleyIndex": 1, "team": {"D": [{}]})" + ranking + "}")
        << QStringLiteral("Volée 2") << 6;
    QTest::newRow("position title") << QByteArray(R"({"dataType": "position", "title": "DEPART 2",
        "archerList": [{}, {}, {}]})")
                                    << QStringLiteral("DEPART 2") << 3;
    // Each kind has its own placeholder title: "DEPART ?" for a position document with no title,
    // and "ROUND ?" for matches whose title is not a string.
    QTest::newRow("position without title")
        << QByteArray(R"({"dataType": "position", "archerList": [{}]})") << QStringLiteral("DEPART ?") << 1;
    QTest::newRow("position with empty archer list empties the board")
        << QByteArray(R"({"dataType": "position", "title": "DEPART 3", "archerList": []})")
        << QStringLiteral("DEPART 3") << 0;
    // One target with two archers gives four rows.
    QTest::newRow("matches title") << QByteArray(R"({"dataType": "matches", "title": "1/8 de finale",
        "targetList": [{"archerList": [{}, {}]}]})")
                                   << QStringLiteral("1/8 de finale") << 4;
    QTest::newRow("matches with a number as title")
        << QByteArray(R"({"dataType": "matches", "title": 8})") << QStringLiteral("ROUND ?") << 0;
    QTest::newRow("matches without target list empties the board")
        << QByteArray(R"({"dataType": "matches", "title": "Finale"})") << QStringLiteral("Finale") << 0;
}

void TestListModel::titleRules()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, title);
    QFETCH(int, rows);

    ListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(&model, &ListModel::modelReset);
    QSignalSpy titles(&model, &ListModel::titleChanged);
    QSignalSpy scrolls(&model, &ListModel::scrollChanged);

    // The decision logs the surface as rows × 30: for the matches row, 4 × 30 = 120.
    QTest::ignoreMessage(QtDebugMsg,
        qPrintable(
            QStringLiteral("# rows: %1  rowHeight: 30  areaHeight: 9999  surface: %2").arg(rows).arg(rows * 30)));
    model.processJsonDocument(fixtureDocument(json));
    QCOMPARE(model.title(), title);
    QCOMPARE(model.rowCount(), rows);
    // The rows change in place (see inPlaceChanges).
    QCOMPARE(resets.count(), 0);
    // The title is announced exactly once per document, even when it equals the setup title
    // already shown.
    QCOMPARE(titles.count(), 1);
    QCOMPARE(titles.at(0).at(0).toString(), title);
    QCOMPARE(scrolls.count(), 0);
}

void TestListModel::refusedDocuments_data()
{
    QTest::addColumn<QJsonDocument>("refused");
    QTest::addColumn<QString>("log");

    // A null document, an empty object and an array root are all reported as an empty root object.
    QTest::newRow("null document") << QJsonDocument() << QStringLiteral("Root object is empty");
    QTest::newRow("empty object") << fixtureDocument("{}") << QStringLiteral("Root object is empty");
    QTest::newRow("array root") << fixtureDocument(R"([{"dataType": "position"}])")
                                << QStringLiteral("Root object is empty");
    QTest::newRow("capitalised type") << fixtureDocument(R"({"dataType": "Ranking", "volleyIndex": 2})")
                                      << QStringLiteral("unknown document type:  \"Ranking\"");
    QTest::newRow("unknown type") << fixtureDocument(R"({"dataType": "team", "team": {"A": [{}]}})")
                                  << QStringLiteral("unknown document type:  \"team\"");
    // A non-string type is logged as an empty name, the same as a missing type.
    QTest::newRow("type is a number") << fixtureDocument(R"({"dataType": 3})")
                                      << QStringLiteral("unknown document type:  \"\"");
    QTest::newRow("type missing") << fixtureDocument(R"({"title": "DEPART 1", "archerList": [{}]})")
                                  << QStringLiteral("unknown document type:  \"\"");
}

// A refused document leaves rows and title as they were; the next valid one is taken in.
void TestListModel::refusedDocuments()
{
    QFETCH(QJsonDocument, refused);
    QFETCH(QString, log);

    ListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // A four-archer position document titled "DEPART 1" sets the state that the refused document
    // must leave alone.
    model.processJsonDocument(positionDocument(4));
    const QStringList rowsBefore = describeRange(model, 0, model.rowCount());
    QSignalSpy resets(&model, &ListModel::modelReset);
    QSignalSpy titles(&model, &ListModel::titleChanged);
    QSignalSpy scrolls(&model, &ListModel::scrollChanged);

    QTest::ignoreMessage(QtDebugMsg, qPrintable(log));
    model.processJsonDocument(refused);
    QCOMPARE(describeRange(model, 0, model.rowCount()), rowsBefore);
    QCOMPARE(model.title(), QStringLiteral("DEPART 1"));
    QCOMPARE(resets.count(), 0);
    QCOMPARE(titles.count(), 0);
    QCOMPARE(scrolls.count(), 0);

    // The following two-archer document shrinks the list from four rows to two with a single
    // removal, not a reset.
    QSignalSpy removals(&model, &ListModel::rowsRemoved);
    model.processJsonDocument(positionDocument(2, QStringLiteral("DEPART 2")));
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.title(), QStringLiteral("DEPART 2"));
    QCOMPARE(resets.count(), 0);
    QCOMPARE(removals.count(), 1);
    QCOMPARE(titles.count(), 1);
}

// The second of two identical documents changes no row; each still announces its title.
void TestListModel::identicalDocumentsChangeNoRow()
{
    ListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.processJsonDocument(positionDocument(3));
    QSignalSpy resets(&model, &ListModel::modelReset);
    QSignalSpy changes(&model, &ListModel::dataChanged);
    QSignalSpy insertions(&model, &ListModel::rowsInserted);
    QSignalSpy removals(&model, &ListModel::rowsRemoved);
    QSignalSpy titles(&model, &ListModel::titleChanged);
    // The same four signals are watched as in inPlaceChanges; with identical content all of them
    // stay silent except the title.
    model.processJsonDocument(positionDocument(3));
    QCOMPARE(resets.count(), 0);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(insertions.count(), 0);
    QCOMPARE(removals.count(), 0);
    QCOMPARE(titles.count(), 1);
    QCOMPARE(model.rowCount(), 3);
}

void TestListModel::inPlaceChanges_data()
{
    // The row data compares a model moved from before to after against a model built straight from
    // after.
    QTest::addColumn<QJsonDocument>("before");
    QTest::addColumn<QJsonDocument>("after");
    QTest::addColumn<bool>("scroll");
    // Per copy of the displayed sequence: rows inserted (above 0) or removed (below 0), and
    // the first and last row announced as changed (-1: none).
    QTest::addColumn<int>("inserted");
    QTest::addColumn<int>("firstChanged");
    QTest::addColumn<int>("lastChanged");

    // Rows: blank, heading, then archers a, b and c at rows 2 to 4. In scoresB, rows 3 and 4 swap
    // b and c and change c's total, so only rows 3 to 4 are announced as changed.
    const QJsonDocument scoresA
        = fixtureDocument(R"({"dataType":"ranking","ranking":[{"runningCateg":true,"categName":"A",
        "archerList":[{"rank":"1","archer":{"name":"a","total":30}},{"rank":"2","archer":{"name":"b","total":20}},
        {"rank":"3","archer":{"name":"c","total":10}}]}]})");
    const QJsonDocument scoresB
        = fixtureDocument(R"({"dataType":"ranking","ranking":[{"runningCateg":true,"categName":"A",
        "archerList":[{"rank":"1","archer":{"name":"a","total":30}},{"rank":"2","archer":{"name":"c","total":25}},
        {"rank":"3","archer":{"name":"b","total":20}}]}]})");
    const QJsonDocument matches
        = fixtureDocument(R"({"dataType":"matches","targetList":[{"target":1,"archerList":[{},{}]}]})");
    for (bool scroll : { false, true }) {
        const char* const how = scroll ? ", scrolling" : ", still";
        QTest::newRow(qPrintable(QStringLiteral("new scores%1").arg(how)))
            << scoresA << scoresB << scroll << 0 << 3 << 4;
        // Three to five archers: the first three rows are identical, so two rows are inserted and
        // none change.
        QTest::newRow(qPrintable(QStringLiteral("more archers%1").arg(how)))
            << positionDocument(3) << positionDocument(5) << scroll << 2 << -1 << -1;
        // Five to two archers: three rows are removed.
        QTest::newRow(qPrintable(QStringLiteral("fewer archers%1").arg(how)))
            << positionDocument(5) << positionDocument(2) << scroll << -3 << -1 << -1;
        // Five position rows become the four rows of one target with two archers: one row is
        // removed and rows 0 to 3 change.
        QTest::newRow(qPrintable(QStringLiteral("other kinds of row%1").arg(how)))
            << positionDocument(5) << matches << scroll << -1 << 0 << 3;
        // Zero to four archers: four rows are inserted and none change.
        QTest::newRow(qPrintable(QStringLiteral("from nothing%1").arg(how)))
            << positionDocument(0) << positionDocument(4) << scroll << 4 << -1 << -1;
    }
}

// A document replaces the rows position by position, in both copies while the board scrolls:
// what the view ends up with is exactly what a reset to the new document would give.
void TestListModel::inPlaceChanges()
{
    QFETCH(QJsonDocument, before);
    QFETCH(QJsonDocument, after);
    QFETCH(bool, scroll);
    QFETCH(int, inserted);
    QFETCH(int, firstChanged);
    QFETCH(int, lastChanged);

    // The banner is on, so its rows follow the content and must come through the change unharmed.
    _settings->store(QStringLiteral("displayAdvert"), true);
    ListModel expected;
    // An area of 0 makes any content scroll, while 9999 keeps it still. This model is built
    // straight from the new document and serves as the reference.
    expected.setScrollAreaHeight(scroll ? 0 : 9999);
    expected.processJsonDocument(after);

    ListModel model;
    model.setScrollAreaHeight(scroll ? 0 : 9999);
    model.processJsonDocument(before);
    QCOMPARE(model.scroll(), scroll);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(&model, &ListModel::modelReset);
    QSignalSpy changes(&model, &ListModel::dataChanged);
    QSignalSpy insertions(&model, &ListModel::rowsInserted);
    QSignalSpy removals(&model, &ListModel::rowsRemoved);
    // The view's own picture of the sequence, kept up to date from the signals alone.
    QStringList view = describeRange(model, 0, model.rowCount());
    // Each inserted row is read from the model as soon as it is announced, as a view would read
    // it.
    connect(&model, &ListModel::rowsInserted, this, [&](const QModelIndex&, int first, int last) {
        for (int row = first; row <= last; ++row)
            view.insert(row, describeAt(model, row));
    });
    connect(&model, &ListModel::rowsRemoved, this,
        [&](const QModelIndex&, int first, int last) { view.erase(view.begin() + first, view.begin() + last + 1); });
    connect(&model, &ListModel::dataChanged, this, [&](const QModelIndex& first, const QModelIndex& last) {
        for (int row = first.row(); row <= last.row(); ++row)
            view[row] = describeAt(model, row);
    });

    model.processJsonDocument(after);
    QCOMPARE(resets.count(), 0);
    QCOMPARE(model.scroll(), scroll);
    const QStringList target = describeRange(expected, 0, expected.rowCount());
    QCOMPARE(describeRange(model, 0, model.rowCount()), target);
    QCOMPARE(view, target);

    // While scrolling, each change is announced once for each of the two copies.
    const int copies = scroll ? 2 : 1;
    QCOMPARE(insertions.count(), inserted > 0 ? copies : 0);
    QCOMPARE(removals.count(), inserted < 0 ? copies : 0);
    QCOMPARE(changes.count(), firstChanged >= 0 ? copies : 0);
    if (firstChanged >= 0) {
        // Only the first range is checked; it gives the rows in the first copy.
        QCOMPARE(changes.at(0).at(0).toModelIndex().row(), firstChanged);
        QCOMPARE(changes.at(0).at(1).toModelIndex().row(), lastChanged);
    }
}

void TestListModel::doubledSequence()
{
    _settings->store(QStringLiteral("displayAdvert"), true);
    // Three position rows plus six banner rows give nine rows.
    ListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.processJsonDocument(positionDocument(3));
    QCOMPARE(model.scroll(), false);
    QCOMPARE(model.rowCount(), 9);
    // Not asked for by the view, but answered from the first copy.
    QCOMPARE(describeAt(model, 9), describeAt(model, 0));

    QSignalSpy resets(&model, &ListModel::modelReset);
    QSignalSpy insertions(&model, &ListModel::rowsInserted);
    QSignalSpy scrolls(&model, &ListModel::scrollChanged);
    int rowCountWhenSignalled = -1;
    connect(&model, &ListModel::scrollChanged, this, [&] { rowCountWhenSignalled = model.rowCount(); });
    QTest::ignoreMessage(QtDebugMsg, "It is NOT scrolling => go scroll !");
    // The surface is 9 × 30 = 270, one pixel above 269, so the model starts scrolling.
    model.setScrollAreaHeight(269);
    QCOMPARE(model.scroll(), true);
    QCOMPARE(scrolls.count(), 1);
    QCOMPARE(scrolls.at(0).at(0).toBool(), true);
    // The height's own reset; the second copy comes as rows inserted after the first.
    QCOMPARE(resets.count(), 1);
    QCOMPARE(insertions.count(), 1);
    // The second copy fills rows 9 to 17.
    QCOMPARE(insertions.at(0).at(1).toInt(), 9);
    QCOMPARE(insertions.at(0).at(2).toInt(), 17);
    // The scroll signal comes after the insertion, so the count is already doubled when it fires.
    QCOMPARE(rowCountWhenSignalled, 18);
    QCOMPARE(model.rowCount(), 18);

    const QStringList firstCopy = describeRange(model, 0, 9);
    QCOMPARE(firstCopy.mid(0, 3).filter(QRegularExpression(QStringLiteral("^position "))).size(), 3);
    // Banner layout for count 5: three blanks, the banner row, then two blanks.
    QCOMPARE(firstCopy.mid(3), blanks(3) + QStringList { advertRow(5) } + blanks(2));
    QCOMPARE(describeRange(model, 9, 18), firstCopy);
    // Index 18, one past the doubled sequence, and index -1 are both invalid.
    QCOMPARE(describeAt(model, 18), QStringLiteral("<invalid>"));
    QCOMPARE(describeAt(model, -1), QStringLiteral("<invalid>"));
    QVERIFY(!model.data(model.index(18, 0), RowModel::RowTypeRole).isValid());
    // Row 17 is the last blank of the second copy, with no span. Row 15 = 9 + 6 is the banner row
    // in that copy.
    QCOMPARE(model.data(model.index(17, 0), RowModel::SpanRole), QVariant());
    QCOMPARE(model.data(model.index(15, 0), RowModel::SpanRole), QVariant(5));
    QCOMPARE(model.roleNames(), RowModel::roleNames());
}

void TestListModel::scrollBoundary_data()
{
    QTest::addColumn<int>("areaHeight");
    QTest::addColumn<bool>("scroll");

    // Three rows of 30 give a surface of 90; the model scrolls only when the surface is strictly
    // greater than the area.
    QTest::newRow("area one pixel higher than the surface") << 91 << false;
    QTest::newRow("surface equal to the area does not scroll") << 90 << false;
    QTest::newRow("surface one pixel above the area scrolls") << 89 << true;
    QTest::newRow("no area at all") << 0 << true;
}

void TestListModel::scrollBoundary()
{
    QFETCH(int, areaHeight);
    QFETCH(bool, scroll);

    ListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.processJsonDocument(positionDocument(3));
    QSignalSpy resets(&model, &ListModel::modelReset);
    QSignalSpy insertions(&model, &ListModel::rowsInserted);
    QSignalSpy scrolls(&model, &ListModel::scrollChanged);

    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("setScrollAreaHeight= %1").arg(areaHeight)));
    QTest::ignoreMessage(QtDebugMsg,
        qPrintable(QStringLiteral("# rows: 3  rowHeight: 30  areaHeight: %1  surface: 90").arg(areaHeight)));
    model.setScrollAreaHeight(areaHeight);
    QCOMPARE(model.scroll(), scroll);
    QCOMPARE(model.rowCount(), scroll ? 6 : 3);
    QCOMPARE(scrolls.count(), scroll ? 1 : 0);
    // Each height report resets the model once, whether or not the scroll state changes.
    QCOMPARE(resets.count(), 1);
    QCOMPARE(insertions.count(), scroll ? 1 : 0);

    // A new document runs the decision again with the same area.
    model.processJsonDocument(positionDocument(2));
    // Two rows give a surface of 60, so only the zero area still scrolls.
    QCOMPARE(model.scroll(), areaHeight < 60);
}

void TestListModel::rowHeightStartsScrolling()
{
    ListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Twenty rows of 30 give a surface of 600, equal to the area, so the model stands still.
    model.processJsonDocument(positionDocument(20));
    model.setScrollAreaHeight(600);
    QCOMPARE(model.scroll(), false);

    QSignalSpy resets(&model, &ListModel::modelReset);
    QSignalSpy insertions(&model, &ListModel::rowsInserted);
    QSignalSpy removals(&model, &ListModel::rowsRemoved);
    QSignalSpy scrolls(&model, &ListModel::scrollChanged);
    QSignalSpy heights(&model, &ListModel::rowHeightChanged);
    QTest::ignoreMessage(QtDebugMsg, "# rows: 20  rowHeight: 31  areaHeight: 600  surface: 620");
    // Raising the height to 31 makes the surface 620, which is above 600. The second copy arrives
    // as inserted rows, not as a reset.
    model.incRowHeight();
    QCOMPARE(model.rowHeight(), 31);
    QCOMPARE(heights.count(), 1);
    QCOMPARE(heights.at(0).at(0).toInt(), 31);
    QCOMPARE(model.scroll(), true);
    QCOMPARE(scrolls.count(), 1);
    QCOMPARE(resets.count(), 0);
    QCOMPARE(insertions.count(), 1);
    QCOMPARE(model.rowCount(), 40);

    QTest::ignoreMessage(QtDebugMsg, "It is scrolling => stop scroll !");
    // Back at 30 the surface equals the area again, so the rows of the second copy, 20 to 39, are
    // removed.
    model.decRowHeight();
    QCOMPARE(model.scroll(), false);
    QCOMPARE(scrolls.count(), 2);
    QCOMPARE(scrolls.at(1).at(0).toBool(), false);
    QCOMPARE(resets.count(), 0);
    QCOMPARE(removals.count(), 1);
    QCOMPARE(removals.at(0).at(1).toInt(), 20);
    QCOMPARE(removals.at(0).at(2).toInt(), 39);
    QCOMPARE(model.rowCount(), 20);
}

void TestListModel::sameHeightTwice()
{
    ListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(&model, &ListModel::modelReset);
    QSignalSpy scrolls(&model, &ListModel::scrollChanged);
    // 39 demonstration rows × 30 = 1170 is above 500, so the first report starts scrolling, with
    // 78 rows. The repeated report resets again but does not change the scroll state.
    model.setScrollAreaHeight(500);
    model.setScrollAreaHeight(500);
    // One reset per report; the scrolling starts with rows inserted.
    QCOMPARE(resets.count(), 2);
    QCOMPARE(scrolls.count(), 1);
    QCOMPARE(model.rowCount(), 78);
}

void TestListModel::rowHeightBounds_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("increase");
    QTest::addColumn<int>("rowHeight");

    // The steps keep the height within 15 to 150. Outside that range a step toward it is still
    // made, while a step away from it is refused.
    QTest::newRow("down at 15 stays") << 15 << false << 15;
    QTest::newRow("down at 16") << 16 << false << 15;
    QTest::newRow("up at 150 stays") << 150 << true << 150;
    QTest::newRow("up at 149") << 149 << true << 150;
    QTest::newRow("up above the range stays") << 200 << true << 200;
    QTest::newRow("down above the range steps by one") << 200 << false << 199;
    QTest::newRow("up below the range steps by one") << 3 << true << 4;
    QTest::newRow("down below the range stays") << 3 << false << 3;
}

void TestListModel::rowHeightBounds()
{
    QFETCH(int, stored);
    QFETCH(bool, increase);
    QFETCH(int, rowHeight);

    _settings->store(QStringLiteral("rowHeight"), stored);
    ListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowHeight(), stored);
    QSignalSpy heights(&model, &ListModel::rowHeightChanged);
    QSignalSpy resets(&model, &ListModel::modelReset);
    if (increase)
        model.incRowHeight();
    else
        model.decRowHeight();
    QCOMPARE(model.rowHeight(), rowHeight);
    // The height signal fires only when the value actually changes. The new value is on disk
    // either way, and no reset happens.
    QCOMPARE(heights.count(), rowHeight == stored ? 0 : 1);
    QCOMPARE(_settings->onDisk(QStringLiteral("rowHeight")).toInt(), rowHeight);
    QCOMPARE(resets.count(), 0);
}

void TestListModel::subtitle_data()
{
    QTest::addColumn<bool>("scroll");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<int>("emitted");

    // Rows: blank, A, rank, blank, B, rank. The subtitle starts at "B".
    for (bool scroll : { false, true }) {
        const char* mode = scroll ? "scrolling" : "standing";
        // The subtitle comes from the row after the index: index 0 looks at row 1, heading A. It
        // also wraps within twice the row count: index 5 looks at row 6, which maps to row 0, a
        // blank, and index 6 maps to row 1, heading A.
        QTest::addRow("%s: heading under the bar", mode) << scroll << 0 << "A" << 1;
        QTest::addRow("%s: same heading again is emitted", mode) << scroll << 3 << "B" << 1;
        QTest::addRow("%s: archer row changes nothing", mode) << scroll << 1 << "B" << 0;
        QTest::addRow("%s: blank row empties it", mode) << scroll << 2 << "" << 1;
        QTest::addRow("%s: top row before the list", mode) << scroll << -1 << "" << 1;
        QTest::addRow("%s: last distinct row looks at the first row", mode) << scroll << 5 << "" << 1;
        QTest::addRow("%s: second copy maps to the first", mode) << scroll << 6 << "A" << 1;
        // Index 11 would look at row 12, past twice the six rows, so nothing happens.
        QTest::addRow("%s: beyond twice the rows changes nothing", mode) << scroll << 11 << "B" << 0;
        // At the largest int, looking one row further must not wrap around to a valid row.
        QTest::addRow("%s: far beyond changes nothing", mode) << scroll << 2147483647 << "B" << 0;
        QTest::addRow("%s: far before changes nothing", mode) << scroll << -5 << "B" << 0;
    }
}

void TestListModel::subtitle()
{
    QFETCH(bool, scroll);
    QFETCH(int, index);
    QFETCH(QString, subtitle);
    QFETCH(int, emitted);

    ListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.processJsonDocument(fixtureDocument(R"({"dataType": "ranking", "ranking": [
        {"runningCateg": true, "categName": "A", "archerList": [{}]},
        {"runningCateg": true, "categName": "B", "archerList": [{}]}]})"));
    QCOMPARE(model.rowCount(), 6);
    // Six rows make a surface of 180: an area of 10 scrolls, an area of 1000 does not.
    model.setScrollAreaHeight(scroll ? 10 : 1000);
    QCOMPARE(model.scroll(), scroll);
    // Index 3 looks at row 4, heading B, which sets the starting subtitle that the unchanged cases
    // expect.
    model.setCurrentRowIndex(3);
    QCOMPARE(model.subtitle(), QStringLiteral("B"));

    QSignalSpy subtitles(&model, &ListModel::subtitleChanged);
    QSignalSpy resets(&model, &ListModel::modelReset);
    model.setCurrentRowIndex(index);
    QCOMPARE(model.subtitle(), subtitle);
    QCOMPARE(subtitles.count(), emitted);
    if (emitted)
        QCOMPARE(subtitles.at(0).at(0).toString(), subtitle);
    QCOMPARE(resets.count(), 0);

    // A new document leaves the subtitle alone.
    model.processJsonDocument(positionDocument(2));
    QCOMPARE(model.subtitle(), subtitle);
}

void TestListModel::advertBlock_data()
{
    QTest::addColumn<QVariant>("storedDisplay");
    QTest::addColumn<QVariant>("storedCount");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("first run: banner off") << QVariant() << QVariant() << 5 << QStringList();
    // The banner takes count + 1 rows: (count + 1) / 2 blanks, the banner row, then (count - 1) /
    // 2 blanks. Count 5 gives 3 + 1 + 2.
    QTest::newRow("banner on, default count 5")
        << QVariant(true) << QVariant() << 5 << blanks(3) + QStringList { advertRow(5) } + blanks(2);
    QTest::newRow("banner on, count 7") << QVariant(true) << QVariant(7) << 7
                                        << blanks(4) + QStringList { advertRow(7) } + blanks(3);
    // With the banner shown, an even stored count is raised by one.
    QTest::newRow("stored even count 6 shown as 7")
        << QVariant(true) << QVariant(6) << 7 << blanks(4) + QStringList { advertRow(7) } + blanks(3);
    QTest::newRow("count 1") << QVariant(true) << QVariant(1) << 1 << blanks(1) + QStringList { advertRow(1) };
    // A zero, negative or text count falls back to 5.
    QTest::newRow("count 0 gives the default")
        << QVariant(true) << QVariant(0) << 5 << blanks(3) + QStringList { advertRow(5) } + blanks(2);
    QTest::newRow("negative count gives the default")
        << QVariant(true) << QVariant(-4) << 5 << blanks(3) + QStringList { advertRow(5) } + blanks(2);
    // With the banner off, the even count is kept as stored.
    QTest::newRow("banner off keeps an even count") << QVariant(false) << QVariant(6) << 6 << QStringList();
    QTest::newRow("count stored as text gives the default") << QVariant(true) << QVariant(QStringLiteral("big")) << 5
                                                            << blanks(3) + QStringList { advertRow(5) } + blanks(2);
}

void TestListModel::advertBlock()
{
    QFETCH(QVariant, storedDisplay);
    QFETCH(QVariant, storedCount);
    QFETCH(int, count);
    QFETCH(QStringList, rows);

    if (storedDisplay.isValid())
        _settings->store(QStringLiteral("displayAdvert"), storedDisplay);
    if (storedCount.isValid())
        _settings->store(QStringLiteral("advertLineCount"), storedCount);
    ListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.advertLineCount(), count);
    QCOMPARE(model.displayAdvert(), storedDisplay.toBool());
    // The banner rows follow the 39 demonstration rows.
    QCOMPARE(model.rowCount(), 39 + rows.size());
    QCOMPARE(describeRange(model, 39, model.rowCount()), rows);
    // The count made odd in memory is not written back.
    QCOMPARE(_settings->onDisk(QStringLiteral("advertLineCount")),
        storedCount.isValid() ? QVariant(storedCount.toString()) : QVariant(QStringLiteral("<absent>")));
}

// Showing the banner when the content just fits leaves the board standing until the next
// decision.
void TestListModel::advertChangeDoesNotDecideScroll()
{
    ListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Ten rows of 30 exactly fill the area of 300, so the board stands still.
    model.processJsonDocument(positionDocument(10));
    model.setScrollAreaHeight(300);
    QSignalSpy scrolls(&model, &ListModel::scrollChanged);
    QSignalSpy resets(&model, &ListModel::modelReset);
    // The six banner rows bring the sequence to 16 rows, well above the area, yet no scroll
    // decision is made.
    model.setDisplayAdvert(true);
    QCOMPARE(resets.count(), 1);
    QCOMPARE(model.rowCount(), 16);
    QCOMPARE(model.scroll(), false);
    QCOMPARE(scrolls.count(), 0);
    // The next document decides again: 16 rows scroll, and the doubled sequence has 32.
    model.processJsonDocument(positionDocument(10));
    QCOMPARE(model.scroll(), true);
    QCOMPARE(model.rowCount(), 32);
}

void TestListModel::advertStepping_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("emitted");

    // The count moves by two between 5 and 31. A step is refused only at or past the bound, so an
    // even count steps past it: 6 goes down to 4 and 30 goes up to 32.
    QTest::newRow("down at 5 stays") << 5 << -1 << 5 << QList<int>();
    QTest::newRow("down at 7") << 7 << -1 << 5 << QList<int> { 5 };
    QTest::newRow("up at 31 stays") << 31 << 1 << 31 << QList<int>();
    QTest::newRow("up at 29") << 29 << 1 << 31 << QList<int> { 31 };
    QTest::newRow("up from 5 stops at 31")
        << 5 << 20 << 31 << QList<int> { 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31 };
    QTest::newRow("down from 9 stops at 5") << 9 << -5 << 5 << QList<int> { 7, 5 };
    QTest::newRow("down from 6 reaches 4") << 6 << -1 << 4 << QList<int> { 4 };
    QTest::newRow("up at 30 reaches 32") << 30 << 1 << 32 << QList<int> { 32 };
}

void TestListModel::advertStepping()
{
    QFETCH(int, stored);
    QFETCH(int, steps);
    QFETCH(int, count);
    QFETCH(QList<int>, emitted);

    _settings->store(QStringLiteral("advertLineCount"), stored);
    ListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy counts(&model, &ListModel::advertLineCountChanged);
    QSignalSpy resets(&model, &ListModel::modelReset);
    for (int k = 0; k < qAbs(steps); ++k) {
        if (steps > 0)
            model.incAdvertLineCount();
        else
            model.decAdvertLineCount();
    }
    QCOMPARE(model.advertLineCount(), count);
    QList<int> values;
    for (const QList<QVariant>& arguments : qAsConst(counts))
        values << arguments.at(0).toInt();
    QCOMPARE(values, emitted);
    // Each change in the count resets the model once.
    QCOMPARE(resets.count(), emitted.size());
    QCOMPARE(_settings->onDisk(QStringLiteral("advertLineCount")).toInt(), count);
}

void TestListModel::evenCountMadeOddWhenShown()
{
    _settings->store(QStringLiteral("advertLineCount"), 6);
    ListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy counts(&model, &ListModel::advertLineCountChanged);
    QSignalSpy displays(&model, &ListModel::displayAdvertChanged);

    // An even count keeps stepping by two while the banner is off: 6 becomes 8, and 8 is stored.
    model.incAdvertLineCount();
    QCOMPARE(model.advertLineCount(), 8);
    QCOMPARE(counts.count(), 1);
    QCOMPARE(counts.at(0).at(0).toInt(), 8);
    QCOMPARE(_settings->onDisk(QStringLiteral("advertLineCount")).toInt(), 8);

    // Showing the banner raises the count to 9 in memory without a count signal, while the disk
    // keeps 8. The layout then has 5 blanks, the banner row and 4 blanks.
    model.setDisplayAdvert(true);
    QCOMPARE(model.advertLineCount(), 9);
    QCOMPARE(counts.count(), 1);
    QCOMPARE(displays.count(), 1);
    QCOMPARE(_settings->onDisk(QStringLiteral("advertLineCount")).toInt(), 8);
    QCOMPARE(describeRange(model, 39, model.rowCount()), blanks(5) + QStringList { advertRow(9) } + blanks(4));

    // Back on the odd steps once the count changes through the slots.
    model.incAdvertLineCount();
    QCOMPARE(model.advertLineCount(), 11);
    QCOMPARE(counts.count(), 2);
    QCOMPARE(_settings->onDisk(QStringLiteral("advertLineCount")).toInt(), 11);
}

void TestListModel::displayAdvertAlwaysCarriedOut()
{
    ListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy displays(&model, &ListModel::displayAdvertChanged);
    QSignalSpy resets(&model, &ListModel::modelReset);
    // Setting the same value twice still signals and resets twice. The 39 demonstration rows plus
    // the 6 banner rows make 45.
    model.setDisplayAdvert(true);
    model.setDisplayAdvert(true);
    QCOMPARE(displays.count(), 2);
    QCOMPARE(resets.count(), 2);
    QCOMPARE(model.rowCount(), 45);
    QCOMPARE(_settings->onDisk(QStringLiteral("displayAdvert")).toBool(), true);

    model.setDisplayAdvert(false);
    QCOMPARE(displays.count(), 3);
    QCOMPARE(displays.at(2).at(0).toBool(), false);
    QCOMPARE(model.rowCount(), 39);
    QCOMPARE(_settings->onDisk(QStringLiteral("displayAdvert")).toBool(), false);
}

void TestListModel::advertFileAlwaysCarriedOut()
{
    _settings->store(QStringLiteral("displayAdvert"), true);
    ListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy files(&model, &ListModel::advertFileChanged);
    QSignalSpy resets(&model, &ListModel::modelReset);
    const QString location = QStringLiteral("file:///nowhere/banner.png");

    // The same location set twice is logged, signalled and reset each time.
    for (int k = 0; k < 2; ++k) {
        QTest::ignoreMessage(QtDebugMsg, "Setting advertFile to  \"file:///nowhere/banner.png\"");
        model.setAdvertFile(location);
    }
    QCOMPARE(files.count(), 2);
    QCOMPARE(files.at(1).at(0).toString(), location);
    QCOMPARE(resets.count(), 2);
    QCOMPARE(model.advertFile(), location);
    QCOMPARE(_settings->onDisk(QStringLiteral("advertFile")).toString(), location);
    // Row 42 = 39 demonstration rows + 3 blanks, which is where the banner row sits.
    QCOMPARE(describeAt(model, 42), advertRow(5, location));
}

void TestListModel::advertFileAtStart_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("kept");

    // Only an existing file given as a file URL is kept. A plain path, a missing file, a folder, a
    // bare word or an empty value is dropped.
    QTest::newRow("existing file as file URL") << QStringLiteral("file:{image}") << true;
    QTest::newRow("existing file as plain path") << QStringLiteral("{image}") << false;
    QTest::newRow("missing file") << QStringLiteral("file:{image}.gone") << false;
    QTest::newRow("folder") << QStringLiteral("file:{folder}") << false;
    QTest::newRow("not a URL") << QStringLiteral("banner") << false;
    QTest::newRow("empty") << QString() << false;
}

// A stored image is kept while its file exists, else forgotten with the empty value stored.
void TestListModel::advertFileAtStart()
{
    QFETCH(QString, stored);
    QFETCH(bool, kept);

    QTemporaryDir dir;
    // The file name contains a non-ASCII letter, so the kept URL must round-trip through settings.
    const QString image = dir.path() + QStringLiteral("/bannière.png");
    QFile file(image);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("png");
    file.close();
    QString value = stored;
    // Puts the temporary file and folder in place of the placeholders.
    value.replace(QLatin1String("{image}"), image).replace(QLatin1String("{folder}"), dir.path());
    // Strips "file:" and builds a file URL from the remaining local path.
    if (value.startsWith(QLatin1String("file:")))
        value = QUrl::fromLocalFile(value.mid(5)).toString();
    _settings->store(QStringLiteral("displayAdvert"), true);
    _settings->store(QStringLiteral("advertFile"), value);

    // A dropped file is cleared through the same setter, which logs the empty value.
    if (!kept)
        QTest::ignoreMessage(QtDebugMsg, "Setting advertFile to  \"\"");
    ListModel model;
    QCOMPARE(model.advertFile(), kept ? value : QString());
    QCOMPARE(_settings->onDisk(QStringLiteral("advertFile")).toString(), kept ? value : QString());
    QCOMPARE(describeAt(model, 42), advertRow(5, kept ? value : QString()));
}

// Every setter has put its value on disk by the time it returns, and a new model (the
// next run) starts from the stored values.
void TestListModel::settingsOnDiskAndAcrossInstances()
{
    QTemporaryDir dir;
    // An existing, empty image file, given as a file URL, so that the next model keeps it at
    // start.
    const QString image = QUrl::fromLocalFile(dir.path() + QStringLiteral("/pub.png")).toString();
    QFile file(dir.path() + QStringLiteral("/pub.png"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    {
        ListModel model;
        // Each step is checked on disk right away, before the model is destroyed.
        model.incRowHeight();
        QCOMPARE(_settings->onDisk(QStringLiteral("rowHeight")).toInt(), 31);
        model.incRowHeight();
        QCOMPARE(_settings->onDisk(QStringLiteral("rowHeight")).toInt(), 32);
        model.incAdvertLineCount();
        QCOMPARE(_settings->onDisk(QStringLiteral("advertLineCount")).toInt(), 7);
        model.setDisplayAdvert(true);
        QCOMPARE(_settings->onDisk(QStringLiteral("displayAdvert")).toBool(), true);
        model.setAdvertFile(image);
        QCOMPARE(_settings->onDisk(QStringLiteral("advertFile")).toString(), image);
    }
    ListModel model;
    QCOMPARE(model.rowHeight(), 32);
    QCOMPARE(model.advertLineCount(), 7);
    QCOMPARE(model.displayAdvert(), true);
    QCOMPARE(model.advertFile(), image);
    // Count 7 gives eight banner rows after the 39 demonstration rows, and the banner row is row
    // 39 + 4 = 43.
    QCOMPARE(model.rowCount(), 39 + 8);
    QCOMPARE(describeAt(model, 43), advertRow(7, image));
}

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestListModel)

#include "tst_listmodel.moc"
