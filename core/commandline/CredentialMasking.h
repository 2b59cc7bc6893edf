#pragma once

#include <QString>
#include <QStringList>

namespace BramoInstaller::Core::CommandLine {

/// A proxy value fit for a log line: the password of "[scheme://]user:password@host[:port]" becomes "****".
/// Values without a password come back unchanged.
QString MaskProxyPassword(const QString& value);

/// An argument list fit for a log line: the value of every proxy option ("--proxy V" or "--proxy=V") has
/// its password masked. The names are compared as the parser compares them, ignoring case.
QStringList MaskProxyArguments(const QStringList& arguments);

/// The argument list without its proxy options ("--proxy V" or "--proxy=V", and the same of "--proxy-file",
/// names matched as above), for a child that receives the proxy another way.
QStringList RemoveProxyArguments(const QStringList& arguments);

} // namespace BramoInstaller::Core::CommandLine
