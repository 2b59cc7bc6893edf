#include "core/utils/StandardErrorWriter.h"

#include "core/log/Log.h"
#include "core/strings/UserVisibleStringsBase.h"

#include <QMutexLocker>

#include <cstdio>

namespace BramoInstaller::Core::Utils {

StandardErrorWriter& StandardErrorWriter::Instance()
{
    static StandardErrorWriter instance;
    return instance;
}

void StandardErrorWriter::Write(const QString& text, bool log)
{
    {
        const QMutexLocker locker(&mutex);
        const QByteArray bytes = text.toUtf8() + '\n';
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
        std::fflush(stderr);
    }
    if (log) {
        LogError(text);
    }
}

void WriteToStandardError(const QString& text)
{
    StandardErrorWriter::Instance().Write(text, true);
}

void WriteUserVisibleStringToStandardError(const char* key)
{
    StandardErrorWriter::Instance().Write(UserVisibleStringsBase::Translate(key), true);
}

} // namespace BramoInstaller::Core::Utils
