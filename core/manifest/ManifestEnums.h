#pragma once

// The enumerations that manifests spell as texts; their name tables are in EnumNameTables.h.
namespace BramoInstaller::DataModel {

enum class CoexistenceAction : int
{
    OptionalRemove = 0,
    Remove = 1,
};

enum class DependencyType : int
{
    Recommended = 0,
    Required = 1,
    Optional = 2,
};

enum class ExecutionType : int
{
    PreInstall = 0,
    PostInstall = 1,
    PreRemove = 2,
    PostRemove = 3,
};

enum class HostArchitecture : int
{
    X86 = 0,
    X64 = 1,
};

enum class IDE : int
{
    Unknown = 0,
    Eclipse = 1,
    VS2010 = 2,
    VS2013 = 3,
    VS2015 = 4,
    VS2017 = 5,
    VS2019 = 6,
    VS2022 = 7,
    VS2026 = 8,
    // Set from "xcode" by SupportedIDE; the IDE name table has no text for it.
    Xcode = 9,
};

enum class OperatingSystem : int
{
    Unknown = 0,
    MacOS = 1,
    WindowsClient = 2,
    WindowsServer = 3,
    CentOS = 4,
    Debian = 5,
    Fedora = 6,
    RedHat = 7,
    Ubuntu = 8,
    Sles = 9,
    ClearLinux = 10,
    AmazonLinux = 11,
    KaliLinux = 12,
    RockyLinux = 13,
};

/// The family of an operating system; not written in manifests but derived from the OperatingSystem.
enum class OperatingSystemType : int
{
    Unknown = 0,
    Linux = 1,
    MacOS = 2,
    Windows = 3,
};

enum class PreRequisiteSequence : int
{
    AfterLoading = 0,
    AfterComponentSelection = 1,
    BeforeInstall = 2,
    // Not written in manifests: the installer's pass over the components' installation conditions.
    InstallationConditions = 3,
};

/// The IDE kinds that the installer integrates components with; not the IDE names of manifests.
enum class IDEType : int
{
    Eclipse = 0,
    VisualStudio = 1,
    VisualStudioBuildTools = 2,
    Xcode = 3,
};

enum class PreRequisiteType : int
{
    Critical = 0,
    CriticalRetry = 1,
    Warning = 2,
    WarningRetry = 3,
};

enum class ReleaseType : int
{
    Alpha = 0,
    Beta = 1,
    Gold = 2,
    PreRelease = 3,
    Nda = 4,
};

enum class FileSystemType : int
{
    Apfs = 0,
    Btrfs = 1,
    Cifs = 2,
    Exfat = 3,
    Ext = 4,
    Fat = 5,
    Hfs = 6,
    Ntfs = 7,
    Smbf = 8,
    Xfs = 9,
    Overlay = 10,
    Gpfs = 11,
};

enum class SupportedTarget : int
{
    Custom = 0,
    Embedded = 1,
};

enum class InstallState : int
{
    Installed = 0,
    NotInstalled = 1,
};

} // namespace BramoInstaller::DataModel
