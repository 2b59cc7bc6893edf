// What the front end shows from the manifests: the licence text, the splash screen, the icons, the texts
// that go with a failure, and the sizes of the current selection.

#include "installer/engine/Installer.h"

#include "core/exception/InvalidOperationException.h"
#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/strings/UserVisibleStringsBase.h"
#include "core/utils/PathValidation.h"
#include "installer/packages/Product.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

namespace BramoInstaller::InstallClient {

namespace {

const QString supportForumUrl = QStringLiteral("https://www.bramo.com/support/forum");
const QString supportTicketUrl = QStringLiteral("https://www.bramo.com/support/ticket");

/// A picture of the manifest: its file when a name resolves to an existing file, else its base64 data as
/// a data URI. False when neither gives a picture.
bool ReadSplashScreen(const DataModel::MediaResource& resource,
                      MetaVariables::MetaVariablesManager* variables, PictureResult& result)
{
    result.scaleFactor = resource.GetScaleFactor();
    if (!resource.GetFileName().isEmpty() && variables != nullptr) {
        bool resolved = false;
        const QString name = variables->ResolveAllNames(resource.GetFileName(), resolved);
        if (!resolved) {
            Core::LogWarning(QStringLiteral("Cannot resolve splashscreen filename '%1'.").arg(name));
        } else if (name.isEmpty()) {
            Core::LogWarning(QStringLiteral("Splashscreen filename is absent."));
        } else if (QFileInfo(name).isFile()) {
            result.picture = QUrl::fromLocalFile(name).toString();
            Core::LogInfo(QStringLiteral("Splashscreen filename '%1' is provided.").arg(result.picture));
            return true;
        } else {
            Core::LogWarning(
                QStringLiteral("Splashscreen filename is provided, but the file does not exist."));
        }
    }
    const QString data = resource.GetBase64();
    if (data.isEmpty()) {
        return false;
    }
    const QString prefix = QStringLiteral("data:image/png;base64,");
    result.picture = data.startsWith(prefix) ? data : prefix + data;
    Core::LogInfo(QStringLiteral("Splashscreen is read from base64"));
    return true;
}

/// Copies source to a new file at target; fails when anything, a link included, already stands there.
bool CopyToNewFile(const QString& source, const QString& target, int& errorCode)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly)) {
        errorCode = input.error();
        return false;
    }
    QFile output(target);
    // NewOnly creates exclusively: an existing file is left alone and a planted link is not followed.
    if (!output.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        errorCode = output.error();
        return false;
    }
    const QByteArray content = input.readAll();
    if (input.error() != QFileDevice::NoError || output.write(content) != content.size() || !output.flush()) {
        errorCode = output.error() != QFileDevice::NoError ? output.error() : input.error();
        output.close();
        output.remove();
        return false;
    }
    return true;
}

/// Replaces the file at target with a copy of source; the old file stays whole until the copy is complete.
bool ReplaceWithCopy(const QString& source, const QString& target, int& errorCode)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly)) {
        errorCode = input.error();
        return false;
    }
    QSaveFile output(target);
    if (!output.open(QIODevice::WriteOnly)) {
        errorCode = output.error();
        return false;
    }
    const QByteArray content = input.readAll();
    if (input.error() != QFileDevice::NoError || output.write(content) != content.size() ||
        !output.commit()) {
        errorCode = output.error() != QFileDevice::NoError ? output.error() : input.error();
        output.cancelWriting();
        return false;
    }
    return true;
}

} // namespace

QString Installer::GetLicenseFilePath()
{
    if (activeProduct == nullptr) {
        throw Core::InvalidOperationException(QStringLiteral(
            "<Installer>: Attempt to read product license extension with NULL active product."));
    }
    DataModel::UnifiedPackageManifest* manifest = activeProduct->GetManifest();
    if (manifest == nullptr) {
        throw Core::InvalidOperationException(
            QStringLiteral("<Installer>: NULL product manifest while reading product license extension"));
    }
    QString path = manifest->GetDisplay().GetCurrentLocalizedResource().GetLicenseText().GetFileName();
    const ComponentGraph* graph = activeProduct->GetGraph();
    if (graph != nullptr && graph->root != nullptr) {
        path = MetaVariables::ResolveTemplate(path, graph->root->metaVariables.get());
    }
    return path;
}

QString Installer::GetEULAText()
{
    if (activeProduct == nullptr || activeProduct->GetManifest() == nullptr) {
        Core::LogError(
            QStringLiteral("Attempt to get EULA text for null active product or product with null manifest"));
        return {};
    }
    const QString path = GetLicenseFilePath();
    licenseProduct = activeProduct->GetId();
    licenseFile.clear();
    Core::LogInfo(
        QStringLiteral("Reading license text for product '%1' from file '%2'...").arg(licenseProduct, path));
    QFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        licenseFile = QString::fromUtf8(file.readAll());
        Core::LogInfo(QStringLiteral("License text for product '%1' is read.").arg(licenseProduct));
    } else {
        Core::LogWarning(QStringLiteral("Cannot open license file '%1'.").arg(path));
    }
    return licenseFile;
}

