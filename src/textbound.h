#ifndef TEXTBOUND_H
#define TEXTBOUND_H

#include <QString>

// The longest text a row, a heading or a title keeps from a document. No screen shows more
// than this on one line anyway, and a document full of megabyte texts would otherwise cost
// hundreds of MB once laid out.
class TextBound
{
public:
    // In UTF-16 code units, so every combining mark counts: a name made of one letter and
    // thousands of marks is cut like any long name instead of piling up over its neighbours.
    static constexpr int MaxLength = 200;

    // The text itself when it is at most `maxLength` long; otherwise its beginning followed by
    // "…", `maxLength` in all. The cut never separates the two halves of a surrogate pair.
    static QString cut(const QString& text, int maxLength = MaxLength);
};

#endif // TEXTBOUND_H
