import QtQuick 2.4

// The advert banner: shown or not, its height in rows, and its image, chosen in the main
// window's file dialog (`fileDialog`).
FocusScope {
    id: advertPage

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
            KeyNavigation.down: adHeightMinus
        }

        Row {
            id: heightRow
            anchors.top: advertCheckbox.bottom
            anchors.topMargin: 10
            spacing: 30

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Hauteur :"
                color: "white"
                font.pixelSize: 20
            }
            TButton {
                id: adHeightMinus
                objectName: "adHeightMinus"
                width: 100
                sourceNormal: "qrc:/images/minus-white.png"
                sourcePressed: "qrc:/images/minus-black.png"
                onButtonClicked: listModel.decAdvertLineCount()
                KeyNavigation.left: adHeightMinus
                KeyNavigation.right: adHeightPlus
                KeyNavigation.up: advertCheckbox
                KeyNavigation.down: chooseButton
            }
            Text {
                objectName: "adHeightValue"
                anchors.verticalCenter: parent.verticalCenter
                text: listModel.advertLineCount + " lignes"
                color: "white"
                font.pixelSize: 20
            }
            TButton {
                id: adHeightPlus
                objectName: "adHeightPlus"
                width: 100
                sourceNormal: "qrc:/images/plus-white.png"
                sourcePressed: "qrc:/images/plus-black.png"
                onButtonClicked: listModel.incAdvertLineCount()
                KeyNavigation.left: adHeightMinus
                KeyNavigation.right: adHeightPlus
                KeyNavigation.up: advertCheckbox
                KeyNavigation.down: chooseButton
            }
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
                onButtonClicked: fileDialog.open()
                KeyNavigation.up: adHeightPlus
            }
        }
    }
}
