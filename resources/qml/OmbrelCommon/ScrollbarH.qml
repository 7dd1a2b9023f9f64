import QtQuick 2.15
import OmbrelCommon 1.0
import "private/componentmath.js" as ComponentMath

Item {
    id: _self
    implicitHeight: Theme.spaceS
    visible: flickable !== null && flickable.contentWidth > flickable.width

    property Flickable flickable: null

    Rectangle {
        anchors.fill: parent
        color: Theme.fgSoft
        opacity: 0.15
    }
    Rectangle {
        id: _handle
        objectName: "handle"
        height: _self.height
        width: _self.flickable ? ComponentMath.scrollHandleLength(_self.width, _self.flickable.width,
                                                                  _self.flickable.contentWidth, Theme.zoomRatio)
                               : 0
        x: _self.flickable ? ComponentMath.scrollHandlePosition(_self.width, width,
                                                                _self.flickable.contentX - _self.flickable.originX,
                                                                _self.flickable.contentWidth, _self.flickable.width)
                           : 0
        color: Theme.fgSoft
        opacity: 0.65
    }
}
