#!/bin/bash
# Under a window manager the windows stand where they were designed, frames and all: the
# main window's outer rectangle is the designed one, and the settings dialog is centred on
# the screen as a whole. The window manager (openbox) frames a window only once it is
# shown, so the program cannot know the frames beforehand.
#
# Usage: ramy.sh <lexadra binary>. Exits 77 (skipped) when Xvfb, openbox, xdotool, xprop or
# xwininfo is missing.
set -u
fixtures=$(cd "$(dirname "$0")" && pwd)
source "$fixtures/spolocne.sh" "${1:-}" Xvfb openbox xdotool xprop xwininfo

# outer <window>: "x y width height" of the window with its frame, once it has one.
outer() {
    local l r t b x y w h
    read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ,)
    [ -n "${b:-}" ] || return 1
    eval "$(xwininfo -id "$1" 2>/dev/null | sed -n \
        -e 's/.*Absolute upper-left X: *\([0-9-]*\)/x=\1/p' \
        -e 's/.*Absolute upper-left Y: *\([0-9-]*\)/y=\1/p' \
        -e 's/^ *Width: *\([0-9]*\)/w=\1/p' -e 's/^ *Height: *\([0-9]*\)/h=\1/p')"
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}
# look <window>: its outer rectangle in $seen, told whenever it changes.
seen=
look() {
    local now
    now=$(outer "$1")
    [ "$now" = "$seen" ] || echo "window $1: outer rectangle '$now'"
    seen=$now
    [ -n "$seen" ]
}
outer_is() { look "$1" && [ "$seen" = "$2" ]; }  # outer_is <window> <x y width height>
# centred <window>: the outer rectangle stands in the middle of the 1024x768 screen, each
# coordinate truncated.
centred() {
    local x y w h
    look "$1" || return 1
    read -r x y w h <<<"$seen"
    [ "$x" -eq $(((1024 - w) / 2)) ] && [ "$y" -eq $(((768 - h) / 2)) ]
}
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

start_display
HOME=$tmp/home openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
until_ok 20 "the window manager" wm_running
start_program

# The designed 268,116 and 721x575 at 120 dots per inch, in Qt's 96-dpi pixels.
until_ok 30 "the main window" main_shown
main=$(visible_window '^Lexadra$')
until_ok 10 "the main window framed at 214 93 577 460" outer_is "$main" "214 93 577 460"

xdotool windowactivate --sync "$main"
xdotool key alt+n
until_ok 20 "the settings dialog" window_shown '^Nastavenie$'
dialog=$(visible_window '^Nastavenie$')
until_ok 10 "the settings dialog centred with its frame" centred "$dialog"
echo "PASS"
