import QtQuick 2.4

// A setting stepped with two buttons: its label, a minus button, the value, a plus button.
// The owner shows the model's value in `valueText` and answers decreased() and increased()
// by calling the model. Left and Right move between the two buttons; the owner sets where Up
// and Down lead from each of them.
Row {
    id: stepper

    property string label
    property string valueText
    // Names the buttons and the value for tests and tools: name + "Minus", "Value", "Plus".
    property string name
    property int labelWidth: -1
    property int valueWidth: -1
    // Texts drawn over the button images ("-", "+"), none by default.
    property string minusText
    property string plusText
    // The page's initial focus.
    property bool initialFocus: false
    property Item minusUp: null
    property Item minusDown: null
    property Item plusUp: null
    property Item plusDown: null
    readonly property alias minusButton: minus
    readonly property alias plusButton: plus

    signal decreased()
    signal increased()

    spacing: 30

    Text {
        width: stepper.labelWidth >= 0 ? stepper.labelWidth : implicitWidth
        anchors.verticalCenter: parent.verticalCenter
        text: stepper.label
        color: "white"
        font.pixelSize: 20
    }
    TButton {
        id: minus
        objectName: stepper.name + "Minus"
        width: 100
        focus: stepper.initialFocus
        text: stepper.minusText
        sourceNormal: "qrc:/images/minus-white.png"
        sourcePressed: "qrc:/images/minus-black.png"
        onButtonClicked: stepper.decreased()
        KeyNavigation.left: minus
        KeyNavigation.right: plus
        KeyNavigation.up: stepper.minusUp
        KeyNavigation.down: stepper.minusDown
    }
    Text {
        objectName: stepper.name + "Value"
        width: stepper.valueWidth >= 0 ? stepper.valueWidth : implicitWidth
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignHCenter
        text: stepper.valueText
        color: "white"
        font.pixelSize: 20
    }
    TButton {
        id: plus
        objectName: stepper.name + "Plus"
        width: 100
        text: stepper.plusText
        sourceNormal: "qrc:/images/plus-white.png"
        sourcePressed: "qrc:/images/plus-black.png"
        onButtonClicked: stepper.increased()
        KeyNavigation.left: minus
        KeyNavigation.right: plus
        KeyNavigation.up: stepper.plusUp
        KeyNavigation.down: stepper.plusDown
    }
}
