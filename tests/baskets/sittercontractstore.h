#pragma once
// A stand-in for the server's store of sitter contracts, written from what the request carries and
// nothing of the basket's code: a request applied to the row held gives the row the contract
// reopens from. What it may do is what the request allows:
// - a contract service named by "contractserv_guid" keeps its stored columns and takes the base
//   price and the pets sent;
// - an empty "contractserv_guid" makes a new service (one per service, pets and base price sent),
//   priced from today's catalogue but for the base price sent, included in the visit when the
//   contract's category includes the service;
// - "contract_pets" is stored as sent, each pet with the kind of its record;
// - "contract_options" is stored as sent: the contract has one option list for every visit;
// - a visit is its date and requested slot: one held keeps its row (its check-out included), one
//   new is added, one no task names goes.
// It also prices a row as the contract charges it: each visit at the category's price for the
// contract's pets, each task at its service's base price (unless included in the visit) and
// supplement for the service's pets, and each option at its price times its coefficient, at every
// visit when it is repeated, else once; the rows used here carry no discount or rebate.

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <QtGlobal>

#include <numeric>

namespace SitterFixture {

class ContractStore
{
public:
    // Today's catalogue as JSON rows: services, pet records, visit categories and the links of a
    // category to the services it includes.
    ContractStore(const char *services, const char *pets, const char *categories, const char *links = "[]")
    {
        for (const QJsonValue &row : QJsonDocument::fromJson(services).array())
            m_services.insert(row[QStringLiteral("service_guid")].toString(), row.toObject());
        for (const QJsonValue &row : QJsonDocument::fromJson(pets).array())
            m_pets.insert(row[QStringLiteral("petinfo_guid")].toString(), row.toObject());
        for (const QJsonValue &row : QJsonDocument::fromJson(categories).array())
            m_categories.insert(row[QStringLiteral("visitcat_guid")].toString(), row.toObject());
        for (const QJsonValue &row : QJsonDocument::fromJson(links).array())
            m_links.insert(row[QStringLiteral("visitserv_visitcat")].toString() + QLatin1Char('|')
                           + row[QStringLiteral("visitserv_service")].toString());
    }

    // What a request asked that the store cannot do, one line each, since the last save.
    const QStringList &faults() const { return m_faults; }

    // The row after the request; `stored` is the row held, empty for a contract made by it.
    QJsonObject save(const QJsonObject &stored, const QJsonObject &payload)
    {
        m_faults.clear();
        QJsonObject row = stored.isEmpty() ? newContract(payload) : stored;
        row.insert(QStringLiteral("contract_pets"), pets(stored, payload));
        row.insert(QStringLiteral("contract_options"), options(payload));

        QHash<QString, QJsonObject> storedServices;
        for (const QJsonValue &service : stored[QStringLiteral("contract_services")].toArray())
            storedServices.insert(service[QStringLiteral("contractserv_guid")].toString(), service.toObject());
        QHash<QString, QJsonObject> storedVisits;
        for (const QJsonValue &visit : stored[QStringLiteral("interventions")].toArray())
            storedVisits.insert(slotOf(visit.toObject()), visit.toObject());

        QStringList serviceOrder;
        QHash<QString, QJsonObject> services;
        QHash<QString, QString> newServiceOfKey;
        QStringList visitOrder;
        QHash<QString, QJsonObject> visits;
        QJsonArray tasks;
        for (const QJsonValue &value : payload[QStringLiteral("intervention_tasks")].toArray()) {
            const QJsonObject task = value.toObject();
            const QString serviceGuid = serviceOf(task, row, storedServices, newServiceOfKey, services, serviceOrder);
            const QString slot = slotOf(task);
            if (!visits.contains(slot)) {
                QJsonObject visit = storedVisits.value(slot);
                if (visit.isEmpty()) {
                    visit = QJsonObject{{QStringLiteral("inter_guid"), QStringLiteral("i-new-%1").arg(++m_newVisits)},
                                        {QStringLiteral("inter_date"), task[QStringLiteral("inter_date")]},
                                        {QStringLiteral("inter_requested_begin_time"),
                                         task[QStringLiteral("inter_requested_begin_time")]},
                                        {QStringLiteral("inter_requested_end_time"),
                                         task[QStringLiteral("inter_requested_end_time")]}};
                }
                visits.insert(slot, visit);
                visitOrder << slot;
            }
            tasks.append(QJsonObject{{QStringLiteral("intertask_guid"), QStringLiteral("t-%1").arg(tasks.size() + 1)},
                                     {QStringLiteral("intertask_inter"), visits.value(slot)[QStringLiteral("inter_guid")]},
                                     {QStringLiteral("intertask_contractserv"), serviceGuid}});
        }
        for (auto held = storedVisits.cbegin(); held != storedVisits.cend(); ++held) {
            if (carriedOut(held.value()) && !visits.contains(held.key()))
                m_faults << QStringLiteral("visit carried out left out: %1").arg(held.key());
        }

        QJsonArray serviceRows;
        for (const QString &guid : qAsConst(serviceOrder))
            serviceRows.append(services.value(guid));
        QJsonArray visitRows;
        for (const QString &slot : qAsConst(visitOrder))
            visitRows.append(visits.value(slot));
        row.insert(QStringLiteral("contract_services"), serviceRows);
        row.insert(QStringLiteral("interventions"), visitRows);
        row.insert(QStringLiteral("intervention_tasks"), tasks);
        return row;
    }

