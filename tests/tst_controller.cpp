// The operator's display settings: defaults, stored values, stepping bounds, setters and what
// each of them leaves on disk.
#include "controller.h"
#include "logcapture.h"
#include "signalrecorder.h"
#include "testsettings.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace
{

using Settings = IsolatedSettings::Values;

// The signals of one status evaluation, in emission order; a constructed controller must emit
// exactly these and nothing else.
const QStringList StatusSignals = {
    QStringLiteral("messageChanged"),
    QStringLiteral("statusChanged"),
    QStringLiteral("busyChanged"),
};

// A time no write of the program can produce: a file that still carries it was not written.
const QDateTime Untouched(QDate(2001, 1, 1), QTime(12, 0), Qt::UTC);

// QFile::setFileTime needs an open file, and ReadWrite opens it without truncating it. Comparing
// lastModified with Untouched later shows whether anything wrote the file since.
void markUntouched(const QString& path)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadWrite), qPrintable(file.errorString()));
    QVERIFY(file.setFileTime(Untouched, QFileDevice::FileModificationTime));
}

// Stores the given values, if any, and marks the file so that a later write shows.
void storeUntouched(const IsolatedSettings& isolated, const Settings& values)
{
    // With nothing to store no file is created, so first-run rows can check that the file never
    // appears.
    if (values.isEmpty())
        return;
    // Storing comes before marking, since the store's own write would otherwise replace the marked
    // time.
    isolated.store(values);
    markUntouched(isolated.filePath());
}

// Returns an empty array when the file cannot be opened, so two reads of an absent file compare
// equal.
QByteArray fileContent(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads a Q_PROPERTY by name through the meta-object, which expects a Latin-1 name; an unknown
// name yields an invalid QVariant, which would then fail the comparison.
QVariant propertyValue(const Controller& controller, const QString& name)
{
    return controller.property(name.toLatin1().constData());
}

} // namespace

// Each case builds its own IsolatedSettings before any Controller, so stored values never leak
// between rows.
class TestController : public QObject
{
    Q_OBJECT

private slots:
    void firstRunDefaults();
    void defaultMarqueeText();
    void storedValuesAreUsedAsRead();
    void constructionEmitsOnlyTheStatus_data();
    void constructionEmitsOnlyTheStatus();
    void stepping_data();
    void stepping();
    void setters_data();
    void setters();
    void quitOnlyAsksToQuit();
    void unusableStoredValues_data();
    void unusableStoredValues();
    void unwritableFileWarnsOnce_data();
    void unwritableFileWarnsOnce();
};

void TestController::firstRunDefaults()
{
    IsolatedSettings isolated;
    Controller controller;

    QCOMPARE(controller.fontRatio(), 90);
    QCOMPARE(controller.speed(), 700);
    QCOMPARE(controller.marquee(), Controller::defaultMarquee());
    QCOMPARE(controller.displayMarquee(), true);
    QCOMPARE(controller.positionChecked(), true);
    QCOMPARE(controller.progressChecked(), true);
    QCOMPARE(controller.trendChecked(), true);
    QCOMPARE(controller.clubChecked(), false);
    // The defaults are held in memory only; reading them must not create the settings file.
    QVERIFY2(!QFileInfo::exists(isolated.filePath()), "reading the defaults wrote a settings file");
}

void TestController::defaultMarqueeText()
{
    // The host comes from a compile-time macro; an empty definition would hide a broken default
    // text, so it is rejected first.
    const QString host = QStringLiteral(ORVENA_LIVE_RESULTS_HOST);
    QVERIFY(!host.isEmpty());
    QCOMPARE(Controller::defaultMarquee(),
        QString(QStringLiteral("Retrouvez les résultats en direct sur internet à l'adresse: ") + host));
}

