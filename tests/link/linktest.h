#ifndef LINKTEST_H
#define LINKTEST_H

// Helpers shared by the server link tests: a receiver in the test thread for the adapter's
// signals, with the log capture and the network namespaces of all tests.

#include "logcapture.h"
#include "netns.h"

#include <QJsonDocument>
#include <QObject>
#include <QStringList>
#include <QtTest>

// Lives in the test thread, so the adapter's signals reach it queued, as they reach the
// controller and the list model in the program.
class LinkReceiver : public QObject
{
    Q_OBJECT

public:
    QList<QJsonDocument> documents;
    QStringList disconnections;
    int connections = 0;
    int closings = 0;

public slots:
    void document(QJsonDocument doc) { documents.append(doc); }
    void connected() { ++connections; }
    void disconnected(QString error) { disconnections.append(error); }
    void closed() { ++closings; }
};

#endif // LINKTEST_H
