#!/bin/bash
# A person's session with the desktop program, driven by keyboard and mouse on a private X
# server: type Slovak text, convert, switch letter case to upper in the settings dialog,
# convert again, save the result through the save dialog, convert once more and quit
# without saving. Checks the clipboard copy of the result pane, the saved file's bytes and
# the config.cfg written at exit.
#
# Usage: e2e.sh <lexadra binary>. Exits 77 (skipped) when Xvfb, xkbcomp, xdotool or xclip
# is missing. There is no window manager: a window gets the keyboard only by
# `xdotool windowfocus`, and a closed dialog leaves the focus on the root window.
set -u

fixtures=$(cd "$(dirname "$0")" && pwd)
source "$fixtures/spolocne.sh" "${1:-}" Xvfb xkbcomp xdotool xclip

# clipboard_is <expected file>: the clipboard text, as another program reads it, equals it.
clipboard_is() {
    timeout 10 xclip -o -selection clipboard -t UTF8_STRING >"$tmp/clipboard" 2>/dev/null &&
        cmp -s "$tmp/clipboard" "$1"
}

start_display

# A Slovak keyboard's letters, lower and upper case, on the F13-F22 keys. Without them
# xdotool maps each such letter in just for its key press and out again, and a program slow
# to read the new map gets another letter. xdotool looks a character up by the key symbol
# of its code point: the Latin-1 symbol below 0x100, the U+ symbol above.
cat >"$tmp/keymap.xkb" <<'EOF'
xkb_keymap {
    xkb_keycodes { include "evdev+aliases(qwerty)" };
    xkb_types { include "complete" };
    xkb_compat { include "complete" };
    xkb_symbols {
        include "pc+us+inet(evdev)"
        key <FK13> { type = "TWO_LEVEL", [ U017E, U017D ] };              // ž Ž
        key <FK14> { type = "TWO_LEVEL", [ yacute, Yacute ] };            // ý Ý
        key <FK15> { type = "TWO_LEVEL", [ ocircumflex, Ocircumflex ] };  // ô Ô
        key <FK16> { type = "TWO_LEVEL", [ U0148, U0147 ] };              // ň Ň
        key <FK17> { type = "TWO_LEVEL", [ adiaeresis, Adiaeresis ] };    // ä Ä
        key <FK18> { type = "TWO_LEVEL", [ U010D, U010C ] };              // č Č
        key <FK19> { type = "TWO_LEVEL", [ U0161, U0160 ] };              // š Š
        key <FK20> { type = "TWO_LEVEL", [ iacute, Iacute ] };            // í Í
        key <FK21> { type = "TWO_LEVEL", [ U010F, U010E ] };              // ď Ď
        key <FK22> { type = "TWO_LEVEL", [ U0165, U0164 ] };              // ť Ť
    };
};
EOF
xkbcomp -w 0 "$tmp/keymap.xkb" "$DISPLAY" || { echo "FAIL: xkbcomp"; exit 1; }

start_program

# 1. The window comes up.
until_ok 30 "the main window" main_shown
main=$(visible_window '^Lexadra$')
focus "$main"

# 2. Two lines into the source pane, which has the focus; then "&Konvertovať". The start
# settings keep diacritics and case, so the result pane shows the typed text.
xdotool type --delay 40 'Žltý kôň väčší'
xdotool key Return
xdotool type --delay 40 'Ďaleko, ťava!'
xdotool key alt+k
# Into the result pane, select all, copy; then the mouse leaves, so no tooltip shows.
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove --window "$main" $((WIDTH / 2)) $((HEIGHT * 3 / 4)) click 1
xdotool mousemove 1 1
xdotool key ctrl+a ctrl+c
printf 'Žltý kôň väčší\nĎaleko, ťava!\n' >"$tmp/expected_clipboard"
until_ok 20 "the result pane's text on the clipboard" clipboard_is "$tmp/expected_clipboard"

# 3. "&Nastavenie": it opens on page "Nahradzovanie" with the tabs focused. Left turns to
# "Veľkosť písma", Tab enters its radio group at "Zachovať", Down picks "VEĽKÉ PÍSMENÁ".
xdotool key alt+n
wait_dialog Nastavenie
xdotool key Left Tab Down alt+p
back_to_main Nastavenie
# Append mode, the start value: the previous result and the source are converted again.
xdotool key alt+k

# 4. "Súbor" > "Uložiť konvertovaný text ako...": a bare name in the dialog's start folder,
# the current one, gets the default extension.
xdotool key alt+s
xdotool key a
wait_dialog 'Save As'
xdotool type --delay 50 vysledok
xdotool key Return
back_to_main 'Save As'
until_ok 20 "the caption to name the saved file" title_is 'vysledok.txt - Lexadra'
cmp "$tmp/work/vysledok.txt" "$fixtures/ocakavany_vysledok.txt" ||
    fail "saved vysledok.txt differs from ocakavany_vysledok.txt"

# 5. One more conversion leaves the result unsaved; "Súbor" > "Koniec" asks, and "&No" ends
# the program without saving.
xdotool key alt+k
xdotool key alt+s
xdotool key k
wait_dialog Confirm
xdotool key alt+n
until_ok 30 "the program to end" program_ended
wait "$app_pid"
status=$?
app_pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status"
cmp "$tmp/work/vysledok.txt" "$fixtures/ocakavany_vysledok.txt" ||
    fail "answering No changed vysledok.txt"
[ -f "$tmp/work/config.cfg" ] || fail "no config.cfg written at exit"
cmp "$tmp/work/config.cfg" "$fixtures/ocakavany_config.cfg" ||
    fail "config.cfg differs from ocakavany_config.cfg"

# 6. Started with a file, as the desktop starts it: the file opens in the source pane, and
# the caption names it and its encoding.
cp "$fixtures/../data/utf8_lf.txt" "$tmp/work/list.txt"
start_program list.txt
until_ok 30 "the window with list.txt" window_shown '^list\.txt \(UTF-8\) - Lexadra$'
focus "$(visible_window '^list\.txt \(UTF-8\) - Lexadra$')"
xdotool key alt+s
xdotool key k
until_ok 30 "the program to end" program_ended
wait "$app_pid"
app_pid=
echo "PASS"
