import QtQuick 2.4
import QtTest 1.0
import "qrc:/qml"

// Header, marquee, subtitle, message box and toaster on explicit values.
TestCase {
    id: testCase
    name: "Bars"
    when: windowShown
    visible: true
    width: 800
    height: 600

    Component {
        id: marqueeComponent
        Marquee {
            width: 400
            height: 40
            fontRatio: 60
            speed: 150
        }
    }

    Component {
        id: stageComponent
        Item {
            width: 800
            height: 600
            Header { objectName: "header"; height: 40 }
            MessageBox { objectName: "messageBox" }
            Toaster { objectName: "toaster" }
            Subtitle { objectName: "subtitle"; y: 40; width: 800; height: 40 }
        }
    }

    function textOf(marquee) {
        return findChild(marquee, "textElement")
    }

    function test_marquee_data() {
        return [
            { tag: "fits: drawn once, standing still", text: "Bienvenue", scrolls: false },
            { tag: "empty: nothing drawn", text: "", scrolls: false },
            { tag: "too long: drawn twice, scrolling", scrolls: true,
              text: "Retrouvez les résultats en direct sur internet à l'adresse: live.example" },
        ]
    }

    function test_marquee(data) {
        var marquee = createTemporaryObject(marqueeComponent, testCase, { marqueeText: data.text })
        var text = textOf(marquee)
        compare(marquee.clip, true)
        if (data.scrolls) {
            compare(marquee.processedText, data.text + " --- " + data.text + " --- ")
            compare(text.text, marquee.processedText)
            tryVerify(function() { return text.x < -5 }, 3000, "the text moves left")
            verify(text.x >= -text.contentWidth / 2)
        } else {
            compare(marquee.processedText, data.text)
            compare(text.text, data.text)
            wait(100)
            compare(text.x, 0)
        }
    }

    function test_marqueeStopsWhenTheTextFitsAgain() {
        var longText = "Retrouvez les résultats en direct sur internet à l'adresse: live.example"
        var marquee = createTemporaryObject(marqueeComponent, testCase, { marqueeText: longText })
        var text = textOf(marquee)
        tryVerify(function() { return text.x < -5 }, 3000)
        marquee.marqueeText = "Court"
        compare(marquee.processedText, "Court")
        compare(text.x, 0)
        wait(100)
        compare(text.x, 0)
        // Widening the marquee so that the long text fits also stops it.
        marquee.marqueeText = longText
        tryVerify(function() { return text.x < -5 }, 3000)
        marquee.width = 3000
        compare(marquee.processedText, longText)
        compare(text.x, 0)
    }

    function test_marqueePace() {
        var longText = "Retrouvez les résultats en direct sur internet à l'adresse: live.example"
        var marquee = createTemporaryObject(marqueeComponent, testCase, { marqueeText: longText })
        var text = textOf(marquee)
        // Half the doubled text in (width / speed) seconds: speed / 2 pixels per second.
        var animation = findChild(marquee, "textScroller")
        verify(animation !== null)
        verify(animation.running)
        compare(animation.to, -text.contentWidth / 2)
        fuzzyCompare(animation.duration, text.contentWidth / 150 * 1000, 1)
    }

    function test_header() {
        var stage = createTemporaryObject(stageComponent, testCase)
        var header = findChild(stage, "header")
        header.titleText = "Volée 3"
        header.marqueeText = "Bienvenue"
        compare("" + header.color, "#ffffff")
        compare(header.width, 800)
        var title = findChild(header, "titleLabel")
        compare(title.x, 10)
        compare(title.font.pixelSize, Math.round(40 * 90 * 0.8 / 100))
        var marquee = findChild(header, "marquee")
        compare(marquee.x, title.x + title.width + 50)
        compare(marquee.x + marquee.width, 800)
        compare(marquee.fontRatio, 58) // 90 × 0.65, held in an int
        compare(marquee.speed, 150)
        header.marqueeVisible = false
        compare(marquee.visible, false)
        compare(title.visible, true)
    }

    function test_subtitle() {
        var stage = createTemporaryObject(stageComponent, testCase)
        var subtitle = findChild(stage, "subtitle")
        subtitle.text = "Arc classique dames"
        var label = findChild(subtitle, "subtitleLabel")
        compare(label.width, 800)
        compare(label.elide, Text.ElideRight)
        compare(label.horizontalAlignment, Text.AlignHCenter)
        compare(label.font.pixelSize, 32)
    }

    function test_messageBox_data() {
        return [
            { tag: "empty: hidden", text: "", visible: true, lines: 0 },
            { tag: "one line", text: "Recherche du serveur...", lines: 1 },
            { tag: "line breaks grow the box", text: "Adresses :\n192.0.2.10\n198.51.100.7", lines: 3 },
        ]
    }

    function test_messageBox(data) {
        var stage = createTemporaryObject(stageComponent, testCase)
        var box = findChild(stage, "messageBox")
        box.text = data.text
        compare(box.visible, data.text !== "")
        if (data.text === "")
            return
        var text = findChild(box, "messageText")
        compare(text.width, 300)
        compare(text.lineCount, data.lines)
        compare(box.width, 320)
        compare(box.height, text.height + 20)
        compare(box.y, 300)
        compare(box.x, (800 - 320) / 2)
    }

    function test_toaster() {
        var stage = createTemporaryObject(stageComponent, testCase)
        var toaster = findChild(stage, "toaster")
        compare(toaster.visible, false)
        toaster.toast("Vitesse: 143")
        compare(toaster.visible, true)
        compare(findChild(toaster, "toastText").text, "Vitesse: 143")
        compare(toaster.y + toaster.height, 300)
        compare(toaster.width, 800)
        tryVerify(function() { return toaster.opacity < 1 }, 2000, "it fades")
        // A new notice during the fade shows at full opacity again.
        toaster.toast("Vitesse: 141")
        compare(toaster.opacity, 1)
        compare(toaster.visible, true)
        compare(findChild(toaster, "toastText").text, "Vitesse: 141")
        tryCompare(toaster, "visible", false, 2000)
        compare(toaster.opacity, 1)
    }
}
