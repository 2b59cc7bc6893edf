#pragma once

#include "core/json/JsonObject.h"

#include <QString>

namespace BramoInstaller::DataModel {

class MsiTransform;
MsiTransform DeserializeMsiTransform(const Core::Json::JsonObject& object);

/// One Windows Installer transform file with the language it is for.
class MsiTransform
{
public:
    MsiTransform() = default;
    MsiTransform(const QString& fileName, int productLanguage);

    QString GetFileName() const { return fileName; }
    int GetProductLanguage() const { return productLanguage; }

protected:
    void SetFileName(const QString& name) { fileName = name; }
    void SetProductLanguage(const int& language) { productLanguage = language; }

private:
    friend MsiTransform DeserializeMsiTransform(const Core::Json::JsonObject& object);

    QString fileName;
    int productLanguage = 1033;
};

} // namespace BramoInstaller::DataModel
