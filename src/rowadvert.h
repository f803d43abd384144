#ifndef ROWADVERT_H
#define ROWADVERT_H

#include "rowmodel.h"

// The row that carries the advert banner; the image covers `span` rows around it.
class RowAdvert : public RowModel
{
public:
    RowAdvert(int span, const QString& location);
};

#endif // ROWADVERT_H
