// Announcement reading: any datagram through the function the discovery listener calls on
// every datagram it receives, compared with a plain reading of the format (text up to the
// first NUL byte as UTF-8, comma-separated, field 4 the host, field 6 a decimal port).
#include "fuzzsupport.h"

#include "hellolistener.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <limits>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > static_cast<size_t>(std::numeric_limits<int>::max()))
        return 0;
    const QByteArray datagram(reinterpret_cast<const char*>(data), static_cast<int>(size));

    const QString untouchedHost = QStringLiteral("untouched");
    const int untouchedPort = std::numeric_limits<int>::min();
    QString host = untouchedHost;
    int port = untouchedPort;
    const bool valid = HelloListener::parseAnnouncement(datagram, &host, &port);

    const int nul = datagram.indexOf('\0');
    const QStringList fields = QString::fromUtf8(nul < 0 ? datagram : datagram.left(nul))
                                   .split(QLatin1Char(','), Qt::KeepEmptyParts, Qt::CaseSensitive);
    bool expectedValid = false;
    int expectedPort = 0;
    if (fields.size() >= 6)
        expectedPort = fields.at(5).toInt(&expectedValid, 10);

    fuzzsupport::check(valid == expectedValid, "validity differs from the format");
    if (valid) {
        fuzzsupport::check(host == fields.at(3), "host is not field 4");
        fuzzsupport::check(port == expectedPort, "port is not field 6");
    } else {
        fuzzsupport::check(host == untouchedHost && port == untouchedPort, "a refused datagram changed the output");
    }
    return 0;
}
