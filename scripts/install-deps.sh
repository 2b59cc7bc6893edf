#!/usr/bin/env bash
# Installs every Debian 12 package needed to build, test and benchmark the suite.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build pkg-config clang-format
  # Qt 6
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools qt6-5compat-dev
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-qpa-plugins libgl-dev
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-shapes qml6-module-qtquick-templates qml6-module-qtqml-workerscript
  qml6-module-qtquick-window qml6-module-qtqml-models qml6-module-qtqml qml6-module-qt-labs-platform
  # the font that stands in for the brand font of the installer's window
  fonts-open-sans
  # libraries
  libssl-dev openssl libarchive-dev libarchive-tools libsqlite3-dev sqlite3
  libspdlog-dev libfmt-dev rapidjson-dev nlohmann-json3-dev libcurl4-openssl-dev
  libmsi-dev libgcab-dev wixl msitools zlib1g-dev libbz2-dev liblzma-dev
  # the MIME database that media types in manifests are checked against
  shared-mime-info
  # fuzz targets: clang with libFuzzer and the sanitizer runtimes, llvm-symbolizer for their reports
  clang libclang-rt-14-dev llvm
  # tests and benchmarks
  libgtest-dev libgmock-dev googletest libbenchmark-dev xvfb xauth xdotool zip unzip
  # the first-window benchmark reads the windows over XCB
  libxcb1-dev
  # Graphviz: the component-graph dumps are drawn with dot in the tests
  graphviz
  # desktop entries of shortcuts: their validator and the menu cache update
  desktop-file-utils
  # download benchmark: a web server and the tools compared with
  nginx aria2 curl time
  # PE images with version resources for the file-version tests
  binutils-mingw-w64-x86-64
)

export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${PACKAGES[@]}"
