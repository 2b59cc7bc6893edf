#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

namespace BramoInstaller::Platform {

/// What one install or removal run tells the outside: lines of the log that EnableLog set up (verbose
/// mode takes every line, error mode only the errors) and the messages of the run to the external
/// user-interface handler (install start and end, action start and data, progress, information, warnings
/// and errors).
class MsiRunReport
{
public:
    /// Message kinds, in the top byte of a message type.
    enum Kind : quint32
    {
        FatalExit = 0x00000000,
        Error = 0x01000000,
        Warning = 0x02000000,
        User = 0x03000000,
        Info = 0x04000000,
        FilesInUse = 0x05000000,
        ResolveSource = 0x06000000,
        OutOfDiskSpace = 0x07000000,
        ActionStart = 0x08000000,
        ActionData = 0x09000000,
        Progress = 0x0A000000,
        CommonData = 0x0B000000,
        RestartManagerFilesInUse = 0x19000000,
        InstallStart = 0x1A000000,
        InstallEnd = 0x1B000000,
    };
    /// Error numbers of the error messages.
    static constexpr int WriteFileError = 1310;
    static constexpr int RemoveFileError = 1303;
    static constexpr int RegistryKeyError = 1402;

    MsiRunReport();

    /// The run starts for the product: install start and the language of the messages.
    void Start(const QString& productName, const QString& productCode);
    /// The run ends with its result: install end.
    quint32 End(const QString& productName, const QString& productCode, quint32 result);

    /// An information line: to the verbose log and as an information message. Answers result.
    quint32 Line(const QString& text, quint32 result = 0);
    /// An error of the run (the message offers OK only): to the log and as an error message.
    void Fail(int number, const QString& text);
    void Warn(const QString& text);

    /// The action begins; its data messages are shown with the template.
    void BeginAction(const QString& action, const QString& description, const QString& dataTemplate,
                     qint64 totalTicks);
    /// One item of the running action and the progress it made.
    void ActionItem(const QStringList& data, qint64 ticks);

private:
    void Write(const QString& text, bool error);

    QFile log;
    bool logAll = false;
    bool logErrors = false;
};

} // namespace BramoInstaller::Platform
