import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import OmbrelCommon 1.0
import "qrc:/qml/OmbrelCommon/private/uploadablerules.js" as UploadableRules

// The image slots over the client root's image cache: what they show, the enlargement, the
// request for a new picture and the long press that deletes one.
TestCase {
    id: _case
    name: "Uploadables"
    when: windowShown
    width: 1000
    height: 800

    Component {
        id: _circularComponent
        CircularUploadable { x: 100; y: 100 }
    }
    Component {
        id: _rectangleComponent
        RectangleUploadable { x: 100; y: 100 }
    }
    SignalSpy {
        id: _requestSpy
        signalName: "imageRequested"
    }

    function named(root, name) {
        var found = findChild(root, name);
        verify(found !== null, "found " + name);
        return found;
    }

    function makeSlot(circular, properties) {
        return createTemporaryObject(circular ? _circularComponent : _rectangleComponent,
                                     _case.Window.window.contentItem, properties);
    }

    function loadedEntry(name) {
        var entry = fixtures.cachedImage(name);
        verify(entry !== null);
        tryVerify(function() { return entry.imageData !== ""; }, 20000, "the store answered " + name);
        return entry;
    }

    function uploadFrames() {
        return fixtures.sentFrames.filter(function(frame) { return frame.command === "UPLOAD_FILE"; });
    }

    function init() {
        fixtures.useClient(false);
        _requestSpy.target = Theme.clientBase;
        _requestSpy.clear();
    }

    function cleanup() {
        var window = _case.Window.window;
        for (var i = window.contentItem.children.length - 1; i >= 0; --i) {
            if (window.contentItem.children[i].objectName === "imagePreview")
                window.contentItem.children[i].destroy();
        }
        wait(0);
        _requestSpy.target = null;
        fixtures.clearClient();
    }

    function test_rules_data() {
        return [
            { tag: "no slug", slug: "", editable: true, mini: "data:x", fallback: "f", visible: false, action: "delete" },
            { tag: "editable", slug: "s", editable: true, mini: "", fallback: "", visible: true, action: "add" },
            { tag: "editable with picture", slug: "s", editable: true, mini: "data:x", fallback: "", visible: true, action: "delete" },
            { tag: "picture only", slug: "s", editable: false, mini: "data:x", fallback: "", visible: true, action: "" },
            { tag: "fallback only", slug: "s", editable: false, mini: "", fallback: "f", visible: true, action: "" },
            { tag: "nothing to show", slug: "s", editable: false, mini: "", fallback: "", visible: false, action: "" }
        ];
    }

    function test_rules(data) {
        compare(UploadableRules.slotVisible(data.slug, data.editable, data.mini, data.fallback), data.visible);
        compare(UploadableRules.slotAction(data.editable, data.mini, ""), data.action);
        compare(UploadableRules.slotSource(data.mini, data.fallback), data.mini !== "" ? data.mini : data.fallback);
    }

    function test_ruleShapes() {
        compare(UploadableRules.slotAction(false, "data:x", "data:y"), "zoom");
        compare(UploadableRules.slotAction(false, "", "data:y"), "zoom");
        compare(UploadableRules.highlightOpacity(false), 0.35);
        compare(UploadableRules.highlightOpacity(true), 0.65);
        compare(UploadableRules.holdDiscScale(0), 0.5);
        compare(UploadableRules.holdDiscScale(1), 1.0);
        compare(UploadableRules.holdBarWidth(0.5, 300), 150);
        compare(UploadableRules.holdBarWidth(2, 300), 300);
    }

    function test_defaults() {
        var circular = makeSlot(true, {});
        compare(circular.imageSize, 100);
        compare(circular.imageType, FileType.UNKNOWN);
        compare(circular.imageSlug, "");
        compare(circular.editable, false);
        compare(circular.imageHelperMini, null);
        compare(circular.imageCachedDataMini, "");
        compare(circular.imageCachedDataFull, "");
        compare(circular.width, Math.round(100 * Theme.zoomRatio));
        var rectangle = createTemporaryObject(_rectangleComponent, _case.Window.window.contentItem, {});
        compare(rectangle.imageSize, 500);
        compare(rectangle.width, Math.round(500 * Theme.zoomRatio));
        rectangle.imageSize = 300;
        compare(rectangle.height, Math.round(300 * Theme.zoomRatio));
    }

    function test_emptySlugIsInvisible_data() {
        return [ { tag: "circular", circular: true }, { tag: "rectangle", circular: false } ];
    }

    function test_emptySlugIsInvisible(data) {
        var entry = loadedEntry("avatar.png");
        var slot = makeSlot(data.circular, { "editable": true, "imageFallback": "qrc:///img/dog.svg",
                                 "imageHelperMini": entry });
        verify(!slot.visible);
        slot.imageSlug = "pet-1";
        verify(slot.visible);
    }

    function test_nonEditableNeedsAPicture_data() {
        return [ { tag: "circular", circular: true }, { tag: "rectangle", circular: false } ];
    }

    function test_nonEditableNeedsAPicture(data) {
        var slot = makeSlot(data.circular, { "imageSlug": "pet-1" });
        verify(!slot.visible);
        // a store that has no picture leaves it invisible
        var missing = fixtures.cachedImage("missing.jpg");
        slot.imageHelperMini = missing;
        wait(200);
        compare(slot.imageCachedDataMini, "");
        verify(!slot.visible);
        slot.imageFallback = "qrc:///img/dog.svg";
        verify(slot.visible);
        // the picture and its read size are taken together, at the end of the turn
        tryVerify(function() { return String(named(slot, "image").source) === "qrc:///img/dog.svg"; });
    }

    function test_showsTheCachedPicture_data() {
        return [ { tag: "circular", circular: true }, { tag: "rectangle", circular: false } ];
    }

    function test_showsTheCachedPicture(data) {
        var slot = makeSlot(data.circular, { "imageSlug": "pet-1", "imageLabel": "Photo",
                                 "imageFallback": "qrc:///img/dog.svg" });
        var entry = loadedEntry("pet-1_mini.png");
        slot.imageHelperMini = entry;
        compare(slot.imageCachedDataMini, entry.imageData);
        verify(entry.imageData.indexOf("data:image/png;base64,") === 0);
        tryVerify(function() { return String(named(slot, "image").source) === entry.imageData; });
        tryVerify(function() { return slot.imageReady; }, 20000);
        verify(!named(slot, "placeholder").visible);
        verify(!named(slot, "label").visible);
        // the entry going away brings back the fallback
        slot.imageHelperMini = null;
        compare(slot.imageCachedDataMini, "");
        tryVerify(function() { return String(named(slot, "image").source) === "qrc:///img/dog.svg"; });
    }

    function test_placeholderWhileNotReady() {
        var slot = makeSlot(false, { "imageSlug": "pet-1", "editable": true, "imageLabel": "Logo" });
        verify(named(slot, "placeholder").visible);
        compare(named(slot, "label").text, "Logo");
        verify(named(slot, "label").visible);
    }

    function test_zoomOpensTheLargePicture() {
        var mini = loadedEntry("p_mini.png");
        var full = loadedEntry("p.png");
        var slot = makeSlot(true, { "imageSlug": "p", "imageLabel": "Rex", "imageHelperMini": mini,
                                 "imageHelperFull": full });
        verify(!named(slot, "zoomIcon").visible);
        mouseMove(slot, slot.width / 2, slot.height / 2);
        tryVerify(function() { return named(slot, "zoomIcon").visible; });
        verify(!named(slot, "border").visible);
        mouseClick(slot, slot.width / 2, slot.height / 2);
        var popup = named(_case.Window.window.contentItem, "imagePreview");
        compare(popup.title, "Rex");
        compare(String(popup.source), full.imageData);
    }

    function test_withoutLargePictureNothingOpens() {
        var mini = loadedEntry("q_mini.png");
        var slot = makeSlot(true, { "imageSlug": "q", "imageHelperMini": mini });
        mouseMove(slot, slot.width / 2, slot.height / 2);
        mouseClick(slot, slot.width / 2, slot.height / 2);
        compare(findChild(_case.Window.window.contentItem, "imagePreview"), null);
        verify(!named(slot, "zoomIcon").visible);
    }

    function test_addAsksTheClientRoot_data() {
        return [ { tag: "circular", circular: true }, { tag: "rectangle", circular: false } ];
    }

    function test_addAsksTheClientRoot(data) {
        var slot = makeSlot(data.circular, { "imageSlug": "pet-7", "editable": true,
                                 "imageType": FileType.PETINFO_PHOTO });
        verify(named(slot, "border").visible);
        compare(named(slot, "border").border.color, Theme.fgSelected);
        mouseMove(slot, slot.width / 2, slot.height / 2);
        tryVerify(function() { return named(slot, "addIcon").visible; });
        compare(named(slot, "highlight").opacity, 0.35);
        verify(!named(slot, "deleteIcon").visible);
        mousePress(slot, slot.width / 2, slot.height / 2);
        compare(named(slot, "highlight").opacity, 0.65);
        mouseRelease(slot, slot.width / 2, slot.height / 2);
        compare(_requestSpy.count, 1);
        compare(_requestSpy.signalArguments[0][0], FileType.PETINFO_PHOTO);
        compare(_requestSpy.signalArguments[0][1], "pet-7");
        compare(uploadFrames().length, 0);
    }

    function test_borderOfTheDisabledCircle() {
        var circular = makeSlot(true, { "imageSlug": "s", "editable": true, "enabled": false });
        verify(!named(circular, "border").visible);
        var square = makeSlot(false, { "imageSlug": "s", "editable": true, "enabled": false });
        verify(named(square, "border").visible);
    }

    function test_longPressDeletes_data() {
        return [ { tag: "circular", circular: true }, { tag: "rectangle", circular: false } ];
    }

    function test_longPressDeletes(data) {
        var mini = loadedEntry("u_mini.png");
        var slot = makeSlot(data.circular, { "imageSlug": "user-3", "editable": true,
                                 "imageType": FileType.USER_AVATAR, "imageHelperMini": mini });
        var x = slot.width / 2;
        var y = slot.height / 2;
        mouseMove(slot, x, y);
        tryVerify(function() { return named(slot, "deleteIcon").visible; });
        verify(named(slot, "deleteBackground").visible);
        compare(named(slot, "deleteBackground").color, Theme.bgDanger);
        verify(!named(slot, "addIcon").visible);

        // a plain click does nothing
        mouseClick(slot, x, y);
        compare(_requestSpy.count, 0);
        compare(uploadFrames().length, 0);

        // released before the end: nothing deleted, the shape is gone
        var progress = named(slot, "progress");
        mousePress(slot, x, y);
        verify(progress.visible);
        compare(progress.opacity, 0.65);
        compare(progress.color, Theme.fgDanger);
        tryVerify(function() { return slot._holdProgress > 0.2; }, 1400);
        if (data.circular) {
            verify(progress.scale > 0.5 && progress.scale < 1.0);
            compare(progress.width, slot.width);
        } else {
            verify(progress.width > 0 && progress.width < slot.width);
            compare(progress.x, 0);
        }
        mouseRelease(slot, x, y);
        verify(!progress.visible);
        compare(slot._holdProgress, 0);
        wait(1600);
        compare(uploadFrames().length, 0);

        // held to the end: the picture is removed
        mousePress(slot, x, y);
        tryVerify(function() { return uploadFrames().length === 1; }, 10000);
        var frame = uploadFrames()[0];
        compare(frame.payload.type, "USER_AVATAR");
        compare(frame.payload.slug, "user-3");
        compare(frame.attachments.length, 0);
        verify(frame.payload.hotel_guid === undefined);
        verify(!progress.visible);
        mouseRelease(slot, x, y);
        compare(uploadFrames().length, 1);
    }
}
