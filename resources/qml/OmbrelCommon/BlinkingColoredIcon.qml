import QtQuick 2.12
import OmbrelCommon 1.0

ColoredIcon {
    id: _self

    property int duration: 850
    property bool running: true

    SequentialAnimation on opacity {
        id: _blink
        running: _self.running
        loops: Animation.Infinite
        // A stop lets the fade in progress come back to full opacity instead of freezing it.
        alwaysRunToEnd: true

        NumberAnimation {
            from: 1
            to: 0
            duration: _self.duration
            easing.type: Easing.InOutSine
        }
        NumberAnimation {
            from: 0
            to: 1
            duration: _self.duration
            easing.type: Easing.InOutSine
        }
    }
}
