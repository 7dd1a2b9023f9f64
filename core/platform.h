#pragma once

#include "core/enums.h"

#include <QString>

namespace Ombrel {

// "<home>/<reverse-domain identifier>", computed once per run.
QString homeDataDir();

// The last fallback of every server and registry host selection.
const QString &defaultServerHost();
const QString &testServerHost();

// Qt's processor-architecture name mapped to the protocol's value; exact, case-sensitive.
Architecture::Type architectureFromName(const QString &cpuArchitectureName);
Architecture::Type currentArchitecture();

Platform::Type currentPlatform();

// The search key of a text: blanks folded, lower case, compatibility decomposition, then only
// the kept characters remain. Every text search compares such keys.
QString canonize(const QString &text);

} // namespace Ombrel
