#ifndef LISTMODEL_H
#define LISTMODEL_H

#include "boardcontent.h"
#include "rowmodel.h"

#include <QAbstractListModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QSettings>
#include <QVector>

class CategoryFilter;

// The rows the board shows: the content rows of the latest result document followed by
// the advert rows, given twice in a row while the board scrolls so the list can wrap
// around without a seam. Also owns the title, the subtitle, the row height, the scroll
// decision and the advert settings.
class ListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int rowHeight READ rowHeight NOTIFY rowHeightChanged)
    Q_PROPERTY(bool scroll READ scroll NOTIFY scrollChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY subtitleChanged)
    Q_PROPERTY(int advertLineCount READ advertLineCount NOTIFY advertLineCountChanged)
    Q_PROPERTY(bool displayAdvert READ displayAdvert NOTIFY displayAdvertChanged)
    Q_PROPERTY(QString advertFile READ advertFile NOTIFY advertFileChanged)

public:
    explicit ListModel(QObject* parent = nullptr);
    ~ListModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QVariant rowData(int index, int role) const;
    void displayDemoContent(const QString& fileName);

    int rowHeight() const { return _rowHeight; }
    bool scroll() const { return _scroll; }
    QString title() const { return _title; }
    QString subtitle() const { return _subtitle; }
    int advertLineCount() const { return _advertLineCount; }
    bool displayAdvert() { return _displayAdvert; }
    QString advertFile() const { return _advertFile; }

    // The content of a document as this board would show it, built in the calling thread.
    // Safe to call from any thread once the category filter is set.
    BoardContent contentOf(const QJsonDocument& document) const;

    void updateAdBanner();
    void setAdvertLineCount(int advertLineCount);
    void checkScroll();
    void setRowHeight(int rowHeight);
    // Every document from now on passes through the filter, and a change of its ticks
    // rebuilds the board from the last document.
    void setCategoryFilter(CategoryFilter* filter);

public slots:
    // Builds the document's content in the calling thread and shows it.
    void processJsonDocument(const QJsonDocument& jsonDoc);
    // Shows content built elsewhere (see contentOf()).
    void showContent(const BoardContent& content);
    void setScrollAreaHeight(int scrollAreaHeight);
    void decRowHeight();
    void incRowHeight();
    void setCurrentRowIndex(int index);
    void decAdvertLineCount();
    void incAdvertLineCount();
    void setAdvertFile(const QString& advertFile);
    void setDisplayAdvert(bool display);

signals:
    void rowHeightChanged(int rowHeight);
    void scrollChanged(bool scroll);
    void titleChanged(QString title);
    void subtitleChanged(QString subtitle);
    void advertLineCountChanged(int advertLineCount);
    void displayAdvertChanged(bool display);
    void advertFileChanged(QString advertFile);
    // A result document from the server replaced the rows; never for the demonstration content.
    void documentProcessed();

private:
    // Rows first to last (content row positions) differ in `roles`; none when last is -1.
    struct RowChanges {
        int first = 0;
        int last = -1;
        QVector<int> roles;
    };
    void replaceContentRows(const QList<RowModel>& rows);
    void replaceSegment(int at, QList<RowModel>& segment, const QList<RowModel>& rows, const RowChanges& changes);
    void showSecondCopy(bool scroll);

    QSettings _settings;
    QList<RowModel> _contentRows;
    // The content rows of the second copy while the board scrolls. The same list as the
    // content rows, except while replaceContentRows() has changed the first copy only.
    QList<RowModel> _secondCopyRows;
    QList<RowModel> _advertRows;
    QString _title;
    int _rowHeight = 30;
    int _scrollAreaHeight = 9999;
    bool _scroll = true;
    bool _displayAdvert = true;
    QString _subtitle;
    int _advertLineCount = 5;
    QString _advertFile;
    bool _loadingDemo = false;
    CategoryFilter* _categoryFilter = nullptr;
};

#endif // LISTMODEL_H
