import QtQuick 2.12
import OmbrelCommon 1.0

Item {
    id: _self
    implicitWidth: size
    implicitHeight: size

    property int size: 64
    property url source: ""
    property int fillMode: Image.PreserveAspectCrop
    readonly property alias status: _image.status

    Image {
        id: _image
        width: _self.size
        height: _self.size
        source: _self.source
        fillMode: _self.fillMode
        cache: false
        asynchronous: true
        smooth: true
        sourceSize.width: width
        sourceSize.height: height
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
