import QtQuick 2.4

// The operator's control surface: tabs on the left, the pages beside them, the connection
// status at the bottom. It stores nothing; every value comes from controller and listModel.
// Each page remembers its last focused control, and the panel the page that had the focus.
FocusScope {
    id: configPanel

    objectName: "configPanel"

    Rectangle {
        anchors.fill: parent
        color: "black"
    }

    ListView {
        id: tabList
        objectName: "tabList"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: statusBar.top
        width: 150
        // Takes the pointer, but the tabs have nothing to scroll.
        boundsBehavior: Flickable.StopAtBounds
        highlightMoveDuration: 250
        model: ["Aide", "Réglage", "Message", "Annonce", "Catégories"]
        highlight: Rectangle {
            color: "darkslategray"
        }
        delegate: TTab {
            width: ListView.view.width
            text: modelData
            onTabClicked: {
                tabList.currentIndex = index
                pageArea.setSelectedIndex(index)
            }
        }
    }

    FlickablePanel {
        id: pageArea
        objectName: "pageArea"
        anchors.left: tabList.right
        anchors.top: parent.top
        onSelectedIndex: tabList.currentIndex = index
    }

    Rectangle {
        id: statusBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: statusText.height + 20
        color: "white"

        Text {
            id: statusText
            objectName: "statusText"
            anchors.centerIn: parent
            width: parent.width - 20
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: controller.status
            color: "black"
            font.pixelSize: 20
        }
    }

    // The arrow keys belong to the panel, not to the board behind it; other keys that no
    // control takes (+, -, P ...) go on to the board.
    Keys.onPressed: {
        switch (event.key) {
        case Qt.Key_Up:
        case Qt.Key_Down:
        case Qt.Key_Left:
        case Qt.Key_Right:
            event.accepted = true
            break
        case Qt.Key_Escape:
            configPanel.focus = false
            configPanel.visible = false
            event.accepted = true
            break
        default:
            event.accepted = false
        }
    }
}
