#include "tests/packagemanager/ideintegration/IdeStandIns.h"

#include "tests/support/ScriptFile.h"
#include "tests/support/TextFile.h"

#include <QFileInfo>

namespace BramoInstaller::TestSupport {

namespace {

const char* const EclipseScript = R"sh(here=$(dirname "$0")
state="$here/installed-roots"
printf '%s\n' "$*" >> "$here/calls"
touch "$state"
mode=
while [ $# -gt 0 ]; do
  case "$1" in
    -listInstalledRoots) mode=list ;;
    -u) mode=uninstall; shift; ids=$1 ;;
    -i) mode=install; shift; ids=$1 ;;
    -repository) shift; repositories=$1 ;;
  esac
  shift
done
case "$mode" in
  list)
    cat "$state"
    echo "Operation completed in 42 ms."
    exit 0 ;;
  uninstall)
    for id in $(echo "$ids" | tr ',' ' '); do
      grep -v "^$id/" "$state" > "$state.new"; mv "$state.new" "$state"
    done
    exit 0 ;;
  install)
    case "$ids" in *,*) [ -e "$here/fail-combined" ] && exit 13 ;; esac
    for id in $(echo "$ids" | tr ',' ' '); do
      found=
      for repository in $(echo "$repositories" | tr ',' ' '); do
        path=${repository#jar:}; path=${path#file:}; path=${path%!/}
        found=$(grep "^$id/" "$path/content" 2>/dev/null | head -n 1)
        [ -n "$found" ] && break
      done
      if [ -z "$found" ]; then echo "Cannot complete the install because $id is missing"; exit 1; fi
      echo "$found" >> "$state"
    done
    exit 0 ;;
esac
exit 2)sh";

const char* const VsixScript = R"sh(here=$(dirname "$0")
{ for argument in "$@"; do printf '%s\n' "$argument"; done; echo '--'; } >> "$here/vsix-calls"
case "$*" in
  */u:*) code=$(cat "$here/remove-code" 2>/dev/null) ;;
  *) code=$(cat "$here/install-code" 2>/dev/null) ;;
esac
exit ${code:-0})sh";

} // namespace

EclipseStandIn::EclipseStandIn(const QString& folder) : folder(folder)
{
    WriteScript(Executable(), EclipseScript);
}

void EclipseStandIn::SetInstalledRoots(const QStringList& roots) const
{
    WriteFile(folder + QStringLiteral("/installed-roots"), (roots.join('\n') + '\n').toUtf8());
}

QStringList EclipseStandIn::InstalledRoots() const
{
    return ReadLines(folder + QStringLiteral("/installed-roots"));
}

QStringList EclipseStandIn::Calls() const
{
    return ReadLines(folder + QStringLiteral("/calls"));
}

void EclipseStandIn::FailCombinedInstalls() const
{
    WriteFile(folder + QStringLiteral("/fail-combined"), "");
}

void EclipseStandIn::WriteRepository(const QString& repository, const QStringList& roots)
{
    WriteFile(repository + QStringLiteral("/content"), (roots.join('\n') + '\n').toUtf8());
}

VsixInstallerStandIn::VsixInstallerStandIn(const QString& installationPath, const QString& executable)
    : executable(executable.isEmpty() ? installationPath + QStringLiteral("/Common7/IDE/VSIXInstaller")
                                      : executable)
{
    WriteScript(this->executable, VsixScript);
}

void VsixInstallerStandIn::SetExitCodes(int install, int remove) const
{
    const QString here = QFileInfo(executable).path();
    WriteFile(here + QStringLiteral("/install-code"), QByteArray::number(install));
    WriteFile(here + QStringLiteral("/remove-code"), QByteArray::number(remove));
}

QList<QStringList> VsixInstallerStandIn::Calls() const
{
    QList<QStringList> calls{{}};
    for (const QString& line : ReadLines(QFileInfo(executable).path() + QStringLiteral("/vsix-calls"))) {
        if (line == QStringLiteral("--")) {
            calls.append(QStringList());
        } else {
            calls.last().append(line);
        }
    }
    calls.removeLast();
    return calls;
}

} // namespace BramoInstaller::TestSupport
