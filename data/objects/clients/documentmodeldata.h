#pragma once
// Files attached to rows: the establishment's own documents (with the tags put on them), the
// documents clients send through the portal, and the tags. The file itself is not held here, only
// the key of its content in the document store, its MIME type and its size.

#include "data/objects/modeldata.h"

namespace Ombrel {

class TagModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(TagModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(tagGuid)
    OMBREL_MODELDATA_COLUMN(TagGuidWrapper, tagGuid, tags, tag_guid)
    OMBREL_MODELDATA_COLUMN(StringWrapper, tagLabel, tags, tag_label)
    OMBREL_MODELDATA_COLUMN(PaletteWrapper, tagPalette, tags, tag_palette)
    OMBREL_MODELDATA_CHANGED_BY(&tagLabel)
};

// One tag put on one document: the tag's columns, then the link row's key, which is the object's
// key (one tag may be put on a document twice, as two rows). The document is the list's owner and
// the tag is tagGuid: the link's own reference columns are not held.
class DocumentTagModeldata : public TagModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(DocumentTagModeldata, TagModeldata)
    OMBREL_MODELDATA_KEY(dtGuid)
    OMBREL_MODELDATA_COLUMN(DocumentTagsGuidWrapper, dtGuid, documents_tags, dt_guid)
};

class DocumentTagModeldataListWrapper : public ListModelWrapper<DocumentTagModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(DocumentTagModeldataListWrapper, DocumentTagModeldata)
};

class InternalDocModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(InternalDocModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(docGuid)
    OMBREL_MODELDATA_COLUMN(InternalDocumentGuidWrapper, docGuid, internal_docs, idoc_guid)
    OMBREL_MODELDATA_COLUMN(StringWrapper, docTitle, internal_docs, idoc_title)
    OMBREL_MODELDATA_COLUMN(DocCategoryWrapper, docCategory, internal_docs, idoc_category)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, docManaged, internal_docs, idoc_managed)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, docArchived, internal_docs, idoc_archived)
    OMBREL_MODELDATA_COLUMN(ExternalDocumentGuidWrapper, docOriginal, internal_docs, idoc_original)
    OMBREL_MODELDATA_COLUMN(GuidWrapper, docLinkGuid, internal_docs, idoc_link_guid)
    OMBREL_MODELDATA_COLUMN(StringWrapper, docLinkTable, internal_docs, idoc_link_table)
    OMBREL_MODELDATA_COLUMN(UserGuidWrapper, docUploadedWho, internal_docs, idoc_uploaded_who)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, docUploadedWhen, internal_docs, idoc_uploaded_when)
    OMBREL_MODELDATA_COLUMN(ApplicationWrapper, docUploadedWhere, internal_docs, idoc_uploaded_where)
    OMBREL_MODELDATA_COLUMN(UserGuidWrapper, docDeletedWho, internal_docs, idoc_deleted_who)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, docDeletedWhen, internal_docs, idoc_deleted_when)
    OMBREL_MODELDATA_COLUMN(ApplicationWrapper, docDeletedWhere, internal_docs, idoc_deleted_where)
    OMBREL_MODELDATA_COLUMN(StringWrapper, docContentKey, internal_docs, idoc_content)
    OMBREL_MODELDATA_COLUMN(StringWrapper, docFileType, internal_docs, idoc_type)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, docFileSize, internal_docs, idoc_size)
    OMBREL_MODELDATA_SUBLIST(Ombrel::DocumentTagModeldataListWrapper, DocumentTagSublist, tagsList, documents_tags)
    // What the document lists filter and sort by; a change of the tags refreshes the tag list's
    // rows, not the document's.
    OMBREL_MODELDATA_CHANGED_BY(&docArchived, &docCategory, &docDeletedWhen, &docLinkGuid, &docLinkTable, &docTitle,
                                &docUploadedWhen)

public:
    // "Carnet (PDF, 2048 octets) - ARCHIVÉ"; a deleted document ends with " - SUPPRIMÉ" instead.
    QString getGenericDisplay() const override;
};

// A document a client sent through the portal; once accepted it is imported as an internal
// document (docImportedWhen is the acceptance time, edoc_accepted_when).
class ExternalDocModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(ExternalDocModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(docGuid)
    OMBREL_MODELDATA_COLUMN(ExternalDocumentGuidWrapper, docGuid, external_docs, edoc_guid)
    OMBREL_MODELDATA_COLUMN(ParentGuidWrapper, docClient, external_docs, edoc_client)
    OMBREL_MODELDATA_COLUMN(HotelGuidWrapper, docBusiness, external_docs, edoc_business)
    OMBREL_MODELDATA_COLUMN(StringWrapper, docTitle, external_docs, edoc_title)
    OMBREL_MODELDATA_COLUMN(DocCategoryWrapper, docCategory, external_docs, edoc_category)
    OMBREL_MODELDATA_COLUMN(GuidWrapper, docLinkGuid, external_docs, edoc_link_guid)
    OMBREL_MODELDATA_COLUMN(StringWrapper, docLinkTable, external_docs, edoc_link_table)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, docUploadedWhen, external_docs, edoc_uploaded_when)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, docImportedWhen, external_docs, edoc_accepted_when)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, docDeletedWhen, external_docs, edoc_deleted_when)
    OMBREL_MODELDATA_COLUMN(StringWrapper, docContentKey, external_docs, edoc_content)
    OMBREL_MODELDATA_COLUMN(StringWrapper, docFileType, external_docs, edoc_type)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, docFileSize, external_docs, edoc_size)
    OMBREL_MODELDATA_CHANGED_BY(&docCategory, &docDeletedWhen, &docBusiness, &docImportedWhen, &docLinkGuid,
                                &docLinkTable, &docTitle, &docUploadedWhen)

public:
    // As an internal document shows itself, with no archive mark: only deletion is shown.
    QString getGenericDisplay() const override;
};

class ExternalDocModeldataListWrapper : public ListModelWrapper<ExternalDocModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(ExternalDocModeldataListWrapper, ExternalDocModeldata)
};

class InternalDocModeldataListWrapper : public ListModelWrapper<InternalDocModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(InternalDocModeldataListWrapper, InternalDocModeldata)
};

class TagModeldataListWrapper : public ListModelWrapper<TagModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(TagModeldataListWrapper, TagModeldata)
};

} // namespace Ombrel
