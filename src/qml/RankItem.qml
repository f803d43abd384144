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
    // The model announces a changed role for a whole range of rows at once. What several
    // cells derive from a role is derived once here, and those cells are evaluated again
    // only when it really changes.
    readonly property bool _unranked: rank === "--"
    readonly property int _shiftSign: shift > 0 ? 1 : shift < 0 ? -1 : 0

    height: 30

    Rectangle {
        id: rankBox
        width: 1.4 * rankItem.height
        height: rankItem.height
        color: rankItem._unranked ? "black" : "white"

        RankCell {
            id: rankText
            objectName: "rankText"
            anchors.fill: parent
            text: rank
            color: rankItem._unranked ? "white" : "black"
            fontSize: rankItem._fontSize
            horizontalAlignment: Text.AlignHCenter
        }
    }

    RankCell {
        id: nameText
        objectName: "nameText"
        anchors.left: rankBox.right
        anchors.right: clubText.left
        text: " " + name
        elided: true
        color: rankItem._textColor
        fontSize: rankItem._fontSize
    }

    RankCell {
        id: clubText
        objectName: "clubText"
        anchors.right: volleyText.left
        width: visible ? 0.38 * (volleyText.x - rankBox.width) : 0
        text: " " + club
        elided: true
        color: rankItem._textColor
        fontSize: rankItem._fontSize
    }

    RankCell {
        id: volleyText
        objectName: "volleyText"
        anchors.right: scoreText.left
        width: 2.3 * rankItem.height
        text: volley < 0 ? "(?)" : "(" + volley + ")"
        horizontalAlignment: Text.AlignHCenter
        color: rankItem._textColor
        fontSize: rankItem._fontSize
    }

    RankCell {
        id: scoreText
        objectName: "scoreText"
        anchors.right: totalText.left
        width: 2.3 * rankItem.height
        text: score
        horizontalAlignment: Text.AlignHCenter
        color: rankItem._textColor
        fontSize: rankItem._fontSize
    }

    // Hidden rather than emptied, so that it keeps its width and no column moves.
    RankCell {
        id: totalText
        objectName: "totalText"
        anchors.right: optionGroup.left
        width: 2.3 * rankItem.height
        visible: overallScore > -1
        text: overallScore
        horizontalAlignment: Text.AlignHCenter
        color: rankItem._textColor
        fontSize: rankItem._fontSize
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
                visible: rankItem._shiftSign !== 0
                source: rankItem._shiftSign > 0 ? "qrc:/images/arrowup.png" : "qrc:/images/arrowdown.png"
            }

            RankCell {
                objectName: "shiftText"
                x: rankItem.height
                width: parent.width - x
                visible: rankItem._shiftSign !== 0
                text: shift
                color: rankItem._textColor
                fontSize: rankItem._fontSize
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

            RankCell {
                objectName: "positionText"
                anchors.fill: parent
                text: position
                color: "black"
                fontSize: rankItem._fontSize
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }
}
