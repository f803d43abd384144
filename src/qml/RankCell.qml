import QtQuick 2.4

// One text cell of a ranking row: plain text, vertically centred over the height of what
// holds it, at the row's font size. The row gives the text, its colour and, for the
// columns, the horizontal alignment.
Text {
    // Font size in pixels.
    property int fontSize: 0
    // Cut at the right with an ellipsis when the text is too long.
    property bool elided: false

    height: parent ? parent.height : 0
    textFormat: Text.PlainText
    verticalAlignment: Text.AlignVCenter
    elide: elided ? Text.ElideRight : Text.ElideNone
    font.pixelSize: fontSize
}
