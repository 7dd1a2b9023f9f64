#include "launcher/typesmodule.h"

#include <QtQml/qqmlmoduleregistration.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace Ombrel {

namespace TypesModuleImpl {

const char *const moduleUri = "OmbrelTypes";
constexpr int moduleMajorVersion = 1;

struct Entry
{
    const QMetaObject *metaObject;
    TypesModuleMember::RegisterFunction registerType;
};

// Filled during static initialisation, from every file that declares members: a function-local
// static so that it exists before the first of them, whatever the order of the files.
std::vector<Entry> &entries()
{
    static std::vector<Entry> list;
    return list;
}

bool &registeredFlag()
{
    static bool registered = false;
    return registered;
}

bool isElement(const QMetaObject *metaObject)
{
    return metaObject->indexOfClassInfo("QML.Element") >= 0;
}

// Members in registration order: byte order of the qualified class names, classes without the
// "QML.Element" class info left out.
std::vector<Entry> sortedMembers()
{
    std::vector<Entry> members;
    for (const Entry &entry : entries()) {
        if (isElement(entry.metaObject))
            members.push_back(entry);
    }
    std::sort(members.begin(), members.end(), [](const Entry &a, const Entry &b) {
        return std::strcmp(a.metaObject->className(), b.metaObject->className()) < 0;
    });
    return members;
}

// Run by the QML engine the first time a file imports the module; never called directly.
void registerTypesModule()
{
    for (const Entry &entry : sortedMembers())
        entry.registerType(moduleUri, moduleMajorVersion);
    // An import of 1.0 must succeed even where a file names none of the types.
    qmlRegisterModule(moduleUri, moduleMajorVersion, 0);
    registeredFlag() = true;
}

const QQmlModuleRegistration moduleRegistration(moduleUri, moduleMajorVersion, &registerTypesModule);

} // namespace TypesModuleImpl

TypesModuleMember::TypesModuleMember(const QMetaObject *metaObject, RegisterFunction registerType)
{
    auto &list = TypesModuleImpl::entries();
    const bool known = std::any_of(list.begin(), list.end(), [metaObject](const TypesModuleImpl::Entry &entry) {
        return entry.metaObject == metaObject;
    });
    if (!known)
        list.push_back({ metaObject, registerType });
}

QStringList typesModuleMemberNames()
{
    QStringList names;
    for (const TypesModuleImpl::Entry &entry : TypesModuleImpl::sortedMembers())
        names.append(QString::fromLatin1(entry.metaObject->className()));
    return names;
}

bool typesModuleRegistered()
{
    return TypesModuleImpl::registeredFlag();
}

} // namespace Ombrel
