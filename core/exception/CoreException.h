#pragma once

#include <QByteArray>
#include <QException>
#include <QString>

namespace BramoInstaller::Core {

/// Type code of an exception class; stable, dense from 0 and used to raise a recorded failure again.
using ExceptionType = int;

/// Root of every exception the system raises. Each class answers its own type code, so a failure can be
/// recorded as (type code, message) and thrown again later as the same class (see ThrowByType).
class CoreException : public QException
{
public:
    explicit CoreException(const QString& message);
    CoreException(const CoreException& other);
    CoreException& operator=(const CoreException& other);
    ~CoreException() override;

    void raise() const override;
    /// A new copy of the most-derived class; the caller owns it.
    CoreException* clone() const override;

    virtual QString GetMessage() const;
    virtual ExceptionType GetType() const;

    /// The message as UTF-8, so code that only knows std::exception still reports what went wrong.
    const char* what() const noexcept override;

private:
    QString message;
    QByteArray utf8Message;
};

} // namespace BramoInstaller::Core

/// Declares an exception class that only adds its own type code to its base.
#define BRAMO_DECLARE_EXCEPTION(Name, Base)                                                                  \
    class Name : public Base                                                                                 \
    {                                                                                                        \
    public:                                                                                                  \
        explicit Name(const QString& message);                                                               \
        Name(const Name& other);                                                                             \
        void raise() const override;                                                                         \
        Name* clone() const override;                                                                        \
        ::BramoInstaller::Core::ExceptionType GetType() const override;                                      \
    };

/// Defines the members declared by BRAMO_DECLARE_EXCEPTION.
#define BRAMO_DEFINE_EXCEPTION(Name, Base, Code)                                                             \
    Name::Name(const QString& message) : Base(message) {}                                                    \
    Name::Name(const Name& other) = default;                                                                 \
    void Name::raise() const                                                                                 \
    {                                                                                                        \
        throw *this;                                                                                         \
    }                                                                                                        \
    Name* Name::clone() const                                                                                \
    {                                                                                                        \
        return new Name(*this);                                                                              \
    }                                                                                                        \
    ::BramoInstaller::Core::ExceptionType Name::GetType() const                                              \
    {                                                                                                        \
        return Code;                                                                                         \
    }