bool Installer::SaveEula(const QString& path, bool replaceExisting)
{
    const QString source = GetLicenseFilePath();
    if (!QFileInfo::exists(source)) {
        Core::LogWarning(QStringLiteral("Eula file '%1' is absent").arg(source));
        return false;
    }
    const QFileInfo target(path);
    // The licence file itself is saved already; it exists, so this comes before the refusal of a target
    // that exists.
    if (!target.isSymLink() && QFileInfo(source).absoluteFilePath() == target.absoluteFilePath()) {
        Core::LogInfo(QStringLiteral("Eula is saved as '%1'").arg(path));
        return true;
    }
    const bool replacing = replaceExisting && target.isFile() && !target.isSymLink();
    if ((target.exists() || target.isSymLink()) && !replacing) {
        Core::LogWarning(QStringLiteral("Eula file can't be saved to existing location: '%1'.").arg(path));
        return false;
    }
    const QString folder = target.absolutePath();
    if (Core::Utils::IsPathMaliciousRecursive(folder)) {
        Core::LogWarning(
            QStringLiteral("Cannot save eula file '%1' as '%2': the folder is not safe").arg(source, path));
        return false;
    }
    QDir().mkpath(folder);
    int errorCode = 0;
    if (!(replacing ? ReplaceWithCopy(source, path, errorCode) : CopyToNewFile(source, path, errorCode))) {
        Core::LogWarning(
            QStringLiteral("Cannot save eula file '%1' as '%2': code %3").arg(source, path).arg(errorCode));
        return false;
    }
    Core::LogInfo(QStringLiteral("Eula is saved as '%1'").arg(path));
    return true;
}

PictureResult Installer::GetSplashScreen()
{
    PictureResult result;
    if (activeProduct != nullptr) {
        DataModel::UnifiedPackageManifest* manifest = activeProduct->GetManifest();
        if (manifest == nullptr) {
            Core::LogWarning(QStringLiteral("NULL product manifest while reading product splashscreen"));
        } else if (ReadSplashScreen(manifest->GetDisplay().GetCurrentLocalizedResource().GetSplashScreen(),
                                    nullptr, result)) {
            Core::LogInfo(QStringLiteral("Product splashscreen is read for '%1'").arg(manifest->GetId()));
            return result;
        } else {
            Core::LogInfo(QStringLiteral("Product splashscreen is absent for '%1'").arg(manifest->GetId()));
        }
    }
    Core::LogInfo(QStringLiteral("Reading common splashscreen..."));
    if (installerManifest &&
        ReadSplashScreen(installerManifest->GetDisplay().GetCurrentLocalizedResource().GetSplashScreen(),
                         metaVariables.get(), result)) {
        Core::LogInfo(
            QStringLiteral("Common splashscreen is read from '%1'").arg(installerManifest->GetId()));
        return result;
    }
    Core::LogInfo(QStringLiteral("No splashscreen has been found"));
    return PictureResult{};
}

QStringList Installer::GetIcons()
{
    Core::LogInfo(QStringLiteral("Reading icons from installer manifest..."));
    QStringList icons;
    if (!installerManifest) {
        return icons;
    }
    for (const DataModel::MediaResource& icon : installerManifest->GetDisplay().GetIcons()) {
        if (icon.GetFileName().isEmpty() || !metaVariables) {
            continue;
        }
        bool resolved = false;
        const QString name = metaVariables->ResolveAllNames(icon.GetFileName(), resolved);
        if (!resolved) {
            Core::LogWarning(QStringLiteral("Cannot resolve Icon filename '%1'.").arg(name));
        } else if (name.isEmpty()) {
            Core::LogWarning(QStringLiteral("Icon filename is absent."));
        } else if (QFileInfo(name).isFile()) {
            icons.append(name);
            Core::LogInfo(QStringLiteral("Icon filename '%1' is provided.").arg(name));
        } else {
            Core::LogWarning(QStringLiteral("Icon filename is provided, but the file does not exist."));
        }
    }
    return icons;
}

QString Installer::GetErrorSupportText(bool silent)
{
    const QString logFolder =
        QDir::toNativeSeparators(QFileInfo(Core::Log::GetLogFilePath(false)).absolutePath());
    const char* key = silent ? Core::UserVisibleStringsBase::InstallationFailureTextSilent
                             : Core::UserVisibleStringsBase::InstallationFailureText;
    return Core::UserVisibleStringsBase::Translate(key).arg(supportForumUrl, supportTicketUrl, logFolder);
}

qint64 Installer::GetDownloadSize()
{
    ComponentGraph* graph = activeProduct ? activeProduct->GetGraph() : nullptr;
    if (graph == nullptr) {
        Core::LogError(QStringLiteral("Attempt to get download size from an empty graph"));
        return 0;
    }
    return graph->downloadSize;
}

qint64 Installer::GetInstallationSize()
{
    ComponentGraph* graph = activeProduct ? activeProduct->GetGraph() : nullptr;
    if (graph == nullptr) {
        Core::LogError(QStringLiteral("Attempt to get installation size from an empty graph"));
        return 0;
    }
    return graph->installationSize;
}

} // namespace BramoInstaller::InstallClient
