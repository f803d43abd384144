/*
 * Tests the static BoardContent parsers, which turn ranking, team, position and match JSON into
 * rows. Each parsed row is rendered to text with describeRows and compared with a description
 * built by the helpers below. Other tests check TextBound::cut and check that every text a
 * ListModel shows after processJsonDocument is cut. Most tests are data-driven: a _data slot
 * builds JSON fixtures and their expected rows, and its partner slot parses them. One
 * IsolatedSettings and one ListModel are made in initTestCase and shared by the model tests until
 * cleanupTestCase.
 */
#include "listmodel.h"
#include "rowdescription.h"
#include "testsettings.h"
#include "textbound.h"

#include <QJsonDocument>
#include <QtTest>

#include <memory>

namespace
{

QString text(const QString& value)
{
    // Puts quotes around the value, matching how descriptions show texts; the value itself is not
    // escaped.
    return QLatin1Char('"') + value + QLatin1Char('"');
}

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Expected descriptions, role by role in role id order (see rowdescription.h).
QString rankRow(const QString& rank, const QString& name, const QString& club, const QString& position, int volley,
    int score, int total, int trend, int shift, bool currentRound)
{
    // The first arg call fills %1 to %9. The second fills the lowest placeholder left, %10, with
    // the currentRound flag.
    return QStringLiteral("rank name=%1 club=%2 rank=%3 position=%4 volley=%5 score=%6 overallScore=%7 trend=%8 "
                          "shift=%9 currentRound=%10")
        .arg(text(name), text(club), text(rank), text(position), QString::number(volley), QString::number(score),
            QString::number(total), QString::number(trend), QString::number(shift))
        .arg(flag(currentRound));
}

// A ranking row of an entry that gives only a rank and a name.
QString shortRankRow(const QString& rank, const QString& name)
{
    // The defaults an entry falls back to: "?" for club and position, -1 for volley, score and
    // total, 0 for trend and shift, and currentRound true.
    return rankRow(rank, name, QStringLiteral("?"), QStringLiteral("?"), -1, -1, -1, 0, 0, true);
}

QString positionRow(
    const QString& name, const QString& club, const QString& position, const QString& categ, bool trispot)
{
    return QStringLiteral("position name=%1 club=%2 position=%3 categ=%4 trispot=%5")
        .arg(text(name), text(club), text(position), text(categ), flag(trispot));
}

QString teamRow(int rank, const QString& name, int score)
{
    return QStringLiteral("team name=%1 rank=%2 score=%3").arg(text(name)).arg(rank).arg(score);
}

// volleys and markers are the five cells as the row must hold them.
QString matchRow(
    int rank, const QString& name, const QList<int>& volleys, const QList<bool>& markers, int score, bool winner)
{
    Q_ASSERT(volleys.size() == 5 && markers.size() == 5);
    // Row values come first, then the five volleys as matchVolley1..5, then the five markers as
    // matchMarker1..5.
    QString line = QStringLiteral("match name=%1 rank=%2 score=%3 winner=%4")
                       .arg(text(name), QString::number(rank), QString::number(score), flag(winner));
    for (int k = 0; k < 5; ++k)
        line += QStringLiteral(" matchVolley%1=%2").arg(k + 1).arg(volleys.at(k));
    for (int k = 0; k < 5; ++k)
        line += QStringLiteral(" matchMarker%1=%2").arg(k + 1).arg(flag(markers.at(k)));
    return line;
}

// Description of the spacer row that comes before each heading.
const QString Blank = QStringLiteral("blank");

QString categ(const QString& name)
{
    return QStringLiteral("categ name=") + text(name);
}

QString title(const QString& name)
{
    return QStringLiteral("title name=") + text(name);
}

// A malformed fixture or a wrong top-level type stops the run with qFatal, instead of letting a
// test pass on empty input.
QJsonArray parseArray(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        qFatal("bad fixture: %s", json.constData());
    return document.array();
}

QJsonObject parseObject(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        qFatal("bad fixture: %s", json.constData());
    return document.object();
}

// The pattern with every @ replaced by the text as a JSON string.
QByteArray withText(const char* pattern, const QString& value)
{
    // Serialises the value as a one-element compact array, for example ["a\"b"]. Dropping the
    // brackets leaves a quoted, escaped JSON string literal.
    QByteArray literal = QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact);
    literal = literal.mid(1, literal.size() - 2);
    // Replaces every @ in the pattern with that literal.
    return QByteArray(pattern).replace('@', literal);
}

} // namespace

class TestParsers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void ranking_data();
    void ranking();
    void cutPlacement_data();
    void cutPlacement();
    void archerReadingRules_data();
    void archerReadingRules();
    void team_data();
    void team();
    void position_data();
    void position();
    void match_data();
    void match();
    void parsersLeaveModelAlone();
    void textBound_data();
    void textBound();
    void everyShownTextIsBounded_data();
    void everyShownTextIsBounded();

private:
    std::unique_ptr<IsolatedSettings> _settings;
    std::unique_ptr<ListModel> _model;
};

void TestParsers::initTestCase()
{
    // Settings are made before the model and released after it, so the model lives entirely inside
    // the isolated settings.
    _settings.reset(new IsolatedSettings);
    _model.reset(new ListModel);
}

