import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import OmbrelCommon 1.0

// The form boxes of a record, once in edit mode (left) and once read-only (right), drawn with
// OpenGL and kept as a picture beside the components' one.
TestCase {
    id: _case
    name: "FormGallery"
    when: windowShown
    width: 1280
    height: 1000

    Component {
        id: _pageComponent

        Rectangle {
            id: _page
            width: 1280
            height: 1000
            color: Theme.bgPrimary

            property var columns: ({})

            Repeater {
                model: [true, false]

                ColumnContainer {
                    id: _form
                    objectName: modelData ? "editColumn" : "readOnlyColumn"
                    x: modelData ? 10 : 650
                    y: 10
                    width: 620
                    spacing: Theme.spaceM

                    readonly property bool editMode: modelData

                    DecoratedTextBox {
                        icon: "qrc:///img/baseline-person_add.svg"
                        prefix: "Nom"
                        placeholder: "Nom de famille"
                        mandatory: true
                        editable: _form.editMode
                        fieldData: _page.columns.name || null
                        ExtraAnchors.horizontalFill: parent
                    }
                    DecoratedBoolBox {
                        placeholder: "Vacciné"
                        editable: _form.editMode
                        fieldData: _page.columns.vaccinated || null
                        ExtraAnchors.horizontalFill: parent
                    }
                    DecoratedChoiceBox {
                        prefix: "Sexe"
                        value: 1
                        editable: _form.editMode
                        model: [{ "value": 0, "label": "Mâle" }, { "value": 1, "label": "Femelle" }]
                        ExtraAnchors.horizontalFill: parent
                    }
                    DecoratedEnumBox {
                        prefix: "Espèce"
                        placeholder: "Choisir"
                        editable: _form.editMode
                        fieldData: _page.columns.animal || null
                        model: [{ "value": 0, "label": "Chien" }, { "value": 1, "label": "Chat" }]
                        ExtraAnchors.horizontalFill: parent
                    }
                    DecoratedDecimalBox {
                        prefix: "Poids"
                        suffix: "kg"
                        editable: _form.editMode
                        fieldData: _page.columns.weight || null
                        ExtraAnchors.horizontalFill: parent
                    }
                    DecoratedIntBox {
                        prefix: "Repas"
                        suffix: "par jour"
                        min: 0
                        max: 5
                        editable: _form.editMode
                        fieldData: _page.columns.meals || null
                        ExtraAnchors.horizontalFill: parent
                    }
                    DecoratedEmailBox {
                        icon: "qrc:///img/round-send.svg"
                        editable: _form.editMode
                        fieldEmail: _page.columns.email || null
                        ExtraAnchors.horizontalFill: parent
                    }
                    DecoratedPhoneBox {
                        icon: "qrc:///img/baseline-phone.svg"
                        editable: _form.editMode
                        fieldPhone: _page.columns.phone || null
                        ExtraAnchors.horizontalFill: parent
                    }
                    DecoratedLocationBox {
                        editable: _form.editMode
                        fieldAddr: _page.columns.addr || null
                        fieldCompl: _page.columns.compl || null
                        fieldZip: _page.columns.zip || null
                        fieldCity: _page.columns.city || null
                        fieldCountry: _page.columns.country || null
                        ExtraAnchors.horizontalFill: parent
                    }
                    DecoratedTaxesListBox {
                        editable: _form.editMode
                        tax1.fieldTaxLabel: _page.columns.taxLabel1 || null
                        tax1.fieldTaxNum: _page.columns.taxNum1 || null
                        tax2.fieldTaxLabel: _page.columns.taxLabel2 || null
                        tax2.fieldTaxNum: _page.columns.taxNum2 || null
                        ExtraAnchors.horizontalFill: parent
                    }
                    DecoratedBlockBox {
                        prefix: "Notes"
                        editable: _form.editMode
                        fieldData: _page.columns.notes || null
                        ExtraAnchors.horizontalFill: parent
                    }
                    DecoratedSmsBox {
                        stopNotice: true
                        value: "Votre compagnon vous attend à l’accueil."
                        editable: _form.editMode
                        ExtraAnchors.horizontalFill: parent
                    }
                }
            }
        }
    }

    function test_page() {
        var columns = {
            "name": fixtures.loadedWrapper("StringWrapper", "Dupont"),
            "vaccinated": fixtures.loadedWrapper("BooleanWrapper", true),
            "animal": fixtures.loadedWrapper("AnimalWrapper", "CAT"),
            "weight": fixtures.loadedWrapper("WeightWrapper", 4.2),
            "meals": fixtures.loadedWrapper("IntegerWrapper", 2),
            "email": fixtures.loadedWrapper("EmailWrapper", "marie.dupont@exemple.fr"),
            "phone": fixtures.loadedWrapper("PhoneWrapper", "+33 6 12 34 56 78"),
            "addr": fixtures.loadedWrapper("StringWrapper", "12 rue des Lilas"),
            "compl": fixtures.loadedWrapper("StringWrapper", ""),
            "zip": fixtures.loadedWrapper("StringWrapper", "69003"),
            "city": fixtures.loadedWrapper("StringWrapper", "Lyon"),
            "country": fixtures.loadedWrapper("CountryWrapper", "FRANCE"),
            "taxLabel1": fixtures.loadedWrapper("StringWrapper", ""),
            "taxNum1": fixtures.loadedWrapper("StringWrapper", ""),
            "taxLabel2": fixtures.loadedWrapper("StringWrapper", "SIRET"),
            "taxNum2": fixtures.loadedWrapper("StringWrapper", "123 456 789 00012"),
            "notes": fixtures.loadedWrapper("TextBlkWrapper", "Craint l’orage.")
        };
        var page = createTemporaryObject(_pageComponent, _case.Window.window.contentItem, { "columns": columns });
        verify(page !== null);
        waitForRendering(page);
        wait(300);
        waitForRendering(page);
        var picture = grabImage(page);
        compare(picture.width, 1280);
        var path = fixtures.galleryPicturePath();
        if (path !== "")
            picture.save(path.replace(/\.png$/, "-forms.png"));
    }
}
