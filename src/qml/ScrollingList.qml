import QtQuick 2.3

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
    // Height in rows of the advert banner among the rows, 0 for none. The banner is drawn by
    // the advert row's delegate and reaches half its height beyond that row on either side.
    property int bannerSpan: 0
    readonly property int _bannerReach: Math.max(0, Math.floor(bannerSpan / 2)) * listRowHeight

    // Distance from the top of the list at which the rows of a board that stands still
    // begin, so that no bar drawn over the list hides one of them.
    property int stillTop: 0
    // Each row drawn once into an image of its own, which is then only moved: much less
    // drawing per frame with the software scene graph, for more memory.
    property bool rowLayers: false

    // Rows are kept alive, and drawn, within the view and these margins only. Every document
    // resets the model, which destroys and recreates all of them in one go: a large cache
    // buffer (10000 px) stalled the board for about 200 ms at each document (PERFORMANCE.md).
    // One row beyond the lower edge is built before it scrolls in (the loader builds its
    // content by incubation); the advert row stays while any part of its banner is in view.
    // No cache buffer: the view would build the rows in it by incubation of its own, and a
    // reset that shrinks the model while such a row is pending (the switch between a
    // scrolling and a still board) leaves it to finish in a destroyed context.
    cacheBuffer: 0
    displayMarginBeginning: _bannerReach
    displayMarginEnd: _bannerReach + listRowHeight
    topMargin: scroll ? 0 : stillTop
    interactive: false

    function restartScrolling() {
        if (!scroll || scrollingAnim.running)
            return
        _startY = contentY
        if (_startY < 0 || _startY >= (count / 2) * listRowHeight)
            _startY = 0
        rowIndex = Math.floor(_startY / listRowHeight)
        scrollingAnim.start()
    }

    function resetScrolling() {
        scrollingAnim.stop()
        _startY = 0
        contentY = -stillTop
    }

    // File of the delegate for a row type; "blank" and unknown types load nothing.
    readonly property var _delegateFiles: ({
        "rank": "RankItem.qml",
        "position": "PositionItem.qml",
        "cut": "CutItem.qml",
        "categ": "TitleItem.qml",
        "title": "TitleItem.qml",
        "advert": "AdvertItem.qml",
        "team": "TeamItem.qml",
        "match": "MatchItem.qml"
    })

    function _delegateSource(type) {
        return _delegateFiles.hasOwnProperty(type) ? _delegateFiles[type] : ""
    }

    // Every delegate file, compiled once as the list is built and kept. A row loader whose
    // file is still being compiled waits for it; when a reset releases the row meanwhile,
    // the loader would still build its content once the file is ready, in the released
    // row's destroyed context.
    readonly property var _compiledDelegates: {
        var components = []
        for (var type in _delegateFiles)
            components.push(Qt.createComponent(_delegateFiles[type]))
        return components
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
        id: rowLoader
        property bool _built: false
        readonly property bool _hasContent: source.toString() !== ""
        width: scrollingList.width
        height: rowType === "blank" || _hasContent ? scrollingList.listRowHeight : 0
        asynchronous: !_built
        layer.enabled: scrollingList.rowLayers && _hasContent
        source: scrollingList._delegateSource(rowType)
        onLoaded: {
            _built = true
            scrollingList._bindDelegate(item, rowType)
        }
        Component.onCompleted: _built = !_hasContent

        // Black on black, so nothing changes on screen, but an opaque rectangle under each
        // row's content keeps the software scene graph's record of what changed a few
        // rectangles instead of hundreds while the rows move: that record cost more than the
        // drawing itself (PERFORMANCE.md). Not under the advert row, whose banner reaches over
        // the blank rows around it, nor under blank rows themselves.
        Rectangle {
            z: -1
            anchors.fill: parent
            color: "black"
            visible: rowLoader._hasContent && rowType !== "advert"
        }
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

    onStillTopChanged: {
        if (!scroll)
            contentY = -stillTop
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
