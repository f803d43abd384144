import QtQuick 2.4

// Scroll speed, row height, font size and the optional columns of the ranking rows. Every
// value shown is bound to the model; every control calls the model. Up and Down keys that no
// control uses are left to the page area, which pages with them.
FocusScope {
    id: settingPage

    height: 300

    Rectangle {
        anchors.fill: parent
        color: "darkslategray"
    }

    Column {
        x: 40
        y: 20
        spacing: 15

        Row {
            spacing: 30

            Text {
                width: 240
                anchors.verticalCenter: parent.verticalCenter
                text: "Vitesse de défilement :"
                color: "white"
                font.pixelSize: 20
            }
            TButton {
                id: speedMinus
                objectName: "speedMinus"
                width: 100
                focus: true
                sourceNormal: "qrc:/images/minus-white.png"
                sourcePressed: "qrc:/images/minus-black.png"
                // A longer step is a slower board.
                onButtonClicked: controller.incSpeed()
                KeyNavigation.left: speedMinus
                KeyNavigation.right: speedPlus
                KeyNavigation.down: heightMinus
            }
            Text {
                objectName: "speedValue"
                width: 30
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignHCenter
                text: Math.round(100000 / controller.speed)
                color: "white"
                font.pixelSize: 20
            }
            TButton {
                id: speedPlus
                objectName: "speedPlus"
                width: 100
                sourceNormal: "qrc:/images/plus-white.png"
                sourcePressed: "qrc:/images/plus-black.png"
                onButtonClicked: controller.decSpeed()
                KeyNavigation.left: speedMinus
                KeyNavigation.right: speedPlus
                KeyNavigation.down: heightPlus
            }
        }

        Row {
            spacing: 30

            Text {
                width: 240
                anchors.verticalCenter: parent.verticalCenter
                text: "Hauteur des lignes :"
                color: "white"
                font.pixelSize: 20
            }
            TButton {
                id: heightMinus
                objectName: "heightMinus"
                width: 100
                text: "-"
                sourceNormal: "qrc:/images/minus-white.png"
                sourcePressed: "qrc:/images/minus-black.png"
                onButtonClicked: listModel.decRowHeight()
                KeyNavigation.left: heightMinus
                KeyNavigation.right: heightPlus
                KeyNavigation.up: speedMinus
                KeyNavigation.down: fontMinus
            }
            Text {
                objectName: "heightValue"
                width: 30
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignHCenter
                text: listModel.rowHeight
                color: "white"
                font.pixelSize: 20
            }
            TButton {
                id: heightPlus
                objectName: "heightPlus"
                width: 100
                text: "+"
                sourceNormal: "qrc:/images/plus-white.png"
                sourcePressed: "qrc:/images/plus-black.png"
                onButtonClicked: listModel.incRowHeight()
                KeyNavigation.left: heightMinus
                KeyNavigation.right: heightPlus
                KeyNavigation.up: speedPlus
                KeyNavigation.down: fontPlus
            }
        }

        Row {
            spacing: 30

            Text {
                width: 240
                anchors.verticalCenter: parent.verticalCenter
                text: "Taille de police :"
                color: "white"
                font.pixelSize: 20
            }
            TButton {
                id: fontMinus
                objectName: "fontMinus"
                width: 100
                text: "-"
                sourceNormal: "qrc:/images/minus-white.png"
                sourcePressed: "qrc:/images/minus-black.png"
                onButtonClicked: controller.decFontRatio()
                KeyNavigation.left: fontMinus
                KeyNavigation.right: fontPlus
                KeyNavigation.up: heightMinus
                KeyNavigation.down: trendCheck
            }
            Text {
                objectName: "fontValue"
                width: 30
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignHCenter
                text: controller.fontRatio + "%"
                color: "white"
                font.pixelSize: 20
            }
            TButton {
                id: fontPlus
                objectName: "fontPlus"
                width: 100
                text: "+"
                sourceNormal: "qrc:/images/plus-white.png"
                sourcePressed: "qrc:/images/plus-black.png"
                onButtonClicked: controller.incFontRatio()
                KeyNavigation.left: fontMinus
                KeyNavigation.right: fontPlus
                KeyNavigation.up: heightPlus
                KeyNavigation.down: positionCheck
            }
        }

        Row {
            // 40 apart when the labels leave room for it, closer rather than cut off at the
            // page's right edge.
            spacing: Math.max(10, Math.min(40, (settingPage.width - 60 - progressCheck.width
                - trendCheck.width - positionCheck.width - clubCheck.width) / 3))

            TCheckbox {
                id: progressCheck
                objectName: "progressCheck"
                text: "Progression"
                checked: controller.progressChecked
                onCheckboxClicked: controller.setProgressChecked(!controller.progressChecked)
                KeyNavigation.left: clubCheck
                KeyNavigation.right: trendCheck
                KeyNavigation.up: fontMinus
            }
            TCheckbox {
                id: trendCheck
                objectName: "trendCheck"
                text: "Smileys"
                checked: controller.trendChecked
                onCheckboxClicked: controller.setTrendChecked(!controller.trendChecked)
                KeyNavigation.left: progressCheck
                KeyNavigation.right: positionCheck
                KeyNavigation.up: fontMinus
            }
            TCheckbox {
                id: positionCheck
                objectName: "positionCheck"
                text: "Position"
                checked: controller.positionChecked
                onCheckboxClicked: controller.setPositionChecked(!controller.positionChecked)
                KeyNavigation.left: trendCheck
                KeyNavigation.right: clubCheck
                KeyNavigation.up: fontPlus
            }
            TCheckbox {
                id: clubCheck
                objectName: "clubCheck"
                text: "Club"
                checked: controller.clubChecked
                onCheckboxClicked: controller.setClubChecked(!controller.clubChecked)
                KeyNavigation.left: positionCheck
                KeyNavigation.right: progressCheck
                KeyNavigation.up: fontPlus
            }
        }
    }
}
