// The document reader: the same documents and the same errors as the Qt parser, without the
// memory the parser keeps when an object repeats a key.
#include "jsonreader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

namespace
{

// Builds the text of a JSON array holding the numbers 0 to count - 1. Each number is appended with
// a trailing comma, and the last comma is then overwritten by the closing bracket: for a count of
// 3, "[0,1,2," becomes "[0,1,2]".
QByteArray numbers(int count)
{
    QByteArray list = "[";
    for (int k = 0; k < count; ++k)
        list += QByteArray::number(k) + ',';
    list[list.size() - 1] = ']';
    return list;
}

// Resident memory of this process, in KB.
qint64 residentKb()
{
    // Reads the second field of /proc/self/statm, which counts resident pages, and multiplies it
    // by 4 to get KB for 4 KB pages. It returns -1 when the file cannot be opened or has fewer
    // than two fields, so callers must check that the result is positive.
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * 4 : -1;
}

} // namespace

// Checks JsonReader::read and JsonReader::overriddenMembers against QJsonDocument::fromJson: that
// the last member of a repeated key wins, that errors and offsets match the parser's, which spans
// are reported as overridden, and how far resident memory grows over repeated reads.
class TestJsonReader : public QObject
{
    Q_OBJECT

private slots:
    void repeatedKeys_data();
    void repeatedKeys();
    void sameAsParser_data();
    void sameAsParser();
    void overriddenMembers_data();
    void overriddenMembers();
    void repeatedKeysKeepNoMemory_data();
    void repeatedKeysKeepNoMemory();
};

void TestJsonReader::repeatedKeys_data()
{
    // The raw document text given to the reader.
    QTest::addColumn<QByteArray>("text");
    // The document as compact JSON: the last member of a key wins.
    QTest::addColumn<QByteArray>("expected");
    // The parser makes the same choice in objects of up to 16 members. In larger ones the
    // member that it keeps depends on how its unstable sort of the members falls.
    QTest::addColumn<bool>("parserAgrees");

    // In each row the expected text is the compact output after the last member of each key has
    // won. Compact output lists keys in sorted order, as in "other keys between", where "a" comes
    // before "b" and "c".
    QTest::newRow("scalar over scalar") << QByteArray(R"({"a":1,"a":2})") << QByteArray(R"({"a":2})") << true;
    QTest::newRow("array over array") << QByteArray(R"({"a":[1,2],"a":[3]})") << QByteArray(R"({"a":[3]})") << true;
    QTest::newRow("object over scalar") << QByteArray(R"({"a":{"x":1},"a":3})") << QByteArray(R"({"a":3})") << true;
    QTest::newRow("scalar over object") << QByteArray(R"({"a":3,"a":{"x":1}})") << QByteArray(R"({"a":{"x":1}})")
                                        << true;
    QTest::newRow("other keys between") << QByteArray(R"({"a":[1],"b":0,"a":[5],"c":"z","a":"w"})")
                                        << QByteArray(R"({"a":"w","b":0,"c":"z"})") << true;
    QTest::newRow("nested, inside the overridden value")
        << QByteArray(R"({"o":{"a":[1],"a":{"b":1}},"o":{"a":5,"a":6}})") << QByteArray(R"({"o":{"a":6}})") << true;
    QTest::newRow("nested, inside the winning value")
        << QByteArray(R"({"o":1,"o":{"a":[1],"a":{"b":[2],"b":3}}})") << QByteArray(R"({"o":{"a":{"b":3}}})") << true;
    QTest::newRow("objects in an array") << QByteArray(R"([{"a":[1],"a":2},{"a":{},"b":1,"a":[]}])")
                                         << QByteArray(R"([{"a":2},{"a":[],"b":1}])") << true;
    QTest::newRow("same key in different objects")
        << QByteArray(R"({"a":{"a":1},"b":{"a":2}})") << QByteArray(R"({"a":{"a":1},"b":{"a":2}})") << true;
    QTest::newRow("key written with an escape")
        << QByteArray(R"({"a":[1],"\u0061":3})") << QByteArray(R"({"a":3})") << true;
    QTest::newRow("quote inside a key") << QByteArray(R"({"a\"b":[1],"x":"\"","a\"b":2})")
                                        << QByteArray(R"({"a\"b":2,"x":"\""})") << true;
    QTest::newRow("white space around members")
        << QByteArray("{ \"a\" :\r\n [1] ,\t\"a\" : 2 }") << QByteArray(R"({"a":2})") << true;
    // Two hundred members whose keys cycle through k0 to k6 (k % 7), each holding [k]. The last
    // value of each key wins: 196 % 7 = 0 gives k0:[196], 199 % 7 = 3 gives k3:[199] and 193 % 7 =
    // 4 gives k4:[193]. The object has more than 16 members, so the parser is not compared.
    QByteArray many = "{";
    for (int k = 0; k < 200; ++k)
        many += "\"k" + QByteArray::number(k % 7) + "\":[" + QByteArray::number(k) + "],";
    many += "\"end\":true}";
    QTest::newRow("many repeats of many keys")
        << many
        << QByteArray(R"({"end":true,"k0":[196],"k1":[197],"k2":[198],"k3":[199],"k4":[193],"k5":[194],"k6":[195]})")
        << false;
    QTest::newRow("many repeats of a few keys")
        << QByteArray(R"({"a":[1],"b":{},"a":[2],"b":[3],"a":{"x":4},"b":5,"a":[6],"b":[7],"a":8})")
        << QByteArray(R"({"a":8,"b":[7]})") << true;
    // Forty distinct keys w0 to w39, followed by a second w3, so the repeat sits in an object of
    // 41 members.
    QByteArray wide = "{";
    for (int k = 0; k < 40; ++k)
        wide += "\"w" + QByteArray::number(k) + "\":" + QByteArray::number(k) + ',';
    wide += "\"w3\":\"again\"}";
    // The expected text is built by inserting the members in order. The second insert of w3
    // replaces the first, which gives the same last-member-wins result as the reader.
    QJsonObject wideExpected;
    for (int k = 0; k < 40; ++k)
        wideExpected.insert(QStringLiteral("w%1").arg(k), k);
    wideExpected.insert(QStringLiteral("w3"), QStringLiteral("again"));
    QTest::newRow("repeat in an object of many keys")
        << wide << QJsonDocument(wideExpected).toJson(QJsonDocument::Compact) << false;
}

