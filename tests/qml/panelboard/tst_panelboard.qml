import QtQuick 2.4
import QtQuick.Window 2.2
import QtTest 1.2

// The panel inside the program's own main window and application view: the keys it leaves go
// on to the board, and the advert image comes from the window's file dialog.
TestCase {
    id: testCase
    name: "PanelInBoard"
    when: windowShown

    property var board: null
    property var panel: null

    function init() {
        board = createTemporaryObject(Qt.createComponent("qrc:/qml/main.qml"), null)
        verify(board)
        board.requestActivate()
        tryCompare(board, "active", true)
        panel = control("configPanel")
        verify(!panel.visible)
    }

    function control(name) {
        var item = findChild(board.contentItem, name)
        verify(item, "no item named " + name)
        return item
    }

    function fileDialog() {
        var dialog = board.advertFileDialog()
        verify(dialog, "the main window has no file dialog")
        compare(dialog.title, "Sélectionnez un fichier")
        return dialog
    }

    function openPanel(downs) {
        keyClick(Qt.Key_X)
        verify(panel.visible)
        verify(panel.activeFocus)
        for (var i = 0; i < downs; ++i)
            keyClick(Qt.Key_Down)
    }

    function test_keysLeftByThePanelReachTheBoard() {
        var rowHeight = listModel.rowHeight
        var fontRatio = controller.fontRatio
        var speed = controller.speed
        openPanel(1)
        verify(control("speedMinus").activeFocus)
        var keys = [Qt.Key_Left, Qt.Key_Right, Qt.Key_Down, Qt.Key_Right, Qt.Key_Up, Qt.Key_Up,
                    Qt.Key_Left, Qt.Key_Down]
        for (var i = 0; i < keys.length; ++i)
            keyClick(keys[i])
        compare(listModel.rowHeight, rowHeight)
        compare(controller.fontRatio, fontRatio)
        verify(panel.visible)

        keyClick(Qt.Key_Plus)
        compare(controller.speed, speed - 10)
        keyClick(Qt.Key_Minus)
        keyClick(Qt.Key_Minus)
        compare(controller.speed, speed + 10)
        verify(panel.visible)

        // Escape closes the panel without asking to quit; the arrows are the board's again.
        keyClick(Qt.Key_Escape)
        verify(!panel.visible)
        verify(!control("escCheck").visible)
        keyClick(Qt.Key_Down)
        compare(listModel.rowHeight, rowHeight + 1)
        keyClick(Qt.Key_Up)
        compare(listModel.rowHeight, rowHeight)
    }

    function test_capitalLetterInMessageField() {
        controller.setMarquee("")
        // Down the settings page's seven rows, to the message page, into the field.
        openPanel(9)
        var field = control("marqueeField")
        verify(field.activeFocus)
        keyPress(Qt.Key_Shift)
        verify(panel.visible)
        keyClick("Z", Qt.ShiftModifier)
        keyRelease(Qt.Key_Shift)
        keyClick("e")
        compare(controller.marquee, "Ze")
        verify(panel.visible)
        compare(control("header").marqueeText, "Ze")
    }

    function test_pointerOpensAndClosesPanel() {
        mouseClick(board.contentItem, 400, 100)
        verify(panel.visible)
        var tabs = control("tabList")
        mouseClick(tabs, tabs.width / 2, 10)
        verify(panel.visible)
        mouseClick(control("pageArea"), 300, 100)
        verify(panel.visible)
        mouseClick(board.contentItem, 400, 100)
        verify(!panel.visible)
    }

    function test_fileDialogChoosesImage() {
        var dialog = fileDialog()
        if (typeof dialog.addSelection !== "function")
            skip("the file dialog of this platform cannot be driven from a test")
        listModel.setAdvertFile("")
        openPanel(12)
        var preview = control("advertPreview")
        compare(preview.source, "qrc:/images/adbanner.png")
        verify(control("chooseButton").activeFocus)

        keyClick(Qt.Key_Return)
        tryCompare(dialog, "visible", true)
        var chosen = Qt.resolvedUrl("../../../src/images/trispot.png")
        dialog.clearSelection()
        verify(dialog.addSelection(chosen))
        dialog.accept()
        tryCompare(dialog, "visible", false)
        compare(listModel.advertFile, chosen.toString())
        compare(dialog.filename, chosen.toString())
        compare(preview.source, chosen)

        // Back in the board, the button has the focus again; cancelling leaves the chosen
        // image in place.
        board.requestActivate()
        tryCompare(board, "active", true)
        tryCompare(control("chooseButton"), "activeFocus", true)
        keyClick(Qt.Key_Return)
        tryCompare(dialog, "visible", true)
        dialog.clearSelection()
        dialog.addSelection(Qt.resolvedUrl("../../../src/images/tick.png"))
        dialog.reject()
        tryCompare(dialog, "visible", false)
        compare(listModel.advertFile, chosen.toString())
        compare(preview.source, chosen)
        listModel.setAdvertFile("")
    }
}
