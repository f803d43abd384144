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
        // Decoding at the drawn height keeps the aspect ratio and spares memory for large photos.
        sourceSize.height: Math.max(1, span * advertItem.height)
        source: location === "" ? "qrc:/images/adbanner.png" : location
    }
}
