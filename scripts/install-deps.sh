#!/usr/bin/env bash
# Installs what building, running and testing Vardelto needs, when it is missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ lld pkg-config ccache clang-format
    qt6-base-dev qt6-image-formats-plugins qt6-multimedia-dev
    libsane-dev libsane1
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good
    libtesseract-dev libleptonica-dev libcurl4-openssl-dev libssl-dev
    tesseract-ocr tesseract-ocr-tur tesseract-ocr-eng
    fonts-ocr-b fonts-dejavu-core fonts-urw-base35
    libgtest-dev libgmock-dev
    libqt6sql6-sqlite libqt6sql6-psql libqt6sql6-odbc libsqlite3-dev
    unixodbc tdsodbc mdbtools-dev
    libxlsxwriter-dev poppler-utils
    postgresql-15
    xvfb xdotool x11-utils x11-xkb-utils dbus at-spi2-core libatspi2.0-dev libxtst-dev openbox
    zenity chromium nodejs
    python3-aiosmtpd
    faketime libfaketime
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Eksik paketler kuruluyor: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
