import QtQuick 2.15
import OmbrelCommon 1.0
import "private/chartrules.js" as ChartRules

// Grouped vertical bars of a statistics dataset: one group per data row, one bar per value
// series, each bar growing in when it appears.
Item {
    id: _self
    implicitWidth: 400
    implicitHeight: 300

    property bool legend: false
    property bool interactive: false
    property point hovered: Qt.point(-1, -1)
    property QtObject dataset: null

    signal clicked(point pos)

    readonly property var _bars: dataset ? dataset.barsModel : []
    readonly property var _table: dataset ? dataset.csvModel : []

    RowContainer {
        id: _groups
        objectName: "groups"
        spacing: Theme.spaceS
        anchors {
            fill: parent
            topMargin: Theme.spaceM
            leftMargin: Theme.spaceM
            rightMargin: Theme.spaceM
            bottomMargin: Theme.lineSoft
        }

        Repeater {
            model: _self._bars

            Item {
                id: _group
                objectName: "group" + index
                height: _groups.height
                Container.horizontalStretch: 1

                readonly property int groupIndex: index
                readonly property var values: modelData

                Label {
                    id: _legend
                    objectName: "legend"
                    visible: _self.legend
                    anchors {
                        left: parent.left
                        right: parent.right
                        bottom: parent.bottom
                    }
                    text: {
                        var row = _self._table[_group.groupIndex + 1];
                        return (row && row.length > 0) ? String(row[0]) : "";
                    }
                    font.pixelSize: Theme.fontS
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                }
                Item {
                    id: _area
                    objectName: "area"
                    anchors {
                        top: parent.top
                        left: parent.left
                        right: parent.right
                        bottom: _self.legend ? _legend.top : parent.bottom
                    }

                    Repeater {
                        model: _group.values

                        Rectangle {
                            id: _bar
                            objectName: "bar" + index
                            readonly property int series: index
                            property real factor: 0.0

                            width: _area.width / Math.max(1, _group.values.length)
                            x: series * width
                            anchors.bottom: parent.bottom
                            height: ChartRules.barHeight(modelData, _area.height, Theme.lineSoft, factor)
                            color: ChartRules.seriesColor(series, Theme.bgHighlight, Theme.fgSelected)

                            NumberAnimation on factor {
                                from: 0.0
                                to: 1.0
                                duration: 650
                            }

                            MouseArea {
                                anchors.fill: parent
                                enabled: _self.interactive
                                hoverEnabled: true
                                onEntered: _self.hovered = Qt.point(_bar.series + 1, _group.groupIndex + 1)
                                onExited: _self.hovered = Qt.point(-1, -1)
                                onClicked: _self.clicked(Qt.point(_bar.series + 1, _group.groupIndex + 1))
                            }
                        }
                    }
                }
            }
        }
    }
    Rectangle {
        objectName: "baseline"
        height: Theme.lineSoft
        color: Theme.fgText
        anchors {
            left: parent.left
            right: parent.right
            bottom: parent.bottom
        }
    }
}
