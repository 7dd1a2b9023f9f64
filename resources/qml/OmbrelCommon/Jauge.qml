import QtQuick 2.15
import OmbrelCommon 1.0
import "private/componentmath.js" as ComponentMath

Item {
    id: _self
    implicitWidth: Theme.spaceM
    implicitHeight: Theme.spaceM
    opacity: enabled ? 1.0 : 0.35

    property real value: 0
    property real valueMin: 0
    property real valueMax: 100
    property color foreground: Theme.fgSelected
    property color background: Theme.fgBorder

    Rectangle {
        objectName: "groove"
        anchors.fill: parent
        radius: height / 2
        color: _self.background
    }
    // the full pill seen through a strip: a round left end and a straight cut until it is full
    Item {
        objectName: "fill"
        visible: _self.valueMin !== _self.valueMax
        clip: true
        anchors {
            top: parent.top
            bottom: parent.bottom
            left: parent.left
        }
        width: ComponentMath.jaugeFillWidth(_self.width, _self.value, _self.valueMin, _self.valueMax)

        Rectangle {
            width: _self.width
            height: _self.height
            radius: height / 2
            color: _self.foreground
        }
    }
}
