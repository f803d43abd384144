/*
 * Checks the per-role values of list rows: the fixed table of role ids and names, what each kind
 * of row stores under which role, that roles a row does not hold read as invalid, that the row
 * type is answered from its own field, that copies do not share state, and which roles
 * RowModel::differences reports between two rows. Rows are built from the Row* kinds and checked
 * through describeRow(), data() and params(). The data-driven slots pass whole rows through QTest
 * columns.
 */
#include "rowadvert.h"
#include "rowcateg.h"
#include "rowcut.h"
#include "rowdescription.h"
#include "rowmatch.h"
#include "rowmodel.h"
#include "rowposition.h"
#include "rowranking.h"
#include "rowteam.h"
#include "rowtitle.h"

#include <QtTest>

// Registers RowModel with the meta-type system, so it can be a QTest column type and be read back
// with QFETCH in the data-driven slots.
Q_DECLARE_METATYPE(RowModel)

class TestRowModel : public QObject
{
    Q_OBJECT

private slots:
    void roleTable();
    void rowKinds_data();
    void rowKinds();
    void rolesNotHeld_data();
    void rolesNotHeld();
    void rowTypeNeverFromTable();
    void copiesAreIndependent();
    void differences_data();
    void differences();
};

void TestRowModel::roleTable()
{
    const QHash<int, QByteArray> roles = RowModel::roleNames();
    const QList<QByteArray> expected { "rowType", "name", "club", "rank", "position", "volley", "score", "overallScore",
        "trend", "shift", "currentRound", "span", "location", "categ", "trispot", "winner", "matchVolley1",
        "matchVolley2", "matchVolley3", "matchVolley4", "matchVolley5", "matchMarker1", "matchMarker2", "matchMarker3",
        "matchMarker4", "matchMarker5" };
    QCOMPARE(roles.size(), expected.size());
    // Roles are numbered from 256 (Qt::UserRole) in list order, so rowType is 256 and matchMarker5
    // is 256 + 25 = 281; 255 and 282 are the first ids outside the table.
    for (int k = 0; k < expected.size(); ++k)
        QCOMPARE(roles.value(256 + k), expected.at(k));
    // Spot checks pin the advert roles: span is 256 + 11 and location is 256 + 12, between
    // currentRound and categ.
    QCOMPARE(roles.value(267), QByteArray("span"));
    QCOMPARE(roles.value(268), QByteArray("location"));
    QVERIFY(!roles.contains(255));
    QVERIFY(!roles.contains(282));
    // initRoles() must build the same table that roleNames() hands out.
    QCOMPARE(RowModel::initRoles(), roles);
}

