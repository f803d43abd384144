import QtQuick 2.4

// The pages stacked in a column, one in view at a time. A tab calls setSelectedIndex();
// the Up and Down keys that a page does not use turn to the page above or below, and the
// page turned to is announced with selectedIndex() so that the tab list can follow.
Flickable {
    id: pageArea

    signal selectedIndex(int index)

    readonly property int pageHeight: 300

    function setSelectedIndex(index) {
        showPage(index)
    }

    function turnTo(index) {
        showPage(index)
        selectedIndex(index)
    }

    function showPage(index) {
        var pages = [helpPanel, settingPanel, marqueePanel, advertPanel, categoriesPanel]
        slide.stop()
        slide.to = index * pageHeight
        slide.start()
        pages[index].forceActiveFocus()
    }

    width: 650
    height: 300
    contentWidth: width
    contentHeight: 5 * pageHeight
    clip: true
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.StopAtBounds

    // A drag takes over from a page turn under way.
    onMovementStarted: slide.stop()

    NumberAnimation {
        id: slide
        objectName: "pageSlide"
        target: pageArea
        property: "contentY"
        duration: 250
        easing.type: Easing.InOutQuad
    }

    Column {
        width: pageArea.width

        HelpPanel {
            id: helpPanel
            objectName: "helpPanel"
            width: parent.width
            focus: true
            Keys.onDownPressed: pageArea.turnTo(1)
        }
        SettingPanel {
            id: settingPanel
            objectName: "settingPanel"
            width: parent.width
            Keys.onUpPressed: pageArea.turnTo(0)
            Keys.onDownPressed: pageArea.turnTo(2)
        }
        MarqueePanel {
            id: marqueePanel
            objectName: "marqueePanel"
            width: parent.width
            Keys.onUpPressed: pageArea.turnTo(1)
            Keys.onDownPressed: pageArea.turnTo(3)
        }
        AdvertPanel {
            id: advertPanel
            objectName: "advertPanel"
            width: parent.width
            Keys.onUpPressed: pageArea.turnTo(2)
            Keys.onDownPressed: pageArea.turnTo(4)
        }
        CategoriesPanel {
            id: categoriesPanel
            objectName: "categoriesPanel"
            width: parent.width
            Keys.onUpPressed: pageArea.turnTo(3)
        }
    }
}
