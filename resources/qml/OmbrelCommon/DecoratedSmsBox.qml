import QtQuick 2.15
import OmbrelCommon 1.0
import "private/formrules.js" as FormRules

// A text message with a running count of its characters and of the SMS it will take. The sending
// side adds a stop mention when `stopNotice` is set; the count includes it.
ColumnContainer {
    id: _self
    visible: editable || value !== ""

    property bool stopNotice: false
    property alias value: _input.value
    property alias editable: _input.editable
    property alias mandatory: _input.mandatory
    property alias placeholder: _input.placeholder

    signal edited(string newValue)

    readonly property var _count: FormRules.smsCount(value, stopNotice)

    MultiLineTextBox {
        id: _input
        objectName: "editor"
        placeholder: qsTr("Saisir un message à envoyer")
        ExtraAnchors.horizontalFill: parent
        onEdited: _self.edited(newValue)
    }
    Label {
        id: _counter
        objectName: "counter"
        opacity: _self.enabled ? 1.0 : 0.35
        horizontalAlignment: Text.AlignRight
        font.pixelSize: Theme.fontS
        padding: Theme.spaceS
        ExtraAnchors.horizontalFill: parent
        text: (_self.stopNotice ? qsTr("%1 caractères (avec mention STOP) / %2 (%3 SMS)")
                                : qsTr("%1 caractères / %2 (%3 SMS)"))
              .arg(_self._count.count).arg(_self._count.limit).arg(_self._count.parts)

        Rectangle {
            objectName: "counterLine"
            color: Theme.fgBorder
            height: Theme.lineSoft
            ExtraAnchors.bottomDock: parent
        }
    }
}
