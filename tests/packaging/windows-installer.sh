# shellcheck shell=bash
# What the installer's checks share (check_windows_installer.sh reads the
# tables, windows_installer_wine.sh installs it under Wine): a property of an
# installer, and a newer installer of the same program made as the build makes
# one. Sourced after tests/e2e/wizard-checks.sh (fail, expect_equal).

# msi_property MSI NAME: the value in the installer's Property table.
msi_property() {
  msiinfo export "$1" Property | tr -d '\r' | awk -F '\t' -v name="$2" '$1 == name { print $2 }'
}

# next_version VERSION: the version with its last number one higher.
next_version() {
  local version=$1
  echo "${version%.*}.$((${version##*.} + 1))"
}

# make_installer VERSION OUTPUT SCRIPT DEFINE...: the build's installer at
# another version, made by the build's own script with its own settings.
make_installer() {
  local version=$1 output=$2 script=$3
  shift 3
  cmake "$@" -DVERSION="$version" -DOUTPUT="$output" -P "$script" >/dev/null ||
    die "the installer at version $version could not be made"
}

# expect_same_program OLDER NEWER: a newer version of one program keeps its
# upgrade code, which finds the older to replace, and has a product code of its own.
expect_same_program() {
  local older=$1 newer=$2
  expect_equal "the upgrade code of the newer version" \
    "$(msi_property "$older" UpgradeCode)" "$(msi_property "$newer" UpgradeCode)"
  if [ "$(msi_property "$older" ProductCode)" = "$(msi_property "$newer" ProductCode)" ]; then
    fail "the newer version has the older's product code $(msi_property "$older" ProductCode)"
  else
    echo "ok: the newer version has a product code of its own"
  fi
}
