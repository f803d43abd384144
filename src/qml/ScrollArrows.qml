import QtQuick 2.4

// Two arrows at the right edge of a page whose content is taller than the page: each press
// scrolls `view` by half its height, up or down; an arrow shows only while there is more to
// see that way. For a pointer; keys scroll the page their own way.
Item {
    id: arrows

    property Flickable view: null
    readonly property real lastY: view ? Math.max(0, view.contentHeight - view.height) : 0

    function scrollBy(distance) {
        view.contentY = Math.max(0, Math.min(lastY, view.contentY + distance))
    }

    width: 40

    Repeater {
        // Up, then down.
        model: [-1, 1]

        Rectangle {
            readonly property int direction: modelData

            objectName: direction < 0 ? "scrollUp" : "scrollDown"
            y: direction < 0 ? 5 : arrows.height - height - 5
            width: 40
            height: 40
            radius: 5
            color: arrowArea.pressed ? "white" : "darkslategray"
            border.width: 2
            border.color: "white"
            visible: arrows.view !== null && (direction < 0 ? arrows.view.contentY > 0
                                                             : arrows.view.contentY < arrows.lastY)

            Text {
                anchors.centerIn: parent
                text: parent.direction < 0 ? "\u25B2" : "\u25BC"
                color: arrowArea.pressed ? "black" : "white"
                font.pixelSize: 20
            }
            MouseArea {
                id: arrowArea
                anchors.fill: parent
                onPressed: arrows.scrollBy(parent.direction * arrows.view.height / 2)
            }
        }
    }
}
