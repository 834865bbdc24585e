#!/usr/bin/env bash
# The tablets run 64-bit ARM, and every device must build the same level from the same seed. This
# cross-builds the level part and levelhash for aarch64 (BORAMOE_LEVELS_ONLY, with the project's
# own compile flags), runs it under qemu-user and compares its lines with this machine's levelhash:
# the float probe, the built-in list, and more seeds for every kind of level in that list (SEEDS
# for each mission and floor, QUICK_SEEDS for the camp and the arena, which generate quickly).
# Every level line carries the hash of the props the devices plan there (levelhash --props). The
# two sides build over different numbers of workers (the native one as many as its hardware has,
# the emulated one 3), which must not change a line either.
#   levels_aarch64.sh <source root> <cross build folder> <native levelhash>
# Exit 77: skipped, only where this machine cannot run the emulator.
set -euo pipefail
src=$1
out=$2
native=$3
SEEDS=${SEEDS:-6}
QUICK_SEEDS=${QUICK_SEEDS:-100}
jobs=${JOBS:-$(nproc)}
[ "$jobs" -gt 8 ] && jobs=8

sysroot=/usr/aarch64-linux-gnu  # Debian's aarch64 C library, as cmake/aarch64-linux-gnu.cmake uses
say() { echo "levels_aarch64: $*"; }
fail() { say "FAILED: $*" >&2; exit 1; }

case "$(uname -m)" in
  aarch64 | arm64) say "skipped: this machine is aarch64 itself, so the native levelhash is the ARM one"; exit 77 ;;
esac
command -v aarch64-linux-gnu-g++ >/dev/null || fail "aarch64-linux-gnu-g++ not found (make setup installs g++-aarch64-linux-gnu)"
command -v qemu-aarch64 >/dev/null || fail "qemu-aarch64 not found (make setup installs qemu-user)"
[ -x "$native" ] || fail "no native levelhash at $native"
# The target's own dynamic loader is an aarch64 program that needs nothing of ours.
if ! qemu-aarch64 -L "$sysroot" "$sysroot/lib/ld-linux-aarch64.so.1" --help >/dev/null 2>&1; then
  say "skipped: qemu-aarch64 cannot run aarch64 programs on this machine"
  exit 77
fi

mkdir -p "$out"
if [ ! -f "$out/build.ninja" ]; then
  cmake -S "$src" -B "$out" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$src/cmake/aarch64-linux-gnu.cmake" \
    -DBORAMOE_LEVELS_ONLY=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo > "$out/configure.log" 2>&1 \
    || { cat "$out/configure.log"; fail "could not configure the aarch64 build"; }
fi
cmake --build "$out" -j "$jobs" --target levelhash > "$out/build.log" 2>&1 \
  || { tail -n 40 "$out/build.log"; fail "could not build levelhash for aarch64"; }
arm="$out/tools/levelhash"

# compare <what> <x86-64 lines> <aarch64 lines>: names the first levels that differ.
compare() {
  local n
  n=$(paste -d '\t' "$2" "$3" | awk -F '\t' '$1 != $2 { if (++n <= 8) printf "  x86-64:  %s\n  aarch64: %s\n", $1, $2 > "/dev/stderr" } END { print n + 0 }')
  [ "$n" = 0 ] || fail "$1: $n of $(wc -l < "$2") lines differ between x86-64 and aarch64 (first ones above)"
}

runs="$out/runs"
rm -rf "$runs"
mkdir -p "$runs"

# A build that fuses or reorders float arithmetic shows it here before any level differs.
"$native" float > "$runs/float.x86" || fail "the native levelhash has no float probe"
qemu-aarch64 -L "$sysroot" "$arm" float > "$runs/float.arm" || fail "levelhash float failed under qemu"
compare "float probe" "$runs/float.x86" "$runs/float.arm"
expected="float fused 0x0p+0 reordered 0x0p+0 fast-math 0"
[ "$(cat "$runs/float.x86")" = "$expected" ] \
  || fail "this build fuses or reorders float arithmetic: '$(cat "$runs/float.x86")', not '$expected' (cmake/float.cmake)"

# The built-in list's levels, run by kind so that the emulated runs share the cores, each kind
# followed by more seeds spread over the whole int range.
"$native" --props > "$runs/builtin.x86" || fail "the native levelhash failed on its built-in list"
seeds() { for i in $(seq 1 "$1"); do echo -n "$(((i * 2654435761) % 2147483647)) "; done; }
groups=()
listed=()
while read -r kind id; do
  own=$(awk -v k="$kind" -v i="$id" '$1 == k && $2 == i { printf "%s ", $3 }' "$runs/builtin.x86")
  if [ "$kind" = mission ]; then n=$SEEDS; else n=$QUICK_SEEDS; fi
  groups+=("$kind $id $own$(seeds "$n")")
  listed+=("$(echo "$own" | wc -w)")
done < <(awk '{ print $1, $2 }' "$runs/builtin.x86" | uniq)

run_arm() {  # <name> [levelhash arguments]: aarch64 lines to <name>.arm, exit code to <name>.rc
  local name=$1
  shift
  set +e
  qemu-aarch64 -L "$sysroot" "$arm" "$@" > "$runs/$name.arm" 2> "$runs/$name.err"
  echo $? > "$runs/$name.rc"
}
start=$SECONDS
running=0
for i in "${!groups[@]}"; do
  # shellcheck disable=SC2086
  "$native" --props ${groups[$i]} > "$runs/group$i.x86" || fail "the native levelhash failed on: ${groups[$i]}"
  # shellcheck disable=SC2086
  run_arm "group$i" --workers=3 --props ${groups[$i]} &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait
: > "$runs/builtin.arm"
: > "$runs/seeds.arm"
: > "$runs/seeds.x86"
for i in "${!groups[@]}"; do
  [ "$(cat "$runs/group$i.rc")" = 0 ] || { cat "$runs/group$i.err" >&2; fail "levelhash under qemu failed on: ${groups[$i]}"; }
  head -n "${listed[$i]}" "$runs/group$i.arm" >> "$runs/builtin.arm"
  tail -n +"$((listed[i] + 1))" "$runs/group$i.arm" >> "$runs/seeds.arm"
  tail -n +"$((listed[i] + 1))" "$runs/group$i.x86" >> "$runs/seeds.x86"
done
compare "built-in list" "$runs/builtin.x86" "$runs/builtin.arm"
compare "more seeds" "$runs/seeds.x86" "$runs/seeds.arm"
say "x86-64 and aarch64 agree on the float probe, $(wc -l < "$runs/builtin.x86") built-in levels and" \
  "$(wc -l < "$runs/seeds.x86") more of ${#groups[@]} kinds; the emulated runs took $((SECONDS - start)) s"
