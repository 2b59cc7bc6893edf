#include "core/statistics/QARVStatSender.h"

#include "core/download/OfflineMode.h"
#include "core/log/Log.h"
#include "core/statistics/LegacyInstallData.h"
#include "core/statistics/QarvCollector.h"
#include "core/statistics/StatisticsSettings.h"
#include "core/utils/PathUtils.h"

#include <QDir>
#include <QLibrary>

#include <exception>
#include <memory>

namespace BramoInstaller::Core::Stat {

namespace {

struct LoadedLibrary
{
    std::unique_ptr<QLibrary> library;
    const QarvApi* api = nullptr;
    QMap<QString, std::shared_ptr<bramo::qarv::Collector>> collectors;
};

LoadedLibrary& Loaded()
{
    static LoadedLibrary loaded;
    return loaded;
}

// Collectors are only registered with the user's Yes, so the library is told opt-in; the answer lives in
// static storage because the library may ask from its own threads at any time until the release.
const CollectionLevel optedIn = kCollectionLevelOptIn;

CollectionLevel AnswerConsent(QarvCollector* /*collector*/, void* userData)
{
    return userData == nullptr ? kCollectionLevelOptUnknown : *static_cast<const CollectionLevel*>(userData);
}

std::shared_ptr<bramo::qarv::Collector> CollectorFor(const QString& component, const std::string& productId)
{
    LoadedLibrary& loaded = Loaded();
    const auto known = loaded.collectors.constFind(component);
    if (known != loaded.collectors.constEnd() && known.value()) {
        return known.value();
    }
    std::shared_ptr<bramo::qarv::Collector> collector =
        GetOrCreateCollector(component.toStdString(), false, productId, {}, &AnswerConsent,
                             const_cast<CollectionLevel*>(&optedIn), std::string(), loaded.api);
    if (collector) {
        // The policy keeps the consent it was given: a default policy keeps "opted out" and holds every
        // identifying attribute back until it learns the user's Yes.
        const QarvConsentState accepted{optedIn, kCollectionStateAccepted};
        collector->api->qarv_set_consent_state(collector->handle, &accepted);
    }
    loaded.collectors.insert(component, collector);
    LogInfo(QStringLiteral("QARVStatSender: registration product for '%1' component into collector.")
                .arg(component));
    return collector;
}

} // namespace

QARVStatSender::QARVStatSender() : QARVStatSender(Utils::GetApplicationDirPath()) {}

QARVStatSender::QARVStatSender(const QString& folder)
    : name(QStringLiteral("Installer")), libraryFolder(QDir::toNativeSeparators(QDir::cleanPath(folder))),
      productId(QStringLiteral("8044e855-a5b1-5c80-c307-525121d634b3"))
{
}

QARVStatSender::~QARVStatSender()
{
    Unload();
}

bool QARVStatSender::IsSendingDisabled()
{
    if (StatisticsSettings::IsSendingDisabled()) {
        LogInfo(QStringLiteral(
            "QARVStatSender: Statistics is not sending due to BRAMO_STATISTICS_DISABLE is set to true"));
        return true;
    }
    if (DownloadManager::IsInternetConnectionSuppressed()) {
        LogInfo(QStringLiteral("QARVStatSender: Statistics is not sending due to "
                               "BRAMO_SUPPRESS_INTERNET_CONNECTION is set to true"));
        return true;
    }
    return false;
}

bool QARVStatSender::LoadLibrary(const QString& folder)
{
    LoadedLibrary& loaded = Loaded();
    if (loaded.library && loaded.api != nullptr) {
        return true;
    }
    // Only the program's own copy: a relative folder would send the loader through its search path.
    if (!QDir::isAbsolutePath(folder)) {
        return false;
    }
    auto library = std::make_unique<QLibrary>(QDir(folder).filePath(QStringLiteral(QARV_LIBRARY_FILE_NAME)));
    if (!library->load()) {
        return false;
    }
    const auto getApi = reinterpret_cast<QarvGetApiFunction>(library->resolve(QARV_GET_API_SYMBOL));
    const QarvApi* api = getApi == nullptr ? nullptr : getApi();
    if (api == nullptr) {
        library->unload();
        return false;
    }
    loaded.library = std::move(library);
    loaded.api = api;
    return true;
}

void QARVStatSender::Unload()
{
    try {
        LogInfo(QStringLiteral("QARVStatSender: clear collectors"));
        LoadedLibrary& loaded = Loaded();
        loaded.collectors.clear();
        // Nothing may call into the table once its code is gone.
        loaded.api = nullptr;
        if (loaded.library) {
            loaded.library->unload();
            loaded.library.reset();
        } else {
            LogInfo(QStringLiteral("QARVStatSender: fail to unload QARVLibrary"));
        }
    } catch (const std::exception&) {
        LogWarning(QStringLiteral("QARVStatSender: caught an exception during qarv library unloading."));
    }
}

bool QARVStatSender::HasFunctionTable()
{
    return Loaded().api != nullptr;
}

int QARVStatSender::Send(const QMap<QString, QString>& fields, const QStringList& components,
                         ConsentStatus consent)
{
    if (IsSendingDisabled()) {
        return 0;
    }
    if (consent != ConsentStatus::Yes) {
        LogInfo(
            QStringLiteral("QARVStatSender: Statistics is not sending: the user did not agree to send usage "
                           "data"));
        return 0;
    }
    QStringList names = components;
    names.removeDuplicates();
    names.removeAll(QString());
    if (names.isEmpty()) {
        return 0;
    }
    try {
        if (!LoadLibrary(libraryFolder)) {
            LogWarning(QStringLiteral("QARVStatSender: fail to load QARVLibrary."));
            return 0;
        }
    } catch (const std::exception&) {
        LogWarning(QStringLiteral("QARVStatSender: caught an exception during qarv library loading."));
        return 0;
    }
    try {
        return SendLoaded(fields, names);
    } catch (const std::exception&) {
        LogWarning(QStringLiteral("QARVStatSender: caught an exception during statistics sending."));
        return 0;
    }
}

int QARVStatSender::SendLoaded(const QMap<QString, QString>& fields, const QStringList& components)
{
    LogInfo(QStringLiteral("QARVStatSender: sending legacy anonymous installation data to Ulvenor server."));
    const QarvAttributes attributes = LegacyInstallAttributes(fields);
    const QarvAttribArray records(attributes);
    const std::string id = productId.toStdString();
    int accepted = 0;
    for (const QString& component : components) {
        const std::shared_ptr<bramo::qarv::Collector> collector = CollectorFor(component, id);
        if (!collector) {
            LogWarning(QStringLiteral("QARVStatSender: can't process anonymous installation data for '%1' "
                                      "component, collector is nullptr.")
                           .arg(component));
            continue;
        }
        const bool result = collector->api->qarv_collect(collector->handle, "legacyInstallData",
                                                         records.Data(), records.Count());
        accepted += result ? 1 : 0;
        LogInfo(
            QStringLiteral("QARVStatSender: collected anonymous installation data for '%1' component with "
                           "result '%2'.")
                .arg(component)
                .arg(result ? 1 : 0));
    }
    return accepted;
}

} // namespace BramoInstaller::Core::Stat
