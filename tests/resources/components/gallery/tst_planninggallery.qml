import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import OmbrelCommon 1.0

// The planning components on one page: a month, a clock and the time fields, a day's time spans,
// and a statistics dataset as bars, rings and a table, drawn with OpenGL and kept as a picture
// beside the components' one.
TestCase {
    id: _case
    name: "PlanningGallery"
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

            property QtObject bars: null
            property QtObject pies: null
            readonly property alias pie: _pie

            Calendar {
                x: 10
                y: 10
                mode: Calendar.SelectSpanEnd
                valueBegin: "2024-03-05"
                valueEnd: "2024-03-12"
                blockedDays: ["2024-03-20"]
            }
            Clock {
                x: 10
                y: 500
                clockSize: 300
                label: "Arrivée"
                value: "14:30"
                mode: Clock.SELECT_MINUTES
            }
            ColumnContainer {
                x: 330
                y: 500
                width: 280
                spacing: Theme.spaceL

                TimePicker {
                    value: "09:30"
                    availableTimeSpans: [["08:00", "12:00"], ["14:00", "18:00"]]
                }
                TimePicker {
                    mandatory: true
                }
                TimeSpanPicker {
                    valueBegin: "08:00"
                    valueEnd: "12:30"
                    availableTimeSpansEnd: [["08:00", "12:00"]]
                }
                DayTimespanBlocks {
                    timespans: [_morning, _afternoon]
                    showTitles: true
                    ExtraAnchors.horizontalFill: parent
                }
                DayTimespanBlocks {
                    ExtraAnchors.horizontalFill: parent
                }
                Timespan { id: _morning; beginTime: "08:00"; endTime: "12:00"; title: "Matinée" }
                Timespan { id: _afternoon; beginTime: "14:00"; endTime: "18:00"; title: "Après-midi" }
            }
            TimespanBlock {
                x: 10
                y: 830
                width: 600
                timespan: _afternoon
                editable: true
                showTitle: true
            }
            Histogram {
                x: 640
                y: 10
                width: 620
                height: 260
                legend: true
                dataset: _page.bars
            }
            PieChart {
                id: _pie
                x: 640
                y: 290
                width: 620
                height: 260
                dataset: _page.pies
            }
            CsvTable {
                x: 640
                y: 580
                width: 620
                title: "Séjours par espèce"
                numbered: true
                unit1: "nuits"
                unit2: "€"
                resolution1: 0
                resolution2: 2
                highlighted: Qt.point(2, 2)
                dataset: _page.pies
            }
        }
    }

    function test_planningPage() {
        var table = [["Espèce", "Nuits", "Chiffre"], ["Chiens", 12, 540.5], ["Chats", 7, 210], ["Chevaux", 3, 390],
                     ["Autres", 2, 45]];
        var page = createTemporaryObject(_pageComponent, _case.Window.window.contentItem, {
            "bars": fixtures.statsDataset(1, false, [["Mois", "Séjours", "Annulations"], ["Janvier", 42, 6],
                                                     ["Février", 35, 9], ["Mars", 51, 4], ["Avril", 48, 12]]),
            "pies": fixtures.statsDataset(2, true, table)
        });
        verify(page !== null);
        waitForRendering(page);
        // let the bars and the slices grow in
        var slice = findChild(page.pie, "slice0");
        verify(slice !== null);
        tryCompare(slice, "angleEnd", 360 * 12 / 24, 10000);
        wait(300);
        waitForRendering(page);
        var picture = grabImage(page);
        compare(picture.width, 1280);
        // the first slice of the first ring: hue 0, full saturation, lightness 0.35
        var ring = findChild(findChild(page.pie, "chart0"), "ring");
        var angle = (slice.angleBegin + slice.angleEnd) / 2 * Math.PI / 180;
        var radius = ring.width * 0.375;
        var point = ring.mapToItem(page, ring.width / 2 + radius * Math.cos(angle),
                                   ring.height / 2 + radius * Math.sin(angle));
        var pixel = picture.pixel(Math.round(point.x), Math.round(point.y));
        var expected = Qt.hsla(0, 1.0, 0.35, 1.0);
        fuzzyCompare(pixel.r, expected.r, 0.05);
        fuzzyCompare(pixel.g, expected.g, 0.05);
        fuzzyCompare(pixel.b, expected.b, 0.05);
        var path = fixtures.galleryPicturePath();
        if (path !== "")
            picture.save(path.replace(/\.png$/, "-planning.png"));
    }
}
