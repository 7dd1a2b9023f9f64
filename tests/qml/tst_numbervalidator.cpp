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
    QTest::addColumn<int>("expected");

    const double unbounded = -std::numeric_limits<double>::infinity();
    QTest::newRow("comma") << "12,5" << unbounded << int(QValidator::Acceptable);
    QTest::newRow("point") << "12.5" << unbounded << int(QValidator::Acceptable);
    QTest::newRow("integer") << "42" << unbounded << int(QValidator::Acceptable);
    QTest::newRow("negative unbounded") << "-1" << unbounded << int(QValidator::Acceptable);
    QTest::newRow("two commas") << "1,2,3" << unbounded << int(QValidator::Invalid);
    QTest::newRow("comma and point") << "1,2.3" << unbounded << int(QValidator::Invalid);
    QTest::newRow("exponent") << "1e5" << unbounded << int(QValidator::Invalid);
    QTest::newRow("letters") << "abc" << unbounded << int(QValidator::Invalid);
    QTest::newRow("empty") << "" << unbounded << int(QValidator::Intermediate);
    QTest::newRow("trailing comma") << "12," << unbounded << int(QValidator::Acceptable);
}

void TestNumberValidator::validate()
{
    QFETCH(QString, input);
    QFETCH(double, bottom);
    QFETCH(int, expected);

    NumberValidator validator;
    if (std::isfinite(bottom))
        validator.setBottom(bottom);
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
