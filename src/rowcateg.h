#ifndef ROWCATEG_H
#define ROWCATEG_H

#include "rowmodel.h"

// A category heading; it also drives the subtitle bar while the board scrolls.
class RowCateg : public RowModel
{
public:
    explicit RowCateg(const QString& categ);
};

#endif // ROWCATEG_H
