import QtQuick 2.4

// A one-row list for delegate tests: show() appends the row's roles and returns the
// delegate that draws it, so the delegate reads its roles by name as on the board.
ListView {
    width: 1000
    height: 100
    interactive: false
    model: ListModel {}

    function show(roles) {
        model.append(roles)
        forceLayout()
        return currentItem
    }
}
