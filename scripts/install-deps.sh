#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Checks each one with dpkg first, so a second run on a set-up machine is quick.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev libqt6sql6-sqlite qt6-svg-dev qt6-image-formats-plugins
    libsqlite3-dev sqlite3 libpq-dev postgresql fonts-dejavu-core fonts-liberation
    libemf2svg-dev libwmf-dev fonts-urw-base35 libemf-dev
    xvfb xdotool x11-utils dbus at-spi2-core python3-pyatspi
    desktop-file-utils appstream clang-format poppler-utils
    # The Qt Designer plugin of LanebarWidget; Qt's Designer CMake package needs OpenGL's.
    qt6-tools-dev libqt6opengl6-dev
)

missing=()
for p in "${packages[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
