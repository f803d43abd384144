/*
 * Shortens a text to at most maxLength UTF-16 units, the last being an ellipsis, without splitting
 * surrogate pairs.
 */
#include "textbound.h"

namespace
{

const QChar Ellipsis(0x2026);

} // namespace

QString TextBound::cut(const QString& text, int maxLength)
{
    if (text.size() <= maxLength)
        return text;
    if (maxLength <= 0)
        return QString();
    int kept = maxLength - 1;
    // With maxLength 5, kept is 4; a high surrogate at index 3 is dropped too, giving four units
    // in all.
    if (kept > 0 && text.at(kept - 1).isHighSurrogate())
        --kept;
    return text.left(kept) + Ellipsis;
}
