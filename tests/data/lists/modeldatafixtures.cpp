/*
 * Holds the out-of-line parts of the test fixtures. Each table constructor passes its name, its
 * display label and false to TableDef. The rest are the schema singleton, the definitions the
 * data-object macros need, and the two display methods.
 */
#include "modeldatafixtures.h"

namespace ModeldataFixtures {

OwnersTable::OwnersTable(QObject *parent)
    : TableDef(QStringLiteral("owners"), QStringLiteral("Propriétaires"), false, parent)
{
}

KidsTable::KidsTable(QObject *parent)
    : TableDef(QStringLiteral("kids"), QStringLiteral("Enfants"), false, parent)
{
}

ToysTable::ToysTable(QObject *parent)
    : TableDef(QStringLiteral("toys"), QStringLiteral("Jouets"), false, parent)
{
}

TagsTable::TagsTable(QObject *parent)
    : TableDef(QStringLiteral("tags"), QStringLiteral("Tags"), false, parent)
{
}

TestSchema *TestSchema::instance()
{
    // A function-local static, built on the first call and destroyed at program exit.
    static TestSchema schema;
    return &schema;
}

OMBREL_MODELDATA_DEFINITION(TagModeldata)
int ToyModeldata::alive = 0;

ToyModeldata::ToyModeldata(QObject *parent)
    : ModeldataBase(parent)
{
    // Paired with the decrement in the destructor, so alive counts the toys not yet destroyed.
    ++alive;
}

ToyModeldata::~ToyModeldata()
{
    --alive;
}

OMBREL_MODELDATA_DEFINITION(KidModeldata)
OMBREL_MODELDATA_DEFINITION(OwnerModeldataLite)
OMBREL_MODELDATA_DEFINITION(OwnerModeldataFull)
OMBREL_MODELDATA_DEFINITION(OwnerModeldataRelabelled)

QString OwnerModeldataLite::getGenericDisplay() const
{
    // Reads loaded values: a label of A with a count of 3 gives A (3).
    return QStringLiteral("%1 (%2)").arg(label.oldValue(), QString::number(count.oldValue()));
}

QString OwnerModeldataFull::summary() const
{
    return QStringLiteral("%1 / %2").arg(label.oldValue(), note.oldValue());
}

} // namespace ModeldataFixtures

namespace SchemaFixtures {

OMBREL_MODELDATA_DEFINITION(TagLikeModeldata)
OMBREL_MODELDATA_DEFINITION(DocTagLikeModeldata)
OMBREL_MODELDATA_DEFINITION(DocLikeModeldata)

} // namespace SchemaFixtures
