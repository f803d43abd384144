// Only the newest document waits for the main thread: however fast a sender is, the board
// takes in one document per turn of its event loop, the newest, and skips the rest.
#include "latestdocument.h"
#include "listmodel.h"
#include "socketadapter.h"
#include "testsettings.h"

#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QtTest>

#include <memory>

namespace
{

QJsonDocument volley(int index)
{
    return QJsonDocument(QJsonObject {
        { QStringLiteral("dataType"), QStringLiteral("ranking") }, { QStringLiteral("volleyIndex"), index } });
}

// Offers documents 1 to `count` from a thread of its own, as the adapter thread does.
class Offerer : public QThread
{
public:
    Offerer(LatestDocument& latest, int count)
        : _latest(latest)
        , _count(count)
    {
    }

protected:
    void run() override
    {
        for (int k = 1; k <= _count; ++k)
            _latest.offer(volley(k));
    }

private:
    LatestDocument& _latest;
    int _count;
};

} // namespace

class TestLatestDocument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void newestOnly_data();
    void newestOnly();
    void eachTurnHandsOnTheNewest();
    void fastSenderOverLoopback();

private:
    std::unique_ptr<IsolatedSettings> _settings;
};

void TestLatestDocument::initTestCase()
{
    qRegisterMetaType<QJsonDocument>();
    _settings.reset(new IsolatedSettings);
}

void TestLatestDocument::cleanupTestCase()
{
    _settings.reset();
}

void TestLatestDocument::newestOnly_data()
{
    QTest::addColumn<int>("offered");

    QTest::newRow("one") << 1;
    QTest::newRow("two") << 2;
    QTest::newRow("a thousand") << 1000;
}

// Documents offered while the main thread is busy: one is handed on, the newest.
void TestLatestDocument::newestOnly()
{
    QFETCH(int, offered);

    LatestDocument latest;
    QSignalSpy ready(&latest, SIGNAL(contentReady(BoardContent)));
    Offerer offerer(latest, offered);
    offerer.start();
    QVERIFY(offerer.wait(20000));
    QVERIFY(latest.isWaiting());

    if (offered > 1)
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("%1 documents skipped").arg(offered - 1)));
    QTRY_COMPARE(ready.count(), 1);
    QVERIFY(!latest.isWaiting());
    // Built already: the main thread only shows it.
    const BoardContent content = ready.at(0).at(0).value<BoardContent>();
    QCOMPARE(content.document(), volley(offered));
    QCOMPARE(content.kind(), BoardContent::Rows);
    QCOMPARE(content.title(), QStringLiteral("Volée %1").arg(offered + 1));
    // Nothing else was queued behind it.
    QCoreApplication::processEvents();
    QCOMPARE(ready.count(), 1);
}

// A document offered after the last one was handed on waits for the next turn; nothing is
// skipped, and the emptied slot keeps no document.
void TestLatestDocument::eachTurnHandsOnTheNewest()
{
    LatestDocument latest;
    QSignalSpy ready(&latest, SIGNAL(contentReady(BoardContent)));
    for (int k = 1; k <= 3; ++k) {
        latest.offer(volley(k));
        QTRY_COMPARE(ready.count(), k);
        QCOMPARE(ready.last().at(0).value<BoardContent>().document(), volley(k));
    }
}

// The board's own wiring with a sender that writes 300 documents at once while the main
// thread is busy: the model takes in the newest, once.
void TestLatestDocument::fastSenderOverLoopback()
{
    const int documents = 300;
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    SocketAdapter adapter;
    ListModel model;
    LatestDocument latest;
    latest.pass(&adapter, &model);
    QSignalSpy titles(&model, SIGNAL(titleChanged(QString)));

    QMetaObject::invokeMethod(&adapter, "connectToServer", Qt::QueuedConnection,
        Q_ARG(QString, QStringLiteral("127.0.0.1")), Q_ARG(int, server.serverPort()));
    QVERIFY(server.waitForNewConnection(10000));
    std::unique_ptr<QTcpSocket> peer(server.nextPendingConnection());
    QByteArray stream;
    for (int k = 0; k < documents; ++k)
        stream += volley(k).toJson(QJsonDocument::Compact) + SocketAdapter::DocumentTerminator;
    peer->write(stream);
    while (peer->bytesToWrite() > 0)
        QVERIFY(peer->waitForBytesWritten(10000));

    // The main thread stays busy until the last document is built and waits.
    for (int waited = 0; latest.offeredCount() < documents; waited += 10) {
        QVERIFY2(waited < 20000, "the adapter did not receive every document");
        QThread::msleep(10);
    }
    QCOMPARE(titles.count(), 0);

    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("%1 documents skipped").arg(documents - 1)));
    QTRY_COMPARE(model.title(), QStringLiteral("Volée %1").arg(documents));
    QCoreApplication::processEvents();
    QCOMPARE(titles.count(), 1);
    QVERIFY(!latest.isWaiting());

    QMetaObject::invokeMethod(&adapter, "close", Qt::QueuedConnection);
    adapter.quit();
    QVERIFY(adapter.wait(10000));
}

QTEST_GUILESS_MAIN(TestLatestDocument)
#include "tst_latestdocument.moc"
