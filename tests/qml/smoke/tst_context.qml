import QtQuick 2.4
import QtTest 1.0

TestCase {
    name: "Context"

    function test_publishedObjects() {
        verify(listModel !== undefined && listModel !== null)
        verify(controller !== undefined && controller !== null)
        compare(typeof controller.quit, "function")
    }
}
