/*
 * Stores a board row's values by role and compares two rows role by role, so a model can report
 * only the roles that changed between an old row and a new one. Values live in a fixed array with
 * a bit mask of the roles set, and roleBit maps each role to its bit.
 */
#include "rowmodel.h"

// Built once at static initialisation; roleNames() hands out this same table.
const QHash<int, QByteArray> RowModel::_roleNames = RowModel::initRoles();

RowModel::RowModel()
    : _rowType(QStringLiteral("blank"))
{
}

QHash<int, QVariant> RowModel::params() const
{
    QHash<int, QVariant> params;
    // Only roles that were set appear; a role never set is left out rather than given as an
    // invalid value.
    for (int role : rolesOf(_params.set()))
        params.insert(role, _params.stored(role));
    return params;
}

QVariant RowModel::data(int role) const
{
    if (role == RowTypeRole)
        return _rowType;
    // Ids outside the role range would index past the value array, so they read as an invalid
    // value.
    if (role < NameRole || role > MatchMarker5Role)
        return QVariant();
    return _params.stored(role);
}

namespace
{

// QVariant's own comparison goes through its type handlers; rows hold texts, integers and
// flags, compared here directly. Values of different types differ.
bool sameValue(const QVariant& left, const QVariant& right)
{
    const int type = left.userType();
    // An int and a bool both holding 1 count as different here, because their types differ.
    if (type != right.userType())
        return false;
    switch (type) {
    case QMetaType::QString:
        return *static_cast<const QString*>(left.constData()) == *static_cast<const QString*>(right.constData());
    case QMetaType::Int:
        return *static_cast<const int*>(left.constData()) == *static_cast<const int*>(right.constData());
    case QMetaType::Bool:
        return *static_cast<const bool*>(left.constData()) == *static_cast<const bool*>(right.constData());
    default:
        return left == right;
    }
}

} // namespace

bool RowModel::differences(const RowModel& before, const RowModel& after, quint32& roles)
{
    // Rows built from the same values share nothing, so the values are compared one by one.
    quint32 differ = 0;
    if (before._rowType != after._rowType)
        differ |= roleBit(RowTypeRole);
    // A role set in either row is compared. If it is set in only one, the other's invalid value
    // has another type, so the role differs.
    const quint32 set = before._params.set() | after._params.set();
    for (int role = NameRole; role <= MatchMarker5Role; ++role) {
        if ((set & roleBit(role)) && !sameValue(before._params.stored(role), after._params.stored(role)))
            differ |= roleBit(role);
    }
    // Bits are only added, never cleared, so one mask can gather the changes of many rows.
    roles |= differ;
    return differ != 0;
}

QVector<int> RowModel::rolesOf(quint32 roles)
{
    QVector<int> result;
    // Walking up from the row type role gives ascending order; for example, mask 0b101 yields
    // RowTypeRole and ClubRole.
    for (int role = RowTypeRole; role <= MatchMarker5Role; ++role) {
        if (roles & roleBit(role))
            result.append(role);
    }
    return result;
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
    // The numbered roles get names ending in 1 to 5, such as matchVolley3 and matchMarker3.
    for (int k = 0; k < 5; ++k) {
        roles[MatchVolley1Role + k] = "matchVolley" + QByteArray::number(k + 1);
        roles[MatchMarker1Role + k] = "matchMarker" + QByteArray::number(k + 1);
    }
    return roles;
}
