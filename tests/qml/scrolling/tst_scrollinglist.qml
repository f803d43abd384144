import QtQuick 2.4
import QtTest 1.0
import "qrc:/qml"

TestCase {
    id: testCase
    name: "ScrollingList"
    when: windowShown
    visible: true
    width: 800
    height: 400

    readonly property int h: 20

    Component {
        id: listComponent
        ScrollingList {
            property var seen: []
            property real highestY: 0
            width: 800
            height: 2 * testCase.h
            listRowHeight: testCase.h
            duration: 15
            model: ListModel {}
            onRowIndexChanged: seen.push(rowIndex)
            onContentYChanged: highestY = Math.max(highestY, contentY)
        }
    }

    // Rows of the given types; while scrolling, the model gives them twice in a row.
    function rows(types, twice) {
        var list = []
        for (var copy = 0; copy < (twice ? 2 : 1); ++copy) {
            for (var i = 0; i < types.length; ++i)
                list.push({ rowType: types[i], name: "Ligne " + i })
        }
        return list
    }

    function makeList(types, scroll) {
        var list = createTemporaryObject(listComponent, testCase, { scroll: false })
        var model = rows(types, scroll)
        for (var i = 0; i < model.length; ++i)
            list.model.append(model[i])
        list.scroll = scroll
        list.forceLayout()
        return list
    }

    function test_wrapsAroundAtTheHalfWayPoint() {
        var list = makeList(["title", "categ", "title", "categ"], true)
        compare(list.count, 8)
        tryVerify(function() { return list.seen.length >= 9 }, 5000, "the list keeps scrolling")
        // One row per step, from the last distinct row back to the first: never into the copy.
        compare(list.seen.slice(0, 9), [1, 2, 3, 0, 1, 2, 3, 0, 1])
        verify(list.highestY <= 4 * h, "contentY stays within the first copy plus one step")
    }

    function test_standsStillWhenNotScrolling() {
        var list = makeList(["title", "categ", "title", "categ"], false)
        compare(list.count, 4)
        wait(150)
        compare(list.contentY, 0)
        compare(list.seen, [])
        compare(list.rowIndex, 0)
    }

    function test_stopsAtTheTopAndResumesFromThere() {
        var list = makeList(["title", "categ", "title", "categ", "title"], true)
        tryVerify(function() { return list.rowIndex >= 2 }, 5000)
        list.scroll = false
        compare(list.contentY, 0)
        var last = list.rowIndex
        wait(100)
        compare(list.contentY, 0)
        compare(list.rowIndex, last, "the last top row stays reported")
        list.seen = []
        list.scroll = true
        compare(list.rowIndex, 0, "the first step after resuming starts at the top")
        tryVerify(function() { return list.seen.length >= 2 }, 5000)
        compare(list.seen.slice(0, 2), [0, 1])
    }

    function test_rowHeights_data() {
        return [
            { tag: "blank rows take one row", types: ["blank", "blank"], height: 2 * h },
            { tag: "known rows take one row", types: ["title", "categ", "cut"], height: 3 * h },
            { tag: "unknown rows take no room", types: ["title", "bogus", "Rank", "categ"], height: 2 * h },
        ]
    }

    function test_rowHeights(data) {
        var list = makeList(data.types, false)
        list.height = 400
        list.forceLayout()
        compare(list.contentHeight, data.height)
    }

    function test_delegatesFollowTheRowType_data() {
        return [
            { tag: "title", type: "title", part: "titleText" },
            { tag: "categ", type: "categ", part: "titleText" },
            { tag: "cut", type: "cut", part: "cutText" },
        ]
    }

    function test_delegatesFollowTheRowType(data) {
        var list = makeList([data.type], false)
        var loader = list.currentItem
        // Delegates are built by incubation; the row has its height before that.
        compare(loader.height, h)
        tryVerify(function() { return loader.item !== null }, 5000)
        verify(findChild(loader.item, data.part) !== null)
        compare(loader.item.width, list.width)
        compare(loader.item.height, h)
        list.listRowHeight = 33
        compare(loader.item.height, 33)
    }

    Component {
        id: rankListComponent
        ScrollingList {
            width: 800
            height: 100
            scroll: false
            listRowHeight: 40
            model: ListModel {
                ListElement {
                    rowType: "rank"; rank: "1"; name: "A"; club: "B"; volley: 1; score: 2; overallScore: 3
                    shift: 1; trend: 1; position: "1A"; currentRound: true
                }
            }
        }
    }

    function test_rankRowsFollowTheColumnChoices() {
        var list = createTemporaryObject(rankListComponent, testCase)
        tryVerify(function() { return list.currentItem.item !== null }, 5000)
        var row = list.currentItem.item
        var choices = [["positionVisible", "visiblePosition"], ["trendVisible", "visibleTrend"],
                       ["shiftVisible", "visibleShift"], ["clubVisible", "visibleClub"]]
        for (var i = 0; i < choices.length; ++i) {
            list[choices[i][0]] = false
            compare(row[choices[i][1]], false, choices[i][0])
            list[choices[i][0]] = true
            compare(row[choices[i][1]], true, choices[i][0])
        }
        list.listFontRatio = 50
        compare(row.fontRatio, 50)
        compare(row._fontSize, 20)
    }

    Component {
        id: bannerListComponent
        ScrollingList {
            width: 400
            height: 10 * testCase.h
            listRowHeight: testCase.h
            scroll: false
            model: ListModel {}
        }
    }

    function isBanner(image, x, y) {
        return image.red(x, y) > 200 && image.green(x, y) < 60 && image.blue(x, y) > 200
    }

    // Whether the rows from..to (list coordinates) of the middle column are the banner's
    // colour, and the pixels just outside them are not.
    function bannerDrawnOver(list, from, to) {
        var image = grabImage(list)
        var x = list.width / 2
        for (var y = from + 1; y < to - 1; y += 3) {
            if (!isBanner(image, x, y))
                return false
        }
        if (from > 1 && isBanner(image, x, from - 2))
            return false
        return !(to < list.height - 2 && isBanner(image, x, to + 1))
    }

    function test_wholeBannerWhileItPasses_data() {
        return [
            { tag: "span 5", span: 5 },
            { tag: "span 31", span: 31 },
        ]
    }

    // The advert block as the board builds it after the content rows: a spacer, span / 2
    // blank rows, the advert row, span / 2 blank rows; all of it twice, as while scrolling.
    // The banner, centred on the advert row, is moved past the view half a row at a time.
    function test_wholeBannerWhileItPasses(data) {
        var list = createTemporaryObject(bannerListComponent, testCase, { bannerSpan: data.span })
        var half = Math.floor(data.span / 2)
        var types = ["title", "title", "title", "title", "title", "title", "title", "title", "blank"]
        for (var i = 0; i < half; ++i)
            types.push("blank")
        var advertRow = types.length
        types.push("advert")
        for (i = 0; i < half; ++i)
            types.push("blank")
        var banner = Qt.resolvedUrl("magenta-banner.png").toString()
        for (var copy = 0; copy < 2; ++copy) {
            for (i = 0; i < types.length; ++i)
                list.model.append({ rowType: types[i], name: "Ligne " + i, span: data.span, location: banner })
        }
        list.forceLayout()
        var seen = 0
        for (var contentY = 0; contentY <= types.length * h; contentY += h / 2) {
            list.contentY = contentY
            for (copy = 0; copy < 2; ++copy) {
                var top = (copy * types.length + advertRow - half) * h - contentY
                var from = Math.max(0, top)
                var to = Math.min(list.height, top + data.span * h)
                if (from >= to)
                    continue
                ++seen
                tryVerify(function() { return bannerDrawnOver(list, from, to) }, 3000,
                          "banner drawn from " + from + " to " + to + " at contentY " + contentY)
            }
        }
        verify(seen > data.span, "the banner passed through the view")
    }
}
