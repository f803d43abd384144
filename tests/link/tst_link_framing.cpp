// The document stream: bytes written by a real TCP server on loopback come out of the
// socket adapter as documents, parse errors and overflow warnings.
#include "linktest.h"
#include "socketadapter.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <memory>

namespace
{

// The single byte that ends each document on the stream.
const QByteArray Terminator(1, SocketAdapter::DocumentTerminator);
// Sent after every case: once it is in, everything written before it has been handled.
const QByteArray EndMark = QByteArray("{\"end\":true}") + Terminator;

// Compact serialisation gives one byte form per document, whatever whitespace the sent text had,
// so documents are compared as bytes.
QByteArray compact(const QJsonDocument& doc)
{
    return doc.toJson(QJsonDocument::Compact);
}

// One piece per byte; with deliver, the adapter sees a document grow one byte at a time.
QList<QByteArray> bytewise(const QByteArray& text)
{
    QList<QByteArray> pieces;
    for (char c : text)
        pieces.append(QByteArray(1, c));
    return pieces;
}

} // namespace

// Runs a SocketAdapter against a QTcpServer on loopback and reads what it emits through _receiver;
// it also calls the static takeBytes directly with no socket.
class TestLinkFraming : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void stream_data();
    void stream();
    void badDocumentKeepsLastGood();
    void documentCutByConnectionEnd_data();
    void documentCutByConnectionEnd();
    void receiveBufferLimit_data();
    void receiveBufferLimit();
    void shippedLimitIs64MiB();
    void takeBytesAnySplit();
    void takeBytesStaysBounded();

private:
    void startAdapter(int limit = SocketAdapter::ReceiveBufferLimit);
    void connectAdapter(QTcpSocket** peer);
    void deliver(QTcpSocket* peer, const QList<QByteArray>& pieces);
    void waitForEndMark(int documents);

    QTcpServer _server;
    std::unique_ptr<SocketAdapter> _adapter;
    LinkReceiver _receiver;
    std::unique_ptr<LogCapture> _log; // made once the test library has installed its handler
};

void TestLinkFraming::initTestCase()
{
    _log.reset(new LogCapture);
    // Registration lets QJsonDocument travel through the queued incomingJsonDocument signal.
    qRegisterMetaType<QJsonDocument>();
}

void TestLinkFraming::init()
{
    _log->clear();
    _receiver.documents.clear();
    _receiver.disconnections.clear();
    _receiver.connections = 0;
    // Port 0 lets the system pick a free port, which connectAdapter reads back with serverPort.
    QVERIFY(_server.listen(QHostAddress::LocalHost, 0));
}

void TestLinkFraming::cleanup()
{
    // The adapter is stopped and waited on before it is destroyed, then the server is closed so
    // the next init can listen again.
    if (_adapter) {
        _adapter->quit();
        QVERIFY(_adapter->wait(10000));
        _adapter.reset();
    }
    _server.close();
}

void TestLinkFraming::startAdapter(int limit)
{
    // Each test can set its own receive buffer limit; the default is the shipped one.
    _adapter.reset(new SocketAdapter(limit));
    connect(_adapter.get(), SIGNAL(incomingJsonDocument(QJsonDocument)), &_receiver, SLOT(document(QJsonDocument)));
    connect(_adapter.get(), SIGNAL(connected()), &_receiver, SLOT(connected()));
    connect(_adapter.get(), SIGNAL(disconnected(QString)), &_receiver, SLOT(disconnected(QString)));
}

// Connects the adapter to the test server; *peer is the server's side once connected.
void TestLinkFraming::connectAdapter(QTcpSocket** peer)
{
    *peer = nullptr;
    const int before = _receiver.connections;
    // Queued, so connectToServer runs from the event loop of the thread the adapter belongs to,
    // not directly from the test thread.
    QMetaObject::invokeMethod(_adapter.get(), "connectToServer", Qt::QueuedConnection,
        Q_ARG(QString, QStringLiteral("127.0.0.1")), Q_ARG(int, _server.serverPort()));
    QVERIFY(_server.waitForNewConnection(10000));
    QTcpSocket* accepted = _server.nextPendingConnection();
    // *peer is set only after both the accept and the connected signal. If either QVERIFY fails,
    // it returns from this helper only, leaving *peer null, which is why callers check peer.
    QTRY_COMPARE_WITH_TIMEOUT(_receiver.connections, before + 1, 10000);
    *peer = accepted;
}

