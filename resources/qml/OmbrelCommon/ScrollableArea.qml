import QtQuick 2.15
import OmbrelCommon 1.0
import "private/componentmath.js" as ComponentMath

FocusScope {
    id: _self
    clip: true
    implicitWidth: _column.implicitWidth + 2 * padding + _scrollbar.width
    implicitHeight: _flickable.contentHeight

    property int padding: 0
    property bool showBorder: false
    property alias spacing: _column.spacing
    property alias contentY: _flickable.contentY
    property alias contentHeight: _flickable.contentHeight
    property string placeholder: ""
    property string watermark: ""
    property color background: Theme.bgPrimary
    readonly property alias verticalOvershoot: _flickable.verticalOvershoot
    readonly property alias dragging: _flickable.dragging
    readonly property Item contentItem: _column
    readonly property Item flickableItem: _flickable
    default property alias contentItems: _column.data

    // What an empty scrolling view shows: a faint watermark icon over a message. The list view
    // uses it too.
    component EmptyState: ColumnContainer {
        id: _empty

        property bool shown: false
        property real viewWidth: 0
        property real viewHeight: 0
        property string placeholder: ""
        property string watermark: ""
        // set where the state is used: the edge follows the view and the message below it
        property int watermarkSize: Theme.spaceL
        readonly property real placeholderHeight: _emptyMessage.implicitHeight
        readonly property bool placeholderShown: _emptyMessage.visible

        visible: shown
        spacing: Theme.spaceS
        anchors {
            left: parent.left
            right: parent.right
            verticalCenter: parent.verticalCenter
            margins: 2 * Theme.spaceL
        }

        ColoredIcon {
            objectName: "watermark"
            visible: _empty.watermark !== ""
            icon: _empty.watermark
            color: Theme.fgNormal
            opacity: 0.15
            size: _empty.watermarkSize
            anchors.horizontalCenter: parent.horizontalCenter
        }
        Label {
            id: _emptyMessage
            objectName: "placeholder"
            visible: _empty.placeholder !== ""
            text: _empty.placeholder
            color: Theme.fgNormal
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            ExtraAnchors.horizontalFill: parent
        }
    }

    // Brings the middle of `item` (anywhere inside the content) to the middle of the view.
    function centerOnItem(item) {
        if (!item)
            return;
        var top = item.mapToItem(_flickable.contentItem, 0, 0).y;
        _flickable.contentY = ComponentMath.centeredContentY(top, item.height, _flickable.height,
                                                             _flickable.contentHeight);
    }

    Rectangle {
        objectName: "frame"
        anchors.fill: parent
        color: _self.background
        border {
            width: _self.showBorder ? Theme.lineSoft : Theme.lineNone
            color: Theme.fgBorder
        }
    }
    Flickable {
        id: _flickable
        objectName: "flickable"
        anchors {
            top: parent.top
            bottom: parent.bottom
            left: parent.left
            right: _scrollbar.left
        }
        contentWidth: width
        contentHeight: _column.implicitHeight + 2 * _self.padding
        boundsBehavior: Flickable.DragOverBounds
        boundsMovement: Flickable.StopAtBounds
        flickableDirection: Flickable.VerticalFlick

        ColumnContainer {
            id: _column
            objectName: "contentColumn"
            x: _self.padding
            y: _self.padding
            width: _flickable.width - 2 * _self.padding
        }
    }
    Scrollbar {
        id: _scrollbar
        flickable: _flickable
        anchors {
            top: parent.top
            bottom: parent.bottom
            right: parent.right
        }
        Container.ignored: true
    }
    EmptyState {
        id: _emptyState
        objectName: "emptyState"
        watermarkSize: ComponentMath.watermarkSize(viewWidth, viewHeight, Theme.spaceL, Theme.spaceS,
                                                   _emptyState.placeholderHeight, _emptyState.placeholderShown,
                                                   Theme.zoomRatio)
        shown: _column.layoutItemsCount === 0
        viewWidth: _flickable.width
        viewHeight: _flickable.height
        placeholder: _self.placeholder
        watermark: _self.watermark
    }
}
