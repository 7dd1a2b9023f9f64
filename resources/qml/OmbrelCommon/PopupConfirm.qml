import QtQuick 2.15
import OmbrelCommon 1.0

AbstractPopup {
    id: _self
    title: qsTr("Confirmation nécessaire")
    contentPadding: Theme.spaceL
    contentSpacing: Theme.spaceM

    property string message: ""
    property string doubleCheck: ""
    default property alias extraItems: _extraColumn.data

    signal confirmed()
    signal canceled()

    contentItems: [
        Label {
            objectName: "message"
            text: _self.message
            font.pixelSize: Theme.fontL
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            ExtraAnchors.horizontalFill: parent
        },
        ColumnContainer {
            id: _extraColumn
            objectName: "extraColumn"
            visible: children.length > 0
            ExtraAnchors.horizontalFill: parent
        },
        Item {
            objectName: "doubleCheckRow"
            visible: _self.doubleCheck !== ""
            implicitWidth: _switchRow.implicitWidth
            implicitHeight: _switchRow.implicitHeight
            ExtraAnchors.horizontalFill: parent

            RowContainer {
                id: _switchRow
                spacing: Theme.spaceM
                anchors.horizontalCenter: parent.horizontalCenter

                Label {
                    text: _self.doubleCheck
                    horizontalAlignment: Text.AlignRight
                    verticalAlignment: Text.AlignVCenter
                    height: _switchRow.height
                    color: _switch.value ? Theme.fgSuccess : Theme.fgDanger
                }
                OnOffSwitcher {
                    id: _switch
                    objectName: "doubleCheckSwitch"
                    value: false
                }
            }
        }
    ]

    footerItems: [
        TextIconButton {
            objectName: "noButton"
            flat: true
            icon: "qrc:///img/baseline-clear.svg"
            value: qsTr("Non")
            minWidth: Theme.spaceL * 5
            onClicked: {
                _self.canceled();
                _self.hide();
            }
        },
        Item { Container.horizontalStretch: 1 },
        TextIconButton {
            objectName: "yesButton"
            icon: "qrc:///img/baseline-check.svg"
            value: qsTr("Oui")
            minWidth: Theme.spaceL * 5
            editable: _self.doubleCheck === "" || _switch.value
            onClicked: {
                _self.confirmed();
                _self.hide();
            }
        }
    ]
}
