#include "qml/numbervalidator.h"

#include <QtTest>

using namespace Ombrel;

class TestNumberValidator : public QObject
{
    Q_OBJECT

private slots:
    void validate_data();
    void validate();
    void keepsCLocaleWhateverTheSystem();
};

void TestNumberValidator::validate_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<double>("top");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("expected");

    const double none = std::numeric_limits<double>::infinity();
    const int anyDecimals = 1000; // QDoubleValidator's own default
    const int acceptable = QValidator::Acceptable;
    const int intermediate = QValidator::Intermediate;
    const int invalid = QValidator::Invalid;
    QTest::newRow("comma") << "12,5" << -none << none << anyDecimals << acceptable;
    QTest::newRow("point") << "12.5" << -none << none << anyDecimals << acceptable;
    QTest::newRow("integer") << "42" << -none << none << anyDecimals << acceptable;
    QTest::newRow("negative unbounded") << "-1" << -none << none << anyDecimals << acceptable;
    QTest::newRow("two commas") << "1,2,3" << -none << none << anyDecimals << invalid;
    QTest::newRow("comma and point") << "1,2.3" << -none << none << anyDecimals << invalid;
    QTest::newRow("exponent") << "1e5" << -none << none << anyDecimals << invalid;
    QTest::newRow("letters") << "abc" << -none << none << anyDecimals << invalid;
    QTest::newRow("trailing comma") << "12," << -none << none << anyDecimals << acceptable;
    QTest::newRow("lone minus") << "-" << -none << none << anyDecimals << intermediate;

    // An empty box holds 0: acceptable only where 0 is.
    QTest::newRow("empty, unbounded") << "" << -none << none << anyDecimals << acceptable;
    QTest::newRow("empty, 0 at the bottom") << "" << 0.0 << 10.0 << anyDecimals << acceptable;
    QTest::newRow("empty, bottom above 0") << "" << 1.0 << 10.0 << anyDecimals << intermediate;
    QTest::newRow("empty, top below 0") << "" << -10.0 << -1.0 << anyDecimals << intermediate;

    // No decimals: no separator at all, with or without digits after it.
    QTest::newRow("integer, comma") << "1,5" << -none << none << 0 << invalid;
    QTest::newRow("integer, point") << "2.5" << -none << none << 0 << invalid;
    QTest::newRow("integer, trailing comma") << "1," << -none << none << 0 << invalid;
    QTest::newRow("integer, whole") << "15" << -none << none << 0 << acceptable;

    // Decimals beyond the box's number are refused.
    QTest::newRow("price, two decimals") << "19,99" << -none << none << 2 << acceptable;
    QTest::newRow("price, three decimals") << "19,999" << -none << none << 2 << invalid;
    QTest::newRow("price, point, three decimals") << "19.999" << -none << none << 2 << invalid;

    // Out of range: not acceptable, so never written, but kept on screen while short enough.
    QTest::newRow("above the top") << "12" << 1.0 << 10.0 << 0 << intermediate;
    QTest::newRow("price above the top") << "150" << -none << 100.0 << 2 << intermediate;
    QTest::newRow("beyond the int range") << "2500000000" << 0.0 << 2147483647.0 << 0 << intermediate;
    QTest::newRow("at the int range") << "2147483647" << 0.0 << 2147483647.0 << 0 << acceptable;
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
    int pos = text.size();
    QCOMPARE(int(validator.validate(text, pos)), expected);
    // The box keeps what the user typed, comma included.
    QCOMPARE(text, input);
}

void TestNumberValidator::keepsCLocaleWhateverTheSystem()
{
    NumberValidator validator;
    QCOMPARE(validator.locale().language(), QLocale::C);
    QCOMPARE(validator.notation(), QDoubleValidator::StandardNotation);
    validator.setBottom(0);
    QString text = QStringLiteral("-1");
    int pos = 2;
    QVERIFY(validator.validate(text, pos) != QValidator::Acceptable);
    text = QStringLiteral("0,25");
    QCOMPARE(validator.validate(text, pos), QValidator::Acceptable);
}

QTEST_GUILESS_MAIN(TestNumberValidator)
#include "tst_numbervalidator.moc"
