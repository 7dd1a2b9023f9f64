import QtQuick 2.12
import OmbrelCommon 1.0

Item {
    id: _self
    implicitWidth: size
    implicitHeight: size

    property int size: Math.floor(20 * Theme.zoomRatio)
    property color color: "magenta"
    property string icon: ""

    Image {
        id: _image
        width: _self.size
        height: _self.size
        source: _self.icon
        cache: true
        asynchronous: false
        smooth: true
        fillMode: Image.PreserveAspectFit
        horizontalAlignment: Image.AlignHCenter
        verticalAlignment: Image.AlignVCenter
        // Rasterised at the displayed edge so that vector icons stay sharp at every zoom.
        sourceSize.width: _self.size
        sourceSize.height: _self.size
        anchors.centerIn: parent
        layer.enabled: true
        layer.effect: ShaderEffect {
            id: _colorize
            property color color: _self.color
            fragmentShader: "qrc:shaders/colorize.frag"
        }
    }
}
