/*
 * Builds a title row whose text is kept under the name role.
 */
#include "rowtitle.h"

RowTitle::RowTitle(const QString& title)
{
    _rowType = QStringLiteral("title");
    _params[NameRole] = title;
}
