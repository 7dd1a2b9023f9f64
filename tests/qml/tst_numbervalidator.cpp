/*
 * Table-driven checks of NumberValidator, a QDoubleValidator subclass: validate() is fed text with
 * range bounds and a decimal count and must return Acceptable or Intermediate, number() must turn
 * typed or pasted text into a double, and a default-built validator must keep the C locale with
 * standard notation. Each validate() row also confirms that the text is handed back unchanged, so
 * the field keeps what was typed while a red frame marks an Intermediate value. number() gives 0
 * wherever validate() would find no number.
 */
#include "qml/numbervalidator.h"

#include <QtTest>

using namespace Ombrel;

class TestNumberValidator : public QObject
{
    Q_OBJECT

private slots:
    void validate_data();
    void validate();
    void number_data();
    void number();
    void keepsCLocaleWhateverTheSystem();
};

void TestNumberValidator::validate_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<double>("top");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("expected");

    // Infinite bounds put no limit on the value, so a row using -none and none tests only the
    // shape of the text.
    const double none = std::numeric_limits<double>::infinity();
    const int anyDecimals = 1000; // QDoubleValidator's own default
    const int acceptable = QValidator::Acceptable;
    const int intermediate = QValidator::Intermediate;
    QTest::newRow("two commas") << "1,2,3" << -none << none << anyDecimals << intermediate;
    QTest::newRow("comma and point") << "1,2.3" << -none << none << anyDecimals << intermediate;
    QTest::newRow("exponent") << "1e5" << -none << none << anyDecimals << intermediate;
    QTest::newRow("letters") << "abc" << -none << none << anyDecimals << intermediate;
    // With 1000 decimals a trailing comma is still a number (12), but with 0 decimals the same
    // text is Intermediate.
    QTest::newRow("trailing comma") << "12," << -none << none << anyDecimals << acceptable;
    QTest::newRow("lone minus") << "-" << -none << none << anyDecimals << intermediate;
    QTest::newRow("minus below a bottom of 0") << "-1" << 0.0 << none << anyDecimals << intermediate;

    // An empty box holds 0: acceptable only where 0 is.
    QTest::newRow("empty, unbounded") << "" << -none << none << anyDecimals << acceptable;
    QTest::newRow("empty, 0 at the bottom") << "" << 0.0 << 10.0 << anyDecimals << acceptable;
    QTest::newRow("empty, bottom above 0") << "" << 1.0 << 10.0 << anyDecimals << intermediate;
    QTest::newRow("empty, top below 0") << "" << -10.0 << -1.0 << anyDecimals << intermediate;
    QTest::newRow("blanks only") << "  " << -none << none << anyDecimals << intermediate;

    // No decimals: no separator at all, with or without digits after it. The text stays (red)
    // instead of being dropped, which would join "1,5" into 15.
    QTest::newRow("integer, comma") << "1,5" << -none << none << 0 << intermediate;
    QTest::newRow("integer, point") << "2.5" << -none << none << 0 << intermediate;
    QTest::newRow("integer, trailing comma") << "1," << -none << none << 0 << intermediate;
    QTest::newRow("integer, 12,0") << "12,0" << -none << none << 0 << intermediate;
    QTest::newRow("integer, whole") << "15" << -none << none << 0 << acceptable;

    // Decimals beyond the box's number are not acceptable either.
    QTest::newRow("price, two decimals") << "19,99" << -none << none << 2 << acceptable;
    QTest::newRow("price, three decimals") << "19,999" << -none << none << 2 << intermediate;
    QTest::newRow("price, point, three decimals") << "19.999" << -none << none << 2 << intermediate;
    // A point followed by a comma counts as two separators, the same as "1,2.3", not as thousands
    // grouping.
    QTest::newRow("price, point for thousands") << "1.000,50" << -none << none << 2 << intermediate;

    // Out of range: not acceptable, so never written, but kept on screen.
    QTest::newRow("above the top") << "12" << 1.0 << 10.0 << 0 << intermediate;
    QTest::newRow("far above the top") << "123" << 1.0 << 10.0 << 0 << intermediate;
    QTest::newRow("price above the top") << "150" << -none << 100.0 << 2 << intermediate;
    // 2500000000 is above a top of 2147483647; the next row shows that the top value itself is
    // accepted.
    QTest::newRow("beyond the int range") << "2500000000" << 0.0 << 2147483647.0 << 0 << intermediate;
    QTest::newRow("at the int range") << "2147483647" << 0.0 << 2147483647.0 << 0 << acceptable;

    // Pasted as French and spreadsheets write amounts.
    QTest::newRow("typographic minus") << QStringLiteral("\u221212,5") << -none << none << 2 << acceptable;
    QTest::newRow("typographic minus below 0") << QStringLiteral("\u22121") << 0.0 << none << 2 << intermediate;
    // Blank, no-break space and narrow no-break space all group thousands, but only in groups of
    // exactly three digits after a first group of one to three.
    QTest::newRow("grouped with a blank") << "1 234,56" << -none << none << 2 << acceptable;
    QTest::newRow("grouped with a no-break space") << QStringLiteral("1\u00A0234,56") << -none << none << 2 << acceptable;
    QTest::newRow("grouped with a narrow no-break space") << QStringLiteral("1\u202F234\u202F567") << -none << none << 2 << acceptable;
    QTest::newRow("copied cell") << "12,5\n" << -none << none << 2 << acceptable;
    QTest::newRow("blanks around") << " 12,5 " << -none << none << 2 << acceptable;
    QTest::newRow("negative grouped") << "-1 234" << -none << none << 0 << acceptable;
    QTest::newRow("currency sign") << QStringLiteral("12,50 \u20AC") << -none << none << 2 << intermediate;
    // "12 34" ends in a group of two and "1234 567" starts with a group of four, so both rows
    // below break the grouping rule.
    QTest::newRow("group of two") << "12 34" << -none << none << 2 << intermediate;
    QTest::newRow("group being typed") << "1 2" << -none << none << 2 << intermediate;
    QTest::newRow("first group of four") << "1234 567" << -none << none << 2 << intermediate;
    QTest::newRow("two blanks") << "1  234" << -none << none << 2 << intermediate;
    // Grouping applies only before the decimal separator; a blank among the decimals makes the
    // text Intermediate.
    QTest::newRow("blank in the decimals") << "0,123 456" << -none << none << 6 << intermediate;
    QTest::newRow("blank after the sign") << "- 12" << -none << none << 2 << intermediate;
    // The groups are joined before the range check: "1 234" reads as 1234, which is above the top
    // of 1000.
    QTest::newRow("grouped beyond the top") << "1 234" << 0.0 << 1000.0 << 0 << intermediate;
}

