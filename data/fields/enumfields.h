#pragma once
// Enumeration columns: the value is one enumerator of an enum holder, an int in the wrapper and
// for QML, its key text in JSON and in the variant form. All of them share EnumRules<Holder>; a
// column type is one short class over it, and its wrapper one short class over WrapperImpl.
//
// Rows are read strictly (the key exactly as declared); only textToJson, the parser of user
// texts, upper-cases and reads '-' as '_'. The wrapper writes every value as its key, the first
// key included; only the field type's variantToJson leaves the first enumerator out.

#include "client/clientenums.h"
#include "core/enums.h"
#include "data/fields/enumhelper.h"
#include "data/fields/valuerules.h"
#include "data/fields/wrapperdef.h"
#include "data/objects/clients/clientenums.h"
#include "data/objects/establishment/establishmentenums.h"
#include "data/objects/services/serviceenums.h"
#include "data/schema/schemaenums.h"
#include "planning/planningenums.h"

namespace Ombrel {

// A user's text made comparable with the keys: upper case, '-' read as '_'.
QString normalizedEnumKeyText(const QString &text);

template <typename Holder>
struct EnumRules
{
    using Value = int;
    using QmlValue = int;
    using Helper = EnumHelper<Holder>;

    static const QString &sqlType() { return sqlTextType(); }
    static int defaultValue() { return Helper::firstValue(); }
    static int read(const QJsonValue &json) { return Helper::fromJson(json); }
    // The key text; an undeclared value (only C++ code can store one) gives the empty string.
    static QJsonValue write(int value) { return jsonText(Helper::toString(value)); }
    static bool equal(int a, int b) { return a == b; }
    // The variant's text looked up unchanged (an int's digits name no key); the first enumerator
    // is left out.
    static QJsonValue variantToJson(const QVariant &value)
    {
        const int parsed = Helper::fromString(value.toString());
        return parsed == defaultValue() ? QJsonValue(QJsonValue::Undefined) : write(parsed);
    }
    static QVariant jsonToVariant(const QJsonValue &json) { return QVariant(Helper::toString(read(json))); }
    static QJsonValue textToJson(const QString &text) { return write(Helper::fromString(normalizedEnumKeyText(text))); }
    static int toQml(int value) { return value; }
    // QML may write any number: what is not a declared value becomes the first enumerator.
    static int fromQml(int value) { return Helper::validate(value); }
};

// Country texts typed by users: any text starting with "fr", whatever its case, is France.
struct CountryRules : EnumRules<Country>
{
    static QJsonValue textToJson(const QString &text);
};

template <typename Holder>
using EnumFieldDef = TypedFieldDef<EnumRules<Holder>>;

// Every enumeration column type: X(type name, holder). The class names are the type name followed
// by "Field" and "Wrapper".
#define OMBREL_ENUM_FIELD_TYPES(X) \
    X(Address, AddressType) \
    X(Animal, AnimalType) \
    X(Application, Application) \
    X(Booking, BookingType) \
    X(Contact, ContactType) \
    X(Country, Country) \
    X(DocCategory, DocCategory) \
    X(EventAction, EventAction) \
    X(Gender, Gender) \
    X(Gift, Gift) \
    X(Module, Module) \
    X(MpayJobState, OnlinePayStatus) \
    X(MpayJobType, MangoPayJobType) \
    X(Origin, Origin) \
    X(Palette, AgendaPalette) \
    X(ParticipantState, ParticipantState) \
    X(Payment, Payment) \
    X(ServiceCategory, ServiceCategory) \
    X(TableExportFormat, TableExportFormat) \
    X(TriState, TriState) \
    X(Unit, Unit) \
    X(UploadFile, FileType) \
    X(Weekday, Weekday)

// Q_OBJECT opens a line of its own: the build's moc scan looks for it there.
// clang-format off
class AddressField : public EnumFieldDef<AddressType> {
    Q_OBJECT OMBREL_FIELD_TYPE(AddressField, EnumFieldDef<AddressType>, "Address") };
class AnimalField : public EnumFieldDef<AnimalType> {
    Q_OBJECT OMBREL_FIELD_TYPE(AnimalField, EnumFieldDef<AnimalType>, "Animal") };
class ApplicationField : public EnumFieldDef<Application> {
    Q_OBJECT OMBREL_FIELD_TYPE(ApplicationField, EnumFieldDef<Application>, "Application") };
class BookingField : public EnumFieldDef<BookingType> {
    Q_OBJECT OMBREL_FIELD_TYPE(BookingField, EnumFieldDef<BookingType>, "Booking") };
class ContactField : public EnumFieldDef<ContactType> {
    Q_OBJECT OMBREL_FIELD_TYPE(ContactField, EnumFieldDef<ContactType>, "Contact") };
class CountryField : public TypedFieldDef<CountryRules> {
    Q_OBJECT OMBREL_FIELD_TYPE(CountryField, TypedFieldDef<CountryRules>, "Country") };
class DocCategoryField : public EnumFieldDef<DocCategory> {
    Q_OBJECT OMBREL_FIELD_TYPE(DocCategoryField, EnumFieldDef<DocCategory>, "DocCategory") };
class EventActionField : public EnumFieldDef<EventAction> {
    Q_OBJECT OMBREL_FIELD_TYPE(EventActionField, EnumFieldDef<EventAction>, "EventAction") };
class GenderField : public EnumFieldDef<Gender> {
    Q_OBJECT OMBREL_FIELD_TYPE(GenderField, EnumFieldDef<Gender>, "Gender") };
class GiftField : public EnumFieldDef<Gift> {
    Q_OBJECT OMBREL_FIELD_TYPE(GiftField, EnumFieldDef<Gift>, "Gift") };
class ModuleField : public EnumFieldDef<Module> {
    Q_OBJECT OMBREL_FIELD_TYPE(ModuleField, EnumFieldDef<Module>, "Module") };
class MpayJobStateField : public EnumFieldDef<OnlinePayStatus> {
    Q_OBJECT OMBREL_FIELD_TYPE(MpayJobStateField, EnumFieldDef<OnlinePayStatus>, "MpayJobState") };
class MpayJobTypeField : public EnumFieldDef<MangoPayJobType> {
    Q_OBJECT OMBREL_FIELD_TYPE(MpayJobTypeField, EnumFieldDef<MangoPayJobType>, "MpayJobType") };
class OriginField : public EnumFieldDef<Origin> {
    Q_OBJECT OMBREL_FIELD_TYPE(OriginField, EnumFieldDef<Origin>, "Origin") };
class PaletteField : public EnumFieldDef<AgendaPalette> {
    Q_OBJECT OMBREL_FIELD_TYPE(PaletteField, EnumFieldDef<AgendaPalette>, "Palette") };
class ParticipantStateField : public EnumFieldDef<ParticipantState> {
    Q_OBJECT OMBREL_FIELD_TYPE(ParticipantStateField, EnumFieldDef<ParticipantState>, "ParticipantState") };
class PaymentField : public EnumFieldDef<Payment> {
    Q_OBJECT OMBREL_FIELD_TYPE(PaymentField, EnumFieldDef<Payment>, "Payment") };
class ServiceCategoryField : public EnumFieldDef<ServiceCategory> {
    Q_OBJECT OMBREL_FIELD_TYPE(ServiceCategoryField, EnumFieldDef<ServiceCategory>, "ServiceCategory") };
class TableExportFormatField : public EnumFieldDef<TableExportFormat> {
    Q_OBJECT OMBREL_FIELD_TYPE(TableExportFormatField, EnumFieldDef<TableExportFormat>, "TableExportFormat") };
class TriStateField : public EnumFieldDef<TriState> {
    Q_OBJECT OMBREL_FIELD_TYPE(TriStateField, EnumFieldDef<TriState>, "TriState") };
class UnitField : public EnumFieldDef<Unit> {
    Q_OBJECT OMBREL_FIELD_TYPE(UnitField, EnumFieldDef<Unit>, "Unit") };
class UploadFileField : public EnumFieldDef<FileType> {
    Q_OBJECT OMBREL_FIELD_TYPE(UploadFileField, EnumFieldDef<FileType>, "UploadFile") };
class WeekdayField : public EnumFieldDef<Weekday> {
    Q_OBJECT OMBREL_FIELD_TYPE(WeekdayField, EnumFieldDef<Weekday>, "Weekday") };

class AddressWrapper : public WrapperImpl<AddressField> {
    Q_OBJECT OMBREL_VALUE_WRAPPER(AddressWrapper, AddressField, int) };
class AnimalWrapper : public WrapperImpl<AnimalField> {
    Q_OBJECT OMBREL_VALUE_WRAPPER(AnimalWrapper, AnimalField, int) };
class ApplicationWrapper : public WrapperImpl<ApplicationField> {
    Q_OBJECT OMBREL_VALUE_WRAPPER(ApplicationWrapper, ApplicationField, int) };
class BookingWrapper : public WrapperImpl<BookingField> {
    Q_OBJECT OMBREL_VALUE_WRAPPER(BookingWrapper, BookingField, int) };
class ContactWrapper : public WrapperImpl<ContactField> {
    Q_OBJECT OMBREL_VALUE_WRAPPER(ContactWrapper, ContactField, int) };
class CountryWrapper : public WrapperImpl<CountryField> {
    Q_OBJECT OMBREL_VALUE_WRAPPER(CountryWrapper, CountryField, int) };
class DocCategoryWrapper : public WrapperImpl<DocCategoryField> {
    Q_OBJECT OMBREL_VALUE_WRAPPER(DocCategoryWrapper, DocCategoryField, int) };
class EventActionWrapper : public WrapperImpl<EventActionField> {
    Q_OBJECT OMBREL_VALUE_WRAPPER(EventActionWrapper, EventActionField, int) };
class GenderWrapper : public WrapperImpl<GenderField> {
    Q_OBJECT OMBREL_VALUE_WRAPPER(GenderWrapper, GenderField, int) };
class GiftWrapper : public WrapperImpl<GiftField> {
    Q_OBJECT OMBREL_VALUE_WRAPPER(GiftWrapper, GiftField, int) };
class ModuleWrapper : public WrapperImpl<ModuleField> {
    Q_OBJECT OMBREL_VALUE_WRAPPER(ModuleWrapper, ModuleField, int) };
class MpayJobStateWrapper : public WrapperImpl<MpayJobStateField> {
    Q_OBJECT OMBREL_VALUE_WRAPPER(MpayJobStateWrapper, MpayJobStateField, int) };
class MpayJobTypeWrapper : public WrapperImpl<MpayJobTypeField> {
    Q_OBJECT OMBREL_VALUE_WRAPPER(MpayJobTypeWrapper, MpayJobTypeField, int) };
class OriginWrapper : public WrapperImpl<OriginField> {
    Q_OBJECT OMBREL_VALUE_WRAPPER(OriginWrapper, OriginField, int) };
class PaletteWrapper : public WrapperImpl<PaletteField> {
    Q_OBJECT OMBREL_VALUE_WRAPPER(PaletteWrapper, PaletteField, int) };
class ParticipantStateWrapper : public WrapperImpl<ParticipantStateField> {
    Q_OBJECT OMBREL_VALUE_WRAPPER(ParticipantStateWrapper, ParticipantStateField, int) };
class PaymentWrapper : public WrapperImpl<PaymentField> {
    Q_OBJECT OMBREL_VALUE_WRAPPER(PaymentWrapper, PaymentField, int) };
class ServiceCategoryWrapper : public WrapperImpl<ServiceCategoryField> {
    Q_OBJECT OMBREL_VALUE_WRAPPER(ServiceCategoryWrapper, ServiceCategoryField, int) };
class TableExportFormatWrapper : public WrapperImpl<TableExportFormatField> {
    Q_OBJECT OMBREL_VALUE_WRAPPER(TableExportFormatWrapper, TableExportFormatField, int) };
class TriStateWrapper : public WrapperImpl<TriStateField> {
    Q_OBJECT OMBREL_VALUE_WRAPPER(TriStateWrapper, TriStateField, int) };
class UnitWrapper : public WrapperImpl<UnitField> {
    Q_OBJECT OMBREL_VALUE_WRAPPER(UnitWrapper, UnitField, int) };
class UploadFileWrapper : public WrapperImpl<UploadFileField> {
    Q_OBJECT OMBREL_VALUE_WRAPPER(UploadFileWrapper, UploadFileField, int) };
class WeekdayWrapper : public WrapperImpl<WeekdayField> {
    Q_OBJECT OMBREL_VALUE_WRAPPER(WeekdayWrapper, WeekdayField, int) };
// clang-format on

} // namespace Ombrel
