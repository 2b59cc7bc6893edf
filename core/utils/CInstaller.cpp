#include "core/utils/CInstaller.h"

#include "core/platform/WindowsInstaller.h"
#include "core/utils/MsiTextQuery.h"

namespace BramoInstaller::Core::Utils {

namespace {

using Platform::WindowsInstaller;

/// A braced GUID and its terminator.
constexpr size_t GuidBufferLength = 39;

template <typename Enumerate>
std::vector<MsiString> EnumerateCodes(const char* function, const char* callText, Enumerate enumerate)
{
    std::vector<MsiString> codes;
    char16_t buffer[GuidBufferLength] = {};
    // The end of the list and a real failure both end it; the caller gets the codes found so far.
    for (quint32 index = 0; BRAMO_CHECK_MSI(function, enumerate(index, buffer), callText) == 0; ++index) {
        buffer[GuidBufferLength - 1] = u'\0';
        codes.emplace_back(buffer);
    }
    return codes;
}

} // namespace

std::vector<MsiString> CInstaller::ComponentClients(const MsiString& component) const
{
    return EnumerateCodes("BramoInstaller::Core::Utils::CInstaller::ComponentClients",
                          "MsiEnumClients( component.c_str(), i, guid )",
                          [&](quint32 index, char16_t* buffer) {
                              return WindowsInstaller::EnumClients(component, index, buffer);
                          });
}

MsiString CInstaller::ComponentPath(const MsiString& product, const MsiString& component) const
{
    return QueryMsiText([&](char16_t* buffer, quint32* length) {
        return WindowsInstaller::GetComponentPath(product, component, buffer, length);
    });
}

CSession CInstaller::OpenProduct(const MsiString& product) const
{
    WindowsInstaller::Handle session = 0;
    BRAMO_CHECK_MSI("BramoInstaller::Core::Utils::CInstaller::OpenProduct",
                    WindowsInstaller::OpenProduct(product, &session),
                    "MsiOpenProduct( product.c_str(), &productSession)");
    return CSession(session, true);
}

MsiString CInstaller::ProductInfo(const MsiString& product, const MsiString& property) const
{
    return QueryMsiText([&](char16_t* buffer, quint32* length) {
        return WindowsInstaller::GetProductInfo(product, property, buffer, length);
    });
}

std::vector<MsiString> CInstaller::Products() const
{
    return EnumerateCodes(
        "BramoInstaller::Core::Utils::CInstaller::Products", "MsiEnumProducts( i, guid )",
        [&](quint32 index, char16_t* buffer) { return WindowsInstaller::EnumProducts(index, buffer); });
}

std::vector<MsiString> CInstaller::RelatedProducts(const MsiString& upgradeCode) const
{
    return EnumerateCodes("BramoInstaller::Core::Utils::CInstaller::RelatedProducts",
                          "MsiEnumRelatedProducts( upgradeCode.c_str(), 0, i, guid )",
                          [&](quint32 index, char16_t* buffer) {
                              return WindowsInstaller::EnumRelatedProducts(upgradeCode, 0, index, buffer);
                          });
}

CSession CInstaller::OpenPackage(const MsiString& path, quint32 options) const
{
    WindowsInstaller::Handle package = 0;
    BRAMO_CHECK_MSI("BramoInstaller::Core::Utils::CInstaller::OpenPackage",
                    WindowsInstaller::OpenPackageEx(path, options, &package),
                    "MsiOpenPackageEx( path.c_str(), options, &package )");
    return CSession(package, true);
}

quint32 CInstaller::InstallProduct(const MsiString& path, const MsiString& propertyValues) const
{
    return BRAMO_CHECK_MSI("BramoInstaller::Core::Utils::CInstaller::InstallProduct",
                           WindowsInstaller::InstallProduct(path, propertyValues),
                           "MsiInstallProduct( path.c_str(), propertyValues.c_str() )");
}

quint32 CInstaller::ReinstallProduct(const MsiString& product, quint32 reinstallMode) const
{
    return BRAMO_CHECK_MSI("BramoInstaller::Core::Utils::CInstaller::ReinstallProduct",
                           WindowsInstaller::ReinstallProduct(product, reinstallMode),
                           "MsiReinstallProduct( product.c_str(), reinstallMode )");
}

quint32 CInstaller::ConfigureProductEx(const MsiString& product, int level, int state,
                                       const MsiString& command) const
{
    return BRAMO_CHECK_MSI("BramoInstaller::Core::Utils::CInstaller::ConfigureProductEx",
                           WindowsInstaller::ConfigureProductEx(product, level, state, command),
                           "MsiConfigureProductEx( product.c_str(), level, state, command.c_str() )");
}

quint32 CInstaller::SourceListAddSource(const MsiString& product, const MsiString& userName,
                                        const MsiString& source) const
{
    return BRAMO_CHECK_MSI("BramoInstaller::Core::Utils::CInstaller::SourceListAddSource",
                           WindowsInstaller::SourceListAddSource(product, userName, 0, source),
                           "MsiSourceListAddSource(product.c_str(), userName.c_str(), 0, source.c_str())");
}

std::vector<MsiString> CInstaller::SourceListEnumSources(const MsiString& product, const MsiString& userSid,
                                                         quint32 context) const
{
    static const char* const function =
        "BramoInstaller::Core::Utils::CInstaller::SourceListEnumSources::<lambda_1>::operator ()";
    static const char* const callText = "MsiSourceListEnumSources( product.c_str(), userSid.empty() ? 0 : "
                                        "userSid.c_str(), context, MSICODE_PRODUCT, i, b, s)";
    constexpr quint32 ProductCodeKind = 0;
    const char16_t* sid = userSid.empty() ? nullptr : userSid.c_str();
    std::vector<MsiString> sources;
    for (quint32 index = 0;; ++index) {
        const quint32 probe =
            BRAMO_CHECK_MSI("BramoInstaller::Core::Utils::CInstaller::SourceListEnumSources",
                            WindowsInstaller::SourceListEnumSources(product, sid, context, ProductCodeKind,
                                                                    index, nullptr, nullptr),
                            callText);
        if (probe != 0) {
            break;
        }
        sources.push_back(QueryMsiText([&](char16_t* buffer, quint32* length) {
            return BRAMO_CHECK_MSI(function,
                                   WindowsInstaller::SourceListEnumSources(
                                       product, sid, context, ProductCodeKind, index, buffer, length),
                                   callText);
        }));
    }
    return sources;
}

MsiString CInstaller::SourceListInfo(const MsiString& product, const MsiString& property) const
{
    constexpr quint32 ProductCodeKind = 0;
    return QueryMsiText([&](char16_t* buffer, quint32* length) {
        return WindowsInstaller::SourceListGetInfo(product, nullptr, WindowsInstaller::ContextAll,
                                                   ProductCodeKind, property, buffer, length);
    });
}

void CInstaller::EnableLog(quint32 mode, const MsiString& path, quint32 attributes) const
{
    WindowsInstaller::EnableLog(mode, path.empty() ? nullptr : path.c_str(), attributes);
}

int CInstaller::SetInternalUI(int level) const
{
    return WindowsInstaller::SetInternalUI(level, nullptr);
}

quint32 CInstaller::SetExternalUIRecord(ExternalUiRecordHandler handler, quint32 filter, void* context,
                                        ExternalUiRecordHandler* previous) const
{
    return WindowsInstaller::SetExternalUIRecord(handler, filter, context, previous);
}

int CInstaller::FeatureState(const MsiString& product, const MsiString& feature) const
{
    return WindowsInstaller::QueryFeatureState(product, feature);
}

CRecord CInstaller::GetLastErrorRecord() const
{
    return CRecord(WindowsInstaller::GetLastErrorRecord(), true);
}

} // namespace BramoInstaller::Core::Utils
