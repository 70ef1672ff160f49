#!/usr/bin/env bash
# The Windows installer read back with msiinfo, for either architecture:
# names, version and the installed programs entry's properties, the folder
# it installs into, the Start menu entry, the refusal of a downgrade, and the
# codes of a newer version made by the build's own script.
# msiinfo writes a table's pictures into a folder of the table's name, so it
# reads them in WORK.
# Usage: check_windows_installer.sh MSI NAME VENDOR VERSION HELP PROGRAM_FILES WORK SCRIPT DEFINE...
#   PROGRAM_FILES  ProgramFilesFolder (32-bit) or ProgramFiles64Folder (64-bit)
#   SCRIPT DEFINE  cmake/BuildInstaller.cmake and the build's -D settings for it
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=SCRIPTDIR/../../scripts/xvfb-session.sh
source "$here/../../scripts/xvfb-session.sh"
# shellcheck source=SCRIPTDIR/../e2e/wizard-checks.sh
source "$here/../e2e/wizard-checks.sh"
# shellcheck source=SCRIPTDIR/windows-installer.sh
source "$here/windows-installer.sh"

FAILURES=0
[ $# -ge 8 ] || die "usage: check_windows_installer.sh MSI NAME VENDOR VERSION HELP PROGRAM_FILES WORK SCRIPT DEFINE..."
msi=$(realpath "$1") name=$2 vendor=$3 version=$4 help=$5 program_files=$6 work=$7
shift 7
rm -rf "$work"
mkdir -p "$work"

expect_equal ProductName "$name" "$(msi_property "$msi" ProductName)"
expect_equal Manufacturer "$vendor" "$(msi_property "$msi" Manufacturer)"
expect_equal ProductVersion "$version" "$(msi_property "$msi" ProductVersion)"
expect_equal ARPHELPLINK "$help" "$(msi_property "$msi" ARPHELPLINK)"
expect_equal ALLUSERS 1 "$(msi_property "$msi" ALLUSERS)"
for property in ARPNOMODIFY ARPNOREPAIR; do
  expect_equal "$property" 1 "$(msi_property "$msi" "$property")"
done
icon=$(msi_property "$msi" ARPPRODUCTICON)
expect_equal "the installed programs entry's icon in the Icon table" "$icon" \
  "$(cd "$work" && msiinfo export "$msi" Icon | tr -d '\r' | awk -F '\t' -v icon="$icon" 'NR > 3 && $1 == icon { print $1 }')"

# Windows Installer takes the architecture from the summary's template.
if [ "$program_files" = ProgramFiles64Folder ]; then platform=x64; else platform=Intel; fi
expect_equal "the platform and language" "$platform;1033" \
  "$(msiinfo suminfo "$msi" | tr -d '\r' | sed -n 's/^Template: //p')"
expect_equal "the install folder" "INSTALLDIR $program_files $name" \
  "$(msiinfo export "$msi" Directory | tr -d '\r' | awk -F '\t' '$1 == "INSTALLDIR" { print $1, $2, $3 }')"
expect_equal "the shortcuts (folder, name, target, icon)" "ProgramMenuFolder $name [#ProgramExe] $icon" \
  "$(msiinfo export "$msi" Shortcut | tr -d '\r' | awk -F '\t' 'NR > 3 { print $2, $3, $5, $9 }')"
expect_equal "the refusal of an older version over a newer one" \
  "NOT WIX_DOWNGRADE_DETECTED|A newer version of $name is already installed." \
  "$(msiinfo export "$msi" LaunchCondition | tr -d '\r' | awk -F '\t' 'NR > 3 { print $1 "|" $2 }')"

newer=$work/newer.msi
make_installer "$(next_version "$version")" "$newer" "$@"
expect_same_program "$msi" "$newer"

if ((FAILURES > 0)); then
  echo "$FAILURES check(s) failed"
  exit 1
fi
echo "all checks passed"
