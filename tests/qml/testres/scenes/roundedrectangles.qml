import QtQuick 2.15
import QtQuick.Window 2.15
import OmbrelCommon 1.0

Window {
    width: 240; height: 240; visible: true; color: "white"

    RoundedRectangle {
        objectName: "framed"
        x: 20; y: 20; width: 100; height: 60
        border: 4; radius: 12
        foreground: FlatColorMaterial { color: "#ff0000" }
        background: FlatColorMaterial { color: "#00ff00" }
    }
    RoundedRectangle {
        objectName: "topRounded"
        x: 20; y: 100; width: 100; height: 60
        topBorder: 3; leftBorder: 3; rightBorder: 3; bottomBorder: 0
        topLeftRadius: 16; topRightRadius: 16
        foreground: FlatColorMaterial { color: "#0000ff" }
        background: VerticalGradientMaterial {
            gradientStops: [ { position: 0, color: "#000000" }, { position: 1, color: "#ffffff" } ]
        }
    }
    RoundedRectangle {
        objectName: "bands"
        x: 140; y: 20; width: 80; height: 100
        background: VerticalGradientMaterial {
            gradientStops: [ { position: 0.2, color: "#ff00ff" }, { position: 0.8, color: "#ff00ff" } ]
        }
    }
    RoundedRectangle {
        objectName: "horizontal"
        x: 140; y: 140; width: 80; height: 40
        background: HorizontalGradientMaterial {
            gradientStops: [ { position: 0, color: "#ff0000" }, { position: 1, color: "#0000ff" } ]
        }
    }
}
