import QtQuick 2.15
import OmbrelCommon 1.0

// The bulk downloads of the client root, with their progress and the folder, ZIP and remove
// actions.
AbstractPopup {
    id: _self
    contentWidth: Math.round(935 * Theme.zoomRatio)
    contentHeight: Math.round(615 * Theme.zoomRatio)

    property alias description: _description.text

    readonly property var queue: (Theme.clientBase !== null ? Theme.clientBase.downloadQueue : null)

    headerItems: [
        Label {
            id: _description
            objectName: "description"
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            Container.horizontalStretch: 1
        }
    ]

    ScrollableArea {
        id: _area
        objectName: "packs"
        placeholder: ((_repeater.count === 0) ? qsTr("Aucun téléchargement en cours ou terminé") : "")
        spacing: Theme.spaceM
        padding: Theme.spaceM
        implicitHeight: _self.contentHeight
        ExtraAnchors.horizontalFill: parent

        Repeater {
            id: _repeater
            model: _self.queue
            delegate: RoundedTile {
                id: _tile
                objectName: "pack"
                padding: Theme.spaceM
                ExtraAnchors.horizontalFill: parent

                readonly property var pack: modelData
                readonly property int total: (pack && pack.items ? pack.items.length : 0)
                readonly property int failed: (pack ? pack.failed : 0)
                // The entries given up and their names, looked for again once per event turn whatever
                // number of them moved, failed or were renamed in it: a new start clears every failure
                // one entry at a time, and a walk of the whole list for each of them held the program
                // for seconds; 2,000 entries renamed, each rename reading every name again, held it
                // for 6.5 s.
                property var failedEntries: []
                property var failedNames: []
                // A failed entry renamed (each is connected to it while it is shown).
                signal failedEntryRenamed()
                onFailedChanged: Qt.callLater(_tile.findFailedEntries)
                onFailedEntryRenamed: Qt.callLater(_tile.findFailedEntries)
                Component.onCompleted: findFailedEntries()

                // Every change of the list: a reset to as many entries, as many of them given up,
                // moves neither count.
                Connections {
                    target: (_tile.pack ? _tile.pack.items : null)
                    function onLengthChanged() { Qt.callLater(_tile.findFailedEntries); }
                }

                function findFailedEntries() {
                    // The pack goes with its root, before the tile that shows it.
                    var items = (pack ? pack.items : null);
                    var entries = [];
                    var names = [];
                    if (items && pack.failed > 0) {
                        for (var row = 0; row < items.length; ++row) {
                            var entry = items.at(row);
                            if (entry && entry.failed) {
                                entries.push(entry);
                                names.push(entry.filename);
                            }
                        }
                    }
                    for (var index = 0; index < failedEntries.length; ++index) {
                        // An entry gone took its connection with it.
                        var shown = failedEntries[index];
                        if (shown && shown.filenameChanged)
                            shown.filenameChanged.disconnect(_tile.failedEntryRenamed);
                    }
                    for (index = 0; index < entries.length; ++index)
                        entries[index].filenameChanged.connect(_tile.failedEntryRenamed);
                    failedEntries = entries;
                    failedNames = names;
                }

                implicitHeight: _tileColumn.implicitHeight + 2 * padding

                ColumnContainer {
                    id: _tileColumn
                    spacing: Theme.spaceS
                    anchors.fill: parent
                    anchors.margins: _tile.padding

                    Label {
                        objectName: "title"
                        text: (_tile.pack ? _tile.pack.title : "")
                        font.bold: true
                        wrapMode: Text.WordWrap
                    }
                    RowContainer {
                        spacing: Theme.spaceM
                        Label {
                            text: qsTr("Fichiers téléchargés :")
                            font.pixelSize: Theme.fontS
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Jauge {
                            objectName: "gauge"
                            valueMin: 0
                            valueMax: _tile.total
                            implicitWidth: Math.round(300 * Theme.zoomRatio)
                            value: (_tile.pack ? _tile.pack.done : 0)
                            Container.horizontalStretch: 1
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Label {
                            objectName: "progress"
                            text: (_tile.failed > 0
                                   ? qsTr("%1 / %2, %3 en échec").arg(_tile.pack.done).arg(_tile.total).arg(_tile.failed)
                                   : qsTr("%1 / %2").arg(_tile.pack ? _tile.pack.done : 0).arg(_tile.total))
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                    Label {
                        objectName: "failedNames"
                        visible: (_tile.failedNames.length > 0)
                        text: qsTr("En échec : %1").arg(_tile.failedNames.join(", "))
                        font.pixelSize: Theme.fontS
                        wrapMode: Text.WordWrap
                    }
                    Label {
                        objectName: "zipNote"
                        readonly property int leftOut: (_tile.pack ? _tile.pack.zipLeftOut : 0)
                        readonly property bool exportFailed: (_tile.pack ? _tile.pack.zipFailed : false)
                        visible: (exportFailed || leftOut > 0)
                        text: (exportFailed
                               ? qsTr("ZIP non enregistré")
                               : (leftOut === 1
                                  ? qsTr("ZIP enregistré sans 1 fichier manquant")
                                  : qsTr("ZIP enregistré sans %1 fichiers manquants").arg(leftOut)))
                        font.pixelSize: Theme.fontS
                        wrapMode: Text.WordWrap
                    }
                    RowContainer {
                        spacing: Theme.spaceM
                        TextIconButton {
                            objectName: "folderButton"
                            icon: "qrc:///img/see.svg"
                            value: qsTr("Voir le dossier")
                            flat: true
                            onClicked: Theme.clientBase.openDownloadFolder(_tile.pack)
                        }
                        TextIconButton {
                            objectName: "zipButton"
                            icon: "qrc:///img/baseline-save.svg"
                            value: qsTr("Enregistrer en ZIP")
                            flat: true
                            onClicked: Theme.clientBase.saveDownloadAsZip(_tile.pack)
                        }
                        TextIconButton {
                            objectName: "retryButton"
                            // A new start fetches the files given up again.
                            visible: (_tile.failed > 0)
                            icon: "qrc:///img/round-replay.svg"
                            value: qsTr("Réessayer")
                            flat: true
                            onClicked: Theme.clientBase.initBulkDownload(_tile.pack)
                        }
                        Item { Container.horizontalStretch: 1 }
                        TextIconButton {
                            objectName: "removeButton"
                            icon: "qrc:///img/baseline-delete.svg"
                            background: Theme.bgDanger
                            onClicked: Theme.clientBase.clearDownloadFromQueue(_tile.pack)
                        }
                    }
                }
            }
        }
    }

    footerItems: [
        Item { Container.horizontalStretch: 1 },
        TextIconButton {
            objectName: "closeButton"
            value: qsTr("Fermer")
            flat: true
            onClicked: _self.hide()
        },
        Item { Container.horizontalStretch: 1 }
    ]
}
