import QtQuick 2.15
import QtQuick.Window 2.15
import OmbrelCommon 1.0
import "private" as Private
import "private/daterules.js" as DateRules

// A field showing one day that opens a calendar to change it.
FocusScope {
    id: _self
    implicitWidth: _metrics.width + 2 * padding
    implicitHeight: _metrics.height + 2 * padding

    property string value: ""
    property string limitBegin: ""
    property string limitEnd: ""
    property var blockedDays: []
    property int size: Theme.fontM
    property bool async: false
    property bool mandatory: false
    property bool editable: true
    property int padding: Theme.spaceS
    property string format: "dd/MM/yyyy"
    property string placeholder: "--/--/----"
    property string metrics: "00/00/0000"
    property string selectorTitle: qsTr("Choisir une date")
    property alias font: _label.font
    property alias foreground: _label.color
    property alias background: _background.color
    property alias horizontalAlignment: _label.horizontalAlignment

    // What the shown value belongs to (a column, a record): when it becomes another one, an open
    // pop-up closes without writing.
    property var valueSource: null

    signal edited(string newValue)

    function edit() {
        return _popupSlot.open(_self.Window.window, _popupComponent, { "picked": _self.value });
    }

    // The popup lives on the window, not inside the box; the slot closes it with the box.
    Private.PopupSlot {
        id: _popupSlot
        editable: _self.editable
        source: _self.valueSource
        value: _self.value
    }

    TextMetrics {
        id: _textMetrics
        font: _label.font
        text: _self.metrics !== "" ? _self.metrics : _label.text
    }
    Item {
        id: _metrics
        width: Math.ceil(_textMetrics.advanceWidth)
        height: Math.ceil(_textMetrics.height)
    }
    Rectangle {
        id: _background
        objectName: "background"
        anchors.fill: parent
        visible: _self.enabled && _self.editable
        color: Theme.bgPrimary
    }
    Label {
        id: _label
        objectName: "display"
        anchors.fill: parent
        anchors.margins: _self.padding
        opacity: _self.enabled ? 1.0 : 0.35
        text: Theme.isoDateToCustomDate(_self.value, _self.format, _self.placeholder)
        font.pixelSize: _self.size
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: _self.value !== "" ? (_self.editable ? Theme.fgText : Theme.fgSoft) : Theme.fgNormal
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
        color: (_self.mandatory && _self.value === "")
               ? Theme.fgDanger
               : (_self.activeFocus ? Theme.fgSelected : Theme.fgNormal)
    }
    BlinkingColoredIcon {
        objectName: "warning"
        visible: _self.editable && _self.mandatory && _self.value === ""
        running: visible
        icon: "qrc:///img/round-warning.svg"
        size: Theme.fontM
        color: Theme.fgDanger
        duration: 850
        anchors {
            right: parent.right
            rightMargin: _self.padding
            verticalCenter: parent.verticalCenter
        }
    }

    Component {
        id: _popupComponent

        AbstractPopup {
            id: _datePopup
            objectName: "datePicker"
            title: _self.selectorTitle
            contentPadding: Theme.spaceM

            // The popup edits this copy; the field changes only on "Valider".
            property string picked: ""

            // The calendar writes its own value when clicked, which would end a binding to the copy.
            onPickedChanged: _calendar.value = picked

            headerItems: [
                Label {
                    objectName: "selection"
                    text: qsTr("Sélection : %1").arg(Theme.isoDateToCustomDate(_datePopup.picked, "dd/MM/yyyy", "--/--/----"))
                    color: Theme.fgText
                    horizontalAlignment: Text.AlignHCenter
                    Container.horizontalStretch: 1
                }
            ]

            Calendar {
                id: _calendar
                objectName: "calendar"
                mode: Calendar.SelectSingle
                value: _datePopup.picked
                limitBegin: _self.limitBegin
                limitEnd: _self.limitEnd
                blockedDays: _self.blockedDays
                anchors.horizontalCenter: parent.horizontalCenter
                onEdited: _datePopup.picked = newValue
            }

            footerItems: [
                TextIconButton {
                    objectName: "cancelButton"
                    flat: true
                    icon: "qrc:///img/baseline-clear.svg"
                    value: qsTr("Annuler")
                    onClicked: _datePopup.hide()
                },
                Item { Container.horizontalStretch: 1 },
                TextIconButton {
                    objectName: "restoreButton"
                    flat: true
                    icon: "qrc:///img/clear.svg"
                    value: qsTr("Rétablir")
                    enabled: _datePopup.picked !== _self.value
                    onClicked: {
                        _datePopup.picked = _self.value;
                        _calendar.select(_self.value);
                    }
                },
                TextIconButton {
                    objectName: "validateButton"
                    icon: "qrc:///img/round-done.svg"
                    value: qsTr("Valider")
                    enabled: _datePopup.picked !== ""
                    onClicked: {
                        var picked = _datePopup.picked;
                        _popupSlot.write(function() {
                            if (!_self.async)
                                _self.value = picked;
                            _self.edited(picked);
                        });
                        _datePopup.hide();
                    }
                }
            ]
        }
    }
}
