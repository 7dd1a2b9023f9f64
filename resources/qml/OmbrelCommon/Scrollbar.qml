import QtQuick 2.15
import OmbrelCommon 1.0
import "private/componentmath.js" as ComponentMath

Item {
    id: _self
    implicitWidth: Theme.spaceS
    visible: flickable !== null && flickable.contentHeight > flickable.height

    property Flickable flickable: null

    Rectangle {
        anchors.fill: parent
        color: Theme.fgSoft
        opacity: 0.15
    }
    Rectangle {
        id: _handle
        objectName: "handle"
        width: _self.width
        height: _self.flickable ? ComponentMath.scrollHandleLength(_self.height, _self.flickable.height,
                                                                   _self.flickable.contentHeight, Theme.zoomRatio)
                                : 0
        // measured from the start of the content, which a list header moves above 0
        y: _self.flickable ? ComponentMath.scrollHandlePosition(_self.height, height,
                                                                _self.flickable.contentY - _self.flickable.originY,
                                                                _self.flickable.contentHeight, _self.flickable.height)
                           : 0
        color: Theme.fgSoft
        opacity: 0.65
    }
}
