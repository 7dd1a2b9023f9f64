import QtQuick 2.15
import OmbrelCommon 1.0

Item {
    id: _self
    implicitWidth: Theme.spaceM * 6
    implicitHeight: Theme.spaceM * 3
    visible: editable || value || persistent
    opacity: enabled ? 1.0 : 0.35

    property bool value: false
    property bool editable: true
    property bool persistent: false
    property bool async: false

    signal edited(bool newValue)

    function _toggle() {
        var newValue = !value;
        if (!async)
            value = newValue;
        edited(newValue);
    }

    Item {
        id: _track
        objectName: "track"
        anchors.fill: parent
        visible: _self.editable

        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: _self.value ? Theme.bgPrimary : Theme.fgBorder
        }
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: Qt.lighter(Theme.bgClickable, 1.15)
            opacity: _self.value ? 0.85 : 0.15
        }
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: "transparent"
            opacity: _self.value ? 0.65 : 0.35
            border {
                width: Theme.lineSoft
                color: Theme.fgSelected
            }
        }
    }
    Rectangle {
        id: _handle
        objectName: "handle"
        visible: _self.editable || _self.value || _self.persistent
        height: _self.height - 2 * Theme.lineStrong
        width: height
        radius: height / 2
        y: Theme.lineStrong
        x: !_self.editable ? (_self.width - width) / 2
                           : (_self.value ? _self.width - width - Theme.lineStrong : Theme.lineStrong)
        color: _self.editable ? Theme.bgPrimary : (_self.value ? Theme.bgClickable : Theme.fgNormal)
        border {
            width: Theme.lineSoft
            color: Theme.bgSecondary
        }

        Behavior on x {
            enabled: _self.editable
            NumberAnimation { duration: 150 }
        }
        ColoredIcon {
            anchors.centerIn: parent
            size: Theme.spaceL
            icon: _self.value ? "qrc:///img/baseline-check.svg" : "qrc:///img/baseline-clear.svg"
            color: !_self.editable ? Theme.bgPrimary : (_self.value ? Theme.bgClickable : Theme.fgSoft)
        }
    }
    MouseArea {
        objectName: "clickArea"
        anchors.fill: parent
        enabled: _self.editable
        onClicked: _self._toggle()
    }
}