void TestParsers::cleanupTestCase()
{
    _model.reset();
    _settings.reset();
}

void TestParsers::ranking_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("empty array") << QByteArray("[]") << QStringList();
    // Only a JSON true runningCateg counts. false, a missing flag, the string "true" and the
    // number 1 all skip the category.
    QTest::newRow("category not running or without the flag is skipped") << QByteArray(R"([
            {"runningCateg": false, "categName": "A", "archerList": [{"rank": "1"}]},
            {"categName": "B", "archerList": [{"rank": "1"}]},
            {"runningCateg": "true", "categName": "C", "archerList": [{"rank": "1"}]},
            {"runningCateg": 1, "categName": "D", "archerList": [{"rank": "1"}]}])")
                                                                         << QStringList();
    // A missing, empty or non-array archerList gives no rows at all, not even the spacer and the
    // heading.
    QTest::newRow("running category with an empty or missing archer list shows no heading") << QByteArray(R"([
            {"runningCateg": true, "categName": "A", "archerList": []},
            {"runningCateg": true, "categName": "B"},
            {"runningCateg": true, "categName": "C", "archerList": {"rank": "1"}}])") << QStringList();
    // Non-object elements are skipped without output. A shown category starts with the spacer,
    // then its heading.
    QTest::newRow("elements that are not objects are skipped")
        << QByteArray(R"([1, "x", null, [], true,
            {"runningCateg": true, "categName": "Arc nu", "archerList": [{"rank": "1", "archer": {"name": "A"}}]}])")
        << QStringList { Blank, categ(QStringLiteral("Arc nu")),
               shortRankRow(QStringLiteral("1"), QStringLiteral("A")) };
    // The score shown is score0 (236) and not score1. total (384) becomes overallScore, and shift
    // and trend keep their signs. The cut of 0 draws no cut row.
    QTest::newRow("full archer entry") << QByteArray(
        R"([{"runningCateg": true, "categName": "Arc classique Femmes", "cut": 0, "archerList": [
            {"rank": "1", "currentRun": false, "archer": {"id": 7, "name": "Camille Lefèvre",
             "club": "Les Archers du Val de Loire", "position": "1A", "volleyScore": 28, "score0": 236,
             "score1": 148, "total": 384, "shift": -6, "trend": 3}}]}])")
                                       << QStringList { Blank, categ(QStringLiteral("Arc classique Femmes")),
                                              rankRow(QStringLiteral("1"), QStringLiteral("Camille Lefèvre"),
                                                  QStringLiteral("Les Archers du Val de Loire"), QStringLiteral("1A"),
                                                  28, 236, 384, 3, -6, false) };
    // A numeric rank reads as "?", just like a missing one, and a non-object archer gives every
    // default. Even the bare element 7 gives a row, and a missing categName gives an empty
    // heading.
    QTest::newRow("entry without archer object, numeric rank, missing heading")
        << QByteArray(R"([{"runningCateg": true, "archerList": [{"rank": 1}, {"rank": "--", "archer": 5}, 7]}])")
        << QStringList { Blank, categ(QString()),
               rankRow(QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?"), -1, -1, -1,
                   0, 0, true),
               rankRow(QStringLiteral("--"), QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?"), -1, -1, -1,
                   0, 0, true),
               rankRow(QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?"), -1, -1, -1,
                   0, 0, true) };
    // currentRun 0 and "false" are ignored, so currentRound stays true; only a JSON false clears
    // it.
    QTest::newRow("currentRun only counts when it is a boolean")
        << QByteArray(R"([{"runningCateg": true, "categName": "A", "archerList": [
            {"rank": "1", "currentRun": 0, "archer": {"name": "a"}},
            {"rank": "2", "currentRun": "false", "archer": {"name": "b"}},
            {"rank": "3", "currentRun": false, "archer": {"name": "c"}}]}])")
        << QStringList { Blank, categ(QStringLiteral("A")), shortRankRow(QStringLiteral("1"), QStringLiteral("a")),
               shortRankRow(QStringLiteral("2"), QStringLiteral("b")),
               rankRow(QStringLiteral("3"), QStringLiteral("c"), QStringLiteral("?"), QStringLiteral("?"), -1, -1, -1,
                   0, 0, false) };
    // Each category gets its own spacer, heading and cut row, placed after its cut-th archer. The
    // skipped category leaves nothing between them.
    QTest::newRow("categories in array order, each with its own cut")
        << QByteArray(R"([
            {"runningCateg": true, "categName": "Z", "cut": 1, "archerList": [
                {"rank": "1", "archer": {"name": "z1"}}, {"rank": "2", "archer": {"name": "z2"}}]},
            {"runningCateg": false, "categName": "skipped", "archerList": [{"rank": "1"}]},
            {"runningCateg": true, "categName": "A", "cut": 1, "archerList": [
                {"rank": "1", "archer": {"name": "a1"}}]}])")
        << QStringList { Blank, categ(QStringLiteral("Z")), shortRankRow(QStringLiteral("1"), QStringLiteral("z1")),
               QStringLiteral("cut"), shortRankRow(QStringLiteral("2"), QStringLiteral("z2")), Blank,
               categ(QStringLiteral("A")), shortRankRow(QStringLiteral("1"), QStringLiteral("a1")),
               QStringLiteral("cut") };
}

