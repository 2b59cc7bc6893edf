#pragma once

#include "core/installclient/ComponentGraph.h"
#include "core/instances/BaseInstance.h"
#include "core/instances/LocationInstances.h"
#include "installer/engine/InstallerEnums.h"

#include <QObject>
#include <QString>

namespace BramoInstaller::InstallClient {

/// Moves the active product to a new installation directory on request. The change is refused while an
/// installation locks the product's directory, when the path holds characters the product forbids, or
/// when another installation instance already installs there; otherwise the root and every component that
/// shares its directory and is not installed elsewhere take the new path. The engine moves it to its
/// worker thread; every request is answered by exactly one SetInstallationDirectoryFinished.
class InstallationDirectorySetter : public QObject
{
    Q_OBJECT

public:
    explicit InstallationDirectorySetter(QObject* parent = nullptr);

Q_SIGNALS:
    void SetInstallationDirectoryFinished(QString previousValue, QString requestedValue,
                                          QString restrictedSymbolsMessage, SetLocationStatus status);

public Q_SLOTS:
    /// Neither pointer is owned; both stay in use until the next Initialize.
    void Initialize(Core::Utils::LocationInstances* locationInstances,
                    Core::Utils::BaseInstance* currentInstance);
    void SetInstallationDirectory(ComponentGraph* graph, QString requestedValue);

private:
    /// The status of a refused or completed change; previous is the root's directory before it.
    SetLocationStatus Change(ComponentGraph* graph, const QString& requested, const QString& previous,
                             QString& restrictedSymbolsMessage);

    Core::Utils::LocationInstances* locationInstances = nullptr;
    Core::Utils::BaseInstance* currentInstance = nullptr;
};

} // namespace BramoInstaller::InstallClient