// Writes each piece as a delivery of its own, as far as the network lets it.
void TestLinkFraming::deliver(QTcpSocket* peer, const QList<QByteArray>& pieces)
{
    for (const QByteArray& piece : pieces) {
        peer->write(piece);
        // waitForBytesWritten can return false when nothing was left to write, so an empty write
        // queue also counts as done.
        QVERIFY(peer->waitForBytesWritten(5000) || peer->bytesToWrite() == 0);
        // The 2 ms pause between pieces makes it likely that each piece reaches the adapter in a
        // read of its own; single-piece lists skip it.
        if (pieces.size() > 1)
            QTest::qWait(2);
    }
}

void TestLinkFraming::waitForEndMark(int documents)
{
    // Waits until the end-mark document is the last one received. It then checks that exactly
    // `documents` came before it and removes the end mark.
    QTRY_VERIFY_WITH_TIMEOUT(
        !_receiver.documents.isEmpty() && _receiver.documents.last().object().value(QStringLiteral("end")).toBool(),
        10000);
    QCOMPARE(_receiver.documents.size(), documents + 1);
    _receiver.documents.removeLast();
}

void TestLinkFraming::stream_data()
{
    QTest::addColumn<QList<QByteArray>>("deliveries");
    QTest::addColumn<QList<QByteArray>>("expected");
    QTest::addColumn<int>("parseErrors");

    const QByteArray t = Terminator;
    QTest::newRow("two documents in one delivery") << QList<QByteArray> { "{\"a\":1}" + t + "{\"b\":2}" + t }
                                                   << QList<QByteArray> { "{\"a\":1}", "{\"b\":2}" } << 0;
    QTest::newRow("one document over many deliveries")
        << bytewise("{\"dataType\":\"ranking\",\"volleyIndex\":3}" + t)
        << QList<QByteArray> { "{\"dataType\":\"ranking\",\"volleyIndex\":3}" } << 0;
    QTest::newRow("terminator in a delivery of its own")
        << QList<QByteArray> { "[1,", "2]", t } << QList<QByteArray> { "[1,2]" } << 0;
    QTest::newRow("line feeds inside and between documents")
        << QList<QByteArray> { "\n{\n \"a\": 1\n}\n" + t + "\n\n[\n1\n]" + t + "\n" }
        << QList<QByteArray> { "{\"a\":1}", "[1]" } << 0;
    QTest::newRow("carriage return line feed ends")
        << QList<QByteArray> { "{\r\n\"a\": [1,\r\n2]\r\n}\r\n" + t } << QList<QByteArray> { "{\"a\":[1,2]}" } << 0;
    // Line feeds are removed from all bytes before parsing, even inside strings; the escaped "\n"
    // is text, not a line feed byte, and stays.
    QTest::newRow("raw line feed inside a string is dropped, escaped one kept")
        << QList<QByteArray> { "{\"a\":\"b\nc\",\"d\":\"e\\nf\"}" + t }
        << QList<QByteArray> { "{\"a\":\"bc\",\"d\":\"e\\nf\"}" } << 0;
    // The empty document between the two terminators counts as one parse error, and the stream
    // goes on after it.
    QTest::newRow("two terminators in a row") << QList<QByteArray> { "{\"a\":1}" + t + t + "{\"b\":2}" + t }
                                              << QList<QByteArray> { "{\"a\":1}", "{\"b\":2}" } << 1;
    // A bare number or string at top level is not a document: it counts as a parse error and emits
    // nothing.
    QTest::newRow("top-level number") << QList<QByteArray> { "42" + t + "{\"a\":1}" + t }
                                      << QList<QByteArray> { "{\"a\":1}" } << 1;
    QTest::newRow("top-level string") << QList<QByteArray> { "\"text\"" + t } << QList<QByteArray> {} << 1;
    QTest::newRow("bad document then a good one")
        << QList<QByteArray> { "{\"a\":" + t + "{\"b\":2}" + t } << QList<QByteArray> { "{\"b\":2}" } << 1;
    // The character's two bytes arrive in different deliveries. They are joined again because
    // decoding waits for the whole document.
    QTest::newRow("UTF-8 character split over deliveries")
        << QList<QByteArray> { "{\"n\":\"\xc3", "\xa9t\xc3\xa9\"}" + t }
        << QList<QByteArray> { "{\"n\":\"\xc3\xa9t\xc3\xa9\"}" } << 0;
}

