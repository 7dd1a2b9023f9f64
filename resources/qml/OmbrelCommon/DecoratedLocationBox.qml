import QtQuick 2.15
import OmbrelCommon 1.0
import OmbrelTypes 1.0
import "private" as Private
import "private/formrules.js" as FormRules

// A postal address in five columns. Read-only, it shows only the parts that are filled and offers
// to look the address up on a map.
DecoratedBoxV {
    id: _self
    icon: "qrc:///img/baseline-location_on.svg"
    contentSpacing: editable ? Theme.spaceM : Theme.spaceXS
    visible: editable || valid

    property StringWrapper fieldAddr: null
    property StringWrapper fieldCompl: null
    property StringWrapper fieldZip: null
    property StringWrapper fieldCity: null
    property CountryWrapper fieldCountry: null
    property int fontSize: Theme.fontM
    readonly property alias inputAddr: _addr
    readonly property alias inputCompl: _compl
    readonly property alias inputZip: _zip
    readonly property alias inputCity: _city
    readonly property alias inputCountry: _country
    readonly property bool valid: _addr.value !== "" || _compl.value !== "" || _zip.value !== ""
                                  || _city.value !== "" || _country.value !== Country.UNKNOWN

    // What the map looks for: the filled parts in postal order, then the country's name.
    readonly property string _mapQuery: FormRules.mapQuery([
        _addr.value, _compl.value, _zip.value, _city.value,
        _country.value !== Country.UNKNOWN ? FormRules.entryLabel(_country.model, _country.value) : ""
    ])

    button.icon: "qrc:///img/map.svg"
    button.onClicked: Qt.openUrlExternally(FormRules.mapUrl(_mapQuery))

    function _text(wrapper) {
        return (wrapper && wrapper.newValue) ? wrapper.newValue : "";
    }

    function _store(session, wrapper, newValue) {
        if (wrapper && session.begin(wrapper))
            wrapper.newValue = newValue;
    }

    // Each part is its own column, edited through its own input.
    Private.TypingSession {
        id: _addrEdit
        column: _self.fieldAddr
        input: _addr
    }
    Private.TypingSession {
        id: _complEdit
        column: _self.fieldCompl
        input: _compl
    }
    Private.TypingSession {
        id: _zipEdit
        column: _self.fieldZip
        input: _zip
    }
    Private.TypingSession {
        id: _cityEdit
        column: _self.fieldCity
        input: _city
    }
    Private.TypingSession {
        id: _countryEdit
        column: _self.fieldCountry
        input: _country
    }

    SingleLineTextBox {
        id: _addr
        objectName: "inputAddr"
        placeholder: qsTr("Adresse")
        editable: _self.editable
        font.pixelSize: _self.fontSize
        value: _self._text(_self.fieldAddr)
        ExtraAnchors.horizontalFill: parent
        onEdited: _self._store(_addrEdit, _self.fieldAddr, newValue)
    }
    SingleLineTextBox {
        id: _compl
        objectName: "inputCompl"
        placeholder: qsTr("Complément d'adresse")
        editable: _self.editable
        font.pixelSize: _self.fontSize
        value: _self._text(_self.fieldCompl)
        ExtraAnchors.horizontalFill: parent
        onEdited: _self._store(_complEdit, _self.fieldCompl, newValue)
    }
    RowContainer {
        objectName: "zipCityRow"
        spacing: Theme.spaceM
        visible: _self.editable || _zip.value !== "" || _city.value !== ""
        ExtraAnchors.horizontalFill: parent

        SingleLineTextBox {
            id: _zip
            objectName: "inputZip"
            placeholder: qsTr("Code postal")
            editable: _self.editable
            font.pixelSize: _self.fontSize
            value: _self._text(_self.fieldZip)
            Container.horizontalStretch: _self.editable ? 1 : 0
            onEdited: _self._store(_zipEdit, _self.fieldZip, newValue)
        }
        SingleLineTextBox {
            id: _city
            objectName: "inputCity"
            placeholder: qsTr("Ville")
            editable: _self.editable
            font.pixelSize: _self.fontSize
            value: _self._text(_self.fieldCity)
            Container.horizontalStretch: _self.editable ? 3 : 0
            onEdited: _self._store(_cityEdit, _self.fieldCity, newValue)
        }
    }
    CountryBox {
        id: _country
        objectName: "inputCountry"
        placeholder: qsTr("Pays")
        editable: _self.editable
        valueSource: _self.fieldCountry
        font.pixelSize: _self.fontSize
        ExtraAnchors.horizontalFill: parent
        onEdited: _self._store(_countryEdit, _self.fieldCountry, newValue)
    }
    // A pick assigns the list's own value; the column's value must keep reaching it afterwards.
    Binding {
        target: _country
        property: "value"
        value: _self.fieldCountry ? _self.fieldCountry.newValue : Country.UNKNOWN
    }
}
