#include "hellolistener.h"

#include <QUdpSocket>

// Placeholder until the server link lands.
HelloListener::HelloListener()
{
    moveToThread(this);
    start();
}

HelloListener::~HelloListener() = default;

void HelloListener::run()
{
    exec();
}
void HelloListener::bindToSocket() { }
void HelloListener::readPendingDatagrams() { }
