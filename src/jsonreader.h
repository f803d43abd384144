#ifndef JSONREADER_H
#define JSONREADER_H

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QVector>

// Parses a document text into a QJsonDocument exactly as QJsonDocument::fromJson does, without
// the memory that Qt 5.15's parser never gives back when an object repeats a key whose earlier
// value is an array or an object (the parser drops the earlier member but keeps its value's
// storage: 80 KB per document for an earlier array of 5000 numbers, for the rest of the run).
//
// A scan before parsing finds the members that a later member of the same object overrides.
// When there are none, which is every document a scoring server sends, the text goes to the
// parser unchanged. Otherwise those members are blanked with spaces, so the parser never sees
// them: the later value wins as it does in the parser, and error offsets stay where they were.
class JsonReader
{
public:
    // Bytes [from, to) of a member that a later member with the same key overrides: its key,
    // its value and the comma after it.
    struct Span {
        int from = 0;
        int to = 0;
    };

    // The document that QJsonDocument::fromJson(text, error) gives, without its leak.
    static QJsonDocument read(const QByteArray& text, QJsonParseError* error = nullptr);

    // The overridden members of every object of the text, ordered by `from`; an enclosing
    // member comes before the members inside it. Reads the structure only (strings, brackets,
    // commas, colons); stops where the structure breaks, keeping what it found before.
    static QVector<Span> overriddenMembers(const QByteArray& text);
};

#endif // JSONREADER_H
