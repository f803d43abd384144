#include "listmodel.h"

// Placeholder until document intake lands.
ListModel::ListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

ListModel::~ListModel() = default;

int ListModel::rowCount(const QModelIndex&) const
{
    return 0;
}
QVariant ListModel::data(const QModelIndex& index, int role) const
{
    return rowData(index.row(), role);
}
QHash<int, QByteArray> ListModel::roleNames() const
{
    return RowModel::roleNames();
}
QVariant ListModel::rowData(int, int) const
{
    return QVariant();
}
void ListModel::displayDemoContent(const QString&) { }
QList<RowModel> ListModel::parseRanking(const QJsonArray&)
{
    return {};
}
QList<RowModel> ListModel::parseTeam(const QJsonObject&)
{
    return {};
}
QList<RowModel> ListModel::parsePosition(const QJsonArray&)
{
    return {};
}
QList<RowModel> ListModel::parseMatch(const QJsonArray&)
{
    return {};
}
void ListModel::updateAdBanner() { }
void ListModel::setAdvertLineCount(int) { }
void ListModel::checkScroll() { }
void ListModel::setRowHeight(int) { }
void ListModel::processJsonDocument(const QJsonDocument&) { }
void ListModel::setScrollAreaHeight(int) { }
void ListModel::decRowHeight() { }
void ListModel::incRowHeight() { }
void ListModel::setCurrentRowIndex(int) { }
void ListModel::decAdvertLineCount() { }
void ListModel::incAdvertLineCount() { }
void ListModel::setAdvertFile(const QString&) { }
void ListModel::setDisplayAdvert(bool) { }
