import QtQuick 2.15
import QtQml 2.15
import OmbrelCommon 1.0
import "private/timerules.js" as TimeRules

// One time span of a day: its two times (and its title) as text, or a row that edits them in
// place and offers to delete the span.
Item {
    id: _self
    implicitWidth: editable ? _editor.implicitWidth + 2 * Theme.spaceL : _reader.implicitWidth
    implicitHeight: editable ? _editor.implicitHeight + 2 * Theme.spaceL : _reader.implicitHeight

    property QtObject timespan: null
    property bool editable: false
    property bool showTitle: false

    signal deleteClicked()

    readonly property string _begin: timespan ? timespan.beginTime : ""
    readonly property string _end: timespan ? timespan.endTime : ""
    readonly property string _title: timespan ? timespan.title : ""

    Component.onCompleted: {
        if (editable && showTitle && timespan && timespan.title === "" && _titleLoader.item)
            _titleLoader.item.focusAtEnd();
    }

    Column {
        id: _reader
        objectName: "reader"
        visible: !_self.editable
        anchors.horizontalCenter: parent.horizontalCenter

        Label {
            objectName: "spanLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            text: TimeRules.spanText(_self._begin, _self._end)
            font.bold: true
            font.pixelSize: _self.showTitle ? Theme.fontS : Theme.fontM
        }
        Label {
            objectName: "titleLabel"
            visible: _self.showTitle
            anchors.horizontalCenter: parent.horizontalCenter
            text: "(%1)".arg(_self._title)
            font.pixelSize: Theme.fontXS
        }
    }

    Rectangle {
        objectName: "frame"
        visible: _self.editable
        anchors.fill: parent
        radius: Theme.spaceM
        color: Theme.bgSecondary
        border {
            width: Theme.lineSoft
            color: Theme.fgBorder
        }
    }
    RowContainer {
        id: _editor
        objectName: "editor"
        visible: _self.editable
        spacing: Theme.spaceL
        anchors {
            fill: parent
            margins: Theme.spaceL
        }

        Item {
            visible: !_self.showTitle
            Container.horizontalStretch: 1
        }
        TimeSpanPicker {
            id: _picker
            objectName: "picker"
            background: "transparent"
            prefixBegin: qsTr("entre")
            prefixEnd: qsTr("et")
            titleBegin: qsTr("Début")
            titleEnd: qsTr("Fin")
            editable: _self.editable
            valueSource: _self.timespan
            anchors.verticalCenter: parent.verticalCenter
            // The picker writes its own values when a pick is validated; those go back into the span.
            onValueBeginChanged: {
                if (_self.timespan && _self.timespan.beginTime !== valueBegin)
                    _self.timespan.beginTime = valueBegin;
            }
            onValueEndChanged: {
                if (_self.timespan && _self.timespan.endTime !== valueEnd)
                    _self.timespan.endTime = valueEnd;
            }
        }
        Binding {
            target: _picker
            property: "valueBegin"
            value: _self._begin
            restoreMode: Binding.RestoreNone
        }
        Binding {
            target: _picker
            property: "valueEnd"
            value: _self._end
            restoreMode: Binding.RestoreNone
        }
        Loader {
            id: _titleLoader
            active: _self.showTitle
            visible: active
            anchors.verticalCenter: parent.verticalCenter
            Container.horizontalStretch: 1

            sourceComponent: SingleLineTextBox {
                objectName: "titleBox"
                limit: 20
                placeholder: qsTr("Libellé (ex: 'Matinée')")
                font.bold: true
                font.pixelSize: Theme.fontM
                value: _self._title
                onEdited: {
                    if (_self.timespan)
                        _self.timespan.title = newValue;
                }
            }
        }
        Item {
            visible: !_self.showTitle
            Container.horizontalStretch: 1
        }
        TextIconButton {
            objectName: "deleteButton"
            icon: "qrc:///img/baseline-delete.svg"
            color: Theme.fgDanger
            padding: Theme.spaceS
            anchors.verticalCenter: parent.verticalCenter
            onClicked: _self.deleteClicked()
        }
    }
}
