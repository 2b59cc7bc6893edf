#pragma once

#include "installer/frontend/InstallExecutor.h"

namespace BramoInstaller::InstallClient {

/// Answers questions about what is installed and stops: the usage-data consent text, the installer
/// instances, the products, or the components of one product, printed to the console as plain-text tables.
/// Changes nothing on the machine and never asks for elevation.
class InstallExecutorServiceMode : public InstallExecutor
{
    Q_OBJECT

public:
    InstallExecutorServiceMode(std::unique_ptr<Parser> parser, int argc, char** argv);

    int Execute() override;

private:
    int ListInstances();
    int ListProducts();
    int ListComponents();
    /// Fills an empty product id (and then an empty version) from what is installed; 0 when both are
    /// known, else the exit code after the reason was printed.
    int ResolveProduct(QString& id, QString& version, QString& language);
};

} // namespace BramoInstaller::InstallClient
