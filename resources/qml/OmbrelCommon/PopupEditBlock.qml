import QtQuick 2.15
import OmbrelCommon 1.0

AbstractPopup {
    id: _self
    title: qsTr("Saisir un texte")
    contentWidth: mobile ? availableWidth : Math.round(Theme.zoomRatio * 615)
    contentPadding: Theme.spaceM

    property alias value: _box.value
    property alias placeholder: _box.placeholder
    readonly property Item validateButton: _validateButton
    readonly property Item cancelButton: _cancelButton

    signal validated(string newValue)
    signal canceled()

    MultiLineTextBox {
        id: _box
        objectName: "textBox"
        placeholder: qsTr("Saisir un texte...")
        ExtraAnchors.horizontalFill: parent
    }

    footerItems: [
        TextIconButton {
            id: _cancelButton
            objectName: "cancelButton"
            flat: true
            icon: "qrc:///img/baseline-clear.svg"
            value: qsTr("Annuler")
            minWidth: Theme.spaceL * 5
            onClicked: {
                _self.canceled();
                _self.hide();
            }
        },
        Item { Container.horizontalStretch: 1 },
        TextIconButton {
            id: _validateButton
            objectName: "validateButton"
            icon: "qrc:///img/baseline-check.svg"
            value: qsTr("Valider")
            minWidth: Theme.spaceL * 5
            onClicked: {
                _self.validated(_box.value);
                _self.hide();
            }
        }
    ]
}
