#ifndef ROWTITLE_H
#define ROWTITLE_H

#include "rowmodel.h"

// A match title, drawn as a white band.
class RowTitle : public RowModel
{
public:
    explicit RowTitle(const QString& title);
};

#endif // ROWTITLE_H
