/*
 * Reads one searcher object into a flat Searcher record. Most keys are plain texts, so they are
 * listed in tables of key and setter and read by one small loop. The tables are split where a key
 * of another kind, or the DEB and RPM parts from the package searcher reader, has to be read in
 * between. The list keys, including the required "id", come last.
 */
#include "core/manifest/reader/SearcherReader.h"

#include "core/manifest/reader/FieldReaders.h"
#include "core/manifest/reader/PackageSearcherReader.h"

namespace BramoInstaller::DataModel {

using Core::Json::JsonValueBase;

namespace {

using TextSetter = void (Searcher::*)(const QString&);

// One row of the tables below: a JSON key and the Searcher method that stores its text.
struct TextKey
{
    // Points to a string literal, which lives as long as the program; it is converted with
    // fromLatin1, so keys must stay within Latin-1.
    const char* key;
    TextSetter setter;
};

} // namespace

Searcher DeserializeSearcher(const Core::Json::JsonObject& object)
{
    // Handed to every read made directly here, though "id" is its only entry, so all other keys
    // are optional.
    static const QStringList required = {QStringLiteral("id")};
    // The reading order decides which error a record with several bad values reports.
    static const TextKey beforeDeb[] = {
        {"customFileName", &Searcher::SetCustomFileName},
        {"customFunction", &Searcher::SetCustomFunction},
        {"customOutputFormat", &Searcher::SetCustomOutputFormat},
    };
    // Read between the DEB keys and "global". Given wrong types for both "debVersion" and
    // "fileName", the error is about "debVersion".
    static const TextKey beforeGlobal[] = {
        {"defaultValue", &Searcher::SetDefaultValue},
        {"environmentVariable", &Searcher::SetEnvironmentVar},
        {"fileName", &Searcher::SetFileName},
        {"fileVersion", &Searcher::SetFileVersion},
    };
    // Read after "global" and before the RPM keys; moving a row to another table changes the error
    // order.
    static const TextKey beforeRpm[] = {
        {"msiProductCode", &Searcher::SetMsiProductCode},
        {"msiProductVersion", &Searcher::SetMsiProductVersion},
        {"msiUpgradeCode", &Searcher::SetMsiUpgradeCode},
        {"msiInstallPath", &Searcher::SetMsiInstallPath},
        {"registryData", &Searcher::SetRegistryData},
        {"registryKey", &Searcher::SetRegistryKey},
        {"registryType", &Searcher::SetRegistryType},
        {"registryValue", &Searcher::SetRegistryValue},
    };
    static const TextKey afterRpm[] = {
        {"upLanguage", &Searcher::SetUpLanguage},
        {"upName", &Searcher::SetUpName},
        {"upVersion", &Searcher::SetUpVersion},
        {"upProductLanguage", &Searcher::SetUpProductLanguage},
        {"upProductName", &Searcher::SetUpProductName},
        {"upProductVersion", &Searcher::SetUpProductVersion},
        {"graphUpLanguage", &Searcher::SetGraphUpLanguage},
        {"graphUpName", &Searcher::SetGraphUpName},
        {"graphUpVersion", &Searcher::SetGraphUpVersion},
    };

    Searcher searcher;
    // Taking the table as a generic reference keeps its array size, so the same loop serves tables
    // of 3, 4, 8 and 9 rows without a count or an end marker.
    const auto readTexts = [&](const auto& keys) {
        for (const TextKey& entry : keys) {
            ReadJsonField(QString::fromLatin1(entry.key), &searcher, object, entry.setter,
                          &JsonValueBase::GetString, required);
        }
    };
    readTexts(beforeDeb);
    // The searcher is passed as its DEB part, and the values land directly in this record.
    ReadDebSearcherKeys(searcher, object);
    readTexts(beforeGlobal);
    ReadJsonField(QStringLiteral("global"), &searcher, object, &Searcher::SetGlobal, &JsonValueBase::GetBool,
                  required);
    readTexts(beforeRpm);
    ReadRpmSearcherKeys(searcher, object);
    readTexts(afterRpm);
    // Because "id" is read only here, a bad value in one of the earlier keys is reported before a
    // missing "id".
    ReadJsonArrayField(QStringLiteral("id"), object, &searcher, &Searcher::PushBackId,
                       &JsonValueBase::GetString, required);
    ReadJsonArrayField(QStringLiteral("msiComponentCodes"), object, &searcher,
                       &Searcher::PushBackMsiComponentCode, &JsonValueBase::GetString, required);
    ReadJsonArrayField(QStringLiteral("customParameters"), object, &searcher,
                       &Searcher::PushBackCustomParameter, &JsonValueBase::GetString, required);
    ReadJsonArrayField<Searcher>(QStringLiteral("certificateFileNames"), object, &searcher,
                                 &Searcher::PushBackCertificateFileName, &JsonValueBase::GetString, required);
    return searcher;
}

} // namespace BramoInstaller::DataModel
