import QtQuick 2.4
import QtQuick.Window 2.2
import QtQuick.Dialogs 1.0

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
            onChooseAdvertFile: fileDialog.open()
        }
    }

    // Chooses the advert image; opened at the request of the configuration panel's advert page.
    FileDialog {
        id: fileDialog
        objectName: "fileDialog"

        property string filename: ""

        title: "Sélectionnez un fichier"
        folder: shortcuts.home
        selectMultiple: false

        Component.onCompleted: {
            width = rootWindow.width
            height = rootWindow.height
        }
        onAccepted: {
            filename = fileDialog.fileUrls[0].toString()
            listModel.setAdvertFile(filename)
        }
        onRejected: console.log("Canceled")
    }
}