void TestJsonReader::repeatedKeys()
{
    // Every row must read without error. The output must match the expected compact text, and it
    // must equal the parser's document only in rows where the parser makes the same choice.
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    QFETCH(bool, parserAgrees);

    QJsonParseError error;
    const QJsonDocument document = JsonReader::read(text, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(document.toJson(QJsonDocument::Compact), expected);
    // These documents are small: the parser's leak does not matter here.
    if (parserAgrees)
        QCOMPARE(document, QJsonDocument::fromJson(text));
}

void TestJsonReader::sameAsParser_data()
{
    // Rows where the reader must agree with the parser in every respect. Many put the fault
    // before, inside or after an overridden member, so that skipping or dropping that member
    // cannot change the reported error or its offset.
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("ranking without repeats") << QByteArray(R"({"dataType":"ranking","ranking":[{"cut":0}]})");
    QTest::newRow("empty text") << QByteArray();
    QTest::newRow("top-level number") << QByteArray("42");
    QTest::newRow("unterminated string") << QByteArray(R"({"a":"x)");
    QTest::newRow("garbage after the document") << QByteArray(R"({"a":1} x)");
    QTest::newRow("repeat, then a missing member") << QByteArray(R"({"a":[1],"a":2,})");
    QTest::newRow("repeat, then cut off") << QByteArray(R"({"a":[1],"a":2,"b":[)");
    QTest::newRow("repeat, then garbage") << QByteArray(R"({"a":{"b":1},"a":2} junk)");
    // A fault inside a member that a later key overrides must still be reported, because the
    // parser reports it.
    QTest::newRow("overridden value is a bad number") << QByteArray(R"({"a":01,"a":2})");
    QTest::newRow("overridden value is a bad word") << QByteArray(R"({"a":[tru],"a":2})");
    QTest::newRow("overridden key is bad UTF-8") << QByteArray("{\"\xff\":1,\"\xff\":2}");
    QTest::newRow("overridden value is bad UTF-8") << QByteArray("{\"a\":\"\xc0\xaf\",\"a\":2}");
    QTest::newRow("fault before a bad overridden value") << QByteArray(R"({"z":+1,"a":01,"a":2})");
    QTest::newRow("fault after a bad overridden value") << QByteArray(R"({"a":01,"a":2,"z":+1})");
    QTest::newRow("repeat inside a bad overridden value") << QByteArray(R"({"a":{"b":[1],"b":-},"a":2})");
    QTest::newRow("closing bracket of the wrong kind") << QByteArray(R"({"a":[1},"a":2})");
    QTest::newRow("missing colon") << QByteArray(R"({"a" [1],"a":2})");
}

// Runs both readers on the same text and requires the same null state, the same document, the same
// error code and the same error offset.
void TestJsonReader::sameAsParser()
{
    QFETCH(QByteArray, text);

    QJsonParseError expectedError;
    const QJsonDocument expected = QJsonDocument::fromJson(text, &expectedError);
    QJsonParseError error;
    const QJsonDocument document = JsonReader::read(text, &error);
    QCOMPARE(document.isNull(), expected.isNull());
    QCOMPARE(document, expected);
    QCOMPARE(error.error, expectedError.error);
    QCOMPARE(error.offset, expectedError.offset);
}

void TestJsonReader::overriddenMembers_data()
{
    // Each expected entry is the member's text from its key's opening quote through the comma that
    // follows its value, including any white space before that comma, as in "one repeat".
    QTest::addColumn<QByteArray>("text");
    // The overridden members, as the text of each.
    QTest::addColumn<QList<QByteArray>>("members");

    QTest::newRow("no repeat") << QByteArray(R"({"a":1,"b":{"a":2}})") << QList<QByteArray>();
    QTest::newRow("one repeat") << QByteArray(R"({"a":[1, 2] ,"a":2})") << QList<QByteArray> { R"("a":[1, 2] ,)" };
    QTest::newRow("three times") << QByteArray(R"({"a":1,"a":2,"a":3})")
                                 << QList<QByteArray> { R"("a":1,)", R"("a":2,)" };
    // The overridden outer member is listed first and the repeat nested inside it after, so the
    // spans come in order of where they start. The final "x":2 inside it is not listed because it
    // wins within its own object.
    QTest::newRow("a repeat inside an overridden member")
        << QByteArray(R"({"o":{"x":1,"x":2},"o":0})") << QList<QByteArray> { R"("o":{"x":1,"x":2},)", R"("x":1,)" };
    // A brace inside a string must not count as structure, or the member would be cut short at it.
    QTest::newRow("brace inside a string") << QByteArray(R"({"a":"}","a":"{"})") << QList<QByteArray> { R"("a":"}",)" };
    // The backslash is itself escaped, so the quote that follows it closes the string.
    QTest::newRow("escaped backslash before the quote")
        << QByteArray(R"({"a":"x\\","a":1})") << QList<QByteArray> { R"("a":"x\\",)" };
}

