#pragma once

#include "core/utils/CMSIHANDLE.h"
#include "core/utils/CRecord.h"
#include "core/utils/CSession.h"

#include <vector>

namespace BramoInstaller::Core::Utils {

/// The Windows Installer client: packages, products, components, related products, source lists, logging
/// and the user interface of the process. Nothing here throws or logs; results come back unchanged, and
/// the calls that pass through the result check leave their result as the thread's last result.
class CInstaller
{
public:
    /// The external user-interface handler: context, message type, record (the installer's).
    using ExternalUiRecordHandler = int (*)(void* context, quint32 messageType, MSIHANDLE record);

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

    /// A session of the package file; its handle is 0 when the package could not be opened.
    CSession OpenPackage(const MsiString& path, quint32 options) const;
    quint32 InstallProduct(const MsiString& path, const MsiString& propertyValues) const;
    quint32 ReinstallProduct(const MsiString& product, quint32 reinstallMode) const;
    quint32 ConfigureProductEx(const MsiString& product, int level, int state,
                               const MsiString& command) const;
    quint32 SourceListAddSource(const MsiString& product, const MsiString& userName,
                                const MsiString& source) const;
    /// The product's sources; an empty user SID asks for no particular user.
    std::vector<MsiString> SourceListEnumSources(const MsiString& product, const MsiString& userSid,
                                                 quint32 context) const;
    /// A value of the product's source list for every install context; empty text on failure.
    MsiString SourceListInfo(const MsiString& product, const MsiString& property) const;

    /// Logs the runs of the process to the path with the mode and attributes; an empty path ends logging.
    void EnableLog(quint32 mode, const MsiString& path, quint32 attributes) const;
    /// Sets the internal user-interface level without a window; the previous level.
    int SetInternalUI(int level) const;
    /// Installs the external handler for the message kinds of the filter; the one it replaces goes to
    /// previous.
    quint32 SetExternalUIRecord(ExternalUiRecordHandler handler, quint32 filter, void* context,
                                ExternalUiRecordHandler* previous) const;
    /// The installed state of the product's feature (3 local, 4 source, -1 unknown).
    int FeatureState(const MsiString& product, const MsiString& feature) const;
    /// The calling thread's last error record; handle 0 when there is none.
    CRecord GetLastErrorRecord() const;

private:
    CMSIHANDLE handle;
};

} // namespace BramoInstaller::Core::Utils
