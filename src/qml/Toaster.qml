import QtQuick 2.4

// A short notice across the screen that fades away by itself.
Rectangle {
    id: toasterRoot

    anchors.bottom: parent.verticalCenter
    width: parent.width
    height: toastText.height + 20
    visible: false
    color: "white"

    function toast(text) {
        if (opacityAnim.running)
            opacityAnim.stop()
        toastText.text = text
        visible = true
        toasterTimer.start()
    }

    Text {
        id: toastText
        objectName: "toastText"
        anchors.centerIn: parent
        width: toasterRoot.width
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: "black"
        font.pixelSize: 30
    }

    Timer {
        id: toasterTimer
        interval: 200
        onTriggered: opacityAnim.start()
    }

    NumberAnimation {
        id: opacityAnim
        target: toasterRoot
        property: "opacity"
        from: 1
        to: 0
        duration: 200
        easing.type: Easing.Linear
        onStopped: {
            toasterRoot.visible = false
            toasterRoot.opacity = 1
        }
    }
}
