import QtQuick 2.12
import QtTest 1.2
import OmbrelCommon 1.0

TestCase {
    name: "ServiceCategoryHelpers"

    function test_labelsInOrder () {
        var model = ServiceCategoryHelpers.valueAndLabelModel;
        compare (model.length, 6);
        var values = [];
        var labels = [];
        for (var idx = 0; idx < model.length; ++idx) {
            values.push (model [idx].value);
            labels.push (model [idx].label);
        }
        compare (values, [ServiceCategory.OTHER, ServiceCategory.HOMECARE, ServiceCategory.WALK,
                          ServiceCategory.MEAL, ServiceCategory.GROOMING, ServiceCategory.MEDICATION]);
        compare (labels, ["Autre", "Maison", "Promenade", "Repas", "Toilettage", "Traitement"]);
    }

    function test_iconsInOrder () {
        var model = ServiceCategoryHelpers.valueAndIconModel;
        compare (model.length, 7);
        compare (model [0].value, ServiceCategory.UNKNOWN);
        compare (model [0].icon, "qrc:///img/wildcard.svg");
        compare (model [2].value, ServiceCategory.WALK);
        compare (model [2].icon, "qrc:///img/walk.png");
        compare (model [6].value, ServiceCategory.OTHER);
        compare (model [6].icon, "qrc:///img/mark.svg");
    }

    function test_keysToValues () {
        var map = ServiceCategoryHelpers.str2type;
        compare (Object.keys (map).length, 7);
        compare (map ["HOMECARE"], 4);
        compare (map ["UNKNOWN"], -1);
        compare (map ["MEDICATION"], ServiceCategory.MEDICATION);
        verify (map ["homecare"] === undefined);
    }

    function test_valueToIcon_data () {
        return [
                    { tag: "unknown",    value: ServiceCategory.UNKNOWN,    icon: "qrc:///img/wildcard.svg" },
                    { tag: "meal",       value: ServiceCategory.MEAL,       icon: "qrc:///img/food.svg" },
                    { tag: "walk",       value: ServiceCategory.WALK,       icon: "qrc:///img/walk.png" },
                    { tag: "medication", value: ServiceCategory.MEDICATION, icon: "qrc:///img/health.svg" },
                    { tag: "grooming",   value: ServiceCategory.GROOMING,   icon: "qrc:///img/pet_grooming.svg" },
                    { tag: "homecare",   value: ServiceCategory.HOMECARE,   icon: "qrc:///img/home.svg" },
                    { tag: "other",      value: ServiceCategory.OTHER,      icon: "qrc:///img/mark.svg" },
                    { tag: "outside",    value: 42,                         icon: "" },
                    { tag: "text",       value: "1",                        icon: "" },
                ];
    }

    function test_valueToIcon (row) {
        compare (ServiceCategoryHelpers.valueToIcon (row.value), row.icon);
    }

    Image {
        id: probe
        asynchronous: false
    }

    function test_iconsLoad () {
        var model = ServiceCategoryHelpers.valueAndIconModel;
        for (var idx = 0; idx < model.length; ++idx) {
            probe.source = model [idx].icon;
            compare (probe.status, Image.Ready, model [idx].icon);
        }
    }
}
