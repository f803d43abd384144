import QtQuick 2.4

// Title bar: the title at the left, the marquee in the rest of the bar.
Rectangle {
    id: header

    property alias titleText: titleLabel.text
    property alias marqueeText: marquee.marqueeText
    property int fontRatio: 90
    property alias marqueeVisible: marquee.visible

    anchors.top: parent.top
    width: parent.width
    height: 30
    color: "white"

    Text {
        id: titleLabel
        objectName: "titleLabel"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.leftMargin: 10
        height: header.height
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignLeft
        color: "black"
        font.pixelSize: Math.max(1, header.height * header.fontRatio * 0.8 / 100)
    }

    Marquee {
        id: marquee
        objectName: "marquee"
        anchors.left: titleLabel.right
        anchors.leftMargin: 50
        anchors.right: parent.right
        height: header.height
        speed: 150
        fontRatio: header.fontRatio * 0.65
    }
}
