/*
 * Builds a ranking row for one archer and sets all ten values. Two ranking rows are therefore
 * compared on every one of these roles, and never differ only because one left a role unset.
 */
#include "rowranking.h"

RowRanking::RowRanking(const QString& rank, const QString& name, const QString& club, int volley, int score,
    int overallScore, int shift, int trend, const QString& position, bool currentRound)
{
    _rowType = QStringLiteral("rank");
    _params[RankRole] = rank;
    _params[NameRole] = name;
    _params[ClubRole] = club;
    _params[VolleyRole] = volley;
    _params[ScoreRole] = score;
    _params[OverallScoreRole] = overallScore;
    _params[ShiftRole] = shift;
    _params[TrendRole] = trend;
    _params[PositionRole] = position;
    _params[CurrentRoundRole] = currentRound;
}
