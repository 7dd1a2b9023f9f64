import QtQuick 2.12
import OmbrelCommon 1.0
import "private"

Item {
    id: _self
    implicitWidth: size
    implicitHeight: size

    property int size: 64
    property url source: ""
    // The largest size to read the picture at (an image cache entry's imageSlotReadSize); none: its
    // box.
    property size sourceLimit
    // How the reader is asked for a size (an image cache entry's imageTurned and imageReadWhole).
    property bool sourceTurned: false
    property bool sourceReadWhole: false
    property int fillMode: Image.PreserveAspectCrop
    readonly property alias status: _image.status

    LimitedImage {
        id: _image
        objectName: "picture"
        width: _self.size
        height: _self.size
        picture: _self.source
        limit: _self.sourceLimit
        turned: _self.sourceTurned
        readWhole: _self.sourceReadWhole
        fillMode: _self.fillMode
        anchors.centerIn: parent
        layer.enabled: true
        layer.effect: ShaderEffect {
            id: _cut
            property var maskSource: ShaderEffectSource {
                sourceItem: _disc
                hideSource: true
            }
            fragmentShader: "qrc:shaders/mask.frag"
        }
    }
    Rectangle {
        id: _disc
        width: _self.size
        height: _self.size
        radius: (_self.size * 0.5)
        color: "black"
        antialiasing: true
        anchors.centerIn: parent
    }
}
