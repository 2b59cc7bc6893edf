#pragma once

#include "core/utils/CMSIHANDLE.h"
#include "core/utils/CSession.h"

#include <vector>

namespace BramoInstaller::Core::Utils {

/// The Windows Installer client: products, components and related products of the machine. Nothing
/// here throws or logs; failures show as empty answers and as the thread's last result.
class CInstaller
{
public:
    CInstaller() = default;
    virtual ~CInstaller() = default;

    /// The products using the component, in enumeration order.
    std::vector<MsiString> ComponentClients(const MsiString& component) const;
    /// The component's installed path in the product, or empty text.
    MsiString ComponentPath(const MsiString& product, const MsiString& component) const;
    /// A session of the product; its handle is 0 when the product could not be opened.
    CSession OpenProduct(const MsiString& product) const;
    /// The product's property, or empty text for an unknown product or property.
    MsiString ProductInfo(const MsiString& product, const MsiString& property) const;
    /// Every installed product; the thread's last result is then the end of the list (259).
    std::vector<MsiString> Products() const;
    /// The products sharing the upgrade code, in enumeration order.
    std::vector<MsiString> RelatedProducts(const MsiString& upgradeCode) const;

private:
    CMSIHANDLE handle;
};

} // namespace BramoInstaller::Core::Utils
