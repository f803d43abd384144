import QtQuick 2.4
import QtTest 1.2

PanelTestCase {
    name: "PanelControls"

    // Brings the page with the control into view and gives the control the focus by keyboard.
    function focusControl(page, name) {
        showPanel()
        clickTab(page)
        settle(page)
        var item = control(name)
        item.forceActiveFocus()
        return item
    }

    // Steps a model value with its own slots until it reaches the value asked for.
    function bringTo(read, dec, inc, value) {
        for (var i = 0; i < 200 && read() < value; ++i)
            inc()
        for (i = 0; i < 200 && read() > value; ++i)
            dec()
        compare(read(), value)
    }

    readonly property var speed: ({
        read: function() { return controller.speed },
        dec: function() { controller.decSpeed() },
        inc: function() { controller.incSpeed() },
        shown: function() { return String(Math.round(100000 / controller.speed)) }
    })
    readonly property var rowHeight: ({
        read: function() { return listModel.rowHeight },
        dec: function() { listModel.decRowHeight() },
        inc: function() { listModel.incRowHeight() },
        shown: function() { return String(listModel.rowHeight) }
    })
    readonly property var fontRatio: ({
        read: function() { return controller.fontRatio },
        dec: function() { controller.decFontRatio() },
        inc: function() { controller.incFontRatio() },
        shown: function() { return controller.fontRatio + "%" }
    })
    readonly property var screenMargin: ({
        read: function() { return controller.screenMargin },
        dec: function() { controller.decScreenMargin() },
        inc: function() { controller.incScreenMargin() },
        shown: function() { return controller.screenMargin + " %" }
    })
    readonly property var alertAfter: ({
        read: function() { return controller.alertAfter },
        dec: function() { controller.decAlertAfter() },
        inc: function() { controller.incAlertAfter() },
        shown: function() { return controller.alertAfter + " min" }
    })
    readonly property var advertLines: ({
        read: function() { return listModel.advertLineCount },
        dec: function() { listModel.decAdvertLineCount() },
        inc: function() { listModel.incAdvertLineCount() },
        shown: function() { return listModel.advertLineCount + " lignes" }
    })

    // Each button is pressed six times from `start`, far enough from the model's bounds.
    function test_buttons_data() {
        return [
            { tag: "speed minus slows the board", page: 1, name: "speedMinus", value: "speedValue",
              model: speed, start: 700, step: 10 },
            { tag: "speed plus speeds it up", page: 1, name: "speedPlus", value: "speedValue",
              model: speed, start: 700, step: -10 },
            { tag: "row height minus", page: 1, name: "heightMinus", value: "heightValue",
              model: rowHeight, start: 30, step: -1 },
            { tag: "row height plus", page: 1, name: "heightPlus", value: "heightValue",
              model: rowHeight, start: 30, step: 1 },
            { tag: "font minus", page: 1, name: "fontMinus", value: "fontValue",
              model: fontRatio, start: 90, step: -5 },
            { tag: "font plus", page: 1, name: "fontPlus", value: "fontValue",
              model: fontRatio, start: 60, step: 5 },
            { tag: "margin minus", page: 1, name: "marginMinus", value: "marginValue",
              model: screenMargin, start: 8, step: -1 },
            { tag: "margin plus", page: 1, name: "marginPlus", value: "marginValue",
              model: screenMargin, start: 0, step: 1 },
            { tag: "alert minus", page: 1, name: "alertMinus", value: "alertValue",
              model: alertAfter, start: 10, step: -1 },
            { tag: "alert plus", page: 1, name: "alertPlus", value: "alertValue",
              model: alertAfter, start: 10, step: 1 },
            { tag: "banner height minus", page: 3, name: "adHeightMinus", value: "adHeightValue",
              model: advertLines, start: 17, step: -2 },
            { tag: "banner height plus", page: 3, name: "adHeightPlus", value: "adHeightValue",
              model: advertLines, start: 5, step: 2 }
        ]
    }

    // One press by pointer, one by Return, then Return held for three automatic repeats:
    // every press steps the model once, and the value between the buttons follows.
    function test_buttons(data) {
        var model = data.model
        bringTo(model.read, model.dec, model.inc, data.start)
        var button = focusControl(data.page, data.name)
        var value = control(data.value)
        var start = data.start
        compare(value.text, model.shown())

        mousePress(button)
        compare(model.read(), start + data.step)
        verify(button.pressed)
        mouseRelease(button)
        verify(!button.pressed)
        verify(button.activeFocus)
        compare(value.text, model.shown())

        keyClick(Qt.Key_Return)
        compare(model.read(), start + 2 * data.step)

        for (var i = 0; i < 4; ++i)
            keyPress(Qt.Key_Return)
        compare(model.read(), start + 6 * data.step)
        verify(button.pressed)
        keyRelease(Qt.Key_Return)
        verify(!button.pressed)
        compare(value.text, model.shown())
        verify(panel.visible)
    }

    function test_speedShown_data() {
        return [
            { tag: "default 700", speed: 700, shown: "143" },
            { tag: "710 rounds down", speed: 710, shown: "141" },
            { tag: "fastest 100", speed: 100, shown: "1000" },
            { tag: "slowest 2000", speed: 2000, shown: "50" }
        ]
    }

    function test_speedShown(data) {
        bringTo(speed.read, speed.dec, speed.inc, data.speed)
        compare(control("speedValue").text, data.shown)
    }

    function test_checkboxes_data() {
        return [
            { tag: "progress", page: 1, name: "progressCheck",
              read: function() { return controller.progressChecked },
              write: function(value) { controller.setProgressChecked(value) } },
            { tag: "trend", page: 1, name: "trendCheck",
              read: function() { return controller.trendChecked },
              write: function(value) { controller.setTrendChecked(value) } },
            { tag: "position", page: 1, name: "positionCheck",
              read: function() { return controller.positionChecked },
              write: function(value) { controller.setPositionChecked(value) } },
            { tag: "club", page: 1, name: "clubCheck",
              read: function() { return controller.clubChecked },
              write: function(value) { controller.setClubChecked(value) } },
            { tag: "update time", page: 1, name: "timeCheck",
              read: function() { return controller.showUpdateTime },
              write: function(value) { controller.setShowUpdateTime(value) } },
            { tag: "marquee shown", page: 2, name: "marqueeCheckbox",
              read: function() { return controller.displayMarquee },
              write: function(value) { controller.setDisplayMarquee(value) } },
            { tag: "advert shown", page: 3, name: "advertCheckbox",
              read: function() { return listModel.displayAdvert },
              write: function(value) { listModel.setDisplayAdvert(value) } }
        ]
    }

    // Pointer, Return and Space each ask the model for the opposite value; the tick shows
    // what the model holds, also when the model changes on its own.
    function test_checkboxes(data) {
        var checkbox = focusControl(data.page, data.name)
        var tick = findChild(checkbox, "tick")
        var start = data.read()
        compare(checkbox.checked, start)
        compare(tick.visible, start)

        mouseClick(checkbox)
        compare(data.read(), !start)
        verify(checkbox.activeFocus)
        compare(tick.visible, !start)

        keyClick(Qt.Key_Return)
        compare(data.read(), start)
        compare(tick.visible, start)

        keyClick(Qt.Key_Space)
        compare(data.read(), !start)
        compare(checkbox.checked, !start)

        data.write(start)
        compare(checkbox.checked, start)
        compare(tick.visible, start)
        verify(panel.visible)
    }

    function test_typingPassesEachKeystroke() {
        controller.setMarquee("")
        var field = focusControl(2, "marqueeField")
        compare(field.text, "")
        var spy = createTemporaryObject(spyComponent, this, { target: controller, signalName: "marqueeChanged" })

        keyPress(Qt.Key_Shift)
        verify(panel.visible, "Shift closed the panel")
        verify(field.activeFocus)
        keyClick("A", Qt.ShiftModifier)
        keyRelease(Qt.Key_Shift)
        verify(panel.visible)
        keyClick("b")
        keyClick(" ")
        keyClick("+")
        keyClick(Qt.Key_Backspace)
        keyClick("c")

        var texts = []
        for (var i = 0; i < spy.count; ++i)
            texts.push(spy.signalArguments[i][0])
        compare(texts, ["A", "Ab", "Ab ", "Ab +", "Ab ", "Ab c"])
        compare(controller.marquee, "Ab c")
        verify(panel.visible)
    }

    function test_marqueeFieldFollowsModel() {
        var field = focusControl(2, "marqueeField")
        controller.setMarquee("<b>Tir à l'arc</b>")
        compare(field.text, "<b>Tir à l'arc</b>")
    }

    function test_chooseButtonOpensDialog() {
        var button = focusControl(3, "chooseButton")
        keyClick(Qt.Key_Return)
        compare(board.dialog.openCount, 1)
        mouseClick(button)
        compare(board.dialog.openCount, 2)
    }

    function test_previewFollowsChosenFile() {
        listModel.setAdvertFile("")
        showPanel()
        clickTab(3)
        var preview = control("advertPreview")
        compare(preview.source, "qrc:/images/adbanner.png")
        tryCompare(preview, "status", Image.Ready)

        var chosen = Qt.resolvedUrl("../../../src/images/trispot.png")
        board.dialog.fileUrl = chosen
        board.dialog.accepted()
        compare(listModel.advertFile, chosen.toString())
        compare(preview.source, chosen)
        tryCompare(preview, "status", Image.Ready)

        board.dialog.fileUrl = Qt.resolvedUrl("../../../src/images/tick.png")
        board.dialog.rejected()
        compare(listModel.advertFile, chosen.toString())
        compare(preview.source, chosen)

        listModel.setAdvertFile("")
        compare(preview.source, "qrc:/images/adbanner.png")
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }
}
