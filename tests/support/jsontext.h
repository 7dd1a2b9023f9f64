#pragma once
// JSON written as text in tests: fixtures read from literals, results compared as compact text so a
// failure prints the whole document.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace TestJson {

inline QJsonObject parse(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

inline QJsonArray parseArray(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).array();
}

inline QString compact(const QJsonObject &json)
{
    return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

inline QString compact(const QJsonArray &array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

} // namespace TestJson
