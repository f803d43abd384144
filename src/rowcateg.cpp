/*
 * Builds a category heading row whose only value is the name role.
 */
#include "rowcateg.h"

RowCateg::RowCateg(const QString& categ)
{
    _rowType = QStringLiteral("categ");
    _params[NameRole] = categ;
}
