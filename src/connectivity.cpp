#include "connectivity.h"

#include <QHostAddress>
#include <QNetworkAddressEntry>
#include <QNetworkInterface>

#ifdef Q_OS_LINUX
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#endif

namespace
{

// Qt's Linux backend takes IsUp from the link's operational state, so an interface that is
// switched on but has lost its carrier (cable pulled out) reports neither IsUp nor IsRunning
// although its addresses are still assigned. The kernel's own IFF_UP flag
// still tells it apart from an interface that is switched off.
bool isSwitchedOn(const QNetworkInterface& networkInterface)
{
#ifdef Q_OS_LINUX
    const QByteArray name = networkInterface.name().toLocal8Bit();
    if (name.isEmpty() || name.size() >= IFNAMSIZ)
        return false;
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    struct ifreq request;
    std::memset(&request, 0, sizeof(request));
    std::memcpy(request.ifr_name, name.constData(), static_cast<size_t>(name.size()));
    const bool on = ::ioctl(fd, SIOCGIFFLAGS, &request) == 0 && (request.ifr_flags & IFF_UP);
    ::close(fd);
    return on;
#else
    Q_UNUSED(networkInterface)
    return false;
#endif
}

} // namespace

QStringList Connectivity::getIPAddressList()
{
    QStringList addresses;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& networkInterface : interfaces) {
        const QNetworkInterface::InterfaceFlags flags = networkInterface.flags();
        if (flags & QNetworkInterface::IsLoopBack)
            continue;
        // Either flag is enough: an interface that is up without a carrier still counts.
        if (!(flags & (QNetworkInterface::IsUp | QNetworkInterface::IsRunning)) && !isSwitchedOn(networkInterface))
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
