#ifndef CONNECTIVITY_H
#define CONNECTIVITY_H

#include <QStringList>

// The board's own IPv4 addresses, shown to the operator while waiting for the server.
class Connectivity
{
public:
    Connectivity() = delete;

    static QStringList getIPAddressList();
};

#endif // CONNECTIVITY_H
