import QtQuick 2.4

// The advert banner, centred on its own row and span rows high: it reaches over the blank
// rows that surround the advert row. The grey band shows only while no image is drawn.
Rectangle {
    id: advertItem

    height: 30
    color: bannerImage.status === Image.Ready ? "transparent" : "grey"

    Image {
        id: bannerImage
        objectName: "bannerImage"
        anchors.centerIn: parent
        height: span * advertItem.height
        width: implicitHeight > 0 ? implicitWidth * height / implicitHeight : 0
        // Large photos are decoded at the drawn height (smaller images are never enlarged
        // this way, the scene graph scales them up instead).
        sourceSize.height: Math.max(1, height)
        source: location === "" ? "qrc:/images/adbanner.png" : location
    }
}
