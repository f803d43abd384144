import QtQuick 2.4
import QtTest 1.0
import "qrc:/qml"

// Texts from result documents and from the settings are drawn as they are: markup is shown
// literally and loads nothing.
TestCase {
    id: testCase
    name: "PlainText"
    when: windowShown
    visible: true
    width: 1000
    height: 200

    readonly property string markup: "<b>Gras</b> <img src=\"qrc:/images/redspot.png\" width=\"300\">"

    Component {
        id: rankHost
        RowHost { delegate: RankItem { width: ListView.view.width; height: 40; visibleClub: true } }
    }
    Component {
        id: positionHost
        RowHost { delegate: PositionItem { width: ListView.view.width; height: 40; visibleClub: true } }
    }
    Component {
        id: matchHost
        RowHost { delegate: MatchItem { width: ListView.view.width; height: 40 } }
    }
    Component {
        id: teamHost
        RowHost { delegate: TeamItem { width: ListView.view.width; height: 40 } }
    }
    Component {
        id: titleHost
        RowHost { delegate: TitleItem { width: ListView.view.width; height: 40 } }
    }
    Component {
        id: headerComponent
        Item {
            width: 1000
            height: 40
            Header { objectName: "header"; height: 40 }
            Subtitle { objectName: "subtitle"; y: 40; width: 1000; height: 40 }
        }
    }
    Component {
        id: referenceText
        Text { font.pixelSize: 36 }
    }

    function rankRow() {
        return { rank: markup, name: markup, club: markup, volley: 1, score: 1, overallScore: 1, shift: 0,
                 trend: 0, position: markup, currentRound: true }
    }

    function test_rows_data() {
        return [
            { tag: "rank: rank", host: rankHost, row: rankRow(), part: "rankText" },
            { tag: "rank: name", host: rankHost, row: rankRow(), part: "nameText" },
            { tag: "rank: club", host: rankHost, row: rankRow(), part: "clubText" },
            { tag: "rank: position", host: rankHost, row: rankRow(), part: "positionText" },
            { tag: "position: name", host: positionHost, part: "nameText",
              row: { name: markup, club: markup, categ: markup, position: markup, trispot: false } },
            { tag: "position: club", host: positionHost, part: "clubText",
              row: { name: markup, club: markup, categ: markup, position: markup, trispot: false } },
            { tag: "position: category", host: positionHost, part: "categText",
              row: { name: markup, club: markup, categ: markup, position: markup, trispot: false } },
            { tag: "position: position", host: positionHost, part: "positionText",
              row: { name: markup, club: markup, categ: markup, position: markup, trispot: false } },
            { tag: "match: name", host: matchHost, part: "nameText",
              row: { rank: 1, name: markup, score: 0, winner: false, matchVolley1: -1, matchVolley2: -1,
                     matchVolley3: -1, matchVolley4: -1, matchVolley5: -1, matchMarker1: false,
                     matchMarker2: false, matchMarker3: false, matchMarker4: false, matchMarker5: false } },
            { tag: "team: name", host: teamHost, part: "nameText", row: { rank: 1, name: markup, score: 1 } },
            { tag: "title: name", host: titleHost, part: "titleText", row: { name: markup } },
        ]
    }

    function checkPlain(text) {
        compare(text.textFormat, Text.PlainText)
        verify(text.text.indexOf(markup) >= 0)
        // Drawn as plain text, the markup is as wide as its characters; as styled text the
        // image alone would be 300 pixels wide and the tags would vanish. Implicit widths are
        // the unelided ones.
        var plain = createTemporaryObject(referenceText, testCase,
            { text: text.text, textFormat: Text.PlainText, "font.pixelSize": text.font.pixelSize })
        var styled = createTemporaryObject(referenceText, testCase,
            { text: text.text, textFormat: Text.StyledText, "font.pixelSize": text.font.pixelSize })
        var natural = text.implicitWidth - text.leftPadding - text.rightPadding
        compare(natural, plain.implicitWidth)
        verify(Math.abs(natural - styled.implicitWidth) > 1)
    }

    function test_rows(data) {
        var host = createTemporaryObject(data.host, testCase)
        var item = host.show(data.row)
        var text = findChild(item, data.part)
        verify(text !== null)
        checkPlain(text)
    }

    function test_bars() {
        var bars = createTemporaryObject(headerComponent, testCase)
        var header = findChild(bars, "header")
        header.titleText = markup
        header.marqueeText = markup
        var subtitle = findChild(bars, "subtitle")
        subtitle.text = markup
        checkPlain(findChild(header, "titleLabel"))
        checkPlain(findChild(header, "textElement"))
        checkPlain(findChild(subtitle, "subtitleLabel"))
    }
}
