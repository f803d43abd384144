import QtQuick 2.4
import QtQuick.Window 2.2
import QtTest 1.2

// The main window with a screen margin, and the age of the results in the header, on the
// runner's clock (`testClock`), which moves only when a test sets it.
TestCase {
    id: testCase
    name: "Venue"
    when: windowShown

    property var window: null

    function init() {
        controller.setShowUpdateTime(false)
        while (controller.alertAfter < 10)
            controller.incAlertAfter()
        while (controller.alertAfter > 10)
            controller.decAlertAfter()
        while (controller.screenMargin > 0)
            controller.decScreenMargin()
        resultAge.connected()
        var component = Qt.createComponent("qrc:/qml/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = createTemporaryObject(component, testCase)
        verify(window !== null)
        // The content takes the window's size once the window is on screen.
        tryCompare(window.contentItem, "width", window.width)
        tryCompare(window.contentItem, "height", window.height)
    }

    function cleanup() {
        while (controller.screenMargin > 0)
            controller.decScreenMargin()
        controller.setShowUpdateTime(false)
    }

    function control(name) {
        var item = findChild(window.contentItem, name)
        verify(item, "no item named " + name)
        return item
    }

    // Sets the clock to 2026-06-01 at the given time of day and hands the list model a result
    // document then, as the server link would.
    function documentAt(hours, minutes) {
        testClock.now = new Date(2026, 5, 1, hours, minutes, 0)
        testDocuments.send(JSON.stringify({ dataType: "ranking", volleyIndex: 3, ranking: [
            { runningCateg: true, categName: "Arc classique Dames", archerList: [
                { name: "Archère A", club: "Club", rank: 1, score: 28, overallScore: 280 }] }] }))
    }

    function advanceMinutes(minutes) {
        testClock.now = new Date(testClock.now.getTime() + minutes * 60000)
        resultAge.refresh()
    }

    function test_margin_data() {
        return [
            { tag: "none", margin: 0 },
            { tag: "5 %", margin: 5 },
            { tag: "10 %", margin: 10 }
        ]
    }

    // Every part of the board lies inside the margin; the margin itself is black.
    function test_margin(data) {
        // A screen of the venue's size, on which the panel fits inside the largest margin.
        window.width = 1280
        window.height = 720
        tryCompare(window.contentItem, "width", 1280)
        tryCompare(window.contentItem, "height", 720)
        for (var i = 0; i < data.margin; ++i)
            controller.incScreenMargin()
        compare(controller.screenMargin, data.margin)
        var left = Math.round(window.width * data.margin / 100)
        var top = Math.round(window.height * data.margin / 100)
        var view = control("screenArea")
        compare(view.x, left)
        compare(view.y, top)
        compare(view.width, window.width - 2 * left)
        compare(view.height, window.height - 2 * top)
        compare(view.clip, data.margin > 0)

        toastAndEscape()
        var parts = ["scrollingList", "header", "marquee", "subtitleHeader", "toaster", "messageBox",
                     "hourglass", "configPanel", "escCheck"]
        for (var p = 0; p < parts.length; ++p) {
            var item = control(parts[p])
            var at = item.mapToItem(window.contentItem, 0, 0)
            verify(at.x >= left && at.y >= top, parts[p] + " starts at " + at.x + "," + at.y)
            verify(at.x + item.width <= window.width - left + 0.5, parts[p] + " ends at x " + (at.x + item.width))
            verify(at.y + item.height <= window.height - top + 0.5, parts[p] + " ends at y " + (at.y + item.height))
        }
        compare(control("header").y, 0)
        compare(control("configPanel").x, 0)
        compare(control("configPanel").y + 300, view.height)

        // The window's black shows in the margin; the white header begins inside it.
        waitForRendering(window.contentItem)
        var image = grabImage(window.contentItem)
        var corner = image.pixel(Math.max(1, left / 2), Math.max(1, top / 2))
        if (data.margin > 0)
            compare(String(corner), "#000000")
        else
            compare(String(corner), "#ffffff")
        compare(String(image.pixel(left + 2, top + 2)), "#ffffff")
    }

    function toastAndEscape() {
        // Shows the panel, the Escape banner and the toaster, so that each has its geometry.
        control("configPanel").visible = true
        control("escCheck").visible = true
        control("toaster").visible = true
    }

    // The margin is stepped from the panel while the board is on screen: it follows at once.
    function test_marginFollowsTheSetting() {
        var view = control("screenArea")
        compare(view.x, 0)
        controller.incScreenMargin()
        compare(view.x, Math.round(window.width / 100))
        window.width = 1000
        tryCompare(view, "x", 10)
        controller.decScreenMargin()
        compare(view.x, 0)
        compare(view.width, 1000)
    }

    function test_age_data() {
        return [
            { tag: "fresh, no time", showTime: false, minutes: 3, drop: false, text: "" },
            { tag: "fresh, time", showTime: true, minutes: 3, drop: false, text: "Mis à jour à 14:32",
              alert: false },
            { tag: "old", showTime: false, minutes: 10, drop: false, text: "Résultats de 14:32", alert: true },
            { tag: "old, time", showTime: true, minutes: 45, drop: false, text: "Résultats de 14:32",
              alert: true },
            { tag: "link dropped", showTime: false, minutes: 0, drop: true, text: "Résultats de 14:32",
              alert: true }
        ]
    }

    function test_age(data) {
        controller.setShowUpdateTime(data.showTime)
        documentAt(14, 32)
        if (data.drop)
            resultAge.disconnected()
        advanceMinutes(data.minutes)

        var header = control("header")
        var box = control("ageBox")
        var label = control("ageLabel")
        compare(box.visible, data.text !== "")
        if (data.text === "")
            return
        compare(label.text, data.text)
        if (data.alert) {
            compare(String(box.color), "#ff8c00")
            compare(String(label.color), "#000000")
        } else {
            compare(String(box.color), "#000000")
            compare(String(label.color), "#ffffff")
            verify(label.font.pixelSize < control("titleLabel").font.pixelSize)
        }
        // At the right end of the bar, clear of the title and of the marquee.
        compare(box.x + box.width + box.anchors.rightMargin, header.width)
        var title = control("titleLabel")
        var marquee = control("marquee")
        verify(box.x >= title.x + title.width, "over the title: box " + box.x + " title " + title.x + "+" + title.width + " header " + header.width)
        verify(marquee.x + marquee.width <= box.x, "over the marquee")
        verify(marquee.width > 0)

        // The next document takes the alert away.
        resultAge.connected()
        documentAt(14, 50)
        compare(box.visible, data.showTime)
        if (data.showTime)
            compare(label.text, "Mis à jour à 14:50")
        compare(marquee.x + marquee.width, data.showTime ? box.x - 10 : header.width)
    }

    // A title that leaves too little room: the age is shortened rather than drawn over it.
    function test_longTitleKeepsTheAgeOff() {
        documentAt(9, 5)
        resultAge.disconnected()
        var header = control("header")
        var title = control("titleLabel")
        var box = control("ageBox")
        var room = box.width
        header.titleText = "Finales par équipes mixtes arc classique, terrain principal"
        verify(title.x + title.width < header.width - 60, "title too long for this test")
        verify(box.visible)
        verify(box.width < room, "the age was not shortened")
        verify(box.x >= title.x + title.width, "the age covers the title")
        resultAge.connected()
        documentAt(9, 6)
    }
}
