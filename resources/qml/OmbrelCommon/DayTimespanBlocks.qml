import QtQuick 2.15
import OmbrelCommon 1.0

// The time spans of one day under a word telling whether the day has any.
ColumnContainer {
    id: _self
    spacing: Theme.spaceM

    property alias timespans: _repeater.model
    property bool showTitles: false
    readonly property alias labelStatus: _status

    AvailabilityLabel {
        id: _status
        objectName: "status"
        available: _repeater.count > 0
        horizontalAlignment: Text.AlignHCenter
        ExtraAnchors.horizontalFill: parent
    }
    Repeater {
        id: _repeater

        TimespanBlock {
            objectName: "block" + index
            timespan: modelData
            showTitle: _self.showTitles
            ExtraAnchors.horizontalFill: parent
        }
    }
}
