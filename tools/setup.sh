#!/usr/bin/env bash
# Installs the Debian packages Jetroad needs to build, test and run. Safe to run again:
# packages already present are left alone. Works as root or through sudo. Says one line per
# stage; the package manager's own output goes to build/setup.log and is shown on failure.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libbullet-dev nlohmann-json3-dev libcurl4-openssl-dev libcpp-httplib-dev libssl-dev
  libsdl2-dev libsdl2-ttf-dev libgl-dev libgl1-mesa-dri libglew-dev libstb-dev libimgui-dev libfreetype-dev fonts-wqy-microhei
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth clang-format ca-certificates python3
  clang libclang-rt-14-dev
  # The browser build (tools/web.sh): the compiler, its optimizer's parser, the source package
  # tools for Bullet's source, and the browser its test runs in.
  emscripten node-acorn dpkg-dev chromium
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: the ${#packages[@]} packages Jetroad needs are installed"
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "setup: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi

cd "$(dirname "$0")/.."
mkdir -p build
log=build/setup.log
: >"$log"
# `sudo VAR=value command` passes the variable through sudo's environment reset.
stage() {
  local what="$1"
  shift
  echo "setup: $what"
  if ! "$@" >>"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "setup: failed while $what; the full log is $log" >&2
    exit 1
  fi
}
stage "updating the package lists" "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
stage "installing ${#missing[@]} packages: ${missing[*]}" \
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -q --no-install-recommends "${missing[@]}"
