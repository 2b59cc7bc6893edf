#include "core/utils/CInstaller.h"

#include "core/platform/WindowsInstaller.h"
#include "core/utils/MsiTextQuery.h"

namespace BramoInstaller::Core::Utils {

namespace {

/// A braced GUID and its terminator.
constexpr size_t GuidBufferLength = 39;

template <typename Enumerate> std::vector<MsiString> EnumerateCodes(Enumerate enumerate)
{
    std::vector<MsiString> codes;
    char16_t buffer[GuidBufferLength] = {};
    // The end of the list and a real failure both end it; the caller gets the codes found so far.
    for (quint32 index = 0; CheckMsiResult(enumerate(index, buffer)) == 0; ++index) {
        buffer[GuidBufferLength - 1] = u'\0';
        codes.emplace_back(buffer);
    }
    return codes;
}

} // namespace

std::vector<MsiString> CInstaller::ComponentClients(const MsiString& component) const
{
    return EnumerateCodes([&](quint32 index, char16_t* buffer) {
        return Platform::WindowsInstaller::EnumClients(component, index, buffer);
    });
}

MsiString CInstaller::ComponentPath(const MsiString& product, const MsiString& component) const
{
    return QueryMsiText([&](char16_t* buffer, quint32* length) {
        return Platform::WindowsInstaller::GetComponentPath(product, component, buffer, length);
    });
}

CSession CInstaller::OpenProduct(const MsiString& product) const
{
    Platform::WindowsInstaller::Handle session = 0;
    CheckMsiResult(Platform::WindowsInstaller::OpenProduct(product, &session));
    return CSession(session, true);
}

MsiString CInstaller::ProductInfo(const MsiString& product, const MsiString& property) const
{
    return QueryMsiText([&](char16_t* buffer, quint32* length) {
        return Platform::WindowsInstaller::GetProductInfo(product, property, buffer, length);
    });
}

std::vector<MsiString> CInstaller::Products() const
{
    return EnumerateCodes([&](quint32 index, char16_t* buffer) {
        return Platform::WindowsInstaller::EnumProducts(index, buffer);
    });
}

std::vector<MsiString> CInstaller::RelatedProducts(const MsiString& upgradeCode) const
{
    return EnumerateCodes([&](quint32 index, char16_t* buffer) {
        return Platform::WindowsInstaller::EnumRelatedProducts(upgradeCode, 0, index, buffer);
    });
}

} // namespace BramoInstaller::Core::Utils
