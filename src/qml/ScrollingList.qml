import QtQuick 2.0

// The endlessly rising board. While the model scrolls it gives its rows twice in a row, so
// one row height per step, back to 0 at the half-way point, loops without a visible seam.
ListView {
    id: scrollingList

    property int listRowHeight: 30
    property alias duration: scrollingAnim.duration
    property int listFontRatio: 90
    property bool positionVisible: true
    property bool trendVisible: true
    property bool shiftVisible: true
    property bool clubVisible: true
    property bool scroll: true
    property int rowIndex: 0
    property int _startY: 0

    // One row beyond each edge: the row about to scroll in is ready before it shows. A larger
    // buffer keeps hundreds of delegates alive, and every document resets the model, which
    // destroys and recreates all of them in one go: with 10000 px that stalled the board for
    // about 200 ms at each document (PERFORMANCE.md).
    cacheBuffer: listRowHeight
    interactive: false

    function restartScrolling() {
        if (!scroll || scrollingAnim.running)
            return
        _startY = contentY
        if (_startY >= (count / 2) * listRowHeight)
            _startY = 0
        rowIndex = Math.floor(_startY / listRowHeight)
        scrollingAnim.start()
    }

    function resetScrolling() {
        scrollingAnim.stop()
        _startY = 0
        contentY = 0
    }

    // File of the delegate for a row type; "blank" and unknown types load nothing.
    function _delegateSource(type) {
        switch (type) {
        case "rank": return "RankItem.qml"
        case "position": return "PositionItem.qml"
        case "cut": return "CutItem.qml"
        case "categ":
        case "title": return "TitleItem.qml"
        case "advert": return "AdvertItem.qml"
        case "team": return "TeamItem.qml"
        case "match": return "MatchItem.qml"
        }
        return ""
    }

    function _bindDelegate(item, type) {
        if (type === "advert")
            return
        item.fontRatio = Qt.binding(function() { return scrollingList.listFontRatio })
        if (type === "rank") {
            item.visiblePosition = Qt.binding(function() { return scrollingList.positionVisible })
            item.visibleShift = Qt.binding(function() { return scrollingList.shiftVisible })
            item.visibleTrend = Qt.binding(function() { return scrollingList.trendVisible })
            item.visibleClub = Qt.binding(function() { return scrollingList.clubVisible })
        } else if (type === "position") {
            item.visibleClub = Qt.binding(function() { return scrollingList.clubVisible })
        }
    }

    // Loading by file keeps the row's roles in the loaded item's context. A blank row is the
    // empty loader itself; a row of an unknown type takes no height. The height follows from
    // the row type alone, so rows are laid out before their delegates exist. A row coming into
    // view is built by incubation across frames. A document changes the rows in place: when
    // it changes the type of a row that has its delegate, or inserts rows, their delegates
    // are built at once, so that a row on screen is never drawn blank.
    delegate: Loader {
        property bool _built: false
        width: scrollingList.width
        height: rowType === "blank" || source.toString() !== "" ? scrollingList.listRowHeight : 0
        asynchronous: !_built
        source: scrollingList._delegateSource(rowType)
        onLoaded: {
            _built = true
            scrollingList._bindDelegate(item, rowType)
        }
        Component.onCompleted: _built = source.toString() === ""
        ListView.onAdd: _built = true
    }

    NumberAnimation {
        id: scrollingAnim
        target: scrollingList
        property: "contentY"
        from: scrollingList._startY
        to: scrollingList._startY + scrollingList.listRowHeight
        easing.type: Easing.Linear
        onStopped: scrollingList.restartScrolling()
    }

    onScrollChanged: {
        if (scroll)
            restartScrolling()
        else
            resetScrolling()
    }

    Component.onCompleted: {
        if (scroll)
            restartScrolling()
    }
}
