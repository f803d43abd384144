import QtQuick 2.4

// Match title or category heading: black text on a white band, never elided.
Rectangle {
    id: titleItem

    property int fontRatio: 90

    height: 30
    color: "white"

    Text {
        objectName: "titleText"
        x: 1.4 * titleItem.height
        width: titleItem.width - x
        height: titleItem.height
        text: name
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter
        color: "black"
        font.pixelSize: titleItem.height * titleItem.fontRatio / 100
    }
}
