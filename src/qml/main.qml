import QtQuick 2.4
import QtQuick.Window 2.2

// First window: black, 800 x 600; a close request becomes a request to quit.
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
}
