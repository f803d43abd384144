import QtQuick 2.4
import QtQuick.Window 2.2
import QtTest 1.0
import "qrc:/qml"

// Keyboard and pointer commands of the application view, with the real model and controller.
TestCase {
    id: testCase
    name: "AppView"
    when: windowShown
    visible: true
    width: 800
    height: 600

    Component {
        id: viewComponent
        Item {
            width: 800
            height: 600
            AppView {}
        }
    }

    SignalSpy {
        id: quitSpy
        target: controller
        signalName: "needToQuit"
    }

    property var view: null

    function init() {
        view = createTemporaryObject(viewComponent, testCase).children[0]
        view.forceActiveFocus()
        verify(view.activeFocus)
        quitSpy.clear()
    }

    function part(objectName) {
        var found = findChild(view, objectName)
        verify(found !== null, objectName)
        return found
    }

    function test_escapeThenAnotherKeyOnlyHidesTheBanner() {
        var banner = part("escCheck")
        var panel = part("configPanel")
        compare(banner.visible, false)
        keyClick(Qt.Key_Escape)
        compare(banner.visible, true)
        keyClick(Qt.Key_A)
        compare(banner.visible, false)
        compare(panel.visible, false, "the letter does not open the panel")
        compare(quitSpy.count, 0)
    }

    function test_escapeTwiceQuits() {
        keyClick(Qt.Key_Escape)
        compare(quitSpy.count, 0)
        keyClick(Qt.Key_Escape)
        compare(quitSpy.count, 1)
    }

    function test_bannerText() {
        keyClick(Qt.Key_Escape)
        var banner = part("escCheck")
        compare("" + banner.color, "#ff0000")
        var text = banner.children[0]
        compare(text.text, "Appuyez sur Echap (Esc) pour quitter")
        compare("" + text.color, "#ffff00")
        compare(text.font.pixelSize, 30)
        compare(banner.height, text.height + 20)
        compare(banner.y + banner.height, view.height / 2)
        keyClick(Qt.Key_Escape)
    }

    function test_keysReachTheModelAndTheController_data() {
        return [
            { tag: "Up: lower rows", key: Qt.Key_Up, target: listModel, property: "rowHeight", step: -1 },
            { tag: "Down: higher rows", key: Qt.Key_Down, target: listModel, property: "rowHeight", step: 1 },
            { tag: "Left: smaller text", key: Qt.Key_Left, target: controller, property: "fontRatio", step: -5 },
            { tag: "Right: larger text", key: Qt.Key_Right, target: controller, property: "fontRatio", step: 5 },
            { tag: "Plus: faster", key: Qt.Key_Plus, target: controller, property: "speed", step: -10 },
            { tag: "Minus: slower", key: Qt.Key_Minus, target: controller, property: "speed", step: 10 },
        ]
    }

    function test_keysReachTheModelAndTheController(data) {
        var before = data.target[data.property]
        keyClick(data.key)
        compare(data.target[data.property], before + data.step)
        compare(part("configPanel").visible, false)
        // Back to where it was, for the cases that follow.
        keyClick(data.key === Qt.Key_Up ? Qt.Key_Down : data.key === Qt.Key_Down ? Qt.Key_Up
                 : data.key === Qt.Key_Left ? Qt.Key_Right : data.key === Qt.Key_Right ? Qt.Key_Left
                 : data.key === Qt.Key_Plus ? Qt.Key_Minus : Qt.Key_Plus)
        compare(data.target[data.property], before)
    }

    function setSpeed(speed) {
        for (var i = 0; i < 200 && controller.speed > speed; ++i)
            controller.decSpeed()
        for (var j = 0; j < 200 && controller.speed < speed; ++j)
            controller.incSpeed()
        compare(controller.speed, speed)
    }

    function test_noNoticeAtStart() {
        compare(part("toaster").visible, false)
    }

    function test_speedNotice() {
        setSpeed(700)
        var toaster = part("toaster")
        tryCompare(toaster, "visible", false, 3000)
        keyClick(Qt.Key_Minus)
        compare(controller.speed, 710)
        compare(toaster.visible, true)
        compare(findChild(toaster, "toastText").text, "Vitesse: 141")
        keyClick(Qt.Key_Plus)
        compare(findChild(toaster, "toastText").text, "Vitesse: 143")
        tryCompare(toaster, "visible", false, 3000)
        compare(toaster.opacity, 1)
    }

    function test_noNoticeAtTheFastestSpeed() {
        setSpeed(100)
        var toaster = part("toaster")
        tryCompare(toaster, "visible", false, 3000)
        keyClick(Qt.Key_Plus)
        compare(controller.speed, 100)
        compare(toaster.visible, false)
        setSpeed(700)
    }

    function test_fullScreenWithP() {
        var window = view.Window.window
        verify(window !== null)
        var before = window.visibility
        verify(before !== Window.FullScreen)
        keyClick(Qt.Key_P)
        tryCompare(window, "visibility", Window.FullScreen, 3000)
        keyClick(Qt.Key_P)
        tryCompare(window, "visibility", Window.Windowed, 3000)
        compare(part("configPanel").visible, false)
    }

    function test_otherKeysToggleThePanel_data() {
        return [
            { tag: "letter", key: Qt.Key_A },
            { tag: "space", key: Qt.Key_Space },
            { tag: "return", key: Qt.Key_Return },
        ]
    }

    function test_otherKeysToggleThePanel(data) {
        var panel = part("configPanel")
        compare(panel.visible, false)
        keyClick(data.key)
        compare(panel.visible, true)
        keyClick(Qt.Key_Z)
        compare(panel.visible, false)
    }

    function test_clickTogglesThePanel() {
        var panel = part("configPanel")
        compare(panel.visible, false)
        mouseClick(view, 700, 100)
        compare(panel.visible, true)
        compare(panel.x, 0)
        compare(panel.y + panel.height, view.height)
        compare(panel.width, 800)
        compare(panel.height, 300)
        mouseClick(view, 700, 100)
        compare(panel.visible, false)
    }

    function test_listHeightReachesTheModel() {
        var list = part("scrollingList")
        var rows = listModel.scroll ? list.count / 2 : list.count
        verify(rows > 0)
        // Tall enough for every row: the board stands still; back to 600: it scrolls again
        // when the rows need more.
        view.parent.height = rows * listModel.rowHeight + 100
        compare(listModel.scroll, false)
        compare(list.count, rows)
        view.parent.height = rows * listModel.rowHeight - 1
        compare(listModel.scroll, true)
        compare(list.count, 2 * rows)
    }

    function test_barsFollowTheModelAndTheController() {
        var header = part("header")
        compare(header.height, listModel.rowHeight)
        compare(header.titleText, listModel.title)
        compare(header.marqueeText, controller.marquee)
        var subtitle = part("subtitleHeader")
        compare(subtitle.y, header.height)
        compare(subtitle.visible, listModel.subtitle !== "")
        compare(subtitle.opacity, 0.8)
        compare(part("messageBox").text, controller.message)
        compare(part("hourglass").visible, controller.busy)
        var list = part("scrollingList")
        compare(list.listRowHeight, listModel.rowHeight)
        compare(list.duration, controller.speed)
        compare(list.shiftVisible, controller.progressChecked)
    }
}
