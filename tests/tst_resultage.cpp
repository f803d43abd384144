// The age of the results in the header: when the alert shows, what the text says, what the
// demonstration content does, and what the controller's settings change. The clock is moved
// by hand; nothing waits.
#include "controller.h"
#include "listmodel.h"
#include "resultage.h"
#include "testsettings.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

namespace
{

const QDateTime Start(QDate(2026, 6, 1), QTime(14, 32, 10));

QJsonDocument rankingDocument()
{
    return QJsonDocument::fromJson(R"({"dataType": "ranking", "volleyIndex": 2, "ranking": [
        {"runningCateg": true, "categName": "Senior Hommes", "archerList": [
            {"name": "Archer A", "club": "Club", "rank": 1, "score": 30, "overallScore": 300}]}]})");
}

// A result age on a clock that only moves when the test moves it.
struct Fixture {
    QDateTime now = Start;
    ResultAge age;

    Fixture()
    {
        age.setTimeSource([this] { return now; });
        age.connected();
    }
    void advance(qint64 seconds)
    {
        now = now.addSecs(seconds);
        age.refresh();
    }
};

} // namespace

class TestResultAge : public QObject
{
    Q_OBJECT

private slots:
    void nothingBeforeTheFirstDocument();
    void states_data();
    void states();
    void nextDocumentClearsTheAlert();
    void checkIsArmedForTheAlert();
    void clockSetBackIsNoAlert();
    void demonstrationContentNeverCounts();
    void followsTheModelAndTheController();
};

void TestResultAge::nothingBeforeTheFirstDocument()
{
    Fixture fixture;
    fixture.age.setShowUpdateTime(true);
    fixture.age.disconnected();
    fixture.advance(3600);

    QCOMPARE(fixture.age.text(), QString());
    QCOMPARE(fixture.age.alert(), false);
    QCOMPARE(fixture.age.nextCheckDelayMs(), -1);
}

void TestResultAge::states_data()
{
    QTest::addColumn<int>("alertAfter");
    QTest::addColumn<bool>("showTime");
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<bool>("linkDrops");
    QTest::addColumn<bool>("alert");
    QTest::addColumn<QString>("text");

    QTest::newRow("fresh, time off") << 10 << false << 0 << false << false << QString();
    QTest::newRow("fresh, time on") << 10 << true << 0 << false << false << "Mis à jour à 14:32";
    QTest::newRow("just under the delay") << 10 << false << 599 << false << false << QString();
    QTest::newRow("at the delay") << 10 << false << 600 << false << true << "Résultats de 14:32";
    QTest::newRow("old, time on too") << 10 << true << 3600 << false << true << "Résultats de 14:32";
    QTest::newRow("one-minute delay") << 1 << false << 61 << false << true << "Résultats de 14:32";
    QTest::newRow("an hour's delay, 59 min") << 60 << true << 3540 << false << false << "Mis à jour à 14:32";
    QTest::newRow("link dropped at once") << 10 << false << 0 << true << true << "Résultats de 14:32";
    QTest::newRow("link dropped, time on") << 10 << true << 5 << true << true << "Résultats de 14:32";
}

void TestResultAge::states()
{
    QFETCH(int, alertAfter);
    QFETCH(bool, showTime);
    QFETCH(int, ageSeconds);
    QFETCH(bool, linkDrops);
    QFETCH(bool, alert);
    QFETCH(QString, text);
    Fixture fixture;
    fixture.age.setAlertAfter(alertAfter);
    fixture.age.setShowUpdateTime(showTime);

    fixture.age.documentArrived();
    if (linkDrops)
        fixture.age.disconnected();
    fixture.advance(ageSeconds);

    QCOMPARE(fixture.age.alert(), alert);
    QCOMPARE(fixture.age.text(), text);
}

