import QtQuick 2.15
import OmbrelCommon 1.0
import "private/componentmath.js" as ComponentMath

FocusScope {
    id: _self

    property alias model: _list.model
    property alias delegate: _list.delegate
    readonly property alias count: _list.count
    property alias contentSpacing: _list.spacing
    property int contentPadding: 0
    property bool showBorder: false
    property string placeholder: ""
    property string watermark: ""
    property alias contentY: _list.contentY
    property alias contentHeight: _list.contentHeight
    readonly property alias verticalOvershoot: _list.verticalOvershoot
    readonly property alias dragging: _list.dragging
    readonly property Item listviewItem: _list

    Rectangle {
        id: _frame
        objectName: "frame"
        anchors.fill: parent
        color: Theme.bgPrimary
        border {
            width: _self.showBorder ? Theme.lineSoft : Theme.lineNone
            color: Theme.fgBorder
        }

        Item {
            anchors {
                fill: parent
                margins: _frame.border.width
            }
            clip: true

            ListView {
                id: _list
                objectName: "listView"
                anchors {
                    top: parent.top
                    bottom: parent.bottom
                    left: parent.left
                    right: _scrollbar.left
                    leftMargin: _self.contentPadding
                    rightMargin: _self.contentPadding
                }
                boundsBehavior: Flickable.DragOverBounds
                boundsMovement: Flickable.StopAtBounds
                header: Item {
                    width: 1
                    height: _self.contentPadding
                }
                footer: Item {
                    width: 1
                    height: _self.contentPadding
                }
            }
            Scrollbar {
                id: _scrollbar
                flickable: _list
                anchors {
                    top: parent.top
                    bottom: parent.bottom
                    right: parent.right
                }
            }
        }
    }
    ScrollableArea.EmptyState {
        id: _emptyState
        objectName: "emptyState"
        watermarkSize: ComponentMath.watermarkSize(viewWidth, viewHeight, Theme.spaceL, Theme.spaceS,
                                                   _emptyState.placeholderHeight, _emptyState.placeholderShown,
                                                   Theme.zoomRatio)
        shown: _list.count === 0
        viewWidth: _list.width
        viewHeight: _list.height
        placeholder: _self.placeholder
        watermark: _self.watermark
    }
}