void TestController::storedValuesAreUsedAsRead()
{
    // 250 lies above the font ceiling of 100 and 5 below the speed floor of 100 that stepping
    // enforces.
    IsolatedSettings isolated;
    // Values the user interface cannot reach are taken as they are, without a range check.
    isolated.store({
        { QStringLiteral("positionChecked"), false },
        { QStringLiteral("progressChecked"), false },
        { QStringLiteral("trendChecked"), false },
        { QStringLiteral("clubChecked"), true },
        { QStringLiteral("fontRatio"), 250 },
        { QStringLiteral("speed"), 5 },
        { QStringLiteral("marquee"), QStringLiteral("Finales à 14h, terrain nº 2") },
        { QStringLiteral("displayMarquee"), false },
    });
    // A failure inside store is reported through the test framework; returning keeps the
    // controller from reading a half-written file.
    if (QTest::currentTestFailed())
        return;

    Controller controller;

    QCOMPARE(controller.positionChecked(), false);
    QCOMPARE(controller.progressChecked(), false);
    QCOMPARE(controller.trendChecked(), false);
    QCOMPARE(controller.clubChecked(), true);
    QCOMPARE(controller.fontRatio(), 250);
    QCOMPARE(controller.speed(), 5);
    QCOMPARE(controller.marquee(), QStringLiteral("Finales à 14h, terrain nº 2"));
    QCOMPARE(controller.displayMarquee(), false);
}

void TestController::constructionEmitsOnlyTheStatus_data()
{
    QTest::addColumn<Settings>("stored");

    QTest::newRow("first run") << Settings();
    QTest::newRow("every setting stored") << Settings {
        { QStringLiteral("positionChecked"), false },
        { QStringLiteral("progressChecked"), false },
        { QStringLiteral("trendChecked"), false },
        { QStringLiteral("clubChecked"), true },
        { QStringLiteral("fontRatio"), 55 },
        { QStringLiteral("speed"), 1200 },
        { QStringLiteral("marquee"), QStringLiteral("Bienvenue") },
        { QStringLiteral("displayMarquee"), false },
    };
    // Values equal to the defaults catch a constructor that would rewrite values because they are
    // stored, even when nothing changed.
    QTest::newRow("stored values equal to the defaults") << Settings {
        { QStringLiteral("fontRatio"), 90 },
        { QStringLiteral("speed"), 700 },
        { QStringLiteral("clubChecked"), false },
    };
}

// The settings are read into the members, not set through the setters: no change signal of
// the display settings and no write, only the first status evaluation.
void TestController::constructionEmitsOnlyTheStatus()
{
    QFETCH(Settings, stored);
    IsolatedSettings isolated;
    // The file is marked after storing, so any write during construction would change its time.
    storeUntouched(isolated, stored);
    if (QTest::currentTestFailed())
        return;
    const QByteArray contentBefore = fileContent(isolated.filePath());

    // Made before the controller so that signals emitted during construction are recorded.
    SignalRecorder recorder(&Controller::staticMetaObject);
    Controller controller;
    const QStringList emitted = recorder.names();

    QCOMPARE(emitted, StatusSignals);
    // Construction must leave the store exactly as it found it: still absent, or with the marked
    // time and the same bytes.
    if (stored.isEmpty()) {
        QVERIFY(!QFileInfo::exists(isolated.filePath()));
    } else {
        QCOMPARE(QFileInfo(isolated.filePath()).lastModified(), Untouched);
        QCOMPARE(fileContent(isolated.filePath()), contentBefore);
    }
}

