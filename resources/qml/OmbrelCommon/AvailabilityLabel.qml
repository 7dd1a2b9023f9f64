import QtQuick 2.15
import OmbrelCommon 1.0

// One word telling whether something is available, in the success or the danger colour.
Label {
    id: _self
    font.bold: true
    text: available ? textOn : textOff
    color: available ? Theme.fgSuccess : Theme.fgDanger

    property bool available: false
    property string textOn: qsTr("disponible")
    property string textOff: qsTr("indisponible")
}
