import QtQuick 2.12
import OmbrelCommon 1.0

MouseArea {
    id: _self
    implicitWidth: size
    implicitHeight: size
    state: "empty"
    states: [
        State {
            name: "empty"

            PropertyChanges {
                target: _holderFull
                rotation: -135
                anchors.verticalCenterOffset: _self.size
                anchors.horizontalCenterOffset: (-_self.diag / 4)
            }
            PropertyChanges {
                target: _holderHalf
                rotation: +135
                anchors.verticalCenterOffset: _self.size
                anchors.horizontalCenterOffset: (-_self.diag / 4)
            }
        },
        State {
            name: "logo"

            PropertyChanges {
                target: _holderFull
                rotation: 0
                anchors.verticalCenterOffset: 0
                anchors.horizontalCenterOffset: 0
            }
            PropertyChanges {
                target: _holderHalf
                rotation: 0
                anchors.verticalCenterOffset: 0
                anchors.horizontalCenterOffset: 0
            }
        }
    ]
    transitions: Transition {
        from: "empty"
        to: "logo"

        SequentialAnimation {
            PauseAnimation {
                duration: 650
            }
            NumberAnimation {
                targets: [_holderFull, _holderHalf]
                property: "anchors.verticalCenterOffset"
                duration: 350
            }
            PauseAnimation {
                duration: 350
            }
            NumberAnimation {
                targets: [_holderFull, _holderHalf]
                property: "scale"
                to: 0.85
                duration: 150
            }
            NumberAnimation {
                targets: [_holderFull, _holderHalf]
                property: "scale"
                to: 1.0
                duration: 150
            }
            NumberAnimation {
                targets: [_holderFull, _holderHalf]
                properties: "rotation,anchors.horizontalCenterOffset"
                duration: 350
            }
        }
    }
    onClicked: { animate (); }

    property int size: 100
    property color gradientColor1: "#ef5a52"
    property color gradientColor2: "#f7b56b"

    readonly property int sub: Math.floor(size * 0.5)
    readonly property int diag: Math.floor(Math.sqrt(2 * sub * sub))

    function animate () {
        // Going through the initial state first restarts the entrance, even half-way through it.
        state = "empty";
        state = "logo";
    }

    Rectangle {
        id: _back
        width: _self.size
        height: _self.size
        radius: Math.round (_self.size * 0.15)
        antialiasing: true
        clip: true
        anchors.centerIn: parent
        gradient: Gradient {
            orientation: Gradient.Horizontal

            GradientStop { position: 0; color: _self.gradientColor1 }
            GradientStop { position: 1; color: _self.gradientColor2 }
        }

        Item {
            id: _holderFull
            width: _self.sub
            height: _self.sub
            clip: true
            anchors.centerIn: parent

            Rectangle {
                x: (-_self.diag / 2)
                y: (_self.sub - _self.diag / 2)
                width: _self.diag
                height: _self.diag
                rotation: 45
                color: "#FFFFFF"
                antialiasing: true
            }
        }
        Item {
            id: _holderHalf
            width: _self.sub
            height: _self.sub
            clip: true
            opacity: 0.5
            anchors.centerIn: parent

            Rectangle {
                x: (-_self.diag / 2)
                y: (-_self.diag / 2)
                width: _self.diag
                height: _self.diag
                rotation: 45
                color: "#FFFFFF"
                antialiasing: true
            }
        }
    }
}
