# Shared by scripts/run and scripts/test: installs what is missing and builds.
# Sourced, not run.

KESTRUM_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
KESTRUM_BUILD="${KESTRUM_BUILD:-$KESTRUM_ROOT/build}"

KESTRUM_PACKAGES=(
  build-essential cmake ninja-build ccache mold pkg-config git clang-format
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-charts-dev qt6-webengine-dev
  qcoro-qt6-dev qtkeychain-qt6-dev libquazip1-qt6-dev qt6-5compat-dev libxlsxwriter-dev
  libphonenumber8 libprotobuf-dev libabsl-dev iso-codes libcpp-httplib-dev libboost-json1.81-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libtesseract-dev tesseract-ocr-eng
  fonts-inter fonts-material-design-icons-iconfont fonts-noto-color-emoji tzdata libgl-dev
  xvfb xauth dbus faketime xdotool imagemagick
  desktop-file-utils appstream dpkg-dev
  clang-16 libclang-rt-16-dev lld-16 libomp-16-dev
)

# libphonenumber's development package pulls in Boost 1.74's, which conflicts
# with Boost 1.81 (Boost.JSON). Its headers are taken from the package
# unpacked into .deps/, and the runtime library from libphonenumber8.
kestrum_phonenumber_headers() {
  local dest="$KESTRUM_ROOT/.deps/phonenumber"
  [ -f "$dest/usr/include/phonenumbers/phonenumberutil.h" ] && return 0
  local tmp
  tmp="$(mktemp -d)"
  if (cd "$tmp" && apt-get download libphonenumber-dev >/dev/null 2>&1); then
    mkdir -p "$dest"
    dpkg-deb -x "$tmp"/libphonenumber-dev_*.deb "$dest"
  else
    echo "Could not fetch libphonenumber's headers"
  fi
  rm -rf "$tmp"
}

kestrum_as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

kestrum_install_packages() {
  local missing=()
  local p
  for p in "${KESTRUM_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  kestrum_as_root apt-get update -qq
  if ! kestrum_as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
    # apt's resolver can give up on the whole set at once; one at a time it settles.
    for p in "${missing[@]}"; do
      kestrum_as_root apt-get install -y -qq --no-install-recommends "$p"
    done
  fi
}

# Poppins comes from the npm registry (a pinned version); the application
# falls back to the system sans-serif when it is absent.
kestrum_fetch_fonts() {
  local dest="$KESTRUM_BUILD/bin/assets/fonts"
  [ -f "$dest/Poppins_700Bold.ttf" ] && return 0
  command -v npm >/dev/null 2>&1 || { echo "npm not found: Poppins falls back to the system font"; return 0; }
  mkdir -p "$dest"
  local tmp
  tmp="$(mktemp -d)"
  if (cd "$tmp" && timeout 120 npm pack --silent @expo-google-fonts/poppins@0.4.1 >/dev/null 2>&1); then
    tar -xzf "$tmp"/expo-google-fonts-poppins-*.tgz -C "$tmp"
    local w
    for w in 400Regular 500Medium 600SemiBold 700Bold; do
      cp "$tmp/package/$w/Poppins_$w.ttf" "$dest/"
    done
  else
    echo "Could not fetch Poppins: the system sans-serif is used instead"
  fi
  rm -rf "$tmp"
}

# Every build compiles with Clang 16 (against libstdc++): it takes about half
# the CPU time of g++ 12 on the unity batches and writes smaller objects.
KESTRUM_CXX=clang++-16

# ccache's own default lets its cache grow to 5 GB, beside build folders of
# several GB on the same disk; one build of each configuration adds about
# 0.3 GB, so 2 GB keeps the last few of each. A size the developer chose
# (ccache's configuration or CCACHE_MAXSIZE) is left as it is.
kestrum_cap_ccache() {
  command -v ccache >/dev/null 2>&1 || return 0
  [ -n "${CCACHE_MAXSIZE:-}" ] && return 0
  if ccache -p 2>/dev/null | grep -q '^(default) max_size'; then
    export CCACHE_MAXSIZE=2G
  fi
}

