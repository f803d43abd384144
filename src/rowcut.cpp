/*
 * Builds the cut row, which has a row type and no values.
 */
#include "rowcut.h"

RowCut::RowCut()
{
    _rowType = QStringLiteral("cut");
}
