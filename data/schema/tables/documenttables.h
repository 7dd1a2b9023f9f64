/*
 * Declares the four document and tag tables, each as a TableDef subclass whose macros set its
 * name, module and event flags, primary key and column list. The tables refer to each other only
 * through typed guid columns. DocumentTagsTableDef joins InternalDocumentsTableDef to
 * TagsTableDef, and idoc_original points an internal document at an ExternalDocumentsTableDef row.
 * Every class declares Q_OBJECT, so its moc output must be compiled. documenttables.cpp includes
 * that output and pairs each class with one OMBREL_TABLE_DEFINITION line.
 */
#pragma once
// Documents and tags: table definitions, one column per line in declaration order.
// The server schema's column tables as the server declares them; review a change as a diff of the
// schema dump (tests/schema/schema-golden.tsv).

#include "data/schema/tablemacros.h"

namespace Ombrel {

// Seventeen columns. The document's target is held as a table-name string plus an untyped
// GuidField rather than a typed reference, and both are MANDTY. Upload origin, operator and time
// are MANDTY, while the three matching deletion columns are NORMAL. idoc_managed is noted as set
// by the back end.
class InternalDocumentsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(InternalDocumentsTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::ALL)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(idoc_guid)

    OMBREL_COLUMN(InternalDocumentGuidField, idoc_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(StringField, idoc_title, MANDTY, "Titre document", " ")
    OMBREL_COLUMN(DocCategoryField, idoc_category, MANDTY, "Catégorie document", " ")
    OMBREL_COLUMN(StringField, idoc_link_table, MANDTY, "Lié avec table", " ")
    OMBREL_COLUMN(GuidField, idoc_link_guid, MANDTY, "Lié avec GUID", " ")
    OMBREL_COLUMN(BooleanField, idoc_archived, NORMAL, "Archivé", " ")
    OMBREL_COLUMN(BooleanField, idoc_managed, NORMAL, "Géré par Ombrel", "défini par le back")
    OMBREL_COLUMN(ApplicationField, idoc_uploaded_where, MANDTY, "Origine envoi", " ")
    OMBREL_COLUMN(UserGuidField, idoc_uploaded_who, MANDTY, "Opérateur envoi", " ")
    OMBREL_COLUMN(DateTimeField, idoc_uploaded_when, MANDTY, "Horodatage envoi", " ")
    OMBREL_COLUMN(ApplicationField, idoc_deleted_where, NORMAL, "Origine suppression", " ")
    OMBREL_COLUMN(UserGuidField, idoc_deleted_who, NORMAL, "Opérateur suppression", " ")
    OMBREL_COLUMN(DateTimeField, idoc_deleted_when, NORMAL, "Horodatage suppression", " ")
    OMBREL_COLUMN(StringField, idoc_content, NORMAL, "Identifiant/path contenu", "sur S3")
    OMBREL_COLUMN(StringField, idoc_type, NORMAL, "Type de contenu", "MIME")
    OMBREL_COLUMN(IntegerField, idoc_size, NORMAL, "Poids contenu", "en octets")
    OMBREL_COLUMN(ExternalDocumentGuidField, idoc_original, NORMAL, "Référence document externe", "si importé")
};

// Thirteen columns, and the only document or tag table with OAPP_INTERESTED. Sender and recipient
// are typed references (ParentGuidField, HotelGuidField). Unlike the internal table, it records
// upload, acceptance and deletion only as timestamps, with no origin or operator columns.
class ExternalDocumentsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(ExternalDocumentsTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::ALL)
    OMBREL_TABLE_EVENTS(EventFlag::OAPP_INTERESTED | EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(edoc_guid)

    OMBREL_COLUMN(ExternalDocumentGuidField, edoc_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(ParentGuidField, edoc_client, MANDTY, "Référence client myOmbrel", "expéditeur")
    OMBREL_COLUMN(HotelGuidField, edoc_business, MANDTY, "Référence professionel Ombrel", "destinataire")
    OMBREL_COLUMN(StringField, edoc_title, MANDTY, "Titre document", " ")
    OMBREL_COLUMN(DocCategoryField, edoc_category, MANDTY, "Catégorie document", " ")
    OMBREL_COLUMN(StringField, edoc_link_table, MANDTY, "Lié avec table", " ")
    OMBREL_COLUMN(GuidField, edoc_link_guid, MANDTY, "Lié avec GUID", " ")
    OMBREL_COLUMN(DateTimeField, edoc_uploaded_when, MANDTY, "Horodatage envoi", " ")
    OMBREL_COLUMN(DateTimeField, edoc_accepted_when, NORMAL, "Horodatage acceptation", " ")
    OMBREL_COLUMN(DateTimeField, edoc_deleted_when, NORMAL, "Horodatage suppression", " ")
    OMBREL_COLUMN(StringField, edoc_content, NORMAL, "Identifiant/path contenu", "sur S3")
    OMBREL_COLUMN(StringField, edoc_type, NORMAL, "Type de contenu", "MIME")
    OMBREL_COLUMN(IntegerField, edoc_size, NORMAL, "Poids contenu", "en octets")
};

// Tag catalogue: the label is MANDTY and the palette colour is NORMAL. Tags are attached to
// documents through DocumentTagsTableDef.
class TagsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(TagsTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::ALL)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(tag_guid)

    OMBREL_COLUMN(TagGuidField, tag_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(StringField, tag_label, MANDTY, "Libellé", " ")
    OMBREL_COLUMN(PaletteField, tag_palette, NORMAL, "Couleur assignée", " ")
};

// Join table with its own guid key. dt_document and dt_tag use the same field types as idoc_guid
// and tag_guid. Neither reference column carries UNIQUE, so uniqueness of a document and tag pair
// is not declared here.
class DocumentTagsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(DocumentTagsTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::ALL)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(dt_guid)

    OMBREL_COLUMN(DocumentTagsGuidField, dt_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(InternalDocumentGuidField, dt_document, MANDTY, "Référence document interne", " ")
    OMBREL_COLUMN(TagGuidField, dt_tag, MANDTY, "Référence tag", " ")
};

} // namespace Ombrel
