#include "core/utils/WindowsInstallerUiHandler.h"

#include "core/utils/CRecord.h"
#include "core/utils/WindowsInstallerMessageHandler.h"

#include <QSet>
#include <QVector>

namespace BramoInstaller::Core::Utils {

namespace {

enum Kind : quint32
{
    KindFatalExit = 0x00,
    KindError = 0x01,
    KindWarning = 0x02,
    KindUser = 0x03,
    KindInfo = 0x04,
    KindFilesInUse = 0x05,
    KindOutOfDiskSpace = 0x07,
    KindActionStart = 0x08,
    KindActionData = 0x09,
    KindProgress = 0x0A,
    KindRestartManagerFilesInUse = 0x19,
    KindInstallStart = 0x1A,
    KindInstallEnd = 0x1B,
};

/// Errors that ask the user something even when offered with OK alone.
bool IsQuestionError(int number)
{
    static const QSet<int> numbers = {1301, 1303, 1304, 1307, 1312, 1315, 1317, 1318,
                                      1319, 1336, 1500, 1601, 1605, 1607, 1609, 1711};
    return numbers.contains(number);
}

QString Text(const CRecord& record, int field)
{
    return QString::fromStdU16String(record.Field(static_cast<quint32>(field)).StringValue());
}

QVector<QString> Fields(const CRecord& record, int count)
{
    QVector<QString> fields;
    for (int field = 0; field <= count; ++field) {
        fields.append(Text(record, field));
    }
    return fields;
}

/// An empty string first, then the fields 1 to last.
QVector<QString> ActionFields(const CRecord& record, int last)
{
    QVector<QString> fields{QString()};
    for (int field = 1; field <= last; ++field) {
        fields.append(Text(record, field));
    }
    return fields;
}

} // namespace

int WindowsInstallerUiHandler::Handle(void* context, quint32 messageType, MSIHANDLE recordHandle)
{
    const auto* handler = static_cast<const WindowsInstallerMessageHandler*>(context);
    const CRecord record(recordHandle, false);
    const int count = record.FieldCount();
    if (handler == nullptr || handler->callback == nullptr || recordHandle == 0 || count < 0) {
        return 0;
    }
    const quint32 kind = messageType >> 24;
    quint32 choice = messageType & ((messageType & 2) != 0 ? 2u : 5u);
    if (kind == KindError && choice == 0 && IsQuestionError(record.Field(1).IntegerValue())) {
        choice = 1;
    }
    if (kind == KindOutOfDiskSpace && choice == 0) {
        choice = 1;
    }
    const QVector<QString> formatted{QString::fromStdU16String(record.FormatText())};
    int code = 0;
    QVector<QString> fields;
    switch (kind) {
    case KindFatalExit:
        code = FatalExit;
        fields = formatted;
        break;
    case KindError:
        code = choice != 0 ? Question : Error;
        fields = formatted;
        break;
    case KindWarning:
        code = choice != 0 ? Question : Warning;
        fields = Fields(record, count);
        break;
    case KindUser:
        code = User;
        fields = Fields(record, count);
        break;
    case KindInfo:
        code = Info;
        fields = Fields(record, count);
        break;
    case KindFilesInUse:
        code = FilesInUse;
        fields = Fields(record, count);
        break;
    case KindOutOfDiskSpace:
        code = Question;
        fields = formatted;
        break;
    case KindActionStart:
        code = ActionStart;
        fields = ActionFields(record, 3);
        break;
    case KindActionData:
        code = ActionData;
        fields = ActionFields(record, 3);
        break;
    case KindProgress:
        code = Progress;
        fields = ActionFields(record, 4);
        break;
    case KindRestartManagerFilesInUse:
        code = RestartManagerFilesInUse;
        fields = Fields(record, count);
        break;
    case KindInstallStart:
        code = InstallStart;
        fields = Fields(record, count);
        break;
    case KindInstallEnd:
        code = InstallEnd;
        fields = Fields(record, count);
        break;
    default:
        return 0;
    }
    return handler->callback(handler->user, code, &fields);
}

} // namespace BramoInstaller::Core::Utils
