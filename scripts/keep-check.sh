#!/usr/bin/env bash
# Checks out of process that a game is never lost: the real program on a
# virtual screen (Xvfb), driven by its keys (xdotool), killed with SIGKILL at
# random moments and started again; its window (read back with ImageMagick)
# and the tally must be as before the last key, or as that key leaves them.
# Then, from a game one button from its end, the program is killed at each
# write of the winning action (strace) and started again: the tally counts
# the game exactly once. Bounded in time; every process it starts ends with it.
#
#   scripts/keep-check.sh [path/to/vennick] [path/to/vennick_keep_step]
set -euo pipefail
cd "$(dirname "$0")/.."
game=$(realpath "${1:-build/check/vennick}")
step=$(realpath "${2:-build/check/tests/vennick_keep_step}")

if [ "${3:-}" != "--in-session" ]; then
    need=()
    command -v Xvfb > /dev/null || need+=(xvfb)
    command -v xdotool > /dev/null || need+=(xdotool)
    command -v import > /dev/null || need+=(imagemagick)
    command -v strace > /dev/null || need+=(strace)
    command -v pkill > /dev/null || need+=(procps)
    command -v dbus-run-session > /dev/null || need+=(dbus-daemon)
    [ -x /usr/libexec/at-spi-bus-launcher ] || need+=(at-spi2-core)
    [ ${#need[@]} -eq 0 ] || bash scripts/setup.sh "${need[@]}"
    echo "== Kept game check"
    exec timeout --kill-after=5 240 dbus-run-session -- bash "$0" "$game" "$step" --in-session 3>&2 2>/dev/null
fi
exec 2>&3 3>&-

source scripts/a11y-session.sh "Kept game check"
seed=${VENNICK_KEEP_SEED:-$$}
RANDOM=$seed
echo "random keys from seed $seed (VENNICK_KEEP_SEED)"

# Starts the game on a folder (config/, data/); sets $game_pid and $window, or
# leaves $window empty when the game died first.
start() {
    local home=$1 attempt logged
    shift
    window=""
    # A start the virtual screen refused (Qt finds no display to open) is the
    # machine's, not the game's: it is tried again.
    for attempt in 1 2 3; do
        logged=$( (wc -l < "$work/game.log") 2>/dev/null || echo 0)
        XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" QT_QPA_PLATFORM=xcb "$@" "$game" 2>>"$work/game.log" &
        game_pid=$!
        pids+=("$game_pid")
        # Not the shell's job: its death by SIGKILL is not reported.
        disown "$game_pid"
        for _ in $(seq 200); do
            kill -0 "$game_pid" 2>/dev/null || break
            window=$(xdotool search --onlyvisible --pid "$game_pid" --name '^Vennick$' 2>/dev/null | head -n1 || true)
            [ -n "$window" ] && break
            sleep 0.05
        done
        [ -n "$window" ] && break
        kill -0 "$game_pid" 2>/dev/null && break
        # Qt names the plugin only in a warning that logging rules may hide;
        # its last words name no plugin.
        tail -n "+$((logged + 1))" "$work/game.log" | grep -q 'Qt platform plugin' || return 0
        echo "the virtual screen refused the game (try $attempt): starting it again;" \
             "$(tail -n "+$((logged + 1))" "$work/game.log" | grep -v -m 2 'Qt platform plugin' | tr '\n' ' ')"
        sleep 0.5
    done
    [ -n "$window" ] || kill -0 "$game_pid" 2>/dev/null || return 0
    [ -n "$window" ] || fail "the game did not show its window: $(tail -n 5 "$work/game.log")"
    settle
}
# A game that has died shows no window to read back.
alive() { [ -n "$window" ] && kill -0 "$game_pid" 2>/dev/null || fail "the game died: $(tail -n 5 "$work/game.log")"; }
settle() { sleep 0.4; }
gone() { for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || return 0; sleep 0.05; done; }
# A game started under strace is strace's child, which strace's death leaves running.
stop() { pkill -KILL -P "$game_pid" 2>/dev/null || true; kill -9 "$game_pid" 2>/dev/null || true; gone; }
key() { xdotool key --window "$window" "$1" 2>/dev/null; }
shot() { alive && import -window "$window" "$1"; }
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = "0" ]; }
tally() { grep -E '^(For|Against)=' "$1/config/Quorvan/Vennick.conf" 2>/dev/null | sort | tr '\n' ' '; }

