// Takes a screenshot of the board as the program shows it. Builds the same objects as the
// program (list model, controller, main window) with the settings store in a temporary
// folder, optionally takes in a result document and turns the advert banner on, sizes the
// window, presses keys, waits and saves a grab of the window.
//
//   boardshot --out board.png [--document doc.json] [--advert] [--advert-file URL]
//             [--advert-span ROWS] [--club]
//             [--size 1920x1080] [--keys "Space,Down,Down"] [--key-interval 150]
//             [--until-row N] [--wait 1500] [--hide CATEGORY]... [--margin 5] [--link-down]
//             [--update-time]
// --hide unticks a category before the document is taken in (repeatable).
// --until-row waits, after the keys, until the scrolling board's top row is N or beyond.
// --link-down shows the board as after a drop of the server link, --update-time with the
// time of the last document in the header, --margin with that screen margin in per cent.
#include "boardengine.h"
#include "categoryfilter.h"
#include "controller.h"
#include "listmodel.h"
#include "programidentity.h"
#include "resultage.h"
#include "scenegraphsetup.h"
#include "serverlock.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QKeyEvent>
#include <QKeySequence>
#include <QQmlContext>
#include <QQuickWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

namespace
{

struct Key {
    int code = 0;
    QString text;
};

// "Space", "Down", "Return", "Escape", "Plus", "Minus", "P", "a" ...: the names of
// QKeySequence, plus Plus and Minus, which it reads as separators.
bool parseKey(const QString& name, Key& key)
{
    if (name.compare(QLatin1String("Plus"), Qt::CaseInsensitive) == 0 || name == QLatin1String("+")) {
        key = { Qt::Key_Plus, QStringLiteral("+") };
        return true;
    }
    if (name.compare(QLatin1String("Minus"), Qt::CaseInsensitive) == 0 || name == QLatin1String("-")) {
        key = { Qt::Key_Minus, QStringLiteral("-") };
        return true;
    }
    const QKeySequence sequence = QKeySequence::fromString(name);
    if (sequence.count() != 1)
        return false;
    key.code = sequence[0] & ~Qt::KeyboardModifierMask;
    if (name.size() == 1)
        key.text = name;
    else if (key.code == Qt::Key_Space)
        key.text = QStringLiteral(" ");
    else if (key.code == Qt::Key_Return)
        key.text = QStringLiteral("\r");
    return true;
}

void pressKey(QQuickWindow* window, const Key& key)
{
    QKeyEvent press(QEvent::KeyPress, key.code, Qt::NoModifier, key.text);
    QCoreApplication::sendEvent(window, &press);
    QKeyEvent release(QEvent::KeyRelease, key.code, Qt::NoModifier, key.text);
    QCoreApplication::sendEvent(window, &release);
}

int fail(const QString& message)
{
    QTextStream(stderr) << "boardshot: " << message << '\n';
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    // Drawn as the program draws it.
    SceneGraphSetup::preferThreadedSoftwareRendering();
    QGuiApplication app(argc, argv);
    ProgramIdentity::apply();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Saves a screenshot of the results board."));
    parser.addHelpOption();
    const QCommandLineOption outOption(
        QStringLiteral("out"), QStringLiteral("PNG file to write."), QStringLiteral("file"));
    const QCommandLineOption documentOption(
        QStringLiteral("document"), QStringLiteral("Result document to take in."), QStringLiteral("file"));
    const QCommandLineOption advertOption(QStringLiteral("advert"), QStringLiteral("Show the advert banner."));
    const QCommandLineOption advertFileOption(
        QStringLiteral("advert-file"), QStringLiteral("URL of the advert image."), QStringLiteral("url"));
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("Window size, WIDTHxHEIGHT."),
        QStringLiteral("size"), QStringLiteral("1280x720"));
    const QCommandLineOption keysOption(
        QStringLiteral("keys"), QStringLiteral("Comma-separated keys to press."), QStringLiteral("keys"));
    const QCommandLineOption intervalOption(QStringLiteral("key-interval"),
        QStringLiteral("Milliseconds between keys."), QStringLiteral("ms"), QStringLiteral("150"));
    const QCommandLineOption waitOption(QStringLiteral("wait"),
        QStringLiteral("Milliseconds to wait after the last key before the grab."), QStringLiteral("ms"),
        QStringLiteral("1500"));
    const QCommandLineOption untilRowOption(QStringLiteral("until-row"),
        QStringLiteral("After the keys, wait until the board's top row is this one or beyond."), QStringLiteral("row"));
    const QCommandLineOption clubOption(QStringLiteral("club"), QStringLiteral("Show the club column."));
    const QCommandLineOption advertSpanOption(
        QStringLiteral("advert-span"), QStringLiteral("Height of the advert banner in rows."), QStringLiteral("rows"));
    parser.addOption(advertSpanOption);
    const QCommandLineOption hideOption(
        QStringLiteral("hide"), QStringLiteral("Untick a category (repeatable)."), QStringLiteral("category"));
    parser.addOptions({ outOption, documentOption, advertOption, advertFileOption, clubOption, sizeOption, keysOption,
        intervalOption, untilRowOption, waitOption, hideOption });
    const QCommandLineOption marginOption(QStringLiteral("margin"),
        QStringLiteral("Screen margin in per cent of the screen."), QStringLiteral("percent"));
    const QCommandLineOption linkDownOption(
        QStringLiteral("link-down"), QStringLiteral("The server link has dropped since the document."));
    const QCommandLineOption updateTimeOption(
        QStringLiteral("update-time"), QStringLiteral("Show the time of the last document."));
    const QCommandLineOption lockedOption(QStringLiteral("locked"),
        QStringLiteral("Connected to this server and locked on it."), QStringLiteral("host:port"));
    parser.addOptions({ marginOption, linkDownOption, updateTimeOption, lockedOption });
    parser.process(app);