// Font steps by 5 between 30 and 100 and speed by 10 between 100 and 2000. A step is taken only
// while the value is strictly inside the bound it moves toward, and the result is not clamped, so
// it can cross the bound once.
void TestController::stepping_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QVariant>("stored"); // invalid: nothing stored, the default applies
    QTest::addColumn<int>("calls");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("changes");

    const QString font = QStringLiteral("fontRatio");
    const QString speed = QStringLiteral("speed");
    const QVariant none;

    QTest::newRow("font ratio down from the default") << font << "decFontRatio" << none << 1 << 85 << 1;
    QTest::newRow("font ratio up from the default") << font << "incFontRatio" << none << 1 << 95 << 1;
    // From the default 90, twelve steps of 5 reach 30; the remaining 18 calls change nothing.
    QTest::newRow("font ratio down to the floor") << font << "decFontRatio" << none << 30 << 30 << 12;
    // 90 → 95 → 100 takes two changes; the other 28 calls change nothing.
    QTest::newRow("font ratio up to the ceiling") << font << "incFontRatio" << none << 30 << 100 << 2;
    QTest::newRow("font ratio 35 steps down to 30") << font << "decFontRatio" << QVariant(35) << 1 << 30 << 1;
    QTest::newRow("font ratio 30 does not step down") << font << "decFontRatio" << QVariant(30) << 1 << 30 << 0;
    // 31 lies above the floor, so one step gives 26 below it; the second call finds 26 at or under
    // 30 and stops.
    QTest::newRow("font ratio 31 steps down to 26") << font << "decFontRatio" << QVariant(31) << 2 << 26 << 1;
    QTest::newRow("font ratio 33 steps down to 28, then stops")
        << font << "decFontRatio" << QVariant(33) << 3 << 28 << 1;
    QTest::newRow("font ratio 95 steps up to 100") << font << "incFontRatio" << QVariant(95) << 1 << 100 << 1;
    QTest::newRow("font ratio 100 does not step up") << font << "incFontRatio" << QVariant(100) << 1 << 100 << 0;
    QTest::newRow("font ratio 99 steps up to 104, then stops")
        << font << "incFontRatio" << QVariant(99) << 2 << 104 << 1;
    // Above the ceiling a value cannot step up, but, as the next row shows, it can still step down
    // by 5.
    QTest::newRow("font ratio 102 cannot step up") << font << "incFontRatio" << QVariant(102) << 1 << 102 << 0;
    QTest::newRow("font ratio 102 steps down to 97") << font << "decFontRatio" << QVariant(102) << 1 << 97 << 1;

    QTest::newRow("speed down from the default") << speed << "decSpeed" << none << 1 << 690 << 1;
    QTest::newRow("speed up from the default") << speed << "incSpeed" << none << 1 << 710 << 1;
    // (700 − 100) / 10 gives 60 changes out of 100 calls.
    QTest::newRow("speed down to the floor") << speed << "decSpeed" << none << 100 << 100 << 60;
    // (2000 − 700) / 10 gives 130 changes out of 200 calls.
    QTest::newRow("speed up to the ceiling") << speed << "incSpeed" << none << 200 << 2000 << 130;
    QTest::newRow("speed 110 steps down to 100") << speed << "decSpeed" << QVariant(110) << 1 << 100 << 1;
    QTest::newRow("speed 100 does not step down") << speed << "decSpeed" << QVariant(100) << 1 << 100 << 0;
    QTest::newRow("speed 101 steps down to 91, then stops") << speed << "decSpeed" << QVariant(101) << 2 << 91 << 1;
    QTest::newRow("speed 1990 steps up to 2000") << speed << "incSpeed" << QVariant(1990) << 1 << 2000 << 1;
    QTest::newRow("speed 2000 does not step up") << speed << "incSpeed" << QVariant(2000) << 1 << 2000 << 0;
    // 1999 lies under 2000, so it steps once to 2009 and then stops.
    QTest::newRow("speed 1999 steps up to 2009, then stops") << speed << "incSpeed" << QVariant(1999) << 2 << 2009 << 1;
    QTest::newRow("speed 2005 cannot step up") << speed << "incSpeed" << QVariant(2005) << 1 << 2005 << 0;
}

void TestController::stepping()
{
    QFETCH(QString, property);
    QFETCH(QString, slot);
    QFETCH(QVariant, stored);
    QFETCH(int, calls);
    QFETCH(int, expected);
    QFETCH(int, changes);

    IsolatedSettings isolated;
    storeUntouched(isolated, stored.isValid() ? Settings { { property, stored } } : Settings {});
    if (QTest::currentTestFailed())
        return;
    const QByteArray contentBefore = fileContent(isolated.filePath());

    Controller controller;
    // Only the notify signal of the stepped property is spied on; the recorder counts every
    // signal, so equal counts mean no other signal fired.
    QSignalSpy spy(&controller,
        QMetaMethod::fromSignal(
            property == QLatin1String("speed") ? &Controller::speedChanged : &Controller::fontRatioChanged));
    SignalRecorder recorder(&Controller::staticMetaObject);

    for (int i = 0; i < calls; ++i)
        QVERIFY(QMetaObject::invokeMethod(&controller, slot.toLatin1().constData()));

    QCOMPARE(propertyValue(controller, property).toInt(), expected);
    QCOMPARE(spy.count(), changes);
    QCOMPARE(recorder.names().count(), changes);
    // After a change the new value is on disk already. Without one, the stored file must keep its
    // marked time and bytes, or no file may appear at all.
    if (changes > 0) {
        QCOMPARE(spy.last().at(0).toInt(), expected);
        QCOMPARE(isolated.onDisk(property).toInt(), expected);
    } else if (stored.isValid()) {
        QCOMPARE(QFileInfo(isolated.filePath()).lastModified(), Untouched);
        QCOMPARE(fileContent(isolated.filePath()), contentBefore);
    } else {
        QVERIFY(!QFileInfo::exists(isolated.filePath()));
    }
}

