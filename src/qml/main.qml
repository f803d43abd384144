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
    // so that the board without one draws exactly as before.
    AppView {
        id: appView
        objectName: "appView"
        anchors.leftMargin: Math.round(rootWindow.width * controller.screenMargin / 100)
        anchors.rightMargin: anchors.leftMargin
        anchors.topMargin: Math.round(rootWindow.height * controller.screenMargin / 100)
        anchors.bottomMargin: anchors.topMargin
        clip: controller.screenMargin > 0
        onChooseAdvertFile: fileDialog.open()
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
