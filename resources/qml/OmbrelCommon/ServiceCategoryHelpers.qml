pragma Singleton
import QtQuick 2.12
import OmbrelCommon 1.0

QtObject {
    id: _self

    readonly property var valueAndLabelModel: [
        { "value": ServiceCategory.OTHER,      "label": qsTr ("Autre") },
        { "value": ServiceCategory.HOMECARE,   "label": qsTr ("Maison") },
        { "value": ServiceCategory.WALK,       "label": qsTr ("Promenade") },
        { "value": ServiceCategory.MEAL,       "label": qsTr ("Repas") },
        { "value": ServiceCategory.GROOMING,   "label": qsTr ("Toilettage") },
        { "value": ServiceCategory.MEDICATION, "label": qsTr ("Traitement") },
    ]
    readonly property var valueAndIconModel: [
        { "value": ServiceCategory.UNKNOWN,    "icon": "qrc:///img/wildcard.svg" },
        { "value": ServiceCategory.MEAL,       "icon": "qrc:///img/food.svg" },
        { "value": ServiceCategory.WALK,       "icon": "qrc:///img/walk.png" },
        { "value": ServiceCategory.MEDICATION, "icon": "qrc:///img/health.svg" },
        { "value": ServiceCategory.GROOMING,   "icon": "qrc:///img/pet_grooming.svg" },
        { "value": ServiceCategory.HOMECARE,   "icon": "qrc:///img/home.svg" },
        { "value": ServiceCategory.OTHER,      "icon": "qrc:///img/mark.svg" },
    ]
    readonly property var str2type: ({
        "UNKNOWN":    ServiceCategory.UNKNOWN,
        "MEAL":       ServiceCategory.MEAL,
        "WALK":       ServiceCategory.WALK,
        "MEDICATION": ServiceCategory.MEDICATION,
        "GROOMING":   ServiceCategory.GROOMING,
        "HOMECARE":   ServiceCategory.HOMECARE,
        "OTHER":      ServiceCategory.OTHER,
    })

    function valueToIcon (inputValue : ServiceCategory) {
        for (var idx = 0; idx < valueAndIconModel.length; ++idx) {
            var entry = valueAndIconModel [idx];
            if (entry ["value"] === inputValue) {
                return entry ["icon"];
            }
        }
        return "";
    }
}
