import QtQuick 2.15
import OmbrelCommon 1.0
import "private/componentmath.js" as ComponentMath

ColumnContainer {
    id: _self
    opacity: enabled ? 1.0 : 0.35

    property var model: []
    property int value: -1
    property int padding: Theme.spaceM
    property int fontSize: Theme.fontM
    property bool seamless: false

    signal triggered(int tab)

    Rectangle {
        anchors.fill: parent
        color: Theme.bgPrimary
        Container.ignored: true
    }
    GridContainer {
        id: _grid
        cols: Math.max(1, _repeater.count)
        rows: 1
        ExtraAnchors.horizontalFill: parent

        Repeater {
            id: _repeater
            model: _self.model

            MouseArea {
                id: _tab
                objectName: "tab" + index

                readonly property int tabValue: ComponentMath.entryValue(modelData)
                readonly property bool current: tabValue === _self.value
                readonly property bool hasCounter: modelData.counter !== undefined && modelData.counter !== null
                readonly property real counterShift: hasCounter ? (_bubble.width / 2 + Theme.spaceM) : 0

                hoverEnabled: true
                enabled: !modelData.blocked
                opacity: enabled ? 1.0 : 0.35
                implicitHeight: _tabLabel.implicitHeight + 2 * _self.padding
                implicitWidth: _tabLabel.text !== "" ? _tabLabel.implicitWidth + 2 * _self.padding : implicitHeight
                onClicked: _self.triggered(tabValue)

                Rectangle {
                    anchors.fill: parent
                    visible: opacity > 0
                    opacity: _tab.current ? 0.65 : (_tab.containsMouse ? 0.35 : 0.0)
                    gradient: Gradient {
                        GradientStop { position: 0.0; color: Theme.bgHighlight }
                        GradientStop { position: 0.7; color: Theme.bgPrimary }
                        GradientStop { position: 1.0; color: Theme.bgPrimary }
                    }
                }
                Rectangle {
                    visible: _tab.current && index > 0
                    width: Theme.lineSoft
                    color: Theme.fgBorder
                    anchors {
                        top: parent.top
                        bottom: parent.bottom
                        left: parent.left
                    }
                }
                Rectangle {
                    visible: _tab.current && index < _repeater.count - 1
                    width: Theme.lineSoft
                    color: Theme.fgBorder
                    anchors {
                        top: parent.top
                        bottom: parent.bottom
                        right: parent.right
                    }
                }
                Rectangle {
                    objectName: "accent"
                    visible: _tab.current
                    height: Theme.lineStrong
                    color: Theme.fgSelected
                    opacity: 0.65
                    anchors {
                        top: parent.top
                        left: parent.left
                        right: parent.right
                    }
                }
                Rectangle {
                    visible: !_tab.current
                    height: Theme.lineSoft
                    color: Theme.fgBorder
                    anchors {
                        bottom: parent.bottom
                        left: parent.left
                        right: parent.right
                    }
                }
                Label {
                    id: _tabLabel
                    objectName: "label"
                    text: modelData.label || ""
                    color: _tab.current ? Theme.fgSelected : Theme.fgSoft
                    font.pixelSize: _self.fontSize
                    anchors {
                        centerIn: parent
                        horizontalCenterOffset: -_tab.counterShift
                    }
                }
                Rectangle {
                    objectName: "indicator"
                    visible: !!modelData.indicator
                    width: Theme.spaceM
                    height: width
                    radius: width / 2
                    color: Theme.fgSelected
                    x: _tabLabel.x + _tabLabel.width - width / 2
                    y: _tabLabel.y + (_tabLabel.height - height) / 2
                }
                Rectangle {
                    id: _bubble
                    objectName: "counter"
                    visible: _tab.hasCounter
                    height: _counterLabel.implicitHeight + 2 * Theme.spaceXS
                    width: Math.max(_counterLabel.implicitWidth + 2 * Theme.spaceS, height)
                    radius: height / 2
                    color: Theme.fgSelected
                    x: _tabLabel.x + _tabLabel.width + Theme.spaceM
                    anchors.verticalCenter: _tabLabel.verticalCenter

                    Label {
                        id: _counterLabel
                        anchors.centerIn: parent
                        text: _tab.hasCounter ? String(modelData.counter) : ""
                        font.bold: true
                        font.pixelSize: Theme.fontS
                        color: Theme.bgPrimary
                    }
                }
            }
        }
    }
    Item {
        objectName: "gap"
        visible: !_self.seamless
        implicitHeight: Theme.spaceM
        ExtraAnchors.horizontalFill: parent
    }
    Rectangle {
        objectName: "rule"
        visible: !_self.seamless
        implicitHeight: Theme.lineSoft
        color: Theme.fgSelected
        ExtraAnchors.horizontalFill: parent
    }
}
