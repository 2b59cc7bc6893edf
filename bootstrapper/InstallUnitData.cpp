#include "bootstrapper/InstallUnitData.h"

#include "core/archive/ArchiveHandler.h"
#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/manifest/FileListManifest.h"
#include "core/manifest/InstallerManifest.h"
#include "core/manifest/Manifest.h"
#include "core/manifest/PackageManagerManifest.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "core/manifest/reader/ManifestLoader.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/utils/BackupManager.h"
#include "core/utils/FileSignature.h"
#include "core/utils/PathUtils.h"
#include "core/utils/Process.h"

#include <QDir>
#include <QFileInfo>

namespace BramoInstaller::Bootstrapper {

using DataModel::ManifestType;
using namespace Core::Utils;

namespace {

const QString Tag = QStringLiteral("<Install Unit Data> ");

QString YesNo(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Reads a manifest whose signature was already found valid; the loader checks the same bytes it parses,
// so a file swapped after the status check is still refused.
template <typename T>
std::shared_ptr<T> LoadIfSigned(const QString& path, int status, const QString& what, const QString& loadText)
{
    Core::LogInfo(Tag + loadText.arg(path));
    std::shared_ptr<T> record;
    if ((status & SignatureCheckPassed) != 0) {
        try {
            record = DataModel::LoadSignedManifest<T>(path);
            Core::LogInfo(Tag + QStringLiteral("The %1 '%2' is loaded").arg(what, path));
        } catch (const Core::CoreException& exception) {
            Core::LogInfo(Tag + QStringLiteral("The %1 '%2' is not loaded. Error:%3")
                                    .arg(what, path, exception.GetMessage()));
        }
    } else if ((status & FileExists) != 0) {
        Core::LogInfo(Tag +
                      QStringLiteral("The %1 '%2' loading cancelled due signature failure").arg(what, path));
    } else {
        Core::LogInfo(Tag + QStringLiteral("The %1 '%2' not found...").arg(what, path));
    }
    return record;
}

// The bootstrapper manifest's reader holds each tool manifest through its header, the whole record being
// the class its type names; the type therefore tells which record the header belongs to.
std::shared_ptr<DataModel::UnifiedPackageManifest>
UnitManifestOf(const std::shared_ptr<DataModel::Manifest>& header)
{
    if (!header) {
        return nullptr;
    }
    switch (header->GetType()) {
    case ManifestType::Installer:
        return std::static_pointer_cast<DataModel::InstallerManifest>(header);
    case ManifestType::PackageManager:
        return std::static_pointer_cast<DataModel::PackageManagerManifest>(header);
    default:
        return nullptr;
    }
}

} // namespace

QString SelectForCurrentRole(const DataModel::RoleDependentData<QString>& value)
{
    return IsUserAdmin() ? value.GetPerMachine() : value.GetPerUser();
}

InstallUnitData::InstallUnitData(std::shared_ptr<DataModel::Manifest> packageManifest,
                                 const Core::Version& minimalVersion,
                                 MetaVariables::MetaVariablesManager* metaVariables)
    : packageManifest(std::move(packageManifest)),
      archiveHandler(std::make_unique<Core::Archive::ArchiveHandler>()), minimalVersion(minimalVersion),
      metaVariables(metaVariables)
{
    typeNames = {{static_cast<int>(ManifestType::Installer), QStringLiteral("Install Client")},
                 {static_cast<int>(ManifestType::PackageManager), QStringLiteral("Mervik")}};
    manifestFileNames = {
        {static_cast<int>(ManifestType::Installer), QStringLiteral("installer.json")},
        {static_cast<int>(ManifestType::PackageManager), QStringLiteral("packagemanager.json")}};
    invalid = Initialize() == 1;
    PrintSummary();
}

InstallUnitData::~InstallUnitData() = default;

void InstallUnitData::SetFlag(Flag flag, bool on)
{
    flags = on ? (flags | flag) : (flags & ~flag);
}

QString InstallUnitData::InstalledPath(const QString& fileName) const
{
    return CombinePaths(installationDirectory, fileName);
}

int InstallUnitData::Initialize()
{
    Core::LogInfo(QString());
    typeName = QStringLiteral("unknown");
    const int type = packageManifest ? static_cast<int>(packageManifest->GetType()) : -1;
    unitManifest = UnitManifestOf(packageManifest);
    if (!unitManifest || !typeNames.contains(type)) {
        Core::LogError(
            Tag +
            QStringLiteral("Failed to start initialization of install unit: invalid unit manifest type"));
        return 1;
    }
    typeName = typeNames.value(type);
    Core::LogInfo(Tag + QStringLiteral("Starting initialization of the Install Unit %1 type").arg(typeName));

    const QList<DataModel::Payload> payloads = unitManifest->GetPayloads();
    if (payloads.isEmpty()) {
        Core::LogError(Tag + QStringLiteral("Zero size of the payload section"));
        return 1;
    }
    unitManifestFileName = manifestFileNames.value(type);
    payloadFileName = payloads.first().GetFileName();
    packageFolder =
        CombinePaths(GetApplicationDirPath(), QStringLiteral("packages"), unitManifest->GetObjectId());
    if (!ResolveInstallationDirectory()) {
        return 1;
    }
    installSize = unitManifest->GetInstallationDirectorySize();

    const QString unitManifestPath = InstalledPath(unitManifestFileName);
    Core::LogInfo(Tag + QStringLiteral("Verify install unit manifest '%1' signature").arg(unitManifestPath));
    if (VerifyFileSignature(unitManifestPath, &unitManifestSignatureStatus)) {
        VerifyFileListSignature();
    }

    if (LoadInstalledManifest() && LoadFileList()) {
        SetFlag(Installed, true);
        SetFlag(UpToDate, installedManifest->GetVersion() >= minimalVersion);
    } else if ((unitManifestSignatureStatus & FileExists) != 0) {
        Core::LogWarning(
            Tag +
            QStringLiteral("The manifest file '%1' exists, but bootstrapper can't open this manifest file")
                .arg(unitManifestFileName));
        SetFlag(UpToDate, false);
        SetFlag(Installed, true);
        SetFlag(Damaged, true);
    } else {
        SetFlag(Installed, false);
        SetFlag(UpToDate, false);
    }

    SetFlag(InPackage, QFileInfo(CombinePaths(packageFolder, payloadFileName)).isFile());
    downloadSize = 0;
    for (const DataModel::Payload& payload : payloads) {
        if (payload.GetSize() > 0) {
            downloadSize += payload.GetSize();
        }
    }
    if (QFileInfo(installationDirectory).isDir()) {
        CreateBackupManager();
    }
    return 0;
}

void InstallUnitData::CreateBackupManager()
{
    QList<QString> files;
    if (fileList) {
        for (const DataModel::File& file : fileList->GetFiles()) {
            files.append(file.GetFileName());
        }
    }
    files.append(fileListName);
    const QString signatureName = GetSignatureFilePath(fileListName);
    if (QFileInfo::exists(InstalledPath(signatureName))) {
        files.append(signatureName);
    }
    backupManager = std::make_shared<BackupManager>(installationDirectory, files);
    backupSize = backupManager->EstimateCreateBackupTask();
}

bool InstallUnitData::ResolveInstallationDirectory()
{
    const QString path = SelectForCurrentRole(unitManifest->GetInstallationDirectory().GetPath());
    if (path.isEmpty()) {
        Core::LogError(Tag + QStringLiteral("Installation dir path is empty"));
        return false;
    }
    bool ok = metaVariables != nullptr;
    const QString resolved = ok ? metaVariables->ResolveAllNames(path, ok) : QString();
    if (!ok) {
        Core::LogError(Tag + QStringLiteral("Cannot resolve installation dir '%1' from manifest").arg(path));
        return false;
    }
    installationDirectory = QDir::toNativeSeparators(QDir::cleanPath(resolved));
    return true;
}

bool InstallUnitData::VerifyFileListSignature()
{
    const QString path = InstalledPath(fileListName);
    Core::LogInfo(Tag + QStringLiteral("Verify file list manifest '%1' signature").arg(path));
    return VerifyFileSignature(path, &fileListSignatureStatus);
}

bool InstallUnitData::LoadFileList()
{
    fileList.reset();
    fileList = LoadIfSigned<DataModel::FileListManifest>(InstalledPath(fileListName), fileListSignatureStatus,
                                                         QStringLiteral("file list manifest"),
                                                         QStringLiteral("Load the file list manifest:'%1'"));
    return fileList != nullptr;
}

bool InstallUnitData::VerifyAndLoadFileList()
{
    VerifyFileListSignature();
    return LoadFileList();
}

bool InstallUnitData::LoadInstalledManifest()
{
    installedManifest.reset();
    installedManifest = LoadIfSigned<DataModel::UnifiedPackageManifest>(
        InstalledPath(unitManifestFileName), unitManifestSignatureStatus,
        QStringLiteral("install unit manifest"), QStringLiteral("Load the install unit manifest '%1'"));
    return installedManifest != nullptr;
}

QString InstallUnitData::GetPackageFolder() const
{
    if (IsInPackage() || !packageManifest) {
        return packageFolder;
    }
    const QString logFolder = QFileInfo(Core::Log::GetLogFilePath(false)).absolutePath();
    return CombinePaths(logFolder, packageManifest->GetObjectId());
}

QString InstallUnitData::GetPayloadPath() const
{
    return CombinePaths(GetPackageFolder(), payloadFileName);
}

bool InstallUnitData::IsPackageVersionSufficient() const
{
    return packageManifest && minimalVersion <= packageManifest->GetVersion();
}

void InstallUnitData::PrintSummary()
{
    const auto line = [](const QString& label, const QString& value) {
        Core::LogInfo(Tag + label.leftJustified(39, QLatin1Char('_')) + QLatin1Char(':') + value);
    };
    const auto bytes = [](qint64 value) {
        return QStringLiteral("%1 byte").arg(value);
    };
    const QString separator = Tag + QString(64, QLatin1Char('-'));
    Core::LogInfo(Tag + QStringLiteral("SUMMARY ABOUT INSTALL UNIT"));
    Core::LogInfo(separator);
    line(QStringLiteral("Install Unit type"), typeName);
    line(QStringLiteral("Install Unit path"), installationDirectory);
    line(QStringLiteral("Minimal required version"), minimalVersion.ToString());
    line(QStringLiteral("Install Unit version"),
         packageManifest ? packageManifest->GetVersion().ToString() : QString());
    line(QStringLiteral("Install Unit version on the system"),
         installedManifest ? installedManifest->GetVersion().ToString() : QStringLiteral("Unknown"));
    line(QStringLiteral("Install Unit manifest file exists"),
         YesNo(unitManifestSignatureStatus & FileExists));
    line(QStringLiteral("Install Unit manifest signature exists"),
         YesNo(unitManifestSignatureStatus & SignatureFileExists));
    line(QStringLiteral("Install Unit manifest signature valid"),
         YesNo(unitManifestSignatureStatus & SignatureCheckPassed));
    line(QStringLiteral("Install Unit in the package"), YesNo(IsInPackage()));
    line(QStringLiteral("File List Manifest is loaded"), YesNo(fileList != nullptr));
    line(QStringLiteral("File List Manifest exists"), YesNo(fileListSignatureStatus & FileExists));
    line(QStringLiteral("File List Manifest signature exists"),
         YesNo(fileListSignatureStatus & SignatureFileExists));
    line(QStringLiteral("File List Manifest signature valid"),
         YesNo(fileListSignatureStatus & SignatureCheckPassed));
    line(QStringLiteral("Is installation necessary "), YesNo(IsInstallationNecessary()));
    line(QStringLiteral("Is backup necessary "), YesNo(IsBackupNecessary()));
    line(QStringLiteral("Install Unit install size"), bytes(installSize));
    line(QStringLiteral("Install Unit download size"), bytes(downloadSize));
    line(QStringLiteral("Install Unit backup size"), bytes(backupSize));
    Core::LogInfo(separator);
}

} // namespace BramoInstaller::Bootstrapper
