/*
 * Holds what the wizard shows for one component: texts copied at construction, two byte counts
 * that are set later and formatted on each read, and three dependency lists. Other code reads it
 * back through the getters, ComponentsModel among them. Nothing here emits a signal, so a change
 * of sizes has to be announced separately, which ComponentsModel::OnSizesChanged does for its
 * rows.
 */
#include "installer/models/ComponentUIModel.h"

#include "core/log/Log.h"
#include "core/manifest/Manifest.h"
#include "core/utils/FormatSize.h"

#include <QJSEngine>

namespace BramoInstaller::InstallClient {

ComponentUIModel::ComponentUIModel(QObject* parent) : QObject(parent)
{
    // The owners hold the model through shared pointers; a QML view going away must not delete it.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

ComponentUIModel::ComponentUIModel(const Index& index, const DataModel::Display& display,
                                   bool mutuallyExclusive, QObject* parent)
    : QObject(parent), index(index), name(display.GetCurrentLocalizedResource().GetTitle()),
      localizedVersion(display.GetCurrentLocalizedResource().GetVersion()),
      whatsIncludedTitle(display.GetCurrentLocalizedResource().GetWhatsIncludedTitle()),
      htmlDescription(display.GetCurrentLocalizedResource().GetDescription()),
      mutuallyExclusive(mutuallyExclusive)
{
    // This constructor does not delegate to the other one, so the ownership has to be set here as
    // well.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

QString ComponentUIModel::GetInclusiveInstalledSize() const
{
    return Core::Utils::FormatSize(inclusiveInstalledSize);
}

QString ComponentUIModel::GetInclusiveDownloadedSize() const
{
    return Core::Utils::FormatSize(inclusiveDownloadedSize);
}

QString ComponentUIModel::GetInclusiveSizeText(bool downloadOnly) const
{
    if (downloadOnly) {
        return GetInclusiveDownloadedSize();
    }
    // With 300 bytes installed and 0 to download only the installed size is shown; with 100 to
    // download both are joined, installed size first.
    if (inclusiveDownloadedSize == 0) {
        return GetInclusiveInstalledSize();
    }
    return QStringLiteral("%1 + %2").arg(GetInclusiveInstalledSize(), GetInclusiveDownloadedSize());
}

QString ComponentUIModel::GetWhatsIncludedTitle() const
{
    return whatsIncludedTitle.isEmpty() ? name : whatsIncludedTitle;
}

QString ComponentUIModel::StringIndex() const
{
    return DataModel::Manifest::GenerateObjectId(index.id, index.version.ToString(), index.language);
}

// Takes the download size first, the reverse of the order in the size text; both are qint64, so
// swapped arguments would still compile.
void ComponentUIModel::SetInclusiveSizes(qint64 downloadSize, qint64 installationSize)
{
    inclusiveDownloadedSize = downloadSize;
    inclusiveInstalledSize = installationSize;
}

void ComponentUIModel::AddDependency(std::shared_ptr<ComponentUIModel> dependency, int type)
{
    // These numbers must match the values of DataModel::DependencyType, because ComponentsModel
    // casts that enum to int when it calls GetDependencies.
    switch (type) {
    case 0:
        recommended.append(std::move(dependency));
        break;
    case 1:
        required.append(std::move(dependency));
        break;
    case 2:
        optional.append(std::move(dependency));
        break;
    default:
        Core::LogError(QStringLiteral("Unknown dependency type %1").arg(type));
    }
}

QList<std::shared_ptr<ComponentUIModel>> ComponentUIModel::GetDependencies(int type) const
{
    switch (type) {
    case 0:
        return recommended;
    case 1:
        return required;
    case 2:
        return optional;
    default:
        return {};
    }
}

} // namespace BramoInstaller::InstallClient
