/*
 * Builds Windows Installer packages for tests and reads their tables back, leaving the package
 * format to command-line tools. BuildMsi writes a source file for each component, describes them
 * all in a .wxs text and has wixl compile it, while ExportMsiTable splits what msiinfo prints. A
 * tool that ends with a code other than 0 becomes a test failure with its error output and an
 * empty result.
 */
#include "tests/support/MsiBuilder.h"

#include "tests/support/ChildProcess.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>

namespace BramoInstaller::TestSupport {

namespace {

QString Escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

QString ExecuteSequence(const QStringList& actions)
{
    if (actions.isEmpty()) {
        return QString();
    }
    QString sequence = QStringLiteral("<InstallExecuteSequence>");
    QString after = QStringLiteral("InstallFinalize");
    // Each action is placed after the one before it, which keeps the order of the list: {"A", "B"}
    // gives A after InstallFinalize and B after A.
    for (const QString& action : actions) {
        sequence += QStringLiteral("<%1 After=\"%2\"/>").arg(Escaped(action), after);
        after = action;
    }
    return sequence + QStringLiteral("</InstallExecuteSequence>\n");
}

} // namespace

QString BuildMsi(const QString& folder, const QString& fileName, const MsiTestProduct& product)
{
    const QDir dir(folder);
    QString components;
    QString references;
    for (int index = 0; index < product.components.size(); ++index) {
        const MsiTestComponent& component = product.components[index];
        // Ids and source names carry the index, so components may share a file name without
        // clashing: "a.txt" at index 1 becomes Component1, File1 and "source-1-a.txt".
        const QString id = QStringLiteral("Component%1").arg(index);
        // wixl looks sources up relative to the folder it runs in.
        const QString source = QStringLiteral("source-%1-%2").arg(index).arg(component.fileName);
        WriteFile(dir.filePath(source), component.fileName.toUtf8() + "\n");
        // Each arg call fills the lowest markers still left, so the calls must keep this order: id
        // and guid take %1 and %2, index takes %3, the two names %4 and %5.
        QString element = QStringLiteral("<Component Id=\"%1\" Guid=\"%2\"><File Id=\"File%3\" Name=\"%4\" "
                                         "Source=\"%5\" KeyPath=\"yes\"/></Component>")
                              .arg(id, component.guid)
                              .arg(index)
                              .arg(Escaped(component.fileName), Escaped(source));
        if (!component.subFolder.isEmpty()) {
            element = QStringLiteral("<Directory Id=\"Folder%1\" Name=\"%2\">%3</Directory>")
                          .arg(index)
                          .arg(Escaped(component.subFolder), element);
        }
        components += element + QLatin1Char('\n');
        references += QStringLiteral("<ComponentRef Id=\"%1\"/>").arg(id);
    }
    // The markers are numbered by argument, not by place: %8 names the folder around the
    // components in %6. A single arg call fills all nine at once, so a percent sign in an inserted
    // text is not taken for a marker.
    const QString wxs =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                       "<Wix xmlns=\"http://schemas.microsoft.com/wix/2006/wi\">\n"
                       "<Product Id=\"%1\" Name=\"%2\" Language=\"1033\" Version=\"%3\" Manufacturer=\"%4\" "
                       "UpgradeCode=\"%5\">\n"
                       "<Package InstallerVersion=\"200\" Compressed=\"yes\"/>\n"
                       "<Media Id=\"1\" Cabinet=\"product.cab\" EmbedCab=\"yes\"/>\n"
                       "<Directory Id=\"TARGETDIR\" Name=\"SourceDir\"><Directory Id=\"ProgramFilesFolder\">"
                       "<Directory Id=\"INSTALLDIR\" Name=\"%8\">\n%6</Directory></Directory></Directory>\n"
                       "<Feature Id=\"Main\" Level=\"1\">%7</Feature>\n%9"
                       "</Product>\n</Wix>\n")
            .arg(product.productCode, Escaped(product.name), product.version, Escaped(product.manufacturer),
                 product.upgradeCode, components, references,
                 Escaped(product.installFolderName.isEmpty() ? product.name : product.installFolderName),
                 ExecuteSequence(product.executeActions));
    const QString wxsPath = dir.filePath(fileName + QStringLiteral(".wxs"));
    WriteFile(wxsPath, wxs.toUtf8());
    const QString output = dir.filePath(fileName);
    // wixl runs in folder, while output and wxsPath already contain it, so folder has to be
    // absolute; a relative one would be applied twice.
    const ProcessResult result =
        RunProcess(QStringLiteral("wixl"), {QStringLiteral("-o"), output, wxsPath}, folder);
    if (result.exitCode != 0) {
        ADD_FAILURE() << "wixl failed: " << result.standardError.toStdString();
        return QString();
    }
    return output;
}

QList<QStringList> ExportMsiTable(const QString& package, const QString& table)
{
    const ProcessResult result =
        RunProcess(QStringLiteral("msiinfo"), {QStringLiteral("export"), package, table});
    if (result.exitCode != 0) {
        ADD_FAILURE() << "msiinfo failed: " << result.standardError.toStdString();
        return {};
    }
    QList<QStringList> rows;
    const QStringList lines = QString::fromUtf8(result.standardOutput).split(QStringLiteral("\r\n"));
    // A table of two rows splits into six pieces: the header at 0 to 2, the rows at 3 and 4, and
    // the empty text after the last line end, which is skipped. Empty fields within a row are
    // kept, so the column positions hold.
    for (int index = 3; index < lines.size(); ++index) {
        if (!lines[index].isEmpty()) {
            rows.append(lines[index].split(QLatin1Char('\t')));
        }
    }
    return rows;
}

} // namespace BramoInstaller::TestSupport
