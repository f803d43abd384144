#ifndef ROWMODEL_H
#define ROWMODEL_H

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>

// One line of the board: a row type and the values it shows, keyed by role id.
// Row kinds derive from it and only fill these two fields in their constructors,
// so a row is stored and copied as a plain RowModel value.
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

    RowModel();

    QString rowType() const { return _rowType; }
    QHash<int, QVariant> params() const { return _params; }
    QVariant data(int role) const;

    // Whether the two rows differ; adds the roles in which they differ to `roles`, the row
    // type role when their types differ.
    static bool differences(const RowModel& before, const RowModel& after, QSet<int>& roles);

    static QHash<int, QByteArray> roleNames();
    static QHash<int, QByteArray> initRoles();

protected:
    QString _rowType;
    QHash<int, QVariant> _params;

private:
    static const QHash<int, QByteArray> _roleNames;
};

#endif // ROWMODEL_H
