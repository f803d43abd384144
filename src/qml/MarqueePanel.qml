import QtQuick 2.4

// The marquee text of the header bar and whether it scrolls by. Each keystroke in the field
// is passed on at once, so the header follows the typing.
FocusScope {
    id: marqueePage

    height: 300

    Rectangle {
        anchors.fill: parent
        color: "darkslategray"
    }

    TCheckbox {
        id: marqueeCheckbox
        objectName: "marqueeCheckbox"
        x: 40
        y: 20
        focus: true
        text: "Faire défiler ce message :"
        checked: controller.displayMarquee
        onCheckboxClicked: controller.setDisplayMarquee(!controller.displayMarquee)
        KeyNavigation.down: marqueeField
    }

    Rectangle {
        id: fieldFrame
        anchors.top: marqueeCheckbox.bottom
        anchors.topMargin: 20
        anchors.left: parent.left
        anchors.leftMargin: 40
        anchors.right: parent.right
        anchors.rightMargin: 40
        height: marqueeField.height + 20
        radius: 5
        border.width: 2
        border.color: "white"
        color: marqueeField.activeFocus ? "steelblue" : "darkslategray"

        TextInput {
            id: marqueeField
            objectName: "marqueeField"
            anchors.left: parent.left
            anchors.leftMargin: 15
            anchors.right: parent.right
            anchors.rightMargin: 15
            anchors.verticalCenter: parent.verticalCenter
            clip: true
            color: "white"
            selectionColor: "white"
            selectedTextColor: "black"
            font.pixelSize: 20
            text: controller.marquee
            onTextChanged: controller.setMarquee(text)
            KeyNavigation.up: marqueeCheckbox
            // Shift alone has no use here; left to go on, it would reach the board and hide
            // the panel before the capital letter is typed.
            Keys.onPressed: event.accepted = event.key === Qt.Key_Shift
        }

        // Seen from across the room: a thick ring around the field that has the focus.
        Rectangle {
            anchors.fill: parent
            anchors.margins: -5
            radius: parent.radius + 4
            color: "transparent"
            border.width: 4
            border.color: "yellow"
            visible: marqueeField.activeFocus
        }
    }
}
