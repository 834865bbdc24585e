#!/usr/bin/env bash
# The co-op soak refuses what it cannot run, with a line that says why, exit code 2, and nothing
# started: an unknown mode, a missing game or peer program, a wrong time, an unknown argument.
set -u
soak="$1"
fail=0
while IFS='|' read -r args want; do
  out=$("$soak" $args 2>&1 </dev/null)
  rc=$?
  if [ "$rc" -ne 2 ] || ! grep -qF -e "$want" <<<"$out"; then
    echo "coop_soak $args: exit $rc, wanted 2 and \"$want\"; it said:"
    echo "$out"
    fail=1
  fi
done <<'CASES'
--mode=marathon|unknown mode "marathon"
--game=/nonexistent/boramoe|no game program at "/nonexistent/boramoe"
--mode=hostile --game=/bin/true --peer=/nonexistent/peer|no hostile peer program
--seconds=soon|--seconds= needs a number
--seconds=3|--seconds= needs a number
--mode=client-kill --game=/bin/true --seconds=30|client-kill needs --seconds= of at least 90
--turbo|unknown argument "--turbo"
CASES
exit $fail
