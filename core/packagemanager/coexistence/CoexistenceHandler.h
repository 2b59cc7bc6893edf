#pragma once

namespace BramoInstaller::DataModel {
class Coexistence;
} // namespace BramoInstaller::DataModel

namespace BramoInstaller::MetaVariables {
class MetaVariablesManager;
} // namespace BramoInstaller::MetaVariables

namespace BramoInstaller::PackageManagerCommon {

/// Carries out a package's coexistence rules before it is installed.
class CoexistenceHandler
{
public:
    /// Removes, rule by rule, the Windows Installer products each rule names; the first rule that fails
    /// ends the processing with false. Never throws.
    static bool Process(const DataModel::Coexistence& coexistence,
                        MetaVariables::MetaVariablesManager& manager);
};

} // namespace BramoInstaller::PackageManagerCommon
