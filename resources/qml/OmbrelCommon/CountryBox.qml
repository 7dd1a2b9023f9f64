import QtQuick 2.15
import OmbrelCommon 1.0

DropdownBox {
    id: _self
    model: Theme.countryNamesModel
    fallback: Country.UNKNOWN
    value: Country.UNKNOWN
    columns: (Theme.clientBase && Theme.clientBase.isAppMobile) ? 1 : 3
    visible: editable || value !== fallback
}
