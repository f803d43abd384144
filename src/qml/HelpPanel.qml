import QtQuick 2.4

// The keyboard commands of the board. The page holds the focus itself.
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
