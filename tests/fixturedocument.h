#ifndef FIXTUREDOCUMENT_H
#define FIXTUREDOCUMENT_H

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QtGlobal>

// A document written into a test. A typing mistake in it ends the test at once instead of
// passing an empty document on to the code under test.
inline QJsonDocument fixtureDocument(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument parsed = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("bad fixture: %s", json.constData());
    return parsed;
}

#endif // FIXTUREDOCUMENT_H
