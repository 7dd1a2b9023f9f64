import QtQuick 2.15
import QtQuick.Window 2.15
import OmbrelCommon 1.0
import "private" as Private
import "private/timerules.js" as TimeRules

// A field showing a begin and an end time that opens two clocks to change them, checking each
// time against the periods it may fall in.
FocusScope {
    id: _self
    implicitWidth: _row.implicitWidth + 2 * padding
    implicitHeight: _row.implicitHeight + 2 * padding
    opacity: enabled ? 1.0 : 0.35

    property string valueBegin: ""
    property string valueEnd: ""
    property int size: Theme.fontM
    property bool async: false
    property bool editable: true
    property bool mandatory: false
    property int padding: Theme.spaceS
    property int spacing: Theme.spaceM
    property string placeholder: "--:--"
    property string metrics: "00:00"
    property string prefixBegin: qsTr("de")
    property string prefixEnd: qsTr("à")
    property string titleBegin: prefixBegin
    property string titleEnd: prefixEnd
    property alias background: _background.color
    property var availableTimeSpansBegin: [["00:00", "23:59"]]
    property var availableTimeSpansEnd: [["00:00", "23:59"]]
    readonly property bool errorBegin: !validateTimeSpans(valueBegin, availableTimeSpansBegin)
    readonly property bool errorEnd: !validateTimeSpans(valueEnd, availableTimeSpansEnd)
    readonly property bool error: errorBegin || errorEnd

    // What the shown value belongs to (a column, a record): when it becomes another one, an open
    // pop-up closes without writing.
    property var valueSource: null

    signal edited(string newValueBegin, string newValueEnd)

    function validateTimeSpans(value, timespans) {
        return TimeRules.validateTimeSpans(value, timespans, _self.mandatory);
    }

    function edit() {
        return _popupSlot.open(_self.Window.window, _popupComponent, {
            "valueBegin": _self.valueBegin,
            "valueEnd": _self.valueEnd,
            "titleBegin": _self.titleBegin,
            "titleEnd": _self.titleEnd,
            "placeholder": _self.placeholder,
            "mandatory": _self.mandatory,
            "availableTimeSpansBegin": _self.availableTimeSpansBegin,
            "availableTimeSpansEnd": _self.availableTimeSpansEnd
        });
    }

    // The popup lives on the window, not inside the field; the slot closes it with the field.
    Private.PopupSlot {
        id: _popupSlot
        editable: _self.editable
        source: _self.valueSource
        value: _self.valueBegin + " " + _self.valueEnd
    }

    TextMetrics {
        id: _metrics
        font.family: Theme.fontName
        font.pixelSize: _self.size
        text: _self.metrics
    }
    Rectangle {
        id: _background
        objectName: "background"
        anchors.fill: parent
        visible: _self.enabled && _self.editable
        color: Theme.bgPrimary
    }
    RowContainer {
        id: _row
        spacing: Theme.spaceS
        anchors {
            fill: parent
            margins: _self.padding
        }

        Label {
            objectName: "prefixBegin"
            visible: _self.prefixBegin !== ""
            text: _self.prefixBegin
            font.pixelSize: _self.size
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            objectName: "displayBegin"
            width: Math.ceil(_metrics.advanceWidth)
            text: _self.valueBegin !== "" ? _self.valueBegin : _self.placeholder
            font.pixelSize: _self.size
            horizontalAlignment: Text.AlignHCenter
            color: _self.valueBegin !== "" ? (_self.editable ? Theme.fgText : Theme.fgSoft) : Theme.fgNormal
            anchors.verticalCenter: parent.verticalCenter
        }
        BlinkingColoredIcon {
            objectName: "warningBegin"
            visible: _self.errorBegin
            running: visible
            icon: "qrc:///img/round-warning.svg"
            size: Theme.fontM
            color: Theme.fgDanger
            duration: 850
            anchors.verticalCenter: parent.verticalCenter
        }
        Item {
            objectName: "gap"
            visible: _self.prefixBegin !== "" && _self.prefixEnd !== ""
            implicitWidth: _self.spacing
        }
        Label {
            objectName: "prefixEnd"
            visible: _self.prefixEnd !== ""
            text: _self.prefixEnd
            font.pixelSize: _self.size
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            objectName: "displayEnd"
            width: Math.ceil(_metrics.advanceWidth)
            text: _self.valueEnd !== "" ? _self.valueEnd : _self.placeholder
            font.pixelSize: _self.size
            horizontalAlignment: Text.AlignHCenter
            color: _self.valueEnd !== "" ? (_self.editable ? Theme.fgText : Theme.fgSoft) : Theme.fgNormal
            anchors.verticalCenter: parent.verticalCenter
        }
        BlinkingColoredIcon {
            objectName: "warningEnd"
            visible: _self.errorEnd
            running: visible
            icon: "qrc:///img/round-warning.svg"
            size: Theme.fontM
            color: Theme.fgDanger
            duration: 850
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    MouseArea {
        anchors.fill: parent
        enabled: _self.editable
        onClicked: _self.edit()
    }
    Rectangle {
        objectName: "underline"
        visible: _self.editable
        height: Theme.lineStrong
        anchors {
            left: parent.left
            right: parent.right
            bottom: parent.bottom
        }
        color: _self.error ? Theme.fgDanger : (_self.activeFocus ? Theme.fgSelected : Theme.fgNormal)
    }

    Component {
        id: _popupComponent

        PopupTimeSpan {
            objectName: "timeSpanPicker"
            onValidated: {
                _popupSlot.write(function() {
                    if (!_self.async) {
                        _self.valueBegin = newValueBegin;
                        _self.valueEnd = newValueEnd;
                    }
                    _self.edited(newValueBegin, newValueEnd);
                });
            }
        }
    }
}
