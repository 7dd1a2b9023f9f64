#pragma once
// The value of one column in one data object: the old value (as last loaded from a row) and the
// new value (being edited). WrapperDef is the interface the data-object base and QML see;
// WrapperImpl<F> holds the typed values of column type F through F's value rules; a named wrapper
// class per column type derives from it and adds the typed QML properties oldValue / newValue.
//
// Declaring a wrapper class takes a few lines:
//
//     class StringWrapper : public WrapperImpl<StringField>
//     {
//         Q_OBJECT
//         OMBREL_VALUE_WRAPPER(StringWrapper, StringField, QString)
//     };
//     class EmailWrapper : public StringWrapper      // same value, own identity
//     {
//         Q_OBJECT
//         OMBREL_DERIVED_WRAPPER(EmailWrapper, StringWrapper)
//     };

#include "data/fields/fielddef.h"

#include <QEvent>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QPointer>

namespace Ombrel {

class WrapperDef : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("QML.Creatable", "false")
    Q_CLASSINFO("QML.UncreatableReason", "Abstract base class !")
    Q_CLASSINFO("QML.Element", "WrapperDef")
    Q_PROPERTY(Ombrel::FieldDef *field READ field CONSTANT)

public:
    explicit WrapperDef(QObject *parent);

    virtual DataFlag::Type fieldFlag() const = 0;
    // The column's name: the JSON key of the value.
    virtual const QString &fieldName() const = 0;
    // Loads the old value from the row's member and aligns the new value on it: a pending edit is
    // dropped even when the loaded value is unchanged.
    Q_INVOKABLE virtual void update(const QJsonObject &json) = 0;
    // The same from the row's member itself, already looked up (undefined when absent).
    virtual void updateValue(const QJsonValue &value) { update(QJsonObject{{fieldName(), value}}); }
    // A full load of a row without the column: the value an absent member reads as. The server
    // said nothing of the column: it counts as never loaded.
    virtual void updateAbsent() { updateValue(QJsonValue(QJsonValue::Undefined)); }
    // A value the object sent in a creation that the server answered without the column: the
    // server holds it, so it becomes the old value, as loaded. An edit made since (typed after the
    // creation was sent) stays an edit; a column holding none (a second copy of the column never
    // typed into, or an edit dropped by reset()) takes it as its new value too, as a load would,
    // so that no save writes its default over what was created.
    // A wrapper that keeps no edit apart from its value simply loads it.
    virtual void updateSent(const QJsonValue &value) { updateValue(value); }
    // The new value in the column's JSON form; a default value is written too, never left out.
    Q_INVOKABLE virtual QJsonValue toJson() const = 0;
    Q_INVOKABLE virtual bool hasChanged() const = 0;
    // Whether the old value is the type's default.
    Q_INVOKABLE virtual bool isDefault() const = 0;
    // Old value := default (so a non-default new value then reads as a change).
    Q_INVOKABLE virtual void unsync() = 0;
    // New value := old value.
    Q_INVOKABLE virtual void reset() = 0;
    // Both values := default.
    Q_INVOKABLE virtual void clear() = 0;
    virtual FieldDef *field() const = 0;

    // A box holds an edit of the column (typed key by key, stepped or picked): the lists that show
    // the row keep it where it was when the edit began (see WrapperImpl::listedValue) until the
    // record's edit is committed, whatever the focus does, since a row that moves from under a
    // box or a pointer in use hands the next key or click to another record; an open editor of
    // Qt's views never moves to another record either. A load, reset, clear or unsync of the
    // column ends it (the answer to the form's save, "Annuler"); so does the box when it is
    // hidden or turned read-only. Declared after the other invokables, whose method indices
    // stay as they were. setTyping is true when the state changed. A wrapper that keeps no values
    // of its own is never typed in.
    Q_INVOKABLE virtual bool setTyping(bool typing)
    {
        Q_UNUSED(typing);
        return false;
    }
    Q_INVOKABLE virtual bool isTyping() const { return false; }
    // The watch of the record behind the column (RecordWatch, data/lists/recordwatch.h): what a
    // box or a pop-up holds for that record, a refused entry or a pick not yet validated, goes
    // when it tells that the record was loaded, reset or switched. Made on the first call, owned
    // by the column; declared last, so that every earlier index stays.
    Q_INVOKABLE QObject *recordWatch();

    // The event a wrapper sends itself when a typing ends, after the value signals of the step
    // that ends it: whoever must learn it (the row that lists re-read) filters the wrapper's events.
    static QEvent::Type typingEndedEvent();
    // The event a watched wrapper sends itself after each load, clear, reset, unsync or loaded
    // value (setOldValue), whether or not its values changed, after their value signals and the
    // end of a typing. Sent only from watchReloads() on, so that loading rows costs nothing more.
    static QEvent::Type reloadedEvent();
    virtual void watchReloads() {}

Q_SIGNALS:
    // Emitted only on real changes; when one operation changes both values, old comes first, and
    // a typing that it ends follows both.
    void oldValueChanged();
    void newValueChanged();

protected:
    void announceTypingEnded();
    void announceReloaded();
};

template <typename F>
class WrapperImpl : public WrapperDef
{
public:
    using Field = F;
    using Rules = typename F::ValueRules;
    using Value = typename Rules::Value;
    using QmlValue = typename Rules::QmlValue;

    WrapperImpl(FieldDef *field, QObject *parent)
        : WrapperDef(parent)
        , m_field(field)
        , m_oldValue(Rules::defaultValue())
        , m_newValue(m_oldValue)
    {
    }

