#pragma once

#include "core/manifest/Certificate.h"
#include "core/manifest/DebSearcher.h"
#include "core/manifest/RpmSearcher.h"
#include "core/version/VersionRange.h"

#include <QList>
#include <QString>

namespace BramoInstaller::DataModel {

class Searcher;
Searcher DeserializeSearcher(const Core::Json::JsonObject& object);

/// Declares metavariable ids and where their values come from at run time: a registry value, a file, an
/// environment variable, a Windows Installer product, a DEB or RPM package (the two bases), a unified
/// package in the cache database or in the component graph, a custom function or executable, or a fixed
/// value. Which kind it is follows from the filled fields alone (DetectSearcherType). Filled by the readers.
class Searcher : public Certificate, public DebSearcher, public RpmSearcher
{
public:
    enum class SearcherType : int
    {
        None = 0,
        Registry = 1,
        File = 2,
        Environment = 3,
        Msi = 4,
        Rpm = 5,
        Deb = 6,
        Up = 7,
        GraphUp = 8,
        Custom = 9,
        FixedValue = 10,
    };

    Searcher() = default;
    Searcher(const Searcher& other) = default;
    Searcher(Searcher&& other) = default;
    Searcher& operator=(const Searcher& other) = default;
    Searcher& operator=(Searcher&& other) = default;
    ~Searcher() override;

    /// The first kind whose field is filled, tested in the order file, custom, registry, environment, MSI,
    /// RPM, DEB, unified package, graph unified package, fixed value.
    SearcherType DetectSearcherType() const;

    QList<QString> GetIds() const { return ids; }
    /// The first id, or an empty text.
    QString GetId() const { return ids.value(0); }
    QString GetDefaultValue() const { return defaultValue; }
    bool GetGlobal() const { return global; }
    QString GetRegistryKey() const { return registryKey; }
    QString GetRegistryValue() const { return registryValue; }
    QString GetRegistryType() const { return registryType; }
    QString GetRegistryData() const { return registryData; }
    QString GetFileName() const { return fileName; }
    Core::VersionRange GetFileVersion() const { return fileVersion; }
    QString GetEnvironmentVar() const { return environmentVar; }
    QString GetMsiProductCode() const { return msiProductCode; }
    QString GetMsiUpgradeCode() const { return msiUpgradeCode; }
    QList<QString> GetMsiComponentCodes() const { return msiComponentCodes; }
    Core::VersionRange GetMsiProductVersion() const { return msiProductVersion; }
    QString GetMsiInstallPath() const { return msiInstallPath; }
    QString GetUpName() const { return upName; }
    Core::VersionRange GetUpVersion() const { return upVersion; }
    QString GetUpLanguage() const { return upLanguage; }
    QString GetUpProductName() const { return upProductName; }
    Core::VersionRange GetUpProductVersion() const { return upProductVersion; }
    QString GetUpProductLanguage() const { return upProductLanguage; }
    QString GetGraphUpName() const { return graphUpName; }
    Core::VersionRange GetGraphUpVersion() const { return graphUpVersion; }
    QString GetGraphUpLanguage() const { return graphUpLanguage; }
    QString GetCustomFileName() const { return customFileName; }
    QString GetCustomFunction() const { return customFunction; }
    QList<QString> GetCustomParameters() const { return customParameters; }
    QString GetCustomOutputFormat() const { return customOutputFormat; }

    // Whether the fields of one kind are filled; the DEB and RPM parts answer with IsActivated of their base.
    bool IsRegistrySearcherActivated() const { return !registryKey.isEmpty(); }
    bool IsFileSearcherActivated() const { return !fileName.isEmpty(); }
    bool IsEnvironmentSearcherActivated() const { return !environmentVar.isEmpty(); }
    bool IsMsiSearcherActivated() const;
    bool IsUpSearcherActivated() const { return !upName.isEmpty(); }
    bool IsGraphUpSearcherActivated() const { return !graphUpName.isEmpty(); }
    bool IsCustomSearcherActivated() const { return !customFileName.isEmpty(); }

protected:
    // Texts are stored unchanged unless said otherwise; lists keep repeats. Versions are ranges in bracket
    // notation that replace the whole range; languages are stored normalised.
    void PushBackId(const QString& id) { ids.append(id); }
    void SetDefaultValue(const QString& value) { defaultValue = value; }
    void SetGlobal(const bool& value) { global = value; }
    void SetRegistryKey(const QString& value) { registryKey = value; }
    void SetRegistryValue(const QString& value) { registryValue = value; }
    void SetRegistryType(const QString& value) { registryType = value; }
    void SetRegistryData(const QString& value) { registryData = value; }
    void SetFileName(const QString& value) { fileName = value; }
    void SetFileVersion(const QString& text);
    void SetEnvironmentVar(const QString& value) { environmentVar = value; }
    /// The three MSI codes are braced GUIDs; another text throws LogicErrorException.
    void SetMsiProductCode(const QString& code);
    void SetMsiUpgradeCode(const QString& code);
    void PushBackMsiComponentCode(const QString& code);
    void SetMsiProductVersion(const QString& text);
    void SetMsiInstallPath(const QString& value) { msiInstallPath = value; }
    /// Both unified package names must pass the id check.
    void SetUpName(const QString& name);
    void SetUpVersion(const QString& text);
    void SetUpLanguage(const QString& text);
    void SetUpProductName(const QString& value) { upProductName = value; }
    void SetUpProductVersion(const QString& text);
    void SetUpProductLanguage(const QString& text);
    void SetGraphUpName(const QString& name);
    void SetGraphUpVersion(const QString& text);
    void SetGraphUpLanguage(const QString& text);
    void SetCustomFileName(const QString& value) { customFileName = value; }
    void SetCustomFunction(const QString& value) { customFunction = value; }
    void PushBackCustomParameter(const QString& parameter) { customParameters.append(parameter); }
    void SetCustomOutputFormat(const QString& value) { customOutputFormat = value; }

private:
    friend Searcher DeserializeSearcher(const Core::Json::JsonObject& object);

    QList<QString> ids;
    QString defaultValue;
    bool global = false;
    QString registryKey;
    QString registryValue;
    QString registryType;
    QString registryData;
    QString fileName;
    Core::VersionRange fileVersion;
    QString environmentVar;
    QString msiProductCode;
    QString msiUpgradeCode;
    QList<QString> msiComponentCodes;
    Core::VersionRange msiProductVersion;
    QString msiInstallPath;
    QString upName;
    Core::VersionRange upVersion;
    QString upLanguage;
    QString upProductName;
    Core::VersionRange upProductVersion;
    QString upProductLanguage;
    QString graphUpName;
    Core::VersionRange graphUpVersion;
    QString graphUpLanguage;
    QString customFileName;
    QString customFunction;
    QList<QString> customParameters;
    QString customOutputFormat;
};

} // namespace BramoInstaller::DataModel
