#ifndef CATEGORYFILTER_H
#define CATEGORYFILTER_H

#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QSettings>
#include <QStringList>

// Which categories the board shows. Every result document passes through filter() before its
// rows are built, where it arrives, and take() on the main thread: the category names it
// holds are recorded (in the order first seen), and the parts that belong to an unticked
// category are left out. With nothing unticked the
// document goes through untouched. Both the names seen and the unticked names are stored, so
// the panel lists the categories of the competition again after a restart and an unticked
// category stays hidden when it comes back.
//
// Names are the "categName" of a ranking category, the member names of the "team" object,
// the "categ" of a match and the "categ" of an archer in a position list. A missing or empty
// name is never listed and never filtered.
class CategoryFilter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList categories READ categories NOTIFY categoriesChanged)
    Q_PROPERTY(QStringList hiddenCategories READ hiddenCategories NOTIFY hiddenCategoriesChanged)
    Q_PROPERTY(bool nothingShown READ nothingShown NOTIFY nothingShownChanged)

public:
    // The list of names seen is bounded: a server, or years of competitions, could otherwise
    // grow it (and the panel page) without end. The oldest name still ticked makes room.
    static constexpr int MaxCategories = 100;

    // The unticked names at one moment. Each change of the ticks gives a new generation.
    struct Selection {
        QSet<QString> hidden;
        int generation = 0;
    };

    // What a document becomes under a selection.
    struct Outcome {
        // A ranking, matches or position document; any other goes through untouched.
        bool known = false;
        // The root object as the board should show it.
        QJsonObject root;
        // The category names the document holds, in their order, neighbours told apart.
        QStringList names;
        // Whether the document had something to show and the selection left none of it.
        bool nothingLeft = false;
    };

    explicit CategoryFilter(QObject* parent = nullptr);

    // Safe to call from any thread, so that documents can be filtered where they arrive.
    Selection selection() const;
    int generation() const;
    // Pure: safe in any thread.
    static Outcome filter(const QJsonDocument& document, const QSet<QString>& hidden);

    QStringList categories() const { return _categories; }
    QStringList hiddenCategories() const { return _hiddenCategories; }
    // True while the last document had something to show and the filter left none of it.
    bool nothingShown() const { return _nothingShown; }

    Q_INVOKABLE bool isShown(const QString& name) const;

    // Takes in a filtered document: records its names and keeps it for rebuilding. Documents
    // of an unknown type are not remembered.
    void take(const QJsonDocument& document, const Outcome& outcome);

public slots:
    void setShown(const QString& name, bool shown);
    void showAll();

signals:
    void categoriesChanged(QStringList categories);
    void hiddenCategoriesChanged(QStringList hiddenCategories);
    void nothingShownChanged(bool nothingShown);
    // A tick changed: the last document taken in, to be built again.
    void rebuildRequested(QJsonDocument document);

private:
    // True when the name is new to the list.
    bool record(const QString& name);
    static QStringList namesIn(const QJsonObject& root, const QString& type);
    static QJsonObject filtered(
        const QJsonObject& root, const QString& type, const QSet<QString>& hidden, bool& nothingLeft);
    void setHidden(const QStringList& hidden);
    void setNothingShown(bool nothingShown);

    QSettings _settings;
    QStringList _categories;
    QSet<QString> _seen;
    QStringList _hiddenCategories;
    // Written on the main thread only, under the lock, which other threads take to read it.
    mutable QMutex _selectionLock;
    Selection _selection;
    bool _nothingShown = false;
    QJsonDocument _lastDocument;
};

#endif // CATEGORYFILTER_H
