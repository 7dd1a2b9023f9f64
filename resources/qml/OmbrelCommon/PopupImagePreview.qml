import QtQuick 2.15
import OmbrelCommon 1.0
import "private/componentmath.js" as ComponentMath

AbstractPopup {
    id: _self
    contentWidth: mobile ? availableWidth : Math.round(Theme.zoomRatio * 785)
    contentHeight: mobile ? availableHeight : Math.round(Theme.zoomRatio * 785)

    property url source
    // The picture's own size (an image cache entry's imageSize): zoom and pan work on it whatever
    // size the picture is read at. None: the size it is read at.
    property size pictureSize
    // The largest size to read the picture at (an image cache entry's imageReadSize): a picture
    // read reduced is drawn scaled to its own size. None: its own size.
    property size sourceLimit
    // The reader turns the picture a quarter (an image cache entry's imageTurned): it is asked for
    // the read size with its sides swapped. Sizes here are the upright picture's.
    property bool sourceTurned: false

    readonly property real _pictureWidth: (pictureSize.width > 0 ? pictureSize.width : _image.implicitWidth)
    readonly property real _pictureHeight: (pictureSize.height > 0 ? pictureSize.height : _image.implicitHeight)

    // Zoom and pan state, in area pixels; the zoom follows the fit zoom until the user zooms.
    readonly property real fitZoom: ComponentMath.imageFitZoom(_view.width, _view.height,
                                                               _self._pictureWidth, _self._pictureHeight)
    property real zoom: fitZoom
    property real offsetX: 0
    property real offsetY: 0

    function setZoom(newZoom) {
        zoom = ComponentMath.imageClampZoom(newZoom, fitZoom);
        setOffsetX(offsetX);
        setOffsetY(offsetY);
    }

    function setOffsetX(value) {
        offsetX = ComponentMath.imageClampOffset(value, _self._pictureWidth, zoom, _view.width);
    }

    function setOffsetY(value) {
        offsetY = ComponentMath.imageClampOffset(value, _self._pictureHeight, zoom, _view.height);
    }

    // Zooms about a point of the area so that the image point under it stays in place.
    function zoomAt(px, py, newZoom) {
        var next = ComponentMath.imageZoomAt({
                                                 "areaWidth": _view.width,
                                                 "areaHeight": _view.height,
                                                 "imageWidth": _self._pictureWidth,
                                                 "imageHeight": _self._pictureHeight,
                                                 "zoom": zoom,
                                                 "offsetX": offsetX,
                                                 "offsetY": offsetY
                                             }, px, py, newZoom);
        zoom = next.zoom;
        offsetX = next.offsetX;
        offsetY = next.offsetY;
    }

    Item {
        id: _view
        objectName: "view"
        anchors.fill: parent
        clip: true
        Container.ignored: true

        Rectangle {
            anchors.fill: parent
            color: "black"
        }
        Image {
            id: _image
            objectName: "image"
            anchors {
                centerIn: parent
                horizontalCenterOffset: _self.offsetX
                verticalCenterOffset: _self.offsetY
            }
            width: _self._pictureWidth
            height: _self._pictureHeight
            asynchronous: true
            autoTransform: true
            smooth: true
            antialiasing: true
            scale: _self.zoom

            // The picture and the size it is read at change together (see LimitedImage).
            function show() {
                source = "";
                var limit = _self.sourceLimit;
                var own = _self.pictureSize;
                var known = (own.width > 0 && own.height > 0);
                var reduced = (limit.width > 0 && limit.height > 0
                               && (!known || limit.width < own.width || limit.height < own.height));
                if (!reduced)
                    sourceSize = undefined;
                else
                    sourceSize = (_self.sourceTurned ? Qt.size(limit.height, limit.width) : limit);
                source = _self.source;
            }
            Component.onCompleted: show()
            Connections {
                target: _self
                function onSourceChanged() { Qt.callLater(_image.show) }
                function onSourceLimitChanged() { Qt.callLater(_image.show) }
                function onSourceTurnedChanged() { Qt.callLater(_image.show) }
            }
        }
        PinchArea {
            anchors.fill: parent
            onPinchUpdated: {
                if (pinch.previousScale > 0)
                    _self.zoomAt(pinch.center.x, pinch.center.y, _self.zoom * pinch.scale / pinch.previousScale);
            }

            MouseArea {
                id: _mouse
                objectName: "mouseArea"
                anchors.fill: parent
                scrollGestureEnabled: false

                property real lastX: 0
                property real lastY: 0

                onPressed: {
                    lastX = mouse.x;
                    lastY = mouse.y;
                }
                onPositionChanged: {
                    _self.setOffsetX(_self.offsetX + mouse.x - lastX);
                    _self.setOffsetY(_self.offsetY + mouse.y - lastY);
                    lastX = mouse.x;
                    lastY = mouse.y;
                }
                onWheel: _self.zoomAt(wheel.x, wheel.y, ComponentMath.imageWheelZoom(_self.zoom, wheel.angleDelta.y))
            }
        }
        Rectangle {
            readonly property var bar: ComponentMath.imagePositionBar(_view.height, _self._pictureHeight, _self.zoom,
                                                                      _self.offsetY, 2 * Theme.spaceL)

            objectName: "verticalBar"
            visible: bar.shown
            color: Theme.fgSelected
            anchors.right: parent.right
            width: Theme.spaceS
            height: bar.length
            y: bar.position
        }
        Rectangle {
            readonly property var bar: ComponentMath.imagePositionBar(_view.width, _self._pictureWidth, _self.zoom,
                                                                      _self.offsetX, 2 * Theme.spaceL)

            objectName: "horizontalBar"
            visible: bar.shown
            color: Theme.fgSelected
            anchors.bottom: parent.bottom
            height: Theme.spaceS
            width: bar.length
            x: bar.position
        }
    }

    footerItems: [
        Item { Container.horizontalStretch: 1 },
        TextIconButton {
            objectName: "closeButton"
            flat: true
            icon: "qrc:///img/baseline-clear.svg"
            value: qsTr("Fermer")
            onClicked: _self.hide()
        },
        Item { Container.horizontalStretch: 1 }
    ]
}
