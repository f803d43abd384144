import QtQuick 2.4

// The category currently in view, under the header bar.
Rectangle {
    id: subtitle

    property alias text: label.text
    property int fontRatio: 80

    color: "white"

    Text {
        id: label
        objectName: "subtitleLabel"
        anchors.left: parent.left
        width: subtitle.width
        height: subtitle.height
        textFormat: Text.PlainText
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: "black"
        font.pixelSize: Math.max(1, subtitle.height * subtitle.fontRatio / 100)
    }
}
