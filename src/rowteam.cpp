/*
 * Builds a team row with its rank, name and score set.
 */
#include "rowteam.h"

RowTeam::RowTeam(int rank, const QString& name, int score)
{
    _rowType = QStringLiteral("team");
    _params[RankRole] = rank;
    _params[NameRole] = name;
    _params[ScoreRole] = score;
}
