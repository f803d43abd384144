#ifndef ROWDESCRIPTION_H
#define ROWDESCRIPTION_H

#include "rowmodel.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>

// Writes a row as one line, so that tests compare whole rows and a failure shows the full
// difference: the row type, then each role the row holds in role id order as name=value.
// Texts are quoted, so the text "1" and the integer 1 read differently; flags are true/false.
inline QString describeValue(const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::QString:
        return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    case QMetaType::Int:
        return QString::number(value.toInt());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return QStringLiteral("<") + QString::fromLatin1(value.typeName()) + QStringLiteral(">");
    }
}

inline QString describeRow(const RowModel& row)
{
    QList<int> roles = row.params().keys();
    std::sort(roles.begin(), roles.end());
    QStringList parts { row.rowType() };
    for (int role : qAsConst(roles)) {
        const QByteArray name = RowModel::roleNames().value(role, QByteArray("role") + QByteArray::number(role));
        parts << QString::fromLatin1(name) + QLatin1Char('=') + describeValue(row.params().value(role));
    }
    return parts.join(QLatin1Char(' '));
}

inline QStringList describeRows(const QList<RowModel>& rows)
{
    QStringList lines;
    for (const RowModel& row : rows)
        lines << describeRow(row);
    return lines;
}

#endif // ROWDESCRIPTION_H
