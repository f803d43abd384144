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

    AppView {
        id: appView
    }

    // Chooses the advert image; opened from the advert page of the configuration panel.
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
