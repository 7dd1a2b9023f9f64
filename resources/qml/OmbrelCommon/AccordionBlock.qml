import QtQuick 2.15
import OmbrelCommon 1.0

ColumnContainer {
    id: _self
    ExtraAnchors.horizontalFill: parent
    Container.verticalStretch: expanded ? 1 : 0

    property int number: 0
    property string title: ""
    property string subtitle: ""
    property bool expanded: false
    property bool highlight: expanded && enabled
    property bool blinking: false
    default property alias contentItems: _content.data

    signal triggered()

    readonly property color _titleColor: enabled ? Theme.fgSelected : Theme.fgNormal

    RowContainer {
        id: _header
        objectName: "header"
        ExtraAnchors.horizontalFill: parent

        Rectangle {
            objectName: "blink"
            anchors.fill: parent
            color: Theme.bgHighlight
            opacity: 0.0
            Container.ignored: true

            SequentialAnimation on opacity {
                running: _self.blinking
                loops: Animation.Infinite
                alwaysRunToEnd: true

                NumberAnimation { from: 0.0; to: 0.65; duration: 650 }
                NumberAnimation { from: 0.65; to: 0.0; duration: 650 }
            }
        }
        MouseArea {
            objectName: "headerArea"
            anchors.fill: parent
            Container.ignored: true
            onClicked: _self.triggered()
        }
        Item {
            implicitWidth: Theme.spaceM
        }
        Item {
            objectName: "badge"
            visible: _self.number > 0
            implicitWidth: _badgeCircle.width
            implicitHeight: _badgeCircle.height
            height: _header.height

            Rectangle {
                id: _badgeCircle
                anchors.centerIn: parent
                width: Math.round(Theme.zoomRatio * 28)
                height: width
                radius: width / 2
                color: _self.highlight ? Theme.bgClickable : Theme.bgPrimary
                border {
                    width: Theme.lineSoft
                    color: _self._titleColor
                }

                Label {
                    anchors.centerIn: parent
                    text: String(Math.floor(_self.number))
                    font.pixelSize: Theme.fontS
                    color: _self.highlight ? Theme.bgPrimary : _self._titleColor
                }
            }
        }
        Label {
            objectName: "title"
            // Joined, not filled in with arg() twice: a title holding "%1" would take the subtitle.
            text: (_self.title !== "" && _self.subtitle !== "") ? _self.title + " : " + _self.subtitle
                                                                : _self.title
            color: _self._titleColor
            font.pixelSize: Theme.fontL
            padding: Theme.spaceM
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            height: _header.height
            Container.horizontalStretch: 1
        }
        Item {
            implicitWidth: _arrow.implicitWidth
            implicitHeight: _arrow.implicitHeight
            height: _header.height

            ColoredIcon {
                id: _arrow
                objectName: "arrow"
                anchors.centerIn: parent
                icon: "qrc:///img/baseline-keyboard_arrow_right.svg"
                size: Math.round(Theme.zoomRatio * 24)
                color: _self._titleColor
                rotation: _self.expanded ? 90 : 0
            }
        }
        Item {
            implicitWidth: Theme.spaceM
        }
    }
    LineSoftH {
        visible: _self.expanded
    }
    ColumnContainer {
        id: _content
        objectName: "content"
        visible: _self.expanded
        enabled: _self.enabled
        opacity: enabled ? 1.0 : 0.65
        Container.verticalStretch: 1
        ExtraAnchors.horizontalFill: parent
    }
}
