/*
 * Builds "ranking", "position" and "matches" documents as JSON from two Mersenne twister
 * generators: `random`, seeded by the caller, draws scores, ranks and other changing values, while
 * `people`, always seeded with the same constant, draws category sizes, names and clubs. In
 * ranking and position the number of draws from `people` does not depend on `random`, so the same
 * archer count gives the same people whatever the seed; in matches a name is skipped on a draw
 * from `random`, which can shift later names. streamBytes appends the wire terminator, and
 * document() chooses a builder by type name.
 */
#include "docgen.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>
#include <random>

namespace docgen
{
namespace
{

const char* const FirstNames[] = { "Camille", "Manon", "Léa", "Inès", "Chloé", "Sarah", "Jeanne", "Louise", "Zoé",
    "Anaïs", "Clémence", "Margaux", "Élodie", "Hélène", "Bérénice", "Maëlys", "Thomas", "Lucas", "Hugo", "Théo",
    "Antoine", "Maxime", "Nicolas", "Julien", "François", "Jean-Baptiste", "Pierre-Louis", "Grégoire", "Aurélien",
    "Benoît", "Yann", "Loïc", "Mathéo", "Gaëtan", "Noé", "Sébastien", "Marie-Christine", "Anne-Sophie" };

const char* const LastNames[] = { "Lefèvre", "Girard", "Marchand", "Fontaine", "Bernardin", "Delacroix", "Moreau",
    "Rousseau", "Chevalier", "Lambert", "Bonnefoy", "Dupont", "Mercier", "Garnier", "Faure", "Perrin", "Roux",
    "Vasseur", "Leclerc", "Morel", "Gauthier", "Brunet", "Blanchard", "Guérin", "Muller", "Henry", "Roussel", "Lemaire",
    "Duval", "Arnaud", "Boyer", "Schneider", "Le Goff", "de La Villemarqué", "Saint-Étienne", "N'Diaye", "Kowalski",
    "Da Silva", "Van den Berghe", "Castelnau-Barbarens" };

const char* const ClubPatterns[] = { "Les Archers de %0", "Compagnie d'Arc de %0", "Arc Club de %0",
    "Les Francs Archers de %0", "Cercle d'Arc de %0", "Archers de la Vallée de %0", "1ère Compagnie d'Arc de %0",
    "Union Sportive de %0 - Tir à l'Arc", "ASPTT %0", "Arc Passion %0" };

const char* const Towns[] = { "Dole", "Montbrison", "Villefranche", "Saint-Avold", "Lons-le-Saunier", "Brest",
    "Aix-en-Provence", "Châlons-en-Champagne", "Riom", "Annecy", "Bourg-en-Bresse", "Pont-à-Mousson", "Quimper",
    "Rodez", "Saint-Jean-de-Luz", "Évreux", "Mâcon", "Vesoul", "Thonon-les-Bains", "Nogent-sur-Marne" };

const char* const Bows[] = { "Arc classique", "Arc à poulies", "Arc nu", "Arc droit", "Arc chasse" };
const char* const Classes[] = { "Femmes", "Hommes", "Juniors Femmes", "Juniors Hommes", "Cadets", "Minimes",
    "Benjamins", "Vétérans Femmes", "Vétérans Hommes", "Super Vétérans" };

// The array size is deduced from the array, so every entry, first to last, can be drawn with equal
// chance.
template <typename T, size_t N> QString pick(std::mt19937& random, const T (&list)[N])
{
    return QString::fromUtf8(list[std::uniform_int_distribution<size_t>(0, N - 1)(random)]);
}

// Both bounds are inclusive: between(r, 0, 9) has ten outcomes, so a test against 0 holds about
// one time in ten.
int between(std::mt19937& random, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(random);
}

QString archerName(std::mt19937& random)
{
    // Family name in capitals, then first name; the next step prefixes a second capitalised family
    // name with a hyphen about one time in ten.
    QString name = pick(random, LastNames).toUpper() + QLatin1Char(' ') + pick(random, FirstNames);
    if (between(random, 0, 9) == 0)
        name = pick(random, LastNames).toUpper() + QLatin1Char('-') + name;
    return name;
}

QString clubName(std::mt19937& random)
{
    return pick(random, ClubPatterns).replace(QLatin1String("%0"), pick(random, Towns));
}

QString targetPosition(int index)
{
    // Four archers share a target, lettered A to D: index 0 gives "1A", index 5 gives "2B".
    return QString::number(index / 4 + 1) + QLatin1Char(static_cast<char>('A' + index % 4));
}

// The sizes of the categories, from 8 to 60 archers, adding up to `archers`.
QList<int> categorySizes(std::mt19937& random, int archers)
{
    // Zero archers give an empty list, and so no categories; the last size is whatever remains, so
    // it can fall below 8 (5 archers give [5]).
    QList<int> sizes;
    int left = archers;
    while (left > 0) {
        // Drawing before the min keeps the `people` draws per category fixed, and the cap makes
        // the sizes add up to exactly `archers`.
        const int size = std::min(left, between(random, 8, 60));
        sizes.append(size);
        left -= size;
    }
    return sizes;
}

QString categoryName(int index)
{
    // The array sizes come from the arrays themselves, so adding a bow or class changes the naming
    // cycle without other edits.
    const int bows = sizeof(Bows) / sizeof(Bows[0]);
    const int classes = sizeof(Classes) / sizeof(Classes[0]);
    // The bow cycles fastest: with 5 bows, index 7 gives the third bow with the second class.
    QString name = QString::fromUtf8(Bows[index % bows]) + QLatin1Char(' ')
        + QString::fromUtf8(Classes[(index / bows) % classes]);
    // Past every bow and class pair the names repeat with a series number: with 50 pairs, index 52
    // gets " - Série 2".
    if (index >= bows * classes)
        name += QStringLiteral(" - Série %0").arg(index / (bows * classes) + 1);
    return name;
}

} // namespace

QJsonDocument ranking(int archers, quint32 seed)
{
    std::mt19937 random(seed);
    // Names and clubs stay the same from one document to the next; scores move.
    std::mt19937 people(7919);
    QJsonArray categories;
    int archerIndex = 0;
    // Sizes are drawn from `people`, so the category layout depends only on the archer count.
    const QList<int> sizes = categorySizes(people, archers);
    for (int c = 0; c < sizes.size(); ++c) {
        QJsonArray archerList;
        const int size = sizes.at(c);
        for (int a = 0; a < size; ++a, ++archerIndex) {
            const int score0 = between(random, 180, 290);
            // About one archer in 31 is unranked and gets "--" as rank.
            const bool ranked = between(random, 0, 30) != 0;
            // A braced initializer list is evaluated left to right, so the draws below happen in
            // the written order and a seed always yields the same values; about one total in nine
            // is -1.
            QJsonObject archer {
                { "id", 1000 + archerIndex },
                { "name", archerName(people) },
                { "club", clubName(people) },
                { "position", targetPosition(archerIndex) },
                { "volleyScore", between(random, 0, 30) },
                { "score0", score0 },
                { "score1", between(random, 180, 290) },
                { "total", between(random, 0, 8) == 0 ? -1 : score0 + between(random, 150, 290) },
                { "shift", between(random, 0, 2) == 0 ? 0 : between(random, -12, 12) },
                { "trend", between(random, -2, 3) },
            };
            // `a + 1` is the rank within the category, so ranks restart at 1 in each category.
            archerList.append(QJsonObject {
                { "rank", ranked ? QString::number(a + 1) : QStringLiteral("--") },
                { "currentRun", between(random, 0, 3) != 0 },
                { "archer", archer },
            });
        }
        // Even categories get a cut of 8, 24 or 16 by c % 3 (c = 0 gives 8, c = 2 gives 24, c = 4
        // gives 16), capped at the category size; odd ones get 0.
        categories.append(QJsonObject {
            { "categName", categoryName(c) },
            { "runningCateg", true },
            { "cut", c % 2 == 0 ? std::min(size, 8 + c % 3 * 8) : 0 },
            { "archerList", archerList },
        });
    }

    // One team of three for every nine archers, in a few team categories.
    QJsonObject team;
    // 100 archers give 11 teams and max(1, min(6, 1)) = 1 category; 540 archers give 60 teams and
    // 6 categories.
    const int teams = archers / 9;
    const int teamCategories = std::max(1, std::min(6, teams / 6));
    // Fewer than 9 archers make `teams` 0, leaving the team object empty.
    for (int c = 0; c < teamCategories && teams > 0; ++c) {
        QJsonArray entries;
        // Teams are dealt round-robin: category c takes teams c, c + k, c + 2k and so on for k
        // categories.
        for (int t = c; t < teams; t += teamCategories) {
            entries.append(QJsonObject {
                { "rank", entries.size() + 1 },
                { "name", clubName(people) },
                { "score", between(random, 0, 5) == 0 ? -1 : between(random, 900, 1700) },
            });
        }
        // At most six team categories, so the index always stays inside Classes.
        team.insert(QStringLiteral("Équipes ") + QString::fromUtf8(Classes[c]), entries);
    }

    // volleyIndex follows the seed modulo 20, so successive seeds step it through 0 to 19.
    return QJsonDocument(QJsonObject {
        { "dataType", "ranking" },
        { "volleyIndex", static_cast<int>(seed % 20) },
        { "heatIndex", 1 },
        { "arrowCount", 3 },
        { "ranking", categories },
        { "team", team },
    });
}

QJsonDocument position(int archers, quint32 seed)
{
    std::mt19937 random(seed);
    std::mt19937 people(7919);
    QJsonArray archerList;
    for (int a = 0; a < archers; ++a) {
        archerList.append(QJsonObject {
            { "name", archerName(people) },
            { "club", clubName(people) },
            { "position", targetPosition(a) },
            { "categ", categoryName(between(random, 0, 20)) },
            { "trispot", between(random, 0, 2) == 0 },
        });
    }
    return QJsonDocument(QJsonObject {
        { "dataType", "position" },
        { "title", QStringLiteral("DEPART %0").arg(seed % 4 + 1) },
        { "archerList", archerList },
    });
}

QJsonDocument matches(int archers, quint32 seed)
{
    std::mt19937 random(seed);
    std::mt19937 people(7919);
    QJsonArray targetList;
    // One match per pair of archers; with an odd count the last archer has no match.
    for (int m = 0; m < archers / 2; ++m) {
        // From 0 to 5 sets are shot; only a match with all five counts as finished below.
        const int sets = between(random, 0, 5);
        QJsonArray markerList;
        QJsonArray volleys[2];
        int setPoints[2] = { 0, 0 };
        for (int s = 0; s < sets; ++s) {
            const int first = between(random, 20, 30);
            const int second = between(random, 20, 30);
            volleys[0].append(first);
            volleys[1].append(second);
            // Marker 0 means the first archer took the set, 1 the second, -1 a drawn set, which
            // gives a point to each instead of two to the winner.
            const int marker = first > second ? 0 : first < second ? 1 : -1;
            markerList.append(marker);
            if (marker >= 0)
                setPoints[marker] += 2;
            else {
                ++setPoints[0];
                ++setPoints[1];
            }
        }
        // Level points after five sets go to the first archer, and tieBreak below is then true:
        // for example sets won, lost, drawn, lost, won give 5 points each.
        const int winner = sets == 5 ? (setPoints[0] >= setPoints[1] ? 0 : 1) : -1;
        QJsonArray archerList;
        for (int j = 0; j < 2; ++j) {
            QJsonObject archer {
                { "initialRank", 2 * m + j + 1 },
                { "score", setPoints[j] },
                { "volleyList", volleys[j] },
            };
            // Now and then an archer has no opponent: the server leaves the name out (BYE).
            if (j == 0 || between(random, 0, 15) != 0)
                archer.insert(QStringLiteral("name"), archerName(people));
            // The archer object is always added, with or without its name, so each match keeps two
            // entries.
            archerList.append(archer);
        }
        targetList.append(QJsonObject {
            { "target", m + 1 },
            { "categ", categoryName(m % 12) },
            { "markerList", markerList },
            { "winner", winner },
            { "tieBreak", winner >= 0 && setPoints[0] == setPoints[1] },
            { "archerList", archerList },
        });
    }
    return QJsonDocument(QJsonObject {
        { "dataType", "matches" },
        { "title", archers > 16 ? QStringLiteral("1/%0 FINALE").arg(archers / 2) : QStringLiteral("FINALE") },
        { "targetList", targetList },
    });
}

QByteArray streamBytes(const QJsonDocument& document)
{
    // Indented output keeps the line feeds the reader must cope with.
    QByteArray bytes = document.toJson(QJsonDocument::Indented);
    bytes.append('\x04');
    return bytes;
}

QJsonDocument document(const QString& type, int archers, quint32 seed)
{
    // Any other type name, empty included, gives a ranking document.
    if (type == QLatin1String("position"))
        return position(archers, seed);
    if (type == QLatin1String("matches"))
        return matches(archers, seed);
    return ranking(archers, seed);
}

} // namespace docgen
