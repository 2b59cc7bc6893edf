/*
 * Translates the messages of a Windows Installer run into calls of one callback. Handle splits the
 * message type into a kind and a choice of buttons, looks the kind up in a table and builds the
 * field list in the form its row names. Whether the message offers a choice picks between the two
 * codes of the row. Nothing is stored between messages; what the callback needs to remember lives
 * behind its user pointer.
 */
#include "core/utils/WindowsInstallerUiHandler.h"

#include "core/utils/CRecord.h"
#include "core/utils/WindowsInstallerMessageHandler.h"

#include <QSet>
#include <QVector>

namespace BramoInstaller::Core::Utils {

namespace {

// The top byte of a message type: 0x0A000000 shifted right by 24 bits is KindProgress.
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
    // Field 0, the format template, is included, so a record of 3 fields gives 4 entries and an
    // index equals its field number.
    QVector<QString> fields;
    for (int field = 0; field <= count; ++field) {
        fields.append(Text(record, field));
    }
    return fields;
}

/// An empty string first, then the fields 1 to last.
QVector<QString> ActionFields(const CRecord& record, int last)
{
    // The empty string takes the place of field 0, so here too an index equals its field number:
    // last 3 gives four entries.
    QVector<QString> fields{QString()};
    for (int field = 1; field <= last; ++field) {
        fields.append(Text(record, field));
    }
    return fields;
}

using Handler = WindowsInstallerUiHandler;

/// How a message's record reaches the callback: its formatted text alone, every field from 0, or an empty
/// string followed by the action fields 1 to last.
enum class FieldForm
{
    Formatted,
    All,
    Action,
};

struct MessageRow
{
    quint32 kind;
    int code;
    /// The code when the message offers a choice.
    int questionCode;
    FieldForm form;
    // Highest field of the Action form, read whatever the record's own count is. The other forms
    // ignore it.
    int last;
};

// Question can arrive in two forms: from a warning with all fields, from an error or a full disk
// with the formatted text alone. A callback must not expect a fixed number of fields for it.
const MessageRow Rows[] = {
    {KindFatalExit, Handler::FatalExit, Handler::FatalExit, FieldForm::Formatted, 0},
    {KindError, Handler::Error, Handler::Question, FieldForm::Formatted, 0},
    {KindWarning, Handler::Warning, Handler::Question, FieldForm::All, 0},
    {KindUser, Handler::User, Handler::User, FieldForm::All, 0},
    {KindInfo, Handler::Info, Handler::Info, FieldForm::All, 0},
    {KindFilesInUse, Handler::FilesInUse, Handler::FilesInUse, FieldForm::All, 0},
    {KindOutOfDiskSpace, Handler::Question, Handler::Question, FieldForm::Formatted, 0},
    {KindActionStart, Handler::ActionStart, Handler::ActionStart, FieldForm::Action, 3},
    {KindActionData, Handler::ActionData, Handler::ActionData, FieldForm::Action, 3},
    {KindProgress, Handler::Progress, Handler::Progress, FieldForm::Action, 4},
    {KindRestartManagerFilesInUse, Handler::RestartManagerFilesInUse, Handler::RestartManagerFilesInUse,
     FieldForm::All, 0},
    {KindInstallStart, Handler::InstallStart, Handler::InstallStart, FieldForm::All, 0},
    {KindInstallEnd, Handler::InstallEnd, Handler::InstallEnd, FieldForm::All, 0},
};

const MessageRow* FindRow(quint32 kind)
{
    for (const MessageRow& row : Rows) {
        if (row.kind == kind) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace

int WindowsInstallerUiHandler::Handle(void* context, quint32 messageType, MSIHANDLE recordHandle)
{
    const auto* handler = static_cast<const WindowsInstallerMessageHandler*>(context);
    const CRecord record(recordHandle, false);
    const int count = record.FieldCount();
    // The count is negative when the handle is not a valid record. Answering 0 tells the installer
    // that the message was not handled here.
    if (handler == nullptr || handler->callback == nullptr || recordHandle == 0 || count < 0) {
        return 0;
    }
    const quint32 kind = messageType >> 24;
    // The low three bits hold the button set of a message box, where OK alone is 0. Any other set
    // must give a nonzero choice: yes-no-cancel (3) gives 2, yes-no (4) gives 4 and retry-cancel
    // (5) gives 5.
    quint32 choice = messageType & ((messageType & 2) != 0 ? 2u : 5u);
    // Field 1 of an error record is the error number. Type 0x01000000 with error 1304 has choice 0
    // at first and reaches the callback as Question, not as Error.
    if (kind == KindError && choice == 0 && IsQuestionError(record.Field(1).IntegerValue())) {
        choice = 1;
    }
    const MessageRow* row = FindRow(kind);
    if (row == nullptr) {
        return 0;
    }
    const int code = choice != 0 ? row->questionCode : row->code;
    QVector<QString> fields;
    switch (row->form) {
    case FieldForm::Formatted:
        fields = {QString::fromStdU16String(record.FormatText())};
        break;
    case FieldForm::All:
        fields = Fields(record, count);
        break;
    case FieldForm::Action:
        fields = ActionFields(record, row->last);
        break;
    }
    // The list is a local, so the pointer is good only during the call; a callback that needs the
    // fields later must copy them.
    return handler->callback(handler->user, code, &fields);
}

} // namespace BramoInstaller::Core::Utils
