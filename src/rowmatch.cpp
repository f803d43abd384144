/*
 * Builds one archer's match row and fills every volley and marker role.
 */
#include "rowmatch.h"

RowMatch::RowMatch(int rank, const QString& name, QList<int> volleys, QList<bool> markers, int score, bool winner)
{
    _rowType = QStringLiteral("match");
    _params[RankRole] = rank;
    _params[NameRole] = name;
    // Always sets all five pairs. With two volleys given, roles 3 to 5 read -1 and false; entries
    // past five are dropped.
    for (int k = 0; k < MaxVolleys; ++k) {
        _params[MatchVolley1Role + k] = k < volleys.size() ? volleys.at(k) : -1;
        _params[MatchMarker1Role + k] = k < markers.size() ? markers.at(k) : false;
    }
    _params[ScoreRole] = score;
    _params[WinnerRole] = winner;
}
