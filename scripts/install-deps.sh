#!/usr/bin/env bash
# Installs, with apt-get and only when missing, everything the project builds
# and tests with. Quiet and quick when nothing is missing.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev libqcustomplot-dev libqcustomplot2.1-qt6 qt6-charts-dev qt6-datavisualization-dev qt6-declarative-dev qt6-tools-dev qt6-l10n-tools qt6-svg-dev
    libpcre2-dev zlib1g-dev libminizip-dev libjpeg-dev libpng-dev libxlsxwriter-dev
    gettext xvfb xauth libxcb1-dev libgl1-mesa-dri
    fonts-liberation fonts-dejavu-core
    # Fonts common on a desktop (those of ImageMagick and Ghostscript): the
    # tests ask for the installed families by name and pass beside them.
    fonts-noto-mono fonts-urw-base35
    poppler-utils
    time
    clang libclang-rt-dev
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