void TestJsonReader::overriddenMembers()
{
    QFETCH(QByteArray, text);
    QFETCH(QList<QByteArray>, members);

    QList<QByteArray> found;
    // Each span is half-open, [from, to), so the length passed to mid is to - from.
    for (const JsonReader::Span& span : JsonReader::overriddenMembers(text))
        found.append(text.mid(span.from, span.to - span.from));
    QCOMPARE(found, members);
}

void TestJsonReader::repeatedKeysKeepNoMemory_data()
{
    QTest::addColumn<QByteArray>("text");

    // The array text is 23891 bytes: 18890 digits for the numbers 0 to 4999, plus 4999 commas and
    // 2 brackets.
    const QByteArray array = numbers(5000);
    QTest::newRow("array, then a number") << QByteArray("{\"a\":" + array + ",\"a\":1}");
    QTest::newRow("object, then an object") << QByteArray("{\"a\":{\"list\":" + array + "},\"a\":{\"list\":[]}}");
    QTest::newRow("nested repeat in the winner") << QByteArray("{\"a\":0,\"a\":{\"list\":" + array + ",\"list\":2}}");
}

// The parser alone keeps about 40 to 80 KB per document here: 40 to 80 MB over the loop.
void TestJsonReader::repeatedKeysKeepNoMemory()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer holds freed memory in quarantine, so the resident size grows anyway");
#endif
    QFETCH(QByteArray, text);

    // The limit below is 20 * 1024 = 20480 KB over the 1000 rounds.
    const int rounds = 1000;
    // Warm up the allocator first, so that its own growth does not count.
    for (int k = 0; k < 50; ++k)
        QVERIFY(!JsonReader::read(text).isNull());
    const qint64 before = residentKb();
    // A failed read of statm gives -1, which would make the growth figure meaningless.
    QVERIFY(before > 0);
    for (int k = 0; k < rounds; ++k)
        QVERIFY(!JsonReader::read(text).isNull());
    const qint64 growthKb = residentKb() - before;
    QVERIFY2(growthKb < 20 * 1024, qPrintable(QStringLiteral("grew by %1 KB").arg(growthKb)));
}

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestJsonReader)
#include "tst_jsonreader.moc"
