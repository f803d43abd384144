#include "listmodel.h"

#include "categoryfilter.h"
#include "jsonreader.h"
#include "rowadvert.h"
#include "rowcateg.h"
#include "rowcut.h"
#include "rowmatch.h"
#include "rowposition.h"
#include "rowranking.h"
#include "rowteam.h"
#include "rowtitle.h"
#include "storedsettings.h"
#include "textbound.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonParseError>
#include <QJsonValue>
#include <QQmlEngine>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

const int MinRowHeight = 15;
const int MaxRowHeight = 150;
const int MinAdvertLineCount = 5;
const int MaxAdvertLineCount = 31;

const char* const RowHeightKey = "rowHeight";
const char* const AdvertLineCountKey = "advertLineCount";
const char* const DisplayAdvertKey = "displayAdvert";
const char* const AdvertFileKey = "advertFile";

// Reading rules of result documents: a value of the wrong JSON kind counts as missing.
// QJsonValue's own conversions differ between Qt versions (and toInt() converts any double,
// however large), so these helpers spell the rules out.

// Every text is bounded as it is read: see TextBound.
QString readText(const QJsonObject& object, const QString& key, const QString& defaultValue = QString())
{
    const QJsonValue value = object.value(key);
    return value.isString() ? TextBound::cut(value.toString()) : defaultValue;
}

// Only a JSON number with an integral value within the range of int: 3.5, "3", true and
// 1e30 all give the default.
int toInteger(const QJsonValue& value, int defaultValue)
{
    if (!value.isDouble())
        return defaultValue;
    const double number = value.toDouble();
    // Both bounds are exact in a double; the negated test also rejects NaN.
    if (!(number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()))
        return defaultValue;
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

ListModel::ListModel(QObject* parent)
    : QAbstractListModel(parent)
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);

    displayDemoContent(QStringLiteral(":/json/democontent.json"));

    _rowHeight = StoredSettings::positiveInteger(_settings, QLatin1String(RowHeightKey), _rowHeight);

    _advertLineCount = StoredSettings::positiveInteger(_settings, QLatin1String(AdvertLineCountKey), 5);
    _displayAdvert = _settings.value(QLatin1String(DisplayAdvertKey), false).toBool();
    _advertFile = _settings.value(QLatin1String(AdvertFileKey), QString()).toString();

    // An image that disappeared since the last run is forgotten; the built-in banner takes over.
    const QString advertPath = QUrl(_advertFile).toLocalFile();
    if (advertPath.isEmpty() || !QFileInfo(advertPath).isFile())
        setAdvertFile(QString());

    updateAdBanner();
}

ListModel::~ListModel() = default;

int ListModel::rowCount(const QModelIndex& parent) const
{
    // Rows have no children.
    if (parent.isValid())
        return 0;
    const int distinctRows = _contentRows.size() + _advertRows.size();
    return _scroll ? distinctRows + _secondCopyRows.size() + _advertRows.size() : distinctRows;
}

QVariant ListModel::data(const QModelIndex& index, int role) const
{
    return rowData(index.row(), role);
}

QHash<int, QByteArray> ListModel::roleNames() const
{
    return RowModel::roleNames();
}

QVariant ListModel::rowData(int index, int role) const
{
    const int contentRows = _contentRows.size();
    const int distinctRows = contentRows + _advertRows.size();
    if (index < 0)
        return QVariant();
    if (index < contentRows)
        return _contentRows.at(index).data(role);
    if (index < distinctRows)
        return _advertRows.at(index - contentRows).data(role);
    if (!_scroll)
        return index < 2 * distinctRows ? rowData(index - distinctRows, role) : QVariant();
    const int second = index - distinctRows;
    if (second < _secondCopyRows.size())
        return _secondCopyRows.at(second).data(role);
    if (second < _secondCopyRows.size() + _advertRows.size())
        return _advertRows.at(second - _secondCopyRows.size()).data(role);
    return QVariant();
}

