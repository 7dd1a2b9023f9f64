import QtQuick 2.15
import QtQuick.Window 2.15
import OmbrelCommon 1.0
import "private" as Private

FocusScope {
    id: _self
    visible: editable || value !== fallback || persistent
    implicitWidth: _display.implicitWidth + 2 * padding
    implicitHeight: _display.implicitHeight + 2 * padding

    property var model: []
    property int fallback: -1
    property int value: fallback
    property bool async: false
    property int columns: 1
    property int padding: editable ? Theme.spaceS : 0
    property bool editable: true
    property bool mandatory: false
    property bool persistent: false
    property string placeholder: ""
    property font font: Qt.font({ "family": Theme.fontName, "pixelSize": Theme.fontM })
    property int pictoSize: Math.floor(Theme.zoomRatio * 24)
    property color foreground: editable ? Theme.fgText : Theme.fgSoft
    readonly property bool isEmpty: value === fallback

    // What the shown value belongs to (a column, a record): when it becomes another one, an open
    // pop-up closes without writing.
    property var valueSource: null
    // What the picker's choice is made on, `value` unless the owner derives the choice from
    // another value (a phone number, for the list of its prefixes): when it changes from outside
    // while the picker is open, the picker closes without writing.
    property var pickerBasis: value

    signal edited(int newValue)

    function edit() {
        return _popupSlot.open(_self.Window.window, _pickerComponent, { "picked": _self.value });
    }

    // The picker lives on the window, not inside the box; the slot closes it with the box.
    Private.PopupSlot {
        id: _popupSlot
        editable: _self.editable
        source: _self.valueSource
        value: _self.pickerBasis
    }

    StackContainer {
        id: _display
        objectName: "display"
        x: _self.padding
        y: _self.padding
        width: _self.width - 2 * _self.padding
        height: _self.height - 2 * _self.padding
        opacity: _self.enabled ? 1.0 : 0.35

        Label {
            objectName: "placeholderLabel"
            visible: _self.editable || _self.persistent
            opacity: _self.value === _self.fallback ? 1.0 : 0.0
            text: _self.placeholder
            font: _self.font
            color: Theme.fgNormal
            ExtraAnchors.topDock: parent
        }
        Repeater {
            model: _self.model

            Label {
                objectName: "choiceLabel" + index
                visible: modelData.value !== _self.fallback
                         && (modelData.value === _self.value || _self.editable || _self.persistent)
                opacity: modelData.value === _self.value ? 1.0 : 0.0
                text: modelData.label || ""
                font: _self.font
                color: _self.foreground
                ExtraAnchors.topDock: parent
            }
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
        color: (_self.mandatory && _self.isEmpty) ? Theme.fgDanger
                                                  : (_self.activeFocus ? Theme.fgSelected : Theme.fgNormal)
    }
    BlinkingColoredIcon {
        objectName: "warning"
        visible: _self.editable && _self.mandatory && _self.isEmpty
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
        id: _pickerComponent

        AbstractPopup {
            id: _pickerPopup
            objectName: "dropdownPicker"
            title: qsTr("Choisir une valeur")

            property int picked: -1

            ScrollableArea {
                id: _scroller
                objectName: "pickerArea"
                spacing: Theme.spaceM
                padding: Theme.spaceM
                implicitWidth: _grid.implicitWidth + 2 * padding + Theme.spaceS
                Container.verticalStretch: 1
                ExtraAnchors.horizontalFill: parent

                GridContainer {
                    id: _grid
                    objectName: "pickerGrid"
                    cols: Math.max(1, _self.columns)
                    colSpacing: Theme.spaceM
                    rowSpacing: Theme.spaceM

                    Repeater {
                        model: _self.model

                        RoundedTile {
                            id: _tile
                            objectName: "tile" + index
                            spacing: Theme.spaceM
                            padding: Theme.spaceM
                            selected: modelData.value === _pickerPopup.picked
                            onClicked: _pickerPopup.picked = modelData.value

                            ColoredIcon {
                                visible: !!modelData.icon
                                icon: modelData.icon || ""
                                size: _self.pictoSize
                                color: Theme.fgSoft
                            }
                            Image {
                                visible: !!modelData.image
                                source: modelData.image || ""
                                width: _self.pictoSize
                                height: _self.pictoSize
                                sourceSize: Qt.size(_self.pictoSize, _self.pictoSize)
                                fillMode: Image.PreserveAspectFit
                                asynchronous: true
                            }
                            Label {
                                objectName: "tileLabel"
                                visible: !!modelData.label
                                text: modelData.label || ""
                                font: _self.font
                                color: Theme.fgText
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                height: _self.pictoSize
                                Container.horizontalStretch: 1
                            }
                        }
                    }
                }
            }

            footerItems: [
                TextIconButton {
                    objectName: "cancelButton"
                    flat: true
                    icon: "qrc:///img/baseline-clear.svg"
                    value: qsTr("Annuler")
                    onClicked: _pickerPopup.hide()
                },
                Item { Container.horizontalStretch: 1 },
                TextIconButton {
                    objectName: "validateButton"
                    icon: "qrc:///img/round-done.svg"
                    value: qsTr("Valider")
                    onClicked: {
                        var picked = _pickerPopup.picked;
                        _popupSlot.write(function() {
                            if (!_self.async)
                                _self.value = picked;
                            _self.edited(picked);
                        });
                        _pickerPopup.hide();
                    }
                }
            ]
        }
    }
}
