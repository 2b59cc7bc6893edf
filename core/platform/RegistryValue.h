#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace BramoInstaller::Platform {

/// The hives of the registry store. The classes root lives in the machine hive below "SOFTWARE\Classes".
enum class RegistryHive
{
    LocalMachine,
    CurrentUser,
    ClassesRoot,
};

/// Value types, numbered as the Windows registry numbers them.
enum class RegistryValueType : int
{
    String = 1,       // REG_SZ
    ExpandString = 2, // REG_EXPAND_SZ
    Binary = 3,       // REG_BINARY
    DWord = 4,        // REG_DWORD
    MultiString = 7,  // REG_MULTI_SZ
    QWord = 11,       // REG_QWORD
};

/// One named value. data holds a QString (String, ExpandString), a QStringList (MultiString), a quint32
/// (DWord), a quint64 (QWord) or a QByteArray (Binary). The empty name is the key's default value.
struct RegistryValue
{
    QString name;
    RegistryValueType type = RegistryValueType::String;
    QVariant data;

    static RegistryValue Text(const QString& name, const QString& text)
    {
        return {name, RegistryValueType::String, text};
    }
    static RegistryValue Number(const QString& name, quint32 number)
    {
        return {name, RegistryValueType::DWord, QVariant::fromValue(number)};
    }
};

} // namespace BramoInstaller::Platform
