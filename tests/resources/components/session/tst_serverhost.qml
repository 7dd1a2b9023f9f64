import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import OmbrelCommon 1.0
import "qrc:/qml/OmbrelCommon/private/serverhostrules.js" as ServerHostRules

// The server host editor: the hosts it offers, what it lets the user confirm, and that it only
// hands the choice over.
TestCase {
    id: _case
    name: "ServerHost"
    when: windowShown
    width: 1000
    height: 800

    Component {
        id: _popupComponent
        PopupEditServerHost {}
    }
    SignalSpy {
        id: _validatedSpy
        signalName: "validated"
    }
    SignalSpy {
        id: _canceledSpy
        signalName: "canceled"
    }

    function named(root, name) {
        var found = findChild(root, name);
        verify(found !== null, "found " + name);
        return found;
    }

    function tilesOf(popup) {
        var tiles = [];
        var collect = function(item) {
            if (item.objectName === "hostTile")
                tiles.push(item);
            for (var i = 0; i < item.children.length; ++i)
                collect(item.children[i]);
        };
        collect(named(popup, "hosts"));
        return tiles;
    }

    function openPopup() {
        var popup = _popupComponent.createObject(_case.Window.window.contentItem, {});
        _validatedSpy.target = popup;
        _canceledSpy.target = popup;
        waitForRendering(popup);
        return popup;
    }

    function init() {
        fixtures.useClient(false);
        _validatedSpy.clear();
        _canceledSpy.clear();
    }

    function cleanup() {
        var window = _case.Window.window;
        for (var i = window.contentItem.children.length - 1; i >= 0; --i) {
            if (window.contentItem.children[i].hide !== undefined)
                window.contentItem.children[i].destroy();
        }
        wait(0);
        _validatedSpy.target = null;
        _canceledSpy.target = null;
        fixtures.clearClient();
    }

    function test_candidates_data() {
        return [
            { tag: "fallback only", fallback: "f.host", config: "", recent: [],
              hosts: ["f.host"], remarks: ["(par défaut)"] },
            { tag: "installation", fallback: "f.host", config: "i.host", recent: ["a.host", "b.host"],
              hosts: ["f.host", "i.host", "a.host", "b.host"], remarks: ["(par défaut)", "(installation)", "", ""] },
            { tag: "installation is the fallback", fallback: "f.host", config: "f.host", recent: ["a.host"],
              hosts: ["f.host", "a.host"], remarks: ["(par défaut)", ""] }
        ];
    }

    function test_candidates(data) {
        var candidates = ServerHostRules.candidateHosts(data.fallback, data.config, data.recent);
        compare(candidates.map(function(c) { return c.host; }), data.hosts);
        compare(candidates.map(function(c) { return c.remark; }), data.remarks);
    }

    function test_canValidate_data() {
        return [
            { tag: "new host", text: "new.host", valid: true, expected: true },
            { tag: "blanks around", text: "  new.host ", valid: true, expected: true },
            { tag: "current host", text: "cur.host", valid: true, expected: false },
            { tag: "current host with blanks", text: " cur.host", valid: true, expected: false },
            { tag: "empty", text: "", valid: true, expected: false },
            { tag: "blank", text: "   ", valid: true, expected: false },
            { tag: "refused by the client", text: "x.host:80", valid: false, expected: false }
        ];
    }

    function test_canValidate(data) {
        var asked = [];
        var check = function(host) { asked.push(host); return data.valid; };
        compare(ServerHostRules.canValidate(data.text, "cur.host", check), data.expected);
        compare(ServerHostRules.chosenHost(data.text), data.text.trim());
        // the client root is asked about the trimmed text only
        asked.forEach(function(host) { compare(host, data.text.trim()); });
    }

    function test_layoutAndTiles() {
        var popup = openPopup();
        var client = Theme.clientBase;
        compare(popup.title, "Modifier l'adresse du serveur back-end");
        compare(popup.clientBase, client);
        compare(popup.contentWidth, Math.round(485 * Theme.zoomRatio));
        compare(popup.contentHeight, Math.round(615 * Theme.zoomRatio));
        var input = named(popup, "hostInput");
        compare(input.placeholder, "Saisir une adresse");
        verify(Qt.colorEqual(input.background, "transparent"));
        compare(input.value, client.serverHost);

        var tiles = tilesOf(popup);
        var expected = ServerHostRules.candidateHosts(client.serverHostFallback, client.serverHostConfig,
                                                      client.serverHostsLastUsed);
        compare(tiles.length, expected.length);
        compare(named(tiles[0], "host").text, client.serverHostFallback);
        compare(named(tiles[0], "remark").text, "(par défaut)");
        verify(named(tiles[0], "remark").visible);
        compare(named(tiles[0], "remark").font.pixelSize, Theme.fontS);
        for (var i = 0; i < tiles.length; ++i)
            compare(tiles[i].selected, expected[i].host === client.serverHost);
        compare(named(popup, "cancelButton").value, "Annuler");
        verify(named(popup, "cancelButton").flat);
        compare(named(popup, "confirmButton").value, "Valider");
        compare(named(popup, "confirmButton").background, Theme.bgSuccess);
    }

    function test_phoneSizes() {
        fixtures.clearClient();
        fixtures.useClient(true);
        var popup = openPopup();
        compare(popup.contentWidth, popup.availableWidth);
        compare(popup.contentHeight, Math.round(popup.availableHeight * 0.65));
    }

    function test_confirmOnlyForANewValidHost() {
        var popup = openPopup();
        var input = named(popup, "hostInput");
        var confirm = named(popup, "confirmButton");
        verify(!confirm.enabled); // the current host
        input.value = "";
        verify(!confirm.enabled);
        input.value = "bad host";
        verify(!confirm.enabled);
        input.value = "user:secret@evil.test";
        verify(!confirm.enabled);
        input.value = "backend.example";
        verify(confirm.enabled);
        mouseClick(confirm);
        compare(_validatedSpy.count, 1);
        compare(_validatedSpy.signalArguments[0][0], "backend.example");
        compare(_canceledSpy.count, 0);
        tryVerify(function() { return findChild(_case.Window.window.contentItem, "hostInput") === null; });
        // the pop-up only hands the choice over
        verify(Theme.clientBase.serverHost !== "backend.example");
    }

    function test_typedTextIsTrimmed() {
        var popup = openPopup();
        var input = named(popup, "hostInput");
        input.forceActiveFocus();
        input.value = "";
        var typed = " 10.0.0.7 ";
        for (var i = 0; i < typed.length; ++i)
            keyClick(typed.charAt(i));
        compare(input.value, " 10.0.0.7 ");
        mouseClick(named(popup, "confirmButton"));
        compare(_validatedSpy.count, 1);
        compare(_validatedSpy.signalArguments[0][0], "10.0.0.7");
    }

    function test_tileClickCopiesItsHost() {
        var popup = openPopup();
        var input = named(popup, "hostInput");
        input.value = "other.host";
        var tiles = tilesOf(popup);
        verify(!tiles[0].selected);
        mouseClick(tiles[0]);
        compare(input.value, Theme.clientBase.serverHostFallback);
        verify(tiles[0].selected);
    }

    function test_cancel() {
        var popup = openPopup();
        named(popup, "hostInput").value = "backend.example";
        mouseClick(named(popup, "cancelButton"));
        compare(_canceledSpy.count, 1);
        compare(_validatedSpy.count, 0);
        tryVerify(function() { return findChild(_case.Window.window.contentItem, "hostInput") === null; });
    }
}
