import QtQuick 2.15
import OmbrelCommon 1.0

MouseArea {
    id: _self
    hoverEnabled: true
    enabled: editable
    opacity: enabled ? 1.0 : 0.85
    implicitHeight: _content.implicitHeight + 2 * padding
    implicitWidth: _label.visible ? Math.max(_content.implicitWidth + 2 * padding, minWidth) : implicitHeight

    property string icon: ""
    property int size: Math.floor(20 * Theme.zoomRatio)
    property alias value: _label.text
    property alias label: _label.text
    property color background: Theme.bgClickable
    property alias color: _self.background
    property color foreground: Theme.contrasted(background)
    property bool editable: true
    property bool flat: false
    property alias font: _label.font
    property int padding: Theme.spaceM
    property int minWidth: implicitHeight
    readonly property color baseColor: enabled ? background : Theme.fgNormal
    readonly property color areaColor: pressed ? Qt.darker(baseColor, 1.15)
                                               : (containsMouse ? Qt.lighter(baseColor, 1.15) : baseColor)
    readonly property color shadowColor: Qt.darker(areaColor, 1.15)

    // The button's own action for code: a hidden or disabled button stays inert.
    function click() {
        if (visible && enabled && editable)
            _self.clicked(null);
    }

    readonly property color _contentColor: !enabled ? Theme.fgBorder
                                                    : ((flat && !pressed) ? baseColor : foreground)
    readonly property bool _sunk: !flat && pressed

    Rectangle {
        id: _shadow
        objectName: "shadow"
        visible: !_self.flat && _self.enabled
        width: parent.width
        height: parent.height - 2
        radius: height / 2
        color: _self.shadowColor
        y: _self._sunk ? 1 : 2

        Behavior on y {
            NumberAnimation { duration: 100; easing.type: Easing.InOutCirc }
        }
    }
    Rectangle {
        id: _face
        objectName: "face"
        visible: !_self.flat
        width: parent.width
        height: parent.height - 2
        radius: height / 2
        color: _self.areaColor
        y: _self._sunk ? 2 : 0

        Behavior on y {
            NumberAnimation { duration: 100; easing.type: Easing.InOutCirc }
        }
        Behavior on color {
            ColorAnimation { duration: 100 }
        }
    }
    Rectangle {
        id: _outline
        objectName: "outline"
        visible: _self.flat
        anchors {
            fill: parent
            margins: _self.containsMouse ? -1 : 0
        }
        radius: height / 2
        color: _self.pressed ? _self.areaColor : "transparent"
        border {
            width: _self.containsMouse ? Theme.lineStrong : Theme.lineSoft
            color: _self.areaColor
        }
    }
    RowContainer {
        id: _content
        spacing: Theme.spaceM
        anchors {
            centerIn: parent
            verticalCenterOffset: _self._sunk ? 2 : 0
        }

        ColoredIcon {
            id: _icon
            objectName: "icon"
            visible: _self.icon !== ""
            icon: _self.icon
            size: _self.size
            color: _self._contentColor
            height: _content.height
        }
        Label {
            id: _label
            objectName: "label"
            visible: text !== ""
            color: _self._contentColor
            verticalAlignment: Text.AlignVCenter
            height: _content.height
        }
    }
}
