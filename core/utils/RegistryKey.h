#pragma once

#include "core/platform/RegistryValue.h"

#include <QString>
#include <QVariant>

namespace BramoInstaller::Core::Utils {

/// An open key of the registry store, closed when the guard goes away. A guard that could not open its
/// key answers every operation with failure. The 32-bit and 64-bit views are one tree in the store; the
/// view flag is kept for the callers that name it.
class RegistryKey
{
public:
    /// With create, a missing key is created (with its parents).
    RegistryKey(Platform::RegistryHive root, const QString& subKey, bool create, bool view64);
    ~RegistryKey();
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    bool IsOpen() const { return open; }
    bool Is64BitView() const { return view64; }
    void Close();

    /// The REG_DWORD value as a quint32; invalid when closed, missing or of another type.
    QVariant GetDwordValue(const QString& name) const;
    bool SetDwordValue(const QString& name, quint32 value);
    bool DeleteValue(const QString& name);

private:
    Platform::RegistryHive root;
    QString subKey;
    bool view64;
    bool open = false;
};

} // namespace BramoInstaller::Core::Utils