void TestLinkFraming::stream()
{
    QFETCH(QList<QByteArray>, deliveries);
    QFETCH(QList<QByteArray>, expected);
    QFETCH(int, parseErrors);

    startAdapter();
    QTcpSocket* peer = nullptr;
    connectAdapter(&peer);
    QVERIFY(peer);
    // The end mark goes last, so waitForEndMark knows every earlier delivery was handled.
    deliver(peer, deliveries + QList<QByteArray> { EndMark });
    waitForEndMark(expected.size());

    QList<QByteArray> received;
    for (const QJsonDocument& doc : qAsConst(_receiver.documents))
        received.append(compact(doc));
    QCOMPARE(received, expected);
    QCOMPARE(_log->count(QStringLiteral("DEBUG"), QStringLiteral("Parsing error: ")), parseErrors);
    // jsonDocument holds the last document parsed, here the end mark.
    QCOMPARE(compact(_adapter->jsonDocument()), QByteArray("{\"end\":true}"));
}

void TestLinkFraming::badDocumentKeepsLastGood()
{
    startAdapter();
    // Before any document arrives, the stored document is null.
    QCOMPARE(_adapter->jsonDocument().isNull(), true);
    QTcpSocket* peer = nullptr;
    connectAdapter(&peer);
    QVERIFY(peer);
    deliver(peer, { "{\"dataType\":\"position\"}" + Terminator });
    QTRY_COMPARE_WITH_TIMEOUT(_receiver.documents.size(), 1, 10000);
    // A document cut short by its terminator gives a parse error, emits nothing, and leaves the
    // stored document as it was.
    deliver(peer, { "{\"dataType\":" + Terminator });
    QTRY_COMPARE_WITH_TIMEOUT(_log->count(QStringLiteral("DEBUG"), QStringLiteral("Parsing error: ")), 1, 10000);
    QCOMPARE(_receiver.documents.size(), 1);
    QCOMPARE(compact(_adapter->jsonDocument()), QByteArray("{\"dataType\":\"position\"}"));
}

void TestLinkFraming::documentCutByConnectionEnd_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QByteArray>("cut");
    QTest::addColumn<int>("overflows");

    QTest::newRow("half a document") << int(SocketAdapter::ReceiveBufferLimit) << QByteArray("{\"cut\":[1,2,") << 0;
    // Forty bytes with limit 16 and no terminator overflow while the connection is still open,
    // giving one warning before the disconnect.
    QTest::newRow("in the middle of an oversized document") << 16 << QByteArray(40, 'z') << 1;
}

