/*
 * Declares one field class and one wrapper class per table reference type: each is a GuidField or
 * GuidWrapper with its own identity added. OMBREL_REFERENCE_FIELD gives a field class its
 * constructor, QML element name, type name (the list entry) and type line (GuidField's line plus
 * that name). OMBREL_REFERENCE_WRAPPER derives its wrapper from GuidWrapper. referencefields.cpp
 * expands the type list to define each createWrapper as returning the same-named wrapper. So the
 * list, the field class and the wrapper class must agree name for name, or the build fails to
 * compile or link.
 */
#pragma once
// Reference columns: the GUID of a row of one particular table. Each table's key column is typed
// with its table's reference type, and so are the columns pointing at its rows. A reference type is
// a GuidField in every respect but its identity (class, type name, type line ["String", "Guid",
// name], wrapper class), which is what lets a column say which table it points at.
//
// Adding a table's reference type: one line in OMBREL_REFERENCE_FIELD_TYPES (type name, table
// name), one field class and one wrapper class below (Q_OBJECT opens a line of its own: the
// build's moc scan looks for it there).

#include "data/fields/textfields.h"

namespace Ombrel {

// Every reference type: X(type name, name of the table whose rows it points at). The class names
// are the type name followed by "Field" and "Wrapper". The key type of "cards" is CardIdField
// (textfields.h), built the same way.
#define OMBREL_REFERENCE_FIELD_TYPES(X) \
    X(AddressGuid, addresses) \
    X(AgendaEntryGuid, agenda_entries) \
    X(AgendaFeedGuid, agenda_feeds) \
    X(AgentGuid, agents) \
    X(BasePriceGuid, base_prices) \
    X(BillExtraLineGuid, bill_extralines) \
    X(BillGuid, bills) \
    X(BillLineGuid, bill_lines) \
    X(BillPayGuid, bill_pays) \
    X(CalendarClassGuid, calendar_class) \
    X(CalendarRoomGuid, calendar_room) \
    X(CategoryGuid, categories) \
    X(ClassGuid, classes) \
    X(ContactGuid, contacts) \
    X(ContractGuid, contracts) \
    X(ContractOptionGuid, contract_options) \
    X(ContractPayGuid, contract_pays) \
    X(ContractPetGuid, contract_pets) \
    X(ContractServiceGuid, contract_services) \
    X(DeviceRegistrationGuid, device_registrations) \
    X(DiscountGuid, discount) \
    X(DocumentTagsGuid, documents_tags) \
    X(EventGuid, events) \
    X(ExternalDocumentGuid, external_docs) \
    X(ExtraScheduleGuid, extra_schedule) \
    X(FeeGuid, fees) \
    X(HotelGuid, hotels) \
    X(InternalDocumentGuid, internal_docs) \
    X(InterventionGuid, interventions) \
    X(InterventionTaskGuid, intervention_tasks) \
    X(MangopayJobGuid, mpay_jobs) \
    X(MeetingGuid, meetings) \
    X(MigrationGuid, migrations) \
    X(MyOmbrelBillGuid, myombrel_bills) \
    X(OfferGuid, offers) \
    X(OptionGuid, options) \
    X(OrderGuid, orders) \
    X(OrderLineGuid, order_lines) \
    X(OrderPayGuid, order_pays) \
    X(ParentGuid, parents) \
    X(ParentInfoGuid, parent_infos) \
    X(ParentKeyGuid, parent_keys) \
    X(ParentKeyUseGuid, parent_key_uses) \
    X(ParentServicePackGuid, parent_service_packs) \
    X(ParentTrainingPackGuid, parent_training_packs) \
    X(ParentTrainingPackOptionGuid, parent_training_packs_options) \
    X(ParentTrainingPackPayGuid, parent_training_packs_pays) \
    X(ParentTrainingPackTrainingGuid, parent_training_packs_trainings) \
    X(ParentVisitPackGuid, parent_visit_packs) \
    X(PaymentGuid, payments) \
    X(PetGuid, pets) \
    X(PetInfoContactGuid, contact_petinfos) \
    X(PetInfoGuid, pet_infos) \
    X(PetTagGuid, pet_tags) \
    X(PetTagPetGuid, pet_tags_pets) \
    X(PriceGuid, prices) \
    X(ProductGuid, products) \
    X(RebateGuid, rebates) \
    X(ReceiptGuid, receipts) \
    X(ReceiptLineGuid, receipt_lines) \
    X(ReceiptPaysGuid, receipt_pays) \
    X(ResaOfferGuid, resa_offers) \
    X(ResaOptionGuid, resa_opts) \
    X(ResaPayGuid, resa_pays) \
    X(ResaPetGuid, resa_pets) \
    X(ResaPriceGuid, resa_prices) \
    X(ResaRoomGuid, resa_rooms) \
    X(ReservationGuid, reservations) \
    X(RoomGuid, rooms) \
    X(ScheduleGuid, schedule) \
    X(ServiceExtraScheduleGuid, service_extra_schedules) \
    X(ServiceGuid, services) \
    X(ServicePackGuid, service_packs) \
    X(ServiceScheduleGuid, service_schedules) \
    X(StatGuid, stats) \
    X(StockGuid, stocks) \
    X(SupplierGuid, suppliers) \
    X(TagGuid, tags) \
    X(TaskGuid, tasks) \
    X(TrainingContractGuid, training_contracts) \
    X(TrainingContractMeetingGuid, training_contract_meetings) \
    X(TrainingContractMeetingParticipantGuid, training_contract_meetings_participants) \
    X(TrainingContractOptionGuid, training_contract_options) \
    X(TrainingContractPayGuid, training_contract_pays) \
    X(TrainingDiscountGuid, training_discounts) \
    X(TrainingGuid, trainings) \
    X(TrainingOptionGuid, training_options) \
    X(TrainingPackGuid, training_packs) \
    X(TrainingPackTrainingGuid, training_pack_trainings) \
    X(UserGuid, users) \
    X(VisitCategoryGuid, visit_categories) \
    X(VisitOptionGuid, visit_options) \
    X(VisitPackGuid, visit_packs) \
    X(VisitServiceGuid, visit_services)

// Stringifying Name makes the type name equal the list entry: AgentGuid gives class AgentGuidField
// with type name "AgentGuid". The macro ends in a private section, so members written after it are
// private.
#define OMBREL_REFERENCE_FIELD(Name) OMBREL_FIELD_TYPE(Name##Field, GuidField, #Name)
// Name##Wrapper must be the exact class that referencefields.cpp names, since the factory there
// does new Name##Wrapper(this, parent).
#define OMBREL_REFERENCE_WRAPPER(Name) OMBREL_DERIVED_WRAPPER(Name##Wrapper, GuidWrapper)

// clang-format off
class AddressGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(AddressGuid) };
// Rows of agenda_entries; type name "AgendaEntryGuid".
class AgendaEntryGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(AgendaEntryGuid) };
// Rows of agenda_feeds; type name "AgendaFeedGuid".
class AgendaFeedGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(AgendaFeedGuid) };
// Rows of agents; type name "AgentGuid".
class AgentGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(AgentGuid) };
// Rows of base_prices; type name "BasePriceGuid".
class BasePriceGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(BasePriceGuid) };
// Rows of bill_extralines; type name "BillExtraLineGuid".
class BillExtraLineGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(BillExtraLineGuid) };
// Rows of bills; type name "BillGuid".
class BillGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(BillGuid) };
// Rows of bill_lines; type name "BillLineGuid".
class BillLineGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(BillLineGuid) };
// Rows of bill_pays; type name "BillPayGuid".
class BillPayGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(BillPayGuid) };
// Rows of calendar_class; type name "CalendarClassGuid".
class CalendarClassGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(CalendarClassGuid) };
// Rows of calendar_room; type name "CalendarRoomGuid".
class CalendarRoomGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(CalendarRoomGuid) };
// Rows of categories; type name "CategoryGuid".
class CategoryGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(CategoryGuid) };
// Rows of classes; type name "ClassGuid".
class ClassGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(ClassGuid) };
// Rows of contacts; type name "ContactGuid".
class ContactGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(ContactGuid) };
// Rows of contracts; type name "ContractGuid".
class ContractGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(ContractGuid) };
// Rows of contract_options; type name "ContractOptionGuid".
class ContractOptionGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(ContractOptionGuid) };
// Rows of contract_pays; type name "ContractPayGuid".
class ContractPayGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(ContractPayGuid) };
// Rows of contract_pets; type name "ContractPetGuid".
class ContractPetGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(ContractPetGuid) };
// Rows of contract_services; type name "ContractServiceGuid".
class ContractServiceGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(ContractServiceGuid) };
// Rows of device_registrations; type name "DeviceRegistrationGuid".
class DeviceRegistrationGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(DeviceRegistrationGuid) };
// Rows of discount; type name "DiscountGuid".
class DiscountGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(DiscountGuid) };
// Rows of documents_tags; type name "DocumentTagsGuid".
class DocumentTagsGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(DocumentTagsGuid) };
// Rows of events; type name "EventGuid".
class EventGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(EventGuid) };
// Rows of external_docs; type name "ExternalDocumentGuid".
class ExternalDocumentGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(ExternalDocumentGuid) };
// Rows of extra_schedule; type name "ExtraScheduleGuid".
class ExtraScheduleGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(ExtraScheduleGuid) };
// Rows of fees; type name "FeeGuid".
class FeeGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(FeeGuid) };
// Rows of hotels; type name "HotelGuid".
class HotelGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(HotelGuid) };
// Rows of internal_docs; type name "InternalDocumentGuid".
class InternalDocumentGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(InternalDocumentGuid) };
// Rows of interventions; type name "InterventionGuid".
class InterventionGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(InterventionGuid) };
// Rows of intervention_tasks; type name "InterventionTaskGuid".
class InterventionTaskGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(InterventionTaskGuid) };
// Rows of mpay_jobs; its type name is the class name without "Field".
class MangopayJobGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(MangopayJobGuid) };
// Rows of meetings; type name "MeetingGuid".
class MeetingGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(MeetingGuid) };
// Rows of migrations; type name "MigrationGuid".
class MigrationGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(MigrationGuid) };
// Rows of myombrel_bills; type name "MyOmbrelBillGuid".
class MyOmbrelBillGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(MyOmbrelBillGuid) };
// Rows of offers; type name "OfferGuid".
class OfferGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(OfferGuid) };
// Rows of options; type name "OptionGuid".
class OptionGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(OptionGuid) };
// Rows of orders; type name "OrderGuid".
class OrderGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(OrderGuid) };
// Rows of order_lines; type name "OrderLineGuid".
class OrderLineGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(OrderLineGuid) };
// Rows of order_pays; type name "OrderPayGuid".
class OrderPayGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(OrderPayGuid) };
// Rows of parents; type name "ParentGuid".
class ParentGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(ParentGuid) };
// Rows of parent_infos; type name "ParentInfoGuid".
class ParentInfoGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(ParentInfoGuid) };
// Rows of parent_keys; type name "ParentKeyGuid".
class ParentKeyGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(ParentKeyGuid) };
// Rows of parent_key_uses; type name "ParentKeyUseGuid".
class ParentKeyUseGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(ParentKeyUseGuid) };
// Rows of parent_service_packs; type name "ParentServicePackGuid".
class ParentServicePackGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(ParentServicePackGuid) };
// Rows of parent_training_packs; type name "ParentTrainingPackGuid".
class ParentTrainingPackGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(ParentTrainingPackGuid) };
// Rows of parent_training_packs_options; type name "ParentTrainingPackOptionGuid".
class ParentTrainingPackOptionGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(ParentTrainingPackOptionGuid) };
// Rows of parent_training_packs_pays; type name "ParentTrainingPackPayGuid".
class ParentTrainingPackPayGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(ParentTrainingPackPayGuid) };
// Rows of parent_training_packs_trainings; type name "ParentTrainingPackTrainingGuid".
class ParentTrainingPackTrainingGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(ParentTrainingPackTrainingGuid) };
// Rows of parent_visit_packs; type name "ParentVisitPackGuid".
class ParentVisitPackGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(ParentVisitPackGuid) };
// Rows of payments; type name "PaymentGuid".
class PaymentGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(PaymentGuid) };
// Rows of pets; type name "PetGuid".
class PetGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(PetGuid) };
// Rows of contact_petinfos; type name "PetInfoContactGuid".
class PetInfoContactGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(PetInfoContactGuid) };
// Rows of pet_infos; type name "PetInfoGuid".
class PetInfoGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(PetInfoGuid) };
// Rows of pet_tags; type name "PetTagGuid".
class PetTagGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(PetTagGuid) };
// Rows of pet_tags_pets; type name "PetTagPetGuid".
class PetTagPetGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(PetTagPetGuid) };
// Rows of prices; type name "PriceGuid".
class PriceGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(PriceGuid) };
// Rows of products; type name "ProductGuid".
class ProductGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(ProductGuid) };
// Rows of rebates; type name "RebateGuid".
class RebateGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(RebateGuid) };
// Rows of receipts; type name "ReceiptGuid".
class ReceiptGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(ReceiptGuid) };
// Rows of receipt_lines; type name "ReceiptLineGuid".
class ReceiptLineGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(ReceiptLineGuid) };
// Rows of receipt_pays; type name "ReceiptPaysGuid".
class ReceiptPaysGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(ReceiptPaysGuid) };
// Rows of resa_offers; type name "ResaOfferGuid".
class ResaOfferGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(ResaOfferGuid) };
// Rows of resa_opts; type name "ResaOptionGuid".
class ResaOptionGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(ResaOptionGuid) };
// Rows of resa_pays; type name "ResaPayGuid".
class ResaPayGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(ResaPayGuid) };
// Rows of resa_pets; type name "ResaPetGuid".
class ResaPetGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(ResaPetGuid) };
// Rows of resa_prices; type name "ResaPriceGuid".
class ResaPriceGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(ResaPriceGuid) };
// Rows of resa_rooms; type name "ResaRoomGuid".
class ResaRoomGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(ResaRoomGuid) };
// Rows of reservations; type name "ReservationGuid".
class ReservationGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(ReservationGuid) };
// Rows of rooms; type name "RoomGuid".
class RoomGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(RoomGuid) };
// Rows of schedule; type name "ScheduleGuid".
class ScheduleGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(ScheduleGuid) };
// Rows of service_extra_schedules; type name "ServiceExtraScheduleGuid".
class ServiceExtraScheduleGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(ServiceExtraScheduleGuid) };
// Rows of services; type name "ServiceGuid".
class ServiceGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(ServiceGuid) };
// Rows of service_packs; type name "ServicePackGuid".
class ServicePackGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(ServicePackGuid) };
// Rows of service_schedules; type name "ServiceScheduleGuid".
class ServiceScheduleGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(ServiceScheduleGuid) };
// Rows of stats; type name "StatGuid".
class StatGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(StatGuid) };
// Rows of stocks; type name "StockGuid".
class StockGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(StockGuid) };
// Rows of suppliers; type name "SupplierGuid".
class SupplierGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(SupplierGuid) };
// Rows of tags; type name "TagGuid".
class TagGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(TagGuid) };
// Rows of tasks; type name "TaskGuid".
class TaskGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(TaskGuid) };
// Rows of training_contracts; type name "TrainingContractGuid".
class TrainingContractGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(TrainingContractGuid) };
// Rows of training_contract_meetings; type name "TrainingContractMeetingGuid".
class TrainingContractMeetingGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(TrainingContractMeetingGuid) };
// Rows of training_contract_meetings_participants; type name
// "TrainingContractMeetingParticipantGuid".
class TrainingContractMeetingParticipantGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(TrainingContractMeetingParticipantGuid) };
// Rows of training_contract_options; type name "TrainingContractOptionGuid".
class TrainingContractOptionGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(TrainingContractOptionGuid) };
// Rows of training_contract_pays; type name "TrainingContractPayGuid".
class TrainingContractPayGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(TrainingContractPayGuid) };
// Rows of training_discounts; type name "TrainingDiscountGuid".
class TrainingDiscountGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(TrainingDiscountGuid) };
// Rows of trainings; type name "TrainingGuid".
class TrainingGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(TrainingGuid) };
// Rows of training_options; type name "TrainingOptionGuid".
class TrainingOptionGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(TrainingOptionGuid) };
// Rows of training_packs; type name "TrainingPackGuid".
class TrainingPackGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(TrainingPackGuid) };
// Rows of training_pack_trainings; type name "TrainingPackTrainingGuid".
class TrainingPackTrainingGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(TrainingPackTrainingGuid) };
// Rows of users; type name "UserGuid".
class UserGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(UserGuid) };
// Rows of visit_categories; type name "VisitCategoryGuid".
class VisitCategoryGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(VisitCategoryGuid) };
// Rows of visit_options; type name "VisitOptionGuid".
class VisitOptionGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(VisitOptionGuid) };
// Rows of visit_packs; type name "VisitPackGuid".
class VisitPackGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(VisitPackGuid) };
// Rows of visit_services; type name "VisitServiceGuid".
class VisitServiceGuidField : public GuidField {
    Q_OBJECT OMBREL_REFERENCE_FIELD(VisitServiceGuid) };

