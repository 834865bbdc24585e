#!/usr/bin/env bash
# The co-op soak against a stand-in game (fake_game.sh): a healthy room passes, and a hung host, a
# crashed host and clients in another level each fail with the reason. Exit 77 (skipped) when the
# tool cannot make its network namespace.
set -u
soak="$1"
fake="$(dirname "$0")/fake_game.sh"
out="$2"
rm -rf "$out"
mkdir -p "$out"
run() {  # name fault seconds
  FAKE_FAULT="$2" "$soak" --game="$fake" --seconds="$3" --out="$out/$1" >"$out/$1.txt" 2>&1
  echo $? >"$out/$1.rc"
}
run healthy "" 12 &
run hang hang 22 &
run crash crash 12 &
run other other-level 12 &
wait
fail=0
check() {  # name rc text
  local rc
  rc=$(cat "$out/$1.rc")
  if [ "$rc" = 77 ]; then
    cat "$out/$1.txt"
    exit 77
  fi
  if [ "$rc" != "$2" ] || ! grep -qF -e "$3" "$out/$1.txt"; then
    echo "== $1: exit $rc, wanted $2 and \"$3\":"
    cat "$out/$1.txt"
    fail=1
  fi
}
check healthy 0 "coop_soak: PASS"
check hang 1 "host: hung: no frame for"
check crash 1 "host: crashed with signal 11"
check other 1 "client1 ended in \"camp  76x76\", the host in \"mission brinemere 162x162\""
exit $fail
