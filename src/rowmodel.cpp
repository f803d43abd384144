#include "rowmodel.h"

const QHash<int, QByteArray> RowModel::_roleNames = RowModel::initRoles();

RowModel::RowModel()
    : _rowType(QStringLiteral("blank"))
{
}

QVariant RowModel::data(int role) const
{
    if (role == RowTypeRole)
        return _rowType;
    return _params.value(role);
}

QHash<int, QByteArray> RowModel::roleNames()
{
    return _roleNames;
}

QHash<int, QByteArray> RowModel::initRoles()
{
    QHash<int, QByteArray> roles;
    roles[RowTypeRole] = "rowType";
    roles[NameRole] = "name";
    roles[ClubRole] = "club";
    roles[RankRole] = "rank";
    roles[PositionRole] = "position";
    roles[VolleyRole] = "volley";
    roles[ScoreRole] = "score";
    roles[OverallScoreRole] = "overallScore";
    roles[TrendRole] = "trend";
    roles[ShiftRole] = "shift";
    roles[CurrentRoundRole] = "currentRound";
    roles[SpanRole] = "span";
    roles[LocationRole] = "location";
    roles[CategRole] = "categ";
    roles[TrispotRole] = "trispot";
    roles[WinnerRole] = "winner";
    for (int k = 0; k < 5; ++k) {
        roles[MatchVolley1Role + k] = "matchVolley" + QByteArray::number(k + 1);
        roles[MatchMarker1Role + k] = "matchMarker" + QByteArray::number(k + 1);
    }
    return roles;
}
