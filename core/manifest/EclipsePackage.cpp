/*
 * Fills in an Eclipse package while it is read from a manifest, accepting two version notations
 * and keeping each supported target once.
 */
#include "core/manifest/EclipsePackage.h"

#include "core/exception/LogicErrorException.h"
#include "core/log/Log.h"
#include "core/manifest/EnumNameTables.h"

namespace BramoInstaller::DataModel {

EclipsePackage::~EclipsePackage() = default;

void EclipsePackage::SetVersion(const QString& text)
{
    try {
        // The plain form goes first; only a LogicErrorException leads to the Eclipse form, and an
        // exception from that second attempt reaches the caller.
        StoreVersion(Core::Version(text));
    } catch (const Core::LogicErrorException&) {
        StoreVersion(Core::Version::ConvertFromEclipseVersion(text));
    }
}

void EclipsePackage::PushBackSupportedTarget(const SupportedTarget& target)
{
    if (!supportedTargets.contains(target)) {
        supportedTargets.append(target);
        return;
    }
    QString name = EnumToName(SupportedTargetNames(), target);
    if (name.isEmpty()) {
        // A value without a table entry is logged as its number, so the warning still identifies
        // it.
        name = QString::number(static_cast<int>(target));
    }
    Core::LogWarning(
        QStringLiteral("<Eclipse package %1 already has supported target %2").arg(GetId(), name));
}

} // namespace BramoInstaller::DataModel
