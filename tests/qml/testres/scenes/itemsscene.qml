import QtQuick 2.15
import QtQuick.Window 2.15
import OmbrelCommon 1.0

Window {
    width: 420; height: 300; visible: true
    color: Theme.bgSecondary

    WindowIconHelper { iconPath: "qrc:///res/test-window-icon.png " }

    RoundedRectangle {
        objectName: "tab"
        x: 16; y: 16; width: 180; height: 40
        topBorder: 2; leftBorder: 2; rightBorder: 2; bottomBorder: 0
        topLeftRadius: 12; topRightRadius: 12
        foreground: FlatColorMaterial { color: Theme.bgClickable }
        background: VerticalGradientMaterial {
            gradientStops: [ { position: 0, color: Theme.bgGradient1 }, { position: 1, color: Theme.bgGradient2 } ]
        }
        Text { anchors.centerIn: parent; text: "Onglet"; font.pixelSize: Theme.fontM; color: Theme.fgText }
    }

    RoundedRectangle {
        objectName: "pad"
        x: 16; y: 72; width: 180; height: 120
        border: Theme.lineStrong; radius: 8
        foreground: FlatColorMaterial { color: Theme.fgBorder }
        background: FlatColorMaterial { color: Theme.bgPrimary }
        DrawableArea { objectName: "signature"; anchors.fill: parent; anchors.margins: 4; inverted: Theme.darkMode }
    }

    Item {
        objectName: "pie"
        x: 220; y: 16; width: 180; height: 180
        RingArc { anchors.fill: parent; background: Theme.fgBorder; radiusIn: 44; radiusOut: 84 }
        RingArc { anchors.fill: parent; background: Theme.colorFromPalette(AgendaPalette.COLOR_01); radiusIn: 48; radiusOut: 80; angleBegin: -90; angleEnd: 30 }
        RingArc { anchors.fill: parent; background: Theme.colorFromPalette(AgendaPalette.COLOR_08); radiusIn: 48; radiusOut: 80; angleBegin: 30; angleEnd: 150 }
        RingArc { anchors.fill: parent; background: Theme.colorFromPalette(AgendaPalette.COLOR_09); radiusIn: 48; radiusOut: 80; angleBegin: 150; angleEnd: 240 }
    }

    RoundedRectangle {
        x: 16; y: 208; width: 180; height: 36
        border: Theme.lineSoft; radius: 6
        foreground: FlatColorMaterial { color: number.acceptableInput ? Theme.fgSuccess : Theme.fgDanger }
        background: FlatColorMaterial { color: Theme.bgPrimary }
        TextInput {
            id: number
            objectName: "number"
            anchors.fill: parent; anchors.margins: 8
            text: "12,5"; font.pixelSize: Theme.fontM; color: Theme.fgText
            validator: NumberValidator { bottom: 0 }
        }
    }

    Text {
        x: 220; y: 214
        text: Theme.isoDateToLongTextDate("2024-01-03") + "\n" + Theme.formatCountryIndicator(Country.UNITED_KINGDOM)
        font.pixelSize: Theme.fontS; color: Theme.fgSoft
    }
}
