import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import OmbrelCommon 1.0

// Every picture the image cache shows, in each view that shows it: the square slot of the largest
// size, the round one, and the enlarged preview opened from the slot. None is read larger than the
// size the picture rule lets a view ask of its reader (a thin picture is drawn enlarged, never
// decoded enlarged; a picture over the decoding budget is read reduced), so none allocates past
// the budget; and each is shown as its orientation says.
TestCase {
    id: _case
    name: "PictureViews"
    when: windowShown
    width: 1000
    height: 800

    // Qt 6's allocation limit, in MiB, and how far the picture rule's count of a view may be
    // under what it paid (the allocator's and the test's own).
    readonly property int budgetMb: 256
    readonly property int spreadMb: 8
    // The largest box the picture rule counts a slot at: the square slot's 500 pixels at a zoom of 4.
    readonly property int largestBox: 2000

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
        Theme.zoomRatio = 1;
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
        verify(!fixtures.memoryMeasured || grown <= 64, "peak memory grew by " + grown + " MB");
    }

    // The pictures shown, JPEGs or the others: each half a CTest test of its own, side by side.
    function shownPictures(jpegs) {
        return fixtures.craftedPictures().filter(function(picture) {
            return picture.shown && picture.jpeg === jpegs;
        }).map(function(picture) {
            return { tag: picture.name, index: picture.index, costMb: picture.costMb };
        });
    }

    function test_shownJpegs_data() {
        return shownPictures(true);
    }

    function test_shownJpegs(data) {
        checkShownPicture(data);
    }

    function test_shownPicturesOfOtherFormats_data() {
        return shownPictures(false);
    }

    function test_shownPicturesOfOtherFormats(data) {
        checkShownPicture(data);
    }

    function previewOf(window) {
        for (var i = window.contentItem.children.length - 1; i >= 0; --i) {
            if (window.contentItem.children[i].objectName === "imagePreview")
                return window.contentItem.children[i];
        }
        return null;
    }

    // As a user opens them: the slots show the picture, then a click on the square one opens the
    // preview. Each read stays within the budget, the preview's above what the program held
    // before the click, and within what the picture rule counted for it.
    function checkShownPicture(data) {
        var entry = fixtures.cachedImage("crafted/" + data.index + ".png");
        tryVerify(function() { return entry.imageData !== ""; }, 60000, "the cache shows it");
        var own = entry.imageSize;
        var readSize = entry.imageReadSize;
        var slotReadSize = entry.imageSlotReadSize;
        verify(readSize.width > 0 && readSize.height > 0);
        verify(slotReadSize.width <= readSize.width && slotReadSize.height <= readSize.height);
        var window = _case.Window.window;
        fixtures.resetPeakMemory();
        var properties = { "imageSlug": "c", "imageHelperMini": entry, "imageHelperFull": entry };
        var square = createTemporaryObject(_squareComponent, window.contentItem, properties);
        var round = createTemporaryObject(_roundComponent, window.contentItem, properties);
        var slots = [findChild(square, "image"), findChild(round, "picture")];
        tryVerify(function() {
            return slots.every(function(picture) { return picture.status === Image.Ready; });
        }, 60000, "both slots read it");
        var grown = fixtures.peakMemoryGrowthMb();
        verify(!fixtures.memoryMeasured || grown <= budgetMb, "the slots grew the peak memory by " + grown + " MiB");
        // The slots read at most their read size (Qt Quick may round a side to the pixel above).
        for (var i = 0; i < slots.length; ++i) {
            verify(slots[i].implicitWidth <= slotReadSize.width + 1 && slots[i].implicitHeight <= slotReadSize.height + 1,
                   "read at " + slots[i].implicitWidth + " x " + slots[i].implicitHeight + ", at most "
                   + slotReadSize.width + " x " + slotReadSize.height);
        }
        wait(50);
        fixtures.resetPeakMemory();
        mouseMove(square, square.width / 2, square.height / 2);
        mouseClick(square, square.width / 2, square.height / 2);
        var preview = previewOf(window);
        verify(preview !== null, "a click opens the preview");
        var picture = findChild(preview, "image");
        tryVerify(function() { return picture.status === Image.Ready; }, 60000, "the preview read it");
        wait(50); // drawn once
        grown = fixtures.peakMemoryGrowthMb();
        preview.destroy();
        if (fixtures.memoryMeasured) {
            verify(grown <= budgetMb, "the preview grew the peak memory by " + grown + " MiB");
            verify(grown <= data.costMb + spreadMb, "the preview grew the peak memory by " + grown + " MiB, counted "
                   + data.costMb.toFixed(1));
        }
        // A picture read reduced is read at most at its read size, one read whole as its reader
        // draws it; either way the preview zooms and pans on the picture's own size.
        verify(picture.implicitWidth <= readSize.width + 1 && picture.implicitHeight <= readSize.height + 1,
               "read at " + picture.implicitWidth + " x " + picture.implicitHeight);
        compare(picture.width, own.width);
        compare(picture.height, own.height);
    }

    // A drawing program's floor plan, which its reader decodes whole and converts to 32 bits to
    // scale: at the zoom that makes the square slot the picture rule's largest box, the slot reads
    // it at most at its slot read size, less than that box, within the budget; the preview opened
    // from it reads it whole.
    function test_planInTheLargestSlot_data() {
        return [{ tag: "palette", name: "49 MP floor plan of a drawing program, in a palette" },
                { tag: "grey", name: "49 MP floor plan of a drawing program, in grey" }];
    }

    function test_planInTheLargestSlot(data) {
        var entry = fixtures.cachedImage("crafted/" + craftedIndex(data.name) + ".png");
        tryVerify(function() { return entry.imageData !== ""; }, 60000, "the cache shows it");
        compare(entry.imageReadSize, entry.imageSize);
        var slotReadSize = entry.imageSlotReadSize;
        verify(slotReadSize.width < largestBox && slotReadSize.height < largestBox,
               "slot read size " + slotReadSize.width + " x " + slotReadSize.height);
        var window = _case.Window.window;
        Theme.zoomRatio = largestBox / 500;
        fixtures.resetPeakMemory();
        var square = createTemporaryObject(_squareComponent, window.contentItem,
                                           { "imageSlug": "p", "imageHelperMini": entry, "imageHelperFull": entry });
        compare(square.width, largestBox);
        var slot = findChild(square, "image");
        tryVerify(function() { return slot.status === Image.Ready; }, 60000, "the slot read it");
        var grown = fixtures.peakMemoryGrowthMb();
        verify(!fixtures.memoryMeasured || grown <= budgetMb, "the slot grew the peak memory by " + grown + " MiB");
        verify(slot.implicitWidth <= slotReadSize.width + 1 && slot.implicitHeight <= slotReadSize.height + 1,
               "read at " + slot.implicitWidth + " x " + slot.implicitHeight);
        wait(50);
        mouseMove(square, square.width / 4, square.height / 4);
        mouseClick(square, square.width / 4, square.height / 4);
        var preview = previewOf(window);
        verify(preview !== null, "a click opens the preview");
        var picture = findChild(preview, "image");
        tryVerify(function() { return picture.status === Image.Ready; }, 60000, "the preview read it");
        compare(picture.implicitWidth, entry.imageSize.width);
        compare(picture.implicitHeight, entry.imageSize.height);
        preview.destroy();
    }

    // A strip whose shorter side is within the largest box: a slot at least that side would read
    // it whole, one a pixel narrower scale it to nearly its size (the grey strip paid 419 MiB so). At
    // every zoom, the square slot just under the strip's height among them, each slot reads it at
    // most at its slot read size, within the budget, and at least as high as the slot where that
    // size is (the round slot of a zoom of 1.5 read the panorama 145 pixels high).
    function test_stripInEverySlot_data() {
        var rows = [];
        var strips = [{ tag: "grey PNG", name: "49 MP grey strip of a wide scan" },
                      { tag: "JPEG", name: "49 MP JPEG panorama" }];
        for (var i = 0; i < strips.length; ++i) {
            // The round slot of 150 and 200 pixels, the square one of 1250 and 1999, the round one
            // of 250 and 400.
            var zooms = [1.5, 2, 2.5, 1999 / 500];
            for (var j = 0; j < zooms.length; ++j)
                rows.push({ tag: strips[i].tag + " at a zoom of " + zooms[j], name: strips[i].name, zoom: zooms[j] });
        }
        return rows;
    }

    function test_stripInEverySlot(data) {
        var entry = fixtures.cachedImage("crafted/" + craftedIndex(data.name) + ".png");
        tryVerify(function() { return entry.imageData !== ""; }, 60000, "the cache shows it");
        compare(entry.imageReadSize, entry.imageSize);
        var slotReadSize = entry.imageSlotReadSize;
        var readHigh = Math.min(slotReadSize.width, slotReadSize.height);
        verify(readHigh < Math.min(entry.imageSize.width, entry.imageSize.height),
               "slot read size " + slotReadSize.width + " x " + slotReadSize.height);
        var window = _case.Window.window;
        Theme.zoomRatio = data.zoom;
        var properties = { "imageSlug": "s", "imageHelperMini": entry, "imageHelperFull": entry };
        var components = [_squareComponent, _roundComponent];
        var names = ["image", "picture"];
        for (var i = 0; i < components.length; ++i) {
            fixtures.resetPeakMemory();
            var slot = createTemporaryObject(components[i], window.contentItem, properties);
            var picture = findChild(slot, names[i]);
            tryVerify(function() { return picture.status === Image.Ready; }, 60000, "slot " + slot.width + " read it");
            var grown = fixtures.peakMemoryGrowthMb();
            verify(!fixtures.memoryMeasured || grown <= budgetMb, "a slot of " + slot.width + " grew the peak memory by " + grown + " MiB");
            verify(picture.implicitWidth <= slotReadSize.width + 1 && picture.implicitHeight <= slotReadSize.height + 1,
                   "a slot of " + slot.width + " read it at " + picture.implicitWidth + " x " + picture.implicitHeight);
            verify(Math.min(picture.implicitWidth, picture.implicitHeight) >= Math.min(slot.width, readHigh),
                   "a slot of " + slot.width + " read it at " + picture.implicitWidth + " x " + picture.implicitHeight);
            slot.destroy();
            wait(50);
        }
    }

    // A phone's photo of each orientation: the entry gives it upright, and every view reads it so,
    // a photo turned a quarter standing up (where each quarter goes: tst_orientation.qml, drawn).
    function test_photosReadAsTheirOrientationSays_data() {
        var rows = [];
        for (var orientation = 1; orientation <= 8; ++orientation)
            rows.push({ tag: String(orientation), orientation: orientation, turned: orientation >= 5 });
        return rows;
    }

    function test_photosReadAsTheirOrientationSays(data) {
        var entry = fixtures.cachedImage("oriented/" + data.orientation + ".png");
        tryVerify(function() { return entry.imageData !== ""; }, 60000, "the cache shows it");
        compare(entry.imageTurned, data.turned);
        compare(entry.imageSize, data.turned ? Qt.size(64, 96) : Qt.size(96, 64));
        compare(entry.imageReadSize, entry.imageSize);
        var window = _case.Window.window;
        var properties = { "imageSlug": "o", "imageHelperMini": entry, "imageHelperFull": entry };
        var square = createTemporaryObject(_squareComponent, window.contentItem, properties);
        var round = createTemporaryObject(_roundComponent, window.contentItem, properties);
        var views = [findChild(square, "image"), findChild(round, "picture")];
        tryVerify(function() {
            return views.every(function(picture) { return picture.status === Image.Ready; });
        }, 60000, "both slots read it");
        mouseMove(square, square.width / 2, square.height / 2);
        mouseClick(square, square.width / 2, square.height / 2);
        var preview = previewOf(window);
        verify(preview !== null, "a click opens the preview");
        views.push(findChild(preview, "image"));
        tryVerify(function() { return views[2].status === Image.Ready; }, 60000, "the preview read it");
        for (var i = 0; i < views.length; ++i) {
            compare(views[i].implicitHeight > views[i].implicitWidth, data.turned,
                    "view " + i + " read it at " + views[i].implicitWidth + " x " + views[i].implicitHeight);
        }
        compare(views[2].width, entry.imageSize.width);
        compare(views[2].height, entry.imageSize.height);
        preview.destroy();
    }
}
