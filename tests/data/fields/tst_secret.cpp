/*
 * Checks how secret columns encode their text: encodeSecret turns clear text into the Base64 of
 * its scrambled UTF-8 bytes, and SecretWrapper::decodeSecret turns that back into clear text.
 * SecretField and SecretWrapper keep the encoded form for JSON and give the clear text to readers.
 * The data-driven round trip sends each sample through both calls and through a field and wrapper
 * pair. The other slots pin down the exact wire form, the cut at a zero character, Base64 parsing
 * that skips foreign characters, empty and non-text input, and the clear text a property write
 * sees.
 */
#include "core/scrambler.h"
#include "data/fields/secretfield.h"

#include <QRegularExpression>
#include <QtTest>

#include <memory>

using namespace Ombrel;

class TestSecret : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void encodedFormIsTheWireForm();
    void zeroCharacterCuts();
    void lenientBase64();
    void emptyAndAbsent();
    void fieldConversionsNormalise();
    void qmlSeesTheClearText();
};

void TestSecret::roundTrip_data()
{
    QTest::addColumn<QString>("clear");
    QTest::newRow("ascii") << "hunter2";
    QTest::newRow("accents") << QStringLiteral("mot de passe \u00e9t\u00e9 \u2019");
    QTest::newRow("astral") << QStringLiteral("\U0001F436 chien");
    QTest::newRow("one byte") << "x";
    // Builds the 95 characters from space up to the one before DEL, so every printable ASCII byte
    // goes through the scrambler once.
    QTest::newRow("all printable ASCII") << [] {
        QString text;
        for (char c = 0x20; c < 0x7f; ++c)
            text += QLatin1Char(c);
        return text;
    }();
}

void TestSecret::roundTrip()
{
    QFETCH(QString, clear);
    const QString encoded = encodeSecret(clear);
    QCOMPARE(SecretWrapper::decodeSecret(encoded), clear);
    // The encoded text may hold only Base64 alphabet characters, with padding at the end only, so
    // it reads the same as Latin-1 and as UTF-8; the next check confirms this.
    QVERIFY(QRegularExpression(QStringLiteral("^[A-Za-z0-9+/]+=*$")).match(encoded).hasMatch());
    QCOMPARE(QString::fromUtf8(encoded.toUtf8()), QString::fromLatin1(encoded.toLatin1()));

    SecretField field(QStringLiteral("user_pwd"), DataFlag::NORMAL, QString(), QString(), nullptr);
    SecretWrapper wrapper(&field, nullptr);
    // A row holding the encoded form gives a wrapper whose old value is the clear text but whose
    // JSON is still the encoded form, so rows travel encoded while readers see clear text.
    wrapper.update(QJsonObject { { "user_pwd", encoded } });
    QCOMPARE(wrapper.oldValue(), clear);
    QCOMPARE(wrapper.toJson(), QJsonValue(encoded));
    // The field's text parser gives back the same encoded form.
    QCOMPARE(field.textToJson(encoded), QJsonValue(encoded));
}

void TestSecret::encodedFormIsTheWireForm()
{
    const QString clear = QStringLiteral("s\u00e9same");
    // The accented character has different UTF-8 and Latin-1 bytes, so this fixes the order: UTF-8
    // first, then scrambling, then Base64.
    const QByteArray expected = scrambleBytes(clear.toUtf8()).toBase64();
    QCOMPARE(encodeSecret(clear), QString::fromLatin1(expected));
}

void TestSecret::zeroCharacterCuts()
{
    const QString clear = QStringLiteral("abc") + QChar(0) + QStringLiteral("def");
    // Decoding stops at the first zero character, so the text after it is lost; a text that starts
    // with a zero decodes to an empty string.
    QCOMPARE(SecretWrapper::decodeSecret(encodeSecret(clear)), QStringLiteral("abc"));
    QCOMPARE(SecretWrapper::decodeSecret(encodeSecret(QString(QChar(0)))), QString());
}

