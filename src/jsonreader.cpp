#include "jsonreader.h"

#include <QJsonArray>

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace
{

// Deeper than the parser accepts; a text nested further is refused by the parser anyway.
const int MaxDepth = 2048;
// Objects with more keys than this look their keys up in a hash instead of a plain list.
const size_t LinearKeys = 16;

// The bytes that the scan stops at outside strings.
constexpr std::array<bool, 256> structuralBytes()
{
    std::array<bool, 256> table {};
    for (unsigned char c : { '"', '{', '}', '[', ']', ',' })
        table[c] = true;
    return table;
}
constexpr std::array<bool, 256> Structural = structuralBytes();

struct Key {
    std::string_view name;
    int from = 0;
    int to = -1; // just past the comma that ends the member; -1 until that comma is seen
};

struct Frame {
    bool object = false;
    bool expectingKey = false;
    int current = -1; // the member being read, as an index in `keys`
    std::vector<Key> keys;
    std::unordered_map<std::string_view, int> index; // filled once `keys` outgrows LinearKeys
};

class Scanner
{
public:
    explicit Scanner(const QByteArray& text)
        : _begin(text.constData())
        , _end(text.constData() + text.size())
    {
    }

    QVector<JsonReader::Span> run()
    {
        scan();
        std::sort(_spans.begin(), _spans.end(),
            [](const JsonReader::Span& left, const JsonReader::Span& right) { return left.from < right.from; });
        return _spans;
    }

private:
    void scan()
    {
        const char* p = _begin;
        while (p < _end) {
            // Most bytes outside strings are white space, digits and letters of literals;
            // indented text has long runs of blanks, taken eight at a time.
            while (!Structural.at(static_cast<unsigned char>(*p))) {
                if (*p == ' ')
                    p = skipBlanks(p);
                else
                    ++p;
                if (p == _end)
                    return;
            }
            const char c = *p;
            if (c == '"') {
                p = string(p);
                if (!p)
                    return;
                continue;
            }
            if (c == '{' || c == '[') {
                if (_depth == MaxDepth)
                    return;
                if (_depth == static_cast<int>(_frames.size()))
                    _frames.emplace_back();
                Frame& frame = _frames[static_cast<size_t>(_depth++)];
                frame.object = c == '{';
                frame.expectingKey = frame.object;
                frame.current = -1;
                frame.keys.clear();
                frame.index.clear();
            } else if (c == '}' || c == ']') {
                if (_depth == 0 || top().object != (c == '}'))
                    return;
                --_depth;
            } else if (c == ',' && _depth > 0 && top().object) {
                Frame& frame = top();
                if (frame.current >= 0)
                    frame.keys[static_cast<size_t>(frame.current)].to = static_cast<int>(p - _begin) + 1;
                frame.expectingKey = true;
            }
            ++p;
        }
    }

    Frame& top() { return _frames[static_cast<size_t>(_depth - 1)]; }

    const char* skipBlanks(const char* p) const
    {
        const quint64 blanks = 0x2020202020202020ULL;
        quint64 word;
        while (_end - p >= 8) {
            std::memcpy(&word, p, sizeof word);
            if (word != blanks)
                break;
            p += 8;
        }
        while (p < _end && *p == ' ')
            ++p;
        return p;
    }

    // Reads the string that starts at `quote`; returns the position after it, or null when
    // the text ends inside it.
    const char* string(const char* quote)
    {
        const char* p = quote + 1;
        bool escaped = false;
        for (;;) {
            const char* close = static_cast<const char*>(std::memchr(p, '"', static_cast<size_t>(_end - p)));
            if (!close)
                return nullptr;
            // A quote preceded by an odd number of backslashes belongs to the string.
            const char* back = close;
            while (back > p && back[-1] == '\\')
                --back;
            if ((close - back) % 2 == 0) {
                if (_depth > 0 && top().object && top().expectingKey) {
                    top().expectingKey = false;
                    addKey(
                        quote, close, escaped || std::memchr(quote + 1, '\\', static_cast<size_t>(close - quote - 1)));
                }
                return close + 1;
            }
            escaped = true;
            p = close + 1;
        }
    }

    // The key's text as the parser compares keys: escapes decoded.
    std::string_view keyName(const char* quote, const char* close, bool escaped)
    {
        const std::string_view raw(quote + 1, static_cast<size_t>(close - quote - 1));
        if (!escaped)
            return raw;
        const QByteArray wrapped = '[' + QByteArray(quote, static_cast<int>(close - quote + 1)) + ']';
        const QJsonDocument decoded = QJsonDocument::fromJson(wrapped);
        if (decoded.isNull())
            return raw;
        _decodedKeys.push_back(decoded.array().at(0).toString().toUtf8());
        const QByteArray& name = _decodedKeys.back();
        return std::string_view(name.constData(), static_cast<size_t>(name.size()));
    }

    void addKey(const char* quote, const char* close, bool escaped)
    {
        Frame& frame = top();
        const std::string_view name = keyName(quote, close, escaped);
        const int from = static_cast<int>(quote - _begin);
        int found = -1;
        if (frame.index.empty()) {
            for (size_t k = 0; k < frame.keys.size(); ++k) {
                if (frame.keys[k].name == name) {
                    found = static_cast<int>(k);
                    break;
                }
            }
        } else {
            const auto it = frame.index.find(name);
            if (it != frame.index.end())
                found = it->second;
        }
        if (found >= 0) {
            Key& earlier = frame.keys[static_cast<size_t>(found)];
            if (earlier.to > earlier.from)
                _spans.append({ earlier.from, earlier.to });
            earlier.from = from;
            earlier.to = -1;
            frame.current = found;
            return;
        }
        frame.current = static_cast<int>(frame.keys.size());
        frame.keys.push_back({ name, from, -1 });
        if (frame.keys.size() == LinearKeys + 1) {
            for (size_t k = 0; k < frame.keys.size(); ++k)
                frame.index.emplace(frame.keys[k].name, static_cast<int>(k));
        } else if (frame.keys.size() > LinearKeys + 1) {
            frame.index.emplace(name, frame.current);
        }
    }

    const char* const _begin;
    const char* const _end;
    std::vector<Frame> _frames; // reused from object to object; the first `_depth` are open
    int _depth = 0;
    std::deque<QByteArray> _decodedKeys; // storage of the decoded escaped keys
    QVector<JsonReader::Span> _spans;
};

void blank(QByteArray& text, int from, int to)
{
    std::memset(text.data() + from, ' ', static_cast<size_t>(to - from));
}

} // namespace

