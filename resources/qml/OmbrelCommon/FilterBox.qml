import QtQuick 2.15
import OmbrelCommon 1.0

RowContainer {
    id: _self
    spacing: Theme.spaceM

    // the search key of the typed text, ready to compare with the keys of the listed objects
    readonly property string value: Theme.canonized(_box.value)

    function clear() {
        _box.value = "";
        _box.focus = false;
    }

    ColoredIcon {
        icon: "qrc:///img/baseline-search.svg"
        color: Theme.fgSoft
        height: _self.height
    }
    SingleLineTextBox {
        id: _box
        objectName: "filterText"
        background: "transparent"
        placeholder: qsTr("Filtrer...")
        Container.horizontalStretch: 1
    }
    TextIconButton {
        objectName: "clearButton"
        visible: _box.value !== ""
        icon: "qrc:///img/clear.svg"
        size: 20
        padding: Theme.spaceS
        onClicked: _self.clear()
    }
}
