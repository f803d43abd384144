import QtQuick 2.4
import QtTest 1.2

// The categories page: one check box per category received, ticks kept by categoryFilter,
// the page reached and worked with the keyboard alone and with the pointer alone.
PanelTestCase {
    name: "Categories"

    // Twenty names of the same width: the boxes lie in a grid, several to a line, and the
    // list is longer than the page.
    function names(count) {
        var list = []
        for (var k = 1; k <= count; ++k)
            list.push("Catégorie " + (k < 10 ? "0" : "") + k)
        return list
    }

    function sendPositions(categories) {
        var archers = []
        for (var k = 0; k < categories.length; ++k)
            archers.push({ name: "Archer " + k, categ: categories[k] })
        testDocuments.send(JSON.stringify({ dataType: "position", title: "DEPART 1", archerList: archers }))
    }

    function box(index) {
        return control("categoryCheck" + index)
    }

    // Number of boxes on the first line.
    function perLine() {
        var count = 0
        while (count < 20 && box(count).y === box(0).y)
            ++count
        return count
    }

    function openPage() {
        showPanel()
        clickTab(4)
        settle(4)
        verify(control("showAllButton").activeFocus)
    }

    function cleanup() {
        categoryFilter.showAll()
    }

    function test_boxesFollowTheDocuments() {
        sendPositions(names(20))
        openPage()
        compare(categoryFilter.categories.slice(0, 20), names(20))
        for (var k = 0; k < 20; ++k) {
            compare(box(k).text, names(20)[k])
            verify(box(k).checked)
        }
        verify(!control("noCategoryText").visible)
        verify(control("categoryScrollBar").visible)
    }

    function test_pointerTicksAndShowsAll() {
        sendPositions(names(20))
        openPage()
        mouseClick(box(1))
        tryVerify(function() { return !box(1).checked }, 1000)
        compare(categoryFilter.hiddenCategories, [names(20)[1]])
        verify(box(1).activeFocus)
        mouseClick(box(2))
        tryVerify(function() { return !box(2).checked }, 1000)
        mouseClick(box(1))
        tryVerify(function() { return box(1).checked }, 1000)
        compare(categoryFilter.hiddenCategories, [names(20)[2]])
        mouseClick(control("showAllButton"))
        compare(categoryFilter.hiddenCategories, [])
        verify(box(2).checked)
    }

    function test_keysTick_data() {
        return [
            { tag: "space", key: Qt.Key_Space },
            { tag: "return", key: Qt.Key_Return }
        ]
    }

    function test_keysTick(data) {
        sendPositions(names(20))
        openPage()
        keyClick(Qt.Key_Down)
        verify(box(0).activeFocus)
        keyClick(data.key)
        verify(!box(0).checked)
        verify(!categoryFilter.isShown(names(20)[0]))
        keyClick(data.key)
        verify(box(0).checked)
        keyClick(data.key)
        keyClick(Qt.Key_Up)
        verify(control("showAllButton").activeFocus)
        keyClick(Qt.Key_Return)
        verify(box(0).checked)
    }

    // Every arrow from boxes in the first, a middle and the last line, and at both ends.
    function test_arrowMoves_data() {
        var rows = []
        var n = 20
        var line = 3 // checked against the layout in the test itself
        var cases = [0, 1, line, line + 1, n - line, n - 2, n - 1]
        for (var c = 0; c < cases.length; ++c) {
            var i = cases[c]
            rows.push({ tag: i + " left", from: i, key: Qt.Key_Left, to: Math.max(i - 1, 0) })
            rows.push({ tag: i + " right", from: i, key: Qt.Key_Right, to: Math.min(i + 1, n - 1) })
            rows.push({ tag: i + " up", from: i, key: Qt.Key_Up, to: i - line >= 0 ? i - line : "showAllButton" })
            // Down from the last line goes on to the page: there is no page below.
            rows.push({ tag: i + " down", from: i, key: Qt.Key_Down,
                        to: i + line < n ? i + line : (Math.floor(i / line) === Math.floor((n - 1) / line) ? i : n - 1) })
        }
        rows.push({ tag: "button down", from: "showAllButton", key: Qt.Key_Down, to: 0 })
        rows.push({ tag: "button up", from: "showAllButton", key: Qt.Key_Up, to: "advertPanel" })
        rows.push({ tag: "button left", from: "showAllButton", key: Qt.Key_Left, to: "showAllButton" })
        return rows
    }

    function test_arrowMoves(data) {
        sendPositions(names(20))
        openPage()
        compare(perLine(), 3, "the table expects three boxes to a line")
        var from = typeof data.from === "number" ? box(data.from) : control(data.from)
        from.forceActiveFocus()
        verify(from.activeFocus)
        keyClick(data.key)
        var to = typeof data.to === "number" ? box(data.to) : control(data.to)
        verify(to.activeFocus, data.to + " has no focus")
        compare(control("tabList").currentIndex, data.to === "advertPanel" ? 3 : 4)
        verify(panel.visible)
    }

    function test_focusedBoxIsScrolledIntoView() {
        sendPositions(names(20))
        openPage()
        var area = control("categoryArea")
        compare(area.contentY, 0)
        keyClick(Qt.Key_Down)
        for (var k = 0; k < 10; ++k)
            keyClick(Qt.Key_Down)
        var last = box(categoryFilter.categories.length - 1)
        for (k = 0; k < 20 && !last.activeFocus; ++k)
            keyClick(Qt.Key_Right)
        verify(last.activeFocus)
        verify(area.contentY > 0)
        var inView = last.mapToItem(area, 0, 0)
        verify(inView.y >= 0 && inView.y + last.height <= area.height, "box at " + inView.y)
        for (k = 0; k < 20 && !control("showAllButton").activeFocus; ++k)
            keyClick(Qt.Key_Up)
        verify(control("showAllButton").activeFocus)
        compare(control("tabList").currentIndex, 4)
        compare(area.contentY, 0)
    }

    function test_dragScrollsWithoutTicking() {
        sendPositions(names(20))
        openPage()
        var area = control("categoryArea")
        mouseDrag(area, area.width / 2, area.height - 10, 0, -120)
        tryVerify(function() { return !area.moving }, 2000)
        verify(area.contentY > 0, "contentY " + area.contentY)
        compare(categoryFilter.hiddenCategories, [])
    }

    function test_namesShowAsWritten() {
        sendPositions(["<b>Gras</b>"])
        openPage()
        var check = box(categoryFilter.categories.indexOf("<b>Gras</b>"))
        var shown = false
        for (var k = 0; k < check.children.length; ++k) {
            var child = check.children[k]
            if (child.text === "<b>Gras</b>") {
                compare(child.textFormat, Text.PlainText)
                shown = true
            }
        }
        verify(shown)
    }

    function test_focusStaysOnItsCategoryWhenOneArrives() {
        sendPositions(names(20))
        openPage()
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Right)
        verify(box(1).activeFocus)
        sendPositions(["Nouvelle catégorie"])
        var index = categoryFilter.categories.indexOf(names(20)[1])
        verify(box(index).activeFocus)
        compare(box(categoryFilter.categories.length - 1).text, "Nouvelle catégorie")
    }
}
