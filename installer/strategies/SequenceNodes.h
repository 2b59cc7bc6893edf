#pragma once

#include "core/installclient/ComponentGraph.h"
#include "core/manifest/ManifestType.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/utils/PathValidation.h"

#include <QtGlobal>

// The node states and sequence flags that the sequence creator reads and writes.
namespace BramoInstaller::InstallClient::SequenceNodes {

constexpr quint32 InstallAdded = 1;
constexpr quint32 ScheduledForRemoval = 2;
constexpr quint32 InSequence = 4;
constexpr quint32 RepairAdded = 8;

inline bool IsInstalled(const ComponentNode* node)
{
    return node->installState == ComponentData::Installed;
}

inline bool IsSelected(const ComponentNode* node)
{
    return node->selectionState == ComponentData::Selected;
}

inline bool IsDisabled(const ComponentNode* node)
{
    return node->disabledState != ComponentData::Enabled;
}

/// Loads the manifest.
inline bool IsProduct(ComponentNode* node)
{
    return node->GetManifest()->GetType() == DataModel::ManifestType::Product;
}

/// The node's installation folder, absolute and native.
inline QString InstallDirOf(const ComponentNode* node)
{
    return Core::Utils::GetAbsoluteNativePath(
        node->metaVariables->GetValue(QStringLiteral("InstallDir"), false).toString());
}

} // namespace BramoInstaller::InstallClient::SequenceNodes
