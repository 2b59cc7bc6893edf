#pragma once

#include "core/json/JsonValueBase.h"
#include "core/manifest/ManifestEnums.h"
#include "core/types/CoreEnums.h"

// Parsers of the enumeration names that manifests list in arrays. Each reads a JSON string (another JSON
// type throws the wrapper's "is not string" error) and looks it up in exact case; another text throws
// ManifestSchemaException with the parser's fixed message, which names neither key nor text.
namespace BramoInstaller::DataModel {

/// "x86" or "x64"; else "Unknown Host Architecture!".
HostArchitecture ParseHostArchitecture(const Core::Json::JsonValueBase& value);

/// "install", "modify", "repair" or "remove"; else "Unknown Install Mode!".
Core::InstallMode ParseInstallMode(const Core::Json::JsonValueBase& value);

/// "after-loading", "after-component-selection" or "before-install"; else "Unknown PreRequisite Sequence!".
PreRequisiteSequence ParsePreRequisiteSequence(const Core::Json::JsonValueBase& value);

/// A Visual Studio release year, "2010" to "2026", as its IDE; else "Unknown VisualStudio!".
IDE ParseVisualStudioYear(const Core::Json::JsonValueBase& value);

/// A file-system name in any letter case; else the CoreException of StringToFileSystemType.
FileSystemType ParseFileSystemType(const Core::Json::JsonValueBase& value);

} // namespace BramoInstaller::DataModel
