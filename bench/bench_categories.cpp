// The category filter on the intake path: how long ListModel::processJsonDocument takes with
// no filter, with the filter and nothing unticked (the default), and with one category
// unticked. The three are measured in turn on the same documents, so machine load falls on
// all three alike; the ratios to the run without filter are the figures to read.

#include "benchutil.h"
#include "categoryfilter.h"
#include "docgen.h"
#include "listmodel.h"
#include "programidentity.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>

namespace
{

const int Sizes[] = { 200, 2000 };
const int Rounds = 41;

double intakeMs(ListModel& model, const QJsonDocument& document)
{
    QElapsedTimer clock;
    clock.start();
    model.processJsonDocument(document);
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    ProgramIdentity::apply();
    benchutil::quietDebugMessages();
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());

    for (const char* type : { "ranking", "position", "matches" }) {
        for (int archers : Sizes) {
            const QList<QJsonDocument> documents { docgen::document(QLatin1String(type), archers, 1),
                docgen::document(QLatin1String(type), archers, 2) };

            // Each pair of filters starts from an empty settings file.
            QSettings().clear();
            ListModel bare;
            ListModel passing;
            CategoryFilter nothingHidden;
            passing.setCategoryFilter(&nothingHidden);
            ListModel filtering;
            CategoryFilter oneHidden;
            filtering.setCategoryFilter(&oneHidden);
            filtering.processJsonDocument(documents.first());
            oneHidden.setShown(oneHidden.categories().value(0), false);

            QVector<double> bareMs, passingMs, filteringMs;
            for (int round = 0; round < Rounds; ++round) {
                const QJsonDocument& document = documents.at(round % 2);
                bareMs.append(intakeMs(bare, document));
                passingMs.append(intakeMs(passing, document));
                filteringMs.append(intakeMs(filtering, document));
            }
            const QString section = QStringLiteral("categories");
            const QString what = QStringLiteral("%1 %2 archers").arg(QLatin1String(type)).arg(archers);
            const double reference = benchutil::median(bareMs);
            benchutil::printRow(section, what + QStringLiteral(", no filter"), reference, QStringLiteral("ms"), -1,
                QString(), benchutil::Verdict::None, 2);
            benchutil::printRow(section, what + QStringLiteral(", nothing unticked"), benchutil::median(passingMs),
                QStringLiteral("ms"), reference, QString(), benchutil::Verdict::None, 2);
            benchutil::printRow(section, what + QStringLiteral(", one unticked"), benchutil::median(filteringMs),
                QStringLiteral("ms"), reference, QString(), benchutil::Verdict::None, 2);
        }
    }
    return 0;
}
