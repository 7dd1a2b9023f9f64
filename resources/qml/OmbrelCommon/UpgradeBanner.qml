import QtQuick 2.15
import OmbrelCommon 1.0

// Offers the available update; a long press starts it.
MouseArea {
    id: _self
    visible: (Theme.clientBase !== null && Theme.clientBase.updateAvailable)
    height: _label.height
    anchors.left: (parent ? parent.left : undefined)
    anchors.right: (parent ? parent.right : undefined)

    readonly property int holdDuration: 1000

    onPressed: {
        _hold.restart();
        _grow.restart();
    }
    onReleased: _reset()
    onCanceled: _reset()

    function _reset() {
        _hold.stop();
        _grow.stop();
        _progress.width = 0;
    }

    Timer {
        id: _hold
        interval: _self.holdDuration
        onTriggered: {
            if (Theme.clientBase !== null) {
                Theme.clientBase.proceedAppUpdate();
            }
        }
    }
    Rectangle {
        color: Theme.bgWarning
        anchors.fill: parent
    }
    Rectangle {
        id: _progress
        objectName: "progress"
        color: Theme.fgSelected
        opacity: 0.35
        width: 0
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.bottom: parent.bottom
    }
    NumberAnimation {
        id: _grow
        target: _progress
        property: "width"
        from: 0
        to: _self.width
        duration: _self.holdDuration
    }
    Rectangle {
        color: Theme.fgNormal
        height: Theme.lineSoft
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }
    Label {
        id: _label
        objectName: "label"
        text: qsTr("Une nouvelle version est disponible, appuyez longuement ici pour effectuer la mise à jour !")
        color: Theme.contrasted(Theme.bgWarning)
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        padding: Theme.spaceM
        anchors.left: parent.left
        anchors.right: parent.right
    }
}
