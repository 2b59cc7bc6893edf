#pragma once

#include "core/manifest/IDEPlugin.h"
#include "core/manifest/ManifestEnums.h"

#include <QList>

namespace BramoInstaller::DataModel {

/// An Eclipse plug-in package and the kinds of Eclipse installation it can be integrated into.
class EclipsePackage : public IDEPlugin
{
public:
    EclipsePackage() = default;
    ~EclipsePackage() override;

    QList<SupportedTarget> GetSupportedTargets() const { return supportedTargets; }

protected:
    /// A plain version, or else an Eclipse version ("4.2.1.qualifier-1200" is 4.2.1-qualifier-1200).
    void SetVersion(const QString& text) override;
    /// A repeated target is dropped with a warning.
    void PushBackSupportedTarget(const SupportedTarget& target);

private:
    friend EclipsePackage DeserializeEclipsePackage(const Core::Json::JsonObject& object);

    QList<SupportedTarget> supportedTargets;
};

} // namespace BramoInstaller::DataModel
