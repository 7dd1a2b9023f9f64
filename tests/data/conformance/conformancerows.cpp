// The row groups and the rows of the test fixtures. One row per data-object class, transcribed
// from the class's property tables; the checks are the same for every row.

#include "conformanceharness.h"

#include "modeldatafixtures.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace Conformance {

namespace {

std::vector<std::pair<const char *, RowsFunction>> &groups()
{
    static std::vector<std::pair<const char *, RowsFunction>> all;
    return all;
}

const char ownerTable[] = R"(
    | Class | Property | Kind, column (JSON key) | Wrapper or type | Meaning |
    |---|---|---|---|---|
    | Lite | `guid` | column `owner_guid` | `GuidWrapper` | primary key |
    | Lite | `label` | column `owner_label` | `StringWrapper` | label |
    | Lite | `count` | column `owner_count` | `IntegerWrapper` | count |
    | Lite | `active` | column `owner_active` | `BooleanWrapper` | active |
    | Full | `since` | column `owner_since` | `DateWrapper` | since when |
    | Full | `balance` | column `owner_balance` | `PriceWrapper` | balance |
    | Full | `summary` | computed, `QString`, CONSTANT | | a text |
    | Full | `kids` | sub-list, child table `kids` | `KidModeldataListWrapper` | the kids |
    | Full | `note` | column `owner_note` | `StringWrapper` | a note |
)";

// An owner (Lite, Full) with kids, each with toys, and rows over the library's schema. (The
// fixtures' tag-like row has no row here: the library's own TagModeldata has one under that name.)
QVector<Row> fixtureRows()
{
    return {
        rowOf<ModeldataFixtures::ToyModeldata>("ToyModeldata", "AbstractModeldata")
            .table("toys")
            .properties(R"(
                | # | Property | Column | Wrapper | Meaning |
                |---|---|---|---|---|
                | 0 | `guid` | `toy_guid` (key) | `GuidWrapper` | the toy |
                | 1 | `name` | `toy_name` | `StringWrapper` | its name |
                | 2 | `price` | `toy_price` | `PriceWrapper` | its price |
            )")
            .changedBy({"name"}),

        rowOf<ModeldataFixtures::KidModeldata>("KidModeldata", "AbstractModeldata")
            .table("kids")
            .portalTable("owners")
            .properties(R"(
                | Property | Column | Wrapper |
                |---|---|---|
                | `guid` | `kid_guid` (key) | `GuidWrapper` |
                | `owner` | `kid_owner` | `GuidWrapper` |
            )")
            .properties(R"(
                | Own property | Own column | Portal property | Portal column | Merged property | Wrapper |
                |---|---|---|---|---|---|
                | `firstname` | `kid_firstname` | `firstnameAlt` | `owner_firstname` | `firstnameMerged` | `StringWrapper` |
            )")
            .properties(R"(
                | Property | Column | Wrapper |
                |---|---|---|
                | `name` | `kid_name` | `StringWrapper` |
                | `age` | `kid_age` | `IntegerWrapper` |
                | `gender` | `kid_gender` | `GenderWrapper` |
                | `ownerLabel` | `owner_label` of `owners` | `StringWrapper` |
            )")
            .subLists(R"(
                | Property | Sub-list class | List-wrapper class | Child table (JSON key) |
                |---|---|---|---|
                | `toys` | `KidModeldata::KidToySublist` | `ToyModeldataListWrapper` | "toys" |
            )")
            .changedBy({"name", "firstname", "firstnameAlt"})
            .firstValue("gender", -1),

        // The owner's rows share one table that mixes their lines ("Class"), leads each column
        // cell with its kind, and marks no key: the first column is the key.
        rowOf<ModeldataFixtures::OwnerModeldataLite>("OwnerModeldataLite", "AbstractModeldata")
            .table("owners")
            .properties(ownerTable)
            .changedBy({"label", "active"}),

        rowOf<ModeldataFixtures::OwnerModeldataFull>("OwnerModeldataFull", "OwnerModeldataLite")
            .table("owners")
            .properties(ownerTable),

        // Rows over the library's schema: a tag, a tag on a document keyed on its own column, a
        // document with its tags and a value of the "fake" table.
        rowOf<SchemaFixtures::TagLikeModeldata>("TagLikeModeldata", "AbstractModeldata")
            .table("tags")
            .properties(R"(
                | Property | Column | Wrapper | Meaning |
                |---|---|---|---|
                | `tagGuid` | `tag_guid` (key) | `TagGuidWrapper` | identity of the tag |
                | `tagLabel` | `tag_label` | `StringWrapper` | label |
                | `tagPalette` | `tag_palette` | `PaletteWrapper` | colour, starts at UNDEFINED (-1) |
            )")
            .changedBy({"tagLabel"})
            .firstValue("tagPalette", -1)
            .sample("tagPalette", "COLOR_03"),

        rowOf<SchemaFixtures::DocTagLikeModeldata>("DocTagLikeModeldata", "TagLikeModeldata")
            .table("documents_tags")
            .properties(R"(
                | Property | Column | Wrapper | Meaning |
                |---|---|---|---|
                | `dtGuid` | `dt_guid` (key of `documents_tags`) | `DocumentTagsGuidWrapper` | identity of the row |
            )"),

        rowOf<SchemaFixtures::DocLikeModeldata>("DocLikeModeldata", "AbstractModeldata")
            .table("internal_docs")
            .properties(R"(
                | Property | Column | Wrapper |
                |---|---|---|
                | `docGuid` | `idoc_guid` (key) | `InternalDocumentGuidWrapper` |
                | `docTitle` | `idoc_title` | `StringWrapper` |
                | `docCategory` | `idoc_category` | `DocCategoryWrapper` |
                | `fileName` | `filename` (column of table `fake`) | `StringWrapper` |
            )")
            .subLists(R"(
                | Property | Sub-list class | List-wrapper class | Child table (JSON key) |
                |---|---|---|---|
                | `tagsList` | `DocLikeModeldata::DocTagSublist` | `DocTagLikeModeldataListWrapper` | "documents_tags" |
            )")
            .changedBy({"docTitle", "docCategory"})
            .firstValue("docCategory", -1),
    };
}

const RowGroup fixtureRowGroup("fixtures", &fixtureRows);

} // namespace

RowGroup::RowGroup(const char *name, RowsFunction rows)
{
    groups().emplace_back(name, rows);
}

const QVector<Row> &rows()
{
    static const QVector<Row> all = [] {
        auto sorted = groups();
        std::sort(sorted.begin(), sorted.end(),
                  [](const auto &a, const auto &b) { return std::strcmp(a.first, b.first) < 0; });
        QVector<Row> joined;
        for (const auto &group : sorted)
            joined += group.second();
        return joined;
    }();
    return all;
}

} // namespace Conformance
