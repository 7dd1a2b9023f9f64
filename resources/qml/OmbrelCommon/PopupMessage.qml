import QtQuick 2.15
import OmbrelCommon 1.0

AbstractPopup {
    id: _self
    title: qsTr("Information")
    contentPadding: Theme.spaceL

    property string message: ""

    signal validated()

    Label {
        id: _message
        objectName: "message"
        text: _self.message
        font.pixelSize: Theme.fontL
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        ExtraAnchors.horizontalFill: parent
    }

    footerItems: [
        Item { Container.horizontalStretch: 1 },
        TextIconButton {
            objectName: "okButton"
            icon: "qrc:///img/baseline-check.svg"
            value: qsTr("OK")
            minWidth: Theme.spaceL * 7
            onClicked: {
                _self.validated();
                _self.hide();
            }
        },
        Item { Container.horizontalStretch: 1 }
    ]
}
