import QtQuick 2.4

// One team of a team ranking: rank box, name, and the score when there is one.
Item {
    id: teamItem

    property int fontRatio: 90
    property int _fontSize: height * fontRatio / 100

    height: 30

    Rectangle {
        id: rankBox
        width: 1.4 * teamItem.height
        height: teamItem.height
        color: "white"

        Text {
            objectName: "rankText"
            anchors.fill: parent
            text: rank
            textFormat: Text.PlainText
            color: "black"
            font.pixelSize: teamItem._fontSize
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    Text {
        objectName: "nameText"
        anchors.left: rankBox.right
        anchors.right: scoreText.left
        height: teamItem.height
        text: " " + name
        textFormat: Text.PlainText
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        color: "white"
        font.pixelSize: teamItem._fontSize
    }

    // Hidden rather than removed: the name never grows into its place.
    Text {
        id: scoreText
        objectName: "scoreText"
        anchors.right: parent.right
        width: 2.3 * teamItem.height
        height: teamItem.height
        visible: score > -1
        text: score
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: "white"
        font.pixelSize: teamItem._fontSize
    }
}
