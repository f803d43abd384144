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

bool RowModel::differences(const RowModel& before, const RowModel& after, QSet<int>& roles)
{
    // Rows built from the same values share nothing, so the values are compared one by one.
    bool differ = false;
    if (before._rowType != after._rowType) {
        roles.insert(RowTypeRole);
        differ = true;
    }
    for (auto it = after._params.cbegin(); it != after._params.cend(); ++it) {
        if (before._params.value(it.key()) != it.value()) {
            roles.insert(it.key());
            differ = true;
        }
    }
    for (auto it = before._params.cbegin(); it != before._params.cend(); ++it) {
        if (!after._params.contains(it.key())) {
            roles.insert(it.key());
            differ = true;
        }
    }
    return differ;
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
