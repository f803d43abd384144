import QtQuick 2.4
import QtQuick.Window 2.2

// The board's window. It never closes by itself: a close request becomes a request to quit,
// which ends the program through the server link.
Window {
    id: rootWindow

    visible: true
    width: 800
    height: 600
    color: "black"

    onClosing: {
        close.accepted = false
        controller.quit()
    }

    // Everything the board draws, inset by the screen margin on each side for TVs that crop
    // the picture's edges; the window's black shows in the margin. Clipped only with a margin,
    // so that the board without one draws exactly as before. The size is set in one binding
    // rather than by four anchor margins, so that the list is resized once, not once per edge.
    Item {
        id: screenArea
        objectName: "screenArea"

        readonly property int insetX: Math.round(parent.width * controller.screenMargin / 100)
        readonly property int insetY: Math.round(parent.height * controller.screenMargin / 100)

        x: insetX
        y: insetY
        width: parent.width - 2 * insetX
        height: parent.height - 2 * insetY
        clip: controller.screenMargin > 0

        AppView {
            id: appView
            onChooseAdvertFile: rootWindow.advertFileDialog().open()
        }
    }

    // The file dialog that chooses the advert image, built the first time it is asked for
    // (then kept): the dialog module and its default dialog would otherwise cost every start
    // about 6 MB and 150 ms for a dialog that is seldom opened.
    Loader {
        id: fileDialogLoader
        objectName: "fileDialogLoader"
        active: false
        source: "AdvertFileDialog.qml"
        onLoaded: {
            item.width = rootWindow.width
            item.height = rootWindow.height
        }
    }

    function advertFileDialog() {
        fileDialogLoader.active = true
        return fileDialogLoader.item
    }
}
