import QtQuick 2.4

// Check box that never changes its own tick: the owner binds `checked` to a model property
// and answers checkboxClicked() by calling the model's setter with the opposite value, so the
// tick always shows what the model holds.
Rectangle {
    id: checkbox

    property alias text: label.text
    property bool checked: false

    signal checkboxClicked()

    implicitWidth: label.implicitWidth + 50
    implicitHeight: label.implicitHeight + 20
    radius: 5
    color: activeFocus ? "steelblue" : "darkslategray"

    Rectangle {
        id: box
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        color: "transparent"
        border.width: 2
        border.color: "white"
    }

    Image {
        id: tick
        objectName: "tick"
        x: 10
        y: 5
        height: parent.height * 0.6
        fillMode: Image.PreserveAspectFit
        source: "qrc:/images/tick.png"
        visible: checkbox.checked
    }

    Text {
        id: label
        y: 10
        anchors.right: parent.right
        anchors.rightMargin: 10
        text: "Default"
        // Category names come from the documents received.
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 20
    }

    // Seen from across the room: a thick ring around the control that has the focus.
    Rectangle {
        anchors.fill: parent
        anchors.margins: -5
        radius: checkbox.radius + 4
        color: "transparent"
        border.width: 4
        border.color: "yellow"
        visible: checkbox.activeFocus
    }

    MouseArea {
        anchors.fill: parent
        onPressed: {
            checkbox.checkboxClicked()
            checkbox.forceActiveFocus()
        }
    }

    Keys.onReturnPressed: checkboxClicked()
    Keys.onEnterPressed: checkboxClicked()
    Keys.onSpacePressed: checkboxClicked()
}
