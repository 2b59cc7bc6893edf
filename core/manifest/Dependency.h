#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/ManifestEnums.h"
#include "core/manifest/When.h"
#include "core/version/VersionRange.h"

#include <QString>

namespace BramoInstaller::DataModel {

/// Whether a dependency is shown; NotSet defers to the depended-on package's own visibility.
enum class Visibility : int
{
    Visible = 0,
    Invisible = 1,
    NotSet = 2,
};

class Dependency;
Dependency DeserializeDependency(const Core::Json::JsonObject& object);

/// One dependency of a package on another, by id and version range, with its kind, visibility and
/// failure policy.
class Dependency
{
public:
    Dependency() = default;

    QString GetId() const { return id; }
    DependencyType GetType() const { return type; }
    Core::VersionRange GetVersion() const { return version; }
    Visibility GetVisible() const { return visible; }
    bool IsVisible() const { return visible == Visibility::Visible; }
    bool IsInvisible() const { return visible == Visibility::Invisible; }
    When GetWhen() const { return when; }
    bool GetIgnoreExpressionFailure() const { return ignoreExpressionFailure; }
    bool GetIgnoreInstallationConditionFailure() const { return ignoreInstallationConditionFailure; }
    bool GetIgnoreInstallationFailure() const { return ignoreInstallationFailure; }
    QString GetExpression() const { return expression; }

protected:
    void SetId(const QString& newId);
    void SetType(const DependencyType& newType) { type = newType; }
    /// A range in bracket notation, or a bare version meaning exactly that version.
    void SetVersion(const QString& text);
    void SetVisible(const bool& shown) { visible = shown ? Visibility::Visible : Visibility::Invisible; }
    void PushBackProductTag(const QString& tag) { when.PushBackProductTag(tag); }
    void SetIgnoreExpressionFailure(const bool& ignore) { ignoreExpressionFailure = ignore; }
    void SetIgnoreInstallationConditionFailure(const bool& ignore)
    {
        ignoreInstallationConditionFailure = ignore;
    }
    void SetIgnoreInstallationFailure(const bool& ignore) { ignoreInstallationFailure = ignore; }
    void SetExpression(const QString& text) { expression = text; }

private:
    friend Dependency DeserializeDependency(const Core::Json::JsonObject& object);

    QString id;
    DependencyType type = DependencyType::Required;
    Core::VersionRange version;
    Visibility visible = Visibility::NotSet;
    When when;
    bool ignoreExpressionFailure = false;
    bool ignoreInstallationConditionFailure = false;
    bool ignoreInstallationFailure = false;
    QString expression;
};

} // namespace BramoInstaller::DataModel
