#include "connectivity.h"

// Placeholder until the address list lands.
QStringList Connectivity::getIPAddressList()
{
    return {};
}