// Built by AddressGuidField::createWrapper, which referencefields.cpp defines from the type list.
class AddressGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(AddressGuid) };
// Built by AgendaEntryGuidField::createWrapper.
class AgendaEntryGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(AgendaEntryGuid) };
// Built by AgendaFeedGuidField::createWrapper.
class AgendaFeedGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(AgendaFeedGuid) };
// Built by AgentGuidField::createWrapper.
class AgentGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(AgentGuid) };
// Built by BasePriceGuidField::createWrapper.
class BasePriceGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(BasePriceGuid) };
// Built by BillExtraLineGuidField::createWrapper.
class BillExtraLineGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(BillExtraLineGuid) };
// Built by BillGuidField::createWrapper.
class BillGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(BillGuid) };
// Built by BillLineGuidField::createWrapper.
class BillLineGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(BillLineGuid) };
// Built by BillPayGuidField::createWrapper.
class BillPayGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(BillPayGuid) };
// Built by CalendarClassGuidField::createWrapper.
class CalendarClassGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(CalendarClassGuid) };
// Built by CalendarRoomGuidField::createWrapper.
class CalendarRoomGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(CalendarRoomGuid) };
// Built by CategoryGuidField::createWrapper.
class CategoryGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(CategoryGuid) };
// Built by ClassGuidField::createWrapper.
class ClassGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(ClassGuid) };
// Built by ContactGuidField::createWrapper.
class ContactGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(ContactGuid) };
// Built by ContractGuidField::createWrapper.
class ContractGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(ContractGuid) };
// Built by ContractOptionGuidField::createWrapper.
class ContractOptionGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(ContractOptionGuid) };
// Built by ContractPayGuidField::createWrapper.
class ContractPayGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(ContractPayGuid) };
// Built by ContractPetGuidField::createWrapper.
class ContractPetGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(ContractPetGuid) };
// Built by ContractServiceGuidField::createWrapper.
class ContractServiceGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(ContractServiceGuid) };
// Built by DeviceRegistrationGuidField::createWrapper.
class DeviceRegistrationGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(DeviceRegistrationGuid) };
// Built by DiscountGuidField::createWrapper.
class DiscountGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(DiscountGuid) };
// Built by DocumentTagsGuidField::createWrapper.
class DocumentTagsGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(DocumentTagsGuid) };
// Built by EventGuidField::createWrapper.
class EventGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(EventGuid) };
// Built by ExternalDocumentGuidField::createWrapper.
class ExternalDocumentGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(ExternalDocumentGuid) };
// Built by ExtraScheduleGuidField::createWrapper.
class ExtraScheduleGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(ExtraScheduleGuid) };
// Built by FeeGuidField::createWrapper.
class FeeGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(FeeGuid) };
// Built by HotelGuidField::createWrapper.
class HotelGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(HotelGuid) };
// Built by InternalDocumentGuidField::createWrapper.
class InternalDocumentGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(InternalDocumentGuid) };
// Built by InterventionGuidField::createWrapper.
class InterventionGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(InterventionGuid) };
// Built by InterventionTaskGuidField::createWrapper.
class InterventionTaskGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(InterventionTaskGuid) };
// Built by the createWrapper of the mpay_jobs field class above.
class MangopayJobGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(MangopayJobGuid) };
// Built by MeetingGuidField::createWrapper.
class MeetingGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(MeetingGuid) };
// Built by MigrationGuidField::createWrapper.
class MigrationGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(MigrationGuid) };
// Built by MyOmbrelBillGuidField::createWrapper.
class MyOmbrelBillGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(MyOmbrelBillGuid) };
// Built by OfferGuidField::createWrapper.
class OfferGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(OfferGuid) };
// Built by OptionGuidField::createWrapper.
class OptionGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(OptionGuid) };
// Built by OrderGuidField::createWrapper.
class OrderGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(OrderGuid) };
// Built by OrderLineGuidField::createWrapper.
class OrderLineGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(OrderLineGuid) };
// Built by OrderPayGuidField::createWrapper.
class OrderPayGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(OrderPayGuid) };
// Built by ParentGuidField::createWrapper.
class ParentGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(ParentGuid) };
// Built by ParentInfoGuidField::createWrapper.
class ParentInfoGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(ParentInfoGuid) };
// Built by ParentKeyGuidField::createWrapper.
class ParentKeyGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(ParentKeyGuid) };
// Built by ParentKeyUseGuidField::createWrapper.
class ParentKeyUseGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(ParentKeyUseGuid) };
// Built by ParentServicePackGuidField::createWrapper.
class ParentServicePackGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(ParentServicePackGuid) };
// Built by ParentTrainingPackGuidField::createWrapper.
class ParentTrainingPackGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(ParentTrainingPackGuid) };
// Built by ParentTrainingPackOptionGuidField::createWrapper.
class ParentTrainingPackOptionGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(ParentTrainingPackOptionGuid) };
// Built by ParentTrainingPackPayGuidField::createWrapper.
class ParentTrainingPackPayGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(ParentTrainingPackPayGuid) };
// Built by ParentTrainingPackTrainingGuidField::createWrapper.
class ParentTrainingPackTrainingGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(ParentTrainingPackTrainingGuid) };
// Built by ParentVisitPackGuidField::createWrapper.
class ParentVisitPackGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(ParentVisitPackGuid) };
// Built by PaymentGuidField::createWrapper.
class PaymentGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(PaymentGuid) };
// Built by PetGuidField::createWrapper.
class PetGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(PetGuid) };
// Built by PetInfoContactGuidField::createWrapper.
class PetInfoContactGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(PetInfoContactGuid) };
// Built by PetInfoGuidField::createWrapper.
class PetInfoGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(PetInfoGuid) };
// Built by PetTagGuidField::createWrapper.
class PetTagGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(PetTagGuid) };
// Built by PetTagPetGuidField::createWrapper.
class PetTagPetGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(PetTagPetGuid) };
// Built by PriceGuidField::createWrapper.
class PriceGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(PriceGuid) };
// Built by ProductGuidField::createWrapper.
class ProductGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(ProductGuid) };
// Built by RebateGuidField::createWrapper.
class RebateGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(RebateGuid) };
// Built by ReceiptGuidField::createWrapper.
class ReceiptGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(ReceiptGuid) };
// Built by ReceiptLineGuidField::createWrapper.
class ReceiptLineGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(ReceiptLineGuid) };
// Built by ReceiptPaysGuidField::createWrapper.
class ReceiptPaysGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(ReceiptPaysGuid) };
// Built by ResaOfferGuidField::createWrapper.
class ResaOfferGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(ResaOfferGuid) };
// Built by ResaOptionGuidField::createWrapper.
class ResaOptionGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(ResaOptionGuid) };
// Built by ResaPayGuidField::createWrapper.
class ResaPayGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(ResaPayGuid) };
// Built by ResaPetGuidField::createWrapper.
class ResaPetGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(ResaPetGuid) };
// Built by ResaPriceGuidField::createWrapper.
class ResaPriceGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(ResaPriceGuid) };
// Built by ResaRoomGuidField::createWrapper.
class ResaRoomGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(ResaRoomGuid) };
// Built by ReservationGuidField::createWrapper.
class ReservationGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(ReservationGuid) };
// Built by RoomGuidField::createWrapper.
class RoomGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(RoomGuid) };
// Built by ScheduleGuidField::createWrapper.
class ScheduleGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(ScheduleGuid) };
// Built by ServiceExtraScheduleGuidField::createWrapper.
class ServiceExtraScheduleGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(ServiceExtraScheduleGuid) };
// Built by ServiceGuidField::createWrapper.
class ServiceGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(ServiceGuid) };
// Built by ServicePackGuidField::createWrapper.
class ServicePackGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(ServicePackGuid) };
// Built by ServiceScheduleGuidField::createWrapper.
class ServiceScheduleGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(ServiceScheduleGuid) };
// Built by StatGuidField::createWrapper.
class StatGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(StatGuid) };
// Built by StockGuidField::createWrapper.
class StockGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(StockGuid) };
// Built by SupplierGuidField::createWrapper.
class SupplierGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(SupplierGuid) };
// Built by TagGuidField::createWrapper.
class TagGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(TagGuid) };
// Built by TaskGuidField::createWrapper.
class TaskGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(TaskGuid) };
// Built by TrainingContractGuidField::createWrapper.
class TrainingContractGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(TrainingContractGuid) };
// Built by TrainingContractMeetingGuidField::createWrapper.
class TrainingContractMeetingGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(TrainingContractMeetingGuid) };
// Built by TrainingContractMeetingParticipantGuidField::createWrapper.
class TrainingContractMeetingParticipantGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(TrainingContractMeetingParticipantGuid) };
// Built by TrainingContractOptionGuidField::createWrapper.
class TrainingContractOptionGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(TrainingContractOptionGuid) };
// Built by TrainingContractPayGuidField::createWrapper.
class TrainingContractPayGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(TrainingContractPayGuid) };
// Built by TrainingDiscountGuidField::createWrapper.
class TrainingDiscountGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(TrainingDiscountGuid) };
// Built by TrainingGuidField::createWrapper.
class TrainingGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(TrainingGuid) };
// Built by TrainingOptionGuidField::createWrapper.
class TrainingOptionGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(TrainingOptionGuid) };
// Built by TrainingPackGuidField::createWrapper.
class TrainingPackGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(TrainingPackGuid) };
// Built by TrainingPackTrainingGuidField::createWrapper.
class TrainingPackTrainingGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(TrainingPackTrainingGuid) };
// Built by UserGuidField::createWrapper.
class UserGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(UserGuid) };
// Built by VisitCategoryGuidField::createWrapper.
class VisitCategoryGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(VisitCategoryGuid) };
// Built by VisitOptionGuidField::createWrapper.
class VisitOptionGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(VisitOptionGuid) };
// Built by VisitPackGuidField::createWrapper.
class VisitPackGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(VisitPackGuid) };
// Built by VisitServiceGuidField::createWrapper.
class VisitServiceGuidWrapper : public GuidWrapper {
    Q_OBJECT OMBREL_REFERENCE_WRAPPER(VisitServiceGuid) };
// clang-format on

} // namespace Ombrel
