/*
 * Declares the fixture schema and the data objects bound to it. Four table classes hold their
 * fields as members built with the table as QObject parent. TestSchema holds one table of each
 * kind under the member names owners, kids, toys and tags, the same names the column macros pass
 * along with the field members. Each namespace declares its own ombrelSchema: the test one returns
 * TestSchema and the other is brought in from Ombrel, so the same unqualified name reaches a
 * different schema in each. List wrapper classes give the element types for sub-lists, and
 * StandaloneList lets a test point any list wrapper at a chosen table.
 */
#pragma once
// Small data objects built with the same declaration macros as the library's own, over a test
// schema of their own: an owner (Lite and Full) whose Full form holds a sub-list of kids, each kid
// holding a sub-list of toys, and a tag-like row. The kid also has a joined column and an
// own/portal/merged triple.

#include "data/fields/enumfields.h"
#include "data/fields/fields.h"
#include "data/lists/listwrapper.h"
#include "data/lists/modeldatamacros.h"
#include "data/objects/modeldata.h"
#include "data/schema/tabledef.h"

#include <QObject>

namespace ModeldataFixtures {

// owner_firstname is read only by KidModeldata's triple; the owner classes bind all the other
// columns.
class OwnersTable : public Ombrel::TableDef
{
    Q_OBJECT
public:
    explicit OwnersTable(QObject *parent);
    // Fields are members built after the TableDef base, in declaration order, each with this table
    // as parent.
    Ombrel::GuidField owner_guid{QStringLiteral("owner_guid"), DataFlag::PR_KEY, QStringLiteral("idenfiant unique"), QString(), this};
    Ombrel::StringField owner_label{QStringLiteral("owner_label"), DataFlag::MANDTY, QStringLiteral("Nom"), QString(), this};
    Ombrel::IntegerField owner_count{QStringLiteral("owner_count"), DataFlag::NORMAL, QStringLiteral("Nombre"), QString(), this};
    Ombrel::BooleanField owner_active{QStringLiteral("owner_active"), DataFlag::NORMAL, QStringLiteral("Actif"), QString(), this};
    Ombrel::DateField owner_since{QStringLiteral("owner_since"), DataFlag::NORMAL, QStringLiteral("Depuis"), QString(), this};
    Ombrel::PriceField owner_balance{QStringLiteral("owner_balance"), DataFlag::NORMAL, QStringLiteral("Solde"), QString(), this};
    Ombrel::StringField owner_note{QStringLiteral("owner_note"), DataFlag::NORMAL, QStringLiteral("Note"), QString(), this};
    Ombrel::StringField owner_firstname{QStringLiteral("owner_firstname"), DataFlag::NORMAL, QStringLiteral("Prénom"), QString(), this};
};

class KidsTable : public Ombrel::TableDef
{
    Q_OBJECT
public:
    explicit KidsTable(QObject *parent);
    Ombrel::GuidField kid_guid{QStringLiteral("kid_guid"), DataFlag::PR_KEY, QStringLiteral("idenfiant unique"), QString(), this};
    Ombrel::GuidField kid_owner{QStringLiteral("kid_owner"), DataFlag::MANDTY, QStringLiteral("Propriétaire"), QString(), this};
    Ombrel::StringField kid_name{QStringLiteral("kid_name"), DataFlag::NORMAL, QStringLiteral("Nom"), QString(), this};
    Ombrel::StringField kid_firstname{QStringLiteral("kid_firstname"), DataFlag::NORMAL, QStringLiteral("Prénom"), QString(), this};
    Ombrel::IntegerField kid_age{QStringLiteral("kid_age"), DataFlag::NORMAL, QStringLiteral("Âge"), QString(), this};
    Ombrel::GenderField kid_gender{QStringLiteral("kid_gender"), DataFlag::NORMAL, QStringLiteral("Genre"), QString(), this};
};

class ToysTable : public Ombrel::TableDef
{
    Q_OBJECT
public:
    explicit ToysTable(QObject *parent);
    Ombrel::GuidField toy_guid{QStringLiteral("toy_guid"), DataFlag::PR_KEY, QStringLiteral("idenfiant unique"), QString(), this};
    Ombrel::StringField toy_name{QStringLiteral("toy_name"), DataFlag::NORMAL, QStringLiteral("Nom"), QString(), this};
    Ombrel::PriceField toy_price{QStringLiteral("toy_price"), DataFlag::NORMAL, QStringLiteral("Prix"), QString(), this};
};

class TagsTable : public Ombrel::TableDef
{
    Q_OBJECT
public:
    explicit TagsTable(QObject *parent);
    Ombrel::GuidField tag_guid{QStringLiteral("tag_guid"), DataFlag::PR_KEY, QStringLiteral("idenfiant unique"), QString(), this};
    Ombrel::StringField tag_label{QStringLiteral("tag_label"), DataFlag::MANDTY, QStringLiteral("Libellé"), QString(), this};
    // SchemaFixtures binds a tag_palette column of the library's tags table, a column this test
    // table does not have.
    Ombrel::StringField tag_color{QStringLiteral("tag_color"), DataFlag::NORMAL, QStringLiteral("Couleur"), QString(), this};
};

// The tables the fixtures bind to, built on first use and kept until exit.
class TestSchema : public QObject
{
    Q_OBJECT
public:
    static TestSchema *instance();
    // Built in declaration order, with the schema as parent, before the constructor body runs.
    OwnersTable owners{this};
    KidsTable kids{this};
    ToysTable toys{this};
    TagsTable tags{this};

private:
    // Private, so outside code reaches the schema only through instance().
    TestSchema() = default;
};

inline TestSchema *ombrelSchema()
{
    return TestSchema::instance();
}

// A tag row over the test tags table; it is also the element type of OwnerModeldataFull's plain
// list and of its favourite.
class TagModeldata : public Ombrel::AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(TagModeldata, Ombrel::AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(Ombrel::GuidWrapper, guid, tags, tag_guid)
    OMBREL_MODELDATA_COLUMN(Ombrel::StringWrapper, label, tags, tag_label)
    OMBREL_MODELDATA_COLUMN(Ombrel::StringWrapper, color, tags, tag_color)
    OMBREL_MODELDATA_CHANGED_BY(&label)
};

// Element type of KidModeldata's toy sub-list, through ToyModeldataListWrapper.
class ToyModeldata : public Ombrel::AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(ToyModeldata, Ombrel::AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(Ombrel::GuidWrapper, guid, toys, toy_guid)
    OMBREL_MODELDATA_COLUMN(Ombrel::StringWrapper, name, toys, toy_name)
    OMBREL_MODELDATA_COLUMN(Ombrel::PriceWrapper, price, toys, toy_price)
    OMBREL_MODELDATA_CHANGED_BY(&name)

public:
    // Toys alive right now: the constructor is written by hand to count them.
    static int alive;
};

class ToyModeldataListWrapper : public Ombrel::ListModelWrapper<ToyModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(ToyModeldataListWrapper, ToyModeldata)
};

