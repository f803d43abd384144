// Document intake: any bytes, parsed as the socket adapter parses them, then taken in by the
// list model the program ships, with the board's invariants checked afterwards.
#include "fuzzsupport.h"

#include "jsonreader.h"
#include "listmodel.h"
#include "rowmodel.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <limits>

namespace
{

using fuzzsupport::check;

const QSet<QString>& knownRowTypes()
{
    static const QSet<QString> types { QStringLiteral("blank"), QStringLiteral("title"), QStringLiteral("categ"),
        QStringLiteral("cut"), QStringLiteral("advert"), QStringLiteral("team"), QStringLiteral("rank"),
        QStringLiteral("position"), QStringLiteral("match") };
    return types;
}

bool isKnownDocumentType(const QJsonDocument& document)
{
    const QJsonValue type = document.object().value(QStringLiteral("dataType"));
    return type == QJsonValue(QStringLiteral("ranking")) || type == QJsonValue(QStringLiteral("position"))
        || type == QJsonValue(QStringLiteral("matches"));
}

// Every row of the displayed sequence has a known type; with `everyRole`, the second half
// repeats the first in every role.
void checkRows(const ListModel& model, bool everyRole)
{
    const int count = model.rowCount();
    check(count >= 0, "row count is negative");
    const int distinct = model.scroll() ? count / 2 : count;
    check(!model.scroll() || count % 2 == 0, "scrolling sequence is not doubled");
    for (int row = 0; row < count; ++row) {
        const QVariant type = model.rowData(row, RowModel::RowTypeRole);
        check(type.isValid() && knownRowTypes().contains(type.toString()), "row without a known row type");
        if (!everyRole)
            continue;
        for (int role = RowModel::NameRole; role <= RowModel::MatchMarker5Role; ++role) {
            const QVariant value = model.rowData(row, role);
            if (row >= distinct)
                check(value == model.rowData(row - distinct, role), "second half differs from the first");
        }
    }
    check(!model.rowData(-1, RowModel::RowTypeRole).isValid(), "row -1 answers");
    check(!model.rowData(2 * distinct, RowModel::RowTypeRole).isValid(), "row past the sequence answers");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > static_cast<size_t>(std::numeric_limits<int>::max()))
        return 0;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    // The same call the socket adapter makes on a finished document text.
    const QJsonDocument document = JsonReader::read(bytes);

    // One model for the whole run, as in the program; every input starts from the board of
    // the demonstration content (building a model each time would rewrite the settings file).
    static ListModel model;
    static const QJsonDocument demo = [] {
        QFile file(QStringLiteral(":/json/democontent.json"));
        file.open(QIODevice::ReadOnly);
        return QJsonDocument::fromJson(file.readAll());
    }();
    model.setScrollAreaHeight(9999);
    model.processJsonDocument(demo);
    check(model.rowCount() == 39 && !model.scroll(), "demonstration content not restored");

    const QString titleBefore = model.title();
    const int rowsBefore = model.rowCount();

    model.processJsonDocument(document);

    if (document.object().isEmpty() || !isKnownDocumentType(document)) {
        check(model.title() == titleBefore, "refused document changed the title");
        check(model.rowCount() == rowsBefore, "refused document changed the rows");
    } else {
        check(!model.title().isEmpty(), "accepted document left an empty title");
    }
    checkRows(model, true);

    // The view's calls on whatever rows the document made: each scroll decision, then the
    // subtitle as every row passes under the bar.
    for (int height : { 0, 1, 9999, std::numeric_limits<int>::max(), -1 }) {
        model.setScrollAreaHeight(height);
        checkRows(model, false);
    }
    for (int row = -2; row <= model.rowCount(); ++row)
        model.setCurrentRowIndex(row);
    model.setCurrentRowIndex(std::numeric_limits<int>::max());
    model.setCurrentRowIndex(std::numeric_limits<int>::min());
    return 0;
}
