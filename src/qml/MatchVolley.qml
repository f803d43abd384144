import QtQuick 2.4

// One set score of a match; white when the archer took the set.
Rectangle {
    id: matchVolley

    property bool marker: false
    property alias text: cellText.text
    property alias fontPixelSize: cellText.font.pixelSize

    height: 30
    width: 2 * height
    // The renderer limits the radius to half the height, so low rows get round ends.
    radius: 20
    color: marker ? "white" : "black"

    Text {
        id: cellText
        objectName: "cellText"
        anchors.fill: parent
        textFormat: Text.PlainText
        color: matchVolley.marker ? "#010101" : "#FEFEFE"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
