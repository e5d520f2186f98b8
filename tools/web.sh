#!/usr/bin/env bash
# The browser build of Jetroad.
#   ./tools/web.sh            builds build/web/ and serves it on http://127.0.0.1:8088/
#   ./tools/web.sh build      only builds
#   ./tools/web.sh test       builds, then plays it in headless Chromium (tests/web/)
#   ./tools/web.sh serve      serves what is built; JETROAD_WEB_HOST=0.0.0.0 lets a phone on
#                             the same network open http://<this machine's address>:8088/
# Everything comes from Debian: emscripten and node-acorn (installed by tools/setup.sh), Bullet
# from its source package, compiled to WebAssembly once into build/web-deps/ and kept there
# (delete that folder to build it again). The browser test's DevTools client is puppeteer-core
# from npm, without its own browser, driving /usr/bin/chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
deps=$root/build/web-deps
out=$root/build/web
port=${JETROAD_WEB_PORT:-8088}
host=${JETROAD_WEB_HOST:-127.0.0.1}
jobs=${JETROAD_WEB_JOBS:-$(nproc)}
# emscripten's optimizer needs acorn, which Debian installs as a node module of its own.
export NODE_PATH=/usr/share/nodejs

say() { echo "web: $*"; }

need() {
  "$root/tools/setup.sh"
  for tool in emcc emcmake node npm; do
    command -v "$tool" >/dev/null || {
      echo "web: $tool is missing; run ./tools/setup.sh" >&2
      exit 1
    }
  done
}

# Bullet's source package through a private apt list (deb-src for the mirror the machine
# already uses), so the system's own lists stay as they are.
bullet_source() {
  [ -f "$deps/bullet-src/CMakeLists.txt" ] && return
  local apt=$deps/apt
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
  local mirror
  mirror=$(grep -hoE 'https?://[^ ]*debian/?' /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null |
    grep -v security | head -n 1)
  mirror=${mirror:-http://deb.debian.org/debian}
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror bookworm main" >"$apt/sources.list"
  local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=/nonexistent"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=root")
  say "fetching Bullet's Debian source package from $mirror"
  apt-get "${options[@]}" update -q >"$deps/apt.log" 2>&1 || { cat "$deps/apt.log" >&2; exit 1; }
  (cd "$deps" && rm -rf bullet-src && apt-get "${options[@]}" source --download-only bullet >>"$deps/apt.log" 2>&1 &&
    dpkg-source -x bullet_*.dsc bullet-src >>"$deps/apt.log" 2>&1) || { cat "$deps/apt.log" >&2; exit 1; }
}

# Bullet's three libraries the engine links, in single precision like Debian's own build.
bullet_wasm() {
  [ -f "$deps/bullet/lib/libBulletDynamics.a" ] && return
  bullet_source
  say "compiling Bullet to WebAssembly (once; kept in build/web-deps/bullet)"
  emcmake cmake -S "$deps/bullet-src" -B "$deps/bullet-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$deps/bullet" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_SHARED_LIBS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_BULLET3=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DUSE_GLUT=OFF -DBUILD_OPENGL3_DEMOS=OFF -DINSTALL_LIBS=ON \
    >"$deps/bullet.log" 2>&1 || { tail -n 30 "$deps/bullet.log" >&2; exit 1; }
  cmake --build "$deps/bullet-build" -j "$jobs" --target BulletDynamics BulletCollision LinearMath \
    >>"$deps/bullet.log" 2>&1 || { tail -n 30 "$deps/bullet.log" >&2; exit 1; }
  # Only the three libraries: installing everything would want the ones not built.
  mkdir -p "$deps/bullet/lib" "$deps/bullet/include/bullet"
  (cd "$deps/bullet-src/src" && find . -name '*.h' -exec install -D -m 644 {} "$deps/bullet/include/bullet/{}" \;)
  for lib in BulletDynamics BulletCollision LinearMath; do
    cp "$(find "$deps/bullet-build" -name "lib$lib.a" | head -n 1)" "$deps/bullet/lib/"
  done
}

# The header-only libraries, reached through links: /usr/include itself holds glibc's headers.
headers() {
  mkdir -p "$deps/include"
  ln -sfn /usr/include/nlohmann "$deps/include/nlohmann"
  ln -sfn /usr/include/stb "$deps/include/stb"
}

build() {
  need
  mkdir -p "$deps"
  bullet_wasm
  headers
  local launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  if [ ! -f "$out/build.ninja" ]; then
    say "configuring build/web"
    emcmake cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DJETROAD_WEB_DEPS="$deps" "${launcher[@]}" >"$deps/configure.log" 2>&1 ||
      { tail -n 30 "$deps/configure.log" >&2; exit 1; }
  fi
  say "building build/web"
  cmake --build "$out" -j "$jobs"
  say "built: $(cd "$out/app/web" && ls index.html jetroad.js jetroad.wasm jetroad.data 2>/dev/null | tr '\n' ' ')"
}

serve() {
  say "serving http://$host:$port/ (Ctrl-C stops)"
  exec python3 "$root/tools/web_server.py" --host "$host" --port "$port" "$out/app/web"
}

browser_test() {
  local npm_dir=$deps/npm
  if [ ! -d "$npm_dir/node_modules/puppeteer-core" ]; then
    say "installing the browser test's DevTools client (puppeteer-core, no browser download)"
    mkdir -p "$npm_dir"
    cp "$root/tests/web/package.json" "$root/tests/web/package-lock.json" "$npm_dir/"
    (cd "$npm_dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)
  fi
  NODE_PATH="$npm_dir/node_modules" node "$root/tests/web/browser_test.mjs" "$root" "$out"
}

case "${1:-}" in
  "") build && serve ;;
  build) build ;;
  serve) serve ;;
  test) build && browser_test ;;
  *)
    echo "usage: ./tools/web.sh [build|serve|test]" >&2
    exit 2
    ;;
esac
