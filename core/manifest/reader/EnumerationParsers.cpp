#include "core/manifest/reader/EnumerationParsers.h"

#include "core/exception/ManifestSchemaException.h"
#include "core/manifest/EnumNameTables.h"
#include "core/manifest/FileSystemTypeConversion.h"

namespace BramoInstaller::DataModel {

namespace {

template <typename E>
E LookUpExactly(const Core::Json::JsonValueBase& value, const EnumNameTable<E>& table, const char* message)
{
    const auto found = table.constFind(value.GetString());
    if (found == table.constEnd()) {
        throw ManifestSchemaException(QString::fromLatin1(message));
    }
    return found.value();
}

} // namespace

HostArchitecture ParseHostArchitecture(const Core::Json::JsonValueBase& value)
{
    return LookUpExactly(value, HostArchitectureNames(), "Unknown Host Architecture!");
}

Core::InstallMode ParseInstallMode(const Core::Json::JsonValueBase& value)
{
    return LookUpExactly(value, ManifestInstallModeNames(), "Unknown Install Mode!");
}

PreRequisiteSequence ParsePreRequisiteSequence(const Core::Json::JsonValueBase& value)
{
    return LookUpExactly(value, PreRequisiteSequenceNames(), "Unknown PreRequisite Sequence!");
}

IDE ParseVisualStudioYear(const Core::Json::JsonValueBase& value)
{
    return LookUpExactly(value, VisualStudioYearNames(), "Unknown VisualStudio!");
}

FileSystemType ParseFileSystemType(const Core::Json::JsonValueBase& value)
{
    return StringToFileSystemType(value.GetString());
}

} // namespace BramoInstaller::DataModel
