#ifndef ROWMODEL_H
#define ROWMODEL_H

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

// One line of the board: a row type and the values it shows, keyed by role id.
// Row kinds derive from it and only fill these two fields in their constructors,
// so a row is stored and copied as a plain RowModel value. The values sit in one array
// indexed by role, with a mask of the roles set: a large ranking is thousands of rows,
// built, compared with the rows shown and freed at every document.
class RowModel
{
public:
    enum Role {
        RowTypeRole = 256, // Qt::UserRole
        NameRole,
        ClubRole,
        RankRole,
        PositionRole,
        VolleyRole,
        ScoreRole,
        OverallScoreRole,
        TrendRole,
        ShiftRole,
        CurrentRoundRole,
        SpanRole,
        LocationRole,
        CategRole,
        TrispotRole,
        WinnerRole,
        MatchVolley1Role,
        MatchVolley2Role,
        MatchVolley3Role,
        MatchVolley4Role,
        MatchVolley5Role,
        MatchMarker1Role,
        MatchMarker2Role,
        MatchMarker3Role,
        MatchMarker4Role,
        MatchMarker5Role,
    };

    static_assert(MatchMarker5Role - RowTypeRole < 32, "a role bit for every role");

    RowModel();

    QString rowType() const { return _rowType; }
    // The values set, by role.
    QHash<int, QVariant> params() const;
    QVariant data(int role) const;

    // Whether the two rows differ; adds the roles in which they differ to `roles`, one bit
    // per role (see roleBit()), the row type role's when their types differ.
    static bool differences(const RowModel& before, const RowModel& after, quint32& roles);
    static quint32 roleBit(int role) { return 1u << (role - RowTypeRole); }
    // The roles of a mask of role bits, in ascending order.
    static QVector<int> rolesOf(quint32 roles);

    static QHash<int, QByteArray> roleNames();
    static QHash<int, QByteArray> initRoles();

protected:
    // The values by role; a role never set reads as an invalid value.
    class Values
    {
    public:
        QVariant& operator[](int role)
        {
            _set |= roleBit(role);
            return _values[role - RowTypeRole];
        }
        quint32 set() const { return _set; }
        // The value kept for a role, invalid when the role was never set.
        const QVariant& stored(int role) const { return _values[role - RowTypeRole]; }

    private:
        QVariant _values[MatchMarker5Role - RowTypeRole + 1];
        quint32 _set = 0;
    };

    QString _rowType;
    Values _params;

private:
    static const QHash<int, QByteArray> _roleNames;
};

#endif // ROWMODEL_H
