import QtQuick 2.15
import OmbrelCommon 1.0

FocusScope {
    id: _self
    implicitWidth: _grid.implicitWidth
    implicitHeight: _grid.implicitHeight
    opacity: enabled ? 1.0 : 0.35

    property var model: []
    property int value: -1
    property bool async: false
    property int padding: Theme.spaceM
    property bool editable: true
    property bool mandatory: false
    property font font: Qt.font({ "family": Theme.fontName, "pixelSize": Theme.fontM })

    signal edited(int newValue)

    function _pick(newValue) {
        if (!async)
            value = newValue;
        edited(newValue);
    }

    Rectangle {
        objectName: "background"
        visible: _self.editable
        anchors.fill: parent
        radius: height / 2
        color: _self.enabled ? Qt.lighter(Theme.bgClickable, 1.15) : Theme.bgSecondary
        border {
            readonly property bool danger: _self.mandatory && _self.value === -1

            width: danger ? Theme.lineStrong : Theme.lineSoft
            color: danger ? Theme.fgDanger
                          : (_self.enabled ? Qt.darker(Theme.bgClickable, 1.15) : Theme.fgBorder)
        }
    }
    GridContainer {
        id: _grid
        anchors.fill: parent
        cols: Math.max(1, _self.editable ? _repeater.count : 1)
        rows: 1
        colSpacing: Theme.spaceS

        Repeater {
            id: _repeater
            model: _self.model

            MouseArea {
                id: _segment
                objectName: "segment" + index

                readonly property bool selected: modelData.value === _self.value
                readonly property int pad: _self.editable ? _self.padding : 0
                readonly property color contentColor: (_self.editable && _self.enabled)
                                                      ? (selected ? Theme.bgClickable : Theme.bgPrimary)
                                                      : Theme.fgSoft

                visible: _self.editable || selected
                hoverEnabled: true
                enabled: _self.editable
                implicitHeight: _segmentContent.implicitHeight + 2 * pad
                implicitWidth: Math.max(_segmentContent.implicitWidth + 2 * pad, implicitHeight)
                onClicked: _self._pick(modelData.value)

                Rectangle {
                    anchors {
                        fill: parent
                        margins: Theme.lineStrong
                    }
                    visible: _self.editable
                    radius: height / 2
                    color: Theme.bgPrimary
                    opacity: _segment.selected ? 1.0 : (_segment.containsMouse ? 0.15 : 0.0)
                    border {
                        width: Theme.lineSoft
                        color: Theme.bgSecondary
                    }
                }
                Rectangle {
                    anchors.fill: parent
                    visible: !_self.editable && _segment.selected && !modelData.label && !!modelData.icon
                    radius: height / 2
                    color: "transparent"
                    border {
                        width: Theme.lineSoft
                        color: _segment.contentColor
                    }
                }
                RowContainer {
                    id: _segmentContent
                    anchors.centerIn: parent
                    spacing: Theme.spaceM

                    ColoredIcon {
                        visible: !!modelData.icon
                        icon: modelData.icon || ""
                        color: _segment.contentColor
                        height: _segmentContent.height
                    }
                    Label {
                        visible: !!modelData.label
                        text: modelData.label || ""
                        font: _self.font
                        color: _segment.contentColor
                        verticalAlignment: Text.AlignVCenter
                        height: _segmentContent.height
                    }
                }
            }
        }
    }
}
