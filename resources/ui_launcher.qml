import QtQuick 2.12
import QtQuick.Window 2.12
import OmbrelLauncher 1.0
import OmbrelCommon 1.0

Window {
    id: _self;
    flags: (Qt.FramelessWindowHint | Qt.Window);
    title: Launcher.baseTitle;
    color: Theme.bgPrimary;
    visible: true;
    visibility: Window.Windowed;
    width: fixedWidth;
    minimumWidth: fixedWidth;
    maximumWidth: fixedWidth;
    height: fixedHeight;
    minimumHeight: fixedHeight;
    maximumHeight: fixedHeight;

    readonly property int fixedWidth  : 385;
    readonly property int fixedHeight : 185;

    WindowIconHelper {
        iconPath: ":/res/OPMS.png";
    }
    Timer {
        objectName: "startTimer";
        interval: 1000;
        repeat: false;
        running: true;
        onTriggered: { Launcher.launchApp (); }
    }
    Rectangle {
        id: _frame;
        objectName: "frame";
        color: "transparent";
        border {
            width: Theme.lineStrong;
            color: Theme.fgSelected;
        }
        anchors.fill: parent;
    }
    Image {
        id: _logo;
        objectName: "logo";
        source: {
            switch (Launcher.appMode) {
            case Apps.OMBREL_BO:  return "qrc:///res/OBO.png";
            case Apps.OMBREL_APP: return "qrc:///res/OAPP.png";
            case Apps.OMBREL_MAN: return "qrc:///res/OMAN.png";
            case Apps.OMBREL_PMS: return "qrc:///res/OPMS.png";
            }
            return "qrc:///res/OPMS.png";
        }
        sourceSize {
            width: 32;
            height: 32;
        }
        anchors {
            left: parent.left;
            leftMargin: 8;
            verticalCenter: _btnClose.verticalCenter;
        }
    }
    Text {
        objectName: "title";
        text: _self.title;
        color: Theme.fgSelected;
        font.pixelSize: 20;
        anchors {
            left: _logo.right;
            leftMargin: 16;
            verticalCenter: _btnClose.verticalCenter;
        }
    }
    Text {
        objectName: "status";
        text: Launcher.status;
        color: Theme.fgSelected;
        horizontalAlignment: Text.AlignHCenter;
        verticalAlignment: Text.AlignVCenter;
        wrapMode: Text.Wrap;
        font.pixelSize: 16;
        anchors {
            top: _btnClose.bottom;
            left: parent.left;
            right: parent.right;
            bottom: parent.bottom;
            margins: 20;
        }
    }
    MouseArea {
        id: _btnClose;
        objectName: "closeButton";
        hoverEnabled: true;
        implicitWidth: 48;
        implicitHeight: 48;
        anchors {
            top: parent.top;
            right: parent.right;
        }
        onClicked: { Qt.quit (); }

        Rectangle {
            id: _highlight;
            objectName: "highlight";
            color: "transparent";
            radius: (height / 2);
            opacity: (_btnClose.containsMouse ? 1.0 : 0.0);
            border {
                width: 1;
                color: Theme.fgSelected;
            }
            anchors {
                fill: parent;
                margins: 8;
            }

            Behavior on opacity {
                OpacityAnimator {
                    duration: 150;
                }
            }
        }
        Rectangle {
            color: Theme.fgSelected;
            width: 20;
            height: 4;
            rotation: 45;
            antialiasing: true;
            anchors.centerIn: parent;
        }
        Rectangle {
            color: Theme.fgSelected;
            width: 4;
            height: 20;
            rotation: 45;
            antialiasing: true;
            anchors.centerIn: parent;
        }
    }
    Rectangle {
        objectName: "separator";
        color: Theme.fgSelected;
        height: 1;
        anchors {
            left: parent.left;
            right: parent.right;
            verticalCenter: _btnClose.bottom;
        }
    }
}
