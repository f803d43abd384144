/*
 * Constructs the board's QML engine, clearing its URL interceptor at once.
 */
#include "boardengine.h"

BoardEngine::BoardEngine(QObject* parent)
    : QQmlApplicationEngine(parent)
{
    setUrlInterceptor(nullptr);
}
