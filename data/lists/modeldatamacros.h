#pragma once
// Declaration macros of the data objects. A data-object class is a short frame followed by one
// line per column, per joined column, per own/portal/merged triple and per sub-list, in the order
// its properties must have (declaration order = construction order = property order, which the
// base's walk and the JSON form follow). With data/objects/modeldata.h included:
//
//     class TagModeldata : public AbstractModeldata
//     {
//         Q_OBJECT
//         OMBREL_MODELDATA(TagModeldata, AbstractModeldata)
//         OMBREL_MODELDATA_KEY(tagGuid)
//         OMBREL_MODELDATA_COLUMN(TagGuidWrapper, tagGuid, tags, tag_guid)
//         OMBREL_MODELDATA_COLUMN(StringWrapper, tagLabel, tags, tag_label)
//         OMBREL_MODELDATA_JOINED(StringWrapper, ownerName, parents, parent_lastname)
//         OMBREL_MODELDATA_TRIPLE(StringWrapper, firstname, parent_infos, parentinfo_firstname,
//                                 parents, parent_firstname)
//         OMBREL_MODELDATA_BOUND(PriceWrapper, deposit, &FakeTable::instance()->oapp_deposit)
//         OMBREL_MODELDATA_SUBLIST(Ombrel::DocumentTagModeldataListWrapper, DocumentTagSublist,
//                                  tagsList, documents_tags)
//         OMBREL_MODELDATA_CHANGED_BY(&tagLabel, &firstname, &firstnameAlt)
//     };
//
// and, in the class's source file, OMBREL_MODELDATA_DEFINITION(TagModeldata) unless the class
// writes its own constructor (computed values, extra connections, run after every member):
//     TagModeldata::TagModeldata(QObject *parent) : ModeldataBase(parent) { ... }
//
// Tables and columns are found through `ombrelSchema()`, looked up unqualified from the class:
// Ombrel::ombrelSchema() (data/objects/modeldata.h) gives the library's DatabaseDef; code outside
// the namespace, such as tests, may provide its own schema object the same way.
//
// moc expands these macros (it sees their definitions through this header), so every class still
// carries a literal Q_OBJECT.

#include "data/fields/textfields.h"
#include "data/fields/wrapperdef.h"
#include "data/lists/abstractmodeldata.h"

#include <QObject>
#include <QString>

#include <initializer_list>
#include <type_traits>

namespace Ombrel {

// A member that exists for its initialiser: it runs one step of construction at its place in the
// declaration order.
struct ModeldataHook
{
    explicit ModeldataHook(bool) {}
};

namespace ModeldataBinding {

template <typename T, typename = void>
struct RulesOf
{
    using Type = void;
};
template <typename T>
struct RulesOf<T, std::void_t<typename T::ValueRules>>
{
    using Type = typename T::ValueRules;
};
template <typename W, typename = void>
struct WrapperRulesOf
{
    using Type = void;
};
template <typename W>
struct WrapperRulesOf<W, std::void_t<typename W::Rules>>
{
    using Type = typename W::Rules;
};

} // namespace ModeldataBinding

// The column a wrapper is bound to. A wrapper reads and writes with its value rules and the
// column converts with its own: binding a wrapper to a column of another value family would
// silently corrupt the row's JSON, so it does not compile.
template <typename Wrapper, typename Column>
FieldDef *boundColumn(Column *column)
{
    using WrapperRules = typename ModeldataBinding::WrapperRulesOf<Wrapper>::Type;
    using ColumnRules = typename ModeldataBinding::RulesOf<Column>::Type;
    static_assert(std::is_void<WrapperRules>::value || std::is_void<ColumnRules>::value
                      || std::is_same<WrapperRules, ColumnRules>::value,
                  "the wrapper class and the column hold values of different types");
    return column;
}

// The merged view of an own/portal pair: the own wrapper wherever its loaded value is set.
inline WrapperDef *mergedWrapper(WrapperDef &own, WrapperDef &portal)
{
    return own.isDefault() ? &portal : &own;
}

// Both loaded values drive the merged signal, own first.
template <typename Object>
bool connectMerged(WrapperDef *own, WrapperDef *portal, Object *object, void (Object::*mergedSignal)())
{
    QObject::connect(own, &WrapperDef::oldValueChanged, object, mergedSignal);
    QObject::connect(portal, &WrapperDef::oldValueChanged, object, mergedSignal);
    return true;
}

// Reloading one of these columns refreshes every list row that shows the object.
inline bool connectToChanged(AbstractModeldata *object, std::initializer_list<WrapperDef *> columns)
{
    for (WrapperDef *column : columns)
        QObject::connect(column, &WrapperDef::oldValueChanged, object, &AbstractModeldata::changed);
    return true;
}

// Columns that lists read as edited (their listedValue): a change of the edited value refreshes
// the rows at once, unless a box holds an edit of the column; then the rows are refreshed once,
// when the edit ends (committed by a load or a reset of the column, or let go by a box hidden
// or turned read-only), so that a list ordered by the column never moves the row from under
// the box or the pointer that edits it.
bool connectEditsToChanged(AbstractModeldata *object, std::initializer_list<WrapperDef *> columns);

} // namespace Ombrel

