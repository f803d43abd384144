import QtQuick 2.4

// Push button that acts on the press, not on the release: a held Return key repeats the
// action with every automatic repeat of the key.
Rectangle {
    id: button

    property alias text: label.text
    property alias horizontalAlignment: label.horizontalAlignment
    property url sourceNormal
    property url sourcePressed
    readonly property bool pressed: _pressed

    signal buttonClicked()

    property bool _pressed: false

    function press() {
        _pressed = true
        buttonClicked()
    }

    implicitWidth: label.implicitWidth + 30
    implicitHeight: label.implicitHeight + 20
    radius: 5
    border.width: 2
    border.color: "white"
    color: _pressed ? "white" : (activeFocus ? "steelblue" : "darkslategray")

    Image {
        anchors.centerIn: parent
        height: parent.height / 2
        fillMode: Image.PreserveAspectFit
        source: button._pressed ? button.sourcePressed : button.sourceNormal
    }

    Text {
        id: label
        anchors.fill: parent
        anchors.leftMargin: 15
        anchors.rightMargin: 15
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: button._pressed ? "black" : "white"
        font.pixelSize: 20
    }

    // Seen from across the room: a thick ring around the control that has the focus.
    Rectangle {
        anchors.fill: parent
        anchors.margins: -5
        radius: button.radius + 4
        color: "transparent"
        border.width: 4
        border.color: "yellow"
        visible: button.activeFocus
    }

    MouseArea {
        anchors.fill: parent
        onPressed: {
            button.forceActiveFocus()
            button.press()
        }
        onReleased: button._pressed = false
        onCanceled: button._pressed = false
    }

    Keys.onReturnPressed: press()
    Keys.onEnterPressed: press()
    Keys.onSpacePressed: press()
    Keys.onReleased: {
        _pressed = false
        event.accepted = false
    }
}
