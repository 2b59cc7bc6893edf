#include "core/manifest/Searcher.h"

#include "core/manifest/FieldChecks.h"

namespace BramoInstaller::DataModel {

Searcher::~Searcher() = default;

Searcher::SearcherType Searcher::DetectSearcherType() const
{
    // The order of the tests decides between records that fill several kinds; it is not the order of the
    // values.
    if (IsFileSearcherActivated()) {
        return SearcherType::File;
    }
    if (IsCustomSearcherActivated()) {
        return SearcherType::Custom;
    }
    if (IsRegistrySearcherActivated()) {
        return SearcherType::Registry;
    }
    if (IsEnvironmentSearcherActivated()) {
        return SearcherType::Environment;
    }
    if (IsMsiSearcherActivated()) {
        return SearcherType::Msi;
    }
    if (RpmSearcher::IsActivated()) {
        return SearcherType::Rpm;
    }
    if (DebSearcher::IsActivated()) {
        return SearcherType::Deb;
    }
    if (IsUpSearcherActivated()) {
        return SearcherType::Up;
    }
    if (IsGraphUpSearcherActivated()) {
        return SearcherType::GraphUp;
    }
    if (!defaultValue.isEmpty()) {
        return SearcherType::FixedValue;
    }
    return SearcherType::None;
}

bool Searcher::IsMsiSearcherActivated() const
{
    return !msiProductCode.isEmpty() || !msiUpgradeCode.isEmpty() || !msiComponentCodes.isEmpty();
}

void Searcher::SetFileVersion(const QString& text)
{
    fileVersion = Core::VersionRange(text);
}

void Searcher::SetMsiProductCode(const QString& code)
{
    ValidateMsiCode(code, QStringLiteral("Incorrect MSI product code format: "));
    msiProductCode = code;
}

void Searcher::SetMsiUpgradeCode(const QString& code)
{
    ValidateMsiCode(code, QStringLiteral("Incorrect MSI upgrade code format: "));
    msiUpgradeCode = code;
}

void Searcher::PushBackMsiComponentCode(const QString& code)
{
    ValidateMsiCode(code, QStringLiteral("Incorrect MSI component code format: "));
    msiComponentCodes.append(code);
}

void Searcher::SetMsiProductVersion(const QString& text)
{
    msiProductVersion = Core::VersionRange(text);
}

void Searcher::SetUpName(const QString& name)
{
    ValidateId(name);
    upName = name;
}

void Searcher::SetUpVersion(const QString& text)
{
    upVersion = Core::VersionRange(text);
}

void Searcher::SetUpLanguage(const QString& text)
{
    upLanguage = NormalizeLanguage(text);
}

void Searcher::SetUpProductVersion(const QString& text)
{
    upProductVersion = Core::VersionRange(text);
}

void Searcher::SetUpProductLanguage(const QString& text)
{
    upProductLanguage = NormalizeLanguage(text);
}

void Searcher::SetGraphUpName(const QString& name)
{
    ValidateId(name);
    graphUpName = name;
}

void Searcher::SetGraphUpVersion(const QString& text)
{
    graphUpVersion = Core::VersionRange(text);
}

void Searcher::SetGraphUpLanguage(const QString& text)
{
    graphUpLanguage = NormalizeLanguage(text);
}

} // namespace BramoInstaller::DataModel