// Besides its own kids columns, a kid reads owner_label from the owners table as ownerLabel, and
// its firstname draws on both kid_firstname and owner_firstname.
class KidModeldata : public Ombrel::AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(KidModeldata, Ombrel::AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(Ombrel::GuidWrapper, guid, kids, kid_guid)
    OMBREL_MODELDATA_COLUMN(Ombrel::GuidWrapper, owner, kids, kid_owner)
    OMBREL_MODELDATA_TRIPLE(Ombrel::StringWrapper, firstname, kids, kid_firstname, owners, owner_firstname)
    OMBREL_MODELDATA_COLUMN(Ombrel::StringWrapper, name, kids, kid_name)
    OMBREL_MODELDATA_COLUMN(Ombrel::IntegerWrapper, age, kids, kid_age)
    OMBREL_MODELDATA_COLUMN(Ombrel::GenderWrapper, gender, kids, kid_gender)
    OMBREL_MODELDATA_JOINED(Ombrel::StringWrapper, ownerLabel, owners, owner_label)
    OMBREL_MODELDATA_SUBLIST(ModeldataFixtures::ToyModeldataListWrapper, KidToySublist, toys, toys)
    OMBREL_MODELDATA_CHANGED_BY(&name, &firstname, &firstnameAlt)
};

class KidModeldataListWrapper : public Ombrel::ListModelWrapper<KidModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(KidModeldataListWrapper, KidModeldata)
};

// The lite form of an owner, with four columns and a display text made from label and count; the
// Full and Relabelled forms derive from it.
class OwnerModeldataLite : public Ombrel::AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(OwnerModeldataLite, Ombrel::AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(Ombrel::GuidWrapper, guid, owners, owner_guid)
    OMBREL_MODELDATA_COLUMN(Ombrel::StringWrapper, label, owners, owner_label)
    OMBREL_MODELDATA_COLUMN(Ombrel::IntegerWrapper, count, owners, owner_count)
    OMBREL_MODELDATA_COLUMN(Ombrel::BooleanWrapper, active, owners, owner_active)
    OMBREL_MODELDATA_CHANGED_BY(&label, &active)

public:
    // Gives label (count) from the loaded values, as defined in the .cpp.
    QString getGenericDisplay() const override;
};

// The Full form: more columns, a sub-list, and properties the walk must pass over (a computed
// text, a plain list model, another data object, a null wrapper).
class OwnerModeldataFull : public OwnerModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(OwnerModeldataFull, OwnerModeldataLite)
    OMBREL_MODELDATA_COLUMN(Ombrel::DateWrapper, since, owners, owner_since)
    OMBREL_MODELDATA_COLUMN(Ombrel::PriceWrapper, balance, owners, owner_balance)
    Q_PROPERTY(QString summary READ summary CONSTANT)
    Q_PROPERTY(ObjectListModelBase *plainList READ plainList CONSTANT)
    Q_PROPERTY(Ombrel::AbstractModeldata *favourite READ favourite CONSTANT)
    Q_PROPERTY(Ombrel::WrapperDef *missing READ missing CONSTANT)
    OMBREL_MODELDATA_SUBLIST(ModeldataFixtures::KidModeldataListWrapper, OwnerKidSublist, kids, kids)
    OMBREL_MODELDATA_COLUMN(Ombrel::StringWrapper, note, owners, owner_note)

