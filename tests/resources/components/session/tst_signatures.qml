import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import OmbrelCommon 1.0

// The signature pads: a drawing goes to the client root as the picture of a type and a slug, an
// empty one as its removal.
TestCase {
    id: _case
    name: "Signatures"
    when: windowShown
    width: 1000
    height: 800

    Component {
        id: _popupComponent
        PopupDrawSignature {}
    }
    Component {
        id: _windowComponent
        WindowDrawSignature {}
    }

    property QtObject openWindow: null

    function named(root, name) {
        var found = findChild(root, name);
        verify(found !== null, "found " + name);
        return found;
    }

    function uploadFrames() {
        return fixtures.sentFrames.filter(function(frame) { return frame.command === "UPLOAD_FILE"; });
    }

    function draw(area) {
        mousePress(area, 20, 20);
        mouseMove(area, 60, 80, -1, Qt.LeftButton);
        mouseMove(area, 120, 40, -1, Qt.LeftButton);
        mouseMove(area, 160, 90, -1, Qt.LeftButton);
        mouseRelease(area, 160, 90);
    }

    function openPopup(properties) {
        var popup = _popupComponent.createObject(_case.Window.window.contentItem, properties);
        waitForRendering(popup);
        return popup;
    }

    function openSignWindow(properties) {
        openWindow = _windowComponent.createObject(null, properties);
        verify(openWindow !== null);
        tryVerify(function() { return openWindow.visible; });
        waitForRendering(openWindow.contentItem);
        return openWindow;
    }

    // A point inside the visible quarter of a corner button, near the window's corner.
    function clickCorner(button, right, bottom) {
        var inset = 20;
        var size = button.width / 2;
        mouseClick(button, right ? size - inset : size + inset, bottom ? size - inset : size + inset);
    }

    function init() {
        fixtures.useClient(false);
    }

    function cleanup() {
        var window = _case.Window.window;
        for (var i = window.contentItem.children.length - 1; i >= 0; --i) {
            if (window.contentItem.children[i].hide !== undefined)
                window.contentItem.children[i].destroy();
        }
        if (openWindow !== null)
            openWindow.destroy();
        openWindow = null;
        Theme.darkMode = false;
        wait(0);
        fixtures.clearClient();
    }

    function test_popupTexts() {
        var popup = openPopup({});
        compare(popup.title, "Signature dématérialisée");
        compare(popup.imageType, FileType.UNKNOWN);
        compare(popup.imageSlug, "");
        compare(popup.hotelGuid, "");
        compare(popup.contentWidth, Math.round(615 * Theme.zoomRatio));
        compare(named(popup, "header").text, "Merci de signer à l'intérieur du carré orange :");
        compare(named(popup, "cancelButton").value, "Annuler");
        verify(named(popup, "cancelButton").flat);
        compare(named(popup, "eraseButton").value, "Effacer");
        compare(named(popup, "eraseButton").background, Theme.bgDanger);
        compare(named(popup, "confirmButton").value, "Valider");
        compare(named(popup, "confirmButton").background, Theme.bgSuccess);
        var area = named(popup, "drawing");
        compare(named(popup, "drawingFrame").border.color, Theme.fgSelected);
        compare(named(popup, "drawingFrame").border.width, Theme.lineStrong);
        verify(Math.abs(area.width - area.height) <= 1);
        verify(!area.inverted);
        Theme.darkMode = true;
        verify(area.inverted);
    }

    function test_popupOnPhoneTakesTheWidth() {
        fixtures.clearClient();
        fixtures.useClient(true);
        var popup = openPopup({});
        compare(popup.contentWidth, popup.availableWidth);
    }

    function test_popupConfirmEmptyRemoves() {
        var popup = openPopup({ "imageType": FileType.PARENT_SIGNATURE, "imageSlug": "parent-1" });
        mouseClick(named(popup, "confirmButton"));
        compare(uploadFrames().length, 1);
        var frame = uploadFrames()[0];
        compare(frame.payload.type, "PARENT_SIGNATURE");
        compare(frame.payload.slug, "parent-1");
        compare(frame.attachments.length, 0);
        tryVerify(function() { return findChild(_case.Window.window.contentItem, "drawing") === null; });
    }

    function test_popupConfirmSendsTheDrawing() {
        var popup = openPopup({ "imageType": FileType.HOTEL_CONTRACT_SIGNATURE, "imageSlug": "resa-9",
                                  "hotelGuid": "hotel-2" });
        draw(named(popup, "drawing"));
        mouseClick(named(popup, "confirmButton"));
        compare(uploadFrames().length, 1);
        var frame = uploadFrames()[0];
        compare(frame.payload.type, "HOTEL_CONTRACT_SIGNATURE");
        compare(frame.payload.slug, "resa-9");
        compare(frame.payload.hotel_guid, "hotel-2");
        compare(frame.attachments.length, 1);
        verify(frame.attachments[0] > 0);
    }

    function test_popupEraseThenConfirmRemoves() {
        var popup = openPopup({ "imageType": FileType.HOTEL_SIGNATURE, "imageSlug": "hotel-2" });
        draw(named(popup, "drawing"));
        mouseClick(named(popup, "eraseButton"));
        verify(findChild(_case.Window.window.contentItem, "drawing") !== null);
        mouseClick(named(popup, "confirmButton"));
        compare(uploadFrames().length, 1);
        compare(uploadFrames()[0].attachments.length, 0);
    }

    function test_popupCancelSendsNothing() {
        var popup = openPopup({ "imageType": FileType.HOTEL_SIGNATURE, "imageSlug": "hotel-2" });
        draw(named(popup, "drawing"));
        mouseClick(named(popup, "cancelButton"));
        tryVerify(function() { return findChild(_case.Window.window.contentItem, "drawing") === null; });
        compare(uploadFrames().length, 0);
    }

    function test_windowLayout() {
        var window = openSignWindow({});
        compare(window.title, "Ombrel Sign");
        compare(window.visibility, Window.FullScreen);
        compare(window.imageType, FileType.UNKNOWN);
        var content = window.contentItem;
        compare(named(content, "instructions").text,
                "Signature dématérialisée : utiliser la souris, le doigt, ou un stylet");
        verify(named(content, "instructions").font.bold);
        var logo = named(content, "logo");
        compare(String(logo.source), "qrc:///logo/logo_compact_osign.svg");
        compare(logo.height, Math.round(64 * Theme.zoomRatio));
        compare(logo.x, Theme.spaceM);
        compare(named(content, "drawing").width, content.width);
        var size = Math.round(135 * Theme.zoomRatio);
        var erase = named(content, "eraseButton");
        var cancel = named(content, "cancelButton");
        var confirm = named(content, "confirmButton");
        compare(erase.label, "Effacer");
        compare(cancel.label, "Annuler");
        compare(confirm.label, "Valider");
        // quarter discs centred on three corners
        compare(erase.x + size, content.width);
        compare(erase.y + size, 0);
        compare(cancel.x + size, 0);
        compare(cancel.y + size, content.height);
        compare(confirm.x + size, content.width);
        compare(confirm.y + size, content.height);
        compare(erase.color, Theme.fgDanger);
        compare(cancel.color, Theme.fgSelected);
        compare(confirm.color, Theme.fgSuccess);
    }

    function test_windowConfirmSendsTheDrawing() {
        var window = openSignWindow({ "imageType": FileType.SITTER_CONTRACT_SIGNATURE, "imageSlug": "contract-4" });
        var content = window.contentItem;
        draw(named(content, "drawing"));
        clickCorner(named(content, "confirmButton"), true, true);
        compare(uploadFrames().length, 1);
        var frame = uploadFrames()[0];
        compare(frame.payload.type, "SITTER_CONTRACT_SIGNATURE");
        compare(frame.payload.slug, "contract-4");
        compare(frame.attachments.length, 1);
        tryVerify(function() { return openWindow === null; });
    }

    function test_windowEraseThenConfirmRemoves() {
        var window = openSignWindow({ "imageType": FileType.TRAINER_CONTRACT_SIGNATURE, "imageSlug": "tc-1" });
        var content = window.contentItem;
        draw(named(content, "drawing"));
        clickCorner(named(content, "eraseButton"), true, false);
        compare(uploadFrames().length, 0);
        clickCorner(named(content, "confirmButton"), true, true);
        compare(uploadFrames().length, 1);
        compare(uploadFrames()[0].attachments.length, 0);
    }

    function test_windowCancelSendsNothing() {
        var window = openSignWindow({ "imageType": FileType.TRAINER_CONTRACT_SIGNATURE, "imageSlug": "tc-1" });
        var content = window.contentItem;
        draw(named(content, "drawing"));
        // outside the disc, inside its square: nothing
        var cancel = named(content, "cancelButton");
        mouseClick(cancel, cancel.width / 2 + cancel.width / 2 - 2, cancel.height / 2 - cancel.height / 2 + 2);
        verify(openWindow !== null);
        clickCorner(cancel, false, true);
        tryVerify(function() { return openWindow === null; });
        compare(uploadFrames().length, 0);
    }
}
