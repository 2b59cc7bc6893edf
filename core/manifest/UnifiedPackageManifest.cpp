/*
 * Builds a package record while rejecting repeated entries, and manages the storage of its rarely
 * used fields. Each indexed list is paired with a PositionIndex that maps a key to positions in
 * the list, so the two have to grow together and in the same order. Rarely used fields sit in a
 * Details block that copies of a record share. Getters read it through Rare, and setters go
 * through MutableRare, which gives the record a block of its own before anything is written.
 */
#include "core/manifest/UnifiedPackageManifest.h"

#include "core/log/Log.h"
#include "core/manifest/FieldChecks.h"

namespace BramoInstaller::DataModel {

UnifiedPackageManifest::~UnifiedPackageManifest() = default;

// Reading never creates a block: records without details all get the same constant defaults, which
// live until the program ends.
const UnifiedPackageManifest::Details& UnifiedPackageManifest::Rare() const
{
    static const Details defaults;
    return details ? *details : defaults;
}

// After B is copied from A, both point to one block and the count is 2; the first setter on B
// clones it, and A keeps the old one. Use the returned reference at once: if the record is copied
// while it is held, a later write through it shows in the copy too.
UnifiedPackageManifest::Details& UnifiedPackageManifest::MutableRare()
{
    if (!details) {
        details = std::make_shared<Details>();
    } else if (details.use_count() > 1) {
        details = std::make_shared<Details>(*details);
    }
    return *details;
}

void UnifiedPackageManifest::PushBackProvide(const Manifest& provide)
{
    // The key covers only id and language; the version is compared in the predicate, so several
    // versions of one provide can stand under the same key.
    const QString key = provide.GetId() + QLatin1Char('\n') + provide.GetLanguage();
    const Core::Version version = provide.GetVersion();
    if (provideIndex.Contains(key, [&](qsizetype at) { return provides.at(at).GetVersion() == version; })) {
        Core::LogWarning(QStringLiteral("<UnifiedPackageManifest::PushBackProvide>. Package [%1] already has "
                                        "Provide [%2]")
                             .arg(GetId(), provide.GetId()));
        return;
    }
    // Insert takes the size before the append, which is the index the new element gets; the other
    // way round it would point one past it.
    provideIndex.Insert(key, provides.size());
    provides.append(provide);
}

void UnifiedPackageManifest::PushBackDependency(const Dependency& dependency)
{
    const QString key = dependency.GetId();
    const Core::VersionRange range = dependency.GetVersion();
    // One id may appear with several ranges; only an equal range counts as a duplicate.
    if (dependencyIndex.Contains(key,
                                 [&](qsizetype at) { return dependencies.at(at).GetVersion() == range; })) {
        Core::LogWarning(QStringLiteral("<UnifiedPackageManifest::PushBackDependency>. Package [%1] already "
                                        "has Dependency [%2]")
                             .arg(GetId(), key));
        return;
    }
    dependencyIndex.Insert(key, dependencies.size());
    dependencies.append(dependency);
}

void UnifiedPackageManifest::PushBackPayload(const Payload& payload)
{
    const QString fileName = payload.GetFileName();
    // The file name is the whole key here, so no predicate is needed to compare further fields.
    if (payloadIndex.Contains(fileName)) {
        Core::LogWarning(QStringLiteral("<UnifiedPackageManifest::PushBackPayload>. Package [%1] already has "
                                        "Payload file [%2]")
                             .arg(GetId(), fileName));
        return;
    }
    payloadIndex.Insert(fileName, payloads.size());
    payloads.append(payload);
}

void UnifiedPackageManifest::PushBackCustomAction(const CustomAction& action)
{
    const QString id = action.GetId();
    // The index and the list both live in the block and are cloned together, so the stored
    // positions stay valid after unsharing.
    Details& rare = MutableRare();
    if (rare.customActionIndex.Contains(id)) {
        Core::LogWarning(QStringLiteral("<UnifiedPackageManifest::PushBackCustomAction>. Package %1 already "
                                        "has CustomAction %2")
                             .arg(GetId(), id));
        return;
    }
    rare.customActionIndex.Insert(id, rare.customActions.size());
    rare.customActions.append(action);
}

void UnifiedPackageManifest::PushBackMsiInstallProperty(const QString& name, const QString& value)
{
    QMap<QString, QString>& properties = MutableRare().msiInstallProperties;
    // Looked up first because QMap::insert would replace the value already there, and here the
    // first one has to stay.
    const auto found = properties.constFind(name);
    if (found != properties.constEnd()) {
        Core::LogWarning(QStringLiteral("<UnifiedPackageManifest::PushBackMsiInstallProperty>. "
                                        "msiInstallProperties already has value [%1] for key [%2]")
                             .arg(found.value(), name));
        return;
    }
    properties.insert(name, value);
}

void UnifiedPackageManifest::PushBackMsiRemoveProperty(const QString& name, const QString& value)
{
    QMap<QString, QString>& properties = MutableRare().msiRemoveProperties;
    const auto found = properties.constFind(name);
    if (found != properties.constEnd()) {
        Core::LogWarning(QStringLiteral("<UnifiedPackageManifest::PushBackMsiRemoveProperty>. "
                                        "msiRemoveProperties already has value [%1] for key [%2]")
                             .arg(found.value(), name));
        return;
    }
    properties.insert(name, value);
}

void UnifiedPackageManifest::PushBackProductTag(const QString& tag)
{
    // Checked before the lookup, so a tag with a forbidden character throws without reaching the
    // index or the list.
    ValidateCharacters(tag, QLatin1String("._-"), QStringLiteral("productTag"));
    if (productTagIndex.Contains(tag)) {
        Core::LogWarning(
            QStringLiteral("<UnifiedPackageManifest::PushBackProductTag>. Package %1 already has "
                           "productTag %2")
                .arg(GetId(), tag));
        return;
    }
    productTagIndex.Insert(tag, productTags.size());
    productTags.append(tag);
}

} // namespace BramoInstaller::DataModel