// A row changes only when the value differs from the current one, which is the stored value if
// there is one and the default otherwise.
void TestController::setters_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("stored"); // invalid: nothing stored, first run
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("changes");

    const QVariant none;

    QTest::newRow("position column off") << "positionChecked" << none << QVariant(false) << true;
    QTest::newRow("position column on again") << "positionChecked" << QVariant(false) << QVariant(true) << true;
    QTest::newRow("position column already on") << "positionChecked" << none << QVariant(true) << false;
    QTest::newRow("position column off, as stored") << "positionChecked" << QVariant(false) << QVariant(false) << false;
    QTest::newRow("rank-shift column off") << "progressChecked" << none << QVariant(false) << true;
    QTest::newRow("rank-shift column already on") << "progressChecked" << none << QVariant(true) << false;
    QTest::newRow("trend column off") << "trendChecked" << none << QVariant(false) << true;
    QTest::newRow("trend column already on") << "trendChecked" << none << QVariant(true) << false;
    QTest::newRow("club column on") << "clubChecked" << none << QVariant(true) << true;
    QTest::newRow("club column off again") << "clubChecked" << QVariant(true) << QVariant(false) << true;
    QTest::newRow("club column already off") << "clubChecked" << none << QVariant(false) << false;
    QTest::newRow("club column on, as stored") << "clubChecked" << QVariant(true) << QVariant(true) << false;
    QTest::newRow("marquee hidden") << "displayMarquee" << none << QVariant(false) << true;
    QTest::newRow("marquee already shown") << "displayMarquee" << none << QVariant(true) << false;
    QTest::newRow("marquee hidden, as stored") << "displayMarquee" << QVariant(false) << QVariant(false) << false;
    QTest::newRow("marquee text") << "marquee" << none << QVariant(QStringLiteral("Finales à 14h, terrain nº 2"))
                                  << true;
    // An empty text differs from the default, so it counts as a change and is stored.
    QTest::newRow("marquee text emptied") << "marquee" << none << QVariant(QString()) << true;
    QTest::newRow("marquee text back to the default")
        << "marquee" << QVariant(QStringLiteral("Bienvenue")) << QVariant(Controller::defaultMarquee()) << true;
    QTest::newRow("marquee text unchanged") << "marquee" << none << QVariant(Controller::defaultMarquee()) << false;
    QTest::newRow("marquee text as stored")
        << "marquee" << QVariant(QStringLiteral("Bienvenue")) << QVariant(QStringLiteral("Bienvenue")) << false;
    QTest::newRow("empty marquee text as stored") << "marquee" << QVariant(QString()) << QVariant(QString()) << false;
    // 62 is not a multiple of 5: setters accept any value, while stepping moves only in steps of
    // 5.
    QTest::newRow("font ratio off the grid") << "fontRatio" << none << QVariant(62) << true;
    QTest::newRow("font ratio unchanged") << "fontRatio" << none << QVariant(90) << false;
    QTest::newRow("font ratio as stored") << "fontRatio" << QVariant(33) << QVariant(33) << false;
    QTest::newRow("speed off the grid") << "speed" << none << QVariant(1234) << true;
    QTest::newRow("speed unchanged") << "speed" << none << QVariant(700) << false;
    QTest::newRow("speed as stored") << "speed" << QVariant(1500) << QVariant(1500) << false;
}

