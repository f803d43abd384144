// The controller's settings for the venue: the screen margin, the alert delay for old results
// and the update time in the header. Defaults, bounds of the stepping slots, stored values
// brought into range, and what each change leaves on disk.
#include "controller.h"
#include "testsettings.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QtTest>

namespace
{

// The value of a key as a fresh reader of the settings file sees it: read from a copy, since
// QSettings shares unsaved values between instances on the same file.
QVariant onDisk(const IsolatedSettings& isolated, const QString& key)
{
    QTemporaryDir copies;
    const QString copy = copies.filePath(QStringLiteral("copy.conf"));
    if (!QFile::copy(isolated.filePath(), copy))
        return QVariant();
    return QSettings(copy, QSettings::IniFormat).value(key);
}

} // namespace

class TestVenueSettings : public QObject
{
    Q_OBJECT

private slots:
    void firstRunDefaults();
    void storedValuesAreBounded_data();
    void storedValuesAreBounded();
    void stepping_data();
    void stepping();
    void updateTimeSwitch();
};

void TestVenueSettings::firstRunDefaults()
{
    IsolatedSettings isolated;
    Controller controller;

    QCOMPARE(controller.screenMargin(), 0);
    QCOMPARE(controller.alertAfter(), 10);
    QCOMPARE(controller.showUpdateTime(), false);
    QCOMPARE(controller.property("screenMargin").toInt(), 0);
    QCOMPARE(controller.property("alertAfter").toInt(), 10);
    QCOMPARE(controller.property("showUpdateTime").toBool(), false);
    QVERIFY2(!QFileInfo::exists(isolated.filePath()), "reading the defaults wrote a settings file");
}

void TestVenueSettings::storedValuesAreBounded_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("expected");

    QTest::newRow("margin in range") << "screenMargin" << QVariant(7) << 7;
    QTest::newRow("margin too large") << "screenMargin" << QVariant(45) << 10;
    QTest::newRow("margin negative") << "screenMargin" << QVariant(-3) << 0;
    QTest::newRow("margin not a number") << "screenMargin" << QVariant(QStringLiteral("wide")) << 0;
    QTest::newRow("alert in range") << "alertAfter" << QVariant(25) << 25;
    QTest::newRow("alert zero") << "alertAfter" << QVariant(0) << 1;
    QTest::newRow("alert too long") << "alertAfter" << QVariant(600) << 60;
    QTest::newRow("alert not a number") << "alertAfter" << QVariant(QStringLiteral("soon")) << 10;
}

void TestVenueSettings::storedValuesAreBounded()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(int, expected);
    IsolatedSettings isolated;
    {
        QSettings settings;
        settings.setValue(key, stored);
        settings.sync();
    }

    Controller controller;

    QCOMPARE(controller.property(key.toLatin1().constData()).toInt(), expected);
}

void TestVenueSettings::stepping_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("expected");

    QTest::newRow("margin up from the default") << "screenMargin"
                                                << "incScreenMargin" << 0 << 1;
    QTest::newRow("margin down at 0") << "screenMargin"
                                      << "decScreenMargin" << 0 << 0;
    QTest::newRow("margin up at 10") << "screenMargin"
                                     << "incScreenMargin" << 10 << 10;
    QTest::newRow("margin down from 10") << "screenMargin"
                                         << "decScreenMargin" << 10 << 9;
    QTest::newRow("alert down from the default") << "alertAfter"
                                                 << "decAlertAfter" << 10 << 9;
    QTest::newRow("alert down at 1") << "alertAfter"
                                     << "decAlertAfter" << 1 << 1;
    QTest::newRow("alert up at 60") << "alertAfter"
                                    << "incAlertAfter" << 60 << 60;
    QTest::newRow("alert up from 59") << "alertAfter"
                                      << "incAlertAfter" << 59 << 60;
}

// One step from a stored start: the value moves by one within the bounds, is written to disk
// and announced once; at a bound nothing is written and nothing announced.
void TestVenueSettings::stepping()
{
    QFETCH(QString, property);
    QFETCH(QString, slot);
    QFETCH(int, start);
    QFETCH(int, expected);
    IsolatedSettings isolated;
    {
        QSettings settings;
        settings.setValue(property, start);
        settings.sync();
    }
    Controller controller;
    QCOMPARE(controller.property(property.toLatin1().constData()).toInt(), start);
    QSignalSpy spy(&controller, QByteArray("2" + property.toLatin1() + "Changed(int)").constData());
    QVERIFY(spy.isValid());

    QVERIFY(QMetaObject::invokeMethod(&controller, slot.toLatin1().constData()));

    QCOMPARE(controller.property(property.toLatin1().constData()).toInt(), expected);
    QCOMPARE(onDisk(isolated, property).toInt(), expected);
    if (expected == start) {
        QCOMPARE(spy.count(), 0);
    } else {
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), expected);
    }
}

void TestVenueSettings::updateTimeSwitch()
{
    IsolatedSettings isolated;
    {
        Controller controller;
        QSignalSpy spy(&controller, SIGNAL(showUpdateTimeChanged(bool)));

        controller.setShowUpdateTime(false);
        QCOMPARE(spy.count(), 0);
        QVERIFY(!QFileInfo::exists(isolated.filePath()));

        controller.setShowUpdateTime(true);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        QCOMPARE(onDisk(isolated, QStringLiteral("showUpdateTime")).toBool(), true);
    }
    // And it is back at the next start.
    Controller controller;
    QCOMPARE(controller.showUpdateTime(), true);
}

QTEST_GUILESS_MAIN(TestVenueSettings)

#include "tst_venuesettings.moc"
