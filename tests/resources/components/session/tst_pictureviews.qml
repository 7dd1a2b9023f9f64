import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import OmbrelCommon 1.0

// Every picture the image cache shows, in each view that shows it: the square slot of the largest
// size, the round one, and the enlarged preview. None is read larger than the size the picture
// rule lets a view ask of its reader (a thin picture is drawn enlarged, never decoded enlarged; a
// JPEG over the decoding budget is read reduced), so none allocates past the budget.
TestCase {
    id: _case
    name: "PictureViews"
    when: windowShown
    width: 1000
    height: 800

    // Qt 6's allocation limit, and what a view holds besides.
    readonly property int budgetMb: 256
    readonly property int slackMb: 64

    Component {
        id: _squareComponent
        RectangleUploadable { imageSize: 500 }
    }
    Component {
        id: _roundComponent
        CircularUploadable { imageSize: 100 }
    }
    Component {
        id: _previewComponent
        PopupImagePreview {}
    }

    function init() {
        fixtures.useClient(false);
    }

    function cleanup() {
        fixtures.clearClient();
    }

    function craftedIndex(prefix) {
        var pictures = fixtures.craftedPictures();
        for (var i = 0; i < pictures.length; ++i) {
            if (pictures[i].name.indexOf(prefix) === 0)
                return pictures[i].index;
        }
        fail("no crafted picture " + prefix);
    }

    // A slot not laid out yet (no side) reads a pixel, never the picture at its read size: the
    // 108 MP photo's is 9000 x 6750, 243 MB.
    function test_slotWithoutASideReadsAPixel() {
        var entry = fixtures.cachedImage("crafted/" + craftedIndex("108 MP phone photo") + ".png");
        tryVerify(function() { return entry.imageData !== ""; }, 60000, "the cache shows it");
        fixtures.resetPeakMemory();
        var square = createTemporaryObject(_squareComponent, _case.Window.window.contentItem,
                                           { "imageSlug": "c", "width": 0, "height": 0,
                                             "imageHelperMini": entry, "imageHelperFull": entry });
        var picture = findChild(square, "image");
        tryVerify(function() { return picture.status === Image.Ready; }, 60000, "read");
        verify(picture.implicitWidth <= 2 && picture.implicitHeight <= 2,
               "read at " + picture.implicitWidth + " x " + picture.implicitHeight);
        var grown = fixtures.peakMemoryGrowthMb();
        verify(grown <= 64, "peak memory grew by " + grown + " MB");
    }

    function test_shownPictures_data() {
        return fixtures.craftedPictures().filter(function(picture) { return picture.shown; }).map(function(picture) {
            return { tag: picture.name, index: picture.index };
        });
    }

    function test_shownPictures(data) {
        var entry = fixtures.cachedImage("crafted/" + data.index + ".png");
        tryVerify(function() { return entry.imageData !== ""; }, 60000, "the cache shows it");
        var own = entry.imageSize;
        var readSize = entry.imageReadSize;
        verify(readSize.width > 0 && readSize.height > 0);
        fixtures.resetPeakMemory();
        var parent = _case.Window.window.contentItem;
        var properties = { "imageSlug": "c", "imageHelperMini": entry, "imageHelperFull": entry };
        var square = createTemporaryObject(_squareComponent, parent, properties);
        var round = createTemporaryObject(_roundComponent, parent, properties);
        var preview = createTemporaryObject(_previewComponent, parent, {
                                                "source": entry.imageData,
                                                "pictureSize": own,
                                                "sourceLimit": readSize
                                            });
        var pictures = [findChild(square, "image"), findChild(round, "picture"), findChild(preview, "image")];
        tryVerify(function() {
            return pictures.every(function(picture) { return picture.status === Image.Ready; });
        }, 60000, "every view read it");
        // The slots read at most the read size (Qt Quick may round a side to the pixel above); so
        // does the preview of a picture read reduced, while one read whole is read as its reader
        // decodes it (a GIF's screen).
        var reduced = (readSize.width < own.width || readSize.height < own.height);
        for (var i = 0; i < pictures.length; ++i) {
            if (pictures[i] === pictures[2] && !reduced)
                continue;
            verify(pictures[i].implicitWidth <= readSize.width + 1 && pictures[i].implicitHeight <= readSize.height + 1,
                   "read at " + pictures[i].implicitWidth + " x " + pictures[i].implicitHeight + ", at most "
                   + readSize.width + " x " + readSize.height);
        }
        // The preview zooms and pans on the picture's own size, whatever it read.
        compare(pictures[2].width, own.width);
        compare(pictures[2].height, own.height);
        var grown = fixtures.peakMemoryGrowthMb();
        verify(grown <= budgetMb + slackMb, "peak memory grew by " + grown + " MB");
    }
}