    // What the contract charges for each visit ("yyyy-MM-dd hh:mm"), in cents, and for the options
    // charged once (under the empty key).
    static QMap<QString, qint64> charges(const QJsonObject &row, bool carriedOutOnly = false)
    {
        QHash<QString, QString> kinds;
        for (const QJsonValue &pet : row[QStringLiteral("contract_pets")].toArray())
            kinds.insert(pet[QStringLiteral("contractpet_pet")].toString(), pet[QStringLiteral("contractpet_type")].toString());
        const Counts contractCounts = count(kinds, QJsonArray::fromStringList(kinds.keys()));
        QHash<QString, QJsonObject> services;
        for (const QJsonValue &service : row[QStringLiteral("contract_services")].toArray())
            services.insert(service[QStringLiteral("contractserv_guid")].toString(), service.toObject());
        QMap<QString, qint64> charged;
        QHash<QString, QString> slotOfVisit;
        for (const QJsonValue &value : row[QStringLiteral("interventions")].toArray()) {
            const QJsonObject visit = value.toObject();
            if (carriedOutOnly && !carriedOut(visit))
                continue;
            const QString slot = slotOf(visit);
            slotOfVisit.insert(visit[QStringLiteral("inter_guid")].toString(), slot);
            charged[slot] = cents(row[QStringLiteral("contract_visit_base_price")])
                            + supplement(row, QStringLiteral("contract_visit_"), contractCounts);
        }
        for (const QJsonValue &value : row[QStringLiteral("intervention_tasks")].toArray()) {
            const QString slot = slotOfVisit.value(value[QStringLiteral("intertask_inter")].toString());
            const QJsonObject service = services.value(value[QStringLiteral("intertask_contractserv")].toString());
            if (slot.isEmpty() || service.isEmpty())
                continue;
            if (!service[QStringLiteral("contractserv_included_in_visit")].toBool())
                charged[slot] += cents(service[QStringLiteral("contractserv_base_price")]);
            charged[slot] += supplement(service, QStringLiteral("contractserv_"),
                                        count(kinds, service[QStringLiteral("contractserv_pets")].toArray()));
        }
        for (const QJsonValue &option : row[QStringLiteral("contract_options")].toArray()) {
            const qint64 amount = qRound64(cents(option[QStringLiteral("contractopt_price")])
                                           * option[QStringLiteral("contractopt_coef")].toDouble(1));
            if (!option[QStringLiteral("contractopt_repeat")].toBool()) {
                if (!carriedOutOnly)
                    charged[QString()] += amount;
                continue;
            }
            for (const QString &slot : slotOfVisit)
                charged[slot] += amount;
        }
        return charged;
    }

    static qint64 total(const QJsonObject &row)
    {
        const QMap<QString, qint64> perVisit = charges(row);
        return std::accumulate(perVisit.cbegin(), perVisit.cend(), qint64(0));
    }

private:
    struct Counts
    {
        qint64 all = 0;
        QHash<QString, qint64> perKind;
    };

