import QtQuick 2.12
import QtTest 1.2
import OmbrelCommon 1.0

// Pixel checks of the two shaders, through the components that use them. Everything is drawn on
// black, so a pixel's colour is the premultiplied colour the shader wrote.
Rectangle {
    id: scene
    width: 200
    height: 200
    color: "black"

    ColoredIcon {
        id: icon
        x: 10
        y: 10
        size: 40
        icon: Qt.resolvedUrl ("square.svg")
        color: "#ff0000"
    }
    CircularImage {
        id: photo
        x: 100
        y: 10
        size: 64
        source: "photo.svg"
    }

    TestCase {
        name: "Shaders"
        when: windowShown

        function init () {
            icon.color = "#ff0000";
            icon.opacity = 1;
        }

        function test_iconTakesItsColour () {
            var image = grabImage (icon);
            compare (image.width, 40);
            compare (image.red (20, 20), 255);
            compare (image.green (20, 20), 0);
            compare (image.blue (20, 20), 0);
            icon.color = "#0000ff";
            image = grabImage (icon);
            compare (image.red (20, 20), 0);
            compare (image.blue (20, 20), 255);
        }

        function test_transparentColourHidesTheIcon () {
            icon.color = "transparent";
            var image = grabImage (icon);
            for (var x = 2; x < 40; x += 6) {
                for (var y = 2; y < 40; y += 6) {
                    compare (image.red (x, y) + image.green (x, y) + image.blue (x, y), 0, x + "," + y);
                }
            }
        }

        function test_halfOpacityHalvesAlpha () {
            icon.color = "#ffffff";
            icon.opacity = 0.5;
            var image = grabImage (icon);
            fuzzyCompare (image.red (20, 20), 128, 2);
            fuzzyCompare (image.green (20, 20), 128, 2);
        }

        function test_halfTransparentColourKeepsCoverage () {
            icon.color = Qt.rgba (0, 1, 0, 0.5);
            var image = grabImage (icon);
            fuzzyCompare (image.green (20, 20), 128, 2);
            compare (image.red (20, 20), 0);
        }

        function test_photoIsCutRound () {
            tryCompare (photo.children [0], "status", Image.Ready);
            var image = grabImage (photo);
            compare (image.width, 64);
            compare (image.green (32, 32), 255);
            compare (image.green (32, 2), 255);
            compare (image.green (2, 32), 255);
            // Corners lie outside the disc.
            compare (image.green (2, 2), 0);
            compare (image.green (61, 61), 0);
            compare (image.green (61, 2), 0);
        }
    }
}
