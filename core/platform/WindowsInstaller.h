#pragma once

#include <QtGlobal>

#include <string>

namespace BramoInstaller::Platform {

/// The Windows Installer client calls, answered from the registry of installed products
/// (InstalledProducts). Texts are UTF-16 strings; product, component and upgrade codes are braced GUIDs.
/// Calls that fill a buffer follow the client's protocol: *length holds the buffer's size in characters
/// on entry and the text's length without the terminator on return; a buffer that is too small gets
/// MoreData (and as much text as fits). Handles are numbers in a process-wide table; a handle is valid
/// from the call that opens it until CloseHandle.
class WindowsInstaller
{
public:
    using Handle = quint32;

    /// Result codes, numbered as Windows numbers them.
    enum Result : quint32
    {
        Success = 0,
        InvalidHandle = 6,
        InvalidParameter = 87,
        MoreData = 234,
        NoMoreItems = 259,
        UnknownProduct = 1605,
        UnknownComponent = 1607,
        UnknownProperty = 1608,
    };

    /// Installed states of a component, as the component path query answers them.
    enum InstallState : int
    {
        StateMoreData = -3,
        StateInvalidArgument = -2,
        StateUnknown = -1,
        StateAbsent = 2,
        StateLocal = 3,
    };

    /// User-interface levels.
    enum UiLevel : int
    {
        UiLevelNoChange = 0,
        UiLevelDefault = 1,
        UiLevelNone = 2,
        UiLevelBasic = 3,
        UiLevelReduced = 4,
        UiLevelFull = 5,
    };

    static quint32 CloseHandle(Handle handle);
    /// The number of handles open in the process.
    static int OpenHandleCount();

    /// The index-th client product of the component into a buffer of 39 characters.
    static quint32 EnumClients(const std::u16string& component, quint32 index, char16_t* product);
    /// The index-th installed product into a buffer of 39 characters.
    static quint32 EnumProducts(quint32 index, char16_t* product);
    /// The index-th product sharing the upgrade code into a buffer of 39 characters.
    static quint32 EnumRelatedProducts(const std::u16string& upgradeCode, quint32 reserved, quint32 index,
                                       char16_t* product);
    static int GetComponentPath(const std::u16string& product, const std::u16string& component,
                                char16_t* buffer, quint32* length);
    static quint32 GetProductInfo(const std::u16string& product, const std::u16string& property,
                                  char16_t* buffer, quint32* length);
    /// A session of the installed product; *session is 0 unless the result is Success.
    static quint32 OpenProduct(const std::u16string& product, Handle* session);

    /// A record of fieldCount fields and a format text in field 0.
    static Handle CreateRecord(quint32 fieldCount);
    static quint32 RecordSetString(Handle record, quint32 field, const std::u16string& text);
    /// Formats the record's field 0: "[n]" is field n and, with a session, "[Name]" is the product's
    /// property; an empty format lists the fields as "1: a 2: b ".
    static quint32 FormatRecord(Handle session, Handle record, char16_t* buffer, quint32* length);

    /// Sets the process's user-interface level and answers the previous one.
    static int SetInternalUI(int level, void* window);
};

} // namespace BramoInstaller::Platform