void TestParsers::ranking()
{
    QFETCH(QByteArray, json);
    QFETCH(QStringList, rows);
    QCOMPARE(describeRows(BoardContent::parseRanking(parseArray(json))), rows);
}

void TestParsers::cutPlacement_data()
{
    QTest::addColumn<QByteArray>("cut");
    QTest::addColumn<int>("archersBeforeCut");

    // archersBeforeCut is the number of entries before the cut row, or -1 when no cut row is
    // expected.
    QTest::newRow("cut 3 of five") << QByteArray("3") << 3;
    QTest::newRow("cut 1 of five") << QByteArray("1") << 1;
    QTest::newRow("cut 5 of five comes last") << QByteArray("5") << 5;
    // Only cuts from 1 to the number of entries, here five, draw a row.
    QTest::newRow("cut 6 of five draws nothing") << QByteArray("6") << -1;
    QTest::newRow("cut 0 draws nothing") << QByteArray("0") << -1;
    QTest::newRow("negative cut draws nothing") << QByteArray("-2") << -1;
    QTest::newRow("fractional cut counts as missing") << QByteArray("2.5") << -1;
    QTest::newRow("cut as text counts as missing") << QByteArray("\"3\"") << -1;
    QTest::newRow("missing cut") << QByteArray() << -1;
}

// The cut follows the cut-th entry in list order; rank texts play no part.
void TestParsers::cutPlacement()
{
    QFETCH(QByteArray, cut);
    QFETCH(int, archersBeforeCut);

    // The ranks are out of order and include "--", so a cut placed by rank text would land
    // elsewhere.
    const QStringList ranks { QStringLiteral("5"), QStringLiteral("--"), QStringLiteral("1"), QStringLiteral("3"),
        QStringLiteral("2") };
    QByteArray json = "[{\"runningCateg\": true, \"categName\": \"Arc nu\", ";
    if (!cut.isEmpty())
        json += "\"cut\": " + cut + ", ";
    json += "\"archerList\": [";
    QStringList expected { Blank, categ(QStringLiteral("Arc nu")) };
    for (int j = 0; j < ranks.size(); ++j) {
        const QString name = QStringLiteral("archer %1").arg(j);
        json += (j ? ", " : "")
            + QStringLiteral("{\"rank\": \"%1\", \"archer\": {\"name\": \"%2\"}}").arg(ranks.at(j), name).toUtf8();
        expected << shortRankRow(ranks.at(j), name);
        // For -1, j + 1 never matches, so no cut row is expected.
        if (j + 1 == archersBeforeCut)
            expected << QStringLiteral("cut");
    }
    json += "]}]";
    QCOMPARE(describeRows(BoardContent::parseRanking(parseArray(json))), expected);
}

void TestParsers::archerReadingRules_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("expected");

    struct Member {
        const char* name;
        int role;
        int defaultValue;
    };
    // The integer members and their defaults: -1 for score0 and total, 0 for shift and trend.
    const Member integers[] = {
        { "score0", RowModel::ScoreRole, -1 },
        { "total", RowModel::OverallScoreRole, -1 },
        { "shift", RowModel::ShiftRole, 0 },
        { "trend", RowModel::TrendRole, 0 },
    };
    for (const Member& m : integers) {
        const QString name = QString::fromLatin1(m.name);
        const auto row = [&](const char* tag, const char* value, int expected) {
            QTest::addRow("%s %s", m.name, tag) << name << QByteArray(value) << m.role << expected;
        };
        row("integral number", "17", 17);
        row("negative number", "-4", -4);
        // A real number with no fraction, like 236.0, is read as the integer 236. Any fraction
        // falls back to the default.
        row("integral number written as real", "236.0", 236);
        row("fraction", "3.5", m.defaultValue);
        row("text", "\"3\"", m.defaultValue);
        row("boolean", "true", m.defaultValue);
        row("null", "null", m.defaultValue);
        row("huge", "1e30", m.defaultValue);
        row("huge negative", "-1e30", m.defaultValue);
        // Both ends of the int range are accepted. The smallest is written as -2147483647 - 1
        // because 2147483648 does not fit in an int literal.
        row("largest int", "2147483647", 2147483647);
        row("smallest int", "-2147483648", -2147483647 - 1);
        row("just above int", "2147483648", m.defaultValue);
        row("just below int", "-2147483649", m.defaultValue);
    }

    // volleyScore follows other rules: fractions are truncated toward zero, and anything else
    // falls back to -1. The range check comes after truncation, so 2147483647.5 gives 2147483647,
    // but 2147483648 gives -1.
    const auto volley = [](const char* tag, const char* value, int expected) {
        QTest::addRow("volleyScore %s", tag)
            << QStringLiteral("volleyScore") << QByteArray(value) << int(RowModel::VolleyRole) << expected;
    };
    volley("integral number", "28", 28);
    volley("fraction is truncated", "27.5", 27);
    volley("fraction close to the next integer", "28.9", 28);
    volley("small negative fraction truncates to zero", "-0.5", 0);
    volley("negative fraction truncates toward zero", "-1.5", -1);
    volley("text", "\"28\"", -1);
    volley("boolean", "true", -1);
    volley("huge", "1e30", -1);
    volley("huge negative", "-1e30", -1);
    volley("fraction below the largest int", "2147483647.5", 2147483647);
    volley("fraction above the smallest int", "-2147483648.5", -2147483647 - 1);
    volley("just above int", "2147483648", -1);
    volley("just below int", "-2147483649", -1);
}

