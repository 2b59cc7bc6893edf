#pragma once

#include "core/exception/IOException.h"

namespace BramoInstaller::Core::IO {

/// An IO failure about one file; carries the path of the file that was not found.
class FileNotFoundException : public IOException
{
public:
    explicit FileNotFoundException(const QString& message);
    FileNotFoundException(const QString& message, const QString& filePath);
    FileNotFoundException(const FileNotFoundException& other);

    void raise() const override;
    FileNotFoundException* clone() const override;
    ExceptionType GetType() const override;
    virtual QString GetFilePath() const;

private:
    QString filePath;
};

} // namespace BramoInstaller::Core::IO
