/*
 * Filters result documents by category and keeps the tick state. filter() is static and runs
 * wherever a document arrives, with a hidden set read through selection(); it lists the document's
 * category names and removes hidden categories from a copy of the root. take() then runs on the
 * main thread: it appends new names to the bounded _categories list, which the _seen set mirrors,
 * stores them in QSettings, keeps the document and updates nothingShown. setShown() and showAll()
 * both go through setHidden(), which raises the generation under the lock, saves the unticked
 * names and asks for the kept document to be rebuilt.
 */
#include "categoryfilter.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QMutexLocker>
#include <QQmlEngine>

namespace
{

const char* const CategoriesKey = "categories";
const char* const HiddenCategoriesKey = "hiddenCategories";

// Names read as the row builders read them: only a JSON string counts, anything else is
// missing, and a missing name is no category.
QString nameOf(const QJsonObject& object, const QString& key)
{
    // A non-string value gives an empty name, and an empty name is never recorded and never in the
    // hidden set, so such entries are always kept.
    return object.value(key).toString();
}

QJsonArray arrayOf(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    return value.isArray() ? value.toArray() : QJsonArray();
}

// A ranking category makes rows only while it runs and has archers; unticking one that makes
// none removes nothing from the board.
bool rankingCategoryShows(const QJsonObject& categ)
{
    const QJsonValue running = categ.value(QStringLiteral("runningCateg"));
    // Same test as the ranking row builder: "runningCateg" must be a JSON true.
    return running.isBool() && running.toBool() && !arrayOf(categ, QStringLiteral("archerList")).isEmpty();
}

// Unique non-empty names, in their first order.
QStringList cleaned(const QStringList& names)
{
    QStringList result;
    for (const QString& name : names) {
        // For instance ["A", "", "B", "A"] gives ["A", "B"].
        if (!name.isEmpty() && !result.contains(name))
            result.append(name);
    }
    return result;
}

// What is left of an array whose elements carry their category under `key`; `removed` is set
// when an element was left out.
QJsonArray withoutHidden(const QJsonArray& array, const QString& key, const QSet<QString>& hidden, bool& removed)
{
    QJsonArray result;
    for (const QJsonValue& value : array) {
        if (hidden.contains(nameOf(value.toObject(), key)))
            removed = true;
        else
            result.append(value);
    }
    return result;
}

QSet<QString> setOf(const QStringList& names)
{
    QSet<QString> set;
    for (const QString& name : names)
        set.insert(name);
    return set;
}

} // namespace

CategoryFilter::CategoryFilter(QObject* parent)
    : QObject(parent)
{
    // C++ ownership keeps QML's garbage collector from deleting the filter once it is exposed to
    // QML.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    _categories = cleaned(_settings.value(QLatin1String(CategoriesKey)).toStringList());
    // A stored list longer than the bound keeps only its last MaxCategories names.
    while (_categories.size() > MaxCategories)
        _categories.removeFirst();
    _seen = setOf(_categories);
    _hiddenCategories = cleaned(_settings.value(QLatin1String(HiddenCategoriesKey)).toStringList());
    _selection.hidden = setOf(_hiddenCategories);
}

bool CategoryFilter::isShown(const QString& name) const
{
    return !_selection.hidden.contains(name);
}

CategoryFilter::Selection CategoryFilter::selection() const
{
    // The copy is taken under the lock so the hidden set and the generation match each other.
    QMutexLocker locker(&_selectionLock);
    return _selection;
}

int CategoryFilter::generation() const
{
    QMutexLocker locker(&_selectionLock);
    return _selection.generation;
}

CategoryFilter::Outcome CategoryFilter::filter(const QJsonDocument& document, const QSet<QString>& hidden)
{
    Outcome outcome;
    outcome.root = document.object();
    const QString type = outcome.root.value(QStringLiteral("dataType")).toString();
    outcome.known
        = type == QLatin1String("ranking") || type == QLatin1String("matches") || type == QLatin1String("position");
    if (!outcome.known)
        return outcome;
    outcome.names = namesIn(outcome.root, type);
    // With nothing hidden the root is returned as read and nothingLeft stays false.
    if (!hidden.isEmpty())
        outcome.root = filtered(outcome.root, type, hidden, outcome.nothingLeft);
    return outcome;
}

void CategoryFilter::take(const QJsonDocument& document, const Outcome& outcome)
{
    // An unknown document leaves the previously kept document in place, so a later rebuild uses
    // the last known one.
    if (!outcome.known)
        return;
    _lastDocument = document;
    bool changed = false;
    for (const QString& name : outcome.names)
        changed = record(name) || changed;
    if (changed) {
        _settings.setValue(QLatin1String(CategoriesKey), _categories);
        _settings.sync();
        emit categoriesChanged(_categories);
    }
    setNothingShown(outcome.nothingLeft);
}

