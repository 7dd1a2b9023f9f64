import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import OmbrelCommon 1.0

// The session's notices and the download manager, on a quiet test client root.
TestCase {
    id: _case
    name: "Session"
    when: windowShown
    width: 1000
    height: 800

    Component {
        id: _upgradeComponent
        Item {
            width: 600
            height: 300
            UpgradeBanner { objectName: "banner" }
        }
    }
    Component {
        id: _myOmbrelComponent
        Item {
            width: 600
            height: 300
            MyOmbrelBanner { objectName: "banner"; text: "Vos clients réservent en ligne" }
        }
    }
    Component {
        id: _indicatorComponent
        MyOmbrelIndicator {}
    }
    Component {
        id: _downloadsComponent
        PopupDownloadManager { description: "Vos documents" }
    }

    function named(root, name) {
        var found = findChild(root, name);
        verify(found !== null, "found " + name);
        return found;
    }

    function textsOf(item, result) {
        if (item.text !== undefined && typeof item.text === "string" && item.visible)
            result.push(item.text);
        for (var i = 0; i < item.children.length; ++i)
            textsOf(item.children[i], result);
        return result;
    }

    function init() {
        fixtures.useClient(false);
        fixtures.clearOpenedUrls();
    }

    function cleanup() {
        var window = _case.Window.window;
        for (var i = window.contentItem.children.length - 1; i >= 0; --i) {
            var child = window.contentItem.children[i];
            if (child.objectName === "myOmbrelPopup" || child.hide !== undefined)
                child.destroy();
        }
        wait(0);
        fixtures.clearClient();
    }

    function test_upgradeBannerFollowsTheFlag() {
        var holder = createTemporaryObject(_upgradeComponent, _case.Window.window.contentItem);
        var banner = named(holder, "banner");
        verify(!banner.visible);
        fixtures.makeUpdateAvailable();
        verify(banner.visible);
        compare(banner.width, 600);
        var label = named(banner, "label");
        compare(label.text, "Une nouvelle version est disponible, appuyez longuement ici pour effectuer la mise à jour !");
        compare(banner.height, label.height);
        compare(label.color, Theme.contrasted(Theme.bgWarning));
    }

    function test_upgradeBannerProgressResetsOnRelease() {
        var holder = createTemporaryObject(_upgradeComponent, _case.Window.window.contentItem);
        var banner = named(holder, "banner");
        fixtures.makeUpdateAvailable();
        waitForRendering(banner);
        var progress = named(banner, "progress");
        compare(progress.width, 0);
        mousePress(banner, 10, 5);
        tryVerify(function() { return progress.width > 0; }, 500);
        verify(progress.width < banner.width);
        mouseRelease(banner, 10, 5);
        compare(progress.width, 0);
    }

    function test_myOmbrelIndicator() {
        var indicator = createTemporaryObject(_indicatorComponent, _case.Window.window.contentItem);
        compare(indicator.text, "myOmbrel");
        verify(indicator.font.bold);
        compare(indicator.font.pixelSize, Theme.fontS);
        compare(indicator.color, Theme.bgPrimary);
        compare(indicator.topPadding, Theme.spaceXS);
        compare(indicator.leftPadding, Theme.spaceS);
    }

    function test_myOmbrelBannerOpensTheInformation() {
        var holder = createTemporaryObject(_myOmbrelComponent, _case.Window.window.contentItem);
        var banner = named(holder, "banner");
        compare(named(banner, "more").text, "En savoir plus");
        verify(named(banner, "more").font.underline);
        compare(banner.width, 600);
        mouseClick(banner, 5, 5);
        var popup = named(_case.Window.window.contentItem, "myOmbrelPopup");
        compare(popup.title, "Informations");
        compare(named(popup, "doc").text, Theme.clientBase.myOmbrelDoc);
        compare(named(popup, "closeButton").value, "Fermer");
        mouseClick(named(popup, "closeButton"));
        tryVerify(function() { return findChild(_case.Window.window.contentItem, "myOmbrelPopup") === null; });
    }

    function test_downloadManagerListsThePacks() {
        var first = fixtures.queueDownload("Factures 2026", 4, 1);
        fixtures.queueDownload("Contrats", 2, 2);
        var popup = _downloadsComponent.createObject(_case.Window.window.contentItem, {});
        waitForRendering(popup);
        compare(named(popup, "description").text, "Vos documents");
        var area = named(popup, "packs");
        compare(area.placeholder, "");
        var texts = textsOf(area, []);
        verify(texts.indexOf("Factures 2026") >= 0);
        verify(texts.indexOf("Contrats") >= 0);
        verify(texts.indexOf("Fichiers téléchargés :") >= 0);
        verify(texts.indexOf("1 / 4") >= 0);
        verify(texts.indexOf("2 / 2") >= 0);
        verify(texts.indexOf("Voir le dossier") >= 0);
        verify(texts.indexOf("Enregistrer en ZIP") >= 0);

        // "Voir le dossier" opens the pack's folder as a file address.
        mouseClick(named(area, "folderButton"));
        compare(fixtures.openedUrls, ["file://" + fixtures.downloadFolder]);

        // Removing every pack leaves the placeholder.
        mouseClick(named(area, "removeButton"));
        tryCompare(Theme.clientBase.downloadQueue, "length", 1);
        mouseClick(named(area, "removeButton"));
        tryCompare(Theme.clientBase.downloadQueue, "length", 0);
        tryCompare(area, "placeholder", "Aucun téléchargement en cours ou terminé");
        compare(named(popup, "closeButton").value, "Fermer");
        mouseClick(named(popup, "closeButton"));
    }

    // A file given up is counted and named with its pack, "Réessayer" fetches it again, and a ZIP
    // that lacks files says so; one that could not be written says that instead. "Réessayer" on
    // thousands of files given up costs the program no more than a moment (a test of 2,000 took
    // 7.3 s when the names were read again for each entry it cleared).
    function test_downloadManagerShowsWhatFailed_data() {
        var many = [];
        for (var index = 0; index < 2000; ++index)
            many.push("f" + index + ".pdf");
        return [
            { tag: "running", total: 4, done: 1, failed: 0, progress: "1 / 4", failedNames: "",
              zipNote: "ZIP enregistré sans 3 fichiers manquants" },
            { tag: "one failed", total: 4, done: 3, failed: 1, progress: "3 / 4, 1 en échec", failedNames: "En échec : f3.pdf",
              zipNote: "ZIP enregistré sans 1 fichier manquant" },
            { tag: "one failed, then an export that fails", total: 4, done: 3, failed: 1, progress: "3 / 4, 1 en échec",
              failedNames: "En échec : f3.pdf", zipNote: "ZIP enregistré sans 1 fichier manquant",
              failedExport: "ZIP non enregistré" },
            { tag: "2,000 failed, retried within half a second", total: 2000, done: 0, failed: 2000,
              progress: "0 / 2000, 2000 en échec", failedNames: "En échec : " + many.join(", "),
              zipNote: "ZIP enregistré sans 2000 fichiers manquants", retryWithinMs: 500 },
        ];
    }

    function test_downloadManagerShowsWhatFailed(data) {
        var pack = fixtures.queueDownload("Factures 2026", data.total, data.done, data.failed);
        var popup = _downloadsComponent.createObject(_case.Window.window.contentItem, {});
        waitForRendering(popup);
        var tile = named(named(popup, "packs"), "pack");
        compare(named(tile, "progress").text, data.progress);
        var failedNames = named(tile, "failedNames");
        compare(failedNames.visible, data.failed > 0);
        if (data.failed > 0)
            compare(failedNames.text, data.failedNames);
        var retry = named(tile, "retryButton");
        compare(retry.visible, data.failed > 0);
        if (data.failed > 0)
            compare(retry.value, "Réessayer");

        var zipNote = named(tile, "zipNote");
        verify(!zipNote.visible);
        fixtures.answerSaveDialogs("export.zip");
        mouseClick(named(tile, "zipButton"));
        tryCompare(zipNote, "visible", true);
        compare(zipNote.text, data.zipNote);

        if (data.failedExport !== undefined) {
            // A folder that does not exist: the archive cannot be written there.
            fixtures.answerSaveDialogs("no such folder/export.zip");
            mouseClick(named(tile, "zipButton"));
            tryCompare(zipNote, "text", data.failedExport);
            verify(zipNote.visible);
            fixtures.answerSaveDialogs("export.zip");
            mouseClick(named(tile, "zipButton"));
            tryCompare(zipNote, "text", data.zipNote);
        }

        if (data.retryWithinMs !== undefined) {
            // The line of names pushes the button out of the window: it is pressed by code, and
            // timed with the event turn its changes end in.
            var started = Date.now();
            retry.click();
            wait(0);
            var elapsed = Date.now() - started;
            verify(elapsed < data.retryWithinMs, "Réessayer took " + elapsed + " ms");
            verify(!failedNames.visible);
            compare(pack.failed, 0);
        } else if (data.failed > 0) {
            mouseClick(retry);
            tryCompare(named(tile, "progress"), "text", "4 / 4");
            verify(!failedNames.visible);
            verify(!retry.visible);
            compare(pack.failed, 0);
        }
    }
}
