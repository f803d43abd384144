#ifndef ROWRANKING_H
#define ROWRANKING_H

#include "rowmodel.h"

// One archer of a category ranking. The rank stays text ("1", "--").
class RowRanking : public RowModel
{
public:
    RowRanking(const QString& rank, const QString& name, const QString& club, int volley, int score, int overallScore,
        int shift, int trend, const QString& position, bool currentRound);
};

#endif // ROWRANKING_H
