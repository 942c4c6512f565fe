#!/usr/bin/env bash
# Walks the optimised program (build/, as scripts/run builds it) through its
# sidebar under each hostile mode: the stand-in on one port, a proxy per mode
# in front of it, and the program pointed at the proxy with a stored session
# of user 1. Each page's picture, its visible texts and the longest stall of
# the window go to OUT/<mode>/ (host/walk_probe.cpp, KESTRUM_PROBE_SHOTS);
# the calls that reached the other host (127.0.0.2, where foreign_links and
# redirect_other_host point) to OUT/<mode>/other_host.log; a line a walk to
# OUT/summary.txt at the end (`run_modes.sh --summary OUT` prints it again).
#
#   tools/hostile_proxy/run_modes.sh OUT [mode ...]
#   tools/hostile_proxy/run_modes.sh --summary OUT
#
# Ports: STANDIN_PORT (9201) and from PROXY_PORT (9210) up, one per walk,
# or, with PORT_SPAN, the PORT_SPAN ports from PROXY_PORT taken in turn
# (a shared machine's range; more than the walks at once);
# KESTRUM_BUILD picks another build folder, WALK_TIMEOUT (300 s) the limit
# of one walk, PARALLEL (3) how many walk at once. The program inherits the
# rest of the environment: KESTRUM_PROBE_PAGES=Academy walks that sidebar
# entry alone (GALLERIES="" leaves the galleries out).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
# One line a walk: its longest stall and the page it was on, how it ended,
# and the calls that reached the other host (those with the session apart).
summary() {
  printf '%-36s %9s  %-40s %-8s %s\n' walk "stall ms" "on page" end "other host (with session)"
  local dir name longest page txt stall end calls bearer
  for dir in "$1"/*/; do
    [ -f "$dir/walk.txt" ] || continue
    name="$(basename "$dir")"
    longest=0
    page="-"
    for txt in "$dir"/*.txt; do
      [ "$(basename "$txt")" = walk.txt ] && continue
      stall="$(sed -n 's/^stall //p' "$txt" | head -1)"
      [ -n "$stall" ] || continue
      if [ "$stall" -gt "$longest" ]; then
        longest="$stall"
        page="$(basename "$txt" .txt)"
      fi
    done
    end="$( (grep -o 'exit [0-9]*' "$dir/walk.txt" || true) | tail -1)"
    calls="$(grep -c . "$dir/other_host.log" 2>/dev/null || true)"
    bearer="$(grep -c 'authorization=yes' "$dir/other_host.log" 2>/dev/null || true)"
    printf '%-36s %9s  %-40s %-8s %s (%s)\n' "$name" "$longest" "${page:0:40}" "${end:-done}" "${calls:-0}" "${bearer:-0}"
  done
}
if [ "${1:-}" = "--summary" ]; then
  summary "$(realpath -m "${2:?the folder of the walks}")"
  exit 0
fi
OUT="$(realpath -m "${1:?where the pictures go}")"
shift
BUILD="${KESTRUM_BUILD:-$ROOT/build}"
STANDIN_PORT="${STANDIN_PORT:-9201}"
PROXY_PORT="${PROXY_PORT:-9210}"
PARALLEL="${PARALLEL:-3}"
MODES=("$@")
[ ${#MODES[@]} -gt 0 ] || mapfile -t MODES < <(python3 "$ROOT/tools/hostile_proxy/hostile_proxy.py" --list | awk '{print $1}')
mkdir -p "$OUT"

PIDS=()
cleanup() { for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT

STATE="$(mktemp -d)"
"$BUILD/bin/devserver" --port "$STANDIN_PORT" --state "$STATE" --test-controls >"$OUT/standin.log" 2>&1 &
PIDS+=($!)
for _ in $(seq 1 100); do grep -q listening "$OUT/standin.log" 2>/dev/null && break; sleep 0.1; done
STANDIN="http://127.0.0.1:$STANDIN_PORT"
token() {
  curl -s -X POST -H 'Content-Type: application/json' -d "{\"user_id\":1,\"type\":\"$1\",\"lifetime\":36000}" \
    "$STANDIN/__dev/token" | python3 -c 'import json,sys; print(json.load(sys.stdin)["token"])'
}
ACCESS="$(token access)"
REFRESH="$(token refresh)"

walk() {
  local mode="$1" port="$2" gallery="${3:-}" dir="$OUT/$1${3:+-$3}" home
  home="$(mktemp -d)"
  rm -rf "$dir" && mkdir -p "$dir"
  # The other host the links and redirects point at: every call that
  # reaches it is logged, with whether it carried the session.
  : >"$dir/other_host.log"
  python3 "$ROOT/tools/hostile_proxy/hostile_proxy.py" --catch "$dir/other_host.log" --listen 127.0.0.2 \
    --port "$port" >"$dir/other_host.out" 2>&1 &
  local other=$!
  python3 "$ROOT/tools/hostile_proxy/hostile_proxy.py" --upstream "$STANDIN" --port "$port" --mode "$mode" \
    --other-host "http://127.0.0.2:$port" >"$dir/proxy.log" 2>&1 &
  local proxy=$!
  for _ in $(seq 1 100); do grep -q "hostile proxy" "$dir/proxy.log" 2>/dev/null && break; sleep 0.1; done
  for _ in $(seq 1 100); do grep -q "other host" "$dir/other_host.out" 2>/dev/null && break; sleep 0.1; done
  mkdir -p "$home/config/Kestrum/Kestrum" "$home/data/Kestrum/Kestrum" "$home/cache"
  printf '[General]\nisFirstLaunch=false\n' >"$home/config/Kestrum/Kestrum/preferences.ini"
  # The academy's player page and stills are the stand-in's: nothing leaves the machine.
  printf 'BASE_URL=http://127.0.0.1:%s\nAI_BASE_URL=http://127.0.0.1:%s\nFAVICON_BASE_URL=\n' "$port" "$port" >"$home/env"
  printf 'VIDEO_EMBED_BASE_URL=%s/player/embed\nVIDEO_THUMBNAIL_BASE_URL=%s/stills\n' "$STANDIN" "$STANDIN" >>"$home/env"
  printf '{"userAccessTokenKey":"%s","refreshTokenKey":"%s"}' "$ACCESS" "$REFRESH" \
    >"$home/data/Kestrum/Kestrum/session.secrets"
  chmod 600 "$home/data/Kestrum/Kestrum/session.secrets"
  env -u DBUS_SESSION_BUS_ADDRESS -u DISPLAY HOME="$home" XDG_CONFIG_HOME="$home/config" \
    XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home" \
    KESTRUM_ENV_FILE="$home/env" KESTRUM_PROBE_WALK="$dir/walk.txt" KESTRUM_PROBE_SHOTS="$dir" \
    ${gallery:+KESTRUM_GALLERY="$gallery"} \
    QT_LOGGING_RULES="kestrum.*.debug=false" \
    timeout "${WALK_TIMEOUT:-300}" xvfb-run -a -s "-screen 0 1400x900x24" "$BUILD/bin/kestrum" >"$dir/program.log" 2>&1 \
    || echo "exit $?" >>"$dir/walk.txt"
  kill "$proxy" "$other" 2>/dev/null || true
  rm -rf "$home"
  echo "walked $mode $gallery"
}

i=0
WALKS=()
# The shell's sidebar, then the screens only a gallery opens (GALLERIES,
# "invoice-screens" by default: the invoices are a phone-width feature).
for mode in "${MODES[@]}"; do
  for gallery in "" ${GALLERIES-invoice-screens}; do
    walk "$mode" $((PROXY_PORT + i % ${PORT_SPAN:-1000000})) "$gallery" &
    WALKS+=($!)
    i=$((i + 1))
    while [ "$(jobs -rp | wc -l)" -gt "$PARALLEL" ]; do sleep 1; done # the stand-in is a job too
  done
done
wait "${WALKS[@]}"

summary "$OUT" | tee "$OUT/summary.txt"
