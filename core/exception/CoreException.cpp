/*
 * Implements the root exception, which converts its message to UTF-8 on construction so that
 * what() needs no conversion. Derived classes override raise and clone, since these versions would
 * slice them to a plain CoreException.
 */
#include "core/exception/CoreException.h"

namespace BramoInstaller::Core {

CoreException::CoreException(const QString& message) : message(message), utf8Message(message.toUtf8()) {}

CoreException::CoreException(const CoreException& other) = default;

CoreException& CoreException::operator=(const CoreException& other) = default;

CoreException::~CoreException() = default;

void CoreException::raise() const
{
    throw *this;
}

CoreException* CoreException::clone() const
{
    return new CoreException(*this);
}

QString CoreException::GetMessage() const
{
    return message;
}

const char* CoreException::what() const noexcept
{
    // Points into this object, so it is valid only while the exception lives.
    return utf8Message.constData();
}

ExceptionType CoreException::GetType() const
{
    return 0;
}

} // namespace BramoInstaller::Core