QStringList CategoryFilter::namesIn(const QJsonObject& root, const QString& type)
{
    // Neighbouring entries mostly share their category; leaving out a name equal to the one
    // before spares most of the look-ups when the names are recorded.
    QStringList names;
    // For instance A, A, B, A gives A, B, A; the repeated A is later dismissed by record().
    const auto see = [&names](const QString& name) {
        if (names.isEmpty() || names.constLast() != name)
            names.append(name);
    };
    if (type == QLatin1String("ranking")) {
        for (const QJsonValue& categ : arrayOf(root, QStringLiteral("ranking")))
            see(nameOf(categ.toObject(), QStringLiteral("categName")));
        const QJsonValue team = root.value(QStringLiteral("team"));
        if (team.isObject()) {
            for (const QString& name : team.toObject().keys())
                see(name);
        }
    } else {
        const QString listKey
            = type == QLatin1String("matches") ? QStringLiteral("targetList") : QStringLiteral("archerList");
        for (const QJsonValue& entry : arrayOf(root, listKey))
            see(nameOf(entry.toObject(), QStringLiteral("categ")));
    }
    return names;
}

bool CategoryFilter::record(const QString& name)
{
    if (name.isEmpty() || _seen.contains(name))
        return false;
    // When full, the first name still ticked goes: with A unticked and B ticked at the front, B is
    // dropped and the new name is appended at the end.
    if (_categories.size() >= MaxCategories) {
        int oldest = 0;
        while (oldest < _categories.size() && _selection.hidden.contains(_categories.at(oldest)))
            ++oldest;
        // Every name listed is unticked: those must stay reachable.
        if (oldest == _categories.size())
            return false;
        _seen.remove(_categories.takeAt(oldest));
    }
    _categories.append(name);
    _seen.insert(name);
    return true;
}

QJsonObject CategoryFilter::filtered(
    const QJsonObject& root, const QString& type, const QSet<QString>& hidden, bool& nothingLeft)
{
    QJsonObject result = root;
    bool removed = false;
    bool hadRows = false;
    bool hasRows = false;

    if (type == QLatin1String("ranking")) {
        QJsonArray ranking;
        bool rankingRemoved = false;
        for (const QJsonValue& value : arrayOf(root, QStringLiteral("ranking"))) {
            const QJsonObject categ = value.toObject();
            const bool shows = rankingCategoryShows(categ);
            // hadRows counts every category that shows, hidden or not; hasRows only those kept.
            hadRows = hadRows || shows;
            if (hidden.contains(nameOf(categ, QStringLiteral("categName")))) {
                rankingRemoved = true;
                continue;
            }
            hasRows = hasRows || shows;
            ranking.append(value);
        }
        if (rankingRemoved)
            result.insert(QStringLiteral("ranking"), ranking);

        const QJsonValue teamValue = root.value(QStringLiteral("team"));
        bool teamRemoved = false;
        if (teamValue.isObject()) {
            QJsonObject team = teamValue.toObject();
            for (const QString& name : team.keys()) {
                // A team category shows when its value is a non-empty array, as in the team row
                // builder.
                const bool shows = !arrayOf(team, name).isEmpty();
                hadRows = hadRows || shows;
                if (hidden.contains(name)) {
                    team.remove(name);
                    teamRemoved = true;
                } else {
                    hasRows = hasRows || shows;
                }
            }
            if (teamRemoved)
                result.insert(QStringLiteral("team"), team);
        }
        removed = rankingRemoved || teamRemoved;
    } else {
        const QString listKey
            = type == QLatin1String("matches") ? QStringLiteral("targetList") : QStringLiteral("archerList");
        const QJsonArray list = arrayOf(root, listKey);
        const QJsonArray left = withoutHidden(list, QStringLiteral("categ"), hidden, removed);
        // In these lists any element, even one without a category, counts as a row.
        hadRows = !list.isEmpty();
        hasRows = !left.isEmpty();
        if (removed)
            result.insert(listKey, left);
    }

    // For instance a ranking whose only running category A is hidden gives removed, hadRows and
    // not hasRows, so nothingLeft is set. A document that had nothing to show never sets it.
    nothingLeft = removed && hadRows && !hasRows;
    return removed ? result : root;
}

void CategoryFilter::setShown(const QString& name, bool shown)
{
    // No change means no new generation and no rebuild; an empty name is never hidden.
    if (name.isEmpty() || shown == isShown(name))
        return;
    QStringList hidden = _hiddenCategories;
    // Ticking removes every copy of the name; unticking appends it, so the stored list keeps the
    // order of unticking.
    if (shown)
        hidden.removeAll(name);
    else
        hidden.append(name);
    setHidden(hidden);
}

void CategoryFilter::showAll()
{
    if (_hiddenCategories.isEmpty())
        return;
    setHidden(QStringList());
}

void CategoryFilter::setHidden(const QStringList& hidden)
{
    _hiddenCategories = hidden;
    {
        QMutexLocker locker(&_selectionLock);
        _selection.hidden = setOf(hidden);
        // The new generation makes every BoardContent built before it report that it is no longer
        // current.
        ++_selection.generation;
    }
    // Saved and synced at once, so the unticked names survive a restart.
    _settings.setValue(QLatin1String(HiddenCategoriesKey), _hiddenCategories);
    _settings.sync();
    // The board is rebuilt before the change is announced, so that whoever answers the
    // announcement (the subtitle) sees the board as it now is.
    if (!_lastDocument.isNull())
        emit rebuildRequested(_lastDocument);
    emit hiddenCategoriesChanged(_hiddenCategories);
}

void CategoryFilter::setNothingShown(bool nothingShown)
{
    // Only a change is signalled.
    if (nothingShown == _nothingShown)
        return;
    _nothingShown = nothingShown;
    emit nothingShownChanged(nothingShown);
}