// Constructor and destructor, defined out of line (OMBREL_MODELDATA_DEFINITION or by hand) so that
// the member initialisers are compiled once.
#define OMBREL_MODELDATA(Class, Base) \
public: \
    using ModeldataBase = Base; \
    explicit Class(QObject *parent = nullptr); \
    ~Class() override; \
\
private:

#define OMBREL_MODELDATA_DEFINITION(Class) \
    Class::Class(QObject *parent) \
        : ModeldataBase(parent) \
    { \
    } \
    Class::~Class() = default;

// The key column: getGuid / setGuid work on its edited value.
#define OMBREL_MODELDATA_KEY(keyMember) \
public: \
    const QString &getGuid() const override { return keyMember.newValue(); } \
    void setGuid(const QString &ombrelKeyText) override { keyMember.setNewValue(ombrelKeyText); } \
\
protected: \
    const ::Ombrel::StringWrapper *keyColumn() const override { return &keyMember; } \
\
private:

// A column wrapper bound to a column given by its address.
#define OMBREL_MODELDATA_BOUND(WrapperClass, prop, columnAddress) \
    Q_PROPERTY(Ombrel::WrapperDef *prop READ wrapper_##prop CONSTANT) \
public: \
    WrapperClass prop{::Ombrel::boundColumn<WrapperClass>(columnAddress), this}; \
\
private: \
    ::Ombrel::WrapperDef *wrapper_##prop() { return &prop; } \
\
public:

// A column of the object's table: (wrapper class, property and member name, table, column).
#define OMBREL_MODELDATA_COLUMN(WrapperClass, prop, tableMember, columnMember) \
    OMBREL_MODELDATA_BOUND(WrapperClass, prop, &ombrelSchema()->tableMember.columnMember)

// A column of another table that the server joins into the row: declared like one of its own.
#define OMBREL_MODELDATA_JOINED(WrapperClass, prop, tableMember, columnMember) \
    OMBREL_MODELDATA_BOUND(WrapperClass, prop, &ombrelSchema()->tableMember.columnMember)

// An own/portal/merged triple: `prop` (own column), `propAlt` (portal column, same wrapper class),
// and `propMerged`, a read-only view that is the own wrapper wherever its loaded value is set,
// else the portal wrapper, announced by `propMergedChanged` on every change of either loaded
// value. The "...Merged" view is left out of the column lists.
#define OMBREL_MODELDATA_TRIPLE(WrapperClass, prop, ownTable, ownColumn, portalTable, portalColumn) \
    OMBREL_MODELDATA_COLUMN(WrapperClass, prop, ownTable, ownColumn) \
    OMBREL_MODELDATA_COLUMN(WrapperClass, prop##Alt, portalTable, portalColumn) \
    Q_PROPERTY(Ombrel::WrapperDef *prop##Merged READ prop##Merged NOTIFY prop##MergedChanged FINAL) \
public: \
    ::Ombrel::WrapperDef *prop##Merged() { return ::Ombrel::mergedWrapper(prop, prop##Alt); } \
Q_SIGNALS: \
    void prop##MergedChanged(); \
\
private: \
    ::Ombrel::ModeldataHook hook_##prop##Merged { \
        ::Ombrel::connectMerged(&prop, &prop##Alt, this, &std::remove_pointer_t<decltype(this)>::prop##MergedChanged)}; \
\
public:

// A sub-list: rows of the list-wrapper class's item type, carried under the child table's name.
// Declares the sub-list class (the list wrapper plus its table; no meta-object of its own, so QML
// sees the list-wrapper class) and holds one, parentless, as a member. ListWrapperClass is spelt
// as moc must see it (namespace-qualified).
#define OMBREL_MODELDATA_SUBLIST(ListWrapperClass, SublistClass, prop, childTable) \
    Q_PROPERTY(ListWrapperClass *prop READ sublist_##prop CONSTANT FINAL) \
public: \
    class SublistClass : public ListWrapperClass \
    { \
    public: \
        SublistClass() \
            : ListWrapperClass(nullptr) \
        { \
        } \
        const ::Ombrel::TableDef *table() const override { return &ombrelSchema()->childTable; } \
        ::Ombrel::TableDef *table() override { return &ombrelSchema()->childTable; } \
    }; \
    SublistClass prop; \
\
private: \
    ListWrapperClass *sublist_##prop() { return &prop; } \
\
public:

// The columns whose reload emits the object's changed() (label columns that lists show, filter
// and sort by), given by address; at most one such line per class, after the columns it names.
#define OMBREL_MODELDATA_CHANGED_BY(...) \
private: \
    ::Ombrel::ModeldataHook hook_changedBy{::Ombrel::connectToChanged(this, {__VA_ARGS__})}; \
\
public:

// The columns whose edited value a list reads (WrapperImpl::listedValue): each change of that value
// emits changed() too, once the edit ends while a box holds one in the column. At most one such
// line per class, after the columns it names.
#define OMBREL_MODELDATA_EDITS_CHANGED_BY(...) \
private: \
    ::Ombrel::ModeldataHook hook_editsChangedBy{::Ombrel::connectEditsToChanged(this, {__VA_ARGS__})}; \
\
public:
