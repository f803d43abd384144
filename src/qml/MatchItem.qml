import QtQuick 2.4

// One archer of a head-to-head match: initial rank, name band (white for the winner), up to
// five set cells packed at the left of their area, the winner spot and the match score.
Item {
    id: matchItem

    property int fontRatio: 90
    property int _fontSize: height * fontRatio / 100

    height: 30

    Text {
        id: rankText
        objectName: "rankText"
        width: 1.4 * matchItem.height
        height: matchItem.height
        text: rank
        textFormat: Text.PlainText
        color: "yellow"
        font.pixelSize: matchItem._fontSize
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    Rectangle {
        objectName: "nameBand"
        anchors.left: rankText.right
        anchors.right: cells.left
        // Keeps a white band clear of a white first cell.
        anchors.rightMargin: 5
        height: matchItem.height
        color: winner ? "white" : "black"

        Text {
            objectName: "nameText"
            anchors.fill: parent
            text: " " + name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            color: winner ? "black" : "white"
            font.pixelSize: matchItem._fontSize
        }
    }

    // Hidden cells take no room in the row, so the shown ones stay packed at the left.
    Row {
        id: cells
        objectName: "cells"
        anchors.right: spot.left
        width: 10 * matchItem.height + 20
        height: matchItem.height
        spacing: 5

        MatchVolley {
            objectName: "volley1"
            height: matchItem.height
            visible: matchVolley1 > -1
            text: matchVolley1
            marker: matchMarker1
            fontPixelSize: matchItem._fontSize
        }
        MatchVolley {
            objectName: "volley2"
            height: matchItem.height
            visible: matchVolley2 > -1
            text: matchVolley2
            marker: matchMarker2
            fontPixelSize: matchItem._fontSize
        }
        MatchVolley {
            objectName: "volley3"
            height: matchItem.height
            visible: matchVolley3 > -1
            text: matchVolley3
            marker: matchMarker3
            fontPixelSize: matchItem._fontSize
        }
        MatchVolley {
            objectName: "volley4"
            height: matchItem.height
            visible: matchVolley4 > -1
            text: matchVolley4
            marker: matchMarker4
            fontPixelSize: matchItem._fontSize
        }
        MatchVolley {
            objectName: "volley5"
            height: matchItem.height
            visible: matchVolley5 > -1
            text: matchVolley5
            marker: matchMarker5
            fontPixelSize: matchItem._fontSize
        }
    }

    Item {
        id: spot
        anchors.right: scoreText.left
        width: matchItem.height
        height: matchItem.height

        Image {
            objectName: "spotImage"
            anchors.centerIn: parent
            width: Math.round(0.8 * matchItem.height)
            height: width
            sourceSize.width: width
            sourceSize.height: width
            fillMode: Image.PreserveAspectFit
            source: winner ? "qrc:/images/greenspot.png" : "qrc:/images/redspot.png"
        }
    }

    Text {
        id: scoreText
        objectName: "scoreText"
        anchors.right: parent.right
        width: 1.5 * matchItem.height
        height: matchItem.height
        text: score
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: matchItem._fontSize
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
    }
}
