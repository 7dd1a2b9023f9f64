// The client root's image store: addresses, the cache of fetched images and its refresh after
// uploads.
#include "client/clientbase.h"

#include "client/imagecacheentry.h"
#include "core/json.h"
#include "data/fields/enumhelper.h"
#include "data/lists/objectlistmodel.h"
#include "data/schema/databasedef.h"
#include "data/schema/tables/virtualtables.h"

#include <QPointer>

#include <algorithm>

namespace Ombrel {

namespace {

// Reads the upload's slug and file type from the frame's JSON payload, using the upload field
// names of FakeTable as keys; both outputs are always written.
void readUploadPayload(const Frame &frame, FileType::Type *type, QString *slug)
{
    const JsonObject payload(frame.payload().toObject());
    const FakeTable *fake = FakeTable::instance();
    *slug = payload.value(fake->upload_slug.name()).toString();
    *type = static_cast<FileType::Type>(EnumHelper<FileType>::fromJson(payload.value(fake->upload_type.name())));
}

// The strings are static, so returning a reference stays valid after the call; the word fills the
// last placeholder of the two-size patterns, for example prod_G_mini.jpg or prod_G_full.jpg.
const QString &sizeWord(bool fullsize)
{
    static const QString full = QStringLiteral("full");
    static const QString mini = QStringLiteral("mini");
    return fullsize ? full : mini;
}

} // namespace

QString ClientBase::storeUrl(const QString &pattern, const QStringList &parts) const
{
    // Any empty part yields an empty URL rather than a malformed path; getCachedImage treats an
    // empty URL as no image.
    for (const QString &part : parts) {
        if (part.isEmpty())
            return QString();
    }
    const QString hostAndPort = getHostAndPort(httpPort);
    // One multi-argument fill: a GUID holding "%3" is never filled again.
    switch (parts.size()) {
    case 1:
        return pattern.arg(hostAndPort, parts.at(0));
    case 2:
        return pattern.arg(hostAndPort, parts.at(0), parts.at(1));
    case 3:
        return pattern.arg(hostAndPort, parts.at(0), parts.at(1), parts.at(2));
    // Zero parts, or more than three, fill only the host; any further placeholders stay in the
    // result unfilled.
    default:
        return pattern.arg(hostAndPort);
    }
}

QString ClientBase::hotelLogoUrl(const QString &hotelGuid) const
{
    return storeUrl(QStringLiteral("http://%1/hotel_%2/logo.png"), {hotelGuid});
}

QString ClientBase::hotelPictureUrl(const QString &hotelGuid, int num) const
{
    // Picture numbers start at 1, so 0 or a negative number gives no address.
    if (num < 1)
        return QString();
    return storeUrl(QStringLiteral("http://%1/hotel_%2/picture_%3.jpg"), {hotelGuid, QString::number(num)});
}

QString ClientBase::hotelSignatureUrl(const QString &hotelGuid) const
{
    return storeUrl(QStringLiteral("http://%1/hotel_%2/signature.svg"), {hotelGuid});
}

QString ClientBase::parentSignatureUrl(const QString &parentGuid) const
{
    return storeUrl(QStringLiteral("http://%1/parent_signatures/%2.svg"), {parentGuid});
}

QString ClientBase::petPhotoUrl(const QString &petGuid) const
{
    return storeUrl(QStringLiteral("http://%1/pet_photos/%2.jpg"), {petGuid});
}

QString ClientBase::userAvatarUrl(const QString &userGuid) const
{
    return storeUrl(QStringLiteral("http://%1/users/%2.jpg"), {userGuid});
}

QString ClientBase::contactPhotoUrl(const QString &contactGuid) const
{
    // Hotel-scoped addresses take the current hotel GUID as %2, so an empty current hotel GUID
    // makes the whole URL empty.
    return storeUrl(QStringLiteral("http://%1/hotel_%2/contact_photo/%3.jpg"), {currentHotelGuid(), contactGuid});
}

QString ClientBase::petInfoPhotoUrl(const QString &petInfoGuid) const
{
    return storeUrl(QStringLiteral("http://%1/hotel_%2/pet_infos/%3.jpg"), {currentHotelGuid(), petInfoGuid});
}

QString ClientBase::roomPreviewUrl(const QString &classGuid) const
{
    return storeUrl(QStringLiteral("http://%1/hotel_%2/classes/class_%3.jpg"), {currentHotelGuid(), classGuid});
}

QString ClientBase::hotelContractSignatureUrl(const QString &resaGuid) const
{
    return storeUrl(QStringLiteral("http://%1/hotel_%2/resa_contract_signatures/%3.svg"), {currentHotelGuid(), resaGuid});
}

QString ClientBase::sitterContractSignatureUrl(const QString &contractGuid) const
{
    return storeUrl(QStringLiteral("http://%1/hotel_%2/sitter_contract_signatures/%3.svg"), {currentHotelGuid(), contractGuid});
}

QString ClientBase::trainerContractSignatureUrl(const QString &tcGuid) const
{
    return storeUrl(QStringLiteral("http://%1/hotel_%2/subscription_contract_signatures/%3.svg"), {currentHotelGuid(), tcGuid});
}

QString ClientBase::productThumbnailUrl(const QString &productGuid, bool fullsize) const
{
    return storeUrl(QStringLiteral("http://%1/hotel_%2/products/prod_%3_%4.jpg"), {currentHotelGuid(), productGuid, sizeWord(fullsize)});
}

QString ClientBase::categoryThumbnailUrl(const QString &categoryGuid, bool fullsize) const
{
    return storeUrl(QStringLiteral("http://%1/hotel_%2/categories/cat_%3_%4.jpg"), {currentHotelGuid(), categoryGuid, sizeWord(fullsize)});
}

QString ClientBase::parentKeyPictureUrl(const QString &parentKeyGuid, bool fullsize) const
{
    return storeUrl(QStringLiteral("http://%1/hotel_%2/parent_keys/parent_key_%3_%4.jpg"), {currentHotelGuid(), parentKeyGuid, sizeWord(fullsize)});
}

QString ClientBase::interCheckinPictureUrl(const QString &interventionGuid, bool fullsize) const
{
    return storeUrl(QStringLiteral("http://%1/hotel_%2/interventions/inter_%3_checkin_%4.jpg"), {currentHotelGuid(), interventionGuid, sizeWord(fullsize)});
}

QString ClientBase::interCheckoutPictureUrl(const QString &interventionGuid, bool fullsize) const
{
    return storeUrl(QStringLiteral("http://%1/hotel_%2/interventions/inter_%3_checkout_%4.jpg"), {currentHotelGuid(), interventionGuid, sizeWord(fullsize)});
}

QString ClientBase::parentInfoHomeAlarmPictureUrl(const QString &parentInfoGuid, bool fullsize) const
{
    return storeUrl(QStringLiteral("http://%1/hotel_%2/parent_alarms/parent_%3_alarm_%4.jpg"), {currentHotelGuid(), parentInfoGuid, sizeWord(fullsize)});
}

QString ClientBase::parentInfoHomeHintsPictureUrl(const QString &parentInfoGuid, bool fullsize) const
{
    return storeUrl(QStringLiteral("http://%1/hotel_%2/parent_hints/parent_%3_hints_%4.jpg"), {currentHotelGuid(), parentInfoGuid, sizeWord(fullsize)});
}

// ---- the cache ----

ImageCacheEntry *ClientBase::getCachedImage(const QString &url, bool lookupOnly)
{
    // Returns the cached entry for a URL, creating and configuring one on a miss unless lookupOnly
    // is set.
    if (url.isEmpty())
        return nullptr;
    // A hit advances the use clock so that this entry is the most recent one, which trimImageCache
    // never evicts.
    if (ImageCacheEntry *entry = m_cachedImages->keyIndex().value(url)) {
        entry->lastUse = ++m_imageUseClock;
        return entry;
    }
    if (lookupOnly)
        return nullptr;
    // The new entry receives the per-request timeout and byte ceiling from the setup before its
    // first sync.
    auto *entry = new ImageCacheEntry(url);
    entry->setTimeoutMs(m_setup.imageRequestTimeoutMs);
    entry->setMaxBytes(m_setup.imageMaxBytes);
    entry->lastUse = ++m_imageUseClock;
    // The observer holds a QPointer, so a cost change reported after this root is destroyed does
    // nothing. Otherwise it keeps the running byte total in step with the entry and trims at once.
    entry->setCostObserver([root = QPointer<ClientBase>(this)](qint64 change) {
        if (!root)
            return;
        root->m_imageCacheBytes += change;
        root->trimImageCache();
    });
    entry->sync();
    m_cachedImages->append(entry);
    // The entry's current cost is added before trimming. Because its lastUse equals the clock, the
    // trim that follows can evict other entries but never this one.
    m_imageCacheBytes += entry->costBytes();
    trimImageCache();
    return entry;
}

// Evicts the least recently used entries that are not shown until the cache fits within
// imageCacheMaxBytes.
void ClientBase::trimImageCache()
{
    // The running total never counts less than the cache holds (entries leave it only here or
    // all at once through the model's clear()): counted again only when it says too much.
    if (m_imageCacheBytes <= m_setup.imageCacheMaxBytes)
        return;
    // The running total is rebuilt from every entry's actual cost, so any drift is corrected
    // before anything is evicted.
    const QVector<ImageCacheEntry *> &entries = m_cachedImages->items();
    qint64 total = 0;
    for (const ImageCacheEntry *entry : entries)
        total += entry->costBytes();
    m_imageCacheBytes = total;
    if (total <= m_setup.imageCacheMaxBytes)
        return;
    // Entries that are shown, and the entry touched last (lastUse equal to the clock), are never
    // candidates. The cache can therefore stay over its cap when those entries alone exceed it.
    QVector<ImageCacheEntry *> unseen;
    for (ImageCacheEntry *entry : entries) {
        if (!entry->isShown() && entry->lastUse != m_imageUseClock)
            unseen.append(entry);
    }
    // Oldest use first. For example, with a cap of 100 and unshown entries A (40 bytes, use 1) and
    // B (50 bytes, use 3), plus a just-used C (30 bytes), the total is 120. Removing A leaves 80,
    // and the loop stops before B.
    std::sort(unseen.begin(), unseen.end(), [](const ImageCacheEntry *a, const ImageCacheEntry *b) { return a->lastUse < b->lastUse; });
    // One deferred deletion for all of them; asked for again, a URL gets a new entry and a fetch.
    ObjectListModel<ImageCacheEntry>::ReleaseScope release(m_cachedImages);
    for (ImageCacheEntry *entry : qAsConst(unseen)) {
        if (total <= m_setup.imageCacheMaxBytes)
            break;
        total -= entry->costBytes();
        m_cachedImages->remove(entry);
    }
    // After the loop the stored total matches what the cache still holds.
    m_imageCacheBytes = total;
}

// Each of these getters never runs in lookup-only mode, so a miss creates an entry and starts its
// fetch; an empty address from the builder returns nullptr.
ImageCacheEntry *ClientBase::getCachedHotelLogo(const QString &hotelGuid) { return getCachedImage(hotelLogoUrl(hotelGuid), false); }
ImageCacheEntry *ClientBase::getCachedHotelPicture(const QString &hotelGuid, int num) { return getCachedImage(hotelPictureUrl(hotelGuid, num), false); }
ImageCacheEntry *ClientBase::getCachedHotelSignature(const QString &hotelGuid) { return getCachedImage(hotelSignatureUrl(hotelGuid), false); }
ImageCacheEntry *ClientBase::getCachedParentSignature(const QString &parentGuid) { return getCachedImage(parentSignatureUrl(parentGuid), false); }
ImageCacheEntry *ClientBase::getCachedPetPhoto(const QString &petGuid) { return getCachedImage(petPhotoUrl(petGuid), false); }
ImageCacheEntry *ClientBase::getCachedContactPhoto(const QString &contactGuid) { return getCachedImage(contactPhotoUrl(contactGuid), false); }
ImageCacheEntry *ClientBase::getCachedUserAvatar(const QString &userGuid) { return getCachedImage(userAvatarUrl(userGuid), false); }
ImageCacheEntry *ClientBase::getCachedPetInfoPhoto(const QString &petInfoGuid) { return getCachedImage(petInfoPhotoUrl(petInfoGuid), false); }
ImageCacheEntry *ClientBase::getCachedRoomPreview(const QString &classGuid) { return getCachedImage(roomPreviewUrl(classGuid), false); }
ImageCacheEntry *ClientBase::getCachedProductThumbnail(const QString &productGuid, bool fullsize) { return getCachedImage(productThumbnailUrl(productGuid, fullsize), false); }
ImageCacheEntry *ClientBase::getCachedCategoryThumbnail(const QString &categoryGuid, bool fullsize) { return getCachedImage(categoryThumbnailUrl(categoryGuid, fullsize), false); }
ImageCacheEntry *ClientBase::getCachedParentKeyPicture(const QString &parentKeyGuid, bool fullsize) { return getCachedImage(parentKeyPictureUrl(parentKeyGuid, fullsize), false); }
ImageCacheEntry *ClientBase::getCachedInterCheckinPicture(const QString &interventionGuid, bool fullsize) { return getCachedImage(interCheckinPictureUrl(interventionGuid, fullsize), false); }
ImageCacheEntry *ClientBase::getCachedInterCheckoutPicture(const QString &interventionGuid, bool fullsize) { return getCachedImage(interCheckoutPictureUrl(interventionGuid, fullsize), false); }
ImageCacheEntry *ClientBase::getCachedParentInfoHomeAlarmPicture(const QString &parentInfoGuid, bool fullsize) { return getCachedImage(parentInfoHomeAlarmPictureUrl(parentInfoGuid, fullsize), false); }
ImageCacheEntry *ClientBase::getCachedParentInfoHomeHintsPicture(const QString &parentInfoGuid, bool fullsize) { return getCachedImage(parentInfoHomeHintsPictureUrl(parentInfoGuid, fullsize), false); }
ImageCacheEntry *ClientBase::getCachedHotelContractSignature(const QString &resaGuid) { return getCachedImage(hotelContractSignatureUrl(resaGuid), false); }
ImageCacheEntry *ClientBase::getCachedSitterContractSignature(const QString &contractGuid) { return getCachedImage(sitterContractSignatureUrl(contractGuid), false); }
ImageCacheEntry *ClientBase::getCachedTrainerContractSignature(const QString &tcGuid) { return getCachedImage(trainerContractSignatureUrl(tcGuid), false); }

// Maps an uploaded file type and slug to the store addresses it affects, then resets and syncs
// each cached entry at those addresses so views pick up the new picture. With lookupOnly set, only
// entries already cached are touched.
void ClientBase::refreshCachedImages(FileType::Type type, const QString &slug, bool lookupOnly)
{
    // Pictures kept in two sizes: an upload replaces both.
    using Sized = QString (ClientBase::*)(const QString &, bool) const;
    using Single = QString (ClientBase::*)(const QString &) const;
    // Gives the mini address first, then the full-size one, both for the same slug.
    auto both = [this, &slug](Sized builder) { return QStringList{(this->*builder)(slug, false), (this->*builder)(slug, true)}; };
    // The GUID is passed explicitly because some types address by the current hotel rather than by
    // the slug.
    auto one = [this](Single builder, const QString &guid) { return QStringList{(this->*builder)(guid)}; };

    QStringList urls;
    switch (type) {
    case FileType::PET_PHOTO: urls = one(&ClientBase::petPhotoUrl, slug); break;
    case FileType::PETINFO_PHOTO: urls = one(&ClientBase::petInfoPhotoUrl, slug); break;
    // The hotel logo and signature ignore the slug and always target the current hotel.
    case FileType::HOTEL_LOGO: urls = one(&ClientBase::hotelLogoUrl, currentHotelGuid()); break;
    // Here the slug carries the picture number. A non-numeric slug converts to 0, which gives an
    // empty address, so nothing is refreshed.
    case FileType::HOTEL_PICTURE: urls = QStringList{hotelPictureUrl(currentHotelGuid(), slug.toInt())}; break;
    case FileType::CLASS_PICTURE: urls = one(&ClientBase::roomPreviewUrl, slug); break;
    case FileType::USER_AVATAR: urls = one(&ClientBase::userAvatarUrl, slug); break;
    case FileType::PRODUCT_THUMBNAIL: urls = both(&ClientBase::productThumbnailUrl); break;
    case FileType::CATEGORY_THUMBNAIL: urls = both(&ClientBase::categoryThumbnailUrl); break;
    case FileType::PARENT_KEY_PICTURE: urls = both(&ClientBase::parentKeyPictureUrl); break;
    case FileType::PARENTINFO_HOME_ALARM_PICTURE: urls = both(&ClientBase::parentInfoHomeAlarmPictureUrl); break;
    case FileType::PARENTINFO_HOME_HINTS_PICTURE: urls = both(&ClientBase::parentInfoHomeHintsPictureUrl); break;
    case FileType::INTER_CHECKIN_PICTURE: urls = both(&ClientBase::interCheckinPictureUrl); break;
    case FileType::INTER_CHECKOUT_PICTURE: urls = both(&ClientBase::interCheckoutPictureUrl); break;
    case FileType::HOTEL_SIGNATURE: urls = one(&ClientBase::hotelSignatureUrl, currentHotelGuid()); break;
    case FileType::PARENT_SIGNATURE: urls = one(&ClientBase::parentSignatureUrl, slug); break;
    case FileType::HOTEL_CONTRACT_SIGNATURE: urls = one(&ClientBase::hotelContractSignatureUrl, slug); break;
    case FileType::SITTER_CONTRACT_SIGNATURE: urls = one(&ClientBase::sitterContractSignatureUrl, slug); break;
    case FileType::TRAINER_CONTRACT_SIGNATURE: urls = one(&ClientBase::trainerContractSignatureUrl, slug); break;
    // Unknown types produce no addresses, so the loop below does nothing.
    default: break;
    }
    // An empty address, or a lookup-only miss, returns nullptr and is skipped.
    for (const QString &url : qAsConst(urls)) {
        if (ImageCacheEntry *entry = getCachedImage(url, lookupOnly)) {
            entry->reset();
            entry->sync();
        }
    }
}

// Settles this connection's sent record for the picture, then refreshes the cache only when the
// server reports no error.
void ClientBase::onUploadFileReply(const Ombrel::Frame &frame, UploadQueue::Connection connection)
{
    // Only this client's own upload brings in pictures no view asked for yet; a reply to anyone
    // else's refreshes what the cache holds, as its event does.
    const bool ours = !m_uploads.takeSent(connection, UploadQueue::pictureOf(frame)).isNull();
    // Runs even on an error reply, because the sent record has already been taken out of the
    // queue.
    notePendingUploads();
    if (frame.errorCode() != ErrorCode::NONE)
        return;
    FileType::Type type = FileType::UNKNOWN;
    QString slug;
    readUploadPayload(frame, &type, &slug);
    // For this client's own upload, entries are created when missing; for any other reply, only
    // entries already cached are refreshed.
    refreshCachedImages(type, slug, !ours);
}

// Another client's upload is refreshed lookup-only, so it never creates entries or starts fetches
// for pictures that nothing here has asked for.
void ClientBase::onFileUploadedEvent(const Ombrel::Frame &frame)
{
    FileType::Type type = FileType::UNKNOWN;
    QString slug;
    readUploadPayload(frame, &type, &slug);
    refreshCachedImages(type, slug, true);
}

} // namespace Ombrel
