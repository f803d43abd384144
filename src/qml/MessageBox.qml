import QtQuick 2.4

// The connection message, centred under the middle of the screen.
Rectangle {
    id: messageBox

    property alias text: messageText.text

    anchors.horizontalCenter: parent.horizontalCenter
    anchors.top: parent.verticalCenter
    width: messageText.width + 20
    height: messageText.height + 20
    visible: text !== ""
    color: "white"

    Text {
        id: messageText
        objectName: "messageText"
        anchors.centerIn: parent
        width: 300
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: "black"
        font.pixelSize: 20
    }
}
