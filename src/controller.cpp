#include "controller.h"

// Placeholder until the settings and status monitor land.
Controller::Controller(QObject* parent)
    : QObject(parent)
{
}

QString Controller::defaultMarquee()
{
    return QString();
}
void Controller::setFontRatio(int) { }
void Controller::setSpeed(int) { }
void Controller::decFontRatio() { }
void Controller::incFontRatio() { }
void Controller::decSpeed() { }
void Controller::incSpeed() { }
void Controller::setMarquee(const QString&) { }
void Controller::setDisplayMarquee(bool) { }
void Controller::setPositionChecked(bool) { }
void Controller::setProgressChecked(bool) { }
void Controller::setTrendChecked(bool) { }
void Controller::setClubChecked(bool) { }
void Controller::connected() { }
void Controller::disconnected(const QString&) { }
void Controller::quit()
{
    emit needToQuit();
}
void Controller::checkConnectionStatus() { }
