/*
 * Turns one result document into the board's title and rows. build() reads the filter's selection
 * once, lets CategoryFilter::filter() strip unticked categories from a copy of the root, and
 * records the selection's generation so isCurrentFor() can later tell whether the ticks have
 * changed since. buildRows() then picks one parser by "dataType"; a ranking document gets its
 * ranking rows followed by its team rows. Every field goes through the reading helpers in the
 * anonymous namespace, so a value of the wrong JSON kind takes the parser's default instead of
 * being converted.
 */
#include "boardcontent.h"

#include "rowcateg.h"
#include "rowcut.h"
#include "rowmatch.h"
#include "rowposition.h"
#include "rowranking.h"
#include "rowteam.h"
#include "rowtitle.h"
#include "textbound.h"

#include <QJsonValue>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

// Reading rules of result documents: a value of the wrong JSON kind counts as missing.
// QJsonValue's own conversions differ between Qt versions (and toInt() converts any double,
// however large), so these helpers spell the rules out.

// Every text is bounded as it is read: see TextBound.
QString readText(const QJsonObject& object, const QString& key, const QString& defaultValue = QString())
{
    // A value of another kind, or a missing key, gives the default: a number 5 under "title" in a
    // position document yields "DEPART ?".
    const QJsonValue value = object.value(key);
    return value.isString() ? TextBound::cut(value.toString()) : defaultValue;
}

// Only a JSON number with an integral value within the range of int: 3.5, "3", true and
// 1e30 all give the default.
int toInteger(const QJsonValue& value, int defaultValue)
{
    // isDouble() holds for every JSON number, integral or not; strings, bools, null, arrays and
    // objects stop here.
    if (!value.isDouble())
        return defaultValue;
    const double number = value.toDouble();
    // Both bounds are exact in a double; the negated test also rejects NaN.
    if (!(number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()))
        return defaultValue;
    // Integral check: 3.0 passes and gives 3, while 3.5 truncates to 3, differs from itself and
    // gives the default.
    if (std::trunc(number) != number)
        return defaultValue;
    return static_cast<int>(number);
}

int readInteger(const QJsonObject& object, const QString& key, int defaultValue)
{
    return toInteger(object.value(key), defaultValue);
}

// A real number truncated toward zero; a value whose truncation does not fit an int counts
// as missing, since converting it would be undefined.
int readTruncated(const QJsonObject& object, const QString& key, int defaultValue)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return defaultValue;
    const double number = value.toDouble();
    // The bounds lie one past each end of int and are exclusive: -2147483648.9 is kept and becomes
    // INT_MIN, while -2147483649.0 is rejected; 7.9 gives 7 and -7.9 gives -7.
    const double below = static_cast<double>(std::numeric_limits<int>::min()) - 1.0;
    const double above = static_cast<double>(std::numeric_limits<int>::max()) + 1.0;
    if (!(number > below && number < above))
        return defaultValue;
    return static_cast<int>(number);
}

bool readFlag(const QJsonObject& object, const QString& key, bool defaultValue)
{
    const QJsonValue value = object.value(key);
    return value.isBool() ? value.toBool() : defaultValue;
}

QJsonArray readArray(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    return value.isArray() ? value.toArray() : QJsonArray();
}

QJsonObject readObject(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    return value.isObject() ? value.toObject() : QJsonObject();
}

} // namespace

BoardContent BoardContent::build(const QJsonDocument& document, const CategoryFilter* filter)
{
    BoardContent content;
    // _document keeps the document as received; only _filtering.root, which may have categories
    // removed, feeds the rows.
    content._document = document;
    if (filter) {
        // Reading the selection once keeps the hidden set and its generation from the same moment,
        // so isCurrentFor() later compares against the very selection that did the filtering.
        const CategoryFilter::Selection selection = filter->selection();
        content._generation = selection.generation;
        content._filtering = CategoryFilter::filter(document, selection.hidden);
    } else {
        // Without a filter the generation stays -1 and the root is taken whole; a document whose
        // top level is not an object gives an empty root.
        content._filtering.root = document.object();
    }
    content.buildRows(content._filtering.root);
    return content;
}

bool BoardContent::isCurrentFor(const CategoryFilter* filter) const
{
    return !filter || filter->generation() == _generation;
}

