import QtQuick 2.15
import OmbrelCommon 1.0
import OmbrelTypes 1.0
import "private/formrules.js" as FormRules

// Up to three tax registrations (label and number) in a table, each with its alternative version
// under it. Read-only, only the complete registrations show, packed one under the other.
DecoratedBoxH {
    id: _self
    visible: editable || _taxes.some(function(tax) { return tax.valid || tax.validAlt; })

    readonly property TaxInfo tax1: TaxInfo {}
    readonly property TaxInfo tax2: TaxInfo {}
    readonly property TaxInfo tax3: TaxInfo {}
    readonly property bool hasInvalidTax: _taxes.some(function(tax) { return tax.error || tax.errorAlt; })

    readonly property var _taxes: [tax1, tax2, tax3]
    readonly property var _shown: _taxes.map(function(tax) { return _self.editable || tax.valid || tax.validAlt; })

    function _text(wrapper) {
        return (wrapper && wrapper.oldValue) ? String(wrapper.oldValue) : "";
    }

    // The alternative is worth showing when it exists and, outside edit mode, says something else.
    function _altShown(wrapper, wrapperAlt) {
        var alt = _text(wrapperAlt);
        return alt !== "" && (editable || alt.trim() !== _text(wrapper).trim());
    }

    function _edited(wrapper) {
        return !!(wrapper && wrapper.newValue);
    }

    TableContainer {
        id: _table
        objectName: "table"
        colSpacing: Theme.spaceM
        rowSpacing: Theme.spaceS
        Container.horizontalStretch: 1
        cols: [
            TableDiv {},
            TableDiv {},
            TableDiv { stretchFactor: 1 }
        ]
        // One row per shown tax; each shown tax takes its row among the shown ones.
        rows: _divisions.slice(0, FormRules.shownCount(_self._shown))

        readonly property var _divisions: [_row0, _row1, _row2]

        TableDiv { id: _row0 }
        TableDiv { id: _row1 }
        TableDiv { id: _row2 }

        Repeater {
            model: _self._taxes

            Label {
                objectName: "taxTitle" + index
                visible: _self._shown[index]
                text: qsTr("Taxe #%1 :").arg(index + 1)
                font.pixelSize: Theme.fontS
                TableCell.row: FormRules.shownRow(_self._shown, index)
                TableCell.col: 0
                TableCell.rowPos: TableCellPosV.V_CENTER
            }
        }
        Repeater {
            model: _self._taxes

            ColumnContainer {
                objectName: "taxLabelCell" + index
                visible: _self._shown[index]
                TableCell.row: FormRules.shownRow(_self._shown, index)
                TableCell.col: 1
                TableCell.rowPos: TableCellPosV.V_CENTER

                DecoratedTextBox {
                    objectName: "taxLabel"
                    editable: _self.editable
                    placeholder: qsTr("Libellé")
                    mandatory: _self._edited(modelData.fieldTaxNum)
                    fieldData: modelData.fieldTaxLabel
                    ExtraAnchors.horizontalFill: parent
                }
                DecoratedTextBox {
                    objectName: "taxLabelAlt"
                    editable: false
                    foreground: Theme.fgMyOmbrel
                    fieldData: modelData.fieldTaxLabelAlt
                    visible: _self._altShown(modelData.fieldTaxLabel, modelData.fieldTaxLabelAlt)
                    ExtraAnchors.horizontalFill: parent
                }
            }
        }
        Repeater {
            model: _self._taxes

            ColumnContainer {
                objectName: "taxNumCell" + index
                visible: _self._shown[index]
                TableCell.row: FormRules.shownRow(_self._shown, index)
                TableCell.col: 2
                TableCell.colPos: TableCellPosH.H_FILL
                TableCell.rowPos: TableCellPosV.V_CENTER

                DecoratedTextBox {
                    objectName: "taxNum"
                    editable: _self.editable
                    placeholder: qsTr("Numéro d'immat.")
                    mandatory: _self._edited(modelData.fieldTaxLabel)
                    fieldData: modelData.fieldTaxNum
                    ExtraAnchors.horizontalFill: parent
                }
                DecoratedTextBox {
                    objectName: "taxNumAlt"
                    editable: false
                    foreground: Theme.fgMyOmbrel
                    fieldData: modelData.fieldTaxNumAlt
                    visible: _self._altShown(modelData.fieldTaxNum, modelData.fieldTaxNumAlt)
                    ExtraAnchors.horizontalFill: parent
                }
            }
        }
    }
}