void TestParsers::archerReadingRules()
{
    QFETCH(QString, member);
    QFETCH(QByteArray, value);
    QFETCH(int, role);
    QFETCH(int, expected);

    // Builds one running category with one archer that has just the member under test.
    const QByteArray json = R"([{"runningCateg": true, "categName": "A", "archerList": [{"rank": "1", "archer": {")"
        + member.toUtf8() + "\": " + value + "}}]}]";
    const QList<RowModel> rows = BoardContent::parseRanking(parseArray(json));
    // Three rows: spacer, heading, and the archer at index 2.
    QCOMPARE(rows.size(), 3);
    const QVariant read = rows.at(2).data(role);
    // The value must come back as an int, not as a double or another type.
    QCOMPARE(read.userType(), int(QMetaType::Int));
    QCOMPARE(read.toInt(), expected);
}

void TestParsers::team_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("rows");

    const QByteArray oneTeam = R"([{"rank": 1, "name": "t", "score": 10}])";
    // Team headings are the category name after "- ".
    const auto heading = [](const QString& name) { return categ(QStringLiteral("- ") + name); };
    const QString t = teamRow(1, QStringLiteral("t"), 10);

    QTest::newRow("empty object") << QByteArray("{}") << QStringList();
    // Categories are sorted by UTF-16 code unit. Capitals come before small letters, and è
    // (U+00E8) comes after every ASCII letter, so the order is Alpha, Zèbre, beta.
    QTest::newRow("capitals before small letters, accents after")
        << QByteArray("{\"beta\": " + oneTeam + ", \"Zèbre\": " + oneTeam + ", \"Alpha\": " + oneTeam + "}")
        << QStringList { Blank, heading(QStringLiteral("Alpha")), t, Blank, heading(QStringLiteral("Zèbre")), t, Blank,
               heading(QStringLiteral("beta")), t };
    // u (0x75) is below è (0xE8), so Zulu comes before Zèbre. B (0x42) is below a (0x61), so
    // "Equipe B" comes before "Equipe a".
    QTest::newRow("Zulu between Alpha and Zèbre, Equipe B before Equipe a")
        << QByteArray("{\"Zèbre\": " + oneTeam + ", \"Equipe a\": " + oneTeam + ", \"Zulu\": " + oneTeam
               + ", \"Equipe B\": " + oneTeam + ", \"Alpha\": " + oneTeam + "}")
        << QStringList { Blank, heading(QStringLiteral("Alpha")), t, Blank, heading(QStringLiteral("Equipe B")), t,
               Blank, heading(QStringLiteral("Equipe a")), t, Blank, heading(QStringLiteral("Zulu")), t, Blank,
               heading(QStringLiteral("Zèbre")), t };
    // U+1F3AF is written with the surrogates D83C DFAF, which sort below U+FF21 although
    // the code point is higher.
    QTest::newRow("UTF-16 code units, not code points")
        << QByteArray(R"({"\uff21rc": )" + oneTeam + R"(, "\ud83c\udfafrc": )" + oneTeam + "}")
        << QStringList { Blank, heading(QStringLiteral("\U0001F3AFrc")), t, Blank, heading(QStringLiteral("\uFF21rc")),
               t };
    // Only a non-empty array of teams gives a spacer and a heading.
    QTest::newRow("categories without teams show no heading")
        << QByteArray(R"({"A": [], "B": 3, "C": {"rank": 1}, "D": "x", "E": null, "F": )" + oneTeam + "}")
        << QStringList { Blank, heading(QStringLiteral("F")), t };
    QTest::newRow("teams in array order with their own values")
        << QByteArray(R"({"Dames": [{"rank": 2, "name": "Archers Rochelais", "score": 1796},
                                    {"rank": 1, "name": "Les Archers du Val de Loire", "score": 1842}]})")
        << QStringList { Blank, heading(QStringLiteral("Dames")), teamRow(2, QStringLiteral("Archers Rochelais"), 1796),
               teamRow(1, QStringLiteral("Les Archers du Val de Loire"), 1842) };
    // Only a JSON integer rank and score and a string name are read. "1" and 1e30 give rank 0, 2.5
    // and -1e30 give score -1, and the bare element 4 still gives a row of defaults.
    QTest::newRow("missing or wrongly typed team values take their defaults")
        << QByteArray(R"({"Mixte": [{}, {"rank": "1", "name": 5, "score": 2.5}, {"rank": 1e30, "score": -1e30}, 4]})")
        << QStringList { Blank, heading(QStringLiteral("Mixte")), teamRow(0, QStringLiteral("?"), -1),
               teamRow(0, QStringLiteral("?"), -1), teamRow(0, QStringLiteral("?"), -1),
               teamRow(0, QStringLiteral("?"), -1) };
}

