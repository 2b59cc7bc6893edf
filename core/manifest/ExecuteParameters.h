/*
 * Carries the file name and the ordered parameters for one run, on top of the certificate data
 * inherited from Certificate. The setters are protected, so the befriended deserializer fills an
 * object and other code just reads copies.
 */
#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/Certificate.h"

#include <QList>
#include <QString>

namespace BramoInstaller::DataModel {

class ExecuteParameters;
ExecuteParameters DeserializeExecuteParameters(const Core::Json::JsonObject& object);

/// The file and parameters of one run of a package's install unit (install, repair or remove).
class ExecuteParameters : public Certificate
{
public:
    ExecuteParameters() = default;
    // Sets the two own fields only; the Certificate base is default-constructed.
    ExecuteParameters(const QString& fileName, const QList<QString>& parameters)
        : fileName(fileName), parameters(parameters)
    {
    }

    QString GetFileName() const { return fileName; }
    QList<QString> GetParameters() const { return parameters; }

protected:
    using Certificate::PushBackCertificateFileName;
    void SetFileName(const QString& name) { fileName = name; }
    // Appends without checking for repeats, because a parameter's position and repetition can
    // matter to the program being run.
    void PushBackParameter(const QString& parameter) { parameters.append(parameter); }

private:
    friend ExecuteParameters DeserializeExecuteParameters(const Core::Json::JsonObject& object);

    QString fileName;
    QList<QString> parameters;
};

} // namespace BramoInstaller::DataModel
