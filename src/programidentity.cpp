/*
 * Fixes the names QSettings uses to place its store; the domain comes from a preprocessor
 * definition.
 */
#include "programidentity.h"

#include <QCoreApplication>

void ProgramIdentity::apply()
{
    QCoreApplication::setOrganizationName(QStringLiteral("ORVENA"));
    QCoreApplication::setOrganizationDomain(QStringLiteral(ORVENA_ORGANIZATION_DOMAIN));
    QCoreApplication::setApplicationName(QStringLiteral("ORVENAViewer"));
}