    const Value &oldValue() const { return m_oldValue; }
    const Value &newValue() const { return m_newValue; }
    // The new value as the lists showing the row read it: while a box holds an edit of the column,
    // the value it had when the edit began, so that every order and filter keeps the row where it
    // is, and keeps placing the other rows around it consistently, until the edit is committed.
    const Value &listedValue() const { return m_typing ? m_listedValue : m_newValue; }
    // Whether the old value came from a row (or from setOldValue) since construction or the last
    // clear: until then it is only the type's default, not what the server holds.
    bool wasLoaded() const { return m_loaded; }

    // Each emits its own signal when the value changes and leaves the other value alone; a loaded
    // value ends a typing, since the lists must show the row by what the column now holds.
    bool setOldValue(const Value &value)
    {
        m_loaded = true;
        const bool changed = assignOldValue(value);
        settle();
        return changed;
    }
    // An edit: on a column never loaded it counts as a change even when it writes the default,
    // since nothing says the server holds that default.
    bool setNewValue(const Value &value)
    {
        m_edited = true;
        return assignNewValue(value);
    }

    DataFlag::Type fieldFlag() const override { return m_field ? m_field->flag() : DataFlag::NORMAL; }
    const QString &fieldName() const override
    {
        static const QString noName;
        return m_field ? m_field->name() : noName;
    }
    void update(const QJsonObject &json) override { updateValue(json.value(fieldName())); }
    void updateValue(const QJsonValue &value) override { load(Rules::read(value), true); }
    void updateAbsent() override { load(Rules::read(QJsonValue(QJsonValue::Undefined)), false); }
    void updateSent(const QJsonValue &value) override
    {
        if (m_edited)
            setOldValue(Rules::read(value));
        else
            load(Rules::read(value), true);
    }
    QJsonValue toJson() const override { return Rules::write(m_newValue); }
    bool hasChanged() const override { return !Rules::equal(m_oldValue, m_newValue) || (m_edited && !m_loaded); }
    bool isDefault() const override { return Rules::equal(m_oldValue, Rules::defaultValue()); }
    void unsync() override
    {
        assignOldValue(Rules::defaultValue());
        settle();
    }
    void reset() override
    {
        alignNewValue();
        settle();
    }
    // Back to a column never loaded nor edited.
    void clear() override { load(Rules::defaultValue(), false); }
    FieldDef *field() const override { return m_field; }

    bool isTyping() const override { return m_typing; }
    void watchReloads() override { m_reloadsWatched = true; }
    bool setTyping(bool typing) override
    {
        if (typing == m_typing)
            return false;
        m_typing = typing;
        // Nothing is kept once the typing ends: a large array or text must not outlive it.
        m_listedValue = typing ? m_newValue : Rules::defaultValue();
        if (!typing)
            announceTypingEnded();
        return true;
    }

    // The QML forms of the values; the typed wrapper classes publish them as properties.
    QmlValue qmlOldValue() const { return Rules::toQml(m_oldValue); }
    QmlValue qmlNewValue() const { return Rules::toQml(m_newValue); }
    void qmlSetNewValue(const QmlValue &value) { setNewValue(Rules::fromQml(value)); }

private:
    // Stores `value` and emits `changed` when it differs from what `slot` holds.
    bool assign(Value &slot, const Value &value, void (WrapperDef::*changed)())
    {
        if (Rules::equal(value, slot))
            return false;
        slot = value;
        Q_EMIT(this->*changed)();
        return true;
    }
    bool assignOldValue(const Value &value) { return assign(m_oldValue, value, &WrapperDef::oldValueChanged); }
    bool assignNewValue(const Value &value) { return assign(m_newValue, value, &WrapperDef::newValueChanged); }
    // The old value, whether it came from the server, and no edit left.
    void load(const Value &value, bool loaded)
    {
        m_loaded = loaded;
        assignOldValue(value);
        alignNewValue();
        settle();
    }
    // The end of every step that sets the values from the record: a typing ends, and a watcher
    // learns it. Checked inline: every load of every column passes here.
    void settle()
    {
        if (m_typing)
            setTyping(false);
        if (m_reloadsWatched)
            announceReloaded();
    }
    // Drops the edit: the new value is the old one again.
    void alignNewValue()
    {
        m_edited = false;
        assignNewValue(m_oldValue);
    }

    // Columns normally outlive their wrappers; a wrapper made for a column that is deleted first
    // must not reach a dead definition.
    QPointer<FieldDef> m_field;
    Value m_oldValue;
    Value m_newValue;
    // While m_typing: the new value when the typing began.
    Value m_listedValue{};
    bool m_loaded = false;
    bool m_edited = false;
    bool m_typing = false;
    bool m_reloadsWatched = false;
};

// A wrapper class over WrapperImpl<Field> with the typed QML properties. QmlType is spelt as moc
// must see it (namespace-qualified for the library's own types).
#define OMBREL_VALUE_WRAPPER(Class, FieldClass, QmlType) \
    Q_CLASSINFO("QML.Element", #Class) \
    Q_PROPERTY(QmlType oldValue READ qmlOldValue NOTIFY oldValueChanged) \
    Q_PROPERTY(QmlType newValue READ qmlNewValue WRITE qmlSetNewValue NOTIFY newValueChanged) \
public: \
    Class(FieldDef *field, QObject *parent) : WrapperImpl<FieldClass>(field, parent) {} \
\
private:

// A wrapper class that only renames its base (same values, same properties).
#define OMBREL_DERIVED_WRAPPER(Class, Base) \
    Q_CLASSINFO("QML.Element", #Class) \
public: \
    Class(FieldDef *field, QObject *parent) : Base(field, parent) {} \
\
private:

} // namespace Ombrel