void TestNumberValidator::validate()
{
    QFETCH(QString, input);
    QFETCH(double, bottom);
    QFETCH(double, top);
    QFETCH(int, decimals);
    QFETCH(int, expected);

    NumberValidator validator;
    validator.setRange(bottom, top, decimals);
    QString text = input;
    // The cursor sits at the end of the text, as it does just after the last key is pressed.
    int pos = text.size();
    QCOMPARE(int(validator.validate(text, pos)), expected);
    // The box keeps what the user typed, comma included.
    QCOMPARE(text, input);
}

void TestNumberValidator::number_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("comma") << "3,5" << 3.5;
    QTest::newRow("point") << "3.5" << 3.5;
    QTest::newRow("negative") << "-12,25" << -12.25;
    // A trailing comma reads as the whole number in front of it, which matches its Acceptable row
    // in validate().
    QTest::newRow("trailing comma") << "12," << 12.0;
    QTest::newRow("typographic minus") << QStringLiteral("\u221212,5") << -12.5;
    QTest::newRow("grouped with a blank") << "1 234,56" << 1234.56;
    QTest::newRow("grouped with a no-break space") << QStringLiteral("1\u00A0234,56") << 1234.56;
    QTest::newRow("copied cell") << "12,5\n" << 12.5;
    QTest::newRow("blanks around") << " 12,5 " << 12.5;
    // no number: what an emptied box holds
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("lone minus") << "-" << 0.0;
    // Text that validate() rejects as Intermediate (currency sign, a bad group, letters) also
    // gives 0 here.
    QTest::newRow("currency sign") << QStringLiteral("12,50 \u20AC") << 0.0;
    QTest::newRow("group of two") << "12 34" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
}

void TestNumberValidator::number()
{
    QFETCH(QString, text);
    QFETCH(double, expected);

    const NumberValidator validator;
    // number() is called on a const validator, so parsing must not need to change its state.
    QCOMPARE(validator.number(text), expected);
}

void TestNumberValidator::keepsCLocaleWhateverTheSystem()
{
    NumberValidator validator;
    QCOMPARE(validator.locale().language(), QLocale::C);
    QCOMPARE(validator.notation(), QDoubleValidator::StandardNotation);
    // With a bottom of 0 a negative value must not pass, whatever the system locale says.
    validator.setBottom(0);
    QString text = QStringLiteral("-1");
    int pos = 2;
    // Only Acceptable is ruled out here; Intermediate and Invalid both pass.
    QVERIFY(validator.validate(text, pos) != QValidator::Acceptable);
    text = QStringLiteral("0,25");
    // Under the C locale the decimal separator is a point, yet a comma is still accepted; pos
    // stays at 2, which is inside the new four-character text.
    QCOMPARE(validator.validate(text, pos), QValidator::Acceptable);
}

QTEST_GUILESS_MAIN(TestNumberValidator)
#include "tst_numbervalidator.moc"
