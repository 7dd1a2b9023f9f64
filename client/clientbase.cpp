#include "client/clientbase.h"

namespace Ombrel {

namespace {

bool clientBaseIsMobileApp(Application::Type appType)
{
    return appType == Application::OMBREL_APP || appType == Application::OMBREL_MAN;
}

} // namespace

ClientBase::ClientBase(Application::Type appType, QObject *parent)
    : QObject(parent)
    , m_isAppMobile(clientBaseIsMobileApp(appType))
{
}

ClientBase::~ClientBase() = default;

} // namespace Ombrel
