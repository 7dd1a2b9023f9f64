import QtQuick 2.15
import QtQuick.Window 2.15
import OmbrelCommon 1.0

// A full-screen signature pad, for a pen or a finger: the drawing is sent as the picture of
// `imageType` and `imageSlug` (an empty drawing removes it).
Window {
    id: _self
    title: qsTr("Ombrel Sign")
    visibility: Window.FullScreen
    color: Theme.bgPrimary
    visible: true

    property int imageType: FileType.UNKNOWN
    property string imageSlug: ""
    property string hotelGuid: ""

    readonly property int cornerSize: Math.round(135 * Theme.zoomRatio)
    readonly property int iconSize: Math.round(64 * Theme.zoomRatio)

    function cancel() {
        _self.destroy();
    }

    function confirm() {
        if (Theme.clientBase !== null)
            Theme.clientBase.uploadImage(imageType, imageSlug, _area, hotelGuid);
        _self.destroy();
    }

    // A quarter disc in one corner of the window, holding an icon and its label; only the disc
    // answers the pointer.
    component CornerButton: Rectangle {
        id: _corner

        property bool atRight: false
        property bool atBottom: false
        property int size: 0
        property alias iconSize: _icon.size
        property real areaWidth: 0
        property real areaHeight: 0
        property alias icon: _icon.icon
        property alias label: _cornerLabel.text

        signal clicked()

        width: 2 * size
        height: width
        radius: size
        x: (atRight ? areaWidth - size : -size)
        y: (atBottom ? areaHeight - size : -size)
        opacity: (_cornerMouse.pressed ? 0.85 : 1.0)

        RowContainer {
            spacing: Theme.spaceS
            // the disc's centre is the window's corner: the row sits in the visible quarter,
            // against that corner
            x: (_corner.atRight ? _corner.size - width - Theme.spaceM : _corner.size + Theme.spaceM)
            y: (_corner.atBottom ? _corner.size - height - Theme.spaceM : _corner.size + Theme.spaceM)

            ColoredIcon {
                id: _icon
                color: Theme.contrasted(_corner.color)
                anchors.verticalCenter: parent.verticalCenter
            }
            Label {
                id: _cornerLabel
                color: Theme.contrasted(_corner.color)
                font.bold: true
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        MouseArea {
            id: _cornerMouse
            anchors.fill: parent
            onClicked: {
                var dx = mouse.x - _corner.radius;
                var dy = mouse.y - _corner.radius;
                if (dx * dx + dy * dy <= _corner.radius * _corner.radius)
                    _corner.clicked();
            }
        }
    }

    Component.onCompleted: {
        raise();
        requestActivate();
    }

    DrawableArea {
        id: _area
        objectName: "drawing"
        inverted: Theme.darkMode
        anchors.fill: parent
    }
    Image {
        objectName: "logo"
        source: "qrc:///logo/logo_compact_osign.svg"
        height: _self.iconSize
        sourceSize.height: height
        fillMode: Image.PreserveAspectFit
        smooth: true
        x: Theme.spaceM
        y: Theme.spaceM
        layer.enabled: true
        layer.effect: ShaderEffect {
            property color color: Theme.fgNormal
            fragmentShader: "qrc:shaders/colorize.frag"
        }
    }
    Label {
        objectName: "instructions"
        text: qsTr("Signature dématérialisée : utiliser la souris, le doigt, ou un stylet")
        font.bold: true
        color: Theme.fgNormal
        horizontalAlignment: Text.AlignHCenter
        padding: Theme.spaceM
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
    }
    CornerButton {
        objectName: "eraseButton"
        size: _self.cornerSize
        iconSize: _self.iconSize
        areaWidth: _self.width
        areaHeight: _self.height
        atRight: true
        atBottom: false
        color: Theme.fgDanger
        icon: "qrc:///img/baseline-delete.svg"
        label: qsTr("Effacer")
        onClicked: _area.clear()
    }
    CornerButton {
        objectName: "cancelButton"
        size: _self.cornerSize
        iconSize: _self.iconSize
        areaWidth: _self.width
        areaHeight: _self.height
        atRight: false
        atBottom: true
        color: Theme.fgSelected
        icon: "qrc:///img/baseline-clear.svg"
        label: qsTr("Annuler")
        onClicked: _self.cancel()
    }
    CornerButton {
        objectName: "confirmButton"
        size: _self.cornerSize
        iconSize: _self.iconSize
        areaWidth: _self.width
        areaHeight: _self.height
        atRight: true
        atBottom: true
        color: Theme.fgSuccess
        icon: "qrc:///img/baseline-check.svg"
        label: qsTr("Valider")
        onClicked: _self.confirm()
    }
}
