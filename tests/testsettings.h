#ifndef TESTSETTINGS_H
#define TESTSETTINGS_H

#include "programidentity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// Points every default-constructed QSettings at a fresh temporary folder, so a test never
// reads or writes the user's real settings and each test starts from the first-run state.
// Also the one place where tests put values into the settings file and read them back.
class IsolatedSettings
{
public:
    using Values = QList<QPair<QString, QVariant>>;

    IsolatedSettings()
    {
        ProgramIdentity::apply();
        QVERIFY2(_dir.isValid(), "cannot create a temporary settings folder");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _dir.path());
    }

    // The settings file as the program writes it, to check what reached the disk.
    QString filePath() const { return _dir.path() + QStringLiteral("/ORVENA/ORVENAViewer.conf"); }

    // Stands for values stored by an earlier run.
    void store(const Values& values) const
    {
        QSettings settings;
        for (const auto& value : values)
            settings.setValue(value.first, value.second);
        settings.sync();
        QCOMPARE(settings.status(), QSettings::NoError);
    }

    void store(const QString& key, const QVariant& value) const { store(Values { { key, value } }); }

    // Stands for a file written or edited by hand: the text goes to disk as it is.
    void writeFile(const QByteArray& content) const
    {
        QVERIFY(QDir().mkpath(QFileInfo(filePath()).path()));
        QFile file(filePath());
        QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(file.errorString()));
        QCOMPARE(file.write(content), qint64(content.size()));
    }

    // The value of a key as a fresh reader of the settings file sees it, "<absent>" when the
    // key is not there and "<no settings file>" without a file. The file is read from a copy
    // under another name: QSettings objects of one process share what they hold in memory.
    QVariant onDisk(const QString& key) const
    {
        QTemporaryDir copies;
        const QString copy = copies.path() + QStringLiteral("/copy.conf");
        if (!QFile::copy(filePath(), copy))
            return QStringLiteral("<no settings file>");
        return QSettings(copy, QSettings::IniFormat).value(key, QStringLiteral("<absent>"));
    }

private:
    QTemporaryDir _dir;
};

#endif // TESTSETTINGS_H
