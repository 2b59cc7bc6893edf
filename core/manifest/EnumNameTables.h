#pragma once

#include "core/manifest/ManifestEnums.h"
#include "core/types/ChecksumAlgorithm.h"
#include "core/types/CoreEnums.h"

#include <QHash>
#include <QString>

namespace BramoInstaller::DataModel {

/// An immutable table from an enumeration's lower-case manifest text to its value. Every table is filled
/// before the first manifest is read and never changed.
template <typename E> using EnumNameTable = QHash<QString, E>;

const EnumNameTable<Core::ChecksumAlgorithm>& ChecksumAlgorithmNames();
const EnumNameTable<CoexistenceAction>& CoexistenceActionNames();
const EnumNameTable<DependencyType>& DependencyTypeNames();
const EnumNameTable<ExecutionType>& ExecutionTypeNames();
const EnumNameTable<HostArchitecture>& HostArchitectureNames();
const EnumNameTable<IDE>& IDENames();
/// Visual Studio release years as values of IDE: "2010" .. "2026".
const EnumNameTable<IDE>& VisualStudioYearNames();
/// The four install modes manifests name: "install", "modify", "repair", "remove".
const EnumNameTable<Core::InstallMode>& ManifestInstallModeNames();
const EnumNameTable<OperatingSystem>& OperatingSystemNames();
const EnumNameTable<PreRequisiteSequence>& PreRequisiteSequenceNames();
const EnumNameTable<PreRequisiteType>& PreRequisiteTypeNames();
const EnumNameTable<ReleaseType>& ReleaseTypeNames();
const EnumNameTable<FileSystemType>& FileSystemTypeNames();
const EnumNameTable<SupportedTarget>& SupportedTargetNames();
const EnumNameTable<InstallState>& InstallStateNames();

/// The text of a value in a table; empty when the table has none.
template <typename E> QString EnumToName(const EnumNameTable<E>& table, E value)
{
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        if (it.value() == value) {
            return it.key();
        }
    }
    return QString();
}

} // namespace BramoInstaller::DataModel
