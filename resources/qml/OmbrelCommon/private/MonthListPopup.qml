import QtQuick 2.15
import OmbrelCommon 1.0
import "daterules.js" as DateRules

// The twelve months as tiles, all in view at once; a click picks one and closes.
AbstractPopup {
    id: _self
    objectName: "monthList"
    title: qsTr("Choix du mois")
    contentPadding: Theme.spaceM
    contentWidth: Math.round(Theme.zoomRatio * 235)

    property int month: 0

    signal picked(int month)

    ColumnContainer {
        spacing: Theme.spaceS
        ExtraAnchors.horizontalFill: parent

        Repeater {
            model: 12

            RoundedTile {
                objectName: "month" + (index + 1)
                padding: Theme.spaceS
                selected: index + 1 === _self.month
                ExtraAnchors.horizontalFill: parent
                onClicked: {
                    _self.picked(index + 1);
                    _self.hide();
                }

                Label {
                    text: Theme.isoDateToCustomDate(DateRules.monthNameDay(index + 1), "MMMM", "----")
                    color: Theme.fgText
                    horizontalAlignment: Text.AlignHCenter
                    Container.horizontalStretch: 1
                }
            }
        }
    }

    footerItems: [
        TextIconButton {
            objectName: "cancelButton"
            flat: true
            icon: "qrc:///img/baseline-clear.svg"
            value: qsTr("Annuler")
            onClicked: _self.hide()
        }
    ]
}
