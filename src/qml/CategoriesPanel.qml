import QtQuick 2.4

// The categories the board shows: a check box per category seen in the documents received,
// in the order first seen, and a button that ticks them all again. The list may be longer
// than the page: it scrolls, by pointer or following the keyboard focus. Left and Right go
// along the list, Up and Down to the nearest box of the line above or below; Up from the
// first line reaches the button, and Up from the button goes on to the page.
FocusScope {
    id: categoriesPage

    // The box that had the focus last, by name: the boxes are made again whenever a new
    // category arrives, and the focus goes back to the same category.
    property string focusedName: ""

    function box(index) {
        return boxes.itemAt(index)
    }

    // The nearest box, by the centre of its width, in the next line above (step -1) or below
    // (step 1) the box at `index`; null when there is no such line.
    function lineNeighbour(index, step) {
        var here = box(index)
        var centre = here.x + here.width / 2
        var lineY = -1
        var i
        for (i = 0; i < boxes.count; ++i) {
            var y = box(i).y
            if (step < 0 ? y < here.y && (lineY < 0 || y > lineY) : y > here.y && (lineY < 0 || y < lineY))
                lineY = y
        }
        if (lineY < 0)
            return null
        var best = null
        for (i = 0; i < boxes.count; ++i) {
            var candidate = box(i)
            if (candidate.y !== lineY)
                continue
            var distance = Math.abs(candidate.x + candidate.width / 2 - centre)
            if (best === null || distance < Math.abs(best.x + best.width / 2 - centre))
                best = candidate
        }
        return best
    }

    // The box at `index` after an arrow key, or null when the key goes on to the page.
    function moveFrom(index, key) {
        switch (key) {
        case Qt.Key_Left:
            return box(Math.max(index - 1, 0))
        case Qt.Key_Right:
            return box(Math.min(index + 1, boxes.count - 1))
        case Qt.Key_Up:
            return lineNeighbour(index, -1) || showAllButton
        case Qt.Key_Down:
            return lineNeighbour(index, 1)
        }
        return null
    }

    // Scrolls the list so that the item, focus ring included, is in view.
    function reveal(item) {
        var top = item.y + boxFlow.y - 5
        var bottom = item.y + boxFlow.y + item.height + 5
        if (top < categoryArea.contentY)
            categoryArea.contentY = top
        else if (bottom > categoryArea.contentY + categoryArea.height)
            categoryArea.contentY = bottom - categoryArea.height
    }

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

        Text {
            anchors.left: parent.left
            anchors.verticalCenter: showAllButton.verticalCenter
            text: "Catégories affichées :"
            color: "white"
            font.pixelSize: 20
        }

        TButton {
            id: showAllButton
            objectName: "showAllButton"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.topMargin: 5
            focus: true
            text: "Tout afficher"
            onButtonClicked: categoryFilter.showAll()
            onActiveFocusChanged: {
                if (activeFocus)
                    categoriesPage.focusedName = ""
            }
            Keys.onDownPressed: {
                if (boxes.count > 0)
                    categoriesPage.box(0).forceActiveFocus()
            }
        }

        Text {
            objectName: "noCategoryText"
            anchors.top: categoryArea.top
            anchors.topMargin: 10
            visible: boxes.count === 0
            text: "Aucune catégorie reçue pour l'instant"
            color: "white"
            font.pixelSize: 20
        }

        Flickable {
            id: categoryArea
            objectName: "categoryArea"
            anchors.top: showAllButton.bottom
            anchors.topMargin: 5
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            contentWidth: width
            contentHeight: boxFlow.height + 10
            clip: true
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.StopAtBounds
            // A drag that starts on a box scrolls the list instead of ticking the box.
            pressDelay: 150

            Flow {
                id: boxFlow
                objectName: "categoryFlow"
                x: 5
                y: 5
                width: categoryArea.width - 10
                spacing: 10

                Repeater {
                    id: boxes
                    model: categoryFilter.categories

                    TCheckbox {
                        objectName: "categoryCheck" + index
                        text: modelData
                        checked: categoryFilter.hiddenCategories.indexOf(modelData) < 0
                        onCheckboxClicked: categoryFilter.setShown(modelData, !checked)
                        onActiveFocusChanged: {
                            if (activeFocus) {
                                categoriesPage.focusedName = modelData
                                categoriesPage.reveal(this)
                            }
                        }
                        Keys.onPressed: {
                            var next = categoriesPage.moveFrom(index, event.key)
                            if (next) {
                                next.forceActiveFocus()
                                event.accepted = true
                            }
                        }
                    }

                    onItemAdded: {
                        if (item.text === categoriesPage.focusedName)
                            item.focus = true
                    }
                }
            }
        }

        // Tells that the list goes on beyond the page: its length and place, at the right edge.
        Rectangle {
            objectName: "categoryScrollBar"
            anchors.right: categoryArea.right
            width: 4
            radius: 2
            color: "white"
            opacity: 0.6
            visible: categoryArea.contentHeight > categoryArea.height
            y: categoryArea.y + categoryArea.visibleArea.yPosition * categoryArea.height
            height: categoryArea.visibleArea.heightRatio * categoryArea.height
        }
    }
}