public:
    QString summary() const;
    // Both returned objects are members, owned and destroyed with this object.
    ObjectListModelBase *plainList() { return &m_plainList; }
    Ombrel::AbstractModeldata *favourite() { return &m_favourite; }
    Ombrel::WrapperDef *missing() { return nullptr; }

private:
    // A plain list of tags with no parent, given AbstractModeldata::getGuid as its key function.
    ObjectListModel<TagModeldata> m_plainList{nullptr, &Ombrel::AbstractModeldata::getGuid};
    // A tag held by value with no QObject parent, so only this owner's destruction frees it.
    TagModeldata m_favourite{nullptr};
};

// A derived class that declares a base property again with a wrapper of its own on the same
// column.
class OwnerModeldataRelabelled : public OwnerModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(OwnerModeldataRelabelled, OwnerModeldataLite)
    OMBREL_MODELDATA_COLUMN(Ombrel::StringWrapper, label, owners, owner_label)
};

class OwnerModeldataLiteListWrapper : public Ombrel::ListModelWrapper<OwnerModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(OwnerModeldataLiteListWrapper, OwnerModeldataLite)
};

class TagModeldataListWrapper : public Ombrel::ListModelWrapper<TagModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(TagModeldataListWrapper, TagModeldata)
};

// A stand-alone list of any fixture row type under a given table, for tests of the list
// machinery itself.
template <typename ListWrapper>
class StandaloneList : public ListWrapper
{
public:
    // ListWrapper must have a constructor taking a parent pointer and must declare both table()
    // overloads as virtual; the list itself is built with no parent.
    explicit StandaloneList(Ombrel::TableDef *table)
        : ListWrapper(nullptr)
        , m_table(table)
    {
    }
    // Both overloads return the table given at construction, which is only pointed to and must
    // outlive the list.
    const Ombrel::TableDef *table() const override { return m_table; }
    Ombrel::TableDef *table() override { return m_table; }

private:
    Ombrel::TableDef *m_table;
};

} // namespace ModeldataFixtures

// Rows over the library's own schema, declared as the library's data objects are: a tag, a tag put
// on a document (keyed on its own column), and a document carrying its tags as a sub-list, with a
// value of the "fake" table.
namespace SchemaFixtures {

using Ombrel::ombrelSchema;

// Built over the library's tags table, with a TagGuidWrapper as the tagGuid key and a palette
// column.
class TagLikeModeldata : public Ombrel::AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(TagLikeModeldata, Ombrel::AbstractModeldata)
    OMBREL_MODELDATA_KEY(tagGuid)
    OMBREL_MODELDATA_COLUMN(Ombrel::TagGuidWrapper, tagGuid, tags, tag_guid)
    OMBREL_MODELDATA_COLUMN(Ombrel::StringWrapper, tagLabel, tags, tag_label)
    OMBREL_MODELDATA_COLUMN(Ombrel::PaletteWrapper, tagPalette, tags, tag_palette)
    OMBREL_MODELDATA_CHANGED_BY(&tagLabel)
};

// Inherits the three tag columns and adds dt_guid from documents_tags with a key declaration of
// its own, so one row carries both tags and documents_tags columns.
class DocTagLikeModeldata : public TagLikeModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(DocTagLikeModeldata, TagLikeModeldata)
    OMBREL_MODELDATA_KEY(dtGuid)
    OMBREL_MODELDATA_COLUMN(Ombrel::DocumentTagsGuidWrapper, dtGuid, documents_tags, dt_guid)
};

class DocTagLikeModeldataListWrapper : public Ombrel::ListModelWrapper<DocTagLikeModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(DocTagLikeModeldataListWrapper, DocTagLikeModeldata)
};

// Columns come from internal_docs, plus fileName, which names a field object of
// FakeTable::instance() directly instead of a table and column; tagsList holds DocTagLikeModeldata
// rows over documents_tags.
class DocLikeModeldata : public Ombrel::AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(DocLikeModeldata, Ombrel::AbstractModeldata)
    OMBREL_MODELDATA_KEY(docGuid)
    OMBREL_MODELDATA_COLUMN(Ombrel::InternalDocumentGuidWrapper, docGuid, internal_docs, idoc_guid)
    OMBREL_MODELDATA_COLUMN(Ombrel::StringWrapper, docTitle, internal_docs, idoc_title)
    OMBREL_MODELDATA_COLUMN(Ombrel::DocCategoryWrapper, docCategory, internal_docs, idoc_category)
    OMBREL_MODELDATA_BOUND(Ombrel::StringWrapper, fileName, &Ombrel::FakeTable::instance()->filename)
    OMBREL_MODELDATA_SUBLIST(SchemaFixtures::DocTagLikeModeldataListWrapper, DocTagSublist, tagsList, documents_tags)
    OMBREL_MODELDATA_CHANGED_BY(&docTitle, &docCategory)
};

} // namespace SchemaFixtures