void TestRowModel::rowKinds_data()
{
    QTest::addColumn<RowModel>("row");
    QTest::addColumn<QString>("description");

    // A row built with no kind describes as "blank" and holds no parameters.
    QTest::newRow("default row is a blank spacer") << RowModel() << "blank";
    QTest::newRow("title") << RowModel(RowTitle(QStringLiteral("Cible 3 - Femmes")))
                           << "title name=\"Cible 3 - Femmes\"";
    QTest::newRow("title with empty text holds an empty name") << RowModel(RowTitle(QString())) << "title name=\"\"";
    QTest::newRow("category heading") << RowModel(RowCateg(QStringLiteral("Arc nu Cadets")))
                                      << "categ name=\"Arc nu Cadets\"";
    QTest::newRow("cut holds no role") << RowModel(RowCut()) << "cut";
    QTest::newRow("advert") << RowModel(RowAdvert(5, QStringLiteral("file:///tmp/pub.png")))
                            << "advert span=5 location=\"file:///tmp/pub.png\"";
    // The span is stored as given: a negative value is kept, not clamped.
    QTest::newRow("advert stores any span") << RowModel(RowAdvert(-2, QString())) << "advert span=-2 location=\"\"";
    QTest::newRow("team rank is an integer") << RowModel(RowTeam(1, QStringLiteral("Archers Rochelais"), -1))
                                             << "team name=\"Archers Rochelais\" rank=1 score=-1";
    // The ranking's rank is the text "1", and shift 4 and trend -2 land in their own roles, so
    // swapping the two arguments would show here.
    QTest::newRow("ranking rank stays text, shift and trend in their roles")
        << RowModel(RowRanking(QStringLiteral("1"), QStringLiteral("Léa Marchand"), QStringLiteral("Arc Club"), 28, 236,
               384, 4, -2, QStringLiteral("1A"), true))
        << "rank name=\"Léa Marchand\" club=\"Arc Club\" rank=\"1\" position=\"1A\" volley=28 score=236 "
           "overallScore=384 trend=-2 shift=4 currentRound=true";
    QTest::newRow("ranking keeps unknown values and zeros")
        << RowModel(RowRanking(QStringLiteral("--"), QString(), QString(), -1, 0, -1, 0, 7, QString(), false))
        << "rank name=\"\" club=\"\" rank=\"--\" position=\"\" volley=-1 score=0 overallScore=-1 trend=7 shift=0 "
           "currentRound=false";
    QTest::newRow("position puts category and position in their roles")
        << RowModel(RowPosition(QStringLiteral("Hugo Masson"), QStringLiteral("Archers Rochelais"),
               QStringLiteral("Arc nu Cadets"), QStringLiteral("4C"), false))
        << "position name=\"Hugo Masson\" club=\"Archers Rochelais\" position=\"4C\" categ=\"Arc nu Cadets\" "
           "trispot=false";

    const QString matchHead = QStringLiteral("match name=\"Enzo\" rank=3 score=6 winner=true");
    // Match rows always fill five volley and five marker roles: missing volleys become -1 and
    // missing markers false.
    QTest::newRow("match with empty lists pads volleys with -1 and markers with false")
        << RowModel(RowMatch(3, QStringLiteral("Enzo"), {}, {}, 6, true))
        << matchHead
            + " matchVolley1=-1 matchVolley2=-1 matchVolley3=-1 matchVolley4=-1 matchVolley5=-1"
              " matchMarker1=false matchMarker2=false matchMarker3=false matchMarker4=false matchMarker5=false";
    QTest::newRow("match pads each list by itself")
        << RowModel(RowMatch(3, QStringLiteral("Enzo"), { 28, 0, 27 }, { true, false }, 6, true))
        << matchHead
            + " matchVolley1=28 matchVolley2=0 matchVolley3=27 matchVolley4=-1 matchVolley5=-1"
              " matchMarker1=true matchMarker2=false matchMarker3=false matchMarker4=false matchMarker5=false";
    // Seven volleys and seven markers go in; only the first five of each list are kept.
    QTest::newRow("match cuts lists after five volleys") << RowModel(RowMatch(3, QStringLiteral("Enzo"),
        { 21, 22, 23, 24, 25, 26, 27 }, { false, true, false, true, true, true, true }, 6, true))
                                                         << matchHead
            + " matchVolley1=21 matchVolley2=22 matchVolley3=23 matchVolley4=24 matchVolley5=25"
              " matchMarker1=false matchMarker2=true matchMarker3=false matchMarker4=true matchMarker5=true";
}

void TestRowModel::rowKinds()
{
    QFETCH(RowModel, row);
    QFETCH(QString, description);
    // Besides the text form, the row type must come back through data(), and the loop checks that
    // data() returns exactly what params() holds for each of its roles.
    QCOMPARE(describeRow(row), description);
    QCOMPARE(row.data(RowModel::RowTypeRole), QVariant(row.rowType()));
    const QHash<int, QVariant> params = row.params();
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        QCOMPARE(row.data(it.key()), it.value());
}

void TestRowModel::rolesNotHeld_data()
{
    QTest::addColumn<RowModel>("row");
    const QList<QPair<const char*, RowModel>> rows {
        { "blank", RowModel() },
        { "title", RowTitle(QStringLiteral("t")) },
        { "categ", RowCateg(QStringLiteral("c")) },
        { "cut", RowCut() },
        { "advert", RowAdvert(5, QString()) },
        { "team", RowTeam(1, QStringLiteral("n"), 2) },
        { "rank", RowRanking(QStringLiteral("1"), {}, {}, 1, 2, 3, 4, 5, {}, true) },
        { "position", RowPosition({}, {}, {}, {}, true) },
        { "match", RowMatch(1, {}, { 1 }, { true }, 2, true) },
    };
    for (const auto& entry : rows)
        QTest::newRow(entry.first) << entry.second;
}

// Every role outside the ones a row holds, ids outside the table included, reads as invalid.
void TestRowModel::rolesNotHeld()
{
    QFETCH(RowModel, row);
    const QHash<int, QVariant> params = row.params();
    // The row type lives in its own field, never in the parameter table.
    QVERIFY(!params.contains(RowModel::RowTypeRole));
    // Ids outside 256..281, plus 0, 1 and -1, must all read as an invalid QVariant.
    for (int role : { 0, 1, 255, 282, 1000, -1 })
        QVERIFY2(!row.data(role).isValid(), qPrintable(QString::number(role)));
    // The sweep starts at 257 because 256 is the row type, which every row answers from its field.
    for (int role = 257; role <= 281; ++role) {
        if (!params.contains(role))
            QVERIFY2(!row.data(role).isValid(), RowModel::roleNames().value(role).constData());
    }
}

