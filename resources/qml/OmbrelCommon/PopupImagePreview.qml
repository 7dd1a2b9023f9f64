import QtQuick 2.15
import OmbrelCommon 1.0
import "private/componentmath.js" as ComponentMath

AbstractPopup {
    id: _self
    contentWidth: mobile ? availableWidth : Math.round(Theme.zoomRatio * 785)
    contentHeight: mobile ? availableHeight : Math.round(Theme.zoomRatio * 785)

    property url source

    // Zoom and pan state, in area pixels; the zoom follows the fit zoom until the user zooms.
    readonly property real fitZoom: ComponentMath.imageFitZoom(_view.width, _view.height,
                                                               _image.implicitWidth, _image.implicitHeight)
    property real zoom: fitZoom
    property real offsetX: 0
    property real offsetY: 0

    function setZoom(newZoom) {
        zoom = ComponentMath.imageClampZoom(newZoom, fitZoom);
        setOffsetX(offsetX);
        setOffsetY(offsetY);
    }

    function setOffsetX(value) {
        offsetX = ComponentMath.imageClampOffset(value, _image.implicitWidth, zoom, _view.width);
    }

    function setOffsetY(value) {
        offsetY = ComponentMath.imageClampOffset(value, _image.implicitHeight, zoom, _view.height);
    }

    // Zooms about a point of the area so that the image point under it stays in place.
    function zoomAt(px, py, newZoom) {
        var next = ComponentMath.imageZoomAt({
                                                 "areaWidth": _view.width,
                                                 "areaHeight": _view.height,
                                                 "imageWidth": _image.implicitWidth,
                                                 "imageHeight": _image.implicitHeight,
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
            source: _self.source
            asynchronous: true
            smooth: true
            antialiasing: true
            scale: _self.zoom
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
            readonly property var bar: ComponentMath.imagePositionBar(_view.height, _image.implicitHeight, _self.zoom,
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
            readonly property var bar: ComponentMath.imagePositionBar(_view.width, _image.implicitWidth, _self.zoom,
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
