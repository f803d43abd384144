import QtQuick 2.4
import QtQuick.Dialogs 1.0

// Chooses the advert image. The main window builds it the first time it is asked for.
FileDialog {
    id: fileDialog
    objectName: "fileDialog"

    property string filename: ""

    title: "Sélectionnez un fichier"
    folder: shortcuts.home
    selectMultiple: false

    onAccepted: {
        filename = fileDialog.fileUrls[0].toString()
        listModel.setAdvertFile(filename)
    }
    onRejected: console.log("Canceled")
}
