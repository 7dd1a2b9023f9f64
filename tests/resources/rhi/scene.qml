import QtQuick 2.12
import OmbrelCommon 1.0

// The component library's two shader effects, drawn on black so that a pixel's colour is the
// premultiplied colour the shader wrote. The icon is a black square and the photo a green one:
// without the colorize shader an icon stays invisible, without the mask the photo stays square.
Rectangle {
    width: 200
    height: 80
    color: "black"

    readonly property bool ready: photo.status === Image.Ready

    ColoredIcon {
        x: 10
        y: 10
        size: 40
        icon: Qt.resolvedUrl ("../gl/square.svg")
        color: "#ff0000"
    }
    // The colour and the opacity reach the shader at their places in its uniform block.
    ColoredIcon {
        x: 60
        y: 10
        size: 40
        icon: Qt.resolvedUrl ("../gl/square.svg")
        color: Qt.rgba (0, 0, 1, 0.5)
        opacity: 0.5
    }
    CircularImage {
        id: photo
        x: 110
        y: 8
        size: 64
        source: "../gl/photo.svg"
    }
}