    static bool carriedOut(const QJsonObject &visit)
    {
        return !visit[QStringLiteral("inter_checkout_datetime")].toString().isEmpty();
    }

    static QString slotOf(const QJsonObject &row)
    {
        return row[QStringLiteral("inter_date")].toString() + QLatin1Char(' ')
               + row[QStringLiteral("inter_requested_begin_time")].toString();
    }

    static qint64 cents(const QJsonValue &amount) { return qRound64(amount.toDouble() * 100); }

    // Pets of the four kinds, each element counted once per occurrence.
    static Counts count(const QHash<QString, QString> &kinds, const QJsonArray &pets)
    {
        Counts counts;
        for (const QJsonValue &pet : pets) {
            const QString kind = kinds.value(pet.toString());
            if (kind == QLatin1String("DOG") || kind == QLatin1String("CAT") || kind == QLatin1String("HORSE")
                || kind == QLatin1String("OTHER")) {
                ++counts.all;
                ++counts.perKind[kind];
            }
        }
        return counts;
    }

    // The supplement of a priced row whose columns start with `prefix`.
    static qint64 supplement(const QJsonObject &row, const QString &prefix, const Counts &counts)
    {
        const auto beyond = [&](qint64 count, const QString &kind) {
            const qint64 included = row[prefix + QStringLiteral("incl_") + kind].toInt();
            return count > included ? (count - included) * cents(row[prefix + QStringLiteral("suppl_") + kind]) : 0;
        };
        if (row[prefix + QStringLiteral("use_common")].toBool())
            return beyond(counts.all, QStringLiteral("all"));
        return beyond(counts.perKind.value(QStringLiteral("DOG")), QStringLiteral("dog"))
               + beyond(counts.perKind.value(QStringLiteral("CAT")), QStringLiteral("cat"))
               + beyond(counts.perKind.value(QStringLiteral("HORSE")), QStringLiteral("horse"))
               + beyond(counts.perKind.value(QStringLiteral("OTHER")), QStringLiteral("other"));
    }

    static const QStringList &pricedSuffixes()
    {
        static const QStringList suffixes{"use_common", "incl_all",  "incl_dog",  "incl_cat",   "incl_horse", "incl_other",
                                          "suppl_all",  "suppl_dog", "suppl_cat", "suppl_horse", "suppl_other"};
        return suffixes;
    }

    // A contract made by the request copies its category's prices.
    QJsonObject newContract(const QJsonObject &payload) const
    {
        const QString categoryGuid = payload[QStringLiteral("contract_visit_guid")].toString();
        const QJsonObject category = m_categories.value(categoryGuid);
        QJsonObject row{{QStringLiteral("contract_guid"), QStringLiteral("k-new")},
                        {QStringLiteral("contract_parent"), payload[QStringLiteral("contract_parent")]},
                        {QStringLiteral("contract_visit_guid"), categoryGuid},
                        {QStringLiteral("contract_visit_title"), category[QStringLiteral("visitcat_title")]},
                        {QStringLiteral("contract_visit_base_price"), category[QStringLiteral("visitcat_base_price")]}};
        for (const QString &suffix : pricedSuffixes())
            row.insert(QStringLiteral("contract_visit_") + suffix, category[QStringLiteral("visitcat_") + suffix]);
        return row;
    }

    QJsonArray pets(const QJsonObject &stored, const QJsonObject &payload)
    {
        QHash<QString, QJsonObject> held;
        for (const QJsonValue &pet : stored[QStringLiteral("contract_pets")].toArray())
            held.insert(pet[QStringLiteral("contractpet_pet")].toString(), pet.toObject());
        QJsonArray rows;
        for (const QJsonValue &value : payload[QStringLiteral("contract_pets")].toArray()) {
            const QString guid = value.toString();
            QJsonObject pet = held.value(guid);
            if (pet.isEmpty()) {
                const QJsonObject record = m_pets.value(guid);
                if (record.isEmpty())
                    m_faults << QStringLiteral("unknown pet %1").arg(guid);
                QString kind = record[QStringLiteral("petinfo_type")].toString();
                if (kind.isEmpty() || kind == QLatin1String("UNKNOWN"))
                    kind = record[QStringLiteral("pet_type")].toString();
                pet = QJsonObject{{QStringLiteral("contractpet_guid"), QStringLiteral("cp-") + guid},
                                  {QStringLiteral("contractpet_pet"), guid},
                                  {QStringLiteral("contractpet_type"), kind},
                                  {QStringLiteral("petinfo_name"), record[QStringLiteral("petinfo_name")]}};
            }
            rows.append(pet);
        }
        return rows;
    }

