/*
 * Builds an archer's position row, setting name, club, category, target position and the trispot
 * flag.
 */
#include "rowposition.h"

RowPosition::RowPosition(
    const QString& name, const QString& club, const QString& categ, const QString& position, bool trispot)
{
    _rowType = QStringLiteral("position");
    _params[NameRole] = name;
    _params[ClubRole] = club;
    _params[CategRole] = categ;
    _params[PositionRole] = position;
    _params[TrispotRole] = trispot;
}
