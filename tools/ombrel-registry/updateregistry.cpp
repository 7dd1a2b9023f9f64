/*
 * Answers the update registry's HTTP requests. Only POST to /app_updater is served, and its JSON
 * body is checked field by field; a malformed request gets an HTTP error. Otherwise the build file
 * named by app_mode is read from the builds folder and hashed with MD5. Comparing that hash with
 * the client's exec_md5 gives one of four answers in a JSON "response": not found, up to date,
 * update available, or downloaded with the compressed build attached. Each request logs exactly
 * one line to stdout.
 */
#include "updateregistry.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextStream>

namespace {

// An application key names a file in the builds folder, so it may hold nothing that could
// lead out of it.
bool isApplicationKey(const QString &text)
{
    // One capital letter and then at most 63 capitals, digits or underscores, so 64 characters at
    // most: "OMBREL_PMS" passes, while "pms" and "../X" fail.
    static const QRegularExpression pattern(QStringLiteral("^[A-Z][A-Z0-9_]{0,63}$"));
    return pattern.match(text).hasMatch();
}

bool isMd5Text(const QString &text)
{
    // The whole group is optional, so an empty text matches too; it never equals a computed
    // digest, so a client without a build is always offered the update.
    static const QRegularExpression pattern(QStringLiteral("^([0-9a-fA-F]{32})?$"));
    return pattern.match(text).hasMatch();
}

HttpResponse answerWith(const QString &response, const QByteArray &compressed = QByteArray())
{
    QJsonObject body{{QStringLiteral("response"), response}};
    // The test is isNull rather than isEmpty, so only the download answer, which passes a real
    // buffer, carries "dl_bytes".
    if (!compressed.isNull())
        body.insert(QStringLiteral("dl_bytes"), QString::fromLatin1(compressed.toBase64()));
    HttpResponse http;
    // A minimal body reads {"response":"APP_UP_TO_DATE"}.
    http.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    return http;
}

void logLine(const QString &line)
{
    // The stream is flushed at once, so each line shows up even when stdout is a pipe.
    QTextStream out(stdout);
    out << line << '\n';
    out.flush();
}

} // namespace

// The folder is resolved once, against the working directory at construction.
UpdateRegistry::UpdateRegistry(const QString &buildsDir)
    : m_buildsDir(QDir(buildsDir).absolutePath())
{
}

HttpResponse UpdateRegistry::answer(const HttpRequest &request) const
{
    const QString what = QString::fromLatin1(request.method + ' ' + request.target);
    // The endpoint is checked before the method, so a GET to an unknown path gets 404, not 405.
    if (request.path != "/app_updater") {
        logLine(what + QStringLiteral(" -> 404"));
        return HttpResponse::error(404, "Not Found", QStringLiteral("no such endpoint"));
    }
    if (request.method != "POST") {
        logLine(what + QStringLiteral(" -> 405"));
        HttpResponse response = HttpResponse::error(405, "Method Not Allowed", QStringLiteral("POST only"));
        // A 405 answer names the allowed method in an Allow header.
        response.extraHeaders.append(qMakePair(QByteArray("Allow"), QByteArray("POST")));
        return response;
    }

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(request.body, &parseError);
    // A body that parses as an array is refused as well.
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        logLine(what + QStringLiteral(" -> 400 (body is no JSON object)"));
        return HttpResponse::error(400, "Bad Request", QStringLiteral("the body must be a JSON object"));
    }
    const QJsonObject query = document.object();
    // A missing or non-string app_mode reads as an empty text, which then fails the key check.
    const QString app = query.value(QStringLiteral("app_mode")).toString();
    const QString behavior = query.value(QStringLiteral("behavior")).toString();
    const QJsonValue md5Value = query.value(QStringLiteral("exec_md5"));
    if (!isApplicationKey(app)) {
        logLine(what + QStringLiteral(" -> 400 (bad app_mode)"));
        return HttpResponse::error(400, "Bad Request", QStringLiteral("app_mode must be an application key"));
    }
    if (behavior != QLatin1String("ONLY_CHECK") && behavior != QLatin1String("DOWNLOAD")) {
        logLine(what + QStringLiteral(" -> 400 (bad behavior)"));
        return HttpResponse::error(400, "Bad Request", QStringLiteral("behavior must be ONLY_CHECK or DOWNLOAD"));
    }
    // The value is kept as a QJsonValue so that a number, which would turn into an empty text, is
    // refused instead of passing as "no build".
    if (!md5Value.isString() || !isMd5Text(md5Value.toString())) {
        logLine(what + QStringLiteral(" -> 400 (bad exec_md5)"));
        return HttpResponse::error(400, "Bad Request", QStringLiteral("exec_md5 must be empty or 32 hexadecimal digits"));
    }

    const QString prefix = QStringLiteral("%1 %2 %3 -> ").arg(what, app, behavior);
    const QFileInfo build(QDir(m_buildsDir).filePath(app));
    QFile file(build.filePath());
    // A missing path, a folder and an unreadable file all give the same answer.
    if (!build.isFile() || !file.open(QIODevice::ReadOnly)) {
        logLine(prefix + QStringLiteral("APP_REMOTE_NOT_FOUND"));
        return answerWith(QStringLiteral("APP_REMOTE_NOT_FOUND"));
    }
    const QByteArray bytes = file.readAll();
    const QString md5 = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
    // toHex gives lowercase digits, and clients may send uppercase.
    if (md5.compare(md5Value.toString(), Qt::CaseInsensitive) == 0) {
        logLine(prefix + QStringLiteral("APP_UP_TO_DATE"));
        return answerWith(QStringLiteral("APP_UP_TO_DATE"));
    }
    // Reached only when the digests differ.
    if (behavior == QLatin1String("ONLY_CHECK")) {
        logLine(prefix + QStringLiteral("APP_UPDATE_AVAILABLE"));
        return answerWith(QStringLiteral("APP_UPDATE_AVAILABLE"));
    }
    // qCompress prepends the uncompressed length, which is what qUncompress needs to unpack it.
    const QByteArray compressed = qCompress(bytes);
    logLine(prefix + QStringLiteral("APP_UPDATE_DOWNLOADED (%1 bytes, %2 compressed)").arg(bytes.size()).arg(compressed.size()));
    return answerWith(QStringLiteral("APP_UPDATE_DOWNLOADED"), compressed);
}