// On a change the value is announced once, is on disk when the setter returns and is read
// back by the next instance; an unchanged value emits nothing and leaves the file alone.
void TestController::setters()
{
    QFETCH(QString, property);
    QFETCH(QVariant, stored);
    QFETCH(QVariant, value);
    QFETCH(bool, changes);

    IsolatedSettings isolated;
    storeUntouched(isolated, stored.isValid() ? Settings { { property, stored } } : Settings {});
    if (QTest::currentTestFailed())
        return;
    const QByteArray contentBefore = fileContent(isolated.filePath());

    QVariant before;
    {
        // Scoped so that this instance is destroyed before nextRun reads the store back.
        Controller controller;
        before = propertyValue(controller, property);
        const QMetaObject* metaObject = controller.metaObject();
        // The notify signal is found from the property's name, so one code path serves every row.
        const QMetaProperty metaProperty = metaObject->property(metaObject->indexOfProperty(qPrintable(property)));
        QVERIFY(metaProperty.hasNotifySignal());
        QSignalSpy spy(&controller, metaProperty.notifySignal());
        SignalRecorder recorder(&Controller::staticMetaObject);

        if (property == QLatin1String("fontRatio")) {
            controller.setFontRatio(value.toInt());
        } else if (property == QLatin1String("speed")) {
            controller.setSpeed(value.toInt());
        } else {
            // The user interface reaches these by name, as slots.
            const QByteArray slot = "set" + property.left(1).toUpper().toLatin1() + property.mid(1).toLatin1();
            // The slot name is built from the property, e.g. "clubChecked" gives "setClubChecked".
            // Q_ARG must match the slot's parameter type, so the argument type follows the
            // variant: bool for the flags, QString for the marquee.
            const bool invoked = value.type() == QVariant::Bool
                ? QMetaObject::invokeMethod(&controller, slot.constData(), Q_ARG(bool, value.toBool()))
                : QMetaObject::invokeMethod(&controller, slot.constData(), Q_ARG(QString, value.toString()));
            QVERIFY2(invoked, slot.constData());
        }

        // Holds for unchanged rows too, where the value already equals the current one.
        QCOMPARE(propertyValue(controller, property), value);
        if (changes) {
            QCOMPARE(recorder.names(), QStringList { QString::fromLatin1(metaProperty.notifySignal().name()) });
            QCOMPARE(spy.count(), 1);
            QCOMPARE(spy.at(0).at(0), value);
            // Read while the controller still exists: the value must not wait for its end.
            const QVariant written = isolated.onDisk(property);
            // Compared as text, so the check does not depend on the type the file read returns.
            QCOMPARE(written.toString(), value.toString());
        } else {
            QCOMPARE(recorder.names(), QStringList());
        }
    }

    // After a change a fresh controller must read the value back; otherwise the file must be
    // untouched or still absent.
    if (changes) {
        Controller nextRun;
        QCOMPARE(propertyValue(nextRun, property), value);
    } else if (stored.isValid()) {
        QCOMPARE(QFileInfo(isolated.filePath()).lastModified(), Untouched);
        QCOMPARE(fileContent(isolated.filePath()), contentBefore);
    } else {
        QVERIFY2(!QFileInfo::exists(isolated.filePath()), "an unchanged value wrote the settings file");
    }
}

void TestController::quitOnlyAsksToQuit()
{
    IsolatedSettings isolated;
    Controller controller;
    QSignalSpy spy(&controller, &Controller::needToQuit);
    SignalRecorder recorder(&Controller::staticMetaObject);

    // Quitting only emits needToQuit, with no other signal and no write to the store.
    controller.quit();

    QCOMPARE(spy.count(), 1);
    QCOMPARE(recorder.names(), QStringList { QStringLiteral("needToQuit") });
    QVERIFY(!QFileInfo::exists(isolated.filePath()));
}

