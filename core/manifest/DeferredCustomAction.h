#pragma once

#include "core/manifest/Certificate.h"

#include <QList>
#include <QString>

namespace BramoInstaller::DataModel {

/// A custom action the package-manager engine postponed to the end of the installer session; it lives in
/// the session manifest, whose reader and writer fill it through the public setters.
class DeferredCustomAction : public Certificate
{
public:
    DeferredCustomAction() = default;
    /// Checks the id as SetId does.
    explicit DeferredCustomAction(const QString& id);

    QString GetId() const { return id; }
    QString GetFileName() const { return fileName; }
    QList<QString> GetParameters() const { return parameters; }
    QString GetFunction() const { return function; }
    QString GetWorkingDirectory() const { return workingDirectory; }
    bool GetIgnoreFailure() const { return ignoreFailure; }
    QString GetManifestPath() const { return manifestPath; }
    /// The object id of the package manifest the values were resolved from; empty in sessions written
    /// before it was recorded.
    QString GetManifestObjectId() const { return manifestObjectId; }

    void SetId(const QString& newId);
    void SetFileName(const QString& name) { fileName = name; }
    void PushBackParameter(const QString& parameter) { parameters.append(parameter); }
    void SetFunction(const QString& name) { function = name; }
    void SetWorkingDirectory(const QString& directory) { workingDirectory = directory; }
    void SetIgnoreFailure(const bool& ignore) { ignoreFailure = ignore; }
    void SetManifestPath(const QString& path) { manifestPath = path; }
    void SetManifestObjectId(const QString& objectId) { manifestObjectId = objectId; }
    using Certificate::PushBackCertificateFileName;

private:
    QString id;
    QString fileName;
    QList<QString> parameters;
    QString function;
    QString workingDirectory;
    bool ignoreFailure = false;
    QString manifestPath;
    QString manifestObjectId;
};

} // namespace BramoInstaller::DataModel