keys=(1 2 3 4 5 6 Return Return Return Escape Up Down Left Right)
home="$work/home"
mkdir -p "$home"
start "$home"
for round in $(seq 8); do
    for _ in $(seq $((RANDOM % 12 + 1))); do
        key "${keys[RANDOM % ${#keys[@]}]}"
        sleep 0.05
    done
    settle
    shot "$work/before.png"
    before_tally=$(tally "$home")
    rm -rf "$work/saved" && cp -a "$home" "$work/saved"
    last=${keys[RANDOM % ${#keys[@]}]}
    key "$last"
    sleep "0.0$((RANDOM % 10))"
    stop
    start "$home"
    [ -n "$window" ] || fail "round $round: the game did not start again: $(tail -n 5 "$work/game.log")"
    shot "$work/after.png"
    if ! same "$work/before.png" "$work/after.png" || [ "$(tally "$home")" != "$before_tally" ]; then
        # The last key's action was kept: the window is what that key makes
        # of the state before it, played again from a copy.
        stop
        start "$work/saved"
        key "$last"
        settle
        shot "$work/played.png"
        played_tally=$(tally "$work/saved")
        stop
        start "$home"
        same "$work/after.png" "$work/played.png" || fail "round $round: the window came back otherwise (key $last)"
        [ "$(tally "$home")" = "$played_tally" ] || fail "round $round: the tally came back otherwise"
    fi
    echo "round $round: killed after $last, back as it was"
done
stop
cp "$work/after.png" "${VENNICK_KEEP_SHOT:-/dev/null}" 2>/dev/null || true

# The game's last action stopped at each write, then the program started again.
"$step" prepare "$work/prepared" > /dev/null 2>>"$work/game.log"
writes="pwrite64,fsync,fdatasync,rename,renameat,renameat2,ftruncate"
for n in $(seq 200); do
    rm -rf "$work/run" && cp -a "$work/prepared" "$work/run"
    start "$work/run" strace -f -qq -o /dev/null -e trace="$writes" -e inject="$writes:signal=KILL:when=$n"
    if [ -n "$window" ]; then
        # Until the game dies at the write or has counted its end; a key a slow
        # start missed is pressed again.
        for _ in $(seq 3); do
            key Return
            for _ in $(seq 10); do
                kill -0 "$game_pid" 2>/dev/null || break 2
                [ "$(tally "$work/run")" = "Against=0 For=4 " ] && break 2
                sleep 0.1
            done
        done
    fi
    if kill -0 "$game_pid" 2>/dev/null; then
        [ "$(tally "$work/run")" = "Against=0 For=4 " ] || fail "not stopped: the tally is $(tally "$work/run")"
        stop
        echo "stopped at each of $((n - 1)) writes: the game counted once"
        exit 0
    fi
    gone
    start "$work/run"
    # Enter wins the game if the kill came before its end was kept, and does
    # nothing after it: pressed again while a slow start may have missed it.
    for _ in $(seq 10); do
        alive
        key Return
        settle
        [ "$(tally "$work/run")" = "Against=0 For=4 " ] && break
    done
    [ "$(tally "$work/run")" = "Against=0 For=4 " ] || fail "stopped at write $n: the tally is $(tally "$work/run"); the game said: $(grep -v XGetInputFocus "$work/game.log" | tail -n 8)"
    stop
done
fail "the winning action never ended"
