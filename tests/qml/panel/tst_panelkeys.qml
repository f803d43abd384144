import QtQuick 2.4
import QtTest 1.2

PanelTestCase {
    name: "PanelKeys"

    readonly property var pageNames: ["helpPanel", "settingPanel", "marqueePanel", "advertPanel", "categoriesPanel"]

    function test_arrowMoves_data() {
        var L = Qt.Key_Left, R = Qt.Key_Right, U = Qt.Key_Up, D = Qt.Key_Down
        return [
            // Settings page: every control and every arrow. A page name means that the key
            // went on to the page, which turned to the page named.
            { tag: "speedMinus left", page: 1, from: "speedMinus", key: L, to: "speedMinus", toPage: 1 },
            { tag: "speedMinus right", page: 1, from: "speedMinus", key: R, to: "speedPlus", toPage: 1 },
            { tag: "speedMinus up", page: 1, from: "speedMinus", key: U, to: "helpPanel", toPage: 0 },
            { tag: "speedMinus down", page: 1, from: "speedMinus", key: D, to: "heightMinus", toPage: 1 },
            { tag: "speedPlus left", page: 1, from: "speedPlus", key: L, to: "speedMinus", toPage: 1 },
            { tag: "speedPlus right", page: 1, from: "speedPlus", key: R, to: "speedPlus", toPage: 1 },
            { tag: "speedPlus up", page: 1, from: "speedPlus", key: U, to: "helpPanel", toPage: 0 },
            { tag: "speedPlus down", page: 1, from: "speedPlus", key: D, to: "heightPlus", toPage: 1 },
            { tag: "heightMinus left", page: 1, from: "heightMinus", key: L, to: "heightMinus", toPage: 1 },
            { tag: "heightMinus right", page: 1, from: "heightMinus", key: R, to: "heightPlus", toPage: 1 },
            { tag: "heightMinus up", page: 1, from: "heightMinus", key: U, to: "speedMinus", toPage: 1 },
            { tag: "heightMinus down", page: 1, from: "heightMinus", key: D, to: "fontMinus", toPage: 1 },
            { tag: "heightPlus left", page: 1, from: "heightPlus", key: L, to: "heightMinus", toPage: 1 },
            { tag: "heightPlus right", page: 1, from: "heightPlus", key: R, to: "heightPlus", toPage: 1 },
            { tag: "heightPlus up", page: 1, from: "heightPlus", key: U, to: "speedPlus", toPage: 1 },
            { tag: "heightPlus down", page: 1, from: "heightPlus", key: D, to: "fontPlus", toPage: 1 },
            { tag: "fontMinus left", page: 1, from: "fontMinus", key: L, to: "fontMinus", toPage: 1 },
            { tag: "fontMinus right", page: 1, from: "fontMinus", key: R, to: "fontPlus", toPage: 1 },
            { tag: "fontMinus up", page: 1, from: "fontMinus", key: U, to: "heightMinus", toPage: 1 },
            { tag: "fontMinus down", page: 1, from: "fontMinus", key: D, to: "trendCheck", toPage: 1 },
            { tag: "fontPlus left", page: 1, from: "fontPlus", key: L, to: "fontMinus", toPage: 1 },
            { tag: "fontPlus right", page: 1, from: "fontPlus", key: R, to: "fontPlus", toPage: 1 },
            { tag: "fontPlus up", page: 1, from: "fontPlus", key: U, to: "heightPlus", toPage: 1 },
            { tag: "fontPlus down", page: 1, from: "fontPlus", key: D, to: "positionCheck", toPage: 1 },
            { tag: "progressCheck left", page: 1, from: "progressCheck", key: L, to: "clubCheck", toPage: 1 },
            { tag: "progressCheck right", page: 1, from: "progressCheck", key: R, to: "trendCheck", toPage: 1 },
            { tag: "progressCheck up", page: 1, from: "progressCheck", key: U, to: "fontMinus", toPage: 1 },
            { tag: "progressCheck down", page: 1, from: "progressCheck", key: D, to: "marqueePanel", toPage: 2 },
            { tag: "trendCheck left", page: 1, from: "trendCheck", key: L, to: "progressCheck", toPage: 1 },
            { tag: "trendCheck right", page: 1, from: "trendCheck", key: R, to: "positionCheck", toPage: 1 },
            { tag: "trendCheck up", page: 1, from: "trendCheck", key: U, to: "fontMinus", toPage: 1 },
            { tag: "trendCheck down", page: 1, from: "trendCheck", key: D, to: "marqueePanel", toPage: 2 },
            { tag: "positionCheck left", page: 1, from: "positionCheck", key: L, to: "trendCheck", toPage: 1 },
            { tag: "positionCheck right", page: 1, from: "positionCheck", key: R, to: "clubCheck", toPage: 1 },
            { tag: "positionCheck up", page: 1, from: "positionCheck", key: U, to: "fontPlus", toPage: 1 },
            { tag: "positionCheck down", page: 1, from: "positionCheck", key: D, to: "marqueePanel", toPage: 2 },
            { tag: "clubCheck left", page: 1, from: "clubCheck", key: L, to: "positionCheck", toPage: 1 },
            { tag: "clubCheck right", page: 1, from: "clubCheck", key: R, to: "progressCheck", toPage: 1 },
            { tag: "clubCheck up", page: 1, from: "clubCheck", key: U, to: "fontPlus", toPage: 1 },
            { tag: "clubCheck down", page: 1, from: "clubCheck", key: D, to: "marqueePanel", toPage: 2 },
            // Help page: only Down is used.
            { tag: "help down", page: 0, from: "helpPanel", key: D, to: "settingPanel", toPage: 1 },
            { tag: "help up", page: 0, from: "helpPanel", key: U, to: "helpPanel", toPage: 0 },
            { tag: "help left", page: 0, from: "helpPanel", key: L, to: "helpPanel", toPage: 0 },
            // Message page.
            { tag: "marqueeCheckbox up", page: 2, from: "marqueeCheckbox", key: U, to: "settingPanel", toPage: 1 },
            { tag: "marqueeCheckbox down", page: 2, from: "marqueeCheckbox", key: D, to: "marqueeField", toPage: 2 },
            { tag: "marqueeCheckbox right", page: 2, from: "marqueeCheckbox", key: R, to: "marqueeCheckbox", toPage: 2 },
            { tag: "marqueeField up", page: 2, from: "marqueeField", key: U, to: "marqueeCheckbox", toPage: 2 },
            { tag: "marqueeField down", page: 2, from: "marqueeField", key: D, to: "advertPanel", toPage: 3 },
            // Advert page.
            { tag: "advertCheckbox up", page: 3, from: "advertCheckbox", key: U, to: "marqueePanel", toPage: 2 },
            { tag: "advertCheckbox down", page: 3, from: "advertCheckbox", key: D, to: "adHeightMinus", toPage: 3 },
            { tag: "adHeightMinus left", page: 3, from: "adHeightMinus", key: L, to: "adHeightMinus", toPage: 3 },
            { tag: "adHeightMinus right", page: 3, from: "adHeightMinus", key: R, to: "adHeightPlus", toPage: 3 },
            { tag: "adHeightMinus up", page: 3, from: "adHeightMinus", key: U, to: "advertCheckbox", toPage: 3 },
            { tag: "adHeightMinus down", page: 3, from: "adHeightMinus", key: D, to: "chooseButton", toPage: 3 },
            { tag: "adHeightPlus left", page: 3, from: "adHeightPlus", key: L, to: "adHeightMinus", toPage: 3 },
            { tag: "adHeightPlus right", page: 3, from: "adHeightPlus", key: R, to: "adHeightPlus", toPage: 3 },
            { tag: "adHeightPlus up", page: 3, from: "adHeightPlus", key: U, to: "advertCheckbox", toPage: 3 },
            { tag: "adHeightPlus down", page: 3, from: "adHeightPlus", key: D, to: "chooseButton", toPage: 3 },
            { tag: "chooseButton up", page: 3, from: "chooseButton", key: U, to: "adHeightPlus", toPage: 3 },
            { tag: "chooseButton down", page: 3, from: "chooseButton", key: D, to: "showAllButton", toPage: 4 },
            { tag: "chooseButton left", page: 3, from: "chooseButton", key: L, to: "chooseButton", toPage: 3 }
        ]
    }

    function test_arrowMoves(data) {
        showPanel()
        clickTab(data.page)
        control(data.from).forceActiveFocus()
        verify(control(data.from).activeFocus)

        keyClick(data.key)

        verify(control(data.to).activeFocus, data.to + " has no focus")
        compare(control(pageNames[data.toPage]).activeFocus, true)
        compare(control("tabList").currentIndex, data.toPage)
        settle(data.toPage)
        verify(panel.visible)
    }

    function test_firstFocusIsHelpPage() {
        showPanel()
        verify(control("helpPanel").activeFocus)
        compare(control("tabList").currentIndex, 0)
        compare(control("pageArea").contentY, 0)
    }

    function test_tabsAndPagingStayInStep() {
        showPanel()
        var tabs = control("tabList")
        for (var index = 3; index >= 0; --index) {
            clickTab(index)
            verify(control(pageNames[index]).activeFocus, pageNames[index])
            settle(index)
        }
        // Down from the help page, then Down from the settings page's bottom row and from
        // the message field walk through the pages; the tab follows each turn.
        keyClick(Qt.Key_Down)
        compare(tabs.currentIndex, 1)
        verify(control("speedMinus").activeFocus)
        settle(1)
        control("clubCheck").forceActiveFocus()
        keyClick(Qt.Key_Down)
        compare(tabs.currentIndex, 2)
        verify(control("marqueeCheckbox").activeFocus)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Down)
        compare(tabs.currentIndex, 3)
        verify(control("advertCheckbox").activeFocus)
        settle(3)
        // And back up with the tab list following.
        keyClick(Qt.Key_Up)
        compare(tabs.currentIndex, 2)
        verify(control("marqueeField").activeFocus)
        keyClick(Qt.Key_Up)
        keyClick(Qt.Key_Up)
        compare(tabs.currentIndex, 1)
        verify(control("clubCheck").activeFocus)
        settle(1)
    }

    function test_pageTurnIsAnimated_data() {
        return [
            { tag: "by tab", key: 0, from: 0, to: 3 },
            { tag: "by Down key", key: Qt.Key_Down, from: 0, to: 1 }
        ]
    }

    function test_pageTurnIsAnimated(data) {
        showPanel()
        var pageArea = control("pageArea")
        var slide = findChild(pageArea, "pageSlide")
        compare(slide.duration, 250)
        compare(slide.easing.type, Easing.InOutQuad)
        if (data.key)
            keyClick(data.key)
        else
            clickTab(data.to)
        // Under way, not there at once; then at rest on the page.
        verify(slide.running)
        verify(pageArea.contentY < data.to * 300)
        settle(data.to)
        verify(!slide.running)
    }

    function test_dragMovesContentOnly() {
        showPanel()
        clickTab(1)
        settle(1)
        control("heightPlus").forceActiveFocus()
        var pageArea = control("pageArea")
        mouseDrag(pageArea, 600, 250, 0, -120)
        tryVerify(function() { return !pageArea.moving }, 2000)
        verify(pageArea.contentY > 300, "contentY " + pageArea.contentY)
        compare(control("tabList").currentIndex, 1)
        verify(control("heightPlus").activeFocus)
    }

    function test_helpTabThenDownReturnsToLastControl() {
        showPanel()
        clickTab(1)
        control("fontPlus").forceActiveFocus()
        clickTab(0)
        verify(control("helpPanel").activeFocus)
        settle(0)
        keyClick(Qt.Key_Down)
        verify(control("fontPlus").activeFocus)
        compare(control("tabList").currentIndex, 1)
        settle(1)
    }

    function test_focusComesBackAfterHiding_data() {
        return [
            { tag: "settings page", page: 1, name: "heightPlus" },
            { tag: "message page", page: 2, name: "marqueeField" },
            { tag: "advert page", page: 3, name: "chooseButton" },
            { tag: "categories page", page: 4, name: "showAllButton" },
            { tag: "help page", page: 0, name: "helpPanel" }
        ]
    }

    function test_focusComesBackAfterHiding(data) {
        showPanel()
        clickTab(data.page)
        control(data.name).forceActiveFocus()
        settle(data.page)

        keyClick(Qt.Key_Escape)
        verify(!panel.visible)
        verify(!panel.activeFocus)
        verify(board.activeFocus)
        compare(board.escapes, 0)

        showPanel()
        verify(control(data.name).activeFocus)
        compare(control("tabList").currentIndex, data.page)
        compare(control("pageArea").contentY, data.page * 300)
    }

    function test_arrowsStayInPanel() {
        var rowHeight = listModel.rowHeight
        var fontRatio = controller.fontRatio
        showPanel()
        var walk = [
            "helpPanel", "speedMinus", "speedPlus", "fontMinus", "clubCheck", "progressCheck",
            "marqueeCheckbox", "marqueeField", "advertCheckbox", "adHeightMinus", "adHeightPlus",
            "chooseButton"
        ]
        var keys = [Qt.Key_Left, Qt.Key_Right, Qt.Key_Up, Qt.Key_Down]
        for (var i = 0; i < walk.length; ++i) {
            for (var k = 0; k < keys.length; ++k) {
                control(walk[i]).forceActiveFocus()
                keyClick(keys[k])
                verify(panel.visible)
                compare(listModel.rowHeight, rowHeight, walk[i] + " key " + keys[k])
                compare(controller.fontRatio, fontRatio, walk[i] + " key " + keys[k])
            }
        }
        // The same keys do reach the board once the panel is closed.
        keyClick(Qt.Key_Escape)
        keyClick(Qt.Key_Down)
        compare(listModel.rowHeight, rowHeight + 1)
        keyClick(Qt.Key_Up)
        compare(listModel.rowHeight, rowHeight)
    }

    function test_plusMinusAndPReachTheBoard() {
        showPanel()
        clickTab(1)
        var speed = controller.speed
        keyClick(Qt.Key_Plus)
        compare(controller.speed, speed - 10)
        keyClick(Qt.Key_Minus)
        compare(controller.speed, speed)
        keyClick(Qt.Key_P)
        compare(board.fullScreenSwitches, 1)
        verify(panel.visible)
        verify(control("speedMinus").activeFocus)
    }

    function test_otherKeyHidesPanel() {
        showPanel()
        clickTab(1)
        keyClick(Qt.Key_A)
        verify(!panel.visible)
        verify(!panel.activeFocus)
    }

    function test_clickOutsideTogglesButNotInside() {
        mouseClick(board, 400, 100)
        verify(panel.visible)
        mouseClick(control("pageArea"), 600, 5)
        mouseClick(control("tabList"), 75, 250)
        verify(panel.visible)
        mouseClick(board, 400, 100)
        verify(!panel.visible)
    }
}
