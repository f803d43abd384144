import QtQuick 2.4

// One archer of a category ranking: rank box, name and club, then the volley, score and
// total columns, which hang on the left edge of the option group (shift, trend, position)
// so that hiding a block of the group moves them right and widens the name area.
Item {
    id: rankItem

    property int fontRatio: 90
    property alias visiblePosition: positionBox.visible
    property alias visibleTrend: trendBlock.visible
    property alias visibleShift: shiftBlock.visible
    property alias visibleClub: clubText.visible
    property int _fontSize: height * fontRatio / 100
    readonly property color _textColor: currentRound ? "white" : "yellow"

    height: 30

    Rectangle {
        id: rankBox
        width: 1.4 * rankItem.height
        height: rankItem.height
        color: rank === "--" ? "black" : "white"

        Text {
            id: rankText
            objectName: "rankText"
            anchors.fill: parent
            text: rank
            textFormat: Text.PlainText
            color: rank === "--" ? "white" : "black"
            font.pixelSize: rankItem._fontSize
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    Text {
        id: nameText
        objectName: "nameText"
        anchors.left: rankBox.right
        anchors.right: clubText.left
        height: rankItem.height
        text: " " + name
        textFormat: Text.PlainText
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        color: rankItem._textColor
        font.pixelSize: rankItem._fontSize
    }

    Text {
        id: clubText
        objectName: "clubText"
        anchors.right: volleyText.left
        width: visible ? 0.38 * (volleyText.x - rankBox.width) : 0
        height: rankItem.height
        text: " " + club
        textFormat: Text.PlainText
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        color: rankItem._textColor
        font.pixelSize: rankItem._fontSize
    }

    Text {
        id: volleyText
        objectName: "volleyText"
        anchors.right: scoreText.left
        width: 2.3 * rankItem.height
        height: rankItem.height
        text: volley < 0 ? "(?)" : "(" + volley + ")"
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: rankItem._textColor
        font.pixelSize: rankItem._fontSize
    }

    Text {
        id: scoreText
        objectName: "scoreText"
        anchors.right: totalText.left
        width: 2.3 * rankItem.height
        height: rankItem.height
        text: score
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: rankItem._textColor
        font.pixelSize: rankItem._fontSize
    }

    // Hidden rather than emptied, so that it keeps its width and no column moves.
    Text {
        id: totalText
        objectName: "totalText"
        anchors.right: optionGroup.left
        width: 2.3 * rankItem.height
        height: rankItem.height
        visible: overallScore > -1
        text: overallScore
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: rankItem._textColor
        font.pixelSize: rankItem._fontSize
    }

    Row {
        id: optionGroup
        objectName: "optionGroup"
        anchors.right: parent.right
        spacing: 5

        Item {
            id: shiftBlock
            objectName: "shiftBlock"
            width: 2.8 * rankItem.height
            height: rankItem.height

            Image {
                id: shiftArrow
                objectName: "shiftArrow"
                x: (rankItem.height - width) / 2
                y: x
                width: Math.round(0.9 * rankItem.height)
                height: width
                sourceSize.width: width
                sourceSize.height: width
                fillMode: Image.PreserveAspectFit
                visible: shift !== 0
                source: shift > 0 ? "qrc:/images/arrowup.png" : "qrc:/images/arrowdown.png"
            }

            Text {
                objectName: "shiftText"
                x: rankItem.height
                width: parent.width - x
                height: rankItem.height
                visible: shift !== 0
                text: shift
                textFormat: Text.PlainText
                verticalAlignment: Text.AlignVCenter
                color: rankItem._textColor
                font.pixelSize: rankItem._fontSize
            }
        }

        Item {
            id: trendBlock
            objectName: "trendBlock"
            width: rankItem.height
            height: rankItem.height

            Image {
                objectName: "trendImage"
                anchors.centerIn: parent
                width: Math.round(0.9 * rankItem.height)
                height: width
                sourceSize.width: width
                sourceSize.height: width
                fillMode: Image.PreserveAspectFit
                source: trend === 2 ? "qrc:/images/smiley2.png"
                      : trend === 1 ? "qrc:/images/smiley1.png"
                      : trend === -1 ? "qrc:/images/smiley-1.png"
                      : trend === -2 ? "qrc:/images/smiley-2.png" : ""
            }
        }

        Rectangle {
            id: positionBox
            objectName: "positionBox"
            width: 1.8 * rankItem.height
            height: 0.9 * rankItem.height
            color: "cyan"

            Text {
                objectName: "positionText"
                anchors.fill: parent
                text: position
                textFormat: Text.PlainText
                color: "black"
                font.pixelSize: rankItem._fontSize
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
