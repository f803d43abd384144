import QtQuick 2.4
import QtTest 1.2
import "qrc:/qml"

// The small controls on their own, with owners that the panel's model never plays: one that
// refuses a change.
TestCase {
    id: testCase
    name: "Controls"
    when: windowShown

    Component {
        id: refusingOwner
        Item {
            property alias checkbox: box
            property bool value: true
            property int asked: 0
            width: 300
            height: 60
            TCheckbox {
                id: box
                text: "Club"
                checked: parent.value
                onCheckboxClicked: parent.asked++
            }
        }
    }

    Component {
        id: plainButton
        TButton {
            text: "Choisir une image..."
            sourceNormal: "qrc:/images/plus-white.png"
            sourcePressed: "qrc:/images/plus-black.png"
        }
    }

    function test_checkboxKeepsRefusedValue_data() {
        return [{ tag: "ticked", value: true }, { tag: "not ticked", value: false }]
    }

    function test_checkboxKeepsRefusedValue(data) {
        var owner = createTemporaryObject(refusingOwner, testCase.parent, { value: data.value })
        var tick = findChild(owner.checkbox, "tick")
        mouseClick(owner.checkbox)
        owner.checkbox.forceActiveFocus()
        keyClick(Qt.Key_Space)
        keyClick(Qt.Key_Return)
        compare(owner.asked, 3)
        compare(owner.checkbox.checked, data.value)
        compare(tick.visible, data.value)
    }

    function test_buttonLook() {
        var button = createTemporaryObject(plainButton, testCase.parent)
        verify(Qt.colorEqual(button.color, "darkslategray"))
        button.forceActiveFocus()
        verify(Qt.colorEqual(button.color, "steelblue"))
        keyPress(Qt.Key_Return)
        verify(Qt.colorEqual(button.color, "white"))
        keyRelease(Qt.Key_Return)
        verify(Qt.colorEqual(button.color, "steelblue"))
        button.focus = false
        verify(Qt.colorEqual(button.color, "darkslategray"))
        // A button sized by its label: text width plus 30 by text height plus 20.
        verify(button.width > 150)
        verify(button.height > 30 && button.height < 60)
    }

    function test_buttonActsOnPress() {
        var button = createTemporaryObject(plainButton, testCase.parent)
        var spy = createTemporaryObject(spyComponent, testCase, { target: button, signalName: "buttonClicked" })
        mousePress(button)
        compare(spy.count, 1)
        verify(button.activeFocus)
        mouseRelease(button)
        compare(spy.count, 1)
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }
}