void BoardContent::buildRows(const QJsonObject& root)
{
    // An empty root stops here with no title and no rows, whether the document had no object or an
    // empty one.
    if (root.isEmpty()) {
        _kind = NoRoot;
        return;
    }
    _documentType = readText(root, QStringLiteral("dataType"), QString());
    _kind = Rows;
    // The type must match exactly: "Ranking" or a missing "dataType" ends as UnknownType with no
    // rows.
    if (_documentType == QLatin1String("position")) {
        _title = readText(root, QStringLiteral("title"), QStringLiteral("DEPART ?"));
        _rows = parsePosition(readArray(root, QStringLiteral("archerList")));
    } else if (_documentType == QLatin1String("ranking")) {
        // A missing or negative "volleyIndex" selects the setup title; index 0 shows "Volée 1".
        // Widening to qint64 lets 2147483647 show 2147483648 without int overflow.
        const int volleyIndex = readInteger(root, QStringLiteral("volleyIndex"), -1);
        if (volleyIndex < 0)
            _title = QStringLiteral("Écran de réglage");
        else
            _title = QStringLiteral("Volée %0").arg(static_cast<qint64>(volleyIndex) + 1);
        _rows = parseRanking(readArray(root, QStringLiteral("ranking")));
        _rows += parseTeam(readObject(root, QStringLiteral("team")));
    } else if (_documentType == QLatin1String("matches")) {
        _title = readText(root, QStringLiteral("title"), QStringLiteral("ROUND ?"));
        _rows = parseMatch(readArray(root, QStringLiteral("targetList")));
    } else {
        _kind = UnknownType;
    }
}

QList<RowModel> BoardContent::parseRanking(const QJsonArray& ranking)
{
    QList<RowModel> rows;
    for (const QJsonValue& categValue : ranking) {
        const QJsonObject categ = categValue.toObject();
        // A category that is not running (a missing or non-bool flag counts as not running) or has
        // no archers gives no rows, not even its header: the same test the filter uses to decide
        // whether a category shows.
        if (!readFlag(categ, QStringLiteral("runningCateg"), false))
            continue;
        const QJsonArray archerList = readArray(categ, QStringLiteral("archerList"));
        if (archerList.isEmpty())
            continue;
        const QString categName = readText(categ, QStringLiteral("categName"));
        const int cut = readInteger(categ, QStringLiteral("cut"), 0);

        rows.append(RowModel());
        rows.append(RowCateg(categName));
        for (int j = 0; j < archerList.size(); ++j) {
            const QJsonObject entry = archerList.at(j).toObject();
            const QString rank = readText(entry, QStringLiteral("rank"), QStringLiteral("?"));
            // Unlike the other flags, a missing "currentRun" defaults to true.
            const bool currentRun = readFlag(entry, QStringLiteral("currentRun"), true);
            const QJsonObject archer = readObject(entry, QStringLiteral("archer"));
            const QString name = readText(archer, QStringLiteral("name"), QStringLiteral("?"));
            const QString club = readText(archer, QStringLiteral("club"), QStringLiteral("?"));
            const QString position = readText(archer, QStringLiteral("position"), QStringLiteral("?"));
            // Only the volley score is truncated rather than required to be integral: 8.7 gives 8
            // here, while 8.7 as "total" gives -1.
            const int volleyScore = readTruncated(archer, QStringLiteral("volleyScore"), -1);
            const int score0 = readInteger(archer, QStringLiteral("score0"), -1);
            const int total = readInteger(archer, QStringLiteral("total"), -1);
            const int shift = readInteger(archer, QStringLiteral("shift"), 0);
            const int trend = readInteger(archer, QStringLiteral("trend"), 0);

            rows.append(RowRanking(rank, name, club, volleyScore, score0, total, shift, trend, position, currentRun));
            // The cut line goes after the cut-th archer: cut 3 puts it after the entry at j = 2;
            // cut 0, a negative cut or one beyond the list adds none.
            if (cut > 0 && j + 1 == cut)
                rows.append(RowCut());
        }
    }
    return rows;
}

