import QtQuick 2.4

// The keyboard commands of the board, then what the less obvious settings do. The page holds
// the focus itself. The lines are taller than the part of the page above the status bar:
// Right and Left (unused on this page) scroll them, as do the arrows at the right edge.
Rectangle {
    id: helpPage

    readonly property var lines: [
        { key: "Echap (esc)", description: "Quitter l'application" },
        { key: "P", description: "Plein écran" },
        { key: "Touche +", description: "Accélérer défilement" },
        { key: "Touche -", description: "Ralentir défilement" },
        { key: "Flèche Haut", description: "Réduire hauteur de ligne" },
        { key: "Flèche Bas", description: "Augmenter hauteur de ligne" },
        { key: "Flèche Gauche", description: "Réduire taille de police" },
        { key: "Flèche Droite", description: "Augmenter taille de police" },
        { key: "Autre touche", description: "Afficher /cacher ce panneau" },
        { key: "Marge d'écran", description: "Bord noir (TV qui rognent l'image)" },
        { key: "Alerte après", description: "Résultats anciens signalés (min)" },
        { key: "Heure", description: "Heure des résultats dans le titre" },
        { key: "Verrouiller", description: "Ne suivre que ce serveur" },
        { key: "Catégories", description: "Catégories montrées par ce tableau" }
    ]

    // The key name followed by full stops up to 68 characters; the column cuts it.
    function dotted(key) {
        var text = key
        while (text.length < 68)
            text += "."
        return text
    }

    height: 300
    color: "darkslategray"

    Keys.onRightPressed: arrows.scrollBy(lineView.height / 2)
    Keys.onLeftPressed: arrows.scrollBy(-lineView.height / 2)

    Flickable {
        id: lineView
        objectName: "helpLines"
        anchors.fill: parent
        // Clear of the status bar that the panel draws over the bottom of the page.
        anchors.bottomMargin: 50
        contentWidth: width
        contentHeight: keyColumn.y + keyColumn.height + 10
        clip: true
        // A drag on the page turns the pages, as on the other pages.
        interactive: false

        Column {
            id: keyColumn
            x: 50
            y: 10
            width: 250
            spacing: 4

            Repeater {
                model: helpPage.lines
                Text {
                    width: keyColumn.width
                    text: helpPage.dotted(modelData.key)
                    elide: Text.ElideRight
                    color: "white"
                    font.pixelSize: 18
                }
            }
        }

        Column {
            anchors.left: keyColumn.right
            y: 10
            spacing: 4

            Repeater {
                model: helpPage.lines
                Text {
                    text: modelData.description
                    color: "yellow"
                    font.pixelSize: 18
                }
            }
        }
    }

    ScrollArrows {
        id: arrows
        anchors.right: parent.right
        anchors.rightMargin: 5
        anchors.top: lineView.top
        anchors.bottom: lineView.bottom
        view: lineView
    }

    // The page itself is the focused control here: mark it like the others.
    Rectangle {
        anchors.fill: parent
        anchors.margins: 3
        // Above the status bar that the panel draws over the bottom of the page.
        anchors.bottomMargin: 48
        color: "transparent"
        border.width: 4
        border.color: "yellow"
        visible: helpPage.activeFocus
    }
}
