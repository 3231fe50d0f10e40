# Sourced by the test and demo commands: a Wine prefix in the cache folder, an
# Xvfb display and one persistent wineserver for the whole run. Every process
# started here is recorded by its id and stopped by session_stop, which the
# caller traps on every exit path.

ZELVIO_CACHE=${ZELVIO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zelvio}
export WINEPREFIX=${WINEPREFIX:-$ZELVIO_CACHE/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export WINEARCH=win64

session_pids=()

session_log() { printf 'session: %s\n' "$*"; }

# Wine draws the caption buttons of system boxes (a message box's close cross)
# with its Marlett symbol font. Debian's Wine never loads the fonts of its own
# data folder (it names that folder "/usr/lib/wine/../../share/wine" and opens
# its NLS files there, but not its fonts), so the button shows the letter "r".
# A copy in the prefix's Fonts folder is loaded; only Marlett, so that every
# text keeps the font it is drawn with now.
session_fonts() {
  local fonts=$WINEPREFIX/drive_c/windows/Fonts dir
  [ -s "$fonts/marlett.ttf" ] && return 0
  for dir in /usr/share/wine/fonts /usr/lib/wine/fonts /usr/local/share/wine/fonts; do
    [ -s "$dir/marlett.ttf" ] || continue
    mkdir -p "$fonts" && cp "$dir/marlett.ttf" "$fonts/marlett.ttf"
    return 0
  done
  echo "session: Wine's marlett.ttf was not found; system boxes show their buttons as letters" >&2
}

session_prefix() {
  [ -f "$WINEPREFIX/.zelvio-ready" ] && { session_fonts; return 0; }
  session_log "creating the Wine prefix in $WINEPREFIX (once)"
  rm -rf "$WINEPREFIX"
  mkdir -p "$(dirname "$WINEPREFIX")"
  wineboot -i >/dev/null 2>&1 || { echo "session: wineboot failed" >&2; return 1; }
  # A crashing test must end, not wait in a crash dialog nobody answers.
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  wineserver -w
  session_fonts
  touch "$WINEPREFIX/.zelvio-ready"
}

session_display() {
  local n=${ZELVIO_DISPLAY:-90}
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  session_pids+=($!)
  export DISPLAY=":$n"
  local i
  for i in $(seq 1 100); do
    [ -e "/tmp/.X11-unix/X$n" ] && { session_log "Xvfb on $DISPLAY"; return 0; }
    sleep 0.1
  done
  echo "session: Xvfb did not start on $DISPLAY" >&2
  return 1
}

session_own_server=

session_wineserver() {
  # One server for the run keeps each test's Wine start-up short. If another run
  # already serves this prefix, its server is used and left alone.
  wineserver -p -f >/dev/null 2>&1 &
  local pid=$!
  sleep 0.5
  if kill -0 "$pid" 2>/dev/null; then
    session_own_server=$pid
    session_log "wineserver $pid"
  else
    session_log "using the wineserver already running for this prefix"
  fi
}

# Xvfb has no window manager: Wine then waits up to two seconds for one every
# time a managed window goes away. Off for the virtual display, on for a real one.
session_window_manager() {
  local managed=Y
  [ "$1" = off ] && managed=N
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d "$managed" /f >/dev/null 2>&1 || true
}

session_warm() {
  # Start Wine's own services once before tests run side by side: programs that
  # race to bring them up in a fresh server can hang.
  session_window_manager off
  wine cmd.exe /c exit >/dev/null 2>&1 || true
  wine64 cmd.exe /c exit >/dev/null 2>&1 || true
}

session_start() {
  session_prefix && session_display && session_wineserver && session_warm
}

# Wine's own processes (services, explorer, device drivers) and anything a test
# left running outlive a killed server and keep the run's output pipe open, so
# they are ended too: those of this run's server by the server itself, and every
# process that carries this run's display and prefix, by its id.
session_stop_wine() {
  if [ -n "$session_own_server" ] && kill -0 "$session_own_server" 2>/dev/null; then
    timeout 20 wineserver -k >/dev/null 2>&1 || true
  fi
  [ -n "${DISPLAY:-}" ] || return 0
  local dir pid exe env
  for dir in /proc/[0-9]*; do
    pid=${dir#/proc/}
    exe=$(readlink "$dir/exe" 2>/dev/null) || continue
    case "${exe##*/}" in
      wineserver*) continue ;;
      wine*) ;;
      *) continue ;;
    esac
    env=$(tr '\0' '\n' < "$dir/environ" 2>/dev/null) || continue
    if grep -qx "DISPLAY=$DISPLAY" <<<"$env" && grep -qx "WINEPREFIX=$WINEPREFIX" <<<"$env"; then
      kill -9 "$pid" 2>/dev/null || true
    fi
  done
}

session_stop() {
  local pid
  session_stop_wine
  [ -n "$session_own_server" ] && session_pids+=("$session_own_server")
  session_own_server=
  for pid in "${session_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${session_pids[@]}"; do
    for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  done
  session_pids=()
}

# The test and benchmark commands' start: set up the machine, then the session,
# stopped again on every exit path of the calling script.
session_begin() {
  bash "$(dirname "${BASH_SOURCE[0]}")/../setup.sh"
  trap session_stop EXIT INT TERM
  session_start
}
