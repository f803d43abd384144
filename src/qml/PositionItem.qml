import QtQuick 2.6

// One archer of a run with the target position to find: name and club over the left two
// thirds, the category from there, and the position box with the target face at the right.
Item {
    id: positionItem

    property int fontRatio: 90
    property alias visibleClub: clubText.visible
    property int _fontSize: height * fontRatio / 100
    readonly property real _nameAreaWidth: width * 2 / 3

    height: 30

    Text {
        objectName: "nameText"
        anchors.left: parent.left
        anchors.leftMargin: 1.4 * positionItem.height
        anchors.right: clubText.left
        height: positionItem.height
        text: name
        textFormat: Text.PlainText
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        color: "white"
        font.pixelSize: positionItem._fontSize
    }

    Text {
        id: clubText
        objectName: "clubText"
        x: positionItem._nameAreaWidth - width
        width: visible ? 0.38 * positionItem._nameAreaWidth : 0
        height: positionItem.height
        leftPadding: positionItem.height / 2
        rightPadding: positionItem.height / 2
        text: " " + club
        textFormat: Text.PlainText
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        color: "white"
        font.pixelSize: positionItem._fontSize
    }

    Text {
        objectName: "categText"
        x: positionItem._nameAreaWidth
        height: positionItem.height
        text: categ
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter
        color: "white"
        font.pixelSize: positionItem._fontSize
    }

    Row {
        objectName: "rightGroup"
        anchors.right: parent.right
        anchors.rightMargin: 1.4 * positionItem.height
        spacing: 5

        Rectangle {
            objectName: "positionBox"
            width: 1.8 * positionItem.height
            height: 0.9 * positionItem.height
            radius: 0.3 * positionItem.height
            color: "cyan"

            Text {
                objectName: "positionText"
                anchors.fill: parent
                text: position
                textFormat: Text.PlainText
                color: "black"
                font.pixelSize: Math.max(1, 0.9 * positionItem.height * positionItem.fontRatio / 100)
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }

        Image {
            objectName: "targetImage"
            width: Math.round(0.9 * positionItem.height)
            height: width
            sourceSize.width: width
            sourceSize.height: width
            fillMode: Image.PreserveAspectFit
            source: trispot ? "qrc:/images/trispot.png" : "qrc:/images/singlespot.png"
        }
    }
}