// inFile holds the raw bytes after "key=". replaced tells whether the value gives way to the
// default (90 or 700) with a warning, or is kept as read.
void TestController::unusableStoredValues_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("inFile");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("replaced");

    // As the values appear in the file, written by hand or crafted.
    const QByteArray list = "@Variant(\\0\\0\\0\\t\\0\\0\\0\\x1\\0\\0\\0\\x2\\0\\0\\0\\x1)";
    // Rows replaced with the default: non-numeric text, zero, negative, fractional and empty
    // values, and stored variants of a non-number type.
    QTest::newRow("font ratio as text") << "fontRatio" << QByteArray("abc") << 90 << true;
    QTest::newRow("font ratio zero") << "fontRatio" << QByteArray("0") << 90 << true;
    QTest::newRow("font ratio negative") << "fontRatio" << QByteArray("-5") << 90 << true;
    QTest::newRow("font ratio with a fraction") << "fontRatio" << QByteArray("12.5") << 90 << true;
    QTest::newRow("font ratio empty") << "fontRatio" << QByteArray("") << 90 << true;
    QTest::newRow("speed as a point") << "speed" << QByteArray("@Point(1 2)") << 700 << true;
    QTest::newRow("speed as a list") << "speed" << list << 700 << true;
    QTest::newRow("speed zero") << "speed" << QByteArray("0") << 700 << true;
    // Outside the stepping bounds but drawable: kept, stored files may rely on it.
    QTest::newRow("font ratio above the bound") << "fontRatio" << QByteArray("102") << 102 << false;
    QTest::newRow("font ratio below the bound") << "fontRatio" << QByteArray("1") << 1 << false;
    QTest::newRow("speed below the bound") << "speed" << QByteArray("5") << 5 << false;
    QTest::newRow("speed above the bound") << "speed" << QByteArray("5000") << 5000 << false;
}

// A value the board cannot draw with gives way to the default, with a line in the log.
void TestController::unusableStoredValues()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, inFile);
    QFETCH(int, value);
    QFETCH(bool, replaced);
    IsolatedSettings isolated;
    // Written as raw INI text so that values the settings API would never write can be tested;
    // keys outside any group sit under [General].
    isolated.writeFile("[General]\n" + key.toLatin1() + '=' + inFile + '\n');
    if (QTest::currentTestFailed())
        return;

    // Made before the controller, since the warning is logged while the constructor reads the
    // store.
    LogCapture log;
    Controller controller;

    QCOMPARE(propertyValue(controller, key).toInt(), value);
    const QString warning = QStringLiteral("Stored setting %1 holds").arg(key);
    // Exactly one warning per replaced value; for example it starts "Stored setting fontRatio
    // holds" and must end with "using 90".
    QCOMPARE(log.count(QStringLiteral("WARNING"), warning), replaced ? 1 : 0);
    if (replaced)
        QVERIFY2(log.messages().filter(warning).at(0).endsWith(QStringLiteral("using %1").arg(value)),
            qPrintable(log.lines().join(QLatin1Char('\n'))));
}

void TestController::unwritableFileWarnsOnce_data()
{
    QTest::addColumn<bool>("readOnlyFolder");

    QTest::newRow("a directory in place of the file") << false;
    QTest::newRow("a read-only folder") << true;
}

// A store that takes no writes is reported once; the board goes on with the new values.
void TestController::unwritableFileWarnsOnce()
{
    QFETCH(bool, readOnlyFolder);
    // The superuser ignores file permissions, so a read-only folder would not block writes and the
    // row would test nothing.
    if (readOnlyFolder && ::geteuid() == 0)
        QSKIP("permissions do not hold for the superuser");
    IsolatedSettings isolated;
    const QString folder = QFileInfo(isolated.filePath()).path();
    QVERIFY(QDir().mkpath(folder));
    // Owner read and execute without write stops the settings file from being created; the other
    // row blocks it by putting a directory at the file's path.
    if (readOnlyFolder)
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    else
        QVERIFY(QDir().mkdir(isolated.filePath()));

    LogCapture log;
    {
        // Three setters each try to write and fail; their values must still take effect in memory.
        Controller controller;
        controller.setFontRatio(55);
        controller.setSpeed(300);
        controller.setMarquee(QStringLiteral("Bienvenue"));
        QCOMPARE(controller.fontRatio(), 55);
        QCOMPARE(controller.speed(), 300);
        QCOMPARE(controller.marquee(), QStringLiteral("Bienvenue"));
    }
    // Write permission is restored before the comparison, because a failing QCOMPARE returns at
    // once and the temporary folder must remain removable.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Three failed writes yield one warning, not one per write.
    QCOMPARE(log.count(QStringLiteral("WARNING"), QStringLiteral("Cannot write the settings file")), 1);
}

// A guiless main is enough here, since no case depends on the network.
QTEST_GUILESS_MAIN(TestController)

#include "tst_controller.moc"
