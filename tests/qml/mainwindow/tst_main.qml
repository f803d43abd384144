import QtQuick 2.4
import QtQuick.Window 2.2
import QtTest 1.0

// The main window as the program loads it: size, close request, advert file dialog.
TestCase {
    id: testCase
    name: "MainWindow"
    when: windowShown

    SignalSpy {
        id: quitSpy
        target: controller
        signalName: "needToQuit"
    }

    property var window: null

    function init() {
        var component = Qt.createComponent("qrc:/qml/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = createTemporaryObject(component, testCase)
        verify(window !== null)
        quitSpy.clear()
    }

    function fileDialog() {
        var dialog = window.advertFileDialog()
        verify(dialog !== null)
        compare(dialog.objectName, "fileDialog")
        return dialog
    }

    function test_window() {
        compare(window.width, 800)
        compare(window.height, 600)
        compare("" + window.color, "#000000")
        compare(window.visible, true)
        verify(findChild(window.contentItem, "scrollingList") !== null)
    }

    function test_closeRequestQuits() {
        window.close()
        compare(quitSpy.count, 1)
        compare(window.visible, true, "the window stays open until the program stops")
    }

    function test_fileDialogSettings() {
        // Built only when first asked for, then kept.
        compare(findChild(window, "fileDialogLoader").active, false)
        var dialog = fileDialog()
        compare(window.advertFileDialog(), dialog)
        compare(dialog.title, "Sélectionnez un fichier")
        compare(dialog.selectMultiple, false)
        compare("" + dialog.folder, "" + dialog.shortcuts.home)
        verify(("" + dialog.folder).indexOf("file://") === 0)
        compare(dialog.width, 800)
        compare(dialog.height, 600)
        compare(dialog.filename, "")
    }

    function test_acceptedFileGoesToTheModel() {
        var dialog = fileDialog()
        // The dialog only takes files that exist: this test file will do.
        var url = "" + Qt.resolvedUrl("tst_main.qml")
        dialog.clearSelection()
        verify(dialog.addSelection(url))
        dialog.accepted()
        compare(dialog.filename, url)
        compare(listModel.advertFile, url)
        listModel.setAdvertFile("")
    }

    function test_cancelChangesNothing() {
        var dialog = fileDialog()
        var before = listModel.advertFile
        dialog.rejected()
        compare(dialog.filename, "")
        compare(listModel.advertFile, before)
    }
}
