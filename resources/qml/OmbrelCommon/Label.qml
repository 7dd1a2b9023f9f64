import QtQuick 2.12
import OmbrelCommon 1.0

Text {
    id: _self
    color: Theme.fgSoft
    textFormat: Text.PlainText
    font.family: Theme.fontName
    font.pixelSize: Theme.fontM
}
