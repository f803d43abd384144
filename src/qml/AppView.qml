import QtQuick 2.4
import QtQuick.Window 2.2
import QtQuick.Controls 1.4

// The board and everything over it, with the operator's keyboard and pointer commands.
FocusScope {
    id: appView

    property int scrollSpeed: controller.speed
    // The binding's first value is no change of speed and brings no notice.
    property bool _started: false

    // The configuration panel asks for the file dialog that chooses the advert image.
    signal chooseAdvertFile()

    anchors.fill: parent
    focus: true

    onScrollSpeedChanged: {
        if (_started)
            toaster.toast("Vitesse: " + Math.round(100000 / scrollSpeed))
    }
    Component.onCompleted: {
        _started = true
        categoryFilter.hiddenCategoriesChanged.connect(rereadStandingSubtitle)
    }
    Component.onDestruction: categoryFilter.hiddenCategoriesChanged.disconnect(rereadStandingSubtitle)

    function toggleConfigPanel() {
        if (configPanel.visible) {
            configPanel.visible = false
            configPanel.focus = false
        } else {
            configPanel.visible = true
            configPanel.focus = true
        }
    }

    function toggleFullScreen() {
        var window = appView.Window.window
        if (!window)
            return
        if (window.visibility === Window.FullScreen)
            window.visibility = Window.Windowed
        else
            window.visibility = Window.FullScreen
    }

    ScrollingList {
        id: scrollingList
        objectName: "scrollingList"
        anchors.fill: parent
        model: listModel
        listRowHeight: listModel.rowHeight
        scroll: listModel.scroll
        listFontRatio: controller.fontRatio
        duration: controller.speed
        positionVisible: controller.positionChecked
        trendVisible: controller.trendChecked
        shiftVisible: controller.progressChecked
        clubVisible: controller.clubChecked
        bannerSpan: listModel.displayAdvert ? listModel.advertLineCount : 0

        // Rows that stand still begin below the header, so the area they have is the
        // list's height less the header's.
        stillTop: header.height

        onRowIndexChanged: listModel.setCurrentRowIndex(rowIndex)
        // The subtitle is hidden while the board stands still and may name a category of an
        // earlier document; when the rows move again it follows the top row at once, even
        // if the top row index is the same as before.
        onScrollChanged: {
            if (scroll)
                listModel.setCurrentRowIndex(rowIndex)
        }
        onHeightChanged: listModel.setScrollAreaHeight(Math.max(0, height - stillTop))
        // The top row starts at 0 without a change to report; reporting it once gives the
        // first category its subtitle from the first pass on.
        Component.onCompleted: {
            listModel.setScrollAreaHeight(Math.max(0, height - stillTop))
            listModel.setCurrentRowIndex(rowIndex)
        }
    }

    Header {
        id: header
        objectName: "header"
        anchors.top: parent.top
        width: parent.width
        height: listModel.rowHeight
        titleText: listModel.title
        marqueeText: controller.marquee
        marqueeVisible: controller.displayMarquee
        fontRatio: controller.fontRatio
        ageText: resultAge.text
        ageAlert: resultAge.alert
        // The header follows the row height, and with it the area left to the rows.
        onHeightChanged: {
            if (appView._started)
                listModel.setScrollAreaHeight(Math.max(0, scrollingList.height - height))
        }
    }

    Subtitle {
        id: subtitleHeader
        objectName: "subtitleHeader"
        anchors.top: header.bottom
        width: parent.width
        height: listModel.rowHeight
        text: listModel.subtitle
        fontRatio: controller.fontRatio
        opacity: 0.8
        // Only while the rows pass under it: a still board shows its category rows itself.
        visible: text !== "" && listModel.scroll && !categoryFilter.nothingShown
    }

    // Every category of the document is unticked in the panel. Centred across, and a third of
    // the way down: clear of the hourglass and the connection message in the middle.
    Text {
        objectName: "noCategoryLine"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.top
        anchors.verticalCenterOffset: parent.height / 3
        visible: categoryFilter.nothingShown
        text: "Aucune catégorie à afficher"
        color: "white"
        font.pixelSize: Math.max(1, listModel.rowHeight * controller.fontRatio / 100)
    }

    // A standing board never moves its top row, so the subtitle is read again once the board
    // has been rebuilt without the categories just unticked.
    // Connected by hand: the handler form of Connections is deprecated in newer Qt and its
    // replacement does not exist in older Qt.
    function rereadStandingSubtitle() {
        if (!listModel.scroll)
            listModel.setCurrentRowIndex(0)
    }

    Toaster {
        id: toaster
        objectName: "toaster"
    }

    BusyIndicator {
        id: hourglass
        objectName: "hourglass"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.verticalCenter
        anchors.bottomMargin: 25
        visible: controller.busy
        running: visible
    }

    MessageBox {
        id: messageBox
        objectName: "messageBox"
        text: controller.message
    }

    MouseArea {
        anchors.fill: parent
        onClicked: appView.toggleConfigPanel()
    }

    ConfigPanel {
        id: configPanel
        objectName: "configPanel"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        width: 800
        height: 300
        visible: false
        onChooseAdvertFile: appView.chooseAdvertFile()
    }

    Rectangle {
        id: escCheck
        objectName: "escCheck"
        anchors.bottom: parent.verticalCenter
        width: parent.width
        height: escText.height + 20
        visible: false
        color: "red"

        Text {
            id: escText
            anchors.centerIn: parent
            width: parent.width
            text: "Appuyez sur Echap (Esc) pour quitter"
            color: "yellow"
            font.pixelSize: 30
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    Keys.onPressed: {
        event.accepted = true
        if (escCheck.visible && event.key !== Qt.Key_Escape) {
            escCheck.visible = false
            return
        }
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
            if (escCheck.visible)
                controller.quit()
            else
                escCheck.visible = true
            break
        case Qt.Key_P:
            toggleFullScreen()
            break
        default:
            toggleConfigPanel()
        }
    }
}
