import QtQuick 2.4
import QtTest 1.0
import "qrc:/qml"

// The board when the operator has unticked categories: the subtitle follows what is left,
// and with nothing left a centred line says so.
TestCase {
    id: testCase
    name: "NoCategory"
    when: windowShown
    visible: true
    width: 800
    height: 600

    Component {
        id: viewComponent
        Item {
            width: 800
            height: 600
            AppView {}
        }
    }

    property var view: null

    readonly property string ranking: JSON.stringify({
        dataType: "ranking", volleyIndex: 0,
        ranking: [
            { categName: "Dames", runningCateg: true, archerList: [{ rank: "1", archer: { name: "Ann" } }] },
            { categName: "Hommes", runningCateg: true, archerList: [{ rank: "1", archer: { name: "Bob" } }] }
        ]
    })

    function init() {
        // Before the view: a standing board reads its subtitle once, when it is completed.
        testDocuments.send(ranking)
        view = createTemporaryObject(viewComponent, testCase).children[0]
    }

    function cleanup() {
        categoryFilter.showAll()
    }

    function part(objectName) {
        var found = findChild(view, objectName)
        verify(found !== null, objectName)
        return found
    }

    function test_lineShowsOnlyWhenNothingIsLeft() {
        var line = part("noCategoryLine")
        var subtitle = part("subtitleHeader")
        compare(line.text, "Aucune catégorie à afficher")
        verify(!line.visible)
        tryCompare(listModel, "subtitle", "Dames")
        // A standing board shows its category rows itself, below the header: no bar over them.
        verify(!subtitle.visible)

        categoryFilter.setShown("Dames", false)
        verify(!line.visible)
        // The standing board reads its subtitle again: the first category left.
        compare(listModel.subtitle, "Hommes")

        categoryFilter.setShown("Hommes", false)
        verify(line.visible)
        verify(!subtitle.visible)
        // Centred across (to the pixel that anchoring rounds to), above the connection message.
        verify(Math.abs(line.x + line.width / 2 - view.width / 2) <= 0.5)
        verify(line.y + line.height < part("messageBox").y)

        categoryFilter.showAll()
        verify(!line.visible)
        compare(listModel.subtitle, "Dames")
        verify(!subtitle.visible)
    }
}
