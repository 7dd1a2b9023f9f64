import QtQuick 2.12
import QtTest 1.2
import OmbrelCommon 1.0

// Backgrounds and rules drawn by a real renderer follow the palette switch through their bindings.
Item {
    id: scene
    width: 120
    height: 80

    Item {
        id: left
        width: 60
        height: 80

        BackgroundPrimary { }
        LineSoftH { y: 40 }
    }
    Item {
        id: right
        x: 60
        width: 60
        height: 80

        BackgroundSecondary { }
        LineAccentV { x: 30 }
    }

    TestCase {
        name: "Palette"
        when: windowShown

        function cleanup () {
            Theme.darkMode = false;
        }

        function colourAt (item, x, y) {
            var image = grabImage (item);
            return Qt.rgba (image.red (x, y) / 255, image.green (x, y) / 255, image.blue (x, y) / 255, 1);
        }

        function test_backgroundsAndRulesFollowDarkMode () {
            verify (Qt.colorEqual (colourAt (left, 5, 5), "#ffffff"));
            verify (Qt.colorEqual (colourAt (left, 5, 40), "#e4e4e4"));
            verify (Qt.colorEqual (colourAt (right, 5, 5), "#fafafa"));
            verify (Qt.colorEqual (colourAt (right, 30, 5), "#fd5e0f"));
            Theme.darkMode = true;
            verify (Qt.colorEqual (colourAt (left, 5, 5), "#000000"));
            verify (Qt.colorEqual (colourAt (left, 5, 40), "#1b1b1b"));
            verify (Qt.colorEqual (colourAt (right, 5, 5), "#050505"));
            verify (Qt.colorEqual (colourAt (right, 30, 5), "#b05c02"));
        }
    }
}