QList<RowModel> BoardContent::parseTeam(const QJsonObject& team)
{
    // Categories in ascending order of their names, UTF-16 code unit by code unit, whatever
    // order the document text lists them in.
    QStringList categNames = team.keys();
    // With this order "B" (0x42) sorts before "a" (0x61), and "Z" before "É" (0xC9).
    std::sort(categNames.begin(), categNames.end(), [](const QString& left, const QString& right) {
        return std::lexicographical_compare(
            left.utf16(), left.utf16() + left.size(), right.utf16(), right.utf16() + right.size());
    });

    QList<RowModel> rows;
    for (const QString& categName : qAsConst(categNames)) {
        const QJsonArray teams = readArray(team, categName);
        if (teams.isEmpty())
            continue;
        rows.append(RowModel());
        // Member names do not pass through readText(), so they are bounded here.
        rows.append(RowCateg(QStringLiteral("- ") + TextBound::cut(categName)));
        for (const QJsonValue& teamValue : teams) {
            const QJsonObject entry = teamValue.toObject();
            rows.append(RowTeam(readInteger(entry, QStringLiteral("rank"), 0),
                readText(entry, QStringLiteral("name"), QStringLiteral("?")),
                readInteger(entry, QStringLiteral("score"), -1)));
        }
    }
    return rows;
}

QList<RowModel> BoardContent::parsePosition(const QJsonArray& archerList)
{
    QList<RowModel> rows;
    for (const QJsonValue& archerValue : archerList) {
        const QJsonObject archer = archerValue.toObject();
        const QString name = readText(archer, QStringLiteral("name"), QStringLiteral("?"));
        const QString club = readText(archer, QStringLiteral("club"), QStringLiteral("?"));
        const QString position = readText(archer, QStringLiteral("position"), QStringLiteral("?"));
        const QString categ = readText(archer, QStringLiteral("categ"), QStringLiteral("?"));
        const bool trispot = readFlag(archer, QStringLiteral("trispot"), false);
        rows.append(RowPosition(name, club, categ, position, trispot));
    }
    return rows;
}

QList<RowModel> BoardContent::parseMatch(const QJsonArray& targetList)
{
    QList<RowModel> rows;
    for (const QJsonValue& matchValue : targetList) {
        const QJsonObject match = matchValue.toObject();
        const int target = readInteger(match, QStringLiteral("target"), 0);
        const QString categ = readText(match, QStringLiteral("categ"));

        const QJsonArray markerList = readArray(match, QStringLiteral("markerList"));
        // One flag per marker for each archer: a marker 0 or 1 names who took it, and anything
        // else (2, "0", 0.5) gives false in both lists, so both stay as long as markerList; [0, 1,
        // 5] gives [true, false, false] and [false, true, false].
        QList<bool> markers[2];
        for (const QJsonValue& marker : markerList) {
            const int taker = toInteger(marker, -1);
            markers[0].append(taker == 0);
            markers[1].append(taker == 1);
        }

        const int winner = readInteger(match, QStringLiteral("winner"), -1);
        const bool tieBreak = readFlag(match, QStringLiteral("tieBreak"), false);

        // The empty row and the target header are added even when the archer list does not hold
        // exactly two entries; such a match then adds no archer rows.
        rows.append(RowModel());
        rows.append(RowTitle(QStringLiteral("Cible %0 - %1").arg(QString::number(target), categ)));

        const QJsonArray archerList = readArray(match, QStringLiteral("archerList"));
        if (archerList.size() != 2)
            continue;

        for (int j = 0; j < 2; ++j) {
            const QJsonObject archer = archerList.at(j).toObject();
            const QString name = readText(archer, QStringLiteral("name"), QStringLiteral("BYE"));
            const int initialRank = readInteger(archer, QStringLiteral("initialRank"), 0);
            int score = readInteger(archer, QStringLiteral("score"), 0);
            // The default winner -1 marks nobody. For instance winner 1 with score 5, tieBreak
            // true and two markers shows 6 for that archer; with a single marker it stays 5.
            const bool isWinner = j == winner;
            // The tie-break shot counts as one more point for the winner. The guard keeps a
            // score at the top of the range from overflowing.
            if (isWinner && tieBreak && markerList.size() > 1 && score < std::numeric_limits<int>::max())
                ++score;

            QList<int> volleys;
            const QJsonArray volleyList = readArray(archer, QStringLiteral("volleyList"));
            for (const QJsonValue& volley : volleyList) {
                // Volleys end at the first value that is -1 or not an integral number: [9, 8, -1,
                // 7] gives [9, 8] and [9, "8", 7] gives [9].
                const int volleyScore = toInteger(volley, -1);
                if (volleyScore == -1)
                    break;
                volleys.append(volleyScore);
            }

            rows.append(RowMatch(initialRank, name, volleys, markers[j], score, isWinner));
        }
    }
    return rows;
}
