import QtQuick 2.4
import "qrc:/qml"

// Stands in for the application view around the panel: the panel at the bottom left, hidden
// at start, and a key handler that takes every key the panel leaves, as the board does
// (arrows for row height and font size, + and - for the speed, P, Escape, any other key
// toggles the panel). Also holds the `fileDialog` that the advert page asks for.
FocusScope {
    id: appView

    property alias panel: configPanel
    property alias dialog: fileDialog
    property int fullScreenSwitches: 0
    property int escapes: 0

    function togglePanel() {
        if (configPanel.visible) {
            configPanel.visible = false
            configPanel.focus = false
        } else {
            configPanel.visible = true
            configPanel.forceActiveFocus()
        }
    }

    width: 800
    height: 600
    focus: true

    Rectangle {
        anchors.fill: parent
        color: "black"
    }

    MouseArea {
        anchors.fill: parent
        onClicked: appView.togglePanel()
    }

    ConfigPanel {
        id: configPanel
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        width: 800
        height: 300
        visible: false
        onChooseAdvertFile: fileDialog.open()
    }

    QtObject {
        id: fileDialog

        property string filename
        property url fileUrl
        property int openCount: 0

        signal accepted()
        signal rejected()

        function open() {
            openCount++
        }

        onAccepted: {
            filename = fileUrl.toString()
            listModel.setAdvertFile(filename)
        }
    }

    Keys.onPressed: {
        switch (event.key) {
        case Qt.Key_Up:
            listModel.decRowHeight()
            break
        case Qt.Key_Down:
            listModel.incRowHeight()
            break
        case Qt.Key_Left:
            controller.decFontRatio()
            break
        case Qt.Key_Right:
            controller.incFontRatio()
            break
        case Qt.Key_Plus:
            controller.decSpeed()
            break
        case Qt.Key_Minus:
            controller.incSpeed()
            break
        case Qt.Key_Escape:
            escapes++
            break
        case Qt.Key_P:
            fullScreenSwitches++
            break
        default:
            togglePanel()
        }
        event.accepted = true
    }
}
