import QtQuick 2.4
import QtQuick.Window 2.2

// Scroll speed, row height, font size, the optional columns of the ranking rows, the screen
// margin, the age of the results shown in the header and the lock on the server. Every value
// shown is bound to the model; every control calls the model. Up and Down keys that no
// control uses are left to the page area, which pages with them.
// The rows are taller than the part of the page above the status bar: they scroll so that the
// focused control is in view, and the arrows at the right edge scroll them for a pointer.
FocusScope {
    id: settingPage

    // The server lock (`serverLock` when the program has one); the lock button shows only
    // with one.
    property var lock: typeof serverLock !== "undefined" ? serverLock : null

    readonly property Item focusedItem: Window.activeFocusItem

    // Scrolls the rows so that `item`, one of them, is in view with some room around it.
    function reveal(item) {
        var inside = false
        for (var parentItem = item; parentItem; parentItem = parentItem.parent) {
            if (parentItem === rowColumn) {
                inside = true
                break
            }
        }
        if (!inside)
            return
        var top = item.mapToItem(rowColumn, 0, 0).y + rowColumn.y - 20
        var bottom = top + item.height + 40
        if (top < rows.contentY)
            rows.contentY = Math.max(0, top)
        else if (bottom > rows.contentY + rows.height)
            rows.contentY = Math.min(rows.contentHeight - rows.height, bottom - rows.height)
    }

    height: 300

    onFocusedItemChanged: if (focusedItem) reveal(focusedItem)

    Rectangle {
        anchors.fill: parent
        color: "darkslategray"
    }

    Flickable {
        id: rows
        objectName: "settingRows"
        anchors.fill: parent
        // Clear of the status bar that the panel draws over the bottom of the page.
        anchors.bottomMargin: 50
        contentWidth: width
        contentHeight: rowColumn.y + rowColumn.height + 20
        clip: true
        // A drag on the page turns the pages, as on the other pages.
        interactive: false

        Column {
            id: rowColumn
            x: 40
            y: 20
            spacing: 15

            TStepper {
                id: speedRow
                name: "speed"
                label: "Vitesse de défilement :"
                labelWidth: 240
                valueWidth: 30
                valueText: Math.round(100000 / controller.speed)
                initialFocus: true
                minusDown: heightRow.minusButton
                plusDown: heightRow.plusButton
                // A longer step is a slower board.
                onDecreased: controller.incSpeed()
                onIncreased: controller.decSpeed()
            }

            TStepper {
                id: heightRow
                name: "height"
                label: "Hauteur des lignes :"
                labelWidth: 240
                valueWidth: 30
                valueText: listModel.rowHeight
                minusText: "-"
                plusText: "+"
                minusUp: speedRow.minusButton
                plusUp: speedRow.plusButton
                minusDown: fontRow.minusButton
                plusDown: fontRow.plusButton
                onDecreased: listModel.decRowHeight()
                onIncreased: listModel.incRowHeight()
            }

            TStepper {
                id: fontRow
                name: "font"
                label: "Taille de police :"
                labelWidth: 240
                valueWidth: 30
                valueText: controller.fontRatio + "%"
                minusText: "-"
                plusText: "+"
                minusUp: heightRow.minusButton
                plusUp: heightRow.plusButton
                minusDown: trendCheck
                plusDown: positionCheck
                onDecreased: controller.decFontRatio()
                onIncreased: controller.incFontRatio()
            }

            Row {
                // 40 apart when the labels leave room for it, closer rather than under the
                // scroll arrows at the page's right edge.
                spacing: Math.max(10, Math.min(40, (settingPage.width - 100 - progressCheck.width
                    - trendCheck.width - positionCheck.width - clubCheck.width) / 3))

                TCheckbox {
                    id: progressCheck
                    objectName: "progressCheck"
                    text: "Progression"
                    checked: controller.progressChecked
                    onCheckboxClicked: controller.setProgressChecked(!controller.progressChecked)
                    KeyNavigation.left: clubCheck
                    KeyNavigation.right: trendCheck
                    KeyNavigation.up: fontRow.minusButton
                    KeyNavigation.down: marginRow.minusButton
                }
                TCheckbox {
                    id: trendCheck
                    objectName: "trendCheck"
                    text: "Smileys"
                    checked: controller.trendChecked
                    onCheckboxClicked: controller.setTrendChecked(!controller.trendChecked)
                    KeyNavigation.left: progressCheck
                    KeyNavigation.right: positionCheck
                    KeyNavigation.up: fontRow.minusButton
                    KeyNavigation.down: marginRow.minusButton
                }
                TCheckbox {
                    id: positionCheck
                    objectName: "positionCheck"
                    text: "Position"
                    checked: controller.positionChecked
                    onCheckboxClicked: controller.setPositionChecked(!controller.positionChecked)
                    KeyNavigation.left: trendCheck
                    KeyNavigation.right: clubCheck
                    KeyNavigation.up: fontRow.plusButton
                    KeyNavigation.down: marginRow.plusButton
                }
                TCheckbox {
                    id: clubCheck
                    objectName: "clubCheck"
                    text: "Club"
                    checked: controller.clubChecked
                    onCheckboxClicked: controller.setClubChecked(!controller.clubChecked)
                    KeyNavigation.left: positionCheck
                    KeyNavigation.right: progressCheck
                    KeyNavigation.up: fontRow.plusButton
                    KeyNavigation.down: marginRow.plusButton
                }
            }

            TStepper {
                id: marginRow
                name: "margin"
                label: "Marge d'écran :"
                labelWidth: 240
                valueWidth: 30
                valueText: controller.screenMargin + " %"
                minusUp: trendCheck
                plusUp: positionCheck
                minusDown: alertRow.minusButton
                plusDown: alertRow.plusButton
                onDecreased: controller.decScreenMargin()
                onIncreased: controller.incScreenMargin()
            }

            TStepper {
                id: alertRow
                name: "alert"
                label: "Alerte après :"
                labelWidth: 240
                valueWidth: 30
                valueText: controller.alertAfter + " min"
                minusUp: marginRow.minusButton
                plusUp: marginRow.plusButton
                minusDown: timeCheck
                plusDown: lockButton.offered ? lockButton : timeCheck
                onDecreased: controller.decAlertAfter()
                onIncreased: controller.incAlertAfter()
            }

            Row {
                spacing: 40

                TCheckbox {
                    id: timeCheck
                    objectName: "timeCheck"
                    text: "Heure"
                    checked: controller.showUpdateTime
                    onCheckboxClicked: controller.setShowUpdateTime(!controller.showUpdateTime)
                    KeyNavigation.left: timeCheck
                    KeyNavigation.right: lockButton.offered ? lockButton : timeCheck
                    KeyNavigation.up: alertRow.minusButton
                }
                TButton {
                    id: lockButton
                    objectName: "lockButton"
                    // Apart from `visible`, which also follows the panel's own showing and hiding.
                    readonly property bool offered: settingPage.lock !== null
                                                    && (settingPage.lock.locked || settingPage.lock.available)
                    visible: offered
                    text: settingPage.lock !== null && settingPage.lock.locked ? "Déverrouiller"
                                                                                : "Verrouiller sur ce serveur"
                    onButtonClicked: {
                        if (settingPage.lock.locked)
                            settingPage.lock.unlock()
                        else
                            settingPage.lock.lock()
                    }
                    // Hidden while it has the focus (the link dropped): the check box beside
                    // it takes the focus, rather than nothing on the page.
                    onOfferedChanged: {
                        if (!offered && (focus || settingPage.focusedItem === settingPage))
                            timeCheck.focus = true
                    }
                    KeyNavigation.left: timeCheck
                    KeyNavigation.right: lockButton
                    KeyNavigation.up: alertRow.plusButton
                }
            }
        }
    }

    ScrollArrows {
        objectName: "settingArrows"
        anchors.right: parent.right
        anchors.rightMargin: 5
        anchors.top: rows.top
        anchors.bottom: rows.bottom
        view: rows
    }
}
