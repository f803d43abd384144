// Stream assembly: any bytes, cut into deliveries at any points, through the function the
// socket adapter calls on every delivery. The events must not depend on where the stream was
// cut, and must match a plain reading of the framing: line feeds dropped, each 0x04 ends a
// document, a document longer than the receive buffer limit is skipped up to its terminator.
#include "fuzzsupport.h"

#include "jsonreader.h"
#include "socketadapter.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QVector>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{

using fuzzsupport::check;
using Event = SocketAdapter::StreamEvent;

struct Result {
    QVector<Event> events;
    QByteArray buffer;
    bool discarding = false;
};

// The stream delivered in pieces ending at `cuts` (sorted offsets), then the rest.
Result assemble(const QByteArray& stream, const std::vector<int>& cuts, int limit)
{
    Result result;
    int from = 0;
    std::vector<int> ends = cuts;
    ends.push_back(stream.size());
    for (int end : ends) {
        if (end < from)
            continue;
        const int before = result.events.size();
        SocketAdapter::takeBytes(
            result.buffer, result.discarding, stream.constData() + from, end - from, result.events, limit);
        for (int k = before; k < result.events.size(); ++k)
            check(result.events.at(k).remaining >= 0 && result.events.at(k).remaining <= end - from,
                "remaining bytes outside the delivery");
        check(result.buffer.size() <= limit, "receive buffer past its limit");
        from = end;
    }
    return result;
}

bool sameEvent(const Event& left, const Event& right)
{
    return left.kind == right.kind && left.document == right.document && left.error == right.error
        && left.offset == right.offset;
}

// The framing read the simplest way, for comparison.
Result reference(const QByteArray& stream, int limit)
{
    Result result;
    const QList<QByteArray> pieces = stream.split(SocketAdapter::DocumentTerminator);
    for (int k = 0; k < pieces.size(); ++k) {
        QByteArray text = pieces.at(k);
        text.replace('\n', QByteArray());
        const bool complete = k + 1 < pieces.size();
        if (text.size() > limit) {
            Event overflow;
            overflow.kind = Event::Overflow;
            result.events.append(overflow);
            result.discarding = !complete;
            continue;
        }
        if (!complete) {
            result.buffer = text;
            continue;
        }
        Event event;
        QJsonParseError error;
        const QJsonDocument document = JsonReader::read(text, &error);
        if (!document.isNull() && error.error == QJsonParseError::NoError) {
            event.kind = Event::Document;
            event.document = document;
        } else {
            event.kind = document.isNull() ? Event::ParseError : Event::DocumentWithError;
            event.error = error.errorString();
            event.offset = error.offset;
        }
        result.events.append(event);
    }
    return result;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider provider(data, size);
    // Mostly a small limit, so that the fuzzer reaches the overflow path; sometimes the real one.
    const int limit
        = provider.ConsumeBool() ? SocketAdapter::ReceiveBufferLimit : provider.ConsumeIntegralInRange<int>(0, 300);
    std::vector<int> cuts(provider.ConsumeIntegralInRange<size_t>(0, 24));
    for (int& cut : cuts)
        cut = provider.ConsumeIntegral<uint16_t>();
    const std::vector<char> bytes = provider.ConsumeRemainingBytes<char>();
    const QByteArray stream(bytes.data(), static_cast<int>(bytes.size()));
    for (int& cut : cuts)
        cut = stream.isEmpty() ? 0 : cut % (stream.size() + 1);
    std::sort(cuts.begin(), cuts.end());

    const Result whole = assemble(stream, {}, limit);
    const Result split = assemble(stream, cuts, limit);
    check(whole.events.size() == split.events.size(), "event count depends on the delivery cuts");
    for (int k = 0; k < whole.events.size(); ++k)
        check(sameEvent(whole.events.at(k), split.events.at(k)), "events depend on the delivery cuts");
    check(whole.buffer == split.buffer && whole.discarding == split.discarding,
        "receive state depends on the delivery cuts");

    const Result expected = reference(stream, limit);
    check(whole.events.size() == expected.events.size(), "event count differs from the framing");
    for (int k = 0; k < whole.events.size(); ++k)
        check(sameEvent(whole.events.at(k), expected.events.at(k)), "event differs from the framing");
    check(whole.buffer == expected.buffer, "pending text differs from the framing");
    check(whole.discarding == expected.discarding, "discarding state differs from the framing");
    return 0;
}
