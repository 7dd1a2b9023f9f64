#pragma once
// The QML module "OmbrelTypes" 1: the value layer of the data model (field definitions, value
// wrappers, list wrappers and their bases) known to QML by name, so that QML files can use these
// classes as property and argument types. No QML file creates one.
//
// Membership is declared by the classes themselves: a class belongs to the module when its
// meta-object carries the class info "QML.Element" (the QML name) and a registration line names it:
//
//     OMBREL_TYPES_MODULE_MEMBER(StringField)       // at namespace Ombrel scope, in a .cpp file
//
// The lines run during static initialisation and only collect the classes; the QML engine
// registers them the first time a file imports the module, in byte order of the qualified class
// names, so that neither the order of the lines nor the order of the files matters. The class infos
// "QML.Creatable" = "false" with "QML.UncreatableReason" makes the type uncreatable with that
// text; a class without a default constructor gets no creation function either.

#include <QQmlEngine>
#include <QStringList>

namespace Ombrel {

class TypesModuleMember
{
public:
    using RegisterFunction = void (*)(const char *uri, int majorVersion);

    // Adds the class to the module; a second line for the same class changes nothing.
    TypesModuleMember(const QMetaObject *metaObject, RegisterFunction registerType);
};

template <typename T>
void registerTypesModuleType(const char *uri, int majorVersion)
{
    qmlRegisterTypesAndRevisions<T>(uri, majorVersion);
}

// The qualified class names of the module's members, in registration order.
QStringList typesModuleMemberNames();

// Whether the QML engine has registered the module's types (a file imported it).
bool typesModuleRegistered();

} // namespace Ombrel

#define OMBREL_TYPES_MODULE_MEMBER(Class) \
    static const ::Ombrel::TypesModuleMember ombrelTypesModuleMember_##Class( \
        &Class::staticMetaObject, &::Ombrel::registerTypesModuleType<Class>);
