import QtQuick 2.15
import QtQuick.Window 2.15
import OmbrelCommon 1.0
import "private/componentmath.js" as ComponentMath
import "private" as Private

Private.ModalSurface {
    id: _self
    anchors.bottomMargin: ComponentMath.popupKeyboardMargin(Qt.inputMethod.visible,
                                                            Qt.inputMethod.keyboardRectangle.y,
                                                            _self.Window.height)
    veilColor: Theme.fgSoft

    property string title: ""
    property alias headerItems: _headerRow.data
    property alias footerItems: _footerRow.data
    property int headerSpacing: Math.round(Theme.spaceL * (mobile ? 0.7 : 1.0))
    property int footerSpacing: Theme.spaceL
    property real contentWidth: Math.min(_frameColumn.implicitWidth, availableWidth)
    property real contentHeight: Math.min(_frameColumn.implicitHeight, availableHeight)
    property alias contentSpacing: _contentColumn.spacing
    property int contentPadding: 0
    property int windowPadding: Math.round(mobile ? Theme.spaceM * 1.5 : Theme.spaceL * 4)
    property alias contentMargin: _self.windowPadding
    readonly property int availableWidth: Math.floor(width - 2 * windowPadding)
    readonly property int availableHeight: Math.floor(height - 2 * windowPadding)
    readonly property bool mobile: Theme.clientBase ? Theme.clientBase.isAppMobile : false
    default property alias contentItems: _contentColumn.data

    // A tab header for `headerItems`: the label only gives the size, the visible text is drawn
    // by an inner label so that it can shrink without moving its neighbours.
    component Tab: Label {
        id: _tab

        property bool selected: false

        signal triggered()

        padding: Theme.spaceS
        color: "transparent"
        font.pixelSize: Math.round(Theme.fontL * ((Theme.clientBase && Theme.clientBase.isAppMobile) ? 0.9 : 1.0))
        opacity: (enabled || selected) ? 1.0 : 0.35
        transform: Translate { y: Theme.spaceS }

        RoundedRectangle {
            z: -1
            anchors {
                fill: parent
                topMargin: -Theme.spaceM
                leftMargin: -Theme.spaceL
                rightMargin: -Theme.spaceL
                bottomMargin: -(Theme.spaceS + Theme.lineSoft)
            }
            topBorder: Theme.lineSoft
            leftBorder: Theme.lineSoft
            rightBorder: Theme.lineSoft
            bottomBorder: _tab.selected ? Theme.lineNone : Theme.lineSoft
            topLeftRadius: Theme.spaceM
            topRightRadius: Theme.spaceM
            bottomLeftRadius: 0
            bottomRightRadius: 0
            foreground: FlatColorMaterial { color: Theme.fgBorder }
            background: VerticalGradientMaterial {
                gradientStops: [
                    { "position": 0.0, "color": _tab.selected ? Theme.bgHighlight : Theme.bgPrimary },
                    { "position": 0.5, "color": Theme.bgPrimary },
                    { "position": 1.0, "color": Theme.bgPrimary }
                ]
            }

            MouseArea {
                anchors.fill: parent
                onClicked: _tab.triggered()
            }
        }
        Label {
            anchors.centerIn: parent
            text: _tab.text
            font: _tab.font
            color: _tab.selected ? Theme.fgSelected : Theme.fgSoft
            scale: _tab.selected ? 1.0 : 0.90

            Behavior on scale {
                NumberAnimation { duration: 150; easing.type: Easing.OutCirc }
            }
        }
    }

    Item {
        id: _frame
        objectName: "frame"
        width: _self.contentWidth
        height: _self.contentHeight
        anchors.centerIn: parent

        ColumnContainer {
            id: _frameColumn
            anchors.fill: parent

            Item {
                id: _titleBar
                implicitWidth: _titleLabel.implicitWidth
                implicitHeight: _titleLabel.implicitHeight
                ExtraAnchors.horizontalFill: parent

                // reaches one radius below the bar: what follows covers its lower corners
                Rectangle {
                    anchors {
                        fill: parent
                        bottomMargin: -radius
                    }
                    color: Theme.bgClickable
                    radius: Theme.spaceL
                }
                Label {
                    id: _titleLabel
                    anchors.fill: parent
                    text: _self.title
                    padding: _self.mobile ? Theme.spaceS : Theme.spaceM
                    color: Theme.bgPrimary
                    font.bold: true
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                }
            }
            Rectangle {
                implicitHeight: Theme.lineSoft
                color: Theme.fgBorder
                ExtraAnchors.horizontalFill: parent
            }
            Item {
                id: _headerArea
                objectName: "headerArea"
                visible: _headerRow.children.length > 0
                z: 2
                implicitWidth: _headerRow.implicitWidth + 2 * Theme.spaceM
                implicitHeight: _headerRow.implicitHeight + 2 * Theme.spaceM
                ExtraAnchors.horizontalFill: parent

                Rectangle {
                    anchors.fill: parent
                    color: Theme.bgSecondary
                }
                RowContainer {
                    id: _headerRow
                    spacing: _self.headerSpacing
                    anchors {
                        top: parent.top
                        left: parent.left
                        right: parent.right
                        margins: Theme.spaceM
                    }
                }
            }
            Rectangle {
                visible: _headerArea.visible
                implicitHeight: Theme.lineSoft
                color: Theme.fgBorder
                ExtraAnchors.horizontalFill: parent
            }
            Rectangle {
                id: _contentArea
                objectName: "contentArea"
                z: 1
                clip: true
                color: Theme.bgPrimary
                implicitWidth: _contentColumn.implicitWidth + 2 * _self.contentPadding
                implicitHeight: _contentColumn.implicitHeight + 2 * _self.contentPadding
                Container.verticalStretch: 1
                ExtraAnchors.horizontalFill: parent

                ColumnContainer {
                    id: _contentColumn
                    anchors {
                        fill: parent
                        margins: _self.contentPadding
                    }
                }
            }
            Rectangle {
                implicitHeight: Theme.lineSoft
                color: Theme.fgBorder
                ExtraAnchors.horizontalFill: parent
            }
            Item {
                id: _footerArea
                objectName: "footerArea"
                z: -1
                implicitWidth: _footerRow.implicitWidth + 2 * Theme.spaceM
                implicitHeight: _footerRow.implicitHeight + 2 * Theme.spaceM
                ExtraAnchors.horizontalFill: parent

                // reaches one radius above the area: the content covers its upper corners
                Rectangle {
                    anchors {
                        fill: parent
                        topMargin: -radius
                    }
                    color: Theme.bgSecondary
                    radius: Theme.spaceL
                }
                RowContainer {
                    id: _footerRow
                    spacing: _self.footerSpacing
                    anchors {
                        top: parent.top
                        left: parent.left
                        right: parent.right
                        margins: Theme.spaceM
                    }
                }
            }
        }
        Rectangle {
            anchors {
                fill: parent
                margins: -Theme.lineSoft
            }
            color: "transparent"
            radius: Theme.spaceL
            border {
                width: Theme.lineStrong
                color: Theme.fgBorder
            }
        }
    }
}
