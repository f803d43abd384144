import QtQuick 2.4
import QtTest 1.0
import "qrc:/qml"

TestCase {
    id: testCase
    name: "RankItem"
    when: windowShown
    visible: true
    width: 1000
    height: 200

    readonly property int h: 40

    Component {
        id: hostComponent
        RowHost {
            delegate: RankItem {
                width: ListView.view.width
                height: testCase.h
            }
        }
    }

    function archer(changes) {
        var row = { rank: "1", name: "Durand Alice", club: "Les Archers du Lac", volley: 28, score: 236,
                    overallScore: 384, shift: 0, trend: 0, position: "1A", currentRound: true }
        for (var key in changes)
            row[key] = changes[key]
        return row
    }

    function showRow(changes) {
        var host = createTemporaryObject(hostComponent, testCase)
        var item = host.show(archer(changes))
        verify(item !== null)
        return item
    }

    function part(item, objectName) {
        var found = findChild(item, objectName)
        verify(found !== null, objectName)
        return found
    }

    function colour(c) {
        return "" + c
    }

    function test_rankBox_data() {
        return [
            { tag: "unranked archer", rank: "--", box: "#000000", text: "#ffffff" },
            { tag: "ranked archer", rank: "1", box: "#ffffff", text: "#000000" },
            { tag: "two-digit rank", rank: "22", box: "#ffffff", text: "#000000" },
        ]
    }

    function test_rankBox(data) {
        var item = showRow({ rank: data.rank })
        var rankText = part(item, "rankText")
        compare(rankText.text, data.rank)
        compare(colour(rankText.color), data.text)
        compare(colour(rankText.parent.color), data.box)
        compare(rankText.parent.width, 1.4 * h)
        // What is drawn, not only what is set: the middle of the box's left edge.
        var image = grabImage(item)
        compare(colour(image.pixel(3, h / 2)), data.box)
    }

    function test_volley_data() {
        return [
            { tag: "unknown volley", volley: -1, shown: "(?)" },
            { tag: "far below zero", volley: -7, shown: "(?)" },
            { tag: "zero is a score", volley: 0, shown: "(0)" },
            { tag: "usual volley", volley: 28, shown: "(28)" },
        ]
    }

    function test_volley(data) {
        var item = showRow({ volley: data.volley })
        compare(part(item, "volleyText").text, data.shown)
    }

    function test_totalKeepsItsWidth_data() {
        return [
            { tag: "no total", total: -1, visible: false },
            { tag: "total zero", total: 0, visible: true },
            { tag: "usual total", total: 384, visible: true },
        ]
    }

    function test_totalKeepsItsWidth(data) {
        var reference = showRow({})
        var item = showRow({ overallScore: data.total })
        var total = part(item, "totalText")
        compare(total.visible, data.visible)
        compare(total.width, 2.3 * h)
        compare(part(item, "scoreText").x, part(reference, "scoreText").x)
        compare(part(item, "volleyText").x, part(reference, "volleyText").x)
        compare(part(item, "nameText").width, part(reference, "nameText").width)
    }

    function test_shift_data() {
        return [
            { tag: "places gained", shift: 3, arrow: "qrc:/images/arrowup.png", text: "3" },
            { tag: "places lost", shift: -2, arrow: "qrc:/images/arrowdown.png", text: "-2" },
            { tag: "no change", shift: 0, arrow: "", text: "" },
        ]
    }

    function test_shift(data) {
        var item = showRow({ shift: data.shift })
        var arrow = part(item, "shiftArrow")
        var number = part(item, "shiftText")
        compare(part(item, "shiftBlock").width, 2.8 * h)
        compare(arrow.visible, data.arrow !== "")
        compare(number.visible, data.text !== "")
        if (data.arrow !== "") {
            compare("" + arrow.source, data.arrow)
            compare(arrow.status, Image.Ready)
            compare(number.text, data.text)
            compare(arrow.width, Math.round(0.9 * h))
        }
    }

    function test_trend_data() {
        return [
            { tag: "very unhappy", trend: -2, face: "qrc:/images/smiley-2.png" },
            { tag: "unhappy", trend: -1, face: "qrc:/images/smiley-1.png" },
            { tag: "steady", trend: 0, face: "" },
            { tag: "happy", trend: 1, face: "qrc:/images/smiley1.png" },
            { tag: "very happy", trend: 2, face: "qrc:/images/smiley2.png" },
            { tag: "out of range", trend: 3, face: "" },
        ]
    }

    function test_trend(data) {
        var item = showRow({ trend: data.trend })
        var face = part(item, "trendImage")
        compare("" + face.source, data.face)
        compare(part(item, "trendBlock").width, h)
        if (data.face !== "")
            compare(face.status, Image.Ready)
    }

    function test_currentRoundColours_data() {
        return [
            { tag: "archer of the run in progress", currentRound: true, colour: "#ffffff" },
            { tag: "archer of an earlier run", currentRound: false, colour: "#ffff00" },
        ]
    }

    function test_currentRoundColours(data) {
        var item = showRow({ currentRound: data.currentRound, shift: 2 })
        var names = ["nameText", "clubText", "volleyText", "scoreText", "totalText", "shiftText"]
        for (var i = 0; i < names.length; ++i)
            compare(colour(part(item, names[i]).color), data.colour, names[i])
        compare(colour(part(item, "rankText").color), "#000000")
        compare(colour(part(item, "positionText").color), "#000000")
        compare(colour(part(item, "positionBox").color), "#00ffff")
    }

    function test_hiddenBlocksMoveTheColumns_data() {
        return [
            { tag: "shift hidden", property: "visibleShift", freed: 2.8 * h + 5 },
            { tag: "trend hidden", property: "visibleTrend", freed: h + 5 },
            { tag: "position hidden", property: "visiblePosition", freed: 1.8 * h + 5 },
        ]
    }

    function test_hiddenBlocksMoveTheColumns(data) {
        var reference = showRow({})
        var item = showRow({})
        item[data.property] = false
        var columns = ["volleyText", "scoreText", "totalText"]
        // The group lays its blocks out again before the next frame.
        for (var i = 0; i < columns.length; ++i)
            tryCompare(part(item, columns[i]), "x", part(reference, columns[i]).x + data.freed, 1000, columns[i])
        verify(part(item, "nameText").width > part(reference, "nameText").width)
        // With the whole group hidden the total reaches the right edge.
        item.visibleShift = false
        item.visibleTrend = false
        item.visiblePosition = false
        var total = part(item, "totalText")
        tryCompare(total, "x", item.width - total.width)
    }

    function test_layoutOfTheRow() {
        var item = showRow({})
        var optionWidth = 2.8 * h + 5 + h + 5 + 1.8 * h
        compare(part(item, "optionGroup").width, optionWidth)
        var volley = part(item, "volleyText")
        compare(volley.x, item.width - optionWidth - 3 * 2.3 * h)
        var area = volley.x - 1.4 * h
        var club = part(item, "clubText")
        fuzzyCompare(club.width, 0.38 * area, 0.01)
        compare(club.x + club.width, volley.x)
        var name = part(item, "nameText")
        compare(name.x, 1.4 * h)
        fuzzyCompare(name.width, 0.62 * area, 0.01)
        compare(part(item, "positionBox").height, 0.9 * h)
        compare(part(item, "positionBox").y, 0)
        compare(name.font.pixelSize, Math.floor(h * 90 / 100))
    }

    function test_hiddenClubWidensTheName() {
        var item = showRow({})
        item.visibleClub = false
        var volley = part(item, "volleyText")
        compare(part(item, "clubText").visible, false)
        compare(part(item, "nameText").width, volley.x - 1.4 * h)
    }

    function test_fontRatio() {
        var item = showRow({})
        item.fontRatio = 50
        compare(part(item, "nameText").font.pixelSize, h / 2)
        compare(part(item, "rankText").font.pixelSize, h / 2)
    }
}
