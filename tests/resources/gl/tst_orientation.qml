import QtQuick 2.12
import QtTest 1.2
import OmbrelCommon 1.0
import "qrc:/qml/OmbrelCommon/private" as Private

// A phone's photo of each orientation, its stored top left quarter red and the rest blue, drawn by
// the views that show the image cache's pictures: the square slot's image, the round one and the
// enlarged preview. The quarter drawn red is where the orientation puts it.
Rectangle {
    id: scene
    width: 600
    height: 600
    color: "black"

    Private.LimitedImage {
        id: square
        width: 200
        height: 200
        fillMode: Image.PreserveAspectFit
    }
    CircularImage {
        id: round
        x: 220
        size: 100
    }
    PopupImagePreview {
        id: preview
        visible: false
    }

    TestCase {
        name: "Orientation"
        when: windowShown

        function test_quarters_data() {
            // Where the stored top left quarter goes: 0 top left, 1 top right, 2 bottom right,
            // 3 bottom left.
            return [
                { tag: "1", orientation: 1, quarter: 0 },
                { tag: "2 mirrored", orientation: 2, quarter: 1 },
                { tag: "3 upside down", orientation: 3, quarter: 2 },
                { tag: "4 flipped", orientation: 4, quarter: 3 },
                { tag: "5 transposed", orientation: 5, quarter: 0 },
                { tag: "6 turned right", orientation: 6, quarter: 1 },
                { tag: "7 transversed", orientation: 7, quarter: 2 },
                { tag: "8 turned left", orientation: 8, quarter: 3 }
            ];
        }

        // The quarters of the picture drawn in the rectangle of `item` that `paintedIn` gives, each
        // told by the pixel at its centre: those drawn red. The rectangle is asked after the grab,
        // which lays the scene out: a pop-up just shown may not be laid out before its first frame.
        function redQuarters(item, paintedIn) {
            var shot = grabImage(item);
            var painted = paintedIn();
            var centres = [[0.25, 0.25], [0.75, 0.25], [0.75, 0.75], [0.25, 0.75]];
            var red = [];
            for (var i = 0; i < centres.length; ++i) {
                var x = Math.round(painted.x + painted.width * centres[i][0]);
                var y = Math.round(painted.y + painted.height * centres[i][1]);
                if (shot.red(x, y) > 150 && shot.blue(x, y) < 100)
                    red.push(i);
            }
            return red;
        }

        // Where an image paints its picture, centred in its box.
        function paintedRect(image) {
            var width = Math.min(image.width, image.paintedWidth);
            var height = Math.min(image.height, image.paintedHeight);
            return Qt.rect((image.width - width) / 2, (image.height - height) / 2, width, height);
        }

        function test_quarters(data) {
            var turned = data.orientation >= 5;
            var upright = (turned ? Qt.size(64, 96) : Qt.size(96, 64));
            var url = pictures.orientedPhoto(data.orientation);
            preview.visible = false;
            square.turned = turned;
            square.limit = upright;
            square.picture = url;
            round.sourceTurned = turned;
            round.sourceLimit = upright;
            round.source = url;
            var slots = [square, round.children[0]];
            tryVerify(function() {
                return slots.every(function(view) {
                    return view.status === Image.Ready && view.implicitWidth === upright.width && view.implicitHeight === upright.height;
                });
            }, 5000, "both slots read it upright");
            compare(redQuarters(square, function() { return paintedRect(square); }), [data.quarter], "the quarter drawn red in the square slot");
            compare(redQuarters(round, function() { return paintedRect(round.children[0]); }), [data.quarter], "the quarter drawn red in the round slot");

            // The preview covers the slots: shown alone, it fits the picture in its view.
            square.picture = "";
            round.source = "";
            preview.sourceTurned = turned;
            preview.pictureSize = upright;
            preview.sourceLimit = upright;
            var enlarged = findChild(preview, "image");
            preview.source = "";
            tryCompare(enlarged, "status", Image.Null); // the last row's picture gone
            preview.source = url;
            preview.visible = true;
            tryVerify(function() {
                return enlarged.status === Image.Ready && enlarged.implicitWidth === upright.width
                    && enlarged.implicitHeight === upright.height;
            }, 5000, "the preview read it upright");
            compare(enlarged.width, upright.width);
            compare(enlarged.height, upright.height);
            var view = findChild(preview, "view");
            var fitted = function() {
                var width = upright.width * preview.zoom;
                var height = upright.height * preview.zoom;
                return Qt.rect((view.width - width) / 2, (view.height - height) / 2, width, height);
            };
            compare(redQuarters(view, fitted), [data.quarter], "the quarter drawn red in the preview");
        }
    }
}
