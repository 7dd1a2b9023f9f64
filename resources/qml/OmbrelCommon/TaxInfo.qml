import QtQuick 2.15
import OmbrelCommon 1.0
import OmbrelTypes 1.0

// One tax registration of a record: its label and number, each with an alternative version.
// `valid` looks at the saved values, `error` at the edited ones (one of the pair filled alone).
QtObject {
    id: _self

    property StringWrapper fieldTaxLabel: null
    property StringWrapper fieldTaxLabelAlt: null
    property StringWrapper fieldTaxNum: null
    property StringWrapper fieldTaxNumAlt: null

    readonly property bool valid: _saved(fieldTaxLabel) && _saved(fieldTaxNum)
    readonly property bool validAlt: _saved(fieldTaxLabelAlt) && _saved(fieldTaxNumAlt)
    readonly property bool error: _edited(fieldTaxLabel) !== _edited(fieldTaxNum)
    readonly property bool errorAlt: _edited(fieldTaxLabelAlt) !== _edited(fieldTaxNumAlt)

    function _saved(wrapper) {
        return wrapper !== null && !!wrapper.oldValue;
    }

    function _edited(wrapper) {
        return wrapper !== null && !!wrapper.newValue;
    }
}
