import QtQuick 2.12
import QtTest 1.2
import OmbrelCommon 1.0

Item {
    id: scene
    width: 400
    height: 300

    ColumnContainer {
        id: column
        width: 400
        height: 300

        Label { id: label; text: "Texte" }
        LabelTitle { id: title; text: "Titre" }
        SectionHeaderLabel { id: header; text: "En-tête" }
        LineSoftH { id: softH }
        LineAccentH { id: accentH }
        BackgroundPrimary { id: primary }
    }
    Item {
        id: side
        x: 10
        width: 50
        height: 120

        LineSoftV { id: softV }
        LineAccentV { id: accentV }
        BackgroundSecondary { id: secondary }
    }
    SectionTitleSeparator {
        id: separator
        y: 200
    }

    TestCase {
        name: "TextsLinesBackgrounds"
        when: windowShown

        function cleanup () {
            Theme.darkMode = false;
            separator.num = "";
            separator.icon = "";
            separator.label = "";
            separator.enabled = true;
        }

        function test_labelFollowsTheTheme () {
            compare (label.color, Theme.fgSoft);
            compare (label.textFormat, Text.PlainText);
            compare (label.font.family, Theme.fontName);
            compare (label.font.pixelSize, Theme.fontM);
        }

        function test_titles () {
            compare (title.color, Theme.fgSelected);
            compare (title.padding, Theme.spaceM);
            compare (title.horizontalAlignment, Text.AlignHCenter);
            compare (title.font.pixelSize, Theme.fontL);
            compare (title.width, column.width);
            compare (header.color, Theme.fgSelected);
            compare (header.padding, Theme.spaceM);
            var rule = header.children [0];
            compare (rule.height, Theme.lineSoft);
            compare (rule.width, header.width);
            compare (rule.y + rule.height, header.height);
            compare (rule.color, Theme.fgSelected);
        }

        function test_rules () {
            compare (softH.width, column.width);
            compare (softH.height, Theme.lineSoft);
            compare (softH.color, Theme.fgBorder);
            compare (accentH.color, Theme.fgSelected);
            compare (softV.height, side.height);
            compare (softV.width, Theme.lineSoft);
            compare (softV.color, Theme.fgBorder);
            compare (accentV.color, Theme.fgSelected);
        }

        function test_backgroundsFillAndStayOutOfLayouts () {
            waitForRendering (scene);
            compare (primary.width, column.width);
            compare (primary.height, column.height);
            compare (primary.x, 0);
            compare (primary.y, 0);
            compare (column.layoutItemsCount, 5);
            compare (primary.color, Theme.bgPrimary);
            compare (secondary.width, side.width);
            compare (secondary.height, side.height);
            compare (secondary.color, Theme.bgSecondary);
        }

        function test_darkModeRecolours () {
            Theme.darkMode = true;
            compare (label.color, "#9e9e9e");
            compare (title.color, "#b05c02");
            compare (header.children [0].color, "#b05c02");
            compare (softH.color, "#1b1b1b");
            compare (accentV.color, "#b05c02");
            compare (primary.color, "#000000");
            compare (secondary.color, "#050505");
            compare (separator.foreground, "#b05c02");
            Theme.darkMode = false;
            compare (label.color, "#616161");
            compare (primary.color, "#ffffff");
        }

        function visibleSlots () {
            var shown = [];
            for (var idx = 0; idx < separator.children.length; ++idx) {
                shown.push (separator.children [idx].visible);
            }
            return shown;
        }

        function test_separatorWithOnlyALabel () {
            separator.label = "Section";
            waitForRendering (scene);
            compare (visibleSlots (), [false, true, false, true, true]);
            var labelSlot = separator.children [3];
            fuzzyCompare (labelSlot.x + labelSlot.width / 2, separator.width / 2, 1);
            var before = separator.children [1];
            var after = separator.children [4];
            compare (before.width, after.width);
            verify (before.width > 0);
            compare (labelSlot.children [0].color, Theme.fgSelected);
            // Vertically centred: the rule sits on the label's middle line.
            fuzzyCompare (before.children [0].y + 0.5, labelSlot.height / 2, 1);
        }

        function test_separatorBadgeAndIcon () {
            separator.num = "3";
            separator.icon = "qrc:///img/baseline-pets.svg";
            separator.label = "Animaux";
            waitForRendering (scene);
            compare (visibleSlots (), [true, true, true, true, true]);
            var badge = separator.children [0].children [0];
            compare (badge.width, badge.height);
            compare (badge.color, Theme.bgHighlight);
            compare (badge.border.width, Theme.lineStrong);
            compare (badge.border.color, Theme.fgSelected);
            compare (separator.children [2].children [0].color, Theme.fgSelected);
        }

        function test_separatorDisabledColours () {
            separator.num = "1";
            separator.label = "Section";
            separator.icon = "qrc:///img/baseline-pets.svg";
            separator.enabled = false;
            var badge = separator.children [0].children [0];
            compare (badge.color, Theme.fgBorder);
            compare (badge.border.width, Theme.lineSoft);
            compare (badge.border.color, Theme.fgSoft);
            compare (badge.children [0].color, Theme.fgSoft);
            compare (separator.children [1].children [0].color, Theme.fgBorder);
            compare (separator.children [2].children [0].color, Theme.fgBorder);
            compare (separator.children [3].children [0].color, Theme.fgBorder);
        }
    }
}