void TestParsers::team()
{
    QFETCH(QByteArray, json);
    QFETCH(QStringList, rows);
    QCOMPARE(describeRows(BoardContent::parseTeam(parseObject(json))), rows);
}

void TestParsers::position_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("empty array") << QByteArray("[]") << QStringList();
    // Positions have no spacer or heading rows: one row per element, in array order. A missing
    // trispot reads as false.
    QTest::newRow("three archers in array order, no grouping")
        << QByteArray(R"([
            {"name": "Hugo Masson", "club": "Archers Rochelais", "position": "4C", "categ": "Arc nu Cadets",
             "trispot": false},
            {"name": "Léa Marchand", "club": "Arc Club de Villefranche", "position": "1A",
             "categ": "Arc classique Femmes", "trispot": true},
            {"name": "Thomas Garnier", "club": "Arc Club", "position": "4C", "categ": "Arc nu Cadets"}])")
        << QStringList {
               positionRow(QStringLiteral("Hugo Masson"), QStringLiteral("Archers Rochelais"), QStringLiteral("4C"),
                   QStringLiteral("Arc nu Cadets"), false),
               positionRow(QStringLiteral("Léa Marchand"), QStringLiteral("Arc Club de Villefranche"),
                   QStringLiteral("1A"), QStringLiteral("Arc classique Femmes"), true),
               positionRow(QStringLiteral("Thomas Garnier"), QStringLiteral("Arc Club"), QStringLiteral("4C"),
                   QStringLiteral("Arc nu Cadets"), false),
           };
    const QString unknown
        = positionRow(QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?"), false);
    // Unlike the ranking parser, non-object elements still give a row of defaults.
    QTest::newRow("elements that are not objects still give a row")
        << QByteArray(R"([3, "x", null, []])") << QStringList { unknown, unknown, unknown, unknown };
    QTest::newRow("only a JSON boolean counts as trispot")
        << QByteArray(R"([{"trispot": 1}, {"trispot": "true"}, {"trispot": true}])")
        << QStringList { unknown, unknown,
               positionRow(QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?"), true) };
    QTest::newRow("texts of the wrong kind take the default")
        << QByteArray(R"([{"name": 1, "club": true, "position": 4, "categ": ["A"]}])") << QStringList { unknown };
}

void TestParsers::position()
{
    QFETCH(QByteArray, json);
    QFETCH(QStringList, rows);
    QCOMPARE(describeRows(BoardContent::parsePosition(parseArray(json))), rows);
}

void TestParsers::match_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("rows");

    const QList<bool> noMarks { false, false, false, false, false };
    const QList<int> noVolleys { -1, -1, -1, -1, -1 };
    const QString cible3 = title(QStringLiteral("Cible 3 - Femmes"));

    QTest::newRow("empty array") << QByteArray("[]") << QStringList();
    // In markerList, 0 marks the first archer for that volley, 1 marks the second, and 2 marks
    // neither. Missing fifth volleys and markers fill with -1 and false. winner 0 makes the first
    // archer the winner.
    QTest::newRow("full match with markers")
        << QByteArray(R"([{"target": 3, "categ": "Femmes", "markerList": [0, 1, 2, 0], "winner": 0,
            "tieBreak": false, "archerList": [
              {"name": "Léa Marchand", "initialRank": 1, "score": 6, "volleyList": [28, 25, 27, 29]},
              {"name": "Manon Girard", "initialRank": 8, "score": 2, "volleyList": [26, 28, 27, 24]}]}])")
        << QStringList { Blank, cible3,
               matchRow(1, QStringLiteral("Léa Marchand"), { 28, 25, 27, 29, -1 }, { true, false, false, true, false },
                   6, true),
               matchRow(8, QStringLiteral("Manon Girard"), { 26, 28, 27, 24, -1 }, { false, true, false, false, false },
                   2, false) };
    // Only the integers 0 and 1 mark anyone. The seventh marker, a 1, falls beyond five cells and
    // is dropped.
    QTest::newRow("markers that are not 0 or 1 mark nobody")
        << QByteArray(R"([{"target": 3, "categ": "Femmes", "markerList": [-1, 2, "0", 0.5, true, null, 1],
            "archerList": [{"name": "a"}, {"name": "b"}]}])")
        << QStringList { Blank, cible3,
               matchRow(0, QStringLiteral("a"), noVolleys, { false, false, false, false, false }, 0, false),
               matchRow(0, QStringLiteral("b"), noVolleys, { false, false, false, false, false }, 0, false) };
    // Only five cells are kept: the sixth volley and the sixth marker are dropped.
    QTest::newRow("sixth marker and volley are dropped")
        << QByteArray(R"([{"target": 3, "categ": "Femmes", "markerList": [1, 1, 1, 1, 0, 1],
            "archerList": [{"name": "a", "volleyList": [1, 2, 3, 4, 5, 6]}, {"name": "b"}]}])")
        << QStringList { Blank, cible3,
               matchRow(0, QStringLiteral("a"), { 1, 2, 3, 4, 5 }, { false, false, false, false, true }, 0, false),
               matchRow(0, QStringLiteral("b"), noVolleys, { true, true, true, true, false }, 0, false) };
    // With tieBreak true, the winner's score gains a point, 5 becoming 6. The fifth marker, 2,
    // marks nobody.
    QTest::newRow("tie-break point for the second archer")
        << QByteArray(R"([{"target": 3, "categ": "Femmes", "markerList": [0, 1, 0, 1, 2], "winner": 1,
            "tieBreak": true, "archerList": [{"name": "a", "score": 5}, {"name": "b", "score": 5}]}])")
        << QStringList { Blank, cible3,
               matchRow(0, QStringLiteral("a"), noVolleys, { true, false, true, false, false }, 5, false),
               matchRow(0, QStringLiteral("b"), noVolleys, { false, true, false, true, false }, 6, true) };
    // Two markers are enough for the tie-break point, here to the first archer.
    QTest::newRow("tie-break point for the first archer")
        << QByteArray(R"([{"target": 3, "categ": "Femmes", "markerList": [2, 2], "winner": 0,
            "tieBreak": true, "archerList": [{"name": "a", "score": 5}, {"name": "b", "score": 5}]}])")
        << QStringList { Blank, cible3, matchRow(0, QStringLiteral("a"), noVolleys, noMarks, 6, true),
               matchRow(0, QStringLiteral("b"), noVolleys, noMarks, 5, false) };
    // With a single marker, no point is added, though the winner is still flagged.
    QTest::newRow("no tie-break point with a single marker")
        << QByteArray(R"([{"target": 3, "categ": "Femmes", "markerList": [1], "winner": 1,
            "tieBreak": true, "archerList": [{"name": "a", "score": 5}, {"name": "b", "score": 5}]}])")
        << QStringList { Blank, cible3,
               matchRow(0, QStringLiteral("a"), noVolleys, { false, false, false, false, false }, 5, false),
               matchRow(0, QStringLiteral("b"), noVolleys, { true, false, false, false, false }, 5, true) };
    QTest::newRow("no tie-break point without markers")
        << QByteArray(R"([{"target": 3, "categ": "Femmes", "winner": 1, "tieBreak": true,
            "archerList": [{"name": "a", "score": 5}, {"name": "b", "score": 5}]}])")
        << QStringList { Blank, cible3, matchRow(0, QStringLiteral("a"), noVolleys, noMarks, 5, false),
               matchRow(0, QStringLiteral("b"), noVolleys, noMarks, 5, true) };
    // tieBreak 1 is not a boolean, so no point is added; winner 1 still flags the second archer.
    QTest::newRow("no tie-break point when tieBreak is not a boolean")
        << QByteArray(R"([{"target": 3, "categ": "Femmes", "markerList": [2, 2], "winner": 1, "tieBreak": 1,
            "archerList": [{"name": "a", "score": 5}, {"name": "b", "score": 5}]}])")
        << QStringList { Blank, cible3, matchRow(0, QStringLiteral("a"), noVolleys, noMarks, 5, false),
               matchRow(0, QStringLiteral("b"), noVolleys, noMarks, 5, true) };
    // Only the integers 0 and 1 name a winner. With any other value nobody is flagged and no point
    // is added.
    for (const char* winner : { "-1", "2", "\"1\"", "0.5" }) {
        QTest::addRow("winner %s marks nobody", winner)
            << QByteArray(R"([{"target": 3, "categ": "Femmes", "markerList": [2, 2], "tieBreak": true, "winner": )"
                   + QByteArray(winner) + R"(, "archerList": [{"name": "a", "score": 5}, {"name": "b", "score": 5}]}])")
            << QStringList { Blank, cible3, matchRow(0, QStringLiteral("a"), noVolleys, noMarks, 5, false),
                   matchRow(0, QStringLiteral("b"), noVolleys, noMarks, 5, false) };
    }
    // A volley list is read up to the first value that is not an integer. 27.5 stops d after the
    // 0, and 1e30 stops f after -2. A non-array list gives no volleys.
    QTest::newRow("volley list stops at a fraction, a huge number or null, keeps 0 and -2")
        << QByteArray(R"([{"target": 4, "categ": "Hommes", "archerList": [
              {"name": "d", "volleyList": [0, 27.5, 29]},
              {"name": "e", "volleyList": [-1, 28]}]},
            {"target": 5, "categ": "Cadets", "archerList": [
              {"name": "f", "volleyList": [30, -2, 1e30, null]},
              {"name": "g", "volleyList": 28}]}])")
        << QStringList { Blank, title(QStringLiteral("Cible 4 - Hommes")),
               matchRow(0, QStringLiteral("d"), { 0, -1, -1, -1, -1 }, noMarks, 0, false),
               matchRow(0, QStringLiteral("e"), noVolleys, noMarks, 0, false), Blank,
               title(QStringLiteral("Cible 5 - Cadets")),
               matchRow(0, QStringLiteral("f"), { 30, -2, -1, -1, -1 }, noMarks, 0, false),
               matchRow(0, QStringLiteral("g"), noVolleys, noMarks, 0, false) };
    // A -1 also ends the list, and so does a text. For a, the -1 reads the same as the padding
    // after it.
    QTest::newRow("volley list with two archers stops at -1 and at a text")
        << QByteArray(R"([{"target": 3, "categ": "Femmes", "archerList": [
              {"name": "a", "volleyList": [28, 27, -1, 29]},
              {"name": "b", "volleyList": [28, "x", 29]}]}])")
        << QStringList { Blank, cible3, matchRow(0, QStringLiteral("a"), { 28, 27, -1, -1, -1 }, noMarks, 0, false),
               matchRow(0, QStringLiteral("b"), { 28, -1, -1, -1, -1 }, noMarks, 0, false) };
    // A missing or non-string name shows as "BYE". A string initialRank and a fractional score
    // fall back to 0.
    QTest::newRow("archer without values is a bye")
        << QByteArray(R"([{"target": 3, "categ": "Femmes", "archerList": [{}, {"name": 7, "initialRank": "2",
              "score": 2.5}]}])")
        << QStringList { Blank, cible3, matchRow(0, QStringLiteral("BYE"), noVolleys, noMarks, 0, false),
               matchRow(0, QStringLiteral("BYE"), noVolleys, noMarks, 0, false) };
    // An archer list with other than exactly two archers, or that is not an array, gives only the
    // spacer and the title.
    QTest::newRow("one, three or no archers: title only")
        << QByteArray(R"([{"target": 1, "categ": "A", "archerList": [{"name": "a"}]},
            {"target": 2, "categ": "B", "archerList": [{"name": "a"}, {"name": "b"}, {"name": "c"}]},
            {"target": 3, "categ": "C", "archerList": {"name": "a"}}])")
        << QStringList { Blank, title(QStringLiteral("Cible 1 - A")), Blank, title(QStringLiteral("Cible 2 - B")),
               Blank, title(QStringLiteral("Cible 3 - C")) };
    // Titles read "Cible <target> - <categ>". A missing or non-string category is empty, and a
    // missing or string target reads as 0. The non-object element 5 still gives a title.
    QTest::newRow("missing category and target, non-object element")
        << QByteArray(R"([{"target": 3}, 5, {"target": "3", "categ": 1}])")
        << QStringList { Blank, title(QStringLiteral("Cible 3 - ")), Blank, title(QStringLiteral("Cible 0 - ")), Blank,
               title(QStringLiteral("Cible 0 - ")) };
    // Placeholders in the category appear as written, so the title is not built by filling arg
    // placeholders after the category is inserted.
    QTest::newRow("place markers in the category are not filled")
        << QByteArray(R"([{"target": 12, "categ": "%1 %2 Femmes"}])")
        << QStringList { Blank, title(QStringLiteral("Cible 12 - %1 %2 Femmes")) };
}

