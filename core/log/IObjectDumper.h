#pragma once

#include <QString>

namespace BramoInstaller::Core {

/// Something that can describe itself for the debug log.
class IObjectDumper
{
public:
    virtual ~IObjectDumper() = default;
    virtual QString Dump() = 0;
};

} // namespace BramoInstaller::Core