    if (!parser.isSet(outOption))
        return fail(QStringLiteral("--out is required"));
    const QStringList size = parser.value(sizeOption).split(QLatin1Char('x'));
    const int width = size.value(0).toInt();
    const int height = size.value(1).toInt();
    if (size.size() != 2 || width <= 0 || height <= 0)
        return fail(QStringLiteral("bad --size, expected WIDTHxHEIGHT"));
    QList<Key> keys;
    for (const QString& name : parser.value(keysOption).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        Key key;
        if (!parseKey(name.trimmed(), key))
            return fail(QStringLiteral("unknown key: ") + name);
        keys.append(key);
    }
    const int interval = parser.value(intervalOption).toInt();
    const int wait = parser.value(waitOption).toInt();
    const int untilRow = parser.isSet(untilRowOption) ? parser.value(untilRowOption).toInt() : -1;

    // Never the user's own settings.
    QTemporaryDir settingsDir;
    if (!settingsDir.isValid())
        return fail(QStringLiteral("cannot create a temporary folder"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());

    ListModel listModel;
    Controller controller;
    ResultAge resultAge;
    resultAge.follow(&listModel, &controller);
    resultAge.connected();
    ServerLock serverLock;
    CategoryFilter categoryFilter;
    listModel.setCategoryFilter(&categoryFilter);
    for (const QString& category : parser.values(hideOption))
        categoryFilter.setShown(category, false);

    if (parser.isSet(documentOption)) {
        QFile file(parser.value(documentOption));
        if (!file.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot open ") + file.fileName());
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        if (error.error != QJsonParseError::NoError)
            return fail(file.fileName() + QStringLiteral(": ") + error.errorString());
        listModel.processJsonDocument(document);
    }
    if (parser.isSet(advertFileOption))
        listModel.setAdvertFile(parser.value(advertFileOption));
    if (parser.isSet(advertSpanOption))
        listModel.setAdvertLineCount(parser.value(advertSpanOption).toInt());
    if (parser.isSet(advertOption))
        listModel.setDisplayAdvert(true);
    if (parser.isSet(clubOption))
        controller.setClubChecked(true);
    if (parser.isSet(marginOption))
        controller.setScreenMargin(parser.value(marginOption).toInt());
    if (parser.isSet(updateTimeOption))
        controller.setShowUpdateTime(true);
    if (parser.isSet(linkDownOption))
        resultAge.disconnected();
    if (parser.isSet(lockedOption)) {
        const QString server = parser.value(lockedOption);
        const int colon = server.lastIndexOf(QLatin1Char(':'));
        bool portOk = false;
        const int port = server.mid(colon + 1).toInt(&portOk);
        if (colon <= 0 || !portOk)
            return fail(QStringLiteral("bad --locked, expected HOST:PORT"));
        QObject::connect(
            &serverLock, SIGNAL(lockedServerChanged(QString)), &controller, SLOT(setLockedServer(QString)));
        controller.connected();
        serverLock.connectedTo(server.left(colon), port);
        serverLock.lock();
    }

    BoardEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("listModel"), &listModel);
    engine.rootContext()->setContextProperty(QStringLiteral("controller"), &controller);
    engine.rootContext()->setContextProperty(QStringLiteral("resultAge"), &resultAge);
    engine.rootContext()->setContextProperty(QStringLiteral("serverLock"), &serverLock);
    engine.rootContext()->setContextProperty(QStringLiteral("categoryFilter"), &categoryFilter);
    engine.load(QUrl(QStringLiteral("qrc:/qml/main.qml")));
    if (engine.rootObjects().isEmpty())
        return fail(QStringLiteral("the main window did not load"));
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window)
        return fail(QStringLiteral("the main window is not a window"));
    window->resize(width, height);
    // Keys go to the focused item, and only an active window has one; with no window manager
    // under a virtual display nothing else activates it.
    window->requestActivate();
    // Keys sent before the window is active go nowhere; on a loaded machine that can take
    // longer than the settling time below. Waits at most ten seconds.
    if (!window->isActive()) {
        QEventLoop activation;
        QObject::connect(window, &QWindow::activeChanged, &activation, &QEventLoop::quit);
        QTimer::singleShot(10000, &activation, &QEventLoop::quit);
        activation.exec();
    }

    const QString out = parser.value(outOption);
    int result = 0;
    // Let the window settle at its size before the first key.
    int at = 500;
    for (const Key& key : keys) {
        QTimer::singleShot(at, window, [window, key] { pressKey(window, key); });
        at += interval;
    }
    const auto grab = [window, out, &result] {
        const QImage image = window->grabWindow();
        if (image.isNull() || !image.save(out, "PNG")) {
            QTextStream(stderr) << "boardshot: cannot save " << out << '\n';
            result = 1;
        }
        QCoreApplication::quit();
    };
    // Polls the board's top row; gives up after two minutes.
    QTimer rowPoll;
    rowPoll.setInterval(50);
    int polls = 0;
    QObject::connect(&rowPoll, &QTimer::timeout, window, [&] {
        QObject* list = window->findChild<QObject*>(QStringLiteral("scrollingList"));
        const bool reached = list && list->property("rowIndex").toInt() >= untilRow;
        if (reached || ++polls > 2400) {
            rowPoll.stop();
            if (!reached) {
                QTextStream(stderr) << "boardshot: row " << untilRow << " not reached\n";
                result = 1;
            }
            QTimer::singleShot(wait, window, grab);
        }
    });
    QTimer::singleShot(at, window, [&] {
        if (untilRow >= 0)
            rowPoll.start();
        else
            QTimer::singleShot(wait, window, grab);
    });
    app.exec();
    return result;
}
