/*
 * Gives UnifiedPackageOperationBase the repair verb with its texts, and the ignore-errors option
 * when ignoreErrors is set.
 */
#include "installer/operations/RepairOperation.h"

#include "core/commandline/CommandLineBuilder.h"

namespace BramoInstaller::InstallClient::Operations {

PackageVerbTexts RepairOperation::Texts() const
{
    // The texts are matched to PackageVerbTexts by position and are all strings, so two swapped
    // entries would still compile and show up as wrong messages.
    return {QStringLiteral("repair"),
            QStringLiteral("Repair %1"),
            QStringLiteral("Repairing"),
            QStringLiteral("Repair of '%1'."),
            QStringLiteral("Repair process finished with status %1 and exit code %2."),
            QStringLiteral("Repair of component has failed.\nComponent id: %1, name: %2, version: %3."),
            QStringLiteral("RepairOperation")};
}

void RepairOperation::AddVerbOptions(Core::CommandLine::CommandLineBuilder& builder) const
{
    if (ignoreErrors) {
        builder.SetIgnoreErrors();
    }
}

} // namespace BramoInstaller::InstallClient::Operations
