// The product calls of the Windows Installer client: logging, the external user interface, installation,
// features and source lists.
#include "core/platform/InstalledProducts.h"
#include "core/platform/MsiHandleTable.h"
#include "core/platform/MsiPackage.h"
#include "core/platform/MsiProductRemoval.h"
#include "core/platform/MsiProductSetup.h"
#include "core/platform/MsiTextBuffer.h"
#include "core/platform/WindowsInstaller.h"

#include <mutex>

namespace BramoInstaller::Platform {

namespace {

struct ProcessSettings
{
    std::mutex mutex;
    WindowsInstaller::LogSetting log;
    WindowsInstaller::ExternalUiRecordHandler handler = nullptr;
    quint32 filter = 0;
    void* context = nullptr;
};

ProcessSettings& Settings()
{
    static ProcessSettings settings;
    return settings;
}

constexpr int InstallStateAbsent = 2;

} // namespace

quint32 WindowsInstaller::EnableLog(quint32 mode, const char16_t* path, quint32 attributes)
{
    ProcessSettings& settings = Settings();
    std::lock_guard<std::mutex> lock(settings.mutex);
    settings.log.mode = mode;
    settings.log.path = path == nullptr ? QString() : QString::fromUtf16(path);
    settings.log.attributes = attributes;
    return Success;
}

WindowsInstaller::LogSetting WindowsInstaller::CurrentLog()
{
    ProcessSettings& settings = Settings();
    std::lock_guard<std::mutex> lock(settings.mutex);
    return settings.log;
}

quint32 WindowsInstaller::SetExternalUIRecord(ExternalUiRecordHandler handler, quint32 filter, void* context,
                                              ExternalUiRecordHandler* previous)
{
    ProcessSettings& settings = Settings();
    std::lock_guard<std::mutex> lock(settings.mutex);
    if (previous != nullptr) {
        *previous = settings.handler;
    }
    settings.handler = handler;
    settings.filter = filter;
    settings.context = context;
    return Success;
}

int WindowsInstaller::PostMessage(quint32 messageType, const QStringList& fields)
{
    ExternalUiRecordHandler handler = nullptr;
    void* context = nullptr;
    {
        ProcessSettings& settings = Settings();
        std::lock_guard<std::mutex> lock(settings.mutex);
        const quint32 kind = messageType >> 24;
        if (kind < 32 && (settings.filter & (1u << kind)) != 0) {
            handler = settings.handler;
            context = settings.context;
        }
    }
    if (handler == nullptr) {
        return 0;
    }
    MsiHandleTable::Entry entry;
    entry.kind = MsiHandleTable::Entry::Kind::Record;
    entry.fields = fields.isEmpty() ? QStringList{QString()} : fields;
    const Handle record = MsiHandleTable::Instance().Add(std::move(entry));
    const int answer = handler(context, messageType, record);
    CloseHandle(record);
    return answer;
}

quint32 WindowsInstaller::InstallProduct(const std::u16string& packagePath, const std::u16string& commandLine)
{
    return MsiProductSetup::Install(FromMsiText(packagePath), FromMsiText(commandLine));
}

quint32 WindowsInstaller::ConfigureProductEx(const std::u16string& product, int installLevel,
                                             int installState, const std::u16string& commandLine)
{
    Q_UNUSED(installLevel); // every feature of the packages here installs at the default level
    const QString productCode = FromMsiText(product);
    if (installState == InstallStateAbsent) {
        return MsiProductRemoval::Remove(productCode, FromMsiText(commandLine));
    }
    return MsiProductSetup::Reinstall(productCode);
}

quint32 WindowsInstaller::ReinstallProduct(const std::u16string& product, quint32 reinstallMode)
{
    Q_UNUSED(reinstallMode); // every file is laid down again, which covers each reinstall mode
    return MsiProductSetup::Reinstall(FromMsiText(product));
}

int WindowsInstaller::QueryFeatureState(const std::u16string& product, const std::u16string& feature)
{
    const std::optional<InstalledProduct> installed = InstalledProducts::Find(FromMsiText(product));
    if (!installed || feature.empty()) {
        return StateUnknown;
    }
    const std::unique_ptr<MsiPackage> package = MsiPackage::Open(installed->localPackage);
    return package && package->Features().contains(FromMsiText(feature)) ? StateLocal : StateUnknown;
}

quint32 WindowsInstaller::SourceListAddSource(const std::u16string& product, const std::u16string& userName,
                                              quint32 reserved, const std::u16string& source)
{
    const QString productCode = FromMsiText(product);
    if (!InstalledProducts::IsGuid(productCode) || reserved != 0 || source.empty()) {
        return InvalidParameter;
    }
    Q_UNUSED(userName); // products are recorded per hive, not per user name
    switch (InstalledProducts::AddSource(productCode, FromMsiText(source))) {
    case Registry::Status::Ok:
        return Success;
    case Registry::Status::NotFound:
        return UnknownProduct;
    default:
        return FunctionFailed;
    }
}

quint32 WindowsInstaller::SourceListEnumSources(const std::u16string& product, const char16_t* userSid,
                                                quint32 context, quint32 options, quint32 index,
                                                char16_t* buffer, quint32* length)
{
    Q_UNUSED(userSid);
    Q_UNUSED(options);
    const QString productCode = FromMsiText(product);
    if (!InstalledProducts::IsGuid(productCode) || (context & ContextAll) == 0) {
        return InvalidParameter;
    }
    if (!InstalledProducts::Find(productCode)) {
        return UnknownProduct;
    }
    const QStringList sources = InstalledProducts::Sources(productCode);
    if (index >= static_cast<quint32>(sources.size())) {
        return NoMoreItems;
    }
    return CopyMsiText(sources[static_cast<int>(index)], buffer, length);
}

quint32 WindowsInstaller::SourceListGetInfo(const std::u16string& product, const char16_t* userSid,
                                            quint32 context, quint32 options, const std::u16string& property,
                                            char16_t* buffer, quint32* length)
{
    Q_UNUSED(userSid);
    Q_UNUSED(options);
    const QString productCode = FromMsiText(product);
    if (!InstalledProducts::IsGuid(productCode) || (context & ContextAll) == 0 || property.empty()) {
        return InvalidParameter;
    }
    if (!InstalledProducts::Find(productCode)) {
        return UnknownProduct;
    }
    const std::optional<QString> value =
        InstalledProducts::SourceListProperty(productCode, FromMsiText(property));
    return value ? CopyMsiText(*value, buffer, length) : CopyMsiText(QString(), buffer, length);
}

} // namespace BramoInstaller::Platform
