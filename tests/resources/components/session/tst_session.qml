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

    // The tile of each pack the manager shows.
    function tiles(popup) {
        var found = [];
        var walk = function (item) {
            if (item.objectName === "pack" && item.pack)
                found.push(item);
            for (var i = 0; i < item.children.length; ++i)
                walk(item.children[i]);
        };
        walk(named(popup, "packs"));
        return found;
    }

    // The line of failed names of each tile, as "<title>: <line>" ("" when hidden), by title.
    function failedLines(popup) {
        return tiles(popup).map(function (tile) {
            var label = named(tile, "failedNames");
            return tile.pack.title + ": " + (label.visible ? label.text : "");
        }).sort();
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
        // Any frame of the hold shows some progress: waited for as long as the hold lasts.
        tryVerify(function() { return progress.width > 0; }, banner.holdDuration);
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
            // timed with the event turn its changes end in, by the processor time of this thread
            // (the machine is shared: its load shows in the wall clock, not in this thread's work).
            var started = fixtures.threadCpuMs();
            retry.click();
            wait(0);
            var elapsed = Math.round(fixtures.threadCpuMs() - started);
            verify(elapsed < data.retryWithinMs * fixtures.timeScale, "Réessayer took " + elapsed + " ms");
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

    // The names of the files given up follow the pack each tile shows, looked for once the event
    // turn is over however the list, the flags or the names changed in it: never another pack's,
    // an earlier list's or a name changed since. A look left pending when the tile, the manager or
    // the root goes writes no error. P lists f0.pdf to f2.pdf and Q qf0.pdf to qf2.pdf, the first
    // given up (or as many as the row says).
    function test_downloadManagerFailedNamesFollowThePack_data() {
        var many = [];
        for (var index = 0; index < 2000; ++index)
            many.push("xf" + index + ".pdf");
        return [
            { tag: "lists of two packs swapped, as many given up in each",
              act: function (p, q) {
                  var fromP = [p.items.at(0), p.items.at(1), p.items.at(2)];
                  fixtures.setEntries(p, [q.items.at(0), q.items.at(1), q.items.at(2)]);
                  fixtures.setEntries(q, fromP);
              },
              lines: ["P: En échec : qf0.pdf", "Q: En échec : f0.pdf"] },
            { tag: "list set again in reverse order", failed: 2,
              act: function (p) { fixtures.setEntries(p, [p.items.at(2), p.items.at(1), p.items.at(0)]); },
              lines: ["P: En échec : f1.pdf, f0.pdf", "Q: En échec : qf0.pdf"] },
            { tag: "given up and removed in one turn",
              act: function (p) { fixtures.setFailed(p, 1, 2, true); fixtures.removeEntries(p, 2); },
              lines: ["P: En échec : f0.pdf, f1.pdf", "Q: En échec : qf0.pdf"] },
            { tag: "given up and renamed in one turn",
              act: function (p) { fixtures.setFailed(p, 1, 1, true); fixtures.renameEntries(p, "x"); },
              lines: ["P: En échec : xf0.pdf, xf1.pdf", "Q: En échec : qf0.pdf"] },
            { tag: "removed and deleted before the names are looked for",
              act: function (p) { fixtures.setFailed(p, 1, 1, true); fixtures.removeEntries(p, 0, true); },
              lines: ["P: ", "Q: En échec : qf0.pdf"] },
            { tag: "queue set in another order with a look pending",
              act: function (p, q) { fixtures.setFailed(p, 1, 1, true); fixtures.setQueue([q, p]); },
              lines: ["P: En échec : f0.pdf, f1.pdf", "Q: En échec : qf0.pdf"] },
            { tag: "taken off the queue with a look pending",
              act: function (p) { fixtures.setFailed(p, 1, 1, true); Theme.clientBase.clearDownloadFromQueue(p); },
              lines: ["Q: En échec : qf0.pdf"] },
            { tag: "manager closed with a look pending",
              act: function (p, q, popup) { fixtures.setFailed(p, 1, 1, true); popup.destroy(); } },
            { tag: "root gone with a look pending",
              act: function (p) { fixtures.setFailed(p, 1, 1, true); fixtures.clearClient(); } },
            { tag: "another root shown with a look pending",
              act: function (p) { fixtures.setFailed(p, 1, 1, true); fixtures.useClient(false); fixtures.queueDownload("R", 2, 0, 2); },
              lines: ["R: En échec : f0.pdf, f1.pdf"] },
            { tag: "\"Réessayer\" pressed twice in one turn",
              act: function (p, q, popup) {
                  var retry = named(tiles(popup).filter(function (tile) { return tile.pack === p; })[0], "retryButton");
                  retry.click();
                  retry.click();
              },
              lines: ["P: ", "Q: En échec : qf0.pdf"] },
            { tag: "2,000 given up, renamed within half a second", total: 2000, failed: 2000, withinMs: 500,
              act: function (p) { fixtures.renameEntries(p, "x"); },
              lines: ["P: En échec : " + many.join(", "), "Q: En échec : qf0.pdf"] },
        ];
    }

    function test_downloadManagerFailedNamesFollowThePack(data) {
        var p = fixtures.queueDownload("P", data.total !== undefined ? data.total : 3, 0, data.failed !== undefined ? data.failed : 1);
        var q = fixtures.queueDownload("Q", 3, 0, 1);
        fixtures.renameEntries(q, "q");
        var popup = _downloadsComponent.createObject(_case.Window.window.contentItem, {});
        waitForRendering(popup);
        fixtures.startLogCapture();
        // This thread's processor time, as above.
        var started = fixtures.threadCpuMs();
        data.act(p, q, popup);
        wait(0);
        var elapsed = Math.round(fixtures.threadCpuMs() - started);
        var errors = fixtures.stopLogCapture().filter(function (line) { return line.indexOf("qml") >= 0 || line.indexOf("QML") >= 0; });
        compare(errors, []);
        if (data.withinMs !== undefined)
            verify(elapsed < data.withinMs * fixtures.timeScale, "the names took " + elapsed + " ms");
        if (data.lines !== undefined)
            compare(failedLines(popup), data.lines);
    }

    // The note under a pack says what its last export did: the archive written and what it lacks,
    // or "ZIP non enregistré" once one failed, until one is written. A cancelled dialog writes
    // nothing and says nothing new; another pack's export is its own. P lists four files, one
    // done, Q two, one done; exports started in one turn have their dialogs answered in turn.
    function test_downloadManagerZipNote_data() {
        var written = "export.zip";
        var failing = "no such folder/export.zip";
        var cancelled = "";
        var lacksThree = "P: ZIP enregistré sans 3 fichiers manquants";
        return [
            { tag: "failed, then written", exports: [[["P"], [failing]], [["P"], [written]]], notes: [lacksThree, "Q: "] },
            { tag: "written, then failed", exports: [[["P"], [written]], [["P"], [failing]]], notes: ["P: ZIP non enregistré", "Q: "] },
            { tag: "failed, then another pack written", exports: [[["P"], [failing]], [["Q"], [written]]],
              notes: ["P: ZIP non enregistré", "Q: ZIP enregistré sans 1 fichier manquant"] },
            { tag: "failed, then cancelled", exports: [[["P"], [failing]], [["P"], [cancelled]]], notes: ["P: ZIP non enregistré", "Q: "] },
            { tag: "written, then cancelled", exports: [[["P"], [written]], [["P"], [cancelled]]], notes: [lacksThree, "Q: "] },
            { tag: "cancelled", exports: [[["P"], [cancelled]]], notes: ["P: ", "Q: "] },
            { tag: "failed and written in one turn", exports: [[["P", "P"], [failing, written]]], notes: [lacksThree, "Q: "] },
            { tag: "written and failed in one turn", exports: [[["P", "P"], [written, failing]]], notes: ["P: ZIP non enregistré", "Q: "] },
            { tag: "written, entries removed, failed, written again",
              exports: [[["P"], [written]], "remove", [["P"], [failing]], [["P"], [written]]], notes: ["P: ", "Q: "] },
            { tag: "pack taken off the queue during its export", exports: [[["P"], [written]], "unqueue"], notes: ["Q: "] },
        ];
    }

    function test_downloadManagerZipNote(data) {
        var packs = { P: fixtures.queueDownload("P", 4, 1), Q: fixtures.queueDownload("Q", 2, 1) };
        var popup = _downloadsComponent.createObject(_case.Window.window.contentItem, {});
        waitForRendering(popup);
        fixtures.startLogCapture();
        for (var step = 0; step < data.exports.length; ++step) {
            var exported = data.exports[step];
            if (exported === "remove") {
                fixtures.removeEntries(packs.P, 1);
            } else if (exported === "unqueue") {
                Theme.clientBase.clearDownloadFromQueue(packs.P);
            } else {
                fixtures.answerSaveDialogsInTurn(exported[1]);
                for (var index = 0; index < exported[0].length; ++index)
                    Theme.clientBase.saveDownloadAsZip(packs[exported[0][index]]);
                wait(100); // well past the export's deferral
            }
        }
        wait(0);
        var errors = fixtures.stopLogCapture().filter(function (line) { return line.indexOf("qml") >= 0 || line.indexOf("QML") >= 0; });
        compare(errors, []);
        compare(tiles(popup).map(function (tile) {
            var note = named(tile, "zipNote");
            return tile.pack.title + ": " + (note.visible ? note.text : "");
        }).sort(), data.notes);
    }
}
