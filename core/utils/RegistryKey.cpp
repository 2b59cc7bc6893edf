#include "core/utils/RegistryKey.h"

#include "core/log/Log.h"
#include "core/platform/Registry.h"

namespace BramoInstaller::Core::Utils {

using Platform::Registry;

RegistryKey::RegistryKey(Platform::RegistryHive root, const QString& subKey, bool create, bool view64)
    : root(root), subKey(subKey), view64(view64)
{
    if (create) {
        open = Registry::CreateKey(root, subKey) == Registry::Status::Ok;
        if (!open) {
            LogWarning(QStringLiteral("Registry: can't create key '%1'").arg(subKey));
        }
        return;
    }
    open = Registry::KeyExists(root, subKey);
    if (!open) {
        LogWarning(QStringLiteral("Registry: can't open key '%1'").arg(subKey));
    }
}

RegistryKey::~RegistryKey()
{
    Close();
}

void RegistryKey::Close()
{
    open = false;
}

QVariant RegistryKey::GetDwordValue(const QString& name) const
{
    if (!open) {
        return {};
    }
    const std::optional<Platform::RegistryValue> value = Registry::ReadValue(root, subKey, name);
    if (!value || value->type != Platform::RegistryValueType::DWord) {
        return {};
    }
    return value->data;
}

bool RegistryKey::SetDwordValue(const QString& name, quint32 value)
{
    return open && Registry::WriteValue(root, subKey, Platform::RegistryValue::Number(name, value)) ==
                       Registry::Status::Ok;
}

bool RegistryKey::DeleteValue(const QString& name)
{
    return open && Registry::DeleteValue(root, subKey, name) == Registry::Status::Ok;
}

} // namespace BramoInstaller::Core::Utils
