import QtQuick 2.15
import OmbrelCommon 1.0
import "private/formrules.js" as FormRules

// Base of the record forms. A datum may come in two versions (the establishment's and the one the
// client gave online); the forms show the second under the first, read-only, when it says
// something the first does not. Only saved values decide.
ColumnContainer {
    id: _self

    property bool error: false
    property bool editable: false

    // A text alternative: shown when it holds more than blanks and, outside edit mode, when it is
    // not the same text whatever the letter case.
    function mustShowAltStr(wrapper, wrapperAlt) {
        return FormRules.mustShowAltStr(editable, wrapper, wrapperAlt);
    }

    // An enumeration alternative: shown when set (not -1) and, outside edit mode, when different.
    function mustShowAltEnum(wrapper, wrapperAlt) {
        return FormRules.mustShowAltEnum(editable, wrapper, wrapperAlt);
    }

    // A number alternative: shown when not 0 and, outside edit mode, when different.
    function mustShowAltVal(wrapper, wrapperAlt) {
        return FormRules.mustShowAltVal(editable, wrapper, wrapperAlt);
    }
}