    QJsonArray options(const QJsonObject &payload)
    {
        QJsonArray rows;
        for (const QJsonValue &value : payload[QStringLiteral("contract_options")].toArray()) {
            QJsonObject option = value.toObject();
            option.insert(QStringLiteral("contractopt_guid"), QStringLiteral("co-%1").arg(++m_newOptions));
            rows.append(option);
        }
        return rows;
    }

    // The contract service a task is stored under, the service row made or updated.
    QString serviceOf(const QJsonObject &task, const QJsonObject &row, const QHash<QString, QJsonObject> &storedServices,
                      QHash<QString, QString> &newServiceOfKey, QHash<QString, QJsonObject> &services,
                      QStringList &order)
    {
        const QString guid = task[QStringLiteral("contractserv_guid")].toString();
        const QString service = task[QStringLiteral("contractserv_service")].toString();
        const QJsonValue basePrice = task[QStringLiteral("contractserv_base_price")];
        const QJsonValue pets = task[QStringLiteral("contractserv_pets")];
        if (!guid.isEmpty()) {
            QJsonObject stored = storedServices.value(guid);
            if (stored.isEmpty()) {
                m_faults << QStringLiteral("unknown contract service %1").arg(guid);
                return guid;
            }
            if (stored[QStringLiteral("contractserv_service")].toString() != service)
                m_faults << QStringLiteral("%1 sent for another service").arg(guid);
            stored.insert(QStringLiteral("contractserv_base_price"), basePrice);
            stored.insert(QStringLiteral("contractserv_pets"), pets);
            if (!services.contains(guid)) {
                services.insert(guid, stored);
                order << guid;
            } else if (services.value(guid) != stored) {
                m_faults << QStringLiteral("%1 sent with two prices or pet lists").arg(guid);
            }
            return guid;
        }
        const QString key = QStringLiteral("%1|%2|%3").arg(
            service, QString::number(basePrice.toDouble()),
            QString::fromUtf8(QJsonDocument(pets.toArray()).toJson(QJsonDocument::Compact)));
        if (newServiceOfKey.contains(key))
            return newServiceOfKey.value(key);
        const QJsonObject catalogued = m_services.value(service);
        if (catalogued.isEmpty())
            m_faults << QStringLiteral("new service of %1, which the catalogue lacks").arg(service);
        const QString made = QStringLiteral("cs-new-%1").arg(++m_newServices);
        QJsonObject created{
            {QStringLiteral("contractserv_guid"), made},
            {QStringLiteral("contractserv_service"), service},
            {QStringLiteral("service_category"), catalogued[QStringLiteral("service_category")]},
            {QStringLiteral("contractserv_title"), catalogued[QStringLiteral("service_title")]},
            {QStringLiteral("contractserv_pets"), pets},
            {QStringLiteral("contractserv_base_price"), basePrice},
            {QStringLiteral("contractserv_included_in_visit"),
             m_links.contains(row[QStringLiteral("contract_visit_guid")].toString() + QLatin1Char('|') + service)}};
        for (const QString &suffix : pricedSuffixes())
            created.insert(QStringLiteral("contractserv_") + suffix, catalogued[QStringLiteral("service_") + suffix]);
        services.insert(made, created);
        order << made;
        newServiceOfKey.insert(key, made);
        return made;
    }

    QHash<QString, QJsonObject> m_services;
    QHash<QString, QJsonObject> m_pets;
    QHash<QString, QJsonObject> m_categories;
    QSet<QString> m_links;
    QStringList m_faults;
    int m_newServices = 0;
    int m_newVisits = 0;
    int m_newOptions = 0;
};

} // namespace SitterFixture
