#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Quorvex needs.
# Idempotent: quiet and quick when everything is already there.
#   ./scripts/setup.sh             what the normal build, the tests and the terminal need
#   ./scripts/setup.sh sanitizers  and what the sanitizer routes add (llvm-symbolizer)
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git clang lld
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-svg-dev qt6-httpserver-dev qt6-websockets-dev
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools libqt6svg6 qt6-qpa-plugins qt6-translations-l10n
  protobuf-compiler libprotobuf-dev libssl-dev zlib1g-dev
  libopencc-dev opencc unicode-data qtkeychain-qt6-dev
  libsecret-1-0 fonts-noto-cjk xvfb xauth
  libgtest-dev libgmock-dev libbenchmark-dev
)
if [ "${1:-}" = "sanitizers" ]; then
  # clang installed without its recommended packages brings no symbolizer: the sanitizers'
  # stacks would be bare addresses.
  PACKAGES+=(llvm)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
