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

    // A document changes the rows on the board in place; a row must then draw exactly what a
    // row built with the new values draws.
    // Largest difference between the red, green or blue levels of two colours (0 to 255).
    function channelsApart(a, b) {
        var first = colour(a)
        var second = colour(b)
        var most = 0
        for (var at = 1; at < 7; at += 2)
            most = Math.max(most, Math.abs(parseInt(first.substr(at, 2), 16) - parseInt(second.substr(at, 2), 16)))
        return most
    }

    function test_rowChangedInPlaceDrawsAsNew_data() {
        return [
            { tag: "arrow turns down", before: { shift: 3 }, after: { shift: -2 } },
            { tag: "arrow turns up", before: { shift: -4 }, after: { shift: 1 } },
            { tag: "arrow goes", before: { shift: -2 }, after: { shift: 0 } },
            { tag: "arrow comes", before: { shift: 0 }, after: { shift: 5 } },
            { tag: "same way, other count", before: { shift: 2 }, after: { shift: 11 } },
            { tag: "archer ranked", before: { rank: "--" }, after: { rank: "4" } },
            { tag: "archer unranked", before: { rank: "4" }, after: { rank: "--" } },
            { tag: "run over", before: { currentRound: true, shift: 2 }, after: { currentRound: false, shift: 2 } },
            { tag: "run starts", before: { currentRound: false }, after: { currentRound: true } },
            { tag: "face changes", before: { trend: 2 }, after: { trend: -1 } },
            { tag: "face goes", before: { trend: -2 }, after: { trend: 0 } },
            { tag: "total comes", before: { overallScore: -1 }, after: { overallScore: 384 } },
            { tag: "other archer", before: {},
              after: { rank: "--", name: "Bonnefoy-Faure Marie-Christine", club: "Compagnie d'Arc de Nogent",
                       volley: -1, score: 7, overallScore: -1, shift: -12, trend: 1, position: "12D",
                       currentRound: false } },
        ]
    }

    function test_rowChangedInPlaceDrawsAsNew(data) {
        var host = createTemporaryObject(hostComponent, testCase)
        var changed = host.show(archer(data.before))
        verify(changed !== null)
        for (var role in data.after)
            host.model.setProperty(0, role, data.after[role])
        var freshHost = createTemporaryObject(hostComponent, testCase, { y: 100 })
        verify(freshHost.show(archer(data.after)) !== null)
        // The grab takes the item's own position as its place in the window: the lists are
        // grabbed, which sit one above the other.
        var drawn = grabImage(host)
        var expected = grabImage(freshHost)
        compare(drawn.width, expected.width)
        compare(drawn.height, expected.height)
        // Text recoloured in place is smoothed a few levels apart from text drawn in its colour
        // from the start; anything else is a fault. Below the row the lists are empty.
        var differing = 0
        for (var y = 0; y < changed.height; ++y) {
            for (var x = 0; x < drawn.width; ++x) {
                if (channelsApart(drawn.pixel(x, y), expected.pixel(x, y)) > 8)
                    ++differing
            }
        }
        compare(differing, 0)
    }
}
