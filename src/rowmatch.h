#ifndef ROWMATCH_H
#define ROWMATCH_H

#include "rowmodel.h"

#include <QList>

// One archer of a head-to-head match. The volley scores and markers are spread over
// five fixed roles each, padded with -1 and false, so a delegate binds one cell per role.
class RowMatch : public RowModel
{
public:
    static constexpr int MaxVolleys = 5;

    RowMatch(int rank, const QString& name, QList<int> volleys, QList<bool> markers, int score, bool winner);
};

#endif // ROWMATCH_H