void TestParsers::match()
{
    QFETCH(QByteArray, json);
    QFETCH(QStringList, rows);
    QCOMPARE(describeRows(BoardContent::parseMatch(parseArray(json))), rows);
}

// The parsers only build rows: the model's rows, title and signals stay as they were.
void TestParsers::parsersLeaveModelAlone()
{
    // Records the shared model's state, since the parsers are static and are handed no model.
    const int rowCount = _model->rowCount();
    const QString title = _model->title();
    QSignalSpy resets(_model.get(), &ListModel::modelReset);
    QSignalSpy titles(_model.get(), &ListModel::titleChanged);
    // Each minimal input must still give rows, so the checks below follow real parsing.
    QVERIFY(!BoardContent::parseRanking(parseArray(R"([{"runningCateg": true, "archerList": [{}]}])")).isEmpty());
    QVERIFY(!BoardContent::parseTeam(parseObject(R"({"A": [{}]})")).isEmpty());
    QVERIFY(!BoardContent::parsePosition(parseArray("[{}]")).isEmpty());
    QVERIFY(!BoardContent::parseMatch(parseArray("[{}]")).isEmpty());
    QCOMPARE(resets.count(), 0);
    QCOMPARE(titles.count(), 0);
    QCOMPARE(_model->rowCount(), rowCount);
    QCOMPARE(_model->title(), title);
}

