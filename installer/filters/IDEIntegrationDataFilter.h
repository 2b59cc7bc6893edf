#pragma once

#include "core/installclient/ComponentGraph.h"
#include "core/manifest/ManifestEnums.h"
#include "core/types/CoreEnums.h"
#include "installer/filters/BaseFilter.h"

#include <QList>

namespace BramoInstaller::InstallClient {

class IDEIntegrationData;
class Package;

/// Works out what the components to be installed need of the IDEs on the machine, hands it to the package,
/// which turns it into its variables, and restores the choices an earlier run stored in the package's state
/// file. Refused paths are logged and never stop the sequence.
class IDEIntegrationDataFilter : public BaseFilter
{
public:
    /// The package is not owned and may be null.
    IDEIntegrationDataFilter(ComponentGraph* graph, Core::InstallMode mode, Package* package,
                             const QList<DataModel::IDEType>& requestedKinds);

    void Execute() override;

    /// The kinds some component needs, found by the last run.
    QList<DataModel::IDEType> GetFoundKinds() const { return foundKinds; }

private:
    void CorrectVisualStudio(IDEIntegrationData& data);
    void CorrectBuildTools(IDEIntegrationData& data);
    void UseDefaults();
    void RestoreChoices();
    void RestoreEclipse(const QHash<QString, QString>& settings);
    void RestoreXcode(const QHash<QString, QString>& settings);

    Core::InstallMode mode;
    Package* package;
    QList<DataModel::IDEType> requestedKinds;
    QList<DataModel::IDEType> foundKinds;
};

} // namespace BramoInstaller::InstallClient
