import QtQuick 2.15
import QtQuick.Window 2.15
import OmbrelCommon 1.0
import "private/componentmath.js" as ComponentMath
import "private" as Private

Private.ModalSurface {
    id: _self
    veilColor: Theme.bgSecondary

    property real contentWidth: _contentColumn.implicitWidth
    property real contentHeight: _contentColumn.implicitHeight
    property alias contentSpacing: _contentColumn.spacing
    property int contentPadding: Theme.spaceL
    property int contentPosition: Item.Center
    default property alias contentItems: _contentColumn.data

    // Grows from nothing when the dialog appears.
    property real _ratio: 0.0
    // an unknown position counts as the centre
    readonly property int _cell: (contentPosition >= 0 && contentPosition <= 8) ? contentPosition : Item.Center

    NumberAnimation on _ratio {
        from: 0.0
        to: 1.0
        duration: 350
        running: true
    }

    Item {
        id: _area
        anchors {
            fill: parent
            margins: Theme.spaceL * 4
            bottomMargin: Theme.spaceL * 4 + ComponentMath.dialogKeyboardMargin(Qt.inputMethod.visible,
                                                                               Qt.inputMethod.keyboardRectangle.y,
                                                                               _self.Window.height)
        }

        Item {
            id: _card
            objectName: "card"
            width: _self.contentWidth + 2 * _self.contentPadding
            height: _self.contentHeight + 2 * _self.contentPadding
            // the nine positions read as a 3 × 3 table in transform-origin order
            x: [0, (_area.width - width) / 2, _area.width - width][_self._cell % 3]
            y: [0, (_area.height - height) / 2, _area.height - height][Math.floor(_self._cell / 3)]
            scale: _self._ratio
            opacity: _self._ratio

            Rectangle {
                anchors.fill: parent
                color: Theme.bgPrimary
                radius: Theme.spaceS
                border {
                    width: Theme.lineSoft
                    color: Theme.fgBorder
                }
            }
            ColumnContainer {
                id: _contentColumn
                objectName: "contentColumn"
                spacing: Theme.spaceL
                x: _self.contentPadding
                y: _self.contentPadding
                width: _self.contentWidth
                height: _self.contentHeight

                Grid {
                    id: _positionPicker
                    objectName: "positionPicker"
                    visible: Qt.platform.os !== "android" && Qt.platform.os !== "ios"
                    columns: 3
                    spacing: Theme.spaceXS
                    Container.ignored: true
                    ExtraAnchors.topRightCorner: parent

                    Repeater {
                        model: 9

                        Rectangle {
                            objectName: "position" + index
                            width: Theme.spaceM
                            height: Theme.spaceM
                            color: _self.contentPosition === index
                                   ? Theme.bgClickable
                                   : (_squareArea.containsMouse ? Theme.bgHighlight : "transparent")
                            border {
                                width: Theme.lineSoft
                                color: Theme.fgSelected
                            }
                            scale: _squareArea.containsMouse ? 1.5 : 1.0

                            Behavior on scale {
                                NumberAnimation { duration: 150 }
                            }
                            MouseArea {
                                id: _squareArea
                                anchors.fill: parent
                                hoverEnabled: true
                                onClicked: _self.contentPosition = index
                            }
                        }
                    }
                }
            }
        }
    }
}
