#include "componentfixtures.h"

#include "client/clientbase.h"
#include "data/fields/fields.h"
#include "qml/theme.h"

#include <QDesktopServices>
#include <QJsonObject>
#include <QQmlEngine>

namespace {

// The client root as the components see it: only the kind of application matters to them.
class FixtureClient : public Ombrel::ClientBase
{
public:
    explicit FixtureClient(bool mobile)
        : ClientBase(mobile ? Application::OMBREL_APP : Application::OMBREL_PMS)
    {
    }
};

using FieldMaker = Ombrel::FieldDef *(*)(Ombrel::TableDef *table);

template <typename F>
Ombrel::FieldDef *makeFixtureField(Ombrel::TableDef *table)
{
    return new F(QStringLiteral("value"), DataFlag::NORMAL, QString(), QString(), table);
}

// The column types the component tests bind, by the name of their wrapper class.
const QHash<QString, FieldMaker> &fixtureFieldMakers()
{
    static const QHash<QString, FieldMaker> makers {
        { QStringLiteral("BooleanWrapper"), &makeFixtureField<Ombrel::BooleanField> },
        { QStringLiteral("IntegerWrapper"), &makeFixtureField<Ombrel::IntegerField> },
        { QStringLiteral("DecimalWrapper"), &makeFixtureField<Ombrel::DecimalField> },
        { QStringLiteral("PriceWrapper"), &makeFixtureField<Ombrel::PriceField> },
        { QStringLiteral("WeightWrapper"), &makeFixtureField<Ombrel::WeightField> },
        { QStringLiteral("PercentWrapper"), &makeFixtureField<Ombrel::PercentField> },
        { QStringLiteral("StringWrapper"), &makeFixtureField<Ombrel::StringField> },
        { QStringLiteral("EmailWrapper"), &makeFixtureField<Ombrel::EmailField> },
        { QStringLiteral("PhoneWrapper"), &makeFixtureField<Ombrel::PhoneField> },
        { QStringLiteral("TextBlkWrapper"), &makeFixtureField<Ombrel::TextBlkField> },
        { QStringLiteral("DateWrapper"), &makeFixtureField<Ombrel::DateField> },
        { QStringLiteral("CountryWrapper"), &makeFixtureField<Ombrel::CountryField> },
        { QStringLiteral("AnimalWrapper"), &makeFixtureField<Ombrel::AnimalField> },
        { QStringLiteral("GenderWrapper"), &makeFixtureField<Ombrel::GenderField> },
    };
    return makers;
}

// Every scheme a component opens; each is answered by the fixtures during a run.
const char *const capturedUrlSchemes[] = { "mailto", "tel", "https", "http", "file", "geo", "maps" };

} // namespace

ComponentFixtures::ComponentFixtures(QObject *parent)
    : QObject(parent)
    , m_table(QStringLiteral("fixtures"), QString(), false, this)
{
}

ComponentFixtures::~ComponentFixtures()
{
    for (const QString &scheme : qAsConst(m_capturedSchemes))
        QDesktopServices::unsetUrlHandler(scheme);
}

QObject *ComponentFixtures::booleanWrapper()
{
    return wrapper(QStringLiteral("BooleanWrapper"));
}

QObject *ComponentFixtures::wrapper(const QString &className)
{
    Ombrel::FieldDef *field = fieldFor(className);
    if (!field)
        return nullptr;
    QObject *created = field->createWrapper(nullptr);
    QQmlEngine::setObjectOwnership(created, QQmlEngine::JavaScriptOwnership);
    return created;
}

QObject *ComponentFixtures::loadedWrapper(const QString &className, const QJsonValue &json)
{
    auto *created = qobject_cast<Ombrel::WrapperDef *>(wrapper(className));
    if (created)
        created->update(QJsonObject { { QStringLiteral("value"), json } });
    return created;
}

QString ComponentFixtures::galleryPicturePath() const
{
    return qEnvironmentVariable("OMBREL_GALLERY_PICTURE");
}

void ComponentFixtures::clearOpenedUrls()
{
    if (m_openedUrls.isEmpty())
        return;
    m_openedUrls.clear();
    emit openedUrlsChanged(m_openedUrls);
}

void ComponentFixtures::useClient(bool mobile)
{
    auto client = std::make_unique<FixtureClient>(mobile);
    Ombrel::Theme::instance()->setClientBase(client.get());
    m_client = std::move(client);
}

void ComponentFixtures::clearClient()
{
    Ombrel::Theme::instance()->setClientBase(nullptr);
    m_client.reset();
}

void ComponentFixtures::captureDesktopUrls()
{
    for (const char *scheme : capturedUrlSchemes) {
        const QString name = QString::fromLatin1(scheme);
        QDesktopServices::setUrlHandler(name, this, "openUrl");
        m_capturedSchemes.append(name);
    }
}

void ComponentFixtures::openUrl(const QUrl &url)
{
    // Kept fully encoded, so that a test sees exactly where the address text went.
    m_openedUrls.append(url.toString(QUrl::FullyEncoded));
    emit openedUrlsChanged(m_openedUrls);
}

Ombrel::FieldDef *ComponentFixtures::fieldFor(const QString &className)
{
    if (Ombrel::FieldDef *known = m_fields.value(className))
        return known;
    const FieldMaker make = fixtureFieldMakers().value(className);
    if (!make)
        return nullptr;
    Ombrel::FieldDef *field = make(&m_table);
    m_fields.insert(className, field);
    return field;
}
