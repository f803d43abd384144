/*
 * Builds the advert row: its type, plus the span and location values.
 */
#include "rowadvert.h"

RowAdvert::RowAdvert(int span, const QString& location)
{
    _rowType = QStringLiteral("advert");
    _params[SpanRole] = span;
    _params[LocationRole] = location;
}