// Each connection starts with an empty receive buffer: whatever the end of the previous one
// cut off, the first document of the next connection is taken in.
void TestLinkFraming::documentCutByConnectionEnd()
{
    QFETCH(int, limit);
    QFETCH(QByteArray, cut);
    QFETCH(int, overflows);

    startAdapter(limit);
    QTcpSocket* first = nullptr;
    connectAdapter(&first);
    QVERIFY(first);
    // One piece: the cut bytes travel in the same write as the document before them.
    deliver(first, { "{\"a\":1}" + Terminator + cut });
    QTRY_COMPARE_WITH_TIMEOUT(_receiver.documents.size(), 1, 10000);
    // Sent in one piece: the document came, so the cut bytes behind it were read too.
    QTRY_COMPARE_WITH_TIMEOUT(
        _log->count(QStringLiteral("WARNING"), QStringLiteral("Receive buffer over")), overflows, 10000);
    first->disconnectFromHost();
    QTRY_COMPARE_WITH_TIMEOUT(
        _receiver.disconnections, QStringList { QStringLiteral("Déconnecté de ORVENA serveur") }, 10000);
    QVERIFY(!_adapter->isConnected());
    _receiver.documents.clear();

    QTcpSocket* second = nullptr;
    connectAdapter(&second);
    QVERIFY(second);
    // If leftover bytes from the first connection were still buffered, they would be joined to
    // "{\"first\":1}" and cause a parse error.
    deliver(second, { "{\"first\":1}" + Terminator + "{\"second\":2}" + Terminator + EndMark });
    waitForEndMark(2);
    QCOMPARE(compact(_receiver.documents.at(0)), QByteArray("{\"first\":1}"));
    QCOMPARE(compact(_receiver.documents.at(1)), QByteArray("{\"second\":2}"));
    QCOMPARE(_log->count(QStringLiteral("DEBUG"), QStringLiteral("Parsing error: ")), 0);
    // The overflow count is unchanged, so the second connection starts out of any discarding
    // state.
    QCOMPARE(_log->count(QStringLiteral("WARNING"), QStringLiteral("Receive buffer over")), overflows);
    QCOMPARE(_receiver.disconnections.size(), 1);
}

void TestLinkFraming::receiveBufferLimit_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QList<QByteArray>>("deliveries");
    QTest::addColumn<QList<QByteArray>>("expected");
    QTest::addColumn<int>("overflows");

    const QByteArray t = Terminator;
    // 32 bytes of text once its line feeds are gone.
    const QByteArray exact = "{\"name\":\"\n" + QByteArray(21, 'x') + "\"}";
    QTest::newRow("document exactly at the limit is taken")
        << 32 << QList<QByteArray> { exact + t } << QList<QByteArray> { "{\"name\":\"" + QByteArray(21, 'x') + "\"}" }
        << 0;
    // 9 + 22 + 2 = 33 bytes exceed 32, so the document is dropped with one warning. The following
    // document after the terminator is still parsed.
    QTest::newRow("one byte over drops the document, the next one comes")
        << 32 << QList<QByteArray> { "{\"name\":\"" + QByteArray(22, 'x') + "\"}" + t + "{\"b\":2}" + t }
        << QList<QByteArray> { "{\"b\":2}" } << 1;
    // After the first document, 40 pieces of 100 bytes with no terminator go far past 64. That
    // gives only one warning for the whole document, and the bytes up to the next terminator are
    // dropped with it.
    QList<QByteArray> flood { "{\"a\":1}" + t };
    for (int i = 0; i < 40; ++i)
        flood.append(QByteArray(100, 'y'));
    flood.append("still the same document" + t + "{\"b\":2}" + t);
    QTest::newRow("endless document over many deliveries")
        << 64 << flood << QList<QByteArray> { "{\"a\":1}", "{\"b\":2}" } << 1;
    // Each oversized document warns once, so two warnings, and the document after them is still
    // parsed.
    QTest::newRow("two oversized documents in a row")
        << 16 << QList<QByteArray> { QByteArray(40, 'z') + t + QByteArray(40, 'z') + t + "[3]" + t }
        << QList<QByteArray> { "[3]" } << 2;
}

