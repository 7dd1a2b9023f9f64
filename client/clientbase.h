#pragma once

#include "core/enums.h"

#include <QObject>

namespace Ombrel {

// The root object of a suite client application. QML reaches it through `Theme.clientBase`;
// the component library picks phone layouts from `isAppMobile`.
class ClientBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isAppMobile READ isAppMobile CONSTANT)

public:
    ~ClientBase() override = 0;

    bool isAppMobile() const { return m_isAppMobile; }

protected:
    explicit ClientBase(Application::Type appType, QObject *parent = nullptr);

private:
    const bool m_isAppMobile;
};

} // namespace Ombrel
