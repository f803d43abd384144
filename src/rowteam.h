#ifndef ROWTEAM_H
#define ROWTEAM_H

#include "rowmodel.h"

// One team of a team ranking; a score below 0 means none.
class RowTeam : public RowModel
{
public:
    RowTeam(int rank, const QString& name, int score);
};

#endif // ROWTEAM_H