QVector<JsonReader::Span> JsonReader::overriddenMembers(const QByteArray& text)
{
    return Scanner(text).run();
}

QJsonDocument JsonReader::read(const QByteArray& text, QJsonParseError* error)
{
    const QVector<Span> spans = overriddenMembers(text);
    if (spans.isEmpty())
        return QJsonDocument::fromJson(text, error);

    // An overridden member that the parser would have refused where it stands still spoils
    // the document: check each one alone, inside an object of its own, with the members it
    // contains that are overridden in turn blanked too.
    int invalidFrom = -1;
    QJsonParseError invalid;
    for (int k = 0; k < spans.size() && invalidFrom < 0; ++k) {
        const Span& member = spans.at(k);
        QByteArray alone = '{' + text.mid(member.from, member.to - 1 - member.from) + '}';
        for (int inner = k + 1; inner < spans.size() && spans.at(inner).from < member.to; ++inner)
            blank(alone, spans.at(inner).from - member.from + 1, spans.at(inner).to - member.from + 1);
        QJsonParseError check;
        if (QJsonDocument::fromJson(alone, &check).isNull()) {
            invalidFrom = member.from;
            invalid = check;
            invalid.offset = member.from + check.offset - 1;
        }
    }

    QByteArray blanked = text;
    for (const Span& member : spans)
        blank(blanked, member.from, member.to);
    QJsonParseError parsed;
    QJsonDocument document = QJsonDocument::fromJson(blanked, &parsed);
    // The parser reads in text order: the first fault it meets is the one it reports.
    if (invalidFrom >= 0 && (parsed.error == QJsonParseError::NoError || parsed.offset >= invalidFrom)) {
        document = QJsonDocument();
        parsed = invalid;
    }
    if (error)
        *error = parsed;
    return document;
}
