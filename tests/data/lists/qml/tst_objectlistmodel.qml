import QtQuick 2.15
import QtTest 1.15
import Ombrel.ListsTest 1.0

Item {
    id: root
    width: 200
    height: 200

    Column {
        Repeater {
            id: repeater
            model: pets.list
            delegate: Text {
                property var item: modelData
                text: modelData ? modelData.name : ""
            }
        }
    }
    Text {
        id: counter
        text: String(pets.list.length)
    }

    function texts() {
        var result = []
        for (var i = 0; i < repeater.count; ++i)
            result.push(repeater.itemAt(i).text)
        return result
    }

    TestCase {
        name: "ObjectListModel"

        function init() {
            pets.fill([])
        }

        function test_abstract() {
            var message = ""
            try {
                Qt.createQmlObject("import Ombrel.ListsTest 1.0; ObjectListModel {}", root, "abstract")
            } catch (e) {
                message = e.qmlErrors[0].message
            }
            compare(message, "Abstract base class !")
        }

        function test_repeaterFollowsTheList() {
            pets.fill(["Rex", "Fifi"])
            compare(texts(), ["Rex", "Fifi"])
            compare(counter.text, "2")

            pets.append("Médor")
            compare(texts(), ["Rex", "Fifi", "Médor"])
            compare(counter.text, "3")

            pets.rename(1, "Filou")
            compare(texts(), ["Rex", "Filou", "Médor"])

            pets.removeAt(0)
            compare(texts(), ["Filou", "Médor"])
            compare(counter.text, "2")

            pets.list.clear()
            compare(repeater.count, 0)
            compare(counter.text, "0")
        }

        function test_modelDataIsTheItem() {
            pets.fill(["Rex", "Fifi"])
            compare(repeater.itemAt(1).item, pets.list.at(1))
            compare(pets.list.at(1).name, "Fifi")
            compare(pets.list.at(2), null)
            compare(pets.list.at(-1), null)
            compare(pets.list.find("Rex"), pets.list.at(0))
            compare(pets.list.find("rex"), null)
        }

        function test_signalsSeenFromQml() {
            var log = []
            var onChanged = function() { log.push("changed") }
            var onLength = function() { log.push("length " + pets.list.length) }
            pets.list.changed.connect(onChanged)
            pets.list.lengthChanged.connect(onLength)
            pets.list.clear()          // empty: nothing at all
            pets.fill(["Rex"])
            pets.rename(0, "Rox")
            pets.list.onTriggerActivated() // direct call: nothing
            pets.list.clear()
            pets.list.changed.disconnect(onChanged)
            pets.list.lengthChanged.disconnect(onLength)
            compare(log, ["changed", "length 1", "changed", "changed", "length 0"])
        }
    }
}
