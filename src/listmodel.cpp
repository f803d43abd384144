#include "listmodel.h"

#include "categoryfilter.h"
#include "jsonreader.h"
#include "rowadvert.h"
#include "storedsettings.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonParseError>
#include <QQmlEngine>
#include <QUrl>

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
    showContent(contentOf(jsonDoc));
}

BoardContent ListModel::contentOf(const QJsonDocument& document) const
{
    return BoardContent::build(document, _categoryFilter);
}

void ListModel::showContent(const BoardContent& built)
{
    // The ticks changed while the content was being built elsewhere: built again, here.
    const BoardContent content = built.isCurrentFor(_categoryFilter) ? built : contentOf(built.document());
    if (_categoryFilter)
        _categoryFilter->take(content.document(), content.filtering());

    if (content.kind() == BoardContent::NoRoot) {
        qDebug() << "Root object is empty";
        return;
    }
    if (content.kind() == BoardContent::UnknownType) {
        qDebug() << "unknown document type: " << content.documentType();
        return;
    }

    _title = content.title();
    replaceContentRows(content.rows());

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
    quint32 roles = 0;
    for (int row = 0; row < kept; ++row) {
        if (!RowModel::differences(_contentRows.at(row), rows.at(row), roles))
            continue;
        changes.first = qMin(changes.first, row);
        changes.last = row;
    }
    // In ascending order, so the row type first: a row whose type changed gets its new
    // delegate before the other roles are announced, so the old delegate never reads roles
    // its kind does not have.
    changes.roles = RowModel::rolesOf(roles);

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
