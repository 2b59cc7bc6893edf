/*
 * Maps the lower-case texts of manifests to enumeration values, with one hash table per
 * enumeration. Each accessor returns a reference to its own static table; a text is looked up by
 * key, and EnumToName searches the same table backwards by value. Keys match exactly, so callers
 * bring text to lower case first where any letter case is allowed, as StringToFileSystemType does.
 * A new table also needs a call in the start-up object's constructor, or it is built only when
 * first asked for.
 */
#include "core/manifest/EnumNameTables.h"

#include "core/manifest/ManifestType.h"

namespace BramoInstaller::DataModel {

// Each table is a function-local static, whole on first use; the start-up object below fills all of them
// while the library loads, so no manifest is ever read before they exist.

const EnumNameTable<Core::ChecksumAlgorithm>& ChecksumAlgorithmNames()
{
    using Core::ChecksumAlgorithm;
    // Initialisation of a local static runs once even when several threads arrive together, and
    // the const table can then be read without a lock. The other accessors here rest on the same
    // rule.
    static const EnumNameTable<ChecksumAlgorithm> names = {
        {QStringLiteral("sha256"), ChecksumAlgorithm::sha256},
        {QStringLiteral("sha384"), ChecksumAlgorithm::sha384},
        {QStringLiteral("sha512"), ChecksumAlgorithm::sha512}};
    return names;
}

const EnumNameTable<CoexistenceAction>& CoexistenceActionNames()
{
    static const EnumNameTable<CoexistenceAction> names = {
        {QStringLiteral("optional-remove"), CoexistenceAction::OptionalRemove},
        {QStringLiteral("remove"), CoexistenceAction::Remove}};
    return names;
}

const EnumNameTable<DependencyType>& DependencyTypeNames()
{
    // QHash keeps no defined order, so the order of these entries means nothing and a walk over
    // the table must not be taken as a ranking.
    static const EnumNameTable<DependencyType> names = {
        {QStringLiteral("recommended"), DependencyType::Recommended},
        {QStringLiteral("required"), DependencyType::Required},
        {QStringLiteral("optional"), DependencyType::Optional}};
    return names;
}

const EnumNameTable<ExecutionType>& ExecutionTypeNames()
{
    // Each value is listed once, so EnumToName gives the same text however the hash is walked. A
    // second text for PreInstall would make its result depend on the hash order.
    static const EnumNameTable<ExecutionType> names = {
        {QStringLiteral("pre-install"), ExecutionType::PreInstall},
        {QStringLiteral("post-install"), ExecutionType::PostInstall},
        {QStringLiteral("pre-remove"), ExecutionType::PreRemove},
        {QStringLiteral("post-remove"), ExecutionType::PostRemove}};
    return names;
}

const EnumNameTable<HostArchitecture>& HostArchitectureNames()
{
    static const EnumNameTable<HostArchitecture> names = {{QStringLiteral("x86"), HostArchitecture::X86},
                                                          {QStringLiteral("x64"), HostArchitecture::X64}};
    return names;
}

const EnumNameTable<IDE>& IDENames()
{
    // "unknown" is a regular key for IDE::Unknown, so looking it up succeeds, unlike a text that
    // is not listed, which ends at constEnd().
    static const EnumNameTable<IDE> names = {
        {QStringLiteral("unknown"), IDE::Unknown}, {QStringLiteral("eclipse"), IDE::Eclipse},
        {QStringLiteral("vs2010"), IDE::VS2010},   {QStringLiteral("vs2013"), IDE::VS2013},
        {QStringLiteral("vs2015"), IDE::VS2015},   {QStringLiteral("vs2017"), IDE::VS2017},
        {QStringLiteral("vs2019"), IDE::VS2019},   {QStringLiteral("vs2022"), IDE::VS2022},
        {QStringLiteral("vs2026"), IDE::VS2026}};
    return names;
}

const EnumNameTable<IDE>& VisualStudioYearNames()
{
    // Shares its values with IDENames(): VS2019 is "2019" here and "vs2019" there. In one merged
    // table EnumToName could return either text. Eclipse and Unknown have no entry here, so their
    // name from this table is empty.
    static const EnumNameTable<IDE> names = {
        {QStringLiteral("2010"), IDE::VS2010}, {QStringLiteral("2013"), IDE::VS2013},
        {QStringLiteral("2015"), IDE::VS2015}, {QStringLiteral("2017"), IDE::VS2017},
        {QStringLiteral("2019"), IDE::VS2019}, {QStringLiteral("2022"), IDE::VS2022},
        {QStringLiteral("2026"), IDE::VS2026}};
    return names;
}

const EnumNameTable<Core::InstallMode>& ManifestInstallModeNames()
{
    using Core::InstallMode;
    static const EnumNameTable<InstallMode> names = {{QStringLiteral("install"), InstallMode::Install},
                                                     {QStringLiteral("modify"), InstallMode::Modify},
                                                     {QStringLiteral("repair"), InstallMode::Repair},
                                                     {QStringLiteral("remove"), InstallMode::Remove}};
    return names;
}

const EnumNameTable<OperatingSystem>& OperatingSystemNames()
{
    // Windows has separate client and server entries and Linux is listed by distribution, so
    // neither "windows" nor "linux" is found.
    static const EnumNameTable<OperatingSystem> names = {
        {QStringLiteral("unknown"), OperatingSystem::Unknown},
        {QStringLiteral("macos"), OperatingSystem::MacOS},
        {QStringLiteral("windowsclient"), OperatingSystem::WindowsClient},
        {QStringLiteral("windowsserver"), OperatingSystem::WindowsServer},
        {QStringLiteral("centos"), OperatingSystem::CentOS},
        {QStringLiteral("debian"), OperatingSystem::Debian},
        {QStringLiteral("fedora"), OperatingSystem::Fedora},
        {QStringLiteral("redhat"), OperatingSystem::RedHat},
        {QStringLiteral("ubuntu"), OperatingSystem::Ubuntu},
        {QStringLiteral("sles"), OperatingSystem::Sles},
        {QStringLiteral("clearlinux"), OperatingSystem::ClearLinux},
        {QStringLiteral("amazonlinux"), OperatingSystem::AmazonLinux},
        {QStringLiteral("kalilinux"), OperatingSystem::KaliLinux},
        {QStringLiteral("rockylinux"), OperatingSystem::RockyLinux}};
    return names;
}

const EnumNameTable<PreRequisiteSequence>& PreRequisiteSequenceNames()
{
    static const EnumNameTable<PreRequisiteSequence> names = {
        {QStringLiteral("after-loading"), PreRequisiteSequence::AfterLoading},
        {QStringLiteral("after-component-selection"), PreRequisiteSequence::AfterComponentSelection},
        {QStringLiteral("before-install"), PreRequisiteSequence::BeforeInstall}};
    return names;
}

const EnumNameTable<PreRequisiteType>& PreRequisiteTypeNames()
{
    // The retry variants are values of their own, not flags: "critical" gives Critical, and only
    // "critical-retry" gives CriticalRetry.
    static const EnumNameTable<PreRequisiteType> names = {
        {QStringLiteral("critical"), PreRequisiteType::Critical},
        {QStringLiteral("critical-retry"), PreRequisiteType::CriticalRetry},
        {QStringLiteral("warning"), PreRequisiteType::Warning},
        {QStringLiteral("warning-retry"), PreRequisiteType::WarningRetry}};
    return names;
}

const EnumNameTable<ReleaseType>& ReleaseTypeNames()
{
    // "prerelease" has no hyphen, unlike "pre-install" among the execution types; "pre-release"
    // would not be found.
    static const EnumNameTable<ReleaseType> names = {{QStringLiteral("alpha"), ReleaseType::Alpha},
                                                     {QStringLiteral("beta"), ReleaseType::Beta},
                                                     {QStringLiteral("gold"), ReleaseType::Gold},
                                                     {QStringLiteral("prerelease"), ReleaseType::PreRelease},
                                                     {QStringLiteral("nda"), ReleaseType::Nda}};
    return names;
}

const EnumNameTable<FileSystemType>& FileSystemTypeNames()
{
    // StringToFileSystemType and FileSystemTypeToString both use this table, so one entry serves
    // both directions, and a value left out makes the second throw. "ext" is a whole key, not a
    // prefix: "ext4" is not found.
    static const EnumNameTable<FileSystemType> names = {{QStringLiteral("apfs"), FileSystemType::Apfs},
                                                        {QStringLiteral("btrfs"), FileSystemType::Btrfs},
                                                        {QStringLiteral("cifs"), FileSystemType::Cifs},
                                                        {QStringLiteral("exfat"), FileSystemType::Exfat},
                                                        {QStringLiteral("ext"), FileSystemType::Ext},
                                                        {QStringLiteral("fat"), FileSystemType::Fat},
                                                        {QStringLiteral("hfs"), FileSystemType::Hfs},
                                                        {QStringLiteral("ntfs"), FileSystemType::Ntfs},
                                                        {QStringLiteral("smbf"), FileSystemType::Smbf},
                                                        {QStringLiteral("xfs"), FileSystemType::Xfs},
                                                        {QStringLiteral("overlay"), FileSystemType::Overlay},
                                                        {QStringLiteral("gpfs"), FileSystemType::Gpfs}};
    return names;
}

const EnumNameTable<SupportedTarget>& SupportedTargetNames()
{
    static const EnumNameTable<SupportedTarget> names = {
        {QStringLiteral("custom"), SupportedTarget::Custom},
        {QStringLiteral("embedded"), SupportedTarget::Embedded}};
    return names;
}

const EnumNameTable<InstallState>& InstallStateNames()
{
    static const EnumNameTable<InstallState> names = {
        {QStringLiteral("installed"), InstallState::Installed},
        {QStringLiteral("notinstalled"), InstallState::NotInstalled}};
    return names;
}

namespace {
struct TablesAtStartUp
{
    TablesAtStartUp()
    {
        // These calls are made for their side effect, building the tables; the cast marks the
        // returned reference as deliberately dropped. No table defined here uses another, so their
        // order is free.
        static_cast<void>(ChecksumAlgorithmNames());
        static_cast<void>(CoexistenceActionNames());
        static_cast<void>(DependencyTypeNames());
        static_cast<void>(ExecutionTypeNames());
        static_cast<void>(HostArchitectureNames());
        static_cast<void>(IDENames());
        static_cast<void>(VisualStudioYearNames());
        static_cast<void>(ManifestInstallModeNames());
        static_cast<void>(OperatingSystemNames());
        static_cast<void>(PreRequisiteSequenceNames());
        static_cast<void>(PreRequisiteTypeNames());
        static_cast<void>(ReleaseTypeNames());
        static_cast<void>(FileSystemTypeNames());
        static_cast<void>(SupportedTargetNames());
        static_cast<void>(InstallStateNames());
        // The one accessor called here that is not defined alongside the others.
        static_cast<void>(ManifestTypeNames());
    }
};
// Constructed during the library's dynamic initialisation. If a static object elsewhere is
// initialised earlier and asks for a table, the local static is built at that moment, so the order
// between source files does not matter.
const TablesAtStartUp tablesAtStartUp;
} // namespace

} // namespace BramoInstaller::DataModel
