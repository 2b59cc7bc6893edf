#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>

namespace BramoInstaller::Core {

/// One Qt translation file (.qm) beside the program, installed into the application so that
/// UserVisibleStringsBase::Translate finds its texts. Loading again replaces the earlier file; a failed
/// load leaves no file installed, so the program then shows the keys.
class TranslationFile
{
public:
    TranslationFile();
    ~TranslationFile();
    TranslationFile(const TranslationFile&) = delete;
    TranslationFile& operator=(const TranslationFile&) = delete;

    /// Installs <baseName>.<locale name>.qm from the program's folder, e.g. inst.en_US.qm. Throws
    /// InvalidOperationException when no QCoreApplication exists; every other failure is logged and false.
    bool Load(const QString& baseName, const QLocale& locale);

private:
    QTranslator translator;
    QString filePath;
};

} // namespace BramoInstaller::Core
