/*
 * Finds out what a product code and a package path lead to, then answers questions about that
 * product through Windows Installer. The constructor does the whole analysis: it opens the
 * package, then the product, and reduces both results to one status and the installed,
 * packageAvailable, packagePath and productCode fields. The later methods rely on those fields, so
 * ExecuteQuery refuses to run unless the status is StatusOk. A query opens a session of its own,
 * and GetFilesSize is such a query whose total is kept.
 */
#include "core/utils/WindowsInstallerProduct.h"

#include "core/log/Log.h"
#include "core/platform/WindowsInstaller.h"
#include "core/utils/CInstaller.h"
#include "core/utils/WindowsInstaller.h"

#include <QDir>
#include <QFileInfo>

namespace BramoInstaller::Core::Utils {

namespace {

using PlatformInstaller = Platform::WindowsInstaller;

// The result of opening a product code that is not installed. The constructor takes it as an
// ordinary answer, not as a failure.
constexpr quint32 UnknownProduct = 1605;
/// The longest query the query buffer takes.
constexpr int MaximumQueryLength = 259;

MsiString Wide(const QString& text)
{
    return text.toStdU16String();
}

QString Narrow(const MsiString& text)
{
    return QString::fromStdU16String(text);
}

/// Errors only, appended to the log of the package or product.
void EnableErrorLog(const QString& label, const QString& packagePath)
{
    // Windows Installer keeps the UI level and the log settings for the process, so this local
    // object need not outlive the call.
    const CInstaller installer;
    installer.SetInternalUI(PlatformInstaller::UiLevelNone);
    installer.EnableLog(PlatformInstaller::LogModeError,
                        Wide(WindowsInstaller::LogFilePath(label, packagePath)),
                        PlatformInstaller::LogAttributeAppend);
}

bool IsTextOrNumberColumn(const QString& type)
{
    // The first letter of a column type tells its kind and the digits after it the width: "i4" is
    // read as a number, while "v0", a binary stream, is not in the list.
    static const QString kinds = QStringLiteral("GLSglsIJij");
    return !type.isEmpty() && kinds.contains(type[0]);
}

bool AddFileSize(const QVector<QString>& names, const QVector<QString>& values, void* context)
{
    Q_UNUSED(names);
    // The query of GetFilesSize selects one column, so a row of another width is passed over. Text
    // that is not a number adds 0.
    if (values.size() == 1) {
        bool number = false;
        const qint32 size = values[0].toInt(&number);
        *static_cast<quint64*>(context) += static_cast<quint64>(static_cast<qint64>(number ? size : 0));
    }
    // False asks ExecuteQuery for the next row; true would end the reading and leave the sum
    // short.
    return false;
}

} // namespace

WindowsInstallerProduct::WindowsInstallerProduct(const QString& givenCode, const QString& givenPath)
{
    LogInfo(QStringLiteral("Loading msi begin"));
    productCode = givenCode;
    SetStatus(StatusOk, QStringLiteral("Initialization completed successfuly"));
    const QString nativePath = QDir::toNativeSeparators(givenPath);

    // The package comes first because its product code may be needed to look the product up. On
    // success AnalyzePackage has replaced productCode with the package's own code; on failure the
    // given one is still there.
    const int package = AnalyzePackage(nativePath);
    LogInfo(QStringLiteral("AnalyzePackage completed"));
    const QString packageCode = package == 0 ? productCode : QString();
    int product = AnalyzeProductCode(givenCode);
    LogInfo(QStringLiteral("AnalyzeProductCode completed"));

    // With only a path given, product is StatusNothingGiven (-4) so far. The package's own code
    // now decides, and product becomes 1605, for instance, if that code is not installed.
    if (product == StatusNothingGiven && package == 0 && !packageCode.isEmpty()) {
        product = AnalyzeProductCode(packageCode);
    }
    if (product != StatusNothingGiven && package != 0) {
        productCode = givenCode;
    }
    // The letters of a GUID may be written in either case, so case is ignored. A mismatch ends the
    // analysis here, although installed and packagePath may already be set from the given code.
    if (package == 0 && !givenCode.isEmpty() && givenCode.compare(packageCode, Qt::CaseInsensitive) != 0) {
        SetStatus(
            StatusCodesDiffer,
            QStringLiteral("\"Input msiProductCode and product code in \"%1\" aren't equal").arg(nativePath));
        LogInfo(QStringLiteral("Loading msi end"));
        return;
    }

    // The registered package of an installed product takes precedence; the given one fills in only
    // when the installer names none.
    if (product == 0) {
        if (!packageAvailable && package == 0) {
            packagePath = nativePath;
            packageAvailable = true;
        }
    } else if (product == static_cast<int>(UnknownProduct)) {
        // A product that is not installed is fine as long as its package opens: the status stays
        // StatusOk and queries run against the package.
        if (package == 0) {
            packagePath = nativePath;
            packageAvailable = true;
        } else if (package == StatusPackageMissing) {
            SetStatus(StatusPackageMissing,
                      QStringLiteral(
                          "msiProductCode is defined, but product not installed and msiPath doesn't exist"));
        }
    } else if (product == StatusNothingGiven && package == StatusNothingGiven) {
        SetStatus(StatusNothingGiven,
                  QStringLiteral("Product code or path to msi package should be defined"));
    } else if (product == StatusNothingGiven && package == StatusPackageMissing) {
        SetStatus(StatusPackageMissing,
                  QStringLiteral("msiProductCode is not defined and msiPath doesn't exist"));
    } else {
        // Reached, for instance, when no code is given and the package exists but does not open,
        // or when the product fails with something other than 1605.
        SetStatus(StatusInternalError, QStringLiteral("Internal error occured"));
    }
    LogInfo(QStringLiteral("Loading msi end"));
}

int WindowsInstallerProduct::AnalyzePackage(const QString& nativePath)
{
    if (nativePath.isEmpty()) {
        return StatusNothingGiven;
    }
    if (!QFileInfo::exists(nativePath)) {
        return StatusPackageMissing;
    }
    EnableErrorLog(QString(), nativePath);
    const CSession session = CInstaller().OpenPackage(Wide(nativePath), 0);
    // Read directly after the open, so that it tells about the open and not about a later call. 0
    // is success; installer errors are positive and cannot be mistaken for the negative statuses.
    const int result = static_cast<int>(GetLastMsiResult());
    if (result == 0) {
        productCode = Narrow(session.GetProperty(u"ProductCode"));
    }
    return result;
}

int WindowsInstallerProduct::AnalyzeProductCode(const QString& code)
{
    if (code.isEmpty()) {
        return StatusNothingGiven;
    }
    EnableErrorLog(code, QString());
    const CInstaller installer;
    installer.OpenProduct(Wide(code));
    const int result = static_cast<int>(GetLastMsiResult());
    if (result == 0) {
        installed = true;
        // An installed product may have no registered package path. packageAvailable is then
        // false, and the constructor may still put the given package in its place.
        packagePath = Narrow(installer.SourceListInfo(Wide(code), u"MediaPackagePath"));
        packageAvailable = !packagePath.isEmpty();
    }
    return result;
}

bool WindowsInstallerProduct::IsFeatureInstalled(const QString& feature) const
{
    if (feature.isEmpty() || productCode.isEmpty() || !installed) {
        return false;
    }
    // A feature that runs from its source counts as installed, like a local one; other states,
    // such as advertised or absent, do not.
    const int state = CInstaller().FeatureState(Wide(productCode), Wide(feature));
    constexpr int StateSource = 4;
    return state == PlatformInstaller::StateLocal || state == StateSource;
}

CSession WindowsInstallerProduct::OpenSession() const
{
    EnableErrorLog(productCode, packagePath);
    const CInstaller installer;
    // The package is opened only when the product is not installed. With neither, the caller gets
    // a default session, and ExecuteQuery checks its handle.
    if (installed) {
        return installer.OpenProduct(Wide(productCode));
    }
    if (!packagePath.isEmpty()) {
        return installer.OpenPackage(Wide(packagePath), 0);
    }
    return CSession();
}

// Returns true only when the callback ended the reading by answering true. A refusal, a failure
// and a query read to its last row all give false, so the result alone does not tell them apart.
bool WindowsInstallerProduct::ExecuteQuery(const QString& query, RowCallback callback, void* context) const
{
    if (GetStatus() != StatusOk || query.isEmpty()) {
        return false;
    }
    // A query of 259 characters still runs; one of 260 is refused before a session is opened.
    if (query.size() > MaximumQueryLength) {
        LogError(QStringLiteral("Query is longer than %1 characters: ").arg(MaximumQueryLength) + query);
        return false;
    }
    const auto done = [] {
        LogInfo(QStringLiteral("  done"));
        return false;
    };
    // Session, database and view are locals declared in the order they depend on each other, so
    // they are destroyed in reverse: view, database, session.
    const CSession session = OpenSession();
    if (session.MsiHandle() == 0) {
        LogWarning(QStringLiteral("Failed to create session object: ") + WindowsInstaller::TakeLastError());
        return done();
    }
    const CDatabase database = session.GetDatabase();
    if (database.MsiHandle() == 0) {
        LogWarning(QStringLiteral("Failed to open database: ") + WindowsInstaller::TakeLastError());
        return done();
    }
    const CView view = database.OpenView(Wide(query));
    if (view.MsiHandle() == 0) {
        LogError(QStringLiteral("Failed to compile query: ") + WindowsInstaller::TakeLastError());
        return done();
    }
    if (view.Execute() != 0) {
        LogError(QStringLiteral("Failed to execute query: ") + Narrow(view.GetError()));
        return done();
    }
    LogInfo(QStringLiteral("  fetch data"));
    QVector<QString> names;
    QVector<QString> types;
    const CRecord nameRecord = view.ColumnInfo(CView::ColumnNames);
    const CRecord typeRecord = view.ColumnInfo(CView::ColumnTypes);
    // Record fields count from 1, since field 0 is the format template.
    for (int field = 1; field <= nameRecord.FieldCount(); ++field) {
        names.append(Narrow(nameRecord.Field(static_cast<quint32>(field)).StringValue()));
        types.append(Narrow(typeRecord.Field(static_cast<quint32>(field)).StringValue()));
    }
    LogInfo(QStringLiteral("  column info processed"));
    for (CRecord row = view.Fetch(); row.MsiHandle() != 0; row = view.Fetch()) {
        if (callback == nullptr) {
            continue;
        }
        QVector<QString> values;
        // The lists start at 0, so column 0 is read from field 1. A column of another type gets an
        // empty string, which keeps values as long as names and the indexes in step.
        for (int column = 0; column < names.size(); ++column) {
            values.append(IsTextOrNumberColumn(types.value(column))
                              ? Narrow(row.Field(static_cast<quint32>(column + 1)).StringValue())
                              : QString());
        }
        if (callback(names, values, context)) {
            return true;
        }
    }
    return done();
}

quint64 WindowsInstallerProduct::GetFilesSize()
{
    // 0 also means not calculated yet, so a total of 0 is queried again on the next call.
    if (filesSize != 0) {
        LogInfo(QStringLiteral("Product size was already calculated, return its value ") +
                QString::number(filesSize));
        return filesSize;
    }
    LogInfo(QStringLiteral("Calculating files size"));
    quint64 total = 0;
    ExecuteQuery(QStringLiteral("SELECT FileSize FROM File"), &AddFileSize, &total);
    filesSize = total;
    return filesSize;
}

} // namespace BramoInstaller::Core::Utils
