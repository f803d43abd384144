#ifndef BOARDCONTENT_H
#define BOARDCONTENT_H

#include "categoryfilter.h"
#include "rowmodel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>

// The board's rows built from one result document, with what the category filter made of
// it. Building reads the whole document and makes every row, which for a large ranking takes
// milliseconds: it is done in the thread the document arrives in, and the list model only
// swaps the finished rows in. Nothing here touches shared state, so any thread may build.
class BoardContent
{
public:
    enum Kind {
        // The document has no root object, or an empty one.
        NoRoot,
        // A root object whose "dataType" the board does not show.
        UnknownType,
        // Rows to show (possibly none).
        Rows
    };

    // Builds the content of `document`, filtered by the selection of `filter` at this moment
    // when there is a filter.
    static BoardContent build(const QJsonDocument& document, const CategoryFilter* filter);

    Kind kind() const { return _kind; }
    QString documentType() const { return _documentType; }
    QString title() const { return _title; }
    QList<RowModel> rows() const { return _rows; }
    QJsonDocument document() const { return _document; }
    const CategoryFilter::Outcome& filtering() const { return _filtering; }
    // Whether it was filtered with `filter`'s current selection (always, without a filter).
    bool isCurrentFor(const CategoryFilter* filter) const;

    static QList<RowModel> parseRanking(const QJsonArray& ranking);
    static QList<RowModel> parseTeam(const QJsonObject& team);
    static QList<RowModel> parsePosition(const QJsonArray& archerList);
    static QList<RowModel> parseMatch(const QJsonArray& targetList);

private:
    void buildRows(const QJsonObject& root);

    Kind _kind = NoRoot;
    QString _documentType;
    QString _title;
    QList<RowModel> _rows;
    QJsonDocument _document;
    CategoryFilter::Outcome _filtering;
    // Generation of the filter's selection used; -1 without a filter.
    int _generation = -1;
};

Q_DECLARE_METATYPE(BoardContent)

#endif // BOARDCONTENT_H
