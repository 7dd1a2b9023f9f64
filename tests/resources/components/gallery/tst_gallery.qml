import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import OmbrelCommon 1.0

// One page with every component of the family, drawn with OpenGL (icons go through the colorize
// shader) and kept as a picture for a person to look at.
TestCase {
    id: _case
    name: "Gallery"
    when: windowShown
    width: 1280
    height: 1000

    Component {
        id: _pageComponent

        Rectangle {
            id: _page
            property alias raised: _raised
            width: 1280
            height: 1000
            color: Theme.bgSecondary

            Flow {
                id: _left
                x: 10
                y: 10
                width: 620
                height: 980
                spacing: 10

                TextIconButton { id: _raised; icon: "qrc:///img/baseline-check.svg"; value: "Valider" }
                TextIconButton { flat: true; icon: "qrc:///img/baseline-clear.svg"; value: "Annuler" }
                TextIconButton { icon: "qrc:///img/baseline-add.svg" }
                TextIconButton { value: "Inactif"; editable: false }
                OnOffSwitcher { value: true }
                OnOffSwitcher { value: false }
                OnOffSwitcher { value: true; editable: false }
                Item {
                    width: 600
                    height: 40
                    LabeledToggle { title: "Vacciné"; desc: "Vaccins à jour"; mandatory: true }
                }
                MultiChoiceButton {
                    value: 1
                    model: [{ "value": 0, "label": "Chien" }, { "value": 1, "label": "Chat" }, { "value": 2, "icon": "qrc:///img/horse-face.svg" }]
                }
                MultiChoiceButton { mandatory: true; model: [{ "value": 0, "label": "Oui" }, { "value": 1, "label": "Non" }] }
                TabBar {
                    width: 600
                    value: 0
                    model: [{ "value": 0, "label": "Séjours" }, { "value": 1, "label": "Factures", "counter": 4 }, { "value": 2, "label": "Notes", "indicator": true }, { "value": 3, "label": "Archives", "blocked": true }]
                }
                SingleLineTextBox { width: 190; placeholder: "Nom (obligatoire)"; mandatory: true }
                SingleLineTextBox { width: 190; value: "secret"; echoMode: TextInput.Password }
                NumberBox { value: 12.5 }
                MultiLineTextBox { width: 290; value: "Deux lignes de notes\nsur le pensionnaire" }
                FilterBox { width: 290 }
                DropdownBox {
                    placeholder: "Espèce"
                    value: 1
                    model: [{ "value": 0, "label": "Chien" }, { "value": 1, "label": "Chat" }]
                }
                DropdownBox { placeholder: "Choisir"; mandatory: true; model: [{ "value": 0, "label": "A" }] }
                CountryBox { value: Country.FRANCE }
                Jauge { width: 150; height: 12; value: 65 }
                Jauge { width: 150; height: 12; value: 100 }
                RoundedTile { Label { text: "Tuile" } }
                RoundedTile { selected: true; Label { text: "Choisie" } }
                RoundedTile { enabled: false; Label { text: "Inactive" } }
                StatTile { width: 180; height: 110; title: "Occupation"; Jauge { width: 140; height: 10; value: 40 } }
                SuperTileH { width: 400; icon: "qrc:///img/agenda.svg"; title: "Agenda"; subtitle: "Les séjours du jour"; extra: "<b>3</b> arrivées" }
                SuperTileV { width: 180; icon: "qrc:///img/basket.svg"; title: "Boutique"; subtitle: "Ventes" }
                Item {
                    width: 600
                    height: 150
                    ColumnContainer {
                        anchors.fill: parent
                        AccordionBlock { number: 1; title: "Client"; subtitle: "Durand"; expanded: true
                            Label { text: "Contenu de l’étape" }
                        }
                        AccordionBlock { number: 2; title: "Animaux" }
                    }
                }
                ScrollableArea {
                    width: 190
                    height: 120
                    showBorder: true
                    Repeater {
                        model: 10
                        AbstractDelegate { position: index; selected: index === 2; Label { text: "Ligne " + index } }
                    }
                }
                ScrollableListView {
                    width: 190
                    height: 120
                    showBorder: true
                    placeholder: "Aucun client"
                    watermark: "qrc:///img/baseline-people.svg"
                    model: 0
                }
                Item {
                    width: 190
                    height: 120
                    Flickable { id: _wide; anchors.fill: parent; contentWidth: 600; contentHeight: 400; contentX: 100; contentY: 80 }
                    Scrollbar { flickable: _wide; anchors { right: parent.right; top: parent.top; bottom: parent.bottom } }
                    ScrollbarH { flickable: _wide; anchors { left: parent.left; right: parent.right; bottom: parent.bottom } }
                }
            }
            Grid {
                x: 640
                y: 0
                columns: 2

                Item {
                    width: 320; height: 333; clip: true
                    PopupMessage { windowPadding: 8; message: "Fiche enregistrée" }
                }
                Item {
                    width: 320; height: 333; clip: true
                    PopupConfirm { windowPadding: 8; message: "Supprimer le séjour ?"; doubleCheck: "Je confirme" }
                }
                Item {
                    width: 320; height: 333; clip: true
                    PopupEditBlock { windowPadding: 8; contentWidth: availableWidth; value: "Allergique aux arachides" }
                }
                Item {
                    width: 320; height: 333; clip: true
                    PopupImagePreview {
                        windowPadding: 8
                        contentWidth: availableWidth
                        contentHeight: availableHeight
                        source: "qrc:///res/logo-Varo.png"
                    }
                }
                Item {
                    width: 320; height: 333; clip: true
                    ModalDialog {
                        contentPosition: Item.TopLeft
                        Label { text: "Fenêtre flottante" }
                        TextIconButton { value: "Fermer" }
                    }
                }
                Item {
                    width: 320; height: 333; clip: true
                    AbstractPopup {
                        windowPadding: 8
                        title: "Onglets"
                        headerItems: [
                            AbstractPopup.Tab { text: "Général"; selected: true },
                            AbstractPopup.Tab { text: "Santé" }
                        ]
                        Label { text: "Contenu" }
                    }
                }
            }
        }
    }

    // The session's notices and popups on a desktop client with an update and two downloads.
    Component {
        id: _sessionPageComponent

        Rectangle {
            width: 1280
            height: 700
            color: Theme.bgSecondary

            Column {
                x: 10
                y: 10
                width: 620
                spacing: 10
                Item { width: 620; height: _upgrade.height; UpgradeBanner { id: _upgrade } }
                Item { width: 620; height: _portal.height; MyOmbrelBanner { id: _portal; text: "Vos clients réservent en ligne" } }
                MyOmbrelIndicator {}
                Row {
                    spacing: 20
                    CircularUploadable { imageSlug: "pet-1"; imageFallback: "qrc:///img/dog.svg" }
                    CircularUploadable { imageSlug: "pet-2"; editable: true; imageLabel: "Photo" }
                    RectangleUploadable { imageSlug: "hotel-1"; imageSize: 150; editable: true; imageFallback: "qrc:///img/cat.svg" }
                    RectangleUploadable { imageSlug: "hotel-2"; imageSize: 150; editable: true; imageLabel: "Logo de l’établissement" }
                }
            }
            Item {
                x: 640; y: 0; width: 640; height: 700; clip: true
                PopupDownloadManager { windowPadding: 8; contentWidth: availableWidth; description: "Vos documents de l’année" }
            }
        }
    }
    Component {
        id: _sessionPopupsComponent

        Rectangle {
            width: 1280
            height: 1000
            color: Theme.bgSecondary

            Item {
                x: 0; y: 0; width: 640; height: 1000; clip: true
                PopupDrawSignature { windowPadding: 8 }
            }
            Item {
                x: 640; y: 0; width: 640; height: 1000; clip: true
                PopupEditServerHost { windowPadding: 8 }
            }
        }
    }

    function test_sessionPage() {
        fixtures.useClient(false);
        fixtures.makeUpdateAvailable();
        fixtures.queueDownload("Factures 2026", 4, 1);
        fixtures.queueDownload("Contrats", 2, 2);
        var page = createTemporaryObject(_sessionPageComponent, _case.Window.window.contentItem);
        verify(page !== null);
        waitForRendering(page);
        wait(600);
        waitForRendering(page);
        var picture = grabImage(page);
        compare(picture.width, 1280);
        var path = fixtures.galleryPicturePath();
        if (path !== "")
            picture.save(path.replace(/\.png$/, "-session.png"));
        page.destroy();
        wait(0);
        fixtures.clearClient();
    }

    function test_sessionPopupsPage() {
        fixtures.useClient(false);
        var page = createTemporaryObject(_sessionPopupsComponent, _case.Window.window.contentItem);
        verify(page !== null);
        waitForRendering(page);
        wait(600);
        waitForRendering(page);
        var picture = grabImage(page);
        compare(picture.width, 1280);
        var path = fixtures.galleryPicturePath();
        if (path !== "")
            picture.save(path.replace(/\.png$/, "-session-popups.png"));
        page.destroy();
        wait(0);
        fixtures.clearClient();
    }

    function test_page() {
        var page = createTemporaryObject(_pageComponent, _case.Window.window.contentItem);
        verify(page !== null);
        waitForRendering(page);
        // let the dialog's entrance and the images finish
        wait(600);
        waitForRendering(page);
        var picture = grabImage(page);
        compare(picture.width, 1280);
        compare(picture.height, 1000);
        // the raised button's face in the clickable colour
        var button = page.raised;
        var centre = button.mapToItem(page, button.width / 4, button.height / 3);
        var pixel = picture.pixel(Math.round(centre.x), Math.round(centre.y));
        fuzzyCompare(pixel.r, Theme.bgClickable.r, 0.05);
        fuzzyCompare(pixel.g, Theme.bgClickable.g, 0.05);
        fuzzyCompare(pixel.b, Theme.bgClickable.b, 0.05);
        var path = fixtures.galleryPicturePath();
        // save() throws when the file cannot be written
        if (path !== "")
            picture.save(path);
    }
}
