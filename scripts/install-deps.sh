#!/usr/bin/env bash
# Installs the Debian 12 packages Tessaro needs to build, test and run.
# Does nothing when they are all present. Usage: scripts/install-deps.sh
set -euo pipefail

packages=(
  # build
  g++ cmake ninja-build make pkg-config
  qt6-base-dev libjpeg62-turbo-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # djpeg: an independent decoding of the shipped pictures to compare ours with
  libjpeg-turbo-progs
  clang libclang-rt-14-dev
  # end-to-end runs in a virtual display
  xvfb xauth xdotool x11-utils imagemagick libx11-dev
  # and the window read as a screen reader reads it (AT-SPI on a private D-Bus)
  at-spi2-core dbus-daemon dbus-bin python3-dbus
  # desktop and Windows resource checks
  desktop-file-utils appstream binutils-mingw-w64-i686 python3
  # building the Debian package (dpkg-shlibdeps works out its Depends)
  dpkg-dev
  # regenerating the artwork from its sources
  qt6-svg-dev
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
