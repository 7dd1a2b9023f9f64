import QtQuick 2.15
import QtQml 2.15
import OmbrelCommon 1.0
import "private/chartrules.js" as ChartRules

// The figures of a statistics dataset as a table under a title: optional row numbers, units on the
// two value columns and the total row. A data cell answers the mouse so that a chart beside it
// can show the same cell.
ColumnContainer {
    id: _self
    spacing: Theme.spaceL

    property QtObject dataset: null
    property int resolution1: 1
    property int resolution2: 1
    property string unit1: ""
    property string unit2: ""
    property bool numbered: false
    property point highlighted: Qt.point(-1, -1)
    property string title: ""
    property point hovered: Qt.point(-1, -1)

    signal clicked(point pos)

    readonly property int _columns: 3
    readonly property var _table: dataset ? dataset.csvModel : []
    readonly property var _rows: dataset ? ChartRules.shownRows(dataset.csvModel, dataset.totalize, dataset.sumsModel) : []
    readonly property int _graphType: dataset ? dataset.graphType : -1

    // One cell per column of every shown row, row after row.
    readonly property var _cells: {
        var cells = [];
        for (var row = 0; row < _rows.length; ++row) {
            for (var column = 0; column < _columns; ++column)
                cells.push({ "row": row, "column": column, "value": _rows[row][column] });
        }
        return cells;
    }

    Label {
        objectName: "title"
        text: _self.title
        font.pixelSize: Theme.fontL
        horizontalAlignment: Text.AlignHCenter
        ExtraAnchors.horizontalFill: parent
    }
    Rectangle {
        objectName: "separator"
        implicitHeight: Theme.lineSoft
        color: Theme.fgBorder
        ExtraAnchors.horizontalFill: parent
    }
    TableContainer {
        id: _grid
        objectName: "table"
        colSpacing: 2 * Theme.spaceL
        rowSpacing: Theme.spaceS
        anchors.horizontalCenter: parent.horizontalCenter
        cols: [_col0, _col1, _col2]
        rows: {
            var divisions = [];
            for (var i = 0; i < _rowDivisions.count; ++i)
                divisions.push(_rowDivisions.objectAt(i));
            return divisions;
        }

        TableDiv { id: _col0 }
        TableDiv { id: _col1 }
        TableDiv { id: _col2 }

        Instantiator {
            id: _rowDivisions
            model: _self._rows.length
            delegate: TableDiv {}
        }

        Repeater {
            model: _self._cells

            Item {
                id: _cell
                objectName: "cell_" + column + "_" + row
                implicitWidth: _content.implicitWidth
                implicitHeight: _content.implicitHeight
                TableCell.row: row
                TableCell.col: column
                TableCell.colPos: ChartRules.isRightAligned(value) ? TableCellPosH.RIGHT : TableCellPosH.LEFT
                TableCell.rowPos: TableCellPosV.V_CENTER

                readonly property int row: modelData.row
                readonly property int column: modelData.column
                readonly property var value: modelData.value
                readonly property bool dataRow: ChartRules.isDataRow(row, _self._table.length)
                readonly property bool bold: !dataRow
                readonly property bool highlightShown: ChartRules.isCellHighlighted(column, row, _self.hovered,
                                                                                  _self.highlighted)
                readonly property int dot: ChartRules.dotKind(_self._graphType, column, row, _self._table.length)

                Rectangle {
                    objectName: "highlight"
                    visible: _cell.highlightShown
                    anchors {
                        fill: parent
                        margins: -Theme.spaceXS
                    }
                    radius: Theme.spaceS
                    color: Theme.bgHighlight
                    opacity: _cell.column === 0 ? 0.5 : 1.0
                    border {
                        width: _cell.column === 0 ? 0 : Theme.lineSoft
                        color: Theme.fgSelected
                    }
                }
                Row {
                    id: _content
                    spacing: Theme.spaceS

                    Rectangle {
                        objectName: "dot"
                        visible: _cell.dot !== ChartRules.DOT_NONE
                        width: Theme.fontL
                        height: Theme.fontL
                        radius: width / 2
                        anchors.verticalCenter: parent.verticalCenter
                        color: {
                            if (_cell.dot === ChartRules.DOT_SLICE) {
                                var hsl = ChartRules.rowDotHsl(_cell.row, _self._table.length);
                                return Qt.hsla(hsl[0], hsl[1], hsl[2], 1.0);
                            }
                            return ChartRules.seriesColor(_cell.column - 1, Theme.bgHighlight, Theme.fgSelected);
                        }
                    }
                    Label {
                        objectName: "number"
                        visible: text !== ""
                        text: ChartRules.rowNumber(_cell.column, _cell.row, _self.numbered, _self._table.length)
                        font.bold: _cell.bold
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Label {
                        objectName: "value"
                        text: ChartRules.cellText(_cell.value, _cell.column, _self.resolution1, _self.unit1,
                                                  _self.resolution2, _self.unit2)
                        font.bold: _cell.bold
                        color: Theme.fgText
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                MouseArea {
                    objectName: "hover"
                    anchors.fill: parent
                    enabled: _cell.dataRow
                    hoverEnabled: true
                    onEntered: _self.hovered = Qt.point(_cell.column, _cell.row)
                    onExited: _self.hovered = Qt.point(-1, -1)
                    onClicked: _self.clicked(Qt.point(_cell.column, _cell.row))
                }
            }
        }
    }
}
