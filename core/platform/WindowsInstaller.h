#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <string>

namespace BramoInstaller::Platform {

/// The Windows Installer client calls, answered from the registry of installed products
/// (InstalledProducts), and package databases read with libmsi. Texts are UTF-16 strings; product, component
/// and upgrade codes are braced GUIDs. Calls that fill a buffer follow the client's protocol: *length holds
/// the buffer's size in characters on entry and the text's length without the terminator on return; a buffer
/// that is too small gets MoreData (and as much text as fits). Handles are numbers in a process-wide table; a
/// handle is valid from the call that opens it until CloseHandle.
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
        BadQuerySyntax = 1615,
        InstallPackageOpenFailed = 1619,
        InstallPackageInvalid = 1620,
        FunctionFailed = 1627,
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

    // Packages, databases, views and records (WindowsInstallerDatabase.cpp).

    /// Value of a record field that holds no integer.
    static constexpr int NullInteger = static_cast<int>(0x80000000u);

    /// A session over a package file; *session is 0 unless the result is Success (1619 for a file that
    /// cannot be opened, 1620 for one that is no package database).
    static quint32 OpenPackageEx(const std::u16string& path, quint32 options, Handle* session);
    /// A property of the session's package (an installed product reads the package it was installed from).
    static quint32 GetProperty(Handle session, const std::u16string& name, char16_t* buffer, quint32* length);
    /// The database of the session; 0 when there is none.
    static Handle GetActiveDatabase(Handle session);
    /// A view of a SELECT query; 1615 for a query that does not compile against the database.
    static quint32 DatabaseOpenView(Handle database, const std::u16string& query, Handle* view);
    static quint32 ViewExecute(Handle view, Handle parameters);
    /// The next row of an executed view; NoMoreItems after the last.
    static quint32 ViewFetch(Handle view, Handle* record);
    /// A record of the view's column names (kind 0) or column types (kind 1).
    static quint32 ViewGetColumnInfo(Handle view, int kind, Handle* record);
    /// The column of the view's last error into the buffer; answers 0 when there was none, else -2.
    static int ViewGetError(Handle view, char16_t* buffer, quint32* length);
    /// -1 for an invalid handle.
    static int RecordGetFieldCount(Handle record);
    static quint32 RecordGetString(Handle record, quint32 field, char16_t* buffer, quint32* length);
    /// NullInteger for an empty field, one that holds no integer, or an invalid handle.
    static int RecordGetInteger(Handle record, quint32 field);
    /// The calling thread's last error as a record (field 1 the error number, field 2 what failed), handed
    /// out once; 0 when there is none.
    static Handle GetLastErrorRecord();
    /// Records an error for GetLastErrorRecord on the calling thread.
    static void SetLastError(int number, const QString& text);

    // Products: logging, user interface, installation, features and source lists
    // (WindowsInstallerProducts.cpp).

    /// Log modes and attributes.
    static constexpr quint32 LogModeError = 0x2;
    static constexpr quint32 LogModeVerbose = 0x1000;
    static constexpr quint32 LogAttributeAppend = 0x1;

    /// A message to the external user-interface handler: the message type (kind in the top byte), a record
    /// that stays the installer's; the answer goes back to the installer.
    using ExternalUiRecordHandler = int (*)(void* context, quint32 messageType, Handle record);

    /// Where and what the runs of this process log; a null path ends logging.
    static quint32 EnableLog(quint32 mode, const char16_t* path, quint32 attributes);
    struct LogSetting
    {
        quint32 mode = 0;
        QString path;
        quint32 attributes = 0;
    };
    static LogSetting CurrentLog();

    /// Installs the handler for the message kinds whose bit (1 << kind) the filter has; *previous gets the
    /// handler it replaces.
    static quint32 SetExternalUIRecord(ExternalUiRecordHandler handler, quint32 filter, void* context,
                                       ExternalUiRecordHandler* previous);
    /// Hands a message with these fields (field 0 first) to the installed handler when its filter takes the
    /// kind; its answer, or 0 when no handler takes it.
    static int PostMessage(quint32 messageType, const QStringList& fields);

    static quint32 InstallProduct(const std::u16string& packagePath, const std::u16string& commandLine);
    /// Install state 2 removes the product; every other state lays its files down again.
    static quint32 ConfigureProductEx(const std::u16string& product, int installLevel, int installState,
                                      const std::u16string& commandLine);
    static quint32 ReinstallProduct(const std::u16string& product, quint32 reinstallMode);
    /// StateLocal when the installed product's package has the feature, else StateUnknown.
    static int QueryFeatureState(const std::u16string& product, const std::u16string& feature);

    /// Install contexts of the source-list calls.
    static constexpr quint32 ContextMachine = 4;
    static constexpr quint32 ContextAll = 7;

    static quint32 SourceListAddSource(const std::u16string& product, const std::u16string& userName,
                                       quint32 reserved, const std::u16string& source);
    /// The index-th source of the product; NoMoreItems after the last. No buffer asks only whether it exists.
    static quint32 SourceListEnumSources(const std::u16string& product, const char16_t* userSid,
                                         quint32 context, quint32 options, quint32 index, char16_t* buffer,
                                         quint32* length);
    /// "PackageName", "LastUsedSource" or "MediaPackagePath" of the product's source list.
    static quint32 SourceListGetInfo(const std::u16string& product, const char16_t* userSid, quint32 context,
                                     quint32 options, const std::u16string& property, char16_t* buffer,
                                     quint32* length);
};

} // namespace BramoInstaller::Platform
