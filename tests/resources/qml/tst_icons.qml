import QtQuick 2.12
import QtTest 1.2
import OmbrelCommon 1.0

Item {
    id: scene
    width: 400
    height: 300

    ColoredIcon { id: empty }
    ColoredIcon { id: warning; icon: "qrc:///img/round-warning.svg"; size: 32 }
    BlinkingColoredIcon { id: blinking; duration: 300; icon: "qrc:///img/round-warning.svg" }
    CircularImage { id: round }
    LogoAnimated { id: logo; y: 100 }

    TestCase {
        name: "IconsAndImages"
        when: windowShown

        function init () {
            logo.size = 100;
            logo.state = "empty";
        }

        function cleanup () {
            Theme.zoomRatio = 1.0;
        }

        function test_iconSizeFollowsZoom () {
            compare (empty.size, 20);
            Theme.zoomRatio = 1.26;
            compare (empty.size, 25);
            Theme.zoomRatio = 0.5;
            compare (empty.size, 10);
        }

        function test_emptyIconStillTakesItsSquare () {
            compare (empty.icon, "");
            compare (empty.color, "#ff00ff");
            compare (empty.implicitWidth, empty.size);
            compare (empty.implicitHeight, empty.size);
            compare (empty.children [0].status, Image.Null);
        }

        function test_iconIsRasterisedAtItsSize () {
            var image = warning.children [0];
            compare (image.status, Image.Ready);
            compare (image.sourceSize.width, 32);
            compare (image.paintedWidth, 32);
            compare (warning.implicitWidth, 32);
        }

        function test_blinkingStopsAtTheEndOfItsCycle () {
            verify (blinking.running);
            tryVerify (function () { return blinking.opacity < 0.6; }, 10000);
            blinking.running = false;
            tryCompare (blinking, "opacity", 1, 10000);
            wait (400);
            compare (blinking.opacity, 1);
            blinking.running = true;
            tryVerify (function () { return blinking.opacity < 0.9; }, 10000);
        }

        function test_circularImageDefaults () {
            compare (round.size, 64);
            compare (round.implicitWidth, 64);
            compare (round.fillMode, Image.PreserveAspectCrop);
            var image = round.children [0];
            compare (image.asynchronous, true);
            compare (image.cache, false);
        }

        function holder (index) {
            return logo.children [0].children [index];
        }

        function test_logoGeometry () {
            compare (logo.sub, 50);
            compare (logo.diag, 70);
            compare (logo.implicitWidth, 100);
            compare (logo.children [0].radius, 15);
            logo.size = 64;
            compare (logo.sub, 32);
            compare (logo.diag, 45);
            compare (logo.children [0].radius, 10);
            logo.size = 10;
            compare (logo.children [0].radius, 2);
            logo.size = 100;
        }

        function test_logoStartsEmptyAndAnimates () {
            compare (logo.state, "empty");
            compare (holder (0).rotation, -135);
            compare (holder (1).rotation, 135);
            compare (holder (0).anchors.verticalCenterOffset, 100);
            compare (holder (1).anchors.horizontalCenterOffset, -17.5);
            mouseClick (logo);
            compare (logo.state, "logo");
            tryCompare (holder (0), "rotation", 0, 5000);
            tryVerify (function () { return holder (1).anchors.horizontalCenterOffset === 0; }, 10000);
            compare (holder (0).anchors.verticalCenterOffset, 0);
            compare (holder (0).scale, 1);
        }

        function test_animateRestartsFromEmpty () {
            logo.animate ();
            tryVerify (function () { return holder (0).anchors.verticalCenterOffset < 100; }, 10000);
            logo.animate ();
            compare (logo.state, "logo");
            compare (holder (0).anchors.verticalCenterOffset, 100);
            compare (holder (0).rotation, -135);
            tryCompare (holder (0), "rotation", 0, 5000);
        }
    }
}