void ListModel::displayDemoContent(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning() << "Cannot open file";
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = JsonReader::read(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        qWarning().noquote() << "Error while parsing json: " << error.errorString();
        return;
    }
    if (document.isNull()) {
        qWarning() << "Json doc is null after parsing. Abort.";
        return;
    }
    _loadingDemo = true;
    processJsonDocument(document);
    _loadingDemo = false;
}

void ListModel::processJsonDocument(const QJsonDocument& jsonDoc)
{
    const QJsonObject root = _categoryFilter ? _categoryFilter->apply(jsonDoc) : jsonDoc.object();
    if (root.isEmpty()) {
        qDebug() << "Root object is empty";
        return;
    }

    _documentType = readText(root, QStringLiteral("dataType"), QString());

    QList<RowModel> rows;
    if (_documentType == QLatin1String("position")) {
        _title = readText(root, QStringLiteral("title"), QStringLiteral("DEPART ?"));
        rows = parsePosition(readArray(root, QStringLiteral("archerList")));
    } else if (_documentType == QLatin1String("ranking")) {
        const int volleyIndex = readInteger(root, QStringLiteral("volleyIndex"), -1);
        if (volleyIndex < 0)
            _title = QStringLiteral("Écran de réglage");
        else
            _title = QStringLiteral("Volée %0").arg(static_cast<qint64>(volleyIndex) + 1);
        rows = parseRanking(readArray(root, QStringLiteral("ranking")));
        rows += parseTeam(readObject(root, QStringLiteral("team")));
    } else if (_documentType == QLatin1String("matches")) {
        _title = readText(root, QStringLiteral("title"), QStringLiteral("ROUND ?"));
        rows = parseMatch(readArray(root, QStringLiteral("targetList")));
    } else {
        qDebug() << "unknown document type: " << _documentType;
        return;
    }

    replaceContentRows(rows);

    emit titleChanged(_title);

    checkScroll();

    if (!_loadingDemo)
        emit documentProcessed();
}

// A reset would make the view destroy and rebuild every row delegate, and the rows on screen
// would be drawn blank until their new delegates are ready. Instead the rows are replaced
// position by position, in each copy of the displayed sequence: the view is told which rows
// changed and keeps their delegates; rows past the end of the shorter list are inserted or
// removed.
void ListModel::replaceContentRows(const QList<RowModel>& rows)
{
    RowChanges changes;
    const int kept = qMin(_contentRows.size(), rows.size());
    changes.first = kept;
    QSet<int> roles;
    for (int row = 0; row < kept; ++row) {
        if (!RowModel::differences(_contentRows.at(row), rows.at(row), roles))
            continue;
        changes.first = qMin(changes.first, row);
        changes.last = row;
    }
    for (int role : qAsConst(roles))
        changes.roles.append(role);
    // The row type first: a row whose type changed gets its new delegate before the other
    // roles are announced, so the old delegate never reads roles its kind does not have.
    std::sort(changes.roles.begin(), changes.roles.end());

    replaceSegment(0, _contentRows, rows, changes);
    if (_scroll)
        replaceSegment(_contentRows.size() + _advertRows.size(), _secondCopyRows, rows, changes);
    else
        _secondCopyRows = rows;
}

// Replaces `segment`, which the displayed sequence shows from position `at`, by `rows`.
void ListModel::replaceSegment(int at, QList<RowModel>& segment, const QList<RowModel>& rows, const RowChanges& changes)
{
    const int before = segment.size();
    const int after = rows.size();
    if (after > before) {
        beginInsertRows(QModelIndex(), at + before, at + after - 1);
        segment = rows;
        endInsertRows();
    } else if (after < before) {
        beginRemoveRows(QModelIndex(), at + after, at + before - 1);
        segment = rows;
        endRemoveRows();
    } else {
        segment = rows;
    }
    if (changes.last >= 0)
        emit dataChanged(index(at + changes.first), index(at + changes.last), changes.roles);
}