void TestParsers::textBound_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // U+2026, the single-character ellipsis that marks a cut text.
    const QString ellipsis(QChar(0x2026));
    const QString a200(200, QLatin1Char('a'));
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("200 characters stay whole") << a200 << a200;
    // 201 units become 199 units plus the ellipsis: 200 units, the bound that the size check in
    // textBound tests against.
    QTest::newRow("201 characters are cut") << a200 + QLatin1Char('b') << QString(199, QLatin1Char('a')) + ellipsis;
    QTest::newRow("a megabyte") << QString(1 << 20, QLatin1Char('x')) << QString(199, QLatin1Char('x')) + ellipsis;
    // One letter and 2000 combining acute accents: a single character on screen.
    QTest::newRow("combining marks count")
        << QLatin1Char('A') + QString(2000, QChar(0x0301)) << QLatin1Char('A') + QString(198, QChar(0x0301)) + ellipsis;
    const QString target = QString::fromUcs4(U"\U0001F3AF");
    // 198 letters plus two pairs make 202 units. Keeping 199 would split the first pair, so the
    // whole pair goes, leaving 198 letters and the ellipsis.
    QTest::newRow("no half of a surrogate pair")
        << QString(198, QLatin1Char('a')) + target + target << QString(198, QLatin1Char('a')) + ellipsis;
    // The first pair ends at unit 199, so it fits and stays; only the second pair is replaced by
    // the ellipsis.
    QTest::newRow("pair just before the cut stays")
        << QString(197, QLatin1Char('a')) + target + target << QString(197, QLatin1Char('a')) + target + ellipsis;
}

