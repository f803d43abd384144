import QtQuick 2.5

// A line of text that stands still when it fits and otherwise scrolls left endlessly. The
// scrolling text is drawn twice, so moving it by half its width loops without a seam.
Item {
    id: marquee

    property int fontRatio: 90
    property int speed: 100
    property string marqueeText: "Default QML text for marquee"
    property string processedText: marqueeText + " --- " + marqueeText + " --- "

    clip: true

    function checkIfScrollNeeded() {
        if (marqueeText === "" || !hiddenText.truncated) {
            processedText = marqueeText
            textScroller.stop()
            textElement.x = 0
        } else {
            processedText = marqueeText + " --- " + marqueeText + " --- "
            textScroller.restart()
        }
    }

    Text {
        id: textElement
        objectName: "textElement"
        height: marquee.height
        text: marquee.processedText
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        color: "black"
        font.pixelSize: Math.max(1, marquee.height * marquee.fontRatio / 100)
    }

    // Only measures whether the text fits.
    Text {
        id: hiddenText
        visible: false
        width: marquee.width
        height: marquee.height
        text: marquee.marqueeText
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: textElement.font.pixelSize

        Component.onCompleted: marquee.checkIfScrollNeeded()
        onTextChanged: marquee.checkIfScrollNeeded()
        onFontChanged: marquee.checkIfScrollNeeded()
        onWidthChanged: marquee.checkIfScrollNeeded()
        onTruncatedChanged: marquee.checkIfScrollNeeded()
    }

    NumberAnimation {
        id: textScroller
        objectName: "textScroller"
        target: textElement
        property: "x"
        from: 0
        to: -textElement.contentWidth / 2
        duration: textElement.contentWidth / marquee.speed * 1000
        loops: Animation.Infinite
    }
}
