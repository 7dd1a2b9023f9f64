import QtQuick 2.15
import OmbrelCommon 1.0
import "private/serverhostrules.js" as ServerHostRules

// Lets the user pick the application server's host among the known ones or type another one;
// the choice goes to the screen that opened the pop-up through `validated`.
AbstractPopup {
    id: _self
    title: qsTr("Modifier l'adresse du serveur back-end")
    contentWidth: (mobile ? availableWidth : Math.round(485 * Theme.zoomRatio))
    contentHeight: (mobile ? Math.round(availableHeight * 0.65) : Math.round(615 * Theme.zoomRatio))

    readonly property ClientBase clientBase: Theme.clientBase
    readonly property string currentHost: (clientBase !== null ? clientBase.serverHost : "")
    readonly property var candidates: (clientBase !== null
                                       ? ServerHostRules.candidateHosts(clientBase.serverHostFallback,
                                                                        clientBase.serverHostConfig,
                                                                        clientBase.serverHostsLastUsed)
                                       : [])
    readonly property bool canValidate: ServerHostRules.canValidate(_input.value, currentHost, function(host) {
        return (_self.clientBase !== null && _self.clientBase.isValidServerHost(host));
    })

    signal validated(string newValue)
    signal canceled()

    Component.onCompleted: _input.value = currentHost

    headerItems: [
        SingleLineTextBox {
            id: _input
            objectName: "hostInput"
            placeholder: qsTr("Saisir une adresse")
            background: "transparent"
            Container.horizontalStretch: 1
        }
    ]

    ScrollableArea {
        objectName: "hosts"
        spacing: Theme.spaceM
        padding: Theme.spaceM
        implicitHeight: _self.contentHeight
        ExtraAnchors.horizontalFill: parent

        Repeater {
            model: _self.candidates
            delegate: RoundedTile {
                objectName: "hostTile"
                selected: (ServerHostRules.chosenHost(_input.value) === modelData.host)
                ExtraAnchors.horizontalFill: parent
                onClicked: _input.value = modelData.host

                Label {
                    objectName: "host"
                    text: modelData.host
                    color: Theme.fgText
                    anchors.verticalCenter: parent.verticalCenter
                }
                Label {
                    objectName: "remark"
                    visible: text !== ""
                    text: modelData.remark
                    font.pixelSize: Theme.fontS
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }

    footerItems: [
        TextIconButton {
            objectName: "cancelButton"
            value: qsTr("Annuler")
            flat: true
            onClicked: {
                _self.canceled();
                _self.hide();
            }
        },
        Item { Container.horizontalStretch: 1 },
        TextIconButton {
            objectName: "confirmButton"
            value: qsTr("Valider")
            background: Theme.bgSuccess
            enabled: _self.canValidate
            onClicked: {
                _self.validated(ServerHostRules.chosenHost(_input.value));
                _self.hide();
            }
        }
    ]
}
