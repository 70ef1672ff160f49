#!/usr/bin/env bash
# Installs the Debian 12 packages Tessaro needs to build, test and run.
# Does nothing when they are all present. Usage: scripts/install-deps.sh
set -euo pipefail

packages=(
  # build
  g++ cmake ninja-build make pkg-config
  qt6-base-dev libjpeg62-turbo-dev libpng-dev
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
  # the Windows build (32- and 64-bit) and Wine to run it: the 64-bit
  # Wine only, as this machine cannot run 32-bit programs (never wine32 or the
  # i386 architecture: with it, wine fails even for 64-bit programs). Wine's
  # own fonts are copied into each prefix (scripts/wine-prefix.sh).
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine wine64 fonts-wine
  # and the locales Wine takes the user's language from (generated below)
  locales
  # the Windows installers: wixl builds them, msiinfo reads them back
  msitools wixl
  # building the Debian package (dpkg-shlibdeps works out its Depends) and
  # checking it against Debian policy
  dpkg-dev lintian
  # regenerating the artwork from its sources
  qt6-svg-dev
  # the web build (emscripten and its wasm optimizer, with Debian's frozen
  # cache: nothing is downloaded), its tests in headless Chromium driven
  # through the DevTools protocol, and the bundled fonts' subsets
  emscripten binaryen chromium python3-websocket fonttools
  # the same end-to-end run in Firefox ESR, through its own WebDriver BiDi agent
  firefox-esr
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Wine gives a Windows program the user's language from LANG only when the
# machine has that locale, so the Windows tests that run in German, Austrian
# German, French and Japanese need these generated. Only the missing ones are.
for locale in de_DE de_AT fr_FR ja_JP; do
  if ! locale -a | grep -qx "$locale.utf8"; then
    echo "Generating the locale $locale.UTF-8"
    $sudo localedef -i "$locale" -c -f UTF-8 -A /usr/share/locale/locale.alias "$locale.UTF-8"
  fi
done

# The Windows and web builds link libjpeg-turbo built from the very source release the
# Linux build links (Debian's package), fetched with apt-get from a sources
# list of our own so that the machine's apt configuration stays as it is, and
# checked against the checksums below before it is unpacked. The archive is
# the one the machine installs its bookworm packages from (a mirror or a proxy
# included), as apt itself reads it from the machine's sources, whatever their
# format; its index must still be signed with Debian's archive key.
root=$(cd "$(dirname "$0")/.." && pwd)
jpeg_version=2.1.5-2
jpeg_source="$root/.deps/libjpeg-turbo-$jpeg_version"
if [ ! -f "$jpeg_source/CMakeLists.txt" ]; then
  # shellcheck disable=SC2016 # apt's own placeholders, not the shell's
  archive=$(apt-get indextargets --no-release-info --format '$(TARGET_OF) $(RELEASE) $(COMPONENT) $(REPO_URI)' |
    awk '$1 == "deb" && $2 == "bookworm" && $3 == "main" { print $4; exit }')
  if [ -z "$archive" ]; then
    echo "install-deps.sh: apt has no source for Debian bookworm's main packages" \
      "(no \"deb ... bookworm main\" entry in /etc/apt/sources.list or /etc/apt/sources.list.d/)" >&2
    exit 1
  fi
  apt_dir="$root/.deps/apt"
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/download"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $archive bookworm main" \
    >"$apt_dir/sources.list"
  apt_options=(-q -o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State=$apt_dir" -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
    -o Dir::State::status=/var/lib/dpkg/status -o APT::Sandbox::User=root)
  apt-get "${apt_options[@]}" update >/dev/null
  (cd "$apt_dir/download" && apt-get "${apt_options[@]}" source --download-only "libjpeg-turbo=1:$jpeg_version" >/dev/null)
  (cd "$apt_dir/download" && sha256sum --check --strict --quiet) <<'SUMS'
d718ead0dfbcbc8523665c02a7f7152e31039ded641d022868722623bb3b486d  libjpeg-turbo_2.1.5-2.dsc
254f3642b04e309fee775123133c6464181addc150499561020312ec61c1bf7c  libjpeg-turbo_2.1.5.orig.tar.gz
cdb2433c2f7101345c1ffa14efb943787c675b86354691a32490845fe4bc9237  libjpeg-turbo_2.1.5-2.debian.tar.xz
SUMS
  rm -rf "$jpeg_source"
  dpkg-source --no-check -x "$apt_dir/download/libjpeg-turbo_$jpeg_version.dsc" "$jpeg_source" >/dev/null
fi
