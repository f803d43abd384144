import QtQuick 2.4
import QtTest 1.2
import "qrc:/qml"

// The stepper row on its own, the rows of the settings page that scroll into view, the
// server lock button against a stand-in lock, and the help page's extra lines.
PanelTestCase {
    id: venueCase
    name: "VenueRows"

    Component {
        id: stepperComponent
        TStepper {
            name: "probe"
            label: "Essai :"
            valueText: "7 %"
        }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    // Stands in for the program's server lock: the same members, and a count of the calls.
    Component {
        id: lockComponent
        QtObject {
            property bool locked: false
            property bool available: false
            property string host: "192.168.1.20"
            property int port: 8080
            property int lockCalls: 0
            property int unlockCalls: 0
            function lock() { lockCalls++; locked = true }
            function unlock() { unlockCalls++; locked = false }
        }
    }

    function test_stepper() {
        var stepper = createTemporaryObject(stepperComponent, venueCase.parent, { x: 20, y: 20 })
        var minus = findChild(stepper, "probeMinus")
        var plus = findChild(stepper, "probePlus")
        verify(minus && plus)
        compare(stepper.minusButton, minus)
        compare(stepper.plusButton, plus)
        compare(findChild(stepper, "probeValue").text, "7 %")
        stepper.valueText = "8 %"
        compare(findChild(stepper, "probeValue").text, "8 %")
        var decreased = createTemporaryObject(spyComponent, venueCase, { target: stepper, signalName: "decreased" })
        var increased = createTemporaryObject(spyComponent, venueCase, { target: stepper, signalName: "increased" })

        // Pointer alone.
        mouseClick(minus)
        compare(decreased.count, 1)
        mouseClick(plus)
        compare(increased.count, 1)
        // Keyboard alone: across the two buttons and back, pressing each.
        minus.forceActiveFocus()
        keyClick(Qt.Key_Left)
        verify(minus.activeFocus)
        keyClick(Qt.Key_Return)
        compare(decreased.count, 2)
        keyClick(Qt.Key_Right)
        verify(plus.activeFocus)
        keyClick(Qt.Key_Space)
        compare(increased.count, 2)
        keyClick(Qt.Key_Right)
        verify(plus.activeFocus)
        keyClick(Qt.Key_Left)
        verify(minus.activeFocus)
        compare(decreased.count, 2)
        compare(increased.count, 2)
    }

    // Every control of the settings page, however far down, is in view once it has the focus,
    // by keys or by pointer.
    function test_focusedRowIsInView_data() {
        return [
            { tag: "lowest row", name: "timeCheck" },
            { tag: "alert row", name: "alertPlus" },
            { tag: "margin row", name: "marginMinus" },
            { tag: "top row again", name: "speedPlus" }
        ]
    }

    function test_focusedRowIsInView(data) {
        showPanel()
        clickTab(1)
        settle(1)
        var rows = control("settingRows")
        control("timeCheck").forceActiveFocus()
        control(data.name).forceActiveFocus()
        var item = control(data.name)
        var top = item.mapToItem(rows, 0, 0).y
        verify(top >= 0 && top + item.height <= rows.height, data.name + " at " + top)
    }

    function test_keysWalkDownTheSettingsPage() {
        showPanel()
        keyClick(Qt.Key_Down)
        verify(control("speedMinus").activeFocus)
        var walk = ["heightMinus", "fontMinus", "trendCheck", "marginMinus", "alertMinus", "timeCheck"]
        for (var i = 0; i < walk.length; ++i) {
            keyClick(Qt.Key_Down)
            verify(control(walk[i]).activeFocus, walk[i])
        }
        // The lowest row is in view, and Return works the check box there.
        var start = controller.showUpdateTime
        keyClick(Qt.Key_Return)
        compare(controller.showUpdateTime, !start)
        controller.setShowUpdateTime(start)
        verify(control("settingRows").contentY > 0)
        keyClick(Qt.Key_Down)
        compare(control("tabList").currentIndex, 2)
    }

    // With a pointer alone: the arrow scrolls the lower rows into view, a click works them.
    function test_pointerReachesLowerRows() {
        showPanel()
        clickTab(1)
        settle(1)
        var rows = control("settingRows")
        compare(rows.contentY, 0)
        var up = findChild(control("settingArrows"), "scrollUp")
        var down = findChild(control("settingArrows"), "scrollDown")
        verify(!up.visible)
        verify(down.visible)
        for (var i = 0; i < 10 && down.visible; ++i)
            mouseClick(down)
        verify(!down.visible)
        verify(up.visible)
        compare(rows.contentY, rows.contentHeight - rows.height)

        var margin = controller.screenMargin
        var plus = control("marginPlus")
        verify(plus.mapToItem(rows, 0, 0).y >= 0)
        mouseClick(plus)
        compare(controller.screenMargin, Math.min(10, margin + 1))
        controller.decScreenMargin()
        var check = control("timeCheck")
        var start = controller.showUpdateTime
        mouseClick(check)
        compare(controller.showUpdateTime, !start)
        controller.setShowUpdateTime(start)

        for (i = 0; i < 10 && up.visible; ++i)
            mouseClick(up)
        compare(rows.contentY, 0)
    }

    function test_lockButton_data() {
        return [
            { tag: "no lock in the program", lock: false },
            { tag: "not connected", lock: true, available: false, locked: false, shown: false },
            { tag: "connected", lock: true, available: true, locked: false, shown: true,
              text: "Verrouiller sur ce serveur" },
            { tag: "locked", lock: true, available: true, locked: true, shown: true, text: "Déverrouiller" },
            { tag: "locked, server gone", lock: true, available: false, locked: true, shown: true,
              text: "Déverrouiller" }
        ]
    }

    function test_lockButton(data) {
        var page = control("settingPanel")
        var button = control("lockButton")
        if (!data.lock) {
            if (typeof serverLock !== "undefined")
                skip("this runner publishes the program's server lock")
            compare(page.lock, null)
            showPanel()
            clickTab(1)
            verify(!button.visible)
            return
        }
        var lock = createTemporaryObject(lockComponent, venueCase,
                                         { available: data.available, locked: data.locked })
        page.lock = lock
        showPanel()
        clickTab(1)
        settle(1)
        compare(button.visible, data.shown)
        if (!data.shown)
            return
        compare(button.text, data.text)

        // By keys: from the alert row down to the button, Return presses it.
        control("alertPlus").forceActiveFocus()
        keyClick(Qt.Key_Down)
        verify(button.activeFocus)
        keyClick(Qt.Key_Return)
        compare(lock.locked, !data.locked)
        compare(lock.lockCalls + lock.unlockCalls, 1)
        compare(data.locked ? lock.unlockCalls : lock.lockCalls, 1)
        if (!data.available) {
            // Unlocked with no server to lock on: the button goes, its neighbour has the focus.
            verify(!button.visible)
            verify(control("timeCheck").activeFocus)
            return
        }
        compare(button.text, lock.locked ? "Déverrouiller" : "Verrouiller sur ce serveur")
        // By pointer: back again.
        mouseClick(button)
        compare(lock.locked, data.locked)
        compare(lock.lockCalls, 1)
        compare(lock.unlockCalls, 1)
        // Between the check box and the button with Left and Right.
        keyClick(Qt.Key_Left)
        verify(control("timeCheck").activeFocus)
        keyClick(Qt.Key_Right)
        verify(button.activeFocus)
        keyClick(Qt.Key_Up)
        verify(control("alertPlus").activeFocus)
    }

    // The link drops while the button has the focus: the button goes, the check box beside
    // it takes the focus and the page keeps working with the keys.
    function test_lockButtonHiddenWhileFocused() {
        var lock = createTemporaryObject(lockComponent, venueCase, { available: true })
        control("settingPanel").lock = lock
        showPanel()
        clickTab(1)
        settle(1)
        var button = control("lockButton")
        button.forceActiveFocus()
        // Hiding the panel is no reason to lose the button's place.
        keyClick(Qt.Key_Escape)
        verify(!panel.visible)
        showPanel()
        verify(button.activeFocus)
        lock.available = false
        verify(!button.visible)
        verify(control("timeCheck").activeFocus)
        keyClick(Qt.Key_Up)
        verify(control("alertMinus").activeFocus)
    }

    function test_helpLinesScroll() {
        showPanel()
        var lines = control("helpLines")
        verify(lines.contentHeight > lines.height, "the help lines fit: nothing to scroll")
        compare(lines.contentY, 0)
        keyClick(Qt.Key_Right)
        verify(lines.contentY > 0)
        keyClick(Qt.Key_Right)
        keyClick(Qt.Key_Right)
        compare(lines.contentY, lines.contentHeight - lines.height)
        verify(control("helpPanel").activeFocus)
        keyClick(Qt.Key_Left)
        keyClick(Qt.Key_Left)
        keyClick(Qt.Key_Left)
        compare(lines.contentY, 0)
        // The page still turns with Down.
        keyClick(Qt.Key_Down)
        compare(control("tabList").currentIndex, 1)
    }
}
