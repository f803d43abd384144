#ifndef TESTSETTINGS_H
#define TESTSETTINGS_H

#include "programidentity.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// Points every default-constructed QSettings at a fresh temporary folder, so a test never
// reads or writes the user's real settings and each test starts from the first-run state.
class IsolatedSettings
{
public:
    IsolatedSettings()
    {
        ProgramIdentity::apply();
        QVERIFY2(_dir.isValid(), "cannot create a temporary settings folder");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _dir.path());
    }

    // The settings file as the program writes it, to check what reached the disk.
    QString filePath() const { return _dir.path() + QStringLiteral("/ORVENA/ORVENAViewer.conf"); }

private:
    QTemporaryDir _dir;
};

#endif // TESTSETTINGS_H
