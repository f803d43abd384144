#ifndef ROWCUT_H
#define ROWCUT_H

#include "rowmodel.h"

// The qualification limit drawn after the last archer who goes on to the finals.
class RowCut : public RowModel
{
public:
    RowCut();
};

#endif // ROWCUT_H
