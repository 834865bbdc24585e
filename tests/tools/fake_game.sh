#!/usr/bin/env bash
# A stand-in for the game under the co-op soak: it prints a level line and a frame line a second,
# and misbehaves as FAKE_FAULT says, so the soak's failure rules can be seen to catch each fault.
#   hang         the host stops framing after 3 s
#   crash        the host dies of SIGSEGV after 3 s
#   other-level  the clients load another level than the host
role=client
for a in "$@"; do
  case "$a" in --host-mission=*) role=host ;; esac
done
level="mission brinemere 162x162"
if [ "${FAKE_FAULT:-}" = other-level ] && [ "$role" = client ]; then level="camp  76x76"; fi
echo "[load] $level gen=1ms mesh=1ms hud=1ms props=0ms ents=0ms total=3ms q=1 safe=false"
# Its waits are children; ended, it ends them too, so nothing outlives it.
trap 'kill $! 2>/dev/null; exit 0' TERM
i=0
while :; do
  i=$((i + 1))
  echo "[frames] n=60 total=$((i * 60)) mean=16.00ms worst=20.00ms"
  if [ "$i" -ge 3 ] && [ "$role" = host ]; then
    case "${FAKE_FAULT:-}" in
      hang) exec sleep 600 ;;
      crash) kill -SEGV $$ ;;
    esac
  fi
  sleep 1 &
  wait $!
done
