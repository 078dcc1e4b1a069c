# What the sessions with the desktop program on a private X server share: a scratch folder
# cleaned at exit, waiting, windows by name, the X server itself and the program started in
# a fresh folder.
#
# Usage: source spolocne.sh <lexadra binary> <tool>...: exits 77 (skipped) when a tool is
# missing.

for tool in "${@:2}"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

program=$(realpath "${1:-}" 2>/dev/null)
if [ ! -f "$program" ] || [ ! -x "$program" ]; then
    echo "FAIL: no program at '${1:-}'"
    exit 1
fi

# xdotool reads the text to type in the locale's encoding.
export LC_ALL=C.UTF-8

tmp=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    [ -s "$tmp/clipboard" ] && { echo "--- clipboard:"; cat "$tmp/clipboard"; }
    echo "--- windows shown:"
    for w in $(xdotool search --onlyvisible --name '.*' 2>/dev/null); do
        echo "$w '$(xdotool getwindowname "$w" 2>/dev/null)'"
    done
    echo "--- program output:"
    cat "$tmp/lexadra.log" 2>/dev/null
    exit 1
}

# until <seconds> <what> <command...>: polls the command until it succeeds.
until_ok() {
    local limit=$(($1 * 10)) what=$2 i=0
    shift 2
    until "$@"; do
        i=$((i + 1))
        [ "$i" -lt "$limit" ] || fail "timed out waiting for $what"
        sleep 0.1
    done
}

visible_window() {  # visible_window <name regex>: the id of the first such window
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1
}
window_shown() { [ -n "$(visible_window "$1")" ]; }
window_gone() { [ -z "$(visible_window "$1")" ]; }
# focus <window>: the keys go to it.
focus() {
    timeout 10 xdotool windowfocus --sync "$1" || fail "could not focus window $1"
}
title_is() { [ "$(xdotool getwindowname "$main" 2>/dev/null)" = "$1" ]; }
program_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
main_shown() {
    program_ended && fail "the program ended before showing its window"
    window_shown '^Lexadra$'
}

# A dialog appears, and the keys go to it.
wait_dialog() {
    until_ok 20 "dialog \"$1\"" window_shown "^$1\$"
    focus "$(visible_window "^$1\$")"
}

# The dialog is gone; the main window takes the keys again, as after a click into it.
back_to_main() {
    until_ok 20 "dialog \"$1\" to close" window_gone "^$1\$"
    focus "$main"
}

# start_display: a private X server, 1024x768, in $DISPLAY.
start_display() {
    for n in $(seq 91 140); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        : >"$tmp/displayfd"
        # -noreset: the server would drop the keyboard map below whenever its last client left.
        Xvfb ":$n" -noreset -screen 0 1024x768x24 -nolisten tcp -displayfd 3 3>"$tmp/displayfd" \
            >"$tmp/xvfb.log" 2>&1 &
        xvfb_pid=$!
        # -displayfd gets the number once the server accepts clients.
        while kill -0 "$xvfb_pid" 2>/dev/null && [ ! -s "$tmp/displayfd" ]; do sleep 0.05; done
        [ -s "$tmp/displayfd" ] && break
        wait "$xvfb_pid" 2>/dev/null
        xvfb_pid=
    done
    [ -n "$xvfb_pid" ] || { cat "$tmp/xvfb.log"; echo "FAIL: no X server could start"; exit 1; }
    DISPLAY=":$(head -n 1 "$tmp/displayfd")"
    export DISPLAY
}

# start_program [arguments...]: the program in a fresh folder without config.cfg, with
# nothing of the user's Qt settings; its process id in $app_pid.
start_program() {
    mkdir -p "$tmp/work" "$tmp/home" "$tmp/run"
    chmod 700 "$tmp/run"
    cd "$tmp/work" || exit 1
    HOME=$tmp/home XDG_RUNTIME_DIR=$tmp/run QT_QPA_PLATFORM=xcb "$program" "$@" \
        >>"$tmp/lexadra.log" 2>&1 &
    app_pid=$!
}
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS \
    QT_FONT_DPI XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_CURRENT_DESKTOP
