/*
 * Sends each open or save request to the installed handler when one is set, and otherwise to
 * QFileDialog's static dialogs with no parent window.
 */
#include "client/filedialogs.h"

#include <QFileDialog>

namespace Ombrel {
namespace FileDialogs {

namespace {

Handler &installedHandler()
{
    // Created on first use; a default std::function is empty, so the native dialogs serve until
    // setHandler installs one.
    static Handler handler;
    return handler;
}

} // namespace

QString ask(const Request &request)
{
    if (installedHandler())
        return installedHandler()(request);
    if (request.kind == Request::Save)
        return QFileDialog::getSaveFileName(nullptr, request.caption, request.directory, request.filter);
    return QFileDialog::getOpenFileName(nullptr, request.caption, request.directory, request.filter);
}

void setHandler(Handler handler)
{
    installedHandler() = std::move(handler);
}

} // namespace FileDialogs
} // namespace Ombrel
