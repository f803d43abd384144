import QtQuick 2.4

// Title bar: the title at the left, the marquee in the rest of the bar, and at the right end,
// when there is one, what is known of the age of the results.
Rectangle {
    id: header

    property alias titleText: titleLabel.text
    property alias marqueeText: marquee.marqueeText
    property int fontRatio: 90
    property alias marqueeVisible: marquee.visible
    // "Résultats de 14:32" when the results are old (`ageAlert`), "Mis à jour à 14:32"
    // otherwise; nothing when empty.
    property string ageText
    property bool ageAlert: false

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
        // Ends where the age begins: the marquee's text keeps its start in view.
        anchors.right: ageBox.visible ? ageBox.left : parent.right
        anchors.rightMargin: ageBox.visible ? 10 : 0
        height: header.height
        speed: 150
        fontRatio: header.fontRatio * 0.65
    }

    // On the white bar, white type needs a dark ground: old results in black on orange, the
    // update time in small white type on black.
    Rectangle {
        id: ageBox
        objectName: "ageBox"
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        // Never over the title, however long it is: the text is shortened instead.
        width: Math.max(0, Math.min(ageLabel.implicitWidth + 2 * radius,
                                    header.width - anchors.rightMargin - titleLabel.x - titleLabel.width - 20))
        height: header.height - 6
        radius: Math.round(height / 4)
        color: header.ageAlert ? "darkorange" : "black"
        visible: header.ageText !== ""

        Text {
            id: ageLabel
            objectName: "ageLabel"
            anchors.fill: parent
            anchors.leftMargin: ageBox.radius
            anchors.rightMargin: ageBox.radius
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: header.ageText
            color: header.ageAlert ? "black" : "white"
            font.bold: header.ageAlert
            font.pixelSize: Math.max(1, header.height * header.fontRatio
                                     * (header.ageAlert ? 0.65 : 0.45) / 100)
        }
    }
}