// The link comes back: the results stay marked as old until a document replaces them.
void TestResultAge::nextDocumentClearsTheAlert()
{
    Fixture fixture;
    QSignalSpy alertSpy(&fixture.age, SIGNAL(alertChanged(bool)));
    QSignalSpy textSpy(&fixture.age, SIGNAL(textChanged(QString)));
    fixture.age.documentArrived();
    fixture.age.disconnected();
    QCOMPARE(alertSpy.count(), 1);
    QCOMPARE(textSpy.count(), 1);

    fixture.advance(120);
    fixture.age.connected();
    QCOMPARE(fixture.age.alert(), true);
    QCOMPARE(fixture.age.text(), QStringLiteral("Résultats de 14:32"));

    fixture.age.documentArrived();
    QCOMPARE(fixture.age.alert(), false);
    QCOMPARE(fixture.age.text(), QString());
    QCOMPARE(alertSpy.count(), 2);
    QCOMPARE(textSpy.count(), 2);
    QCOMPARE(alertSpy.at(1).at(0).toBool(), false);

    // The next alert gives the time of the new document.
    fixture.advance(600);
    QCOMPARE(fixture.age.text(), QStringLiteral("Résultats de 14:34"));
}

// Without anybody calling refresh(), the age is looked at again when the alert becomes due,
// and at least every minute in case the wall clock is set meanwhile.
void TestResultAge::checkIsArmedForTheAlert()
{
    Fixture fixture;
    fixture.age.setAlertAfter(1);
    fixture.age.documentArrived();
    QCOMPARE(fixture.age.nextCheckDelayMs(), 60000);

    fixture.advance(45);
    QCOMPARE(fixture.age.nextCheckDelayMs(), 15000);

    // Far off: looked at again within a minute all the same.
    fixture.age.setAlertAfter(30);
    QCOMPARE(fixture.age.nextCheckDelayMs(), 60000);

    fixture.age.disconnected();
    QCOMPARE(fixture.age.nextCheckDelayMs(), -1);
}

void TestResultAge::clockSetBackIsNoAlert()
{
    Fixture fixture;
    fixture.age.documentArrived();
    fixture.advance(-7200);
    QCOMPARE(fixture.age.alert(), false);
    QCOMPARE(fixture.age.nextCheckDelayMs(), 60000);
}

void TestResultAge::demonstrationContentNeverCounts()
{
    IsolatedSettings isolated;
    ListModel model;
    Controller controller;
    controller.setShowUpdateTime(true);
    Fixture fixture;
    fixture.age.follow(&model, &controller);

    model.displayDemoContent(QStringLiteral(":/json/democontent.json"));
    fixture.age.disconnected();
    fixture.advance(3600);
    QCOMPARE(fixture.age.text(), QString());
    QCOMPARE(fixture.age.alert(), false);

    // A document the model does not take (unknown type) is no result either.
    model.processJsonDocument(QJsonDocument::fromJson(R"({"dataType": "weather"})"));
    QCOMPARE(fixture.age.text(), QString());
}

void TestResultAge::followsTheModelAndTheController()
{
    IsolatedSettings isolated;
    ListModel model;
    Controller controller;
    Fixture fixture;
    fixture.age.follow(&model, &controller);

    model.processJsonDocument(rankingDocument());
    QCOMPARE(fixture.age.text(), QString());

    controller.setShowUpdateTime(true);
    QCOMPARE(fixture.age.text(), QStringLiteral("Mis à jour à 14:32"));

    fixture.advance(5 * 60);
    QCOMPARE(fixture.age.alert(), false);
    for (int i = 0; i < 5; ++i)
        controller.decAlertAfter();
    QCOMPARE(controller.alertAfter(), 5);
    QCOMPARE(fixture.age.alert(), true);
    QCOMPARE(fixture.age.text(), QStringLiteral("Résultats de 14:32"));

    model.processJsonDocument(rankingDocument());
    QCOMPARE(fixture.age.alert(), false);
    QCOMPARE(fixture.age.text(), QStringLiteral("Mis à jour à 14:37"));
}

QTEST_GUILESS_MAIN(TestResultAge)

#include "tst_resultage.moc"