void TestParsers::textBound()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(TextBound::cut(text), expected);
    // QString::size counts UTF-16 units, so this checks the bound in the same units the cut uses.
    QVERIFY(TextBound::cut(text).size() <= TextBound::MaxLength);
}

void TestParsers::everyShownTextIsBounded_data()
{
    QTest::addColumn<QByteArray>("document");
    // The row of the displayed sequence that shows the text, with its role; -1 for the title.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("prefix");

    const char* const ranking = R"({"dataType":"ranking","ranking":[{"runningCateg":true,"categName":%1,)"
                                R"("archerList":[{"rank":%2,"archer":{"name":%3,"club":%4,"position":%5}}]}]})";
    // Each arg call fills the lowest placeholder left, so %1 to %5 are filled in order. The chosen
    // field gets @, and every other field gets the JSON string "x".
    const auto rankingWith = [ranking](int field) {
        QString pattern = QString::fromLatin1(ranking);
        for (int k = 1; k <= 5; ++k)
            pattern = pattern.arg(k == field ? QStringLiteral("@") : QStringLiteral("\"x\""));
        return pattern.toLatin1();
    };
    // A ranking shows the spacer at row 0, the heading at 1 and the archer at 2.
    QTest::newRow("category heading") << rankingWith(1) << 1 << int(RowModel::NameRole) << QString();
    QTest::newRow("rank") << rankingWith(2) << 2 << int(RowModel::RankRole) << QString();
    QTest::newRow("archer's name") << rankingWith(3) << 2 << int(RowModel::NameRole) << QString();
    QTest::newRow("archer's club") << rankingWith(4) << 2 << int(RowModel::ClubRole) << QString();
    QTest::newRow("archer's position") << rankingWith(5) << 2 << int(RowModel::PositionRole) << QString();
    QTest::newRow("team category") << QByteArray(R"({"dataType":"ranking","team":{@:[{"name":"t"}]}})") << 1
                                   << int(RowModel::NameRole) << QStringLiteral("- ");
    QTest::newRow("team name") << QByteArray(R"({"dataType":"ranking","team":{"T":[{"name":@}]}})") << 2
                               << int(RowModel::NameRole) << QString();
    const char* const position = R"({"dataType":"position","title":%1,)"
                                 R"("archerList":[{"name":%2,"club":%3,"categ":%4,"position":%5}]})";
    const auto positionWith = [position](int field) {
        QString pattern = QString::fromLatin1(position);
        for (int k = 1; k <= 5; ++k)
            pattern = pattern.arg(k == field ? QStringLiteral("@") : QStringLiteral("\"x\""));
        return pattern.toLatin1();
    };
    // Row -1 means the model title, so the role is not used.
    QTest::newRow("position title") << positionWith(1) << -1 << 0 << QString();
    QTest::newRow("position name") << positionWith(2) << 0 << int(RowModel::NameRole) << QString();
    QTest::newRow("position club") << positionWith(3) << 0 << int(RowModel::ClubRole) << QString();
    QTest::newRow("position category") << positionWith(4) << 0 << int(RowModel::CategRole) << QString();
    QTest::newRow("position target") << positionWith(5) << 0 << int(RowModel::PositionRole) << QString();
    QTest::newRow("match title") << QByteArray(R"({"dataType":"matches","title":@})") << -1 << 0 << QString();
    // The cut text appears after the "Cible 3 - " prefix that the match heading adds.
    QTest::newRow("match category") << QByteArray(R"({"dataType":"matches","targetList":[{"target":3,"categ":@}]})")
                                    << 1 << int(RowModel::NameRole) << QStringLiteral("Cible 3 - ");
    // Two archers are given because the match parser shows archer rows only for a pair.
    QTest::newRow("match archer") << QByteArray(
        R"({"dataType":"matches","targetList":[{"archerList":[{"name":@},{"name":"b"}]}]})")
                                  << 2 << int(RowModel::NameRole) << QString();
}

// A document whose texts are 2000 combining marks each: every text the board shows is cut.
void TestParsers::everyShownTextIsBounded()
{
    QFETCH(QByteArray, document);
    QFETCH(int, row);
    QFETCH(int, role);
    QFETCH(QString, prefix);

    // One letter and 2000 marks make 2001 UTF-16 units, well past the bound.
    const QString marks = QLatin1Char('E') + QString(2000, QChar(0x0301));
    // Put in as an escaped JSON string wherever the fixture has @.
    const QByteArray json = withText(document.constData(), marks);
    QJsonParseError error;
    const QJsonDocument parsed = QJsonDocument::fromJson(json, &error);
    QVERIFY2(!parsed.isNull(), qPrintable(error.errorString() + QLatin1Char(' ') + QString::fromUtf8(json)));
    _model->processJsonDocument(parsed);
    const QString shown = row < 0 ? _model->title() : _model->rowData(row, role).toString();
    // The prefix is added after the text is cut, so the bound applies to the text itself, not to
    // the whole shown line.
    QCOMPARE(shown, prefix + TextBound::cut(marks));
}

QTEST_GUILESS_MAIN(TestParsers)

#include "tst_parsers.moc"
