import QtQuick 2.15
import QtQuick.Window 2.15
import OmbrelCommon 1.0

// A strip about the customer portal; a click opens its information page.
Label {
    id: _self
    color: Theme.bgPrimary
    padding: Theme.spaceM
    rightPadding: (Theme.spaceM * 2 + _more.width)
    wrapMode: Text.WordWrap
    anchors.left: (parent ? parent.left : undefined)
    anchors.right: (parent ? parent.right : undefined)

    Rectangle {
        z: -1
        color: Theme.fgMyOmbrel
        anchors.fill: parent
    }
    Label {
        id: _more
        objectName: "more"
        text: qsTr("En savoir plus")
        color: Theme.bgPrimary
        font.underline: true
        anchors.right: parent.right
        anchors.rightMargin: Theme.spaceM
        anchors.verticalCenter: parent.verticalCenter
    }
    MouseArea {
        anchors.fill: parent
        onClicked: _popupComponent.createObject(Window.window, {})
    }
    Component {
        id: _popupComponent
        AbstractPopup {
            id: _popup
            objectName: "myOmbrelPopup"
            title: qsTr("Informations")
            contentWidth: (mobile ? availableWidth : Math.round(availableWidth * 0.65))
            contentHeight: (mobile ? availableHeight : Math.round(availableHeight * 0.85))

            ScrollableArea {
                ExtraAnchors.horizontalFill: parent
                implicitHeight: _popup.contentHeight
                Label {
                    objectName: "doc"
                    text: (Theme.clientBase !== null ? Theme.clientBase.myOmbrelDoc : "")
                    textFormat: Text.RichText
                    wrapMode: Text.WordWrap
                    ExtraAnchors.horizontalFill: parent
                }
            }
            footerItems: [
                Item { Container.horizontalStretch: 1 },
                TextIconButton {
                    objectName: "closeButton"
                    value: qsTr("Fermer")
                    flat: true
                    onClicked: _popup.hide()
                },
                Item { Container.horizontalStretch: 1 }
            ]
        }
    }
}
