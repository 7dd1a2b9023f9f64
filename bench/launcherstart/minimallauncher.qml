import QtQuick 2.12
import QtQuick.Window 2.12
import MinimalLauncher 1.0

// The launcher window's items with plain values: frame, logo, title, status, close button.
Window {
    id: _self
    flags: Qt.FramelessWindowHint | Qt.Window
    title: "Ombrel PMS"
    color: "#2b2b2b"
    visible: true
    width: 385
    height: 185

    Timer {
        interval: 1000
        running: true
        onTriggered: Starter.launchApp()
    }
    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.width: 2
        border.color: "white"
    }
    Image {
        id: _logo
        source: "qrc:///minimallauncher.png"
        sourceSize.width: 32
        sourceSize.height: 32
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: _btnClose.verticalCenter
    }
    Text {
        text: _self.title
        color: "white"
        font.pixelSize: 20
        anchors.left: _logo.right
        anchors.leftMargin: 16
        anchors.verticalCenter: _btnClose.verticalCenter
    }
    Text {
        text: Starter.status
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        font.pixelSize: 16
        anchors.top: _btnClose.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
    }
    MouseArea {
        id: _btnClose
        hoverEnabled: true
        width: 48
        height: 48
        anchors.top: parent.top
        anchors.right: parent.right
        onClicked: Qt.quit()

        Rectangle {
            color: "transparent"
            radius: height / 2
            opacity: _btnClose.containsMouse ? 1.0 : 0.0
            border.width: 1
            border.color: "white"
            anchors.fill: parent
            anchors.margins: 8
            Behavior on opacity { OpacityAnimator { duration: 150 } }
        }
        Rectangle {
            color: "white"
            width: 20
            height: 4
            rotation: 45
            antialiasing: true
            anchors.centerIn: parent
        }
        Rectangle {
            color: "white"
            width: 4
            height: 20
            rotation: 45
            antialiasing: true
            anchors.centerIn: parent
        }
    }
    Rectangle {
        color: "white"
        height: 1
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: _btnClose.bottom
    }
}
