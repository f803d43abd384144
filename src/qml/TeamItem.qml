import QtQuick 2.4

// Placeholder until the display lands.
Item {
}