QList<RowModel> ListModel::parseRanking(const QJsonArray& ranking)
{
    QList<RowModel> rows;
    for (const QJsonValue& categValue : ranking) {
        const QJsonObject categ = categValue.toObject();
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
            const bool currentRun = readFlag(entry, QStringLiteral("currentRun"), true);
            const QJsonObject archer = readObject(entry, QStringLiteral("archer"));
            const QString name = readText(archer, QStringLiteral("name"), QStringLiteral("?"));
            const QString club = readText(archer, QStringLiteral("club"), QStringLiteral("?"));
            const QString position = readText(archer, QStringLiteral("position"), QStringLiteral("?"));
            const int volleyScore = readTruncated(archer, QStringLiteral("volleyScore"), -1);
            const int score0 = readInteger(archer, QStringLiteral("score0"), -1);
            const int total = readInteger(archer, QStringLiteral("total"), -1);
            const int shift = readInteger(archer, QStringLiteral("shift"), 0);
            const int trend = readInteger(archer, QStringLiteral("trend"), 0);

            rows.append(RowRanking(rank, name, club, volleyScore, score0, total, shift, trend, position, currentRun));
            if (cut > 0 && j + 1 == cut)
                rows.append(RowCut());
        }
    }
    return rows;
}

QList<RowModel> ListModel::parseTeam(const QJsonObject& team)
{
    // Categories in ascending order of their names, UTF-16 code unit by code unit, whatever
    // order the document text lists them in.
    QStringList categNames = team.keys();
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

QList<RowModel> ListModel::parsePosition(const QJsonArray& archerList)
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

QList<RowModel> ListModel::parseMatch(const QJsonArray& targetList)
{
    QList<RowModel> rows;
    for (const QJsonValue& matchValue : targetList) {
        const QJsonObject match = matchValue.toObject();
        const int target = readInteger(match, QStringLiteral("target"), 0);
        const QString categ = readText(match, QStringLiteral("categ"));

        const QJsonArray markerList = readArray(match, QStringLiteral("markerList"));
        QList<bool> markers[2];
        for (const QJsonValue& marker : markerList) {
            const int taker = toInteger(marker, -1);
            markers[0].append(taker == 0);
            markers[1].append(taker == 1);
        }

        const int winner = readInteger(match, QStringLiteral("winner"), -1);
        const bool tieBreak = readFlag(match, QStringLiteral("tieBreak"), false);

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
            const bool isWinner = j == winner;
            // The tie-break shot counts as one more point for the winner. The guard keeps a
            // score at the top of the range from overflowing.
            if (isWinner && tieBreak && markerList.size() > 1 && score < std::numeric_limits<int>::max())
                ++score;

            QList<int> volleys;
            const QJsonArray volleyList = readArray(archer, QStringLiteral("volleyList"));
            for (const QJsonValue& volley : volleyList) {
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

void ListModel::updateAdBanner()
{
    beginResetModel();
    _advertRows.clear();
    if (_displayAdvert && _advertLineCount > 0) {
        // The banner is centred on its own row, so it needs as many rows above as below.
        if (_advertLineCount % 2 == 0)
            ++_advertLineCount;
        const int half = _advertLineCount / 2;
        _advertRows.append(RowModel());
        for (int k = 0; k < half; ++k)
            _advertRows.append(RowModel());
        _advertRows.append(RowAdvert(_advertLineCount, _advertFile));
        for (int k = 0; k < half; ++k)
            _advertRows.append(RowModel());
    }
    endResetModel();
}

void ListModel::setAdvertLineCount(int advertLineCount)
{
    if (advertLineCount == _advertLineCount)
        return;
    _advertLineCount = advertLineCount;
    StoredSettings::write(_settings, QLatin1String(AdvertLineCountKey), advertLineCount);
    updateAdBanner();
    emit advertLineCountChanged(_advertLineCount);
}

void ListModel::decAdvertLineCount()
{
    if (_advertLineCount <= MinAdvertLineCount)
        return;
    setAdvertLineCount(_advertLineCount - 2);
}

void ListModel::incAdvertLineCount()
{
    if (_advertLineCount >= MaxAdvertLineCount)
        return;
    setAdvertLineCount(_advertLineCount + 2);
}

void ListModel::setDisplayAdvert(bool display)
{
    _displayAdvert = display;
    StoredSettings::write(_settings, QLatin1String(DisplayAdvertKey), display);
    updateAdBanner();
    emit displayAdvertChanged(display);
}

void ListModel::setAdvertFile(const QString& advertFile)
{
    qDebug() << "Setting advertFile to " << advertFile;
    _advertFile = advertFile;
    StoredSettings::write(_settings, QLatin1String(AdvertFileKey), advertFile);
    emit advertFileChanged(advertFile);
    updateAdBanner();
}

void ListModel::checkScroll()
{
    const int rows = _contentRows.size() + _advertRows.size();
    // A hand-edited row height may be huge; the product must not overflow an int.
    const qint64 surface = static_cast<qint64>(rows) * _rowHeight;
    qDebug() << "# rows:" << rows << " rowHeight:" << _rowHeight << " areaHeight:" << _scrollAreaHeight
             << " surface:" << surface;

    if (surface > _scrollAreaHeight) {
        if (_scroll)
            return;
        qDebug() << "It is NOT scrolling => go scroll !";
        showSecondCopy(true);
        emit scrollChanged(true);
    } else {
        if (!_scroll)
            return;
        qDebug() << "It is scrolling => stop scroll !";
        showSecondCopy(false);
        emit scrollChanged(false);
    }
}

// The second copy of the displayed sequence comes and goes as rows of their own, after the
// first: the rows in view keep their delegates, where a reset would rebuild them all.
void ListModel::showSecondCopy(bool scroll)
{
    const int distinctRows = _contentRows.size() + _advertRows.size();
    if (distinctRows == 0) {
        _scroll = scroll;
        return;
    }
    if (scroll) {
        beginInsertRows(QModelIndex(), distinctRows, 2 * distinctRows - 1);
        _secondCopyRows = _contentRows;
        _scroll = true;
        endInsertRows();
    } else {
        beginRemoveRows(QModelIndex(), distinctRows, 2 * distinctRows - 1);
        _scroll = false;
        endRemoveRows();
    }
}

void ListModel::setScrollAreaHeight(int scrollAreaHeight)
{
    qDebug() << "setScrollAreaHeight=" << scrollAreaHeight;
    beginResetModel();
    _scrollAreaHeight = scrollAreaHeight;
    endResetModel();
    checkScroll();
}

void ListModel::setRowHeight(int rowHeight)
{
    if (rowHeight == _rowHeight)
        return;
    _rowHeight = rowHeight;
    StoredSettings::write(_settings, QLatin1String(RowHeightKey), rowHeight);
    emit rowHeightChanged(rowHeight);
    checkScroll();
}

void ListModel::decRowHeight()
{
    if (_rowHeight > MinRowHeight)
        setRowHeight(_rowHeight - 1);
}

void ListModel::incRowHeight()
{
    if (_rowHeight < MaxRowHeight)
        setRowHeight(_rowHeight + 1);
}

void ListModel::setCurrentRowIndex(int index)
{
    // The subtitle bar lies over the row below the top row.
    if (index == std::numeric_limits<int>::max())
        return;
    const int row = index + 1;
    const QString rowType = rowData(row, RowModel::RowTypeRole).toString();
    if (rowType == QLatin1String("categ")) {
        _subtitle = rowData(row, RowModel::NameRole).toString();
        emit subtitleChanged(_subtitle);
    } else if (rowType == QLatin1String("blank")) {
        _subtitle = QString();
        emit subtitleChanged(_subtitle);
    }
}

void ListModel::setCategoryFilter(CategoryFilter* filter)
{
    _categoryFilter = filter;
    connect(filter, SIGNAL(rebuildRequested(QJsonDocument)), this, SLOT(processJsonDocument(QJsonDocument)));
}