void TestLinkFraming::receiveBufferLimit()
{
    QFETCH(int, limit);
    QFETCH(QList<QByteArray>, deliveries);
    QFETCH(QList<QByteArray>, expected);
    QFETCH(int, overflows);

    startAdapter(limit);
    QTcpSocket* peer = nullptr;
    connectAdapter(&peer);
    QVERIFY(peer);
    deliver(peer, deliveries + QList<QByteArray> { EndMark });
    waitForEndMark(expected.size());

    QList<QByteArray> received;
    for (const QJsonDocument& doc : qAsConst(_receiver.documents))
        received.append(compact(doc));
    QCOMPARE(received, expected);
    QCOMPARE(_log->count(QStringLiteral("WARNING"), QStringLiteral("Receive buffer over")), overflows);
    // Dropped documents are never parsed, so overflows give no parse errors.
    QCOMPARE(_log->count(QStringLiteral("DEBUG"), QStringLiteral("Parsing error: ")), 0);
}

void TestLinkFraming::shippedLimitIs64MiB()
{
    // 64 MiB is 64 * 1024 * 1024 = 67108864 bytes.
    QCOMPARE(SocketAdapter::ReceiveBufferLimit, 64 * 1024 * 1024);
}

// However a stream is cut into chunks, the same documents come out in the same order.
void TestLinkFraming::takeBytesAnySplit()
{
    // The expected results treat each \x04 as a document end. The double one yields an empty
    // document, and the unterminated {"d": at the end stays in the buffer.
    const QByteArray stream = "\n{\"a\":\r\n1}\x04[2,\n3]\x04\x04{\"c\":\"\xc3\xa9\"}\x04{\"d\":";
    // Every cut from 0 to the full size inclusive; cuts 0 and size make one of the two calls
    // empty.
    for (int cut = 0; cut <= stream.size(); ++cut) {
        QByteArray buffer;
        // buffer and discarding carry the state from one call to the next; empty and false as on a
        // new connection.
        bool discarding = false;
        QVector<SocketAdapter::StreamEvent> events;
        SocketAdapter::takeBytes(buffer, discarding, stream.constData(), cut, events);
        SocketAdapter::takeBytes(buffer, discarding, stream.constData() + cut, stream.size() - cut, events);
        QStringList seen;
        for (const SocketAdapter::StreamEvent& event : qAsConst(events))
            seen.append(event.kind == SocketAdapter::StreamEvent::Document ? QString::fromUtf8(compact(event.document))
                                                                           : QStringLiteral("error"));
        const QStringList expected { QStringLiteral("{\"a\":1}"), QStringLiteral("[2,3]"), QStringLiteral("error"),
            QStringLiteral("{\"c\":\"é\"}") };
        QVERIFY2(
            seen == expected, qPrintable(QStringLiteral("cut at %1: %2").arg(cut).arg(seen.join(QLatin1Char(' ')))));
        // The unterminated tail must be kept whole whatever the cut, ready for the next call.
        QCOMPARE(buffer, QByteArray("{\"d\":"));
        QVERIFY(!discarding);
    }
}

void TestLinkFraming::takeBytesStaysBounded()
{
    // 100 pieces of 333 bytes make 33300 bytes with no terminator against a limit of 1000.
    const int limit = 1000;
    const QByteArray junk(333, 'j');
    QByteArray buffer;
    bool discarding = false;
    QVector<SocketAdapter::StreamEvent> events;
    for (int i = 0; i < 100; ++i) {
        SocketAdapter::takeBytes(buffer, discarding, junk.constData(), junk.size(), events, limit);
        // The buffer stays within the limit after each call, however long the document runs on.
        QVERIFY(buffer.size() <= limit);
    }
    // A single Overflow event for the whole run, and discarding stays on until a terminator comes.
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.first().kind, SocketAdapter::StreamEvent::Overflow);
    QVERIFY(discarding);
    const QByteArray tail = "junk\x04[1]\x04";
    // "junk" ends the discarded document at the first terminator, then [1] is parsed as a new
    // document.
    SocketAdapter::takeBytes(buffer, discarding, tail.constData(), tail.size(), events, limit);
    QCOMPARE(events.size(), 2);
    QCOMPARE(compact(events.last().document), QByteArray("[1]"));
}

// Ports here are picked by the system, so this main makes a plain application with no
// network-namespace step.
QTEST_GUILESS_MAIN(TestLinkFraming)
#include "tst_link_framing.moc"
