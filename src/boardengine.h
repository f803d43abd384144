#ifndef BOARDENGINE_H
#define BOARDENGINE_H

#include <QQmlApplicationEngine>

// The QML engine the board is loaded in: an application engine without its file selector.
// The board's files have no selector variants, and the selector looked up every URL a row
// sets (each image source at each document) for variants that do not exist: a fifth of the
// delegates' share of an arrival.
class BoardEngine : public QQmlApplicationEngine
{
    Q_OBJECT

public:
    explicit BoardEngine(QObject* parent = nullptr);
};

#endif // BOARDENGINE_H
