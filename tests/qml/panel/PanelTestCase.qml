import QtQuick 2.4
import QtTest 1.2

// A test case with a fresh board stand-in and configuration panel for every test function,
// and helpers to reach the panel's controls by name.
TestCase {
    id: testCase

    property var board: null
    property var panel: null

    when: windowShown
    width: 800
    height: 600

    Component {
        id: harnessComponent
        PanelHarness {}
    }

    function init() {
        // The test case itself is never visible: the board goes into the window beside it.
        board = createTemporaryObject(harnessComponent, testCase.parent)
        verify(board)
        panel = board.panel
        board.forceActiveFocus()
        verify(board.activeFocus)
    }

    function control(name) {
        var item = findChild(panel, name)
        verify(item, "no control named " + name)
        return item
    }

    function showPanel() {
        verify(!panel.visible)
        keyClick(Qt.Key_X)
        verify(panel.visible)
        verify(panel.activeFocus)
    }

    // Presses the tab with the given index, as the operator would with a pointer.
    function clickTab(index) {
        var tabs = control("tabList")
        for (var y = 0; y < tabs.height; y += 4) {
            if (tabs.indexAt(tabs.width / 2, y) === index) {
                mouseClick(tabs, tabs.width / 2, y + 4)
                compare(tabs.currentIndex, index)
                return
            }
        }
        fail("no tab with index " + index)
    }

    function settle(index) {
        tryCompare(control("pageArea"), "contentY", index * 300, 1000)
    }
}