void TestSecret::lenientBase64()
{
    const QString encoded = encodeSecret(QStringLiteral("lenient"));
    QString noisy;
    // Each Base64 character is followed by a space, a newline and an asterisk, none of them in the
    // alphabet; for example "bG" becomes "b \n*G \n*".
    for (const QChar c : encoded)
        noisy += c + QStringLiteral(" \n*");
    QCOMPARE(SecretWrapper::decodeSecret(noisy), QStringLiteral("lenient"));
    // The parser decodes what the alphabet characters give and encodes that again.
    SecretField field(QStringLiteral("p"), DataFlag::NORMAL, QString(), QString(), nullptr);
    QCOMPARE(field.textToJson(noisy), QJsonValue(encoded));
    // Characters beyond Latin-1 are not in the alphabet either.
    QCOMPARE(SecretWrapper::decodeSecret(QStringLiteral("\u2019") + encoded), QStringLiteral("lenient"));
}

void TestSecret::emptyAndAbsent()
{
    // Empty input encodes to an empty result, whether it is a null or an empty string.
    QCOMPARE(encodeSecret(QString()), QString());
    QCOMPARE(encodeSecret(QStringLiteral("")), QString());
    QVERIFY(SecretWrapper::decodeSecret(QString()).isEmpty());

    SecretField field(QStringLiteral("pwd"), DataFlag::NORMAL, QString(), QString(), nullptr);
    SecretWrapper wrapper(&field, nullptr);
    wrapper.update(QJsonObject { { "pwd", encodeSecret(QStringLiteral("x")) } });
    // A row without the column empties the old value. A number in place of text also leaves it
    // empty, and the wrapper is then default and serialises to an empty string, not undefined.
    wrapper.update(QJsonObject());
    QVERIFY(wrapper.oldValue().isEmpty());
    wrapper.update(QJsonObject { { "pwd", 12 } });
    QVERIFY(wrapper.oldValue().isEmpty());
    QVERIFY(wrapper.isDefault());
    QCOMPARE(wrapper.toJson(), QJsonValue(""));
    QCOMPARE(field.defaultJsonValue(), QJsonValue(""));
}

void TestSecret::fieldConversionsNormalise()
{
    SecretField field(QStringLiteral("pwd"), DataFlag::NORMAL, QString(), QString(), nullptr);
    const QString encoded = encodeSecret(QStringLiteral("abc"));
    QCOMPARE(field.variantToJson(QVariant(encoded)), QJsonValue(encoded));
    // A variant gives undefined when its text is empty or decodes to nothing; a JSON value that is
    // not text becomes an empty string variant.
    QVERIFY(field.variantToJson(QVariant(QString())).isUndefined());
    QVERIFY(field.variantToJson(QVariant(QStringLiteral("***"))).isUndefined()); // decodes to nothing
    QCOMPARE(field.jsonToVariant(QJsonValue(encoded)), QVariant(encoded));
    QCOMPARE(field.jsonToVariant(QJsonValue(3)), QVariant(QString()));
}

void TestSecret::qmlSeesTheClearText()
{
    SecretField field(QStringLiteral("pwd"), DataFlag::NORMAL, QString(), QString(), nullptr);
    // Through its newValue property the wrapper takes and returns clear text, while toJson gives
    // the encoded form; the write counts as a change against the empty old value.
    std::unique_ptr<WrapperDef> wrapper(field.createWrapper(nullptr));
    QVERIFY(wrapper->setProperty("newValue", QStringLiteral("clair")));
    QCOMPARE(wrapper->property("newValue").toString(), QStringLiteral("clair"));
    QCOMPARE(wrapper->toJson(), QJsonValue(encodeSecret(QStringLiteral("clair"))));
    QVERIFY(wrapper->hasChanged());
}

QTEST_GUILESS_MAIN(TestSecret)
#include "tst_secret.moc"
