import QtQuick 2.15
import OmbrelCommon 1.0
import "daterules.js" as DateRules

// The years 1900 to 2100 as tiles, scrolled so that the shown year sits in the middle; a click
// picks one and closes.
AbstractPopup {
    id: _self
    objectName: "yearList"
    title: qsTr("Choix de l'année")
    contentWidth: Math.round(Theme.zoomRatio * 185)
    contentHeight: Math.round(availableHeight * 0.85)

    property int year: 0

    signal picked(int year)

    ScrollableListView {
        id: _years
        objectName: "years"
        contentSpacing: Theme.spaceS
        contentPadding: Theme.spaceS
        model: DateRules.lastListedYear - DateRules.firstListedYear + 1
        Container.verticalStretch: 1
        ExtraAnchors.horizontalFill: parent
        delegate: RoundedTile {
            id: _tile
            readonly property int year: DateRules.firstListedYear + index
            objectName: "year" + year
            width: ListView.view ? ListView.view.width : implicitWidth
            padding: Theme.spaceS
            selected: year === _self.year
            onClicked: {
                _self.picked(year);
                _self.hide();
            }

            Label {
                text: String(_tile.year)
                color: Theme.fgText
                horizontalAlignment: Text.AlignHCenter
                Container.horizontalStretch: 1
            }
        }
    }

    // Set once the user scrolls: from then on the list stays where the user left it.
    property bool _moved: false
    // Set when the list goes, whether closed or taken down with the box that opened it (which
    // takes the names of this file with it, before the list itself is deleted): a centring asked
    // for earlier then finds nothing to do.
    property bool _gone: false

    function _centre() {
        if (!_gone && !_moved)
            _years.listviewItem.positionViewAtIndex(Math.max(0, _self.year - DateRules.firstListedYear), ListView.Center);
    }

    // The list estimates the place of the tiles it has not made yet, and its height comes with the
    // popup's layout: the shown year is centred again until both have settled.
    Connections {
        target: _years.listviewItem
        function onHeightChanged() { Qt.callLater(_self._centre); }
        function onContentHeightChanged() { Qt.callLater(_self._centre); }
        function onOriginYChanged() { Qt.callLater(_self._centre); }
        function onMovementStarted() { _self._moved = true; }
    }
    Component.onCompleted: Qt.callLater(_centre)
    Component.onDestruction: _gone = true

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
