import QtQuick 2.4

// The advert banner: shown or not, its height in rows, and its image, chosen in a file
// dialog that the page asks for with chooseFile().
FocusScope {
    id: advertPage

    signal chooseFile()

    height: 300

    Rectangle {
        anchors.fill: parent
        color: "darkslategray"
    }

    Item {
        id: content
        anchors.fill: parent
        anchors.topMargin: 10
        anchors.leftMargin: 40
        anchors.rightMargin: 40
        // Clear of the status bar that the panel draws over the bottom of the page.
        anchors.bottomMargin: 50

        TCheckbox {
            id: advertCheckbox
            objectName: "advertCheckbox"
            focus: true
            text: "Afficher ce bandeau d'annonce à chaque boucle :"
            checked: listModel.displayAdvert
            onCheckboxClicked: listModel.setDisplayAdvert(!listModel.displayAdvert)
            KeyNavigation.down: heightRow.minusButton
        }

        TStepper {
            id: heightRow
            anchors.top: advertCheckbox.bottom
            anchors.topMargin: 10
            name: "adHeight"
            label: "Hauteur :"
            valueText: listModel.advertLineCount + " lignes"
            minusUp: advertCheckbox
            plusUp: advertCheckbox
            minusDown: chooseButton
            plusDown: chooseButton
            onDecreased: listModel.decAdvertLineCount()
            onIncreased: listModel.incAdvertLineCount()
        }

        Item {
            id: imageRow
            anchors.top: heightRow.bottom
            anchors.topMargin: 10
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right

            Image {
                id: preview
                objectName: "advertPreview"
                anchors.left: parent.left
                anchors.right: chooseButton.left
                anchors.rightMargin: 20
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                fillMode: Image.PreserveAspectFit
                horizontalAlignment: Image.AlignLeft
                asynchronous: true
                source: listModel.advertFile !== "" ? listModel.advertFile : "qrc:/images/adbanner.png"
            }

            TButton {
                id: chooseButton
                objectName: "chooseButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: "Choisir une image..."
                onButtonClicked: advertPage.chooseFile()
                KeyNavigation.up: heightRow.plusButton
            }
        }
    }
}
