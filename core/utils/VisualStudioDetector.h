#pragma once

#include "core/utils/VisualStudioInstance.h"

#include <QList>

namespace BramoInstaller::Platform {
class SetupInstance;
}

namespace BramoInstaller::Core::Utils {

/// Lists the Visual Studio instances of the machine (IDE editions and Build Tools) from the setup
/// configuration (Platform::VisualStudioSetup), one record per instance.
class VisualStudioDetector
{
public:
    /// Re-reads every instance and dumps each record to the log. False after a reported failure; the
    /// list is then empty, even when some instances were read before it.
    bool UpdateInstances();
    QList<VisualStudioInstance> GetInstances() const { return instances; }

private:
    /// Empty text on success, else the report that ends the update.
    static QString ReadInstance(const Platform::SetupInstance& source, VisualStudioInstance* record);
    bool Fail(const QString& report);

    QList<VisualStudioInstance> instances;
};

} // namespace BramoInstaller::Core::Utils
