import QtQuick 2.4
import QtTest 1.0
import "qrc:/qml"

TestCase {
    id: testCase
    name: "MatchItem"
    when: windowShown
    visible: true
    width: 1000
    height: 200

    readonly property int h: 40

    Component {
        id: hostComponent
        RowHost {
            delegate: MatchItem {
                width: ListView.view.width
                height: testCase.h
            }
        }
    }
    Component {
        id: cellComponent
        MatchVolley {
            height: testCase.h
            fontPixelSize: 30
        }
    }

    function archer(volleys, markers, winner) {
        var row = { rank: 4, name: "Martin Paul", score: 6, winner: winner }
        for (var k = 1; k <= 5; ++k) {
            row["matchVolley" + k] = volleys[k - 1]
            row["matchMarker" + k] = markers[k - 1]
        }
        return row
    }

    function showRow(volleys, markers, winner) {
        var host = createTemporaryObject(hostComponent, testCase)
        var item = host.show(archer(volleys, markers, winner))
        verify(item !== null)
        return item
    }

    function colour(c) {
        return "" + c
    }

    function test_cells_data() {
        return [
            { tag: "no set yet", volleys: [-1, -1, -1, -1, -1], shown: [] },
            { tag: "three sets", volleys: [28, 27, 0, -1, -1], shown: [1, 2, 3] },
            { tag: "five sets", volleys: [28, 27, 29, 30, 26], shown: [1, 2, 3, 4, 5] },
            { tag: "a gap is packed", volleys: [28, -1, 29, -1, -1], shown: [1, 3] },
        ]
    }

    function test_cells(data) {
        var item = showRow(data.volleys, [false, false, false, false, false], false)
        var cells = findChild(item, "cells")
        compare(cells.width, 10 * h + 20)
        // The cell area ends where the spot begins, h and 1.5h from the right edge.
        compare(cells.x + cells.width, item.width - 2.5 * h)
        var position = 0
        for (var k = 1; k <= 5; ++k) {
            var cell = findChild(item, "volley" + k)
            var shown = data.shown.indexOf(k) >= 0
            compare(cell.visible, shown, "cell " + k)
            if (shown) {
                tryCompare(cell, "x", position, 1000, "cell " + k)
                compare(cell.width, 2 * h)
                compare(cell.height, h)
                compare(findChild(cell, "cellText").text, "" + data.volleys[k - 1])
                position += 2 * h + 5
            }
        }
    }

    function test_markerColours_data() {
        return [
            { tag: "set taken", marker: true, box: "#ffffff", text: "#010101" },
            { tag: "set lost", marker: false, box: "#000000", text: "#fefefe" },
        ]
    }

    function test_markerColours(data) {
        var cell = createTemporaryObject(cellComponent, testCase, { marker: data.marker, text: "28" })
        compare(colour(cell.color), data.box)
        compare(colour(findChild(cell, "cellText").color), data.text)
        compare(findChild(cell, "cellText").font.pixelSize, 30)
        compare(cell.width, 2 * h)
        // The middle of the cell's top edge is the box colour, its corners are not.
        var image = grabImage(cell)
        compare(colour(image.pixel(cell.width / 2, 2)), data.box)
    }

    function test_markersFollowTheirSets() {
        var item = showRow([28, 27, 29, -1, -1], [true, false, true, false, false], false)
        compare(findChild(item, "volley1").marker, true)
        compare(findChild(item, "volley2").marker, false)
        compare(findChild(item, "volley3").marker, true)
    }

    function test_winner_data() {
        return [
            { tag: "winner", winner: true, band: "#ffffff", text: "#000000", spot: "qrc:/images/greenspot.png" },
            { tag: "loser", winner: false, band: "#000000", text: "#ffffff", spot: "qrc:/images/redspot.png" },
        ]
    }

    function test_winner(data) {
        var item = showRow([28, -1, -1, -1, -1], [true, false, false, false, false], data.winner)
        var band = findChild(item, "nameBand")
        compare(colour(band.color), data.band)
        var name = findChild(item, "nameText")
        compare(colour(name.color), data.text)
        compare(name.text, " Martin Paul")
        compare(band.x, 1.4 * h)
        compare(band.x + band.width, findChild(item, "cells").x - 5)
        var spot = findChild(item, "spotImage")
        compare("" + spot.source, data.spot)
        compare(spot.status, Image.Ready)
        compare(spot.width, Math.round(0.8 * h))
        var rank = findChild(item, "rankText")
        compare(rank.text, "4")
        compare(colour(rank.color), "#ffff00")
        var score = findChild(item, "scoreText")
        compare(score.text, "6")
        compare(score.x + score.width, item.width)
        compare(score.horizontalAlignment, Text.AlignRight)
    }
}
