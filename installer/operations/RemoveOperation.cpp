/*
 * Supplies UnifiedPackageOperationBase with what is particular to a removal: the verb, its texts
 * and the ignore-errors option.
 */
#include "installer/operations/RemoveOperation.h"

#include "core/commandline/CommandLineBuilder.h"

namespace BramoInstaller::InstallClient::Operations {

PackageVerbTexts RemoveOperation::Texts() const
{
    // The placeholder numbers carry meaning: the finish line names the status as %1 and the exit
    // code as %2, the failure text the id, name and version.
    return {QStringLiteral("remove"),
            QStringLiteral("Remove %1"),
            QStringLiteral("Removing"),
            QStringLiteral("Removing of '%1'."),
            QStringLiteral("Remove process finished with status %1 and exit code %2."),
            QStringLiteral("Removal of component has failed.\nComponent id: %1, name: %2, version: %3."),
            QStringLiteral("RemoveOperation")};
}

void RemoveOperation::AddVerbOptions(Core::CommandLine::CommandLineBuilder& builder) const
{
    if (ignoreErrors) {
        builder.SetIgnoreErrors();
    }
}

} // namespace BramoInstaller::InstallClient::Operations
