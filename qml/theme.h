#pragma once

#include "client/clientbase.h"
#include "core/enums.h"
#include "planning/planningenums.h"
#include "qml/qmlpropertymacros.h"

#include <QColor>
#include <QJsonArray>
#include <QObject>
#include <QPointer>
#include <QStringList>

// The palette: property, light value, dark value. bgClickable and fgSelected share their values.
#define OMBREL_THEME_PALETTE(X)                                                                    \
    X(bgPrimary, "#ffffff", "#000000")                                                             \
    X(bgSecondary, "#fafafa", "#050505")                                                           \
    X(bgHighlight, "#ffccbc", "#482f05")                                                           \
    X(bgClickable, "#fd5e0f", "#b05c02")                                                           \
    X(bgGradient1, "#ffdb8f", "#503c08")                                                           \
    X(bgGradient2, "#fa5f6e", "#520500")                                                           \
    X(bgDanger, "#d40000", "#780000")                                                              \
    X(bgSuccess, "#5b993e", "#193c0a")                                                             \
    X(bgWarning, "#f3b000", "#976d00")                                                             \
    X(fgText, "#000000", "#ffffff")                                                                \
    X(fgSoft, "#616161", "#9e9e9e")                                                                \
    X(fgBorder, "#e4e4e4", "#1b1b1b")                                                              \
    X(fgNormal, "#b9b9b9", "#454545")                                                              \
    X(fgSelected, "#fd5e0f", "#b05c02")                                                            \
    X(fgDanger, "#b40000", "#ff1d1d")                                                              \
    X(fgSuccess, "#2e710c", "#4ab11e")

// Magenta until the first computation, so that it assigns and announces every colour.
#define OMBREL_THEME_COLOUR_PROPERTY(name, light, dark) OMBREL_RO_PROPERTY(QColor, name, Qt::magenta)

namespace Ombrel {

// The one object through which every QML view reaches the visual design: palettes switched by
// `darkMode`, sizes scaled by `zoomRatio`, fonts, the client root object, the country pick-lists
// and small formatting helpers. Every QML engine shares the one instance and none deletes it.
class Theme : public QObject
{
    Q_OBJECT
    OMBREL_CONSTANT_PROPERTY(QString, logoUrl, QStringLiteral("qrc:///res/logo-Varo.png"))
    OMBREL_RW_PROPERTY(bool, darkMode, false)
    Q_PROPERTY(double zoomRatio READ zoomRatio WRITE set_zoomRatio NOTIFY zoomRatioChanged)

public:
    double zoomRatio() const { return m_zoomRatio; }
    Q_SIGNAL void zoomRatioChanged(double zoomRatio);

private:
    double m_zoomRatio = 1.0;

    OMBREL_RW_PROPERTY(QString, fontName, QStringLiteral("sans-serif"))
    OMBREL_THEME_PALETTE(OMBREL_THEME_COLOUR_PROPERTY)
    OMBREL_CONSTANT_PROPERTY(QColor, fgMyOmbrel, QStringLiteral("#0899b1"))
    OMBREL_RO_PROPERTY(int, fontXS, -1)
    OMBREL_RO_PROPERTY(int, fontS, -1)
    OMBREL_RO_PROPERTY(int, fontM, -1)
    OMBREL_RO_PROPERTY(int, fontL, -1)
    OMBREL_RO_PROPERTY(int, spaceXS, -1)
    OMBREL_RO_PROPERTY(int, spaceS, -1)
    OMBREL_RO_PROPERTY(int, spaceM, -1)
    OMBREL_RO_PROPERTY(int, spaceL, -1)
    OMBREL_CONSTANT_PROPERTY(int, lineNone, 0)
    OMBREL_CONSTANT_PROPERTY(int, lineSoft, 1)
    OMBREL_CONSTANT_PROPERTY(int, lineStrong, 2)
    Q_PROPERTY(Ombrel::ClientBase *clientBase READ clientBase NOTIFY clientBaseChanged)
    Q_PROPERTY(QJsonArray countryNamesModel READ countryNamesModel CONSTANT)
    Q_PROPERTY(QJsonArray countryIndicatorsModel READ countryIndicatorsModel CONSTANT)

public:
    static Theme *instance();

    ClientBase *clientBase() const { return m_clientBase.data(); }
    QJsonArray countryNamesModel() const;
    QJsonArray countryIndicatorsModel() const;
    // For the application that owns the client root, from C++: QML only reads it. Follows the
    // write rule; the theme does not own the client and forgets it when it is destroyed.
    bool setClientBase(ClientBase *clientBase);

    Q_INVOKABLE Country::Type guessCountryForPhoneNumber(const QString &str) const;
    Q_INVOKABLE QColor colorFromPalette(AgendaPalette::Type code) const;
    Q_INVOKABLE QColor contrasted(const QColor &other) const;
    Q_INVOKABLE QString canonized(const QString &str) const;
    Q_INVOKABLE QString formatChunked(const QString &str, int chunkSize) const;
    Q_INVOKABLE QString formatPrettyList(const QStringList &list, const QString &prefix = QString()) const;
    Q_INVOKABLE QString formatCountryCode(Country::Type country) const;
    Q_INVOKABLE QString formatCountryDisplayName(Country::Type country) const;
    Q_INVOKABLE QString formatCountryIndicator(Country::Type country) const;
    Q_INVOKABLE QString formatQuantity(int nb, const QString &singular, const QString &plural) const;
    Q_INVOKABLE QString conditionQuantity(int nb, const QString &singular, const QString &plural) const;
    Q_INVOKABLE QString isoDate(int year, int month, int day) const;
    Q_INVOKABLE QString isoDateTimeToLocaleDateTime(const QString &str, const QString &fallback = QString()) const;
    Q_INVOKABLE QString isoDateToCustomDate(const QString &str, const QString &format,
                                            const QString &fallback = QString()) const;
    Q_INVOKABLE QString isoDateToLocaleDate(const QString &str, const QString &fallback = QString()) const;
    Q_INVOKABLE QString isoDateToLongTextDate(const QString &str, const QString &fallback = QString()) const;
    Q_INVOKABLE bool isEmailAddressValid(const QString &str) const;
    Q_INVOKABLE bool isPhoneNumberValid(const QString &str) const;
    Q_INVOKABLE bool isSame(QObject *left, QObject *right) const;
    Q_INVOKABLE int isoDateToFullYear(const QString &str) const;
    Q_INVOKABLE int isoDateToMonthNum(const QString &str) const;

public Q_SLOTS:
    // Refuses a value that is not finite (false, nothing emitted): sizes are computed from it.
    bool set_zoomRatio(double zoomRatio);

Q_SIGNALS:
    void clientBaseChanged(Ombrel::ClientBase *clientBase);

protected Q_SLOTS:
    void doRecomputePalette();
    void doRecomputeDimensions();

private:
    Theme();
    ~Theme() override;

    QPointer<ClientBase> m_clientBase;
    QMetaObject::Connection m_clientBaseDestroyed;
};

} // namespace Ombrel
