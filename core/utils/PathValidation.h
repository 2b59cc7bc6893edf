#pragma once

#include <QString>

namespace BramoInstaller::Core::Utils {

/// True when the path text holds forbidden symbols where no ordinary path has them: next to a colon,
/// right after "//" or two backslashes (which also rejects the "\\?\" long-path form), or a drive
/// designator whose first character is not a letter. A forbidden symbol inside a folder name passes.
bool HasNotAllowedSymbols(const QString& path);

/// The absolute, cleaned path in native separators (links are not resolved); empty when the path is
/// empty or HasNotAllowedSymbols rejects it.
QString GetAbsoluteNativePath(const QString& path);

/// The nearest symbolic link on the path, the path itself first and then each parent; empty when there
/// is none or the path is empty.
QString GetNearestLink(const QString& path);

/// Examines the nearest link of the path and the chain of link targets that starts there: a link whose
/// target is missing, a chain that comes back to a link already seen, or a link below a moved system root
/// (or the user's program data folder) that leads out of it is malicious (logged as a warning).
bool IsPathMalicious(const QString& path);

/// Examines every link on the path, from the deepest one up to the root. The check that runs before
/// anything is created or written below a path.
bool IsPathMaliciousRecursive(const QString& path);

/// True when a symbolic link stands at the path or at one of its folders below root (root itself and
/// what lies above it are not examined): the check of a folder a program makes and fills itself, where any
/// link is one somebody else planted. A path that is not below root counts as having one.
bool HasLinkBelow(const QString& root, const QString& path);

/// True when the path leaves the folders a product may be installed into: the system root and, for a
/// per-user installation, the user's program data folder. Both the cleaned absolute text and the place its
/// existing part really leads to are judged, so neither ".." nor a link takes a path out. Never true when
/// the system root is "/".
bool LiesOutsideSystemRoot(const QString& path);

/// True when the path's text lies below the system root (or the user's program data folder) while a link
/// on its way leads it out: a link planted inside that points outside.
bool LinkLeadsOutOfSystemRoot(const QString& path);

/// True when a ".." segment of the path text climbs out of the folder the text names before it:
/// "<root>/../x" leaves "<root>", and so does "<root>/opt/a/../../../x".
bool ClimbsOutOfItsFolder(const QString& path);

} // namespace BramoInstaller::Core::Utils
