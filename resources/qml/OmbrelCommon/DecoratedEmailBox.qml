import QtQuick 2.15
import OmbrelCommon 1.0
import OmbrelTypes 1.0
import "private" as Private

// An e-mail address. The input edits the column's new value; visibility and the send action
// follow the saved address, the one mail can actually reach.
DecoratedBoxH {
    id: _self
    visible: editable || _saved !== ""

    property StringWrapper fieldEmail: null
    property alias foreground: _input.foreground
    readonly property alias inputEmail: _input

    readonly property string _saved: (fieldEmail && fieldEmail.oldValue) ? fieldEmail.oldValue : ""

    button.icon: "qrc:///img/round-send.svg"
    button.enabled: _saved !== "" && Theme.isEmailAddressValid(_saved)
    button.onClicked: Qt.openUrlExternally("mailto:" + _saved)

    SingleLineTextBox {
        id: _input
        objectName: "inputEmail"
        editable: _self.editable
        inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhSensitiveData | Qt.ImhNoAutoUppercase | Qt.ImhEmailCharactersOnly
        // Every printable character is kept as typed: a letter the address may not hold shows as
        // an error for the user to correct, never disappears from what is saved. Control
        // characters (a pasted tab or line feed) are refused; the pattern ends with "nothing
        // follows" rather than "$", which would let a final line feed through.
        validator: RegularExpressionValidator {
            regularExpression: /^[^\x00-\x1f\x7f-\x9f]+(?![\s\S])/
        }
        error: !Theme.isEmailAddressValid(value)
        value: _self.fieldEmail ? _self.fieldEmail.newValue : ""
        Container.horizontalStretch: 1
        onEdited: {
            if (_self.fieldEmail && _typing.begin(_self.fieldEmail))
                _self.fieldEmail.newValue = newValue;
        }
    }
    Private.TypingSession {
        id: _typing
        column: _self.fieldEmail
        input: _input
    }
}
