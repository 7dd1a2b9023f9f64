import QtQuick 2.15
import QtQuick.Window 2.15
import OmbrelCommon 1.0
import "uploadablerules.js" as UploadableRules

// An image slot of the client root's image cache: shows the small picture (or a fallback),
// enlarges the large one, asks for a new picture or deletes it with a long press. The round and
// the square slot differ only in their shape.
Item {
    id: _self
    visible: UploadableRules.slotVisible(imageSlug, editable, imageCachedDataMini, imageFallback)
    implicitWidth: Math.round(imageSize * Theme.zoomRatio)
    implicitHeight: implicitWidth

    property bool circular: false
    property bool editable: false
    property int imageType: FileType.UNKNOWN
    property string imageSlug: ""
    property int imageSize: 100
    property alias imageLabel: _label.text
    property string imageFallback: ""
    property ImageCacheEntry imageHelperMini: null
    property ImageCacheEntry imageHelperFull: null
    readonly property string imageCachedDataMini: (imageHelperMini ? imageHelperMini.imageData : "")
    readonly property string imageCachedDataFull: (imageHelperFull ? imageHelperFull.imageData : "")

    readonly property int holdDuration: 1500
    readonly property string action: UploadableRules.slotAction(editable, imageCachedDataMini, imageCachedDataFull)
    readonly property string source: UploadableRules.slotSource(imageCachedDataMini, imageFallback)
    // How the picture rule lets a view read the cached picture (see ImageCacheEntry); the fallback
    // is the library's own, read at the box.
    readonly property ImageCacheEntry _shownEntry: (imageCachedDataMini !== "" ? imageHelperMini : null)
    readonly property size sourceLimit: (_shownEntry ? _shownEntry.imageSlotReadSize : Qt.size(0, 0))
    readonly property bool sourceTurned: (_shownEntry ? _shownEntry.imageTurned : false)
    readonly property bool sourceReadWhole: (_shownEntry ? _shownEntry.imageReadWhole : false)
    readonly property bool imageReady: (circular ? _circularImage.status : _squareImage.status) === Image.Ready
    readonly property real _edge: Math.min(width, height)
    property real _holdProgress: 0
    property bool _holding: false

    function _resetHold() {
        _hold.stop();
        _grow.stop();
        _holding = false;
        _holdProgress = 0;
    }

    onActionChanged: _resetHold()

    Rectangle {
        id: _placeholder
        objectName: "placeholder"
        visible: !_self.imageReady
        color: Theme.bgSecondary
        radius: (_self.circular ? width / 2 : 0)
        width: _self._edge
        height: _self._edge
        anchors.centerIn: parent
    }
    Label {
        id: _label
        objectName: "label"
        visible: !_self.imageReady
        color: Theme.fgSoft
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        padding: Theme.spaceS
        anchors.fill: _placeholder
    }
    // A round image draws its mask at its size, shown or not: the square slot gives it none (at the
    // picture rule's largest box, 2000 pixels, the mask took 16 MiB).
    CircularImage {
        id: _circularImage
        objectName: (_self.circular ? "image" : "")
        visible: _self.circular
        size: (_self.circular ? _self._edge : 0)
        source: (_self.circular ? _self.source : "")
        sourceLimit: _self.sourceLimit
        sourceTurned: _self.sourceTurned
        sourceReadWhole: _self.sourceReadWhole
        anchors.centerIn: parent
    }
    LimitedImage {
        id: _squareImage
        objectName: (_self.circular ? "" : "image")
        visible: !_self.circular
        width: _self._edge
        height: _self._edge
        picture: (_self.circular ? "" : _self.source)
        limit: _self.sourceLimit
        turned: _self.sourceTurned
        readWhole: _self.sourceReadWhole
        fillMode: Image.PreserveAspectFit
        anchors.centerIn: parent
    }
    Rectangle {
        objectName: "highlight"
        visible: (_self.action === "add" && _mouse.containsMouse)
        color: Theme.bgHighlight
        opacity: UploadableRules.highlightOpacity(_mouse.pressed)
        radius: _placeholder.radius
        anchors.fill: _placeholder
    }
    Rectangle {
        objectName: "progress"
        visible: _self._holding
        color: Theme.fgDanger
        opacity: 0.65
        radius: _placeholder.radius
        height: _self._edge
        width: (_self.circular ? _self._edge : UploadableRules.holdBarWidth(_self._holdProgress, _self._edge))
        scale: (_self.circular ? UploadableRules.holdDiscScale(_self._holdProgress) : 1.0)
        x: _placeholder.x
        y: _placeholder.y
    }
    Rectangle {
        objectName: "deleteBackground"
        visible: (_self.action === "delete" && _mouse.containsMouse)
        color: Theme.bgDanger
        radius: (width / 2)
        width: (_deleteIcon.size + 2 * Theme.spaceS)
        height: width
        anchors.centerIn: parent
    }
    ColoredIcon {
        id: _deleteIcon
        objectName: "deleteIcon"
        visible: (_self.action === "delete" && _mouse.containsMouse)
        icon: "qrc:///img/baseline-delete.svg"
        color: Theme.contrasted(Theme.bgDanger)
        size: Math.round(_self._edge / 4)
        anchors.centerIn: parent
    }
    ColoredIcon {
        objectName: "addIcon"
        visible: (_self.action === "add" && _mouse.containsMouse)
        icon: "qrc:///img/round-add_a_photo.svg"
        color: Theme.fgSelected
        size: Math.round(_self._edge / 4)
        anchors.centerIn: parent
    }
    ColoredIcon {
        objectName: "zoomIcon"
        visible: (_self.action === "zoom" && _mouse.containsMouse)
        icon: "qrc:///img/zoom-in.svg"
        color: Theme.fgNormal
        size: Math.round(_self._edge / 4)
        anchors.centerIn: parent
    }
    Rectangle {
        objectName: "border"
        visible: (_self.editable && (_self.enabled || !_self.circular))
        color: "transparent"
        radius: _placeholder.radius
        border {
            width: Theme.lineStrong
            color: Theme.fgSelected
        }
        anchors.fill: _placeholder
    }
    MouseArea {
        id: _mouse
        objectName: "mouseArea"
        hoverEnabled: true
        cursorShape: (_self.action !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor)
        anchors.fill: _placeholder

        onPressed: {
            if (_self.action === "delete") {
                _self._holding = true;
                _hold.restart();
                _grow.restart();
            }
        }
        onReleased: _self._resetHold()
        onCanceled: _self._resetHold()
        onClicked: {
            if (_self.action === "add") {
                if (Theme.clientBase !== null)
                    Theme.clientBase.imageRequested(_self.imageType, _self.imageSlug);
            } else if (_self.action === "zoom") {
                _previewComponent.createObject(_self.Window.window, {
                                                   "title": _self.imageLabel,
                                                   "source": _self.imageCachedDataFull,
                                                   "pictureSize": _self.imageHelperFull.imageSize,
                                                   "sourceLimit": _self.imageHelperFull.imageReadSize,
                                                   "sourceTurned": _self.imageHelperFull.imageTurned
                                               });
            }
        }
    }
    Timer {
        id: _hold
        interval: _self.holdDuration
        onTriggered: {
            var type = _self.imageType;
            var slug = _self.imageSlug;
            _self._resetHold();
            if (Theme.clientBase !== null)
                Theme.clientBase.removeImage(type, slug);
        }
    }
    NumberAnimation {
        id: _grow
        target: _self
        property: "_holdProgress"
        from: 0
        to: 1
        duration: _self.holdDuration
    }
    Component {
        id: _previewComponent
        PopupImagePreview {
            objectName: "imagePreview"
        }
    }
}
