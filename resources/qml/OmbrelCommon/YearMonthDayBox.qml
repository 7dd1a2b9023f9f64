import QtQuick 2.15
import QtQuick.Window 2.15
import OmbrelCommon 1.0
import "private" as Private
import "private/daterules.js" as DateRules

// A year, then a month of it, then a day of that month: the choice so far is a period, a whole
// year, a whole month or one day.
MouseArea {
    id: _self
    implicitWidth: _row.implicitWidth
    implicitHeight: _row.implicitHeight

    property string valueBegin: ""
    property string valueEnd: ""
    property int padding: Theme.spaceS
    readonly property bool mobile: Theme.clientBase ? Theme.clientBase.isAppMobile : false

    // 0 while not chosen.
    property int year: 0
    property int month: 0
    property int day: 0

    function clear() {
        year = 0;
        month = 0;
        day = 0;
    }

    function _recompute() {
        var period = DateRules.periodOf(year, month, day);
        valueBegin = period.begin;
        valueEnd = period.end;
    }

    onYearChanged: _recompute()
    onMonthChanged: _recompute()
    onDayChanged: _recompute()

    function _open(component, properties) {
        return _popupSlot.open(_self.Window.window, component, properties);
    }

    function editYear() {
        var shown = year > 0 ? year : DateRules.yearMonthOf(_today()).year;
        var popup = _open(_yearListComponent, { "year": shown });
        if (popup) {
            popup.picked.connect(function (picked) {
                _self.day = 0;
                _self.month = 0;
                _self.year = picked;
            });
        }
        return popup;
    }

    function editMonth() {
        var popup = _open(_monthListComponent, { "month": month });
        if (popup) {
            popup.picked.connect(function (picked) {
                _self.day = 0;
                _self.month = picked;
            });
        }
        return popup;
    }

    function editDay() {
        return _open(_dayPopupComponent, { "picked": day > 0 ? valueBegin : "" });
    }

    function _today() {
        if (Theme.clientBase && Theme.clientBase.currentDate)
            return Theme.clientBase.currentDate;
        var now = new Date();
        return DateRules.isoDate(now.getFullYear(), now.getMonth() + 1, now.getDate());
    }

    // The lists and the day's calendar live on the window; a box that goes away takes its open
    // popup with it.
    Private.PopupSlot {
        id: _popupSlot
    }

    Component {
        id: _yearListComponent

        Private.YearListPopup {}
    }
    Component {
        id: _monthListComponent

        Private.MonthListPopup {}
    }

    // A label of the row: underlined, as wide as the wider of its placeholder and its sample.
    component Choice: MouseArea {
        id: _choice

        property alias text: _choiceLabel.text
        property string placeholder: ""
        property string sample: ""
        property bool chosen: false
        property int padding: 0

        implicitWidth: Math.ceil(Math.max(_placeholderMetrics.advanceWidth, _sampleMetrics.advanceWidth)) + 2 * padding
        implicitHeight: _choiceLabel.implicitHeight
        opacity: enabled ? 1.0 : 0.35

        TextMetrics {
            id: _placeholderMetrics
            font: _choiceLabel.font
            text: _choice.placeholder
        }
        TextMetrics {
            id: _sampleMetrics
            font: _choiceLabel.font
            text: _choice.sample
        }
        Label {
            id: _choiceLabel
            objectName: "text"
            anchors.fill: parent
            padding: _choice.padding
            color: _choice.chosen ? Theme.fgText : Theme.fgNormal
            horizontalAlignment: Text.AlignHCenter
        }
        Rectangle {
            height: Theme.lineStrong
            color: _choice.containsMouse ? Theme.fgSelected : Theme.fgNormal
            anchors {
                left: parent.left
                right: parent.right
                bottom: parent.bottom
            }
        }
    }

    RowContainer {
        id: _row
        anchors.fill: parent
        spacing: Theme.spaceS

        Choice {
            objectName: "yearChoice"
            chosen: _self.year > 0
            padding: _self.padding
            text: chosen ? String(_self.year) : qsTr("année")
            placeholder: qsTr("année")
            sample: "0000"
            anchors.verticalCenter: parent.verticalCenter
            onClicked: _self.editYear()
        }
        ColoredIcon {
            icon: "qrc:///img/baseline-trending_flat.svg"
            size: Math.round(Theme.zoomRatio * 16)
            color: Theme.fgSoft
            anchors.verticalCenter: parent.verticalCenter
        }
        Choice {
            objectName: "monthChoice"
            enabled: _self.year > 0
            chosen: _self.month > 0
            padding: _self.padding
            text: chosen ? Theme.isoDateToCustomDate(DateRules.monthNameDay(_self.month), "MMMM", "") : qsTr("mois")
            placeholder: qsTr("mois")
            sample: "Novembre"
            anchors.verticalCenter: parent.verticalCenter
            onClicked: _self.editMonth()
        }
        ColoredIcon {
            icon: "qrc:///img/baseline-trending_flat.svg"
            size: Math.round(Theme.zoomRatio * 16)
            color: Theme.fgSoft
            anchors.verticalCenter: parent.verticalCenter
        }
        Choice {
            objectName: "dayChoice"
            enabled: _self.month > 0
            chosen: _self.day > 0
            padding: _self.padding
            text: chosen ? Theme.isoDateToCustomDate(_self.valueBegin, _self.mobile ? "ddd d" : "dddd dd", "") : qsTr("jour")
            placeholder: qsTr("jour")
            sample: _self.mobile ? "Dim. 00" : "Dimanche 00"
            anchors.verticalCenter: parent.verticalCenter
            onClicked: _self.editDay()
        }
        TextIconButton {
            objectName: "clearButton"
            flat: true
            icon: "qrc:///img/clear.svg"
            enabled: _self.year > 0 || _self.month > 0 || _self.day > 0
            anchors.verticalCenter: parent.verticalCenter
            onClicked: _self.clear()
        }
    }

    Component {
        id: _dayPopupComponent

        AbstractPopup {
            id: _dayPopup
            objectName: "dayPicker"
            title: qsTr("Choix du jour")
            contentPadding: Theme.spaceM

            property string picked: ""

            onPickedChanged: _calendar.value = picked

            Calendar {
                id: _calendar
                objectName: "calendar"
                mode: Calendar.SelectSingle
                value: _dayPopup.picked
                year: _self.year
                month: _self.month
                showMonthAndYearButtons: false
                anchors.horizontalCenter: parent.horizontalCenter
                onEdited: _dayPopup.picked = newValue
            }

            footerItems: [
                TextIconButton {
                    objectName: "cancelButton"
                    flat: true
                    icon: "qrc:///img/baseline-clear.svg"
                    value: qsTr("Annuler")
                    onClicked: _dayPopup.hide()
                },
                Item { Container.horizontalStretch: 1 },
                TextIconButton {
                    objectName: "validateButton"
                    icon: "qrc:///img/baseline-check.svg"
                    value: qsTr("Valider")
                    enabled: _dayPopup.picked !== ""
                    onClicked: {
                        _self.day = DateRules.dayOf(_dayPopup.picked);
                        _dayPopup.hide();
                    }
                }
            ]
        }
    }
}
