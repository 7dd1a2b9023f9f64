import QtQuick 2.15
import OmbrelCommon 1.0

// A signature pad in a pop-up: the drawing is sent as the picture of `imageType` and
// `imageSlug` (an empty drawing removes it).
AbstractPopup {
    id: _self
    title: qsTr("Signature dématérialisée")
    contentWidth: (mobile ? availableWidth : Math.round(615 * Theme.zoomRatio))

    property int imageType: FileType.UNKNOWN
    property string imageSlug: ""
    property string hotelGuid: ""

    function confirm() {
        if (Theme.clientBase !== null)
            Theme.clientBase.uploadImage(imageType, imageSlug, _area, hotelGuid);
        hide();
    }

    headerItems: [
        Label {
            objectName: "header"
            text: qsTr("Merci de signer à l'intérieur du carré orange :")
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            Container.horizontalStretch: 1
        }
    ]

    Item {
        implicitHeight: width
        ExtraAnchors.horizontalFill: parent

        Rectangle {
            objectName: "drawingFrame"
            color: "transparent"
            anchors.fill: parent
            anchors.margins: Theme.spaceM
            border {
                width: Theme.lineStrong
                color: Theme.fgSelected
            }

            DrawableArea {
                id: _area
                objectName: "drawing"
                inverted: Theme.darkMode
                anchors.fill: parent
                anchors.margins: Theme.lineStrong
            }
        }
    }

    footerItems: [
        TextIconButton {
            objectName: "cancelButton"
            icon: "qrc:///img/baseline-clear.svg"
            value: qsTr("Annuler")
            flat: true
            onClicked: _self.hide()
        },
        Item { Container.horizontalStretch: 1 },
        TextIconButton {
            objectName: "eraseButton"
            icon: "qrc:///img/baseline-delete.svg"
            value: qsTr("Effacer")
            background: Theme.bgDanger
            onClicked: _area.clear()
        },
        Item { Container.horizontalStretch: 1 },
        TextIconButton {
            objectName: "confirmButton"
            icon: "qrc:///img/baseline-check.svg"
            value: qsTr("Valider")
            background: Theme.bgSuccess
            onClicked: _self.confirm()
        }
    ]
}
