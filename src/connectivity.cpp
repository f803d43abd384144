#include "connectivity.h"

#include <QHostAddress>
#include <QNetworkAddressEntry>
#include <QNetworkInterface>

// Either flag is enough: an interface that is up without a carrier (cable pulled out) keeps
// its addresses and still counts.
QStringList Connectivity::getIPAddressList()
{
    QStringList addresses;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& networkInterface : interfaces) {
        const QNetworkInterface::InterfaceFlags flags = networkInterface.flags();
        if (!(flags & (QNetworkInterface::IsUp | QNetworkInterface::IsRunning)))
            continue;
        if (flags & QNetworkInterface::IsLoopBack)
            continue;
        const QList<QNetworkAddressEntry> entries = networkInterface.addressEntries();
        for (const QNetworkAddressEntry& entry : entries) {
            const QHostAddress ip = entry.ip();
            if (ip.toIPv4Address() != 0)
                addresses.append(ip.toString());
        }
    }
    return addresses;
}
