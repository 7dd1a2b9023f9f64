#pragma once

#include <QString>

#include <functional>

namespace Ombrel {

// The native open and save dialogs behind one seam, so that tests answer them: with a handler
// set, it is asked instead of showing a dialog (an empty answer is a cancelled dialog).
namespace FileDialogs {

struct Request {
    enum Kind { Open, Save };
    Kind kind = Open;
    QString caption;
    QString directory;
    QString filter;
};
using Handler = std::function<QString(const Request &request)>;

QString ask(const Request &request);
// Replaces the native dialogs (an empty handler restores them).
void setHandler(Handler handler);

} // namespace FileDialogs

} // namespace Ombrel
