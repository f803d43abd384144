import QtQuick 2.4

// The qualification limit drawn after the last archer who goes on to the finals.
Rectangle {
    id: cutItem

    property int fontRatio: 90

    height: 30
    color: "yellow"

    Text {
        objectName: "cutText"
        anchors.fill: parent
        text: "Limite qualification phases finales"
        textFormat: Text.PlainText
        color: "black"
        font.pixelSize: cutItem.height * cutItem.fontRatio / 100
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
