#!/usr/bin/env bash
# Starts vexo with --quit-after-start on a fresh data folder and on damaged ones: each run must
# reach scene 1 (exit 0, the "Scene 1 loaded" log line) and leave the workspace as expected.
set -uo pipefail
vexo="$1"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
failures=0

fail() { echo "FAIL ($1): $2" >&2; failures=$((failures + 1)); }

run() { # name -> runs vexo on $root/$name, output in $root/$name.log
    VEXO_DATA_DIR="$root/$1" timeout 60 "$vexo" --quit-after-start >"$root/$1.log" 2>&1
    local code=$?
    [ "$code" -eq 0 ] || fail "$1" "exit code $code: $(tail -5 "$root/$1.log")"
    grep -q "Scene 1 loaded" "$root/$1.log" || fail "$1" "scene 1 not reached"
}

version_ok() { # name
    local file="$root/$1/VEXOProjects/Version.xml"
    [ -f "$file" ] || { fail "$1" "no Version.xml"; return; }
    grep -q "<SystemInfo" "$file" || fail "$1" "Version.xml root is not SystemInfo"
    [ "$(grep -c "<version>" "$file")" -eq 1 ] || fail "$1" "Version.xml must hold one version"
}

# Fresh data folder.
mkdir -p "$root/fresh"
run fresh
[ -d "$root/fresh/VEXOProjects" ] || fail fresh "no VEXOProjects"
[ -d "$root/fresh/VEXOProjects/Users" ] || fail fresh "no VEXOProjects/Users"
version_ok fresh

# Second start on the same folder.
run fresh
version_ok fresh

# Corrupt Version.xml: rewritten.
mkdir -p "$root/corrupt/VEXOProjects/Users"
printf '<SystemInfo><version>1.0' >"$root/corrupt/VEXOProjects/Version.xml"
run corrupt
version_ok corrupt

# A folder where Version.xml should be: left alone, start-up goes on.
mkdir -p "$root/folder/VEXOProjects/Version.xml"
run folder
[ -d "$root/folder/VEXOProjects/Version.xml" ] || fail folder "the folder was removed"

# A file where the workspace folder should be: nothing can be made, start-up goes on.
mkdir -p "$root/blocked"
printf 'x' >"$root/blocked/VEXOProjects"
run blocked
[ "$(cat "$root/blocked/VEXOProjects")" = "x" ] || fail blocked "the file was changed"

# Phone layout.
mkdir -p "$root/phone"
VEXO_DATA_DIR="$root/phone" timeout 60 "$vexo" --quit-after-start --phone >"$root/phone.log" 2>&1 \
    || fail phone "exit code $?: $(tail -5 "$root/phone.log")"
grep -q "Scene 1 loaded" "$root/phone.log" || fail phone "scene 1 not reached"

[ "$failures" -eq 0 ] && echo "vexo start-up: all runs reached scene 1"
exit "$failures"