# The sanitizers look for a symbolizer of their own version, which no
# package here installs, and refuse the unversioned link; without one their
# reports carry bare addresses. Any versioned llvm-symbolizer reads the
# programs' (compressed) line tables.
kestrum_find_symbolizer() {
  [ -n "${ASAN_SYMBOLIZER_PATH:-}" ] && return 0
  local symbolizer
  for symbolizer in llvm-symbolizer-16 /usr/lib/llvm-16/bin/llvm-symbolizer \
    llvm-symbolizer-14 /usr/lib/llvm-14/bin/llvm-symbolizer; do
    if command -v "$symbolizer" >/dev/null 2>&1; then
      export ASAN_SYMBOLIZER_PATH="$(command -v "$symbolizer")"
      export UBSAN_SYMBOLIZER_PATH="$ASAN_SYMBOLIZER_PATH"
      return 0
    fi
  done
}

# kestrum_build [cmake options...]: configures $KESTRUM_BUILD and builds it.
kestrum_build() {
  local type="${KESTRUM_BUILD_TYPE:-RelWithDebInfo}"
  kestrum_cap_ccache
  # A folder configured with another compiler is configured afresh.
  if [ -f "$KESTRUM_BUILD/CMakeCache.txt" ] &&
    ! grep -q "^CMAKE_CXX_COMPILER:[A-Z]*=.*$KESTRUM_CXX\$" "$KESTRUM_BUILD/CMakeCache.txt"; then
    rm -f "$KESTRUM_BUILD/CMakeCache.txt"
    rm -rf "$KESTRUM_BUILD/CMakeFiles"
  fi
  cmake -S "$KESTRUM_ROOT" -B "$KESTRUM_BUILD" -G Ninja -DCMAKE_BUILD_TYPE="$type" \
    -DCMAKE_CXX_COMPILER="$KESTRUM_CXX" "$@"
  kestrum_build_notice "$KESTRUM_BUILD"
  # Each step shows how far the build is ([done/total percent, seconds]);
  # off a terminal a line every half minute tells that it is still going.
  local ticker=""
  if [ ! -t 1 ]; then
    (
      local start=$SECONDS
      while sleep 30; do
        echo "... still building ($((SECONDS - start)) s)"
      done
    ) &
    ticker=$!
  fi
  local status=0
  # KESTRUM_BUILD_JOBS caps the compiles run at once (one per core unless
  # set), for a machine shared with other builds.
  NINJA_STATUS="${NINJA_STATUS:-[%f/%t %p, %es] }" cmake --build "$KESTRUM_BUILD" \
    --parallel "${KESTRUM_BUILD_JOBS:-$(nproc)}" || status=$?
  [ -n "$ticker" ] && kill "$ticker" 2>/dev/null
  return $status
}

# kestrum_build_notice <build folder>: says how many steps the build has to
# run, and that the first one takes a while, before its long first steps.
kestrum_build_notice() {
  local todo
  todo="$(ninja -C "$1" -n 2>/dev/null | grep -c '^\[' || true)"
  [ "${todo:-0}" -gt 0 ] || return 0
  if [ ! -s "$1/.ninja_log" ]; then
    echo "First build: $todo steps to run. Compiling the whole program takes a while (several minutes);"
    echo "later builds redo only what changed. Progress is shown as [done/total percent, seconds]."
  else
    echo "Building: $todo steps to run."
  fi
}

# kestrum_setup [cmake options...]
kestrum_setup() {
  set -euo pipefail
  kestrum_install_packages
  # Commits are checked against the tree's .clang-format (scripts/hooks/pre-commit).
  if git -C "$KESTRUM_ROOT" rev-parse --git-dir >/dev/null 2>&1; then
    git -C "$KESTRUM_ROOT" config core.hooksPath scripts/hooks
  fi
  kestrum_phonenumber_headers
  kestrum_build "$@"
  kestrum_fetch_fonts
}
