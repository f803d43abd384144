import QtQuick 2.4

// One label of the panel's tab list; the list sets its width and marks the current tab.
Item {
    id: tab

    property alias text: label.text

    signal tabClicked()

    implicitWidth: label.implicitWidth + 20
    height: label.height + 20

    Text {
        id: label
        anchors.centerIn: parent
        text: "Default"
        color: "white"
        font.pixelSize: 20
    }

    MouseArea {
        anchors.fill: parent
        onPressed: tab.tabClicked()
    }
}
