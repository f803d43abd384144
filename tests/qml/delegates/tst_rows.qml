import QtQuick 2.4
import QtTest 1.0
import "qrc:/qml"

// Team, title, cut, position and advert rows.
TestCase {
    id: testCase
    name: "Rows"
    when: windowShown
    visible: true
    width: 1200
    height: 400

    readonly property int h: 40

    Component {
        id: teamHost
        RowHost { delegate: TeamItem { width: ListView.view.width; height: testCase.h } }
    }
    Component {
        id: titleHost
        RowHost { delegate: TitleItem { width: ListView.view.width; height: testCase.h } }
    }
    Component {
        id: cutHost
        RowHost { delegate: CutItem { width: ListView.view.width; height: testCase.h } }
    }
    Component {
        id: positionHost
        RowHost { delegate: PositionItem { width: ListView.view.width; height: testCase.h } }
    }
    Component {
        id: advertHost
        RowHost {
            height: 400
            delegate: AdvertItem { width: ListView.view.width; height: testCase.h }
        }
    }

    function showRow(host, roles) {
        var item = createTemporaryObject(host, testCase).show(roles)
        verify(item !== null)
        return item
    }

    function part(item, objectName) {
        var found = findChild(item, objectName)
        verify(found !== null, objectName)
        return found
    }

    function colour(c) {
        return "" + c
    }

    function test_team_data() {
        return [
            { tag: "team with a score", score: 1234, shown: true },
            { tag: "score zero", score: 0, shown: true },
            { tag: "no score", score: -1, shown: false },
        ]
    }

    function test_team(data) {
        var reference = showRow(teamHost, { rank: 1, name: "Compagnie du Val", score: 1000 })
        var item = showRow(teamHost, { rank: 2, name: "Compagnie du Val", score: data.score })
        var rank = part(item, "rankText")
        compare(rank.text, "2")
        compare(colour(rank.parent.color), "#ffffff")
        compare(rank.parent.width, 1.4 * h)
        var score = part(item, "scoreText")
        compare(score.visible, data.shown)
        compare(score.width, 2.3 * h)
        compare(score.x + score.width, item.width)
        // The name never grows into the place of a missing score.
        compare(part(item, "nameText").width, part(reference, "nameText").width)
        compare(part(item, "nameText").text, " Compagnie du Val")
    }

    function test_title() {
        var longTitle = "Cible 12 - Arc classique scratch hommes, tir olympique à 70 mètres, phases finales"
        var item = showRow(titleHost, { name: longTitle })
        compare(colour(item.color), "#ffffff")
        var text = part(item, "titleText")
        compare(text.text, longTitle)
        compare(text.x, 1.4 * h)
        compare(text.elide, Text.ElideNone)
        compare(colour(text.color), "#000000")
        compare(text.font.pixelSize, Math.floor(h * 0.9))
    }

    function test_cut() {
        var item = showRow(cutHost, {})
        compare(colour(item.color), "#ffff00")
        var text = part(item, "cutText")
        compare(text.text, "Limite qualification phases finales")
        compare(colour(text.color), "#000000")
        compare(text.horizontalAlignment, Text.AlignHCenter)
    }

    function test_position_data() {
        return [
            { tag: "single spot, club shown", trispot: false, club: true, image: "qrc:/images/singlespot.png" },
            { tag: "triple spot, club hidden", trispot: true, club: false, image: "qrc:/images/trispot.png" },
        ]
    }

    function test_position(data) {
        var item = showRow(positionHost, { name: "Leroy Anne", club: "Arc Club", categ: "Femmes arc classique",
                                           position: "12B", trispot: data.trispot })
        item.visibleClub = data.club
        var nameArea = item.width * 2 / 3
        var name = part(item, "nameText")
        compare(name.x, 1.4 * h)
        compare(name.text, "Leroy Anne")
        var club = part(item, "clubText")
        compare(club.visible, data.club)
        if (data.club) {
            fuzzyCompare(club.width, 0.38 * nameArea, 0.01)
            fuzzyCompare(club.x + club.width, nameArea, 0.01)
            compare(club.leftPadding, h / 2)
        }
        fuzzyCompare(name.x + name.width, data.club ? nameArea - 0.38 * nameArea : nameArea, 0.01)
        var categ = part(item, "categText")
        fuzzyCompare(categ.x, nameArea, 0.01)
        compare(categ.text, "Femmes arc classique")
        var group = part(item, "rightGroup")
        compare(group.x + group.width, item.width - 1.4 * h)
        var box = part(item, "positionBox")
        compare(box.width, 1.8 * h)
        compare(box.height, 0.9 * h)
        compare(box.radius, 0.3 * h)
        compare(colour(box.color), "#00ffff")
        compare(part(item, "positionText").text, "12B")
        compare(part(item, "positionText").font.pixelSize, Math.floor(0.9 * h * 0.9))
        var target = part(item, "targetImage")
        compare("" + target.source, data.image)
        compare(target.status, Image.Ready)
        compare(target.width, Math.round(0.9 * h))
    }

    function test_advert_data() {
        return [
            { tag: "built-in banner", location: "", source: "qrc:/images/adbanner.png", span: 5, aspect: 1400 / 800 },
            { tag: "chosen square image", location: "qrc:/images/singlespot.png",
              source: "qrc:/images/singlespot.png", span: 7, aspect: 1 },
        ]
    }

    function test_advert(data) {
        var host = createTemporaryObject(advertHost, testCase)
        var item = host.show({ span: data.span, location: data.location })
        var image = part(item, "bannerImage")
        compare("" + image.source, data.source)
        compare(image.status, Image.Ready)
        compare(image.height, data.span * h)
        fuzzyCompare(image.width, data.span * h * data.aspect, 1)
        // Centred on its own row, reaching over the rows around it.
        compare(image.y + image.height / 2, h / 2)
        fuzzyCompare(image.x + image.width / 2, item.width / 2, 0.5)
        compare(item.clip, false)
        // With the image drawn there is no grey band beside it.
        compare(item.color.a, 0)
    }

    function test_advertThatCannotBeLoaded() {
        var host = createTemporaryObject(advertHost, testCase)
        var item = host.show({ span: 5, location: "file:///nonexistent/orvena-banner.png" })
        var image = part(item, "bannerImage")
        tryCompare(image, "status", Image.Error)
        compare(colour(item.color), "#808080")
        compare(item.height, h)
    }
}
