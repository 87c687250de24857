#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Fenvora need.
# Runs apt-get update once, and only when something is missing.
set -euo pipefail
packages=(
  build-essential cmake pkg-config lld
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev libqt6svg6
  libxkbcommon-dev libgl-dev libvulkan-dev
  libsqlcipher-dev sqlcipher libssl-dev
  libsodium-dev libcurl4-openssl-dev python3-aiosmtpd openssl qtkeychain-qt6-dev
  qt6-qpa-plugins fonts-dejavu-core fonts-liberation2 zlib1g-dev libcups2-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
