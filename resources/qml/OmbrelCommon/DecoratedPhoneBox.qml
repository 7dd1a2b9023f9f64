import QtQuick 2.15
import OmbrelCommon 1.0
import OmbrelTypes 1.0
import "private" as Private
import "private/formrules.js" as FormRules

// A phone number with the flag of the country its prefix names. In edit mode the flag opens the
// list of countries, and picking one puts that country's prefix in front of the number.
DecoratedBoxH {
    id: _self
    contentSpacing: Theme.spaceM
    visible: editable || value !== ""

    property PhoneWrapper fieldPhone: null
    readonly property alias value: _input.value
    readonly property int country: Theme.guessCountryForPhoneNumber(value)
    readonly property alias inputPhone: _input
    readonly property string indicator: Theme.formatCountryIndicator(country)
    readonly property string canonized: FormRules.phoneCanonized(value)

    button.icon: "qrc:///img/baseline-phone.svg"
    button.enabled: canonized !== ""
    button.onClicked: Qt.openUrlExternally("tel:" + canonized)

    // Opens the list of countries; null when the box has no window to show it on.
    function _pickCountry() {
        return _picker.edit();
    }

    function _onCountryPicked(picked) {
        if (!fieldPhone)
            return;
        var current = FormRules.phoneInternational(fieldPhone.newValue);
        var guessed = Theme.formatCountryIndicator(Theme.guessCountryForPhoneNumber(current));
        var updated = FormRules.phoneWithCountry(current, Theme.formatCountryIndicator(picked),
                                                 FormRules.phoneOwnPrefix(current, guessed));
        // the prefix is part of the box's edit, placed with the typed digits
        if (updated !== null && _typing.begin(fieldPhone))
            fieldPhone.newValue = updated;
        _input.focusAtEnd();
    }

    DropdownBox {
        id: _picker
        objectName: "countryPicker"
        opacity: 0.0
        enabled: false
        editable: _self.editable
        valueSource: _self.fieldPhone
        // The prefix is put in front of the number shown: another number (another record's)
        // closes the list.
        pickerBasis: _self.value
        model: Theme.countryIndicatorsModel
        columns: (Theme.clientBase && Theme.clientBase.isAppMobile) ? 1 : 3
        fallback: Country.UNKNOWN
        // The pick is only announced: the number, not the list, says which country it is.
        async: true
        value: Theme.guessCountryForPhoneNumber(_self.value)
        Container.ignored: true
        onEdited: _self._onCountryPicked(newValue)
    }
    Item {
        objectName: "flagSlot"
        visible: _self.editable || _self.country !== Country.UNKNOWN
        implicitWidth: _flag.width
        implicitHeight: _flag.height
        height: parent.height

        Image {
            id: _flag
            objectName: "flag"
            width: Theme.zoomRatio * 24
            height: width
            anchors.centerIn: parent
            source: {
                var code = Theme.formatCountryCode(_self.country);
                return "qrc:///flags/%1.svg".arg(code !== "" ? code : "UNKNOWN");
            }
            sourceSize: Qt.size(width, height)
            fillMode: Image.PreserveAspectFit
            horizontalAlignment: Image.AlignHCenter
            verticalAlignment: Image.AlignVCenter

            MouseArea {
                objectName: "flagArea"
                anchors.fill: parent
                enabled: _self.editable
                onClicked: _self._pickCountry()
            }
        }
    }
    SingleLineTextBox {
        id: _input
        objectName: "inputPhone"
        editable: _self.editable
        inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhSensitiveData | Qt.ImhNoAutoUppercase | Qt.ImhDialableCharactersOnly
        validator: RegularExpressionValidator {
            regularExpression: /^[\d\s\.\+-]+$/
        }
        error: value !== "" ? !Theme.isPhoneNumberValid(value) : mandatory
        value: _self.fieldPhone ? _self.fieldPhone.newValue : ""
        Container.horizontalStretch: 1
        onEdited: {
            if (_self.fieldPhone && _typing.begin(_self.fieldPhone))
                _self.fieldPhone.newValue = newValue;
        }
    }
    Private.TypingSession {
        id: _typing
        column: _self.fieldPhone
        input: _input
    }
}