// A row kind that wrote the row type into its table would still answer from the field.
class RowWithStrayType : public RowModel
{
public:
    // Writes the protected fields directly so that the field and the table disagree.
    RowWithStrayType()
    {
        _rowType = QStringLiteral("cut");
        _params[RowTypeRole] = QStringLiteral("rank");
    }
};

void TestRowModel::rowTypeNeverFromTable()
{
    // Copying into a plain RowModel makes data() run on the base type, with the stray "rank" entry
    // still in the table.
    const RowModel row = RowWithStrayType();
    QCOMPARE(row.data(RowModel::RowTypeRole), QVariant(QStringLiteral("cut")));
    // The answer must be a QString, not merely something convertible to one.
    QCOMPARE(row.data(RowModel::RowTypeRole).userType(), int(QMetaType::QString));
}

void TestRowModel::copiesAreIndependent()
{
    // Reassigning the copy to another kind of row must leave the original's name, rank and score
    // untouched.
    RowModel copy = RowTeam(1, QStringLiteral("Les Archers"), 100);
    const RowModel original = copy;
    copy = RowCateg(QStringLiteral("- Dames"));
    QCOMPARE(describeRow(original), QStringLiteral("team name=\"Les Archers\" rank=1 score=100"));
    QCOMPARE(describeRow(copy), QStringLiteral("categ name=\"- Dames\""));
}

void TestRowModel::differences_data()
{
    QTest::addColumn<RowModel>("before");
    QTest::addColumn<RowModel>("after");
    QTest::addColumn<QVector<int>>("roles");

    // Club, volley 9, overall score 500, shift 1, trend 2 and position "1A" are fixed, so only
    // rank, name, score and the current-round flag can differ between two archers.
    const auto archer = [](const QString& rank, const QString& name, int score, bool current) {
        return RowModel(
            RowRanking(rank, name, QStringLiteral("Club"), 9, score, 500, 1, 2, QStringLiteral("1A"), current));
    };
    // Only the volleys vary; the markers are always { true }.
    const auto match
        = [](QList<int> volleys) { return RowModel(RowMatch(1, QStringLiteral("Eva"), volleys, { true }, 4, false)); };
    // Expected roles are listed in ascending role id, the order in which rolesOf() is compared.
    QTest::newRow("the same values") << archer("1", "Ann", 280, true) << archer("1", "Ann", 280, true)
                                     << QVector<int>();
    QTest::newRow("a score") << archer("1", "Ann", 280, true) << archer("1", "Ann", 281, true)
                             << QVector<int> { RowModel::ScoreRole };
    QTest::newRow("texts and a flag") << archer("1", "Ann", 280, true) << archer("2", "Bob", 280, false)
                                      << QVector<int> { RowModel::NameRole, RowModel::RankRole,
                                             RowModel::CurrentRoundRole };
    // With { 28, 27 } against { 28, 26 } only the second volley differs; volleys 3 to 5 are padded
    // to -1 on both sides.
    QTest::newRow("a volley of a match") << match({ 28, 27 }) << match({ 28, 26 })
                                         << QVector<int> { RowModel::MatchVolley2Role };
    // The rank is a text in a ranking and a number in a team: "1" and 1 differ.
    QTest::newRow("another kind") << archer("1", "Ann", 500, true) << RowModel(RowTeam(1, QStringLiteral("Ann"), 500))
                                  << QVector<int> { RowModel::RowTypeRole, RowModel::ClubRole, RowModel::RankRole,
                                         RowModel::PositionRole, RowModel::VolleyRole, RowModel::OverallScoreRole,
                                         RowModel::TrendRole, RowModel::ShiftRole, RowModel::CurrentRoundRole };
    // Neither a blank row nor a cut holds any parameter, so the row type is the only role that
    // differs.
    QTest::newRow("a blank row") << RowModel() << RowModel(RowCut()) << QVector<int> { RowModel::RowTypeRole };
}

void TestRowModel::differences()
{
    QFETCH(RowModel, before);
    QFETCH(RowModel, after);
    QFETCH(QVector<int>, roles);

    // found is cleared before each call; differences() marks the roles that differ in it and
    // returns true when at least one does.
    quint32 found = 0;
    QCOMPARE(RowModel::differences(before, after, found), !roles.isEmpty());
    QCOMPARE(RowModel::rolesOf(found), roles);
    // Both ways round.
    found = 0;
    // Only the roles are checked this way round; the return value was already checked above.
    RowModel::differences(after, before, found);
    QCOMPARE(RowModel::rolesOf(found), roles);
}

// Runs every private slot without a GUI application.
QTEST_GUILESS_MAIN(TestRowModel)

#include "tst_rowmodel.moc"
