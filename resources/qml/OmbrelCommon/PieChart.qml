import QtQuick 2.15
import OmbrelCommon 1.0
import "private/chartrules.js" as ChartRules

// One ring chart per value series of a statistics dataset, each slice growing in when it
// appears. Two rings meet in the middle; a single one is centred.
RowContainer {
    id: _self
    spacing: Theme.spaceL
    implicitHeight: 300

    property bool legend: true
    property bool interactive: false
    property int charts: 2
    property point hovered: Qt.point(-1, -1)
    property QtObject dataset: null

    signal clicked(point pos)

    readonly property var _pies: dataset ? dataset.piesModel : []
    readonly property var _header: (dataset && dataset.csvModel.length > 0) ? dataset.csvModel[0] : []

    Repeater {
        model: _self.dataset ? Math.max(0, _self.charts) : 0

        Item {
            id: _cell
            objectName: "chart" + index
            height: _self.height
            implicitWidth: 100
            Container.horizontalStretch: 1

            readonly property int seriesIndex: index
            readonly property var pairs: _self._pies[seriesIndex] || []
            readonly property int placement: ChartRules.ringPlacement(seriesIndex, _self.charts)
            readonly property real side: ChartRules.ringSide(width, _chartArea.height, Theme.spaceM)

            Item {
                id: _chartArea
                anchors {
                    top: parent.top
                    left: parent.left
                    right: parent.right
                    bottom: parent.bottom
                    bottomMargin: _self.legend ? Theme.spaceL : 0
                }

                Item {
                    id: _ring
                    objectName: "ring"
                    width: _cell.side
                    height: _cell.side
                    anchors.verticalCenter: parent.verticalCenter
                    x: _cell.placement === ChartRules.RING_RIGHT ? parent.width - width
                       : (_cell.placement === ChartRules.RING_LEFT ? 0 : (parent.width - width) / 2)

                    RingArc {
                        objectName: "backgroundRing"
                        anchors.centerIn: parent
                        width: _cell.side + 2 * Theme.lineSoft
                        height: width
                        radiusIn: Math.max(0, _cell.side * 0.25 - Theme.lineSoft)
                        radiusOut: _cell.side * 0.5 + Theme.lineSoft
                        angleBegin: 0
                        angleEnd: 360
                        background: Theme.fgBorder
                    }
                    Repeater {
                        id: _slices
                        model: _cell.pairs

                        RingArc {
                            objectName: "slice" + index
                            property real factor: 0.0
                            readonly property var hsl: ChartRules.sliceHsl(index, _cell.pairs.length)

                            anchors.fill: parent
                            radiusIn: _cell.side * 0.25
                            radiusOut: _cell.side * 0.5
                            angleBegin: modelData[0] * factor
                            angleEnd: modelData[1] * factor
                            background: Qt.hsla(hsl[0], hsl[1], hsl[2], 1.0)

                            NumberAnimation on factor {
                                from: 0.0
                                to: 1.0
                                duration: 650
                            }
                        }
                    }
                    MouseArea {
                        objectName: "mouse"
                        anchors.fill: parent
                        enabled: _self.interactive
                        hoverEnabled: true

                        // The first slice under the point, or -1.
                        function sliceAt(x, y) {
                            for (var i = 0; i < _slices.count; ++i) {
                                var slice = _slices.itemAt(i);
                                if (slice && slice.containsPoint(Qt.point(x, y)))
                                    return i;
                            }
                            return -1;
                        }
                        function pointAt(x, y) {
                            var slice = sliceAt(x, y);
                            return slice < 0 ? Qt.point(-1, -1) : Qt.point(_cell.seriesIndex + 1, slice + 1);
                        }

                        onEntered: _self.hovered = pointAt(mouseX, mouseY)
                        onPositionChanged: _self.hovered = pointAt(mouse.x, mouse.y)
                        onExited: _self.hovered = Qt.point(-1, -1)
                        onClicked: {
                            var pos = pointAt(mouse.x, mouse.y);
                            if (pos.x >= 0)
                                _self.clicked(pos);
                        }
                    }
                }
            }
            Label {
                objectName: "legend"
                visible: _self.legend
                anchors.top: _chartArea.bottom
                x: _ring.x + (_ring.width - width) / 2
                text: {
                    var name = _self._header[_cell.seriesIndex + 1];
                    return name === undefined || name === null ? "" : String(name);
                }
                font.pixelSize: Theme.fontS
            }
        }
    }
}
